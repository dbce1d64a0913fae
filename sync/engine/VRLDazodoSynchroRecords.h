#pragma once
// The fixed-layout records that the sync engine and the sync provider exchange by pointer, four
// of which are also the records of a device's sync-settings file. Texts are 256-byte Pascal
// strings in Windows-1252 as the desktop holds them, currencies four-character codes (first
// character in the lowest byte, blanks for missing ones), states 1 prévu, 2 engagé, 3 pointé.
// Every record ends with the guard word, which nothing checks. The default value of each
// record is the value its constructor gives.

#include "foundation/CPDate.h"
#include "foundation/FourCharCode.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t kSynchroGuardWord = 0xABCDABCD;

// Platform codes of a handheld.
constexpr uint16_t kPlatformPalm = 1;
constexpr uint16_t kPlatformPocketPC = 2;

// States of the exchange records.
constexpr uint32_t kSynchroStatePrevu = 1;
constexpr uint32_t kSynchroStateEngage = 2;
constexpr uint32_t kSynchroStatePointe = 3;

// Last sync error codes of a device ('PREF' 128, offset 16): the sync providers add theirs here.
constexpr int32_t kSynchroErrorNone = 0;
constexpr int32_t kSynchroErrorDataFileUnreadable = 1;
constexpr int32_t kSynchroErrorDataFileVersion = 2;
constexpr int32_t kSynchroErrorNothingToSync = 3;
// The pulled data file was cut or held something else: refused before the merge.
constexpr int32_t kSynchroErrorDataFileDamaged = 4;
// A group of the device's settings could not be opened: its handheld records were kept as pulled.
constexpr int32_t kSynchroErrorGroupeSkipped = 5;
// A chosen account could not be opened: its handheld records were kept as pulled.
constexpr int32_t kSynchroErrorCompteSkipped = 6;
// The device link: VRLPocket could not save, the working copy could not be written, the merged
// file could not replace the device's.
constexpr int32_t kSynchroErrorSaveFailed = 7;
constexpr int32_t kSynchroErrorWorkingCopy = 8;
constexpr int32_t kSynchroErrorPushFailed = 9;
// An account no longer chosen for the device (taken out of its group) whose file could not be
// opened: what the handheld entered for it stays on the handheld.
constexpr int32_t kSynchroErrorCompteLeft = 10;
// A group the device no longer synchronises whose file could not be opened: what the handheld
// entered for its accounts stays on the handheld.
constexpr int32_t kSynchroErrorGroupeLeft = 11;
// A desktop account the run found damaged was repaired (what the desktop program asks about at
// opening): what the handheld held of it was written back, entries made on the desktop in the
// part the damage took are gone.
constexpr int32_t kSynchroErrorCompteRepaired = 12;
// Handheld entries of an account that the desktop could not store (its disk full, its file held
// by another program, no operation number left): they stay on the handheld as they were, for the
// next sync.
constexpr int32_t kSynchroErrorNotStored = 13;
// A file of the sync's own (the device's settings, the journal, the record of the numbers the
// device may hold) could not be read or written: the run stopped, nothing was given to the
// handheld, which keeps what it holds; the next sync finishes the run.
constexpr int32_t kSynchroErrorSyncFile = 14;
// A handheld change of a desktop operation that the account no longer holds (deleted there, or
// moved into another account by another handheld's sync since this one's last): not made, and
// named, so that the person can make it again where the entry now is.
constexpr int32_t kSynchroErrorChangeNotMade = 15;
// Whether a stored last error `stored` stays over `code`, a later run's: the notices the person
// must see (entries lost, 12; a handheld change not made, 15) stay until the set-up has shown
// them. A loss notice goes over a change not made, never the other way.
constexpr bool SynchroNoticeStays(int32_t stored, int32_t code)
{
    if (stored == kSynchroErrorCompteRepaired)
        return code != kSynchroErrorCompteRepaired;
    if (stored == kSynchroErrorChangeNotMade)
        return code != kSynchroErrorChangeNotMade && code != kSynchroErrorCompteRepaired;
    return false;
}

constexpr int kSynchroTextSize = 256;

#pragma pack(push, 1)

