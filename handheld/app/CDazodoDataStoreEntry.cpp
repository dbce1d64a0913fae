// The rules of the entry screen, the split-line dialog, the search and the due scan that work on
// the records alone: loading and committing an entry with its split lines and transfer
// counterpart, cheque numbers, budget alerts, search matching and the scan of due operations.

#include "handheld/app/CDazodoDataStore.h"

#include <cstdint>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

bool FlagSet(uint32_t flags, uint32_t bit)
{
    return (flags & bit) != 0;
}

void CopyFlag(uint32_t& flags, uint32_t bit, bool on)
{
    flags = on ? flags | bit : flags & ~bit;
}

// Upper case of a Windows-1252 text (accented letters too).
std::string Upper1252(std::string text)
{
    for (char& ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = char(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = char(c - 0x10);
        else if (c == 0xFF)
            ch = char(0x9F);
    }
    return text;
}

template <typename Record> std::string NameAt(const std::vector<Record>& records, int index)
{
    // No record gives an empty name, which CommitOperation takes as nothing to look for.
    return index < 0 ? std::string() : DazodoText(records[size_t(index)].nom);
}

} // namespace

// Turns a position in an entry list into a record index. Categories, affectations and modes have
// the undefined entry at 0, so position 3 is the third record; accounts and currencies have no
// such entry and count from 0.
int CDazodoDataStore::EntryRecordIndex(int kind, int position) const
{
    if (kind == kKindCompte || kind == kKindDevise)
        return IndexOfNth(kind, position);
    return position <= 0 ? -1 : IndexOfNth(kind, position - 1);
}

// The inverse of EntryRecordIndex: a record that is not in the list gives -1 for accounts and
// currencies, and 0, the undefined entry, for the other kinds.
int CDazodoDataStore::EntryPosition(int kind, int recordIndex) const
{
    if (recordIndex < 0)
        return kind == kKindCompte || kind == kKindDevise ? -1 : 0;
    for (int n = 0;; ++n) {
        const int index = IndexOfNth(kind, n);
        if (index < 0)
            return kind == kKindCompte || kind == kKindDevise ? -1 : 0;
        if (index == recordIndex)
            return kind == kKindCompte || kind == kKindDevise ? n : n + 1;
    }
}

namespace {

// Position of a record among the records of its kind with the same group and account.
template <typename Record> int PositionInAccount(const std::vector<Record>& records, int index)
{
    if (index < 0)
        return -1;
    const Record& r = records[size_t(index)];
    int position = 0;
    for (int i = 0; i < index; ++i) {
        const Record& o = records[size_t(i)];
        position += o.hdr.groupe_id == r.hdr.groupe_id && o.compte_id == r.compte_id ? 1 : 0;
    }
    return position;
}

} // namespace

// Turns the record's ids into the list positions the screen works with; CommitOperation makes the
// way back. An id that resolves to nothing shows as undefined.
void CDazodoDataStore::LoadEntry(const DazodoOperation& operation, SaisieEntry& entry) const
{
    entry.montant = int64_t(operation.montant);
    entry.date = operation.date;
    entry.dateValeur = operation.date_valeur;
    entry.comptePos = int16_t(PositionOf(kKindCompte, FindById(kKindCompte, operation.compte_id, 0, 0)));
    entry.compteDestPos = -1;
    if (operation.opliee_id != 0) {
        const int linked = FindLinkedHalf(operation);
        // Unlike comptePos, this is an index into comptes and not a list position: CommitOperation
        // uses it directly on the records.
        if (linked >= 0)
            entry.compteDestPos =
                int16_t(FindById(kKindCompte, mData.operations[size_t(linked)].compte_id, 0, 0));
    }
    entry.recette = operation.recette;
    entry.etat = operation.etat;
    entry.devisePos = int16_t(PositionOf(kKindDevise, FindCurrencyByCode(operation.devise_code)));
    const uint32_t owner = operation.compte_id;
    entry.modePos =
        int16_t(PositionInAccount(mData.modes, FindById(kKindMode, operation.mode_id, 0, owner)) + 1);
    entry.categoriePos = int16_t(
        PositionInAccount(mData.categories, FindById(kKindCategorie, operation.categorie_id, 0, owner)) + 1);
    entry.affectationPos =
        int16_t(PositionInAccount(mData.affectations,
                                  FindById(kKindAffectation, operation.affectation_id, 0, owner)) +
                1);
    // The entry counts months from 0, the record from 1. Values outside 1 to 12, such as the month
    // rules 13 to 15, show as the first month here; the overload for predefined operations works
    // those rules out afterwards.
    entry.mois = int16_t(operation.mois >= 1 && operation.mois <= 12 ? operation.mois - 1 : 0);
    entry.virement = operation.opliee_id != 0 ? 1 : 0;
    std::memcpy(entry.numero, operation.numero, sizeof(entry.numero));
    std::memcpy(entry.libelle, operation.libelle, sizeof(entry.libelle));
}

// Loads the operation inside the predefined one, then replaces what depends on today: the date,
// the budget month and the value date. The caller's entry must already hold a date, since that is
// what remains when the predefined operation has none.
void CDazodoDataStore::LoadEntry(const DazodoPredefinie& predefinie, SaisieEntry& entry, uint32_t now) const
{
    const DazodoOperation& op = predefinie.op;
    // The desktop sends its predefined operations without a date (the file's 0): the entry then
    // keeps the date a new entry has, and its month follows the operation's month rule.
    const bool hasDate = op.date != FromFileDate(0);
    // Saved before the other LoadEntry overwrites it.
    const uint32_t dated = entry.date;
    LoadEntry(op, entry);
    entry.compteDestPos =
        int16_t(predefinie.comptedest_id == 0 ? -1 : FindById(kKindCompte, predefinie.comptedest_id, 0, 0));
    if (op.mois >= 13 && op.mois <= 15) {
        const std::tm today = LocalOf(now);
        std::tm tm{};
        tm.tm_year = today.tm_year;
        // Rules 13, 14 and 15 mean the previous, the current and the next month: less 14 they give
        // -1, 0 and +1.
        tm.tm_mon = today.tm_mon + (op.mois - 14);
        // No month is shorter than 28 days, so the limit keeps the date from carrying into the
        // month after. On 15 January, rule 15 with an operation dated the 31st gives 28 February.
        tm.tm_mday = std::min(LocalOf(hasDate ? op.date : dated).tm_mday, 28);
        // At noon, a daylight-saving shift of an hour cannot change the day.
        tm.tm_hour = 12;
        const uint32_t month = DateOf(tm); // normalises the month and year
        entry.date = hasDate ? month : dated;
        entry.mois = int16_t(LocalOf(month).tm_mon);
    } else if (!hasDate) {
        entry.date = dated;
        if (op.mois < 1 || op.mois > 12)
            entry.mois = int16_t(LocalOf(dated).tm_mon);
    }
    // Comes last because the value date is worked out from the entry's final date. A mode with an
    // unknown rule leaves the value that LoadEntry copied.
    const int mode = FindById(kKindMode, op.mode_id, 0, op.compte_id);
    if (mode >= 0)
        ComputeValueDate(entry.date, entry.recette != 0, mData.modes[size_t(mode)], entry.dateValeur);
    else
        entry.dateValeur = hasDate ? op.date_valeur : entry.date;
}

