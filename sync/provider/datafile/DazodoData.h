#pragma once
// The handheld data file "VRLDazodoData.vrl": a 360-byte header holding the handheld settings,
// then one chunk per record kind. The desktop sync provider and VRLPocket both read and write it
// through this library, so the layout lives here once. Every integer is little-endian; the
// records are raw images, every offset asserted.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the data file's records are little-endian images");

// A four-character code whose first character is the most significant byte ('GRPE' is 0x47525045).
constexpr uint32_t DazodoTag(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
           uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3]));
}

constexpr uint32_t kDazodoDataVersion = 1;
constexpr const char* kDazodoDataFileName = "VRLDazodoData.vrl";

constexpr uint32_t kTagGroupe = DazodoTag("GRPE");
constexpr uint32_t kTagCompte = DazodoTag("CPTE");
constexpr uint32_t kTagOperation = DazodoTag("OPER");
constexpr uint32_t kTagSousOperation = DazodoTag("SOOP");
constexpr uint32_t kTagDevise = DazodoTag("DVSE");
constexpr uint32_t kTagCategorie = DazodoTag("CATE");
constexpr uint32_t kTagAffectation = DazodoTag("AFFE");
constexpr uint32_t kTagMode = DazodoTag("MODE");
constexpr uint32_t kTagPredefinie = DazodoTag("PRED");
constexpr uint32_t kTagChequier = DazodoTag("CHEQ");
// Names the global data block in the in-memory append operations; never in a file.
constexpr uint32_t kTagGlobalData = DazodoTag("DDDD");

// Which fields of an operation or split line the handheld changed since the desktop gave it
// (`changed`). A file written by a program that does not keep them holds 0 there: a change
// marked OHF_MODIFIED without kChangedKnown touched every field.
constexpr uint16_t kChangedLabel = 0x0001;
constexpr uint16_t kChangedNumero = 0x0002;
constexpr uint16_t kChangedAmount = 0x0004; // montant and recette
constexpr uint16_t kChangedDevise = 0x0008;
constexpr uint16_t kChangedDate = 0x0010;
constexpr uint16_t kChangedDateValeur = 0x0020;
constexpr uint16_t kChangedMois = 0x0040;
constexpr uint16_t kChangedEtat = 0x0080;
constexpr uint16_t kChangedCategorie = 0x0100;
constexpr uint16_t kChangedAffectation = 0x0200;
constexpr uint16_t kChangedMode = 0x0400;
constexpr uint16_t kChangedFields = 0x07ff;
constexpr uint16_t kChangedKnown = 0x8000;

// header.flags
constexpr uint32_t OHF_IDD = 0x00000001;
constexpr uint32_t OHF_NEW = 0x00000002;
constexpr uint32_t OHF_MODIFIED = 0x00000004;
constexpr uint32_t OHF_DELETED = 0x00000008;
constexpr uint32_t OHF_IDD_GROUPE = 0x00010000;
constexpr uint32_t OHF_IDD_COMPTE = 0x00020000;
constexpr uint32_t OHF_IDD_RESERVED18 = 0x00040000; // no meaning; set in new desktop records only
constexpr uint32_t OHF_IDD_CATEGORIE = 0x00080000;
constexpr uint32_t OHF_IDD_AFFECTATION = 0x00100000;
constexpr uint32_t OHF_IDD_MODE = 0x00200000;
constexpr uint32_t OHF_IDD_PRIOP = 0x00400000;
constexpr uint32_t OHF_IDD_OPLIEE = 0x00800000;
constexpr uint32_t OHF_IDD_COMPTEDEST = 0x01000000;
constexpr uint32_t OHF_IDD_CHEQUIER = 0x02000000;
constexpr uint32_t OHF_IDD_COMPTEOPLIEE = 0x04000000;
constexpr uint32_t OHF_IDD_COMPTEORIG = 0x08000000;
// Every id of a record the desktop creates is a desktop id.
constexpr uint32_t kDesktopRecordFlags = 0x0FFF0001;

// Operation states (etat).
constexpr uint8_t kEtatPrevu = 0;
constexpr uint8_t kEtatEngage = 1;
constexpr uint8_t kEtatPointe = 2;