// The device's settings: 'PREF' 128 of its sync-settings file.
struct VRLDazodoSynchroPrefs {
    static constexpr uint32_t kResourceType = FourCharLo("PREF");
    uint32_t programDate = 0;    // the handheld program's installation file when installed
    uint32_t syncModuleDate = 0; // the sync module's file when installed
    uint32_t reserved8 = 2;
    uint32_t reserved12 = 0;
    int32_t lastError = kSynchroErrorNone;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroPrefs) == 24);
static_assert(offsetof(VRLDazodoSynchroPrefs, syncModuleDate) == 4);
static_assert(offsetof(VRLDazodoSynchroPrefs, reserved8) == 8);
static_assert(offsetof(VRLDazodoSynchroPrefs, reserved12) == 12);
static_assert(offsetof(VRLDazodoSynchroPrefs, lastError) == 16);
static_assert(offsetof(VRLDazodoSynchroPrefs, guard) == 20);

struct VRLDazodoSynchroData {
    uint8_t reserved[2] = {};
};
static_assert(sizeof(VRLDazodoSynchroData) == 2);

// 'USER' of a group id: the months of operations sent to the handheld.
struct VRLDazodoSynchroGroupePrefs {
    static constexpr uint32_t kResourceType = FourCharLo("USER");
    int32_t historyLength = 3;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroGroupePrefs) == 8);
static_assert(offsetof(VRLDazodoSynchroGroupePrefs, guard) == 4);

// The head of 'CPTS' of a group id; its items are the chosen accounts.
struct VRLDazodoSynchroGroupeHeader {
    static constexpr uint32_t kResourceType = FourCharLo("CPTS");
    int32_t reserved = 0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroGroupeHeader) == 8);
static_assert(offsetof(VRLDazodoSynchroGroupeHeader, guard) == 4);

// One account the device synchronises in a group.
struct VRLDazodoSynchroGroupeCompte {
    int16_t compteId = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t shortName[kSynchroTextSize] = {}; // the name shown on the handheld
    uint8_t unused514[2] = {};
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroGroupeCompte) == 520);
static_assert(offsetof(VRLDazodoSynchroGroupeCompte, name) == 2);
static_assert(offsetof(VRLDazodoSynchroGroupeCompte, shortName) == 258);
static_assert(offsetof(VRLDazodoSynchroGroupeCompte, guard) == 516);

struct VRLDazodoSynchroColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint8_t unused[2] = {};
};
static_assert(sizeof(VRLDazodoSynchroColor) == 8);

struct VRLDazodoSynchroGroupe {
    int16_t groupeId = 0;
    uint8_t name[kSynchroTextSize] = {}; // the ".GDC" file's name without its type
    uint8_t unused258[2] = {};
    uint32_t referenceDevise = 0;
    int32_t option = 2;
    VRLDazodoSynchroColor colors[5] = {
        {0, 0, 0x7777}, {0, 0x5555, 0}, {0x9999, 0, 0x9999}, {0x9999, 0, 0}, {0, 0, 0x7777}};
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroGroupe) == 312);
static_assert(offsetof(VRLDazodoSynchroGroupe, name) == 2);
static_assert(offsetof(VRLDazodoSynchroGroupe, referenceDevise) == 260);
static_assert(offsetof(VRLDazodoSynchroGroupe, option) == 264);
static_assert(offsetof(VRLDazodoSynchroGroupe, colors) == 268);
static_assert(offsetof(VRLDazodoSynchroGroupe, guard) == 308);

// Opening balances lie pointé first, the reverse of the desktop's state order.
struct VRLDazodoSynchroCompte {
    int16_t compteId = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t unused258[2] = {};
    uint32_t devise = 0;
    double reportPointe = 0.0;
    double reportEngage = 0.0;
    double reportPrevu = 0.0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroCompte) == 292);
static_assert(offsetof(VRLDazodoSynchroCompte, devise) == 260);
static_assert(offsetof(VRLDazodoSynchroCompte, reportPointe) == 264);
static_assert(offsetof(VRLDazodoSynchroCompte, reportEngage) == 272);
static_assert(offsetof(VRLDazodoSynchroCompte, reportPrevu) == 280);
static_assert(offsetof(VRLDazodoSynchroCompte, guard) == 288);

struct VRLDazodoSynchroDevise {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {}; // the currency's full name
    uint8_t unused258[2] = {};
    uint32_t code = 0;
    uint32_t referenceFlag = 1; // only the low byte is written
    uint8_t unused268[4] = {};
    double rate = 1.0;
    double base = 1.0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroDevise) == 292);