namespace {

// Sets a record's account, keeping the original account of a desktop record once.
void MoveToAccount(DazodoOperation& record, const DazodoCompte& account)
{
    // The first move of a record the desktop knows notes where it came from, later moves keep that
    // note, and a return clears it: A to B notes A, B to C still holds A, C to A resets it to 0.
    // Setting the account the record already has notes it and clears it at once, so nothing
    // changes. A record made here has no original account to keep.
    if (!FlagSet(record.hdr.flags, OHF_NEW)) {
        if (record.compteorig_id == 0) {
            record.compteorig_id = record.compte_id;
            CopyFlag(record.hdr.flags, OHF_IDD_COMPTEORIG, FlagSet(record.hdr.flags, OHF_IDD_COMPTE));
        }
        if (record.compteorig_id == account.hdr.id) {
            record.compteorig_id = 0;
            record.hdr.flags &= ~OHF_IDD_COMPTEORIG;
        }
    }
    record.compte_id = account.hdr.id;
    CopyFlag(record.hdr.flags, OHF_IDD_COMPTE, FlagSet(account.hdr.flags, OHF_IDD));
}

template <typename Record>
void SetReference(const std::vector<Record>& records, int index, uint32_t& id, uint32_t& flags, uint32_t bit)
{
    id = index < 0 ? 0 : records[size_t(index)].hdr.id;
    CopyFlag(flags, bit, index >= 0 && FlagSet(records[size_t(index)].hdr.flags, OHF_IDD));
}

// A split line made from its operation's record.
DazodoSousOperation LineFrom(const DazodoOperation& operation)
{
    DazodoSousOperation line;
    static_assert(sizeof(line) == sizeof(operation));
    std::memcpy(static_cast<void*>(&line), &operation, sizeof(line));
    line.priop_id = operation.hdr.id;
    CopyFlag(line.hdr.flags, OHF_IDD_PRIOP, FlagSet(operation.hdr.flags, OHF_IDD));
    return line;
}

// The record's fields the person changed on the entry screen since it was loaded (kChanged*).
uint16_t TypedFields(const SaisieEntry& now, const SaisieEntry& loaded)
{
    uint16_t fields = 0;
    auto differ = [&](bool different, uint16_t bit) {
        if (different)
            fields = uint16_t(fields | bit);
    };
    differ(DazodoText(now.libelle) != DazodoText(loaded.libelle), kChangedLabel);
    differ(DazodoText(now.numero) != DazodoText(loaded.numero), kChangedNumero);
    differ(now.montant != loaded.montant || now.recette != loaded.recette, kChangedAmount);
    differ(now.devisePos != loaded.devisePos, kChangedDevise);
    differ(now.date != loaded.date, kChangedDate);
    differ(now.dateValeur != loaded.dateValeur, kChangedDateValeur);
    differ(now.mois != loaded.mois, kChangedMois);
    differ(now.etat != loaded.etat, kChangedEtat);
    differ(now.categoriePos != loaded.categoriePos, kChangedCategorie);
    differ(now.affectationPos != loaded.affectationPos, kChangedAffectation);
    differ(now.modePos != loaded.modePos, kChangedMode);
    return fields;
}

// The fields outside `typed` keep what the record holds: what the screen derived for them (a
// month for an operation without one, say) is not the person's.
void KeepUntyped(DazodoOperation& op, const DazodoOperation& before, uint16_t typed)
{
    auto keep = [&](uint16_t bit, auto&& copy) {
        if ((typed & bit) == 0)
            copy();
    };
    auto keepFlag = [&](uint32_t flag) { op.hdr.flags = (op.hdr.flags & ~flag) | (before.hdr.flags & flag); };
    keep(kChangedLabel, [&] { std::memcpy(op.libelle, before.libelle, sizeof(op.libelle)); });
    keep(kChangedNumero, [&] { std::memcpy(op.numero, before.numero, sizeof(op.numero)); });
    keep(kChangedAmount, [&] {
        op.montant = before.montant;
        op.recette = before.recette;
    });
    keep(kChangedDevise, [&] { op.devise_code = before.devise_code; });
    keep(kChangedDate, [&] { op.date = before.date; });
    keep(kChangedDateValeur, [&] { op.date_valeur = before.date_valeur; });
    keep(kChangedMois, [&] { op.mois = before.mois; });
    keep(kChangedEtat, [&] { op.etat = before.etat; });
    keep(kChangedCategorie, [&] {
        op.categorie_id = before.categorie_id;
        keepFlag(OHF_IDD_CATEGORIE);
    });
    keep(kChangedAffectation, [&] {
        op.affectation_id = before.affectation_id;
        keepFlag(OHF_IDD_AFFECTATION);
    });
    keep(kChangedMode, [&] {
        op.mode_id = before.mode_id;
        keepFlag(OHF_IDD_MODE);
    });
}

} // namespace