// Value-date rules of a payment mode.
constexpr uint8_t kRegleDateOperation = 0;
constexpr uint8_t kRegleJours = 1;
constexpr uint8_t kRegleDiffere = 2;
constexpr uint8_t kRegleAucune = 0xFF;

// Global data option bits.
constexpr uint32_t kOptionLocked = 0x1;
constexpr uint32_t kOptionCountPrevu = 0x2;
constexpr uint32_t kOptionCountEngage = 0x4;
constexpr uint32_t kOptionCountPointe = 0x8;
constexpr uint32_t kOptionObjectifExpress = 0x10;
constexpr uint32_t kOptionKeepEntryDate = 0x20;
constexpr uint32_t kOptionSoldeLevels = 0x40;

#pragma pack(push, 1)

struct DazodoDataHeaderFields {
    uint32_t version = kDazodoDataVersion;
    uint32_t reserved = 0;
};

// The last-entry template of the entry screen (also its working record).
struct SaisieEntry {
    int64_t montant = 0;
    uint32_t date = 0;
    uint32_t dateValeur = 0;
    int16_t comptePos = 0;
    int16_t compteDestPos = -1;
    int16_t recette = 0;
    int16_t etat = 0;
    int16_t devisePos = 0;
    int16_t modePos = 0; // position plus 1, 0 none
    int16_t categoriePos = 0;
    int16_t affectationPos = 0;
    int16_t mois = 0; // 0 to 11
    int16_t virement = 0;
    uint8_t reserved36[4] = {};
    uint8_t numero[24] = {};   // 12 UTF-16 units
    uint8_t libelle[200] = {}; // 100 UTF-16 units
};
static_assert(sizeof(SaisieEntry) == 264);
// The template's account position when the account it was typed for left the device.
constexpr int16_t kSaisieNoCompte = -1;
static_assert(offsetof(SaisieEntry, date) == 8);
static_assert(offsetof(SaisieEntry, comptePos) == 16);
static_assert(offsetof(SaisieEntry, etat) == 22);
static_assert(offsetof(SaisieEntry, virement) == 34);
static_assert(offsetof(SaisieEntry, numero) == 40);
static_assert(offsetof(SaisieEntry, libelle) == 64);

struct DazodoGlobalData {
    uint32_t options = 0;
    uint32_t reservedDate = 0;
    uint32_t nextId = 0;
    uint8_t reserved12[4] = {};
    uint32_t periodDate = 0;
    int16_t groupePos = 0;
    int16_t compteChoice = 0;
    int16_t devisePos = 0;
    int16_t soldeColumn1 = 0;
    int16_t soldeColumn2 = 0;
    int16_t useDateValeur = 0;
    int16_t analyseKind = 0;
    int16_t echeanceDay = 0;
    int16_t registerDateMode = 0;
    uint8_t reserved38[2] = {};
    SaisieEntry lastEntry;
    uint8_t deviceName[48] = {}; // 24 UTF-16 units
};
static_assert(sizeof(DazodoGlobalData) == 352);
static_assert(offsetof(DazodoGlobalData, periodDate) == 16);
static_assert(offsetof(DazodoGlobalData, groupePos) == 20);
static_assert(offsetof(DazodoGlobalData, useDateValeur) == 30);
static_assert(offsetof(DazodoGlobalData, echeanceDay) == 34);
static_assert(offsetof(DazodoGlobalData, registerDateMode) == 36);
static_assert(offsetof(DazodoGlobalData, lastEntry) == 40);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, date) == 48);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, dateValeur) == 52);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, compteDestPos) == 58);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, etat) == 62);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, virement) == 74);
static_assert(offsetof(DazodoGlobalData, lastEntry) + offsetof(SaisieEntry, libelle) == 104);
static_assert(offsetof(DazodoGlobalData, deviceName) == 304);

struct DazodoDataHeader {
    uint32_t version = kDazodoDataVersion;
    uint32_t reserved = 0;
    DazodoGlobalData global;
};
static_assert(sizeof(DazodoDataHeader) == 360);
static_assert(offsetof(DazodoDataHeader, global) == 8);