static_assert(offsetof(VRLDazodoSynchroDevise, code) == 260);
static_assert(offsetof(VRLDazodoSynchroDevise, referenceFlag) == 264);
static_assert(offsetof(VRLDazodoSynchroDevise, rate) == 272);
static_assert(offsetof(VRLDazodoSynchroDevise, base) == 280);
static_assert(offsetof(VRLDazodoSynchroDevise, guard) == 288);

struct VRLDazodoSynchroCategorie {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t unused258[2] = {};
    int32_t kind = 1;       // 0 no type, 1 expense (and any other type), 2 income, 3 savings
    double objective = 0.0; // its magnitude
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroCategorie) == 276);
static_assert(offsetof(VRLDazodoSynchroCategorie, kind) == 260);
static_assert(offsetof(VRLDazodoSynchroCategorie, objective) == 264);
static_assert(offsetof(VRLDazodoSynchroCategorie, guard) == 272);

struct VRLDazodoSynchroAffectation {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t unused258[2] = {};
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroAffectation) == 264);
static_assert(offsetof(VRLDazodoSynchroAffectation, guard) == 260);

// Rules: 0 none, 1 without dates, 2 with one date, 3 with two dates.
struct VRLDazodoSynchroMode {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t unused258[2] = {};
    int32_t kind = 1; // 1 to 6
    int32_t debitRule = 0;
    int32_t debitDate1 = 0;
    int32_t debitDate2 = 0;
    int32_t creditRule = 0;
    int32_t creditDate1 = 0;
    int32_t creditDate2 = 0;
    int16_t chequierId = 0;
    int16_t reserved = 0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroMode) == 296);
static_assert(offsetof(VRLDazodoSynchroMode, kind) == 260);
static_assert(offsetof(VRLDazodoSynchroMode, debitRule) == 264);
static_assert(offsetof(VRLDazodoSynchroMode, debitDate1) == 268);
static_assert(offsetof(VRLDazodoSynchroMode, debitDate2) == 272);
static_assert(offsetof(VRLDazodoSynchroMode, creditRule) == 276);
static_assert(offsetof(VRLDazodoSynchroMode, creditDate1) == 280);
static_assert(offsetof(VRLDazodoSynchroMode, creditDate2) == 284);
static_assert(offsetof(VRLDazodoSynchroMode, chequierId) == 288);
static_assert(offsetof(VRLDazodoSynchroMode, reserved) == 290);
static_assert(offsetof(VRLDazodoSynchroMode, guard) == 292);

struct VRLDazodoSynchroChequier {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t prefix[kSynchroTextSize] = {};
    uint8_t unused514[2] = {};
    uint32_t firstNumber = 0; // identifies the book when the handheld reports back
    int32_t count = 0;
    int32_t next = 0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroChequier) == 532);
static_assert(offsetof(VRLDazodoSynchroChequier, prefix) == 258);
static_assert(offsetof(VRLDazodoSynchroChequier, firstNumber) == 516);
static_assert(offsetof(VRLDazodoSynchroChequier, count) == 520);
static_assert(offsetof(VRLDazodoSynchroChequier, next) == 524);
static_assert(offsetof(VRLDazodoSynchroChequier, guard) == 528);

struct VRLDazodoSynchroPredefinie {
    int16_t id = 0;
    uint8_t name[kSynchroTextSize] = {};
    uint8_t label[kSynchroTextSize] = {};
    int16_t categoryId = 0;
    uint8_t categoryName[kSynchroTextSize] = {};
    int16_t affectationId = 0;
    uint8_t affectationName[kSynchroTextSize] = {};
    int16_t modeId = 0;
    uint8_t modeName[kSynchroTextSize] = {};
    uint32_t month = 0; // 1 to 12, or 13, 14, 15 for the desktop's -3, -2, -1
    uint32_t state = 0;
    uint32_t devise = 0;
    uint8_t unused1300[4] = {};
    double amount = 0.0;
    int32_t expenseFlag = 1; // only the low byte is written
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroPredefinie) == 1320);
static_assert(offsetof(VRLDazodoSynchroPredefinie, label) == 258);
static_assert(offsetof(VRLDazodoSynchroPredefinie, categoryId) == 514);
static_assert(offsetof(VRLDazodoSynchroPredefinie, categoryName) == 516);
static_assert(offsetof(VRLDazodoSynchroPredefinie, affectationId) == 772);
static_assert(offsetof(VRLDazodoSynchroPredefinie, affectationName) == 774);
static_assert(offsetof(VRLDazodoSynchroPredefinie, modeId) == 1030);
static_assert(offsetof(VRLDazodoSynchroPredefinie, modeName) == 1032);
static_assert(offsetof(VRLDazodoSynchroPredefinie, month) == 1288);
static_assert(offsetof(VRLDazodoSynchroPredefinie, state) == 1292);
static_assert(offsetof(VRLDazodoSynchroPredefinie, devise) == 1296);
static_assert(offsetof(VRLDazodoSynchroPredefinie, amount) == 1304);
static_assert(offsetof(VRLDazodoSynchroPredefinie, expenseFlag) == 1312);
static_assert(offsetof(VRLDazodoSynchroPredefinie, guard) == 1316);