// Writes mEntry into the operation at operationIndex, or makes a new one when the index is out of
// range, and returns its index. A new operation also gets its chosen split lines and, for a
// transfer, a counterpart with mirrored lines. For an existing one the lines are moved along but
// not written from the dialog, since CommitSplitLine stores those. mSplitItems is emptied on every
// path.
int CDazodoDataStore::CommitOperation(int operationIndex, uint32_t now)
{
    const SaisieEntry& entry = mEntry;
    const bool existing = operationIndex >= 0 && size_t(operationIndex) < mData.operations.size();
    DazodoOperation op;
    if (existing) {
        op = mData.operations[size_t(operationIndex)];
    } else {
        op.hdr.id = mData.global.nextId++;
        op.hdr.flags = OHF_NEW;
        // Nothing changed since its making: a later change names its fields, for a desktop that
        // a first sync cut short already gave the entry.
        op.changed = kChangedKnown;
        CopyFlag(op.hdr.flags, OHF_IDD_GROUPE, FlagSet(mCurrentGroupe.hdr.flags, OHF_IDD));
        op.hdr.groupe_id = mCurrentGroupe.hdr.id;
    }
    op.hdr.flags |= OHF_MODIFIED;
    op.hdr.stamp = now;

    const int compteIndex = CurrentCompteIndex();
    // Kept because MoveToAccount replaces the account, and the lines' categories must still be
    // looked up in the old one.
    const uint32_t oldCompte = op.compte_id;
    if (compteIndex >= 0)
        MoveToAccount(op, mData.comptes[size_t(compteIndex)]);
    SetReference(mData.categories, EntryRecordIndex(kKindCategorie, entry.categoriePos), op.categorie_id,
                 op.hdr.flags, OHF_IDD_CATEGORIE);
    SetReference(mData.affectations, EntryRecordIndex(kKindAffectation, entry.affectationPos),
                 op.affectation_id, op.hdr.flags, OHF_IDD_AFFECTATION);
    SetReference(mData.modes, EntryRecordIndex(kKindMode, entry.modePos), op.mode_id, op.hdr.flags,
                 OHF_IDD_MODE);

    // Only the chosen lines are written, so only they count and take ids.
    std::vector<const SaisieSplitItem*> chosen;
    for (const SaisieSplitItem& item : mSplitItems)
        if (item.chosen != 0)
            chosen.push_back(&item);
    // For an existing operation the count is left alone here; CommitSplitLine raises it as it adds
    // a line.
    if (!existing)
        op.nbsousop = uint32_t(chosen.size());
    const int destination = entry.compteDestPos;
    const bool transfer =
        entry.virement != 0 && destination >= 0 && size_t(destination) < mData.comptes.size();
    const uint32_t k = uint32_t(chosen.size());
    if (!existing && transfer) {
        const DazodoCompte& dest = mData.comptes[size_t(destination)];
        // The counterpart does not exist yet; this is the id it will take after the k lines, 100 +
        // 2 + 1 = 103 in the example above. The desktop bit is cleared because the number is given
        // here.
        op.opliee_id = op.hdr.id + k + 1;
        op.hdr.flags &= ~OHF_IDD_OPLIEE;
        op.compteopliee_id = dest.hdr.id;
        CopyFlag(op.hdr.flags, OHF_IDD_COMPTEOPLIEE, FlagSet(dest.hdr.flags, OHF_IDD));
    }
    op.montant = uint64_t(entry.montant);
    op.recette = uint8_t(entry.recette);
    op.etat = uint8_t(entry.etat);
    op.mois = uint8_t(entry.mois + 1);
    op.date = entry.date;
    op.date_valeur = entry.dateValeur;
    op.devise_code = GetCurrencyCode(EntryRecordIndex(kKindDevise, entry.devisePos));
    op.numero_sousop = 0;
    std::memcpy(op.numero, entry.numero, sizeof(op.numero));
    std::memcpy(op.libelle, entry.libelle, sizeof(op.libelle));

    int index = operationIndex;
    if (existing) {
        // Only what the person changed is a change: an operation validated as it was (opened to
        // look at its split lines, say) keeps its marks, and a change names its fields.
        const DazodoOperation& before = mData.operations[size_t(operationIndex)];
        // When the account changed, restoring unchanged fields would bring back category,
        // affectation and mode ids that belong to the old account, so the positions read from the
        // lists stand.
        if (before.compte_id == op.compte_id)
            KeepUntyped(op, before, TypedFields(mEntry, mLoaded));
        const uint16_t fields = FieldsThatDiffer(before, op);
        if (fields == 0 && before.compte_id == op.compte_id) {
            // Drops the new stamp and the modified mark set above, so an untouched operation stays
            // exactly as it was.
            op = before;
        } else {
            // Puts the modified mark and the change bits back to their state before this commit,
            // so NoteHandheldChange starts from what was really known of the record.
            op.hdr.flags = (op.hdr.flags & ~OHF_MODIFIED) | (before.hdr.flags & OHF_MODIFIED);
            op.changed = before.changed;
            NoteHandheldChange(op, fields);
        }
    }
    if (existing) {
        // The split lines follow their operation to another account, with the same-named
        // category and affectation there.
        if (oldCompte != op.compte_id) {
            // IsLineOf needs the operation as the lines still know it, with its old account, so
            // this loop must run before the record is replaced below.
            DazodoOperation old = mData.operations[size_t(operationIndex)];
            for (DazodoSousOperation& line : mData.sousOperations) {
                if (!IsLineOf(line, old))
                    continue;
                // Names are read before the ids are overwritten: they are the one thing that links
                // a category of the old account to its like in the new one.
                const std::string categorie =
                    NameAt(mData.categories, FindById(kKindCategorie, line.categorie_id, 0, oldCompte));
                const std::string affectation =
                    NameAt(mData.affectations, FindById(kKindAffectation, line.affectation_id, 0, oldCompte));
                NoteHandheldChange(line, kChangedCategorie | kChangedAffectation);
                line.compte_id = op.compte_id;
                CopyFlag(line.hdr.flags, OHF_IDD_COMPTE, FlagSet(op.hdr.flags, OHF_IDD_COMPTE));
                // The line keeps naming its operation by what it is: a desktop number is only
                // unique within the account that gave it, which the destination may hold too.
                line.compteorig_id = op.compteorig_id;
                CopyFlag(line.hdr.flags, OHF_IDD_COMPTEORIG, FlagSet(op.hdr.flags, OHF_IDD_COMPTEORIG));
                // Looks for the same name in the same group and the new account. An empty name
                // skips the search, so an undefined category cannot land on an unnamed record;
                // with no match, SetReference leaves the line undefined.
                int c = -1, a = -1;
                for (size_t i = 0; i < mData.categories.size() && c < 0 && !categorie.empty(); ++i)
                    if (mData.categories[i].hdr.groupe_id == op.hdr.groupe_id &&
                        mData.categories[i].compte_id == op.compte_id &&
                        DazodoText(mData.categories[i].nom) == categorie)
                        c = int(i);
                for (size_t i = 0; i < mData.affectations.size() && a < 0 && !affectation.empty(); ++i)
                    if (mData.affectations[i].hdr.groupe_id == op.hdr.groupe_id &&
                        mData.affectations[i].compte_id == op.compte_id &&
                        DazodoText(mData.affectations[i].nom) == affectation)
                        a = int(i);
                SetReference(mData.categories, c, line.categorie_id, line.hdr.flags, OHF_IDD_CATEGORIE);
                SetReference(mData.affectations, a, line.affectation_id, line.hdr.flags, OHF_IDD_AFFECTATION);
            }
        }
        mData.operations[size_t(operationIndex)] = op;
        if (operationIndex == mTarget.index)
            mTarget.compte = op.compte_id; // the edited operation is known in its new account
    } else {
        mData.operations.push_back(op);
        // Taken before the counterpart is appended, so the caller gets the operation it entered
        // and not the other half.
        index = int(mData.operations.size() - 1);
    }

    // Writes the chosen lines for one half of the operation. opposite turns the directions round
    // and drops the categories, for the counterpart; linkOffset is the distance from each line's
    // id to the id of its twin; partner is the other half, or null when there is no transfer.
    auto appendLines = [&](const DazodoOperation& owner, bool opposite, int64_t linkOffset,
                           const DazodoOperation* partner) {
        for (const SaisieSplitItem* item : chosen) {
            DazodoSousOperation line = LineFrom(owner);
            line.hdr.id = mData.global.nextId++;
            line.hdr.flags |= OHF_NEW;
            if (opposite) {
                // The counterpart's lines live in the other account: no category there.
                line.categorie_id = line.affectation_id = 0;
                line.hdr.flags &= ~(OHF_IDD_CATEGORIE | OHF_IDD_AFFECTATION);
            } else {
                SetReference(mData.categories, EntryRecordIndex(kKindCategorie, item->entry.categoriePos),
                             line.categorie_id, line.hdr.flags, OHF_IDD_CATEGORIE);
                SetReference(mData.affectations,
                             EntryRecordIndex(kKindAffectation, item->entry.affectationPos),
                             line.affectation_id, line.hdr.flags, OHF_IDD_AFFECTATION);
            }
            if (partner != nullptr) {
                // With k = 2 the offset is 3 for the first half, 101 to 104, and -3 for the
                // counterpart, 104 back to 101. Signed 64-bit arithmetic lets the negative offset
                // work on unsigned ids.
                line.opliee_id = uint32_t(int64_t(line.hdr.id) + linkOffset);
                line.hdr.flags &= ~OHF_IDD_OPLIEE;
                line.compteopliee_id = partner->compte_id;
                CopyFlag(line.hdr.flags, OHF_IDD_COMPTEOPLIEE, FlagSet(partner->hdr.flags, OHF_IDD_COMPTE));
            }
            line.montant = uint64_t(item->entry.montant);
            // Money that leaves one account enters the other: an expense line of 30 is an income
            // line of 30 on the counterpart's side.
            line.recette = uint8_t(opposite ? item->entry.recette == 0 : item->entry.recette != 0);
            line.mois = uint8_t(item->entry.mois + 1);
            line.numero_sousop = uint16_t(item->numero_sousop);
            std::memcpy(line.libelle, item->entry.libelle, sizeof(line.libelle));
            mData.sousOperations.push_back(line);
        }
    };

    if (!existing) {
        DazodoOperation counterpartOf = op;
        if (transfer) {
            // The counterpart's account, as the lines link to it.
            MoveToAccount(counterpartOf, mData.comptes[size_t(destination)]);
        }
        appendLines(op, false, int64_t(k) + 1, transfer ? &counterpartOf : nullptr);
    }

    if (transfer || (existing && op.opliee_id != 0 && entry.virement != 0)) {
        int linked = -1;
        DazodoOperation counterpart;
        if (existing) {
            linked = FindLinkedHalf(mData.operations[size_t(operationIndex)]);
            // With no other half found, or no valid destination, the operation saved above stands
            // alone and the commit ends here.
            if (linked < 0 || !transfer) {
                dirty = true;
                mSplitItems.clear();
                return index;
            }
            counterpart = mData.operations[size_t(linked)];
        } else {
            counterpart = op;
            counterpart.opliee_id = op.hdr.id;
            // Yields the number already written in op.opliee_id, as the k lines have taken theirs
            // in between.
            counterpart.hdr.id = mData.global.nextId++;
            counterpart.compteopliee_id = op.compte_id;
            CopyFlag(counterpart.hdr.flags, OHF_IDD_COMPTEOPLIEE, FlagSet(op.hdr.flags, OHF_IDD_COMPTE));
        }
        const DazodoOperation counterpartBefore = counterpart;
        counterpart.hdr.flags |= OHF_MODIFIED;
        MoveToAccount(counterpart, mData.comptes[size_t(destination)]);
        // The counterpart follows what the person changed of the transfer, nothing else.
        if (!existing) {
            // Category, affectation and mode belong to an account, and the copied ones are those
            // of the first half.
            counterpart.categorie_id = counterpart.affectation_id = counterpart.mode_id = 0;
            counterpart.hdr.flags &= ~(OHF_IDD_CATEGORIE | OHF_IDD_AFFECTATION | OHF_IDD_MODE);
        }
        // The amount follows in the currency it was typed in: the other half of a pair between
        // two currencies holds its own amount, which the sync converts from that one.
        if (!existing || (TypedFields(mEntry, mLoaded) & kChangedAmount) != 0) {
            counterpart.montant = uint64_t(entry.montant);
            // The other half has the opposite direction, so the pair cancels out across the two
            // accounts.
            counterpart.recette = entry.recette != 0 ? 0 : 1;
            counterpart.devise_code = op.devise_code;
        }
        if (existing) {
            const uint16_t fields = FieldsThatDiffer(counterpartBefore, counterpart);
            // Same rule as for the operation: if neither a field nor the account changed, the
            // other half gets its record back without a new mark.
            if (fields == 0 && counterpartBefore.compte_id == counterpart.compte_id) {
                counterpart = counterpartBefore;
            } else {
                counterpart.hdr.flags =
                    (counterpart.hdr.flags & ~OHF_MODIFIED) | (counterpartBefore.hdr.flags & OHF_MODIFIED);
                NoteHandheldChange(counterpart, fields);
            }
            mData.operations[size_t(linked)] = counterpart;
        } else {
            mData.operations.push_back(counterpart);
            // The counterpart must have its id before its lines are made, since LineFrom copies it
            // as their owner.
            appendLines(counterpart, true, -int64_t(k) - 1, &op);
        }
    }
    dirty = true;
    mSplitItems.clear();
    return index;
}