struct DazodoChunkHeader {
    uint32_t tag = 0;
    uint32_t recordSize = 0;
    uint32_t recordCount = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(DazodoChunkHeader) == 16);

// The first 24 bytes of every record.
struct header {
    uint32_t id = 0;
    uint32_t flags = 0;
    uint32_t groupe_id = 0;
    uint32_t stamp = 0;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(header) == 24);

// A colour: byte 0 unused, then red, green, blue.
struct DazodoColor {
    uint8_t unused = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};
static_assert(sizeof(DazodoColor) == 4);

struct DazodoGroupe {
    static constexpr uint32_t kTag = kTagGroupe;
    header hdr;
    uint32_t devise_code = 0;
    int8_t decimales = 2;
    uint8_t reserved29[7] = {};
    DazodoColor couleur_pointe;
    DazodoColor couleur_engage;
    DazodoColor couleur_prevu;
    DazodoColor couleur_negatif;
    DazodoColor couleur_positif;
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoGroupe) == 120);
static_assert(offsetof(DazodoGroupe, devise_code) == 24);
static_assert(offsetof(DazodoGroupe, decimales) == 28);
static_assert(offsetof(DazodoGroupe, couleur_pointe) == 36);
static_assert(offsetof(DazodoGroupe, couleur_positif) == 52);
static_assert(offsetof(DazodoGroupe, nom) == 56);

struct DazodoCompte {
    static constexpr uint32_t kTag = kTagCompte;
    header hdr;
    int64_t solde_pointe = 0;
    int64_t solde_reel = 0;
    int64_t solde_final = 0;
    uint32_t devise_code = 0;
    uint8_t reserved52[4] = {};
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoCompte) == 120);
static_assert(offsetof(DazodoCompte, solde_pointe) == 24);
static_assert(offsetof(DazodoCompte, devise_code) == 48);
static_assert(offsetof(DazodoCompte, nom) == 56);

struct DazodoOperation {
    static constexpr uint32_t kTag = kTagOperation;
    header hdr;
    uint32_t compte_id = 0;
    uint32_t categorie_id = 0;
    uint32_t affectation_id = 0;
    uint32_t mode_id = 0;
    uint64_t montant = 0;
    uint32_t opliee_id = 0;
    uint32_t compteopliee_id = 0;
    uint32_t nbsousop = 0; // priop_id in a split line
    uint32_t date = 0;
    uint32_t date_valeur = 0;
    uint32_t devise_code = 0;
    uint8_t reserved72 = 0;
    uint8_t etat = 0;
    uint8_t recette = 0;
    uint8_t mois = 0;
    uint16_t numero_sousop = 0;
    uint16_t changed = 0; // the fields a handheld change touched (kChanged*)
    uint32_t compteorig_id = 0;
    uint8_t reserved84[4] = {};
    uint8_t numero[24] = {};
    uint8_t libelle[200] = {};
};
static_assert(sizeof(DazodoOperation) == 312);
static_assert(offsetof(DazodoOperation, compte_id) == 24);
static_assert(offsetof(DazodoOperation, montant) == 40);
static_assert(offsetof(DazodoOperation, opliee_id) == 48);
static_assert(offsetof(DazodoOperation, nbsousop) == 56);
static_assert(offsetof(DazodoOperation, date) == 60);
static_assert(offsetof(DazodoOperation, devise_code) == 68);
static_assert(offsetof(DazodoOperation, etat) == 73);
static_assert(offsetof(DazodoOperation, mois) == 75);
static_assert(offsetof(DazodoOperation, numero_sousop) == 76);
static_assert(offsetof(DazodoOperation, changed) == 78);
static_assert(offsetof(DazodoOperation, compteorig_id) == 80);
static_assert(offsetof(DazodoOperation, numero) == 88);
static_assert(offsetof(DazodoOperation, libelle) == 112);