// The fields of an operation a change carries.
constexpr uint16_t kSynchroFieldLabel = 0x0001;
constexpr uint16_t kSynchroFieldNoPiece = 0x0002;
constexpr uint16_t kSynchroFieldAmount = 0x0004;
constexpr uint16_t kSynchroFieldDevise = 0x0008;
constexpr uint16_t kSynchroFieldDate = 0x0010;
constexpr uint16_t kSynchroFieldPointedDate = 0x0020;
constexpr uint16_t kSynchroFieldMonth = 0x0040;
constexpr uint16_t kSynchroFieldState = 0x0080;
constexpr uint16_t kSynchroFieldCategory = 0x0100;
constexpr uint16_t kSynchroFieldAffectation = 0x0200;
constexpr uint16_t kSynchroFieldMode = 0x0400;
constexpr uint16_t kSynchroFieldsKnown = 0x8000;

// An operation's `transferFlag` as the walk gives it: a transfer (`transferOperation` its link,
// `transferCompte` the group's account its destination names, 0 for none of the group's), a
// transfer's counterpart (`transferOperation` its link), or neither. The record the handheld
// sends names its other half instead, which the engine does not read.
constexpr uint8_t kSynchroPlain = 0;
constexpr uint8_t kSynchroTransfer = 1;
constexpr uint8_t kSynchroCounterpart = 2;

struct VRLDazodoSynchroOperation {
    uint32_t number = 0;
    uint8_t label[kSynchroTextSize] = {};
    int16_t categoryId = 0;
    uint8_t categoryName[kSynchroTextSize] = {};
    int16_t affectationId = 0;
    uint8_t affectationName[kSynchroTextSize] = {};
    int16_t modeId = 0;
    uint8_t modeName[kSynchroTextSize] = {};
    uint8_t noPiece[kSynchroTextSize] = {};
    // A change's fields (kSynchroField*): 0 or without kSynchroFieldsKnown, every field. A modify
    // answers here the fields in which the operation it changed held another value than the record.
    uint16_t fields = 0;
    uint32_t devise = 0; // 0 or the account's currency: the account's own
    uint32_t month = 0;
    uint32_t state = 0;
    double amount = 0.0;
    // Dates in the desktop's stored form, which is also the handheld file's: ordered and compared
    // only through the window (CPDate), never as raw 32-bit numbers.
    StoredDate date;
    StoredDate pointedDate;
    uint8_t transferFlag = 0;
    // A pair's half the handheld moved (a settle, or the change of the copy a stopped run stored
    // in its new place): its label, date and amount the change did not carry are the other side's
    // as the desktop holds it now, not the handheld's old copy.
    uint8_t fromPair = 0;
    int16_t transferCompte = 0;
    uint32_t transferOperation = 0;
    StoredDate latestDate; // of the date, pointed date and budget months of it and its lines
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroOperation) == 1336);
static_assert(offsetof(VRLDazodoSynchroOperation, label) == 4);
static_assert(offsetof(VRLDazodoSynchroOperation, categoryId) == 260);
static_assert(offsetof(VRLDazodoSynchroOperation, categoryName) == 262);
static_assert(offsetof(VRLDazodoSynchroOperation, affectationId) == 518);
static_assert(offsetof(VRLDazodoSynchroOperation, affectationName) == 520);
static_assert(offsetof(VRLDazodoSynchroOperation, modeId) == 776);
static_assert(offsetof(VRLDazodoSynchroOperation, modeName) == 778);
static_assert(offsetof(VRLDazodoSynchroOperation, noPiece) == 1034);
static_assert(offsetof(VRLDazodoSynchroOperation, fields) == 1290);
static_assert(offsetof(VRLDazodoSynchroOperation, devise) == 1292);
static_assert(offsetof(VRLDazodoSynchroOperation, month) == 1296);
static_assert(offsetof(VRLDazodoSynchroOperation, state) == 1300);
static_assert(offsetof(VRLDazodoSynchroOperation, amount) == 1304);
static_assert(offsetof(VRLDazodoSynchroOperation, date) == 1312);
static_assert(offsetof(VRLDazodoSynchroOperation, pointedDate) == 1316);
static_assert(offsetof(VRLDazodoSynchroOperation, transferFlag) == 1320);
static_assert(offsetof(VRLDazodoSynchroOperation, transferCompte) == 1322);
static_assert(offsetof(VRLDazodoSynchroOperation, transferOperation) == 1324);
static_assert(offsetof(VRLDazodoSynchroOperation, latestDate) == 1328);
static_assert(offsetof(VRLDazodoSynchroOperation, guard) == 1332);