// Fills mEntry.numero with the cheque number of the chosen mode. It is emptied first, so a mode of
// another type or without a book leaves no number behind. With advance, the book's counter moves
// at once and not when the entry is committed; without it, the last number is shown again.
void CDazodoDataStore::AdvanceChequeNumber(bool advance)
{
    std::memset(mEntry.numero, 0, sizeof(mEntry.numero));
    const int modeIndex = EntryRecordIndex(kKindMode, mEntry.modePos);
    if (modeIndex < 0)
        return;
    const DazodoMode& mode = mData.modes[size_t(modeIndex)];
    if (mode.type != 1 || mode.chequier_id == 0)
        return;
    const int book =
        FindById(kKindChequier, mode.chequier_id, FlagSet(mode.hdr.flags, OHF_IDD_CHEQUIER), mode.compte_id);
    if (book < 0)
        return;
    DazodoChequier& chequier = mData.chequiers[size_t(book)];
    if (advance) {
        chequier.dernier = chequier.dernier + 1;
        chequier.hdr.flags |= OHF_MODIFIED;
        dirty = true;
    }
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%07u", unsigned(chequier.dernier));
    std::string number = digits;
    const std::string prefix = DazodoText(chequier.prefixe).substr(0, 7);
    // The prefix replaces the first digits and does not lengthen the number: 42 is printed as
    // 0000042, and the prefix AB makes it AB00042.
    number.replace(0, std::min(prefix.size(), number.size()), prefix.substr(0, number.size()));
    SetDazodoText(mEntry.numero, number);
}