// A split line: the operation's layout, with priop_id where the operation has nbsousop.
struct DazodoSousOperation {
    static constexpr uint32_t kTag = kTagSousOperation;
    header hdr;
    uint32_t compte_id = 0;
    uint32_t categorie_id = 0;
    uint32_t affectation_id = 0;
    uint32_t mode_id = 0;
    uint64_t montant = 0;
    uint32_t opliee_id = 0;
    uint32_t compteopliee_id = 0;
    uint32_t priop_id = 0;
    uint32_t date = 0;
    uint32_t date_valeur = 0;
    uint32_t devise_code = 0;
    uint8_t reserved72 = 0;
    uint8_t etat = 0;
    uint8_t recette = 0;
    uint8_t mois = 0;
    uint16_t numero_sousop = 0;
    uint16_t changed = 0; // the fields a handheld change touched (kChanged*)
    uint32_t compteorig_id = 0;
    uint8_t reserved84[4] = {};
    uint8_t numero[24] = {};
    uint8_t libelle[200] = {};
};
static_assert(sizeof(DazodoSousOperation) == 312);
static_assert(offsetof(DazodoSousOperation, priop_id) == 56);
static_assert(offsetof(DazodoSousOperation, numero_sousop) == 76);
static_assert(offsetof(DazodoSousOperation, changed) == 78);
static_assert(offsetof(DazodoSousOperation, libelle) == 112);

struct DazodoDevise {
    static constexpr uint32_t kTag = kTagDevise;
    header hdr;
    double base = 1.0;
    double taux = 1.0;
    uint32_t code = 0;
    uint8_t reserved44[4] = {};
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoDevise) == 112);
static_assert(offsetof(DazodoDevise, base) == 24);
static_assert(offsetof(DazodoDevise, code) == 40);
static_assert(offsetof(DazodoDevise, nom) == 48);

struct DazodoCategorie {
    static constexpr uint32_t kTag = kTagCategorie;
    header hdr;
    uint64_t objectif = 0;
    uint32_t compte_id = 0;
    uint8_t type = 0;
    // 1 when the desktop's category has no type (formerly reserved, 0 in older files): it gives
    // an operation no side, and `type` 0 then only files it with the expenses.
    uint8_t sans_type = 0;
    uint8_t nom[64] = {};
    uint8_t reserved102[2] = {};
};
static_assert(sizeof(DazodoCategorie) == 104);
static_assert(offsetof(DazodoCategorie, sans_type) == 37);
static_assert(offsetof(DazodoCategorie, compte_id) == 32);
static_assert(offsetof(DazodoCategorie, type) == 36);
static_assert(offsetof(DazodoCategorie, nom) == 38);

struct DazodoAffectation {
    static constexpr uint32_t kTag = kTagAffectation;
    header hdr;
    uint32_t compte_id = 0;
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoAffectation) == 92);
static_assert(offsetof(DazodoAffectation, nom) == 28);

struct DazodoMode {
    static constexpr uint32_t kTag = kTagMode;
    header hdr;
    uint32_t compte_id = 0;
    uint32_t chequier_id = 0;
    uint32_t comptedest_id = 0;
    uint8_t reserved36[4] = {};
    uint8_t type = 0;
    uint8_t regle_debit = kRegleAucune;
    uint8_t jour_debit = 0;
    uint8_t limite_debit = 0;
    uint8_t regle_credit = kRegleAucune;
    uint8_t jour_credit = 0;
    uint8_t limite_credit = 0;
    uint8_t reserved47 = 0;
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoMode) == 112);
static_assert(offsetof(DazodoMode, type) == 40);
static_assert(offsetof(DazodoMode, regle_credit) == 44);
static_assert(offsetof(DazodoMode, nom) == 48);

struct DazodoPredefinie {
    static constexpr uint32_t kTag = kTagPredefinie;
    DazodoOperation op;
    uint32_t comptedest_id = 0;
    uint8_t reserved316[4] = {};
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoPredefinie) == 384);
static_assert(offsetof(DazodoPredefinie, comptedest_id) == 312);
static_assert(offsetof(DazodoPredefinie, nom) == 320);

struct DazodoChequier {
    static constexpr uint32_t kTag = kTagChequier;
    header hdr;
    uint32_t compte_id = 0;
    uint32_t premier = 0;
    uint32_t nombre = 0;
    uint32_t dernier = 0;
    uint8_t prefixe[64] = {};
    uint8_t nom[64] = {};
};
static_assert(sizeof(DazodoChequier) == 168);
static_assert(offsetof(DazodoChequier, prefixe) == 40);
static_assert(offsetof(DazodoChequier, nom) == 104);