struct VRLDazodoSynchroSousOp {
    uint32_t number = 0;
    uint32_t operationNumber = 0;
    uint8_t label[kSynchroTextSize] = {};
    int16_t categoryId = 0;
    uint8_t categoryName[kSynchroTextSize] = {};
    int16_t affectationId = 0;
    uint8_t affectationName[kSynchroTextSize] = {};
    uint32_t devise = 0;
    uint32_t month = 0;
    // A change's fields, as an operation's (label, amount and currency, month, category,
    // affectation): 0 or without kSynchroFieldsKnown, every field.
    uint16_t fields = 0;
    uint8_t unused790[2] = {};
    double amount = 0.0;
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroSousOp) == 804);
static_assert(offsetof(VRLDazodoSynchroSousOp, fields) == 788);
static_assert(offsetof(VRLDazodoSynchroSousOp, operationNumber) == 4);
static_assert(offsetof(VRLDazodoSynchroSousOp, label) == 8);
static_assert(offsetof(VRLDazodoSynchroSousOp, categoryId) == 264);
static_assert(offsetof(VRLDazodoSynchroSousOp, categoryName) == 266);
static_assert(offsetof(VRLDazodoSynchroSousOp, affectationId) == 522);
static_assert(offsetof(VRLDazodoSynchroSousOp, affectationName) == 524);
static_assert(offsetof(VRLDazodoSynchroSousOp, devise) == 780);
static_assert(offsetof(VRLDazodoSynchroSousOp, month) == 784);
static_assert(offsetof(VRLDazodoSynchroSousOp, amount) == 792);
static_assert(offsetof(VRLDazodoSynchroSousOp, guard) == 800);

// What the opening of an account in this run found damaged and repaired without asking.
struct VRLDazodoSynchroRepair {
    int32_t headerCount = 0;  // live operations the account's header counted
    int32_t blockCount = 0;   // live operations its blocks hold, after the repair
    int32_t cutBytes = 0;     // bytes of a block cut short, dropped
    int32_t mendedBlocks = 0; // blocks the repair rewrote
    int32_t historyBytes = 0; // bytes the part before the working history date lost (cut inside it)
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroRepair) == 24);
static_assert(offsetof(VRLDazodoSynchroRepair, guard) == 20);

// Where an operation or split line of an account stands in its file.
constexpr int kSynchroStoredNone = 0;    // no block holds it (never stored, or lost with a damaged part)
constexpr int kSynchroStoredLive = 1;    // live
constexpr int kSynchroStoredDeleted = 2; // deleted on the desktop: its block is kept, flagged