// Compares this month's total of the entry's category with its objective. The total runs over the
// stored operations, so a new entry counts once CommitOperation has stored it. On false, percent
// and categoryName are left untouched.
bool CDazodoDataStore::BudgetAlertPercent(uint32_t now, int& percent, std::string& categoryName) const
{
    const int category = EntryRecordIndex(kKindCategorie, mEntry.categoriePos);
    if (category < 0 || (mData.global.options & kOptionObjectifExpress) == 0)
        return false;
    const DazodoCategorie& cat = mData.categories[size_t(category)];
    if (cat.objectif == 0)
        return false;
    const uint32_t start = FirstDayOfMonth(now);
    const uint32_t end = FirstDayOfNextMonth(now);
    // Expenses sum to a negative amount, so the objective of types 0 and 2 is made negative as
    // well and the share comes out positive.
    const int64_t objective = cat.type == 0 || cat.type == 2 ? -int64_t(cat.objectif) : int64_t(cat.objectif);
    const uint32_t compte = CurrentCompteId();
    const int compteIndex = CurrentCompteIndex();
    const uint32_t currency = compteIndex < 0 ? 0 : mData.comptes[size_t(compteIndex)].devise_code;
    int64_t sum = 0;
    for (const DazodoOperation& op : mData.operations) {
        // The budget month decides and not the date: an operation dated 28 February with month 3
        // counts in March.
        if (FlagSet(op.hdr.flags, OHF_DELETED) || op.hdr.groupe_id != mCurrentGroupe.hdr.id ||
            op.compte_id != compte || op.categorie_id != cat.hdr.id ||
            !IsBudgetMonthInPeriod(op.mois, op.date, start, end))
            continue;
        AddAmount(sum, SignedAmount(op, currency));
    }
    // Adding 5 before the division rounds to the nearest percent: 746 per mille gives 75 and 744
    // gives 74.
    percent = int((PerMille(sum, objective) + 5) / 10);
    categoryName = DazodoText(cat.nom);
    return true;
}

// Marks the records and leaves them in place, so indexes held elsewhere stay valid. With
// withLinked, the other half of a transfer and its lines are marked as well; a half that cannot be
// found does not stop the deletion.
void CDazodoDataStore::DeleteOperation(int operationIndex, bool withLinked)
{
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size())
        return;
    auto deleteWithLines = [&](size_t index) {
        const DazodoOperation op = mData.operations[index];
        for (DazodoSousOperation& line : mData.sousOperations)
            if (!FlagSet(line.hdr.flags, OHF_DELETED) && IsLineOf(line, op))
                line.hdr.flags |= OHF_DELETED | OHF_MODIFIED;
        mData.operations[index].hdr.flags |= OHF_DELETED | OHF_MODIFIED;
    };
    const DazodoOperation& op = mData.operations[size_t(operationIndex)];
    if (withLinked && op.opliee_id != 0) {
        const int linked = FindLinkedHalf(op);
        if (linked >= 0)
            deleteWithLines(size_t(linked));
    }
    deleteWithLines(size_t(operationIndex));
    dirty = true;
}