#pragma pack(pop)

// What an operation is, whatever account the handheld has put it in since: its id with the id's
// kind and, for a desktop id (a number unique only within the account that gave it), that
// account, the one a moved operation came from. A handheld id is unique in the file. A split line
// names its operation by this identity: its priop_id with OHF_IDD_PRIOP, and the account of that
// id, kept in the line's compteorig_id while its operation is moved (0: its own account).
struct DazodoOperationIdentity {
    uint32_t groupe = 0;
    uint32_t compte = 0; // the account that numbered a desktop id; 0 for a handheld id
    uint32_t id = 0;
    bool desktop = false;
    bool operator==(const DazodoOperationIdentity&) const = default;
};
DazodoOperationIdentity IdentityOf(const DazodoOperation& operation);
// The identity of the other half of a transfer that `half` names: its number and, for a desktop
// number, the account that numbered it (`compteopliee_id`), so that a half moved into the other
// half's account, which may hold another operation of the same number, is still found. Id 0 when
// it names none.
DazodoOperationIdentity LinkedIdentityOf(const DazodoOperation& half);
// The identity of the operation a split line belongs to.
DazodoOperationIdentity OperationOfLine(const DazodoSousOperation& line);
inline bool IsLineOf(const DazodoSousOperation& line, const DazodoOperation& operation)
{
    return OperationOfLine(line) == IdentityOf(operation);
}
// Ties a split line to the operation that account `compte` numbered `number`: its priop_id and
// OHF_IDD_PRIOP, and the account of that number, so that the line never names the operation the
// account it came from holds under the same number.
void TieLineToDesktop(DazodoSousOperation& line, uint32_t number, uint32_t compte);
// Whether the handheld moved the operation out of the account that holds it on the desktop.
inline bool IsMoved(const DazodoOperation& operation)
{
    return operation.compteorig_id != 0 && operation.compteorig_id != operation.compte_id;
}

// The fields that differ between two states of one operation or split line (kChanged*).
uint16_t FieldsThatDiffer(const DazodoOperation& before, const DazodoOperation& after);
uint16_t FieldsThatDiffer(const DazodoSousOperation& before, const DazodoSousOperation& after);
// Marks a record changed on the handheld in `fields`. A record already marked changed without
// the fields it touched (by a program that does not keep them) stays so: every field.
template <typename Record> void NoteHandheldChange(Record& record, uint16_t fields)
{
    // A record made on the handheld is marked changed from its making: what changes it later is
    // noted field by field too, for a desktop that already holds it (a first sync cut short).
    const bool unknown = (record.hdr.flags & (OHF_MODIFIED | OHF_NEW)) == OHF_MODIFIED &&
                         (record.changed & kChangedKnown) == 0;
    record.hdr.flags |= OHF_MODIFIED;
    if (!unknown)
        record.changed = uint16_t(record.changed | fields | kChangedKnown);
}
// The fields a handheld change of the record carries: every field for a record marked changed
// without them.
template <typename Record> uint16_t HandheldChangedFields(const Record& record)
{
    return (record.changed & kChangedKnown) != 0 ? uint16_t(record.changed & kChangedFields) : kChangedFields;
}

// Texts of the records: UTF-16LE units zero-padded to the field, no terminator when full. The
// program holds Windows-1252; a text is converted at the record.
std::string DazodoTextGet(const uint8_t* field, size_t units);
// Keeps the first characters that fit, leaving room for a terminator when `terminated`.
void DazodoTextSet(uint8_t* field, size_t units, std::string_view win1252, bool terminated = true);

template <size_t Bytes> std::string DazodoText(const uint8_t (&field)[Bytes])
{
    return DazodoTextGet(field, Bytes / 2);
}
template <size_t Bytes>
void SetDazodoText(uint8_t (&field)[Bytes], std::string_view win1252, bool terminated = true)
{
    DazodoTextSet(field, Bytes / 2, win1252, terminated);
}