// An operation of another account of a group that a transfer link joins to an account whose
// file lost a part: a counterpart whose link no transfer holds any more, or a transfer whose
// counterpart in that account is gone.
constexpr int32_t kSynchroCounterpartWithoutTransfer = 1;
constexpr int32_t kSynchroTransferWithoutCounterpart = 2;
// A transfer's change or deletion the sync made, posted to its counterpart's account, which is not
// in the group (Virelle carries it out there at that account's next opening).
constexpr int32_t kSynchroChangePosted = 3;
constexpr int32_t kSynchroDeletionPosted = 4;
// A transfer's change posted to an account earlier (by Virelle, its counterpart's account not
// open) that the sync carried out there before a handheld change of that counterpart.
constexpr int32_t kSynchroPostedCarriedOut = 5;
// A transfer the handheld moved whose counterpart lies in an account outside the group: its new
// place took the transfer's side, under the same link, naming that account.
constexpr int32_t kSynchroMovePassedOutside = 6;
// A counterpart the handheld changed, moved or deleted whose transfer lies in an account taken out
// of the group: the transfer followed it in that account's file (its new label, day, amount or
// account), went with it, or stayed as a plain operation (its counterpart left the pair alone).
constexpr int32_t kSynchroTransferOutsideFollowed = 7;
constexpr int32_t kSynchroTransferOutsideDeleted = 8;
constexpr int32_t kSynchroTransferOutsideKeptPlain = 9;
// A transfer the handheld deleted alone whose counterpart lies in an account taken out of the
// group: the counterpart stayed there as a plain operation.
constexpr int32_t kSynchroCounterpartOutsideKeptPlain = 10;
struct VRLDazodoSynchroCounterpart {
    int32_t kind = kSynchroCounterpartWithoutTransfer;
    int16_t compteId = 0;        // its account's reference id in the group
    uint8_t compteName[32] = {}; // its account's name, Pascal string
    uint8_t label[100] = {};     // Pascal string
    int32_t date = 0;
    uint32_t number = 0; // its operation number in its account
    double amount = 0.0; // in its account's currency
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroCounterpart) == 158);
static_assert(offsetof(VRLDazodoSynchroCounterpart, compteId) == 4);
static_assert(offsetof(VRLDazodoSynchroCounterpart, compteName) == 6);
static_assert(offsetof(VRLDazodoSynchroCounterpart, label) == 38);
static_assert(offsetof(VRLDazodoSynchroCounterpart, date) == 138);
static_assert(offsetof(VRLDazodoSynchroCounterpart, number) == 142);
static_assert(offsetof(VRLDazodoSynchroCounterpart, amount) == 146);
static_assert(offsetof(VRLDazodoSynchroCounterpart, guard) == 154);

// What a device's last error is about, beside its code: the account and group it names, why an
// account could not be opened (error 6), and the operations a repair left alone (error 12), so
// that the set-up can say which. Stored whole in the device's ".ERR" file beside its settings.
constexpr int32_t kSynchroReasonNone = 0;
constexpr int32_t kSynchroReasonGone = -1;    // no file where the group's reference points
constexpr int32_t kSynchroReasonRefused = -2; // the opening failed otherwise (no error code)
// With error 12: `left` lists operations the handheld held that the account refused to take back
// (its file cannot tell whether its opening balances still count them).
constexpr int32_t kSynchroReasonNotWrittenBack = -3;
// With error 13: the account has no operation number left; any other reason is the system's error
// (112 the disk full, 32 the file held by another program); `left` lists the entries not stored.
constexpr int32_t kSynchroReasonNoNumberLeft = -4;
// Any other reason is the error code of the refused opening: 32 held by another program, 35112 or
// 35111 damaged beyond what a repair can read, 0 a password not given.
struct VRLDazodoSynchroErrorAbout {
    int32_t code = kSynchroErrorNone; // the last error it belongs to
    int32_t reason = kSynchroReasonNone;
    uint8_t compte[32] = {}; // Pascal strings, Windows-1252
    uint8_t groupe[32] = {};
    uint8_t left[200] = {}; // the operations left without their other side, "« X » (Y), …"
    uint32_t guard = kSynchroGuardWord;
};
static_assert(sizeof(VRLDazodoSynchroErrorAbout) == 276);
static_assert(offsetof(VRLDazodoSynchroErrorAbout, compte) == 8);
static_assert(offsetof(VRLDazodoSynchroErrorAbout, groupe) == 40);
static_assert(offsetof(VRLDazodoSynchroErrorAbout, left) == 72);
static_assert(offsetof(VRLDazodoSynchroErrorAbout, guard) == 272);

#pragma pack(pop)

// The code of a currency named `name` (a Pascal string): its first four characters, blanks for
// missing ones, the first character in the lowest byte; "EUR" and "EUR " give one code.
uint32_t SynchroDeviseCode(const uint8_t* name);