// Builds the dialog's list from the operation's stored lines. Each item starts as a copy of
// mEntry, which must therefore be loaded first, and then takes the line's own amount, direction,
// currency, category, affectation, month and label. Date, mode and the rest stay those of the
// operation.
void CDazodoDataStore::LoadSplitItems(int operationIndex)
{
    mSplitItems.clear();
    if (operationIndex >= 0 && size_t(operationIndex) < mData.operations.size()) {
        const DazodoOperation& op = mData.operations[size_t(operationIndex)];
        for (size_t i = 0; i < mData.sousOperations.size(); ++i) {
            const DazodoSousOperation& line = mData.sousOperations[i];
            if (FlagSet(line.hdr.flags, OHF_DELETED) || !IsLineOf(line, op))
                continue;
            SaisieSplitItem item;
            item.entry = mEntry;
            item.entry.montant = int64_t(line.montant);
            item.entry.recette = line.recette;
            item.entry.devisePos = int16_t(PositionOf(kKindDevise, FindCurrencyByCode(line.devise_code)));
            item.entry.categoriePos =
                int16_t(PositionInAccount(mData.categories,
                                          FindById(kKindCategorie, line.categorie_id, 0, line.compte_id)) +
                        1);
            item.entry.affectationPos =
                int16_t(PositionInAccount(mData.affectations, FindById(kKindAffectation, line.affectation_id,
                                                                       0, line.compte_id)) +
                        1);
            item.entry.mois = int16_t(line.mois >= 1 && line.mois <= 12 ? line.mois - 1 : 0);
            item.entry.compteDestPos = -1;
            std::memcpy(item.entry.libelle, line.libelle, sizeof(line.libelle));
            item.numero_sousop = line.numero_sousop;
            // Ties the item to its stored line, so CommitSplitLine updates that record instead of
            // adding one.
            item.recordIndex = int32_t(i);
            mSplitItems.push_back(item);
        }
        // A stable sort keeps lines with equal numbers in their stored order.
        std::stable_sort(mSplitItems.begin(), mSplitItems.end(),
                         [](const SaisieSplitItem& a, const SaisieSplitItem& b) {
                             return a.numero_sousop < b.numero_sousop;
                         });
    }
    // The dialog needs a line to start from: it takes the operation's whole amount, with an empty
    // label.
    if (mSplitItems.empty()) {
        SaisieSplitItem item;
        item.entry = mEntry;
        std::memset(item.entry.libelle, 0, sizeof(item.entry.libelle));
        mSplitItems.push_back(item);
    }
}

// Gives a line what the lines before it leave of the entry's amount; those after it are not
// counted. For an expense of 100, earlier lines of 30 expense and 10 income leave 80. If the
// earlier lines come to 130, the rest is -30 and the line becomes an income of 30, as amounts are
// kept positive.
void CDazodoDataStore::SetRemainder(size_t line)
{
    if (line >= mSplitItems.size())
        return;
    int64_t rest = mEntry.montant;
    for (size_t i = 0; i < line; ++i) {
        const SaisieEntry& e = mSplitItems[i].entry;
        rest += (e.recette != 0) == (mEntry.recette != 0) ? -e.montant : e.montant;
    }
    SaisieEntry& target = mSplitItems[line].entry;
    target.recette = int16_t(rest < 0 ? mEntry.recette == 0 : mEntry.recette != 0);
    target.montant = rest < 0 ? -rest : rest;
}

// Works in two ways. While the operation is not stored yet, the line is just marked as chosen, and
// CommitOperation writes it with the new operation. Once the operation exists, the line goes
// straight to the store, as a new record or over its own.
void CDazodoDataStore::CommitSplitLine(size_t line, int operationIndex, uint32_t now)
{
    if (line >= mSplitItems.size())
        return;
    SaisieSplitItem& item = mSplitItems[line];
    if (operationIndex < 0 || size_t(operationIndex) >= mData.operations.size()) {
        item.chosen = 1;
        return;
    }
    DazodoOperation& op = mData.operations[size_t(operationIndex)];
    if (item.recordIndex < 0 || size_t(item.recordIndex) >= mData.sousOperations.size()) {
        DazodoSousOperation record;
        // All bytes are cleared so that the comparison with lineBefore further down starts from
        // known values.
        std::memset(static_cast<void*>(&record), 0, sizeof(record));
        record.hdr.id = mData.global.nextId++;
        record.hdr.flags = OHF_NEW | OHF_MODIFIED;
        mData.sousOperations.push_back(record);
        item.recordIndex = int32_t(mData.sousOperations.size() - 1);
        // No field of the operation changed, just its number of lines, so the note names none.
        NoteHandheldChange(op, 0);
        op.nbsousop = op.nbsousop + 1;
    }
    // Taken after the push_back, which may move the records in memory and would leave an earlier
    // reference dangling.
    DazodoSousOperation& r = mData.sousOperations[size_t(item.recordIndex)];
    const DazodoSousOperation lineBefore = r;
    // Everything that ties the line to its operation is written again each time: group, operation
    // id, account and original account, each with its flag bit. IsLineOf then finds the line even
    // if the operation has moved meanwhile.
    r.hdr.groupe_id = op.hdr.groupe_id;
    CopyFlag(r.hdr.flags, OHF_IDD_GROUPE, FlagSet(op.hdr.flags, OHF_IDD_GROUPE));
    r.priop_id = op.hdr.id;
    CopyFlag(r.hdr.flags, OHF_IDD_PRIOP, FlagSet(op.hdr.flags, OHF_IDD));
    // The place in the list, counted from 1; the operation itself carries 0.
    r.numero_sousop = uint16_t(line + 1);
    item.numero_sousop = uint32_t(line + 1);
    r.montant = uint64_t(item.entry.montant);
    r.compte_id = op.compte_id;
    CopyFlag(r.hdr.flags, OHF_IDD_COMPTE, FlagSet(op.hdr.flags, OHF_IDD_COMPTE));
    r.compteorig_id = op.compteorig_id;
    CopyFlag(r.hdr.flags, OHF_IDD_COMPTEORIG, FlagSet(op.hdr.flags, OHF_IDD_COMPTEORIG));
    r.recette = uint8_t(item.entry.recette != 0);
    r.devise_code = op.devise_code;
    SetReference(mData.categories, EntryRecordIndex(kKindCategorie, item.entry.categoriePos), r.categorie_id,
                 r.hdr.flags, OHF_IDD_CATEGORIE);
    SetReference(mData.affectations, EntryRecordIndex(kKindAffectation, item.entry.affectationPos),
                 r.affectation_id, r.hdr.flags, OHF_IDD_AFFECTATION);
    r.mois = uint8_t(item.entry.mois + 1);
    std::memcpy(r.libelle, item.entry.libelle, sizeof(r.libelle));
    const uint16_t fields = FieldsThatDiffer(lineBefore, r);
    // A line made here goes on even when no field differs from the blank record, or it would lack
    // its stamp and its change note.
    if (fields == 0 && !FlagSet(r.hdr.flags, OHF_NEW)) {
        // Validated as it was: no change, the record as the sync gave it (only its place in the
        // list, which the desktop numbers itself, follows the dialog).
        r = lineBefore;
        r.numero_sousop = uint16_t(line + 1);
        return;
    }
    r.hdr.stamp = now;
    NoteHandheldChange(r, fields);
    dirty = true;
}

