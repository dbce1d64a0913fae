/*
 * Converts record texts between UTF-16LE fields and Windows-1252, and works out which operation a
 * record names and which fields two states of it differ in. Operations, transfer halves and split
 * lines all get their identity through NumberIdentity, so they compare equal exactly when group,
 * account, number and kind agree. The change masks share one helper for the fields both record
 * types report.
 */
#include "sync/provider/datafile/DazodoData.h"

#include "port/sys/TextEncoding.h"

#include <cstring>

// Stops at the first zero unit or after `units` units, so a full field without terminator is read
// whole.
std::string DazodoTextGet(const uint8_t* field, size_t units)
{
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        // The low byte comes first: bytes AC 20 give the unit 0x20AC.
        const char16_t unit = char16_t(field[2 * i] | field[2 * i + 1] << 8);
        if (unit == 0)
            break;
        text += unit;
    }
    return port::Utf16ToWin1252(text);
}

void DazodoTextSet(uint8_t* field, size_t units, std::string_view win1252, bool terminated)
{
    // Clearing the whole field matters beyond the terminator: FieldsThatDiffer compares labels and
    // numbers by all their bytes, so remains of a longer old text would count as a change.
    std::memset(field, 0, units * 2);
    const std::u16string text = port::Win1252ToUtf16(win1252);
    // With `terminated`, `units` must be at least 1, as the subtraction is unsigned. A 12-unit
    // numero then keeps 11 characters.
    const size_t room = terminated ? units - 1 : units;
    for (size_t i = 0; i < text.size() && i < room; ++i) {
        field[2 * i] = uint8_t(text[i] & 0xFF);
        field[2 * i + 1] = uint8_t(text[i] >> 8);
    }
}

namespace {

// A desktop number is named with the account that numbered it; a handheld number is the file's own.
DazodoOperationIdentity NumberIdentity(uint32_t groupe, uint32_t id, bool desktop, uint32_t compte)
{
    return DazodoOperationIdentity{groupe, desktop ? compte : 0, id, desktop};
}

} // namespace

DazodoOperationIdentity IdentityOf(const DazodoOperation& operation)
{
    // An operation numbered 7 by account 3 and moved to account 5 has compteorig_id 3, so its
    // identity still says account 3.
    return NumberIdentity(operation.hdr.groupe_id, operation.hdr.id, (operation.hdr.flags & OHF_IDD) != 0,
                          IsMoved(operation) ? operation.compteorig_id : operation.compte_id);
}

DazodoOperationIdentity LinkedIdentityOf(const DazodoOperation& half)
{
    return NumberIdentity(half.hdr.groupe_id, half.opliee_id, (half.hdr.flags & OHF_IDD_OPLIEE) != 0,
                          half.compteopliee_id);
}

void TieLineToDesktop(DazodoSousOperation& line, uint32_t number, uint32_t compte)
{
    line.priop_id = number;
    line.hdr.flags |= OHF_IDD_PRIOP;
    // Reads the line's compte_id, which must therefore be set before the call. A line in account 5
    // tied to account 3 stores 3; a line already in account 3 stores 0.
    line.compteorig_id = line.compte_id == compte ? 0 : compte;
}

DazodoOperationIdentity OperationOfLine(const DazodoSousOperation& line)
{
    // With compteorig_id 0 the identity follows compte_id, so a desktop-tied line put in another
    // account names another operation until it is tied again.
    return NumberIdentity(line.hdr.groupe_id, line.priop_id, (line.hdr.flags & OHF_IDD_PRIOP) != 0,
                          line.compteorig_id != 0 ? line.compteorig_id : line.compte_id);
}

namespace {

// A reference names another record when its id or, for an id, the id's origin differs: the bit
// of a reference 0 names nothing (the desktop sets every bit, VRLPocket clears it for none).
bool OtherReference(uint32_t beforeId, uint32_t beforeFlags, uint32_t afterId, uint32_t afterFlags,
                    uint32_t bit)
{
    return beforeId != afterId || (beforeId != 0 && (beforeFlags & bit) != (afterFlags & bit));
}

template <typename Record> uint16_t CommonFieldsThatDiffer(const Record& before, const Record& after)
{
    uint16_t fields = 0;
    auto differ = [&](bool different, uint16_t bit) {
        if (different)
            fields = uint16_t(fields | bit);
    };
    differ(std::memcmp(before.libelle, after.libelle, sizeof(before.libelle)) != 0, kChangedLabel);
    differ(before.montant != after.montant || before.recette != after.recette, kChangedAmount);
    differ(before.devise_code != after.devise_code, kChangedDevise);
    differ(before.mois != after.mois, kChangedMois);
    differ(OtherReference(before.categorie_id, before.hdr.flags, after.categorie_id, after.hdr.flags,
                          OHF_IDD_CATEGORIE),
           kChangedCategorie);
    differ(OtherReference(before.affectation_id, before.hdr.flags, after.affectation_id, after.hdr.flags,
                          OHF_IDD_AFFECTATION),
           kChangedAffectation);
    return fields;
}

} // namespace

// The mask holds field bits only; NoteHandheldChange adds kChangedKnown. A change of account or of
// the linked half is not reported.
uint16_t FieldsThatDiffer(const DazodoOperation& before, const DazodoOperation& after)
{
    uint16_t fields = CommonFieldsThatDiffer(before, after);
    auto differ = [&](bool different, uint16_t bit) {
        if (different)
            fields = uint16_t(fields | bit);
    };
    differ(std::memcmp(before.numero, after.numero, sizeof(before.numero)) != 0, kChangedNumero);
    differ(before.date != after.date, kChangedDate);
    differ(before.date_valeur != after.date_valeur, kChangedDateValeur);
    differ(before.etat != after.etat, kChangedEtat);
    differ(OtherReference(before.mode_id, before.hdr.flags, after.mode_id, after.hdr.flags, OHF_IDD_MODE),
           kChangedMode);
    return fields;
}

// Differences in a line's numero, dates, etat or mode are not reported, although the record has
// those fields.
uint16_t FieldsThatDiffer(const DazodoSousOperation& before, const DazodoSousOperation& after)
{
    return CommonFieldsThatDiffer(before, after);
}