// Removes a line from the dialog and returns the one to select next, or -1 when none is left. Of
// three lines, removing index 1 returns 1, where the following line now stands; removing index 2
// returns 1, the line before it.
int CDazodoDataStore::DeleteSplitLine(size_t line, bool directToStore)
{
    if (line >= mSplitItems.size())
        return -1;
    if (directToStore && mSplitItems[line].recordIndex >= 0)
        DeleteRecord(kTagSousOperation, mSplitItems[line].recordIndex);
    if (mSplitItems.size() == 1) {
        mSplitItems.clear();
        return -1;
    }
    const bool last = line + 1 == mSplitItems.size();
    // Closes the gap in the numbers of the items; the stored records take their new numbers when
    // CommitSplitLine writes them again.
    for (size_t i = line + 1; i < mSplitItems.size(); ++i)
        mSplitItems[i].numero_sousop = mSplitItems[i].numero_sousop - 1;
    mSplitItems.erase(mSplitItems.begin() + std::ptrdiff_t(line));
    return int(last ? line - 1 : line);
}

// Choices 0 to 2 are a half, a quarter and a third, 3 to 11 are 10 to 90 percent in steps of ten,
// and 12 uses percent. Choice 5 on 1000 gives 1000 * 3 * 10 / 100 = 300. Fractions are cut, so a
// third of 100 is 33. An unknown choice, or 12 with 0 percent, returns the amount unchanged.
int64_t CDazodoDataStore::DivideAmount(int64_t amount, int choice, int percent)
{
    switch (choice) {
    case 0:
        return amount * 50 / 100;
    case 1:
        return amount * 25 / 100;
    case 2:
        return amount / 3;
    case 12: {
        if (percent == 0)
            return amount;
        // A large share of a large amount stays in range instead of wrapping.
        const __int128 share = __int128(amount) * percent / 100;
        return share > INT64_MAX ? INT64_MAX : share < INT64_MIN ? INT64_MIN : int64_t(share);
    }
    default:
        return choice >= 3 && choice <= 11 ? amount * (choice - 2) * 10 / 100 : amount;
    }
}

// The due scan.

int CDazodoDataStore::BeginDueScan(uint32_t now, uint32_t& limit)
{
    if (mData.global.echeanceDay == LocalOf(now).tm_mday)
        return -1;
    limit = StartOfDay(NextDay(now));
    return mData.global.groupePos;
}

void CDazodoDataStore::ScanGroupe(int position)
{
    // Names resolve in the scanned group; the entry and criteria keep their choices.
    if (position >= 0 && size_t(position) < mData.groupes.size())
        mCurrentGroupe = mData.groupes[size_t(position)];
}

bool CDazodoDataStore::ScanGroupeById(uint32_t groupeId)
{
    for (size_t g = 0; g < mData.groupes.size(); ++g) {
        if (mData.groupes[g].hdr.id == groupeId) {
            ScanGroupe(int(g));
            return true;
        }
    }
    return false;
}

// Compares id, desktop bit and account together, since the id alone may repeat between accounts.
// t.idd must hold the masked OHF_IDD bit itself, not 0 or 1.
bool CDazodoDataStore::WasAsked(const std::vector<EntryTarget>& asked, const DazodoOperation& operation)
{
    for (const EntryTarget& t : asked)
        if (t.id == operation.hdr.id && t.idd == (operation.hdr.flags & OHF_IDD) &&
            t.compte == operation.compte_id)
            return true;
    return false;
}

// Looks at the current group, so ScanGroupe must have chosen it first. An operation stops being
// due once it is deleted or leaves the planned state.
bool CDazodoDataStore::IsDue(const DazodoOperation& operation, uint32_t limit) const
{
    return operation.hdr.groupe_id == mCurrentGroupe.hdr.id && operation.etat == kEtatPrevu &&
           !FlagSet(operation.hdr.flags, OHF_DELETED) && operation.date < limit;
}

// Goes back to the group that was current before the scan and notes the day, which makes
// BeginDueScan return -1 for the rest of it.
void CDazodoDataStore::EndDueScan(int savedPosition, uint32_t now)
{
    ScanGroupe(savedPosition);
    mData.global.echeanceDay = int16_t(LocalOf(now).tm_mday);
    dirty = true;
}

// The search.

SearchRun SearchCriteria::Prepare(const CDazodoDataStore& store) const
{
    SearchRun run;
    run.groupeId = store.CurrentGroupe().hdr.id;
    // Position 0 is all accounts and leaves compteId as it is; position n is the account n - 1.
    if (critCompte >= 1) {
        uint32_t flags = 0;
        store.GetRecordId(kKindCompte, store.IndexOfNth(kKindCompte, critCompte - 1), run.compteId, flags);
    }
    auto chosenName = [&](int kind, int position, uint32_t* id) {
        // Positions 0 and 1 are the fixed entries of FillSearchChoiceList; MatchCommon handles
        // them by position, without a name.
        if (position < 2)
            return std::string();
        ChoiceList list;
        store.FillSearchChoiceList(kind, list, 0);
        if (size_t(position) >= list.entries.size())
            return std::string();
        if (id != nullptr) {
            uint32_t flags = 0;
            store.GetRecordId(kind, list.entries[size_t(position)].itemData, *id, flags);
        }
        return list.entries[size_t(position)].text;
    };
    run.modeName = Upper1252(chosenName(kKindMode, critMode, nullptr));
    run.categorieName = Upper1252(chosenName(kKindCategorie, critCategorie, &run.categorieId));
    run.affectationName = Upper1252(chosenName(kKindAffectation, critAffectation, nullptr));
    run.libelle = Upper1252(DazodoText(libelle));
    run.numero = Upper1252(DazodoText(numero));
    auto bounds = [](bool on, bool interval, uint32_t first, uint32_t last, uint32_t& low, uint32_t& high) {
        if (!on)
            return;
        low = CDazodoDataStore::StartOfDay(first);
        // The upper bound is the midnight after the last day and is excluded: 3 to 5 March runs
        // from midnight on the 3rd to midnight on the 6th. Without an interval the range is the
        // first day alone. A criterion that is off leaves the bounds as they were.
        high = CDazodoDataStore::StartOfDay(CDazodoDataStore::NextDay(interval ? last : first));
    };
    bounds(criteriaFlags & SCF_DATE, criteriaFlags & SCF_DATE_INTERVALLE, dateDebut, dateFin, run.dateLow,
           run.dateHigh);
    bounds(criteriaFlags & SCF_VALEUR, criteriaFlags & SCF_VALEUR_INTERVALLE, valeurDebut, valeurFin,
           run.valeurLow, run.valeurHigh);
    return run;
}

bool SearchCriteria::MatchOperation(const CDazodoDataStore& store, const SearchRun& run,
                                    const DazodoOperation& operation) const
{
    if (FlagSet(operation.hdr.flags, OHF_DELETED) || operation.hdr.groupe_id != run.groupeId ||
        (run.compteId != 0 && operation.compte_id != run.compteId))
        return false;
    return MatchCommon(store, run, operation, operation.montant, operation.libelle, operation.categorie_id,
                       operation.affectation_id, operation.mois);
}

// A line is judged by its own amount, label, category, affectation and month, and by its
// operation's direction, number, mode, state and dates. A line whose operation is missing or
// deleted does not match.
bool SearchCriteria::MatchSplitLine(const CDazodoDataStore& store, const SearchRun& run,
                                    const DazodoSousOperation& line) const
{
    if (FlagSet(line.hdr.flags, OHF_DELETED) || line.hdr.groupe_id != run.groupeId ||
        (run.compteId != 0 && line.compte_id != run.compteId))
        return false;
    const int index = store.FindLineOperation(line);
    if (index < 0)
        return false;
    const DazodoOperation& op = store.Data().operations[size_t(index)];
    if (FlagSet(op.hdr.flags, OHF_DELETED))
        return false;
    return MatchCommon(store, run, op, line.montant, line.libelle, line.categorie_id, line.affectation_id,
                       line.mois);
}

bool SearchCriteria::MatchCommon(const CDazodoDataStore& store, const SearchRun& run,
                                 const DazodoOperation& op, uint64_t montant,
                                 const uint8_t (&libelleField)[200], uint32_t categorieId,
                                 uint32_t affectationId, uint8_t mois) const
{
    if ((critDepRec == 1 && op.recette != 0) || (critDepRec == 2 && op.recette != 1))
        return false;
    // Both limits are included and compared with the stored amount, without its sign or a
    // conversion.
    if ((criteriaFlags & SCF_MONTANT) && (montant < montantMin || montant > montantMax))
        return false;
    if (criteriaFlags & SCF_LIBELLE) {
        const std::string label = Upper1252(DazodoText(libelleField));
        // An empty search text asks for operations without a label; otherwise the text may stand
        // anywhere in it.
        const bool match = run.libelle.empty() ? label.empty() : label.find(run.libelle) != std::string::npos;
        if (!match)
            return false;
    }
    if ((criteriaFlags & SCF_NUMERO) &&
        Upper1252(DazodoText(op.numero)).compare(0, run.numero.size(), run.numero) != 0)
        return false;
    const DazodoDataContents& d = store.Data();
    // Looks the id up in the operation's account and compares names, because accounts have their
    // own records for what the person sees as one category, affectation or mode.
    auto named = [&](uint32_t id, int kind, const std::string& name) {
        if (id == 0)
            return false;
        const int index = store.FindById(kind, id, 0, op.compte_id);
        if (index < 0)
            return false;
        const std::string text = kind == kKindMode        ? DazodoText(d.modes[size_t(index)].nom)
                                 : kind == kKindCategorie ? DazodoText(d.categories[size_t(index)].nom)
                                                          : DazodoText(d.affectations[size_t(index)].nom);
        return Upper1252(text) == name;
    };
    if ((critMode == 1 && op.mode_id != 0) || (critMode >= 2 && !named(op.mode_id, kKindMode, run.modeName)))
        return false;
    if (critCategorie == 1 && categorieId != 0)
        return false;
    if (critCategorie >= 2) {
        // Within one account the chosen record's id is exact; across all accounts the name has to
        // do, as the ids differ.
        const bool match = run.compteId != 0 ? categorieId != 0 && categorieId == run.categorieId
                                             : named(categorieId, kKindCategorie, run.categorieName);
        if (!match)
            return false;
    }
    if ((critAffectation == 1 && affectationId != 0) ||
        (critAffectation >= 2 && !named(affectationId, kKindAffectation, run.affectationName)))
        return false;
    if (critMois != 0 && critMois != mois)
        return false;
    // Indexed by etat, so the order must follow the state values 0, 1 and 2; the test on etat
    // comes first to keep the index inside the table. With none of the three flags set, nothing
    // matches.
    const uint32_t wanted[] = {SCF_PREVU, SCF_ENGAGE, SCF_POINTE};
    if (op.etat > 2 || (criteriaFlags & wanted[op.etat]) == 0)
        return false;
    return op.date >= run.dateLow && op.date < run.dateHigh && op.date_valeur >= run.valeurLow &&
           op.date_valeur < run.valeurHigh;
}
