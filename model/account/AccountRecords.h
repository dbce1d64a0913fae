#pragma once
// The fixed-layout records of the account and group files and the settings records the
// documents and modules persist, each with its initialiser. Records are raw little-endian
// images; a record's default value (X{}) is what its initialiser gives, so typed record sets
// start new records from it. Texts are Pascal strings in Windows-1252.

#include "foundation/FourCharCode.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"

#include <cstddef>
#include <cstdint>

// Period units of automatic operations and simulations ('dlau', 'befu').
constexpr uint8_t kUnitSeconds = 0;
constexpr uint8_t kUnitMinutes = 1;
constexpr uint8_t kUnitHours = 2;
constexpr uint8_t kUnitDays = 3;
constexpr uint8_t kUnitWeeks = 4;
constexpr uint8_t kUnitMonths = 5;
constexpr uint8_t kUnitQuarters = 6;
constexpr uint8_t kUnitYears = 7;

constexpr uint32_t kAllMonths = 0xFFFFFFFF;

// String-table texts of the initial values.
constexpr int16_t kColorNamesList = 376;   // 37601 "Uni" ... 37611 "Période N-2", 37612 "Couleur ^1"
constexpr int16_t kColorNumberedName = 12; // 37612
constexpr int16_t kWebTextsList = 420;     // 42021 "http://"
constexpr int16_t kWebSchemePrefix = 21;

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// Records of the account file
// ---------------------------------------------------------------------------------------------

struct Categorie {
    static constexpr uint32_t kResourceType = FourCharLo("CATE");
    uint8_t kind = 1; // 'dep '
    uint8_t reserved1[9] = {};
    double objective = 0.0; // 'objt'
    int16_t color = 0;      // 'colr'
    uint8_t byte20 = 0;
    uint8_t reserved21[14] = {};
    uint8_t byte35 = 0;
    uint8_t byte36 = 0;
    uint8_t reserved37 = 0;
};
static_assert(sizeof(Categorie) == 38);
static_assert(offsetof(Categorie, objective) == 10);
static_assert(offsetof(Categorie, color) == 18);
static_assert(offsetof(Categorie, byte20) == 20);
static_assert(offsetof(Categorie, byte35) == 35);
static_assert(offsetof(Categorie, byte36) == 36);

struct Affectation {
    static constexpr uint32_t kResourceType = FourCharLo("AFFE");
    double objective = 0.0; // 'objt'
    int16_t color = 0;      // 'colr'
};
static_assert(sizeof(Affectation) == 10);
static_assert(offsetof(Affectation, color) == 8);

struct Chequier {
    static constexpr uint32_t kResourceType = FourCharLo("CHQS");
    uint8_t prefix[7] = {}; // 'pref', at most 6 characters
    uint8_t pad7 = 0;
    int32_t firstNumber = 1000000; // 'frst'
    int16_t count = 50;            // 'nbr '
    int16_t nextOffset = 1;        // 'next': next cheque number less the first number
};
static_assert(sizeof(Chequier) == 16);
static_assert(offsetof(Chequier, firstNumber) == 8);
static_assert(offsetof(Chequier, count) == 12);
static_assert(offsetof(Chequier, nextOffset) == 14);

struct CompteTarget {
    static constexpr uint32_t kResourceType = FourCharLo("DEST");
    int16_t value = 0;
};
static_assert(sizeof(CompteTarget) == 2);

// A debit or credit value-date rule of a payment mode.
struct ModeRule {
    uint8_t enabled = 0;
    uint8_t kind = 0; // 'deb ' / 'crd '
    int16_t date1 = 0;
    int16_t date2 = 0;
};
static_assert(sizeof(ModeRule) == 6);

struct Mode {
    static constexpr uint32_t kResourceType = FourCharLo("MODE");
    uint8_t chequierAtEntry = 0; // cheque book chosen at entry
    uint8_t pad1 = 0;
    int16_t chequierId = 0; // 'chq '
    uint8_t byte4 = 0;
    uint8_t pad5 = 0;
    int16_t int6 = 0;
    int16_t color = 0; // 'colr'
    ModeRule debit;
    ModeRule credit;
    uint8_t type = 0;              // 'type'
    uint8_t separateStatement = 0; // 'rsep'
    uint8_t cardNumber[21] = {};   // 'ncrt'
    uint8_t pad45 = 0;
    int32_t cardExpiry = 0;      // 'ecrt'
    uint8_t cardHolder[31] = {}; // 'tcrt'
    uint8_t pad81 = 0;
    uint8_t cardCallNumber[15] = {}; // 'acrt'
    uint8_t pad97 = 0;
};
static_assert(sizeof(Mode) == 98);
static_assert(offsetof(Mode, chequierId) == 2);
static_assert(offsetof(Mode, byte4) == 4);
static_assert(offsetof(Mode, int6) == 6);
static_assert(offsetof(Mode, color) == 8);
static_assert(offsetof(Mode, debit) == 10);
static_assert(offsetof(Mode, credit) == 16);
static_assert(offsetof(Mode, type) == 22);
static_assert(offsetof(Mode, separateStatement) == 23);
static_assert(offsetof(Mode, cardNumber) == 24);
static_assert(offsetof(Mode, cardExpiry) == 46);
static_assert(offsetof(Mode, cardHolder) == 50);
static_assert(offsetof(Mode, cardCallNumber) == 82);

// An automatic (scheduled) operation; its split lines are the AUSO record `splitListId`.
struct OperationAuto {
    static constexpr uint32_t kResourceType = FourCharLo("AUTO");
    StoredDate next;                  // 'next' date
    int16_t day = 0;                  // 'nday': the day of the month the schedule keeps
    int16_t periodCount = 1;          // 'dlay'
    uint8_t periodUnit = kUnitMonths; // 'dlau'
    uint8_t pad9 = 0;
    uint32_t months = kAllMonths; // 'filt': bit n - 1 enables month n
    uint8_t hasDateLimit = 0;
    uint8_t pad15 = 0;
    StoredDate limitDate;
    uint8_t hasCountLimit = 0;
    uint8_t pad21 = 0;
    int16_t limitCount = 0; // 'limn'
    int16_t doneCount = 0;  // 'nth '
    uint8_t hasAdvance = 0; // 'bef?'
    uint8_t pad27 = 0;
    int16_t advance = 2;              // 'befo'
    uint8_t advanceUnit = kUnitWeeks; // 'befu'
    uint8_t pad31 = 0;
    uint8_t label[256] = {}; // 'libl'
    uint8_t type = 0;        // 'type'
    uint8_t pad289 = 0;
    uint8_t amountFormula[256] = {}; // 'mont'
    int16_t int546 = 0;
    int16_t modeId = 0;                    // 'mode'
    int16_t categoryId = 0;                // 'cate'
    int16_t monthRule = kMonthRuleCurrent; // 'mois'
    int16_t splitListId = 0;               // 'ssop'
    int16_t placementId = 0;               // PLEM record of a loan
    uint8_t fictive = 0;                   // 'fict'
    uint8_t pad559 = 0;
    int16_t tiersId = 0;
    int16_t affaireId = 0;
    int16_t targetId = 0;      // 'vire'
    int16_t affectationId = 0; // 'affe'

    bool IsMonthEnabled(int month) const;
    void SetMonthEnabled(int month, bool on);
    bool IsWithinLimits() const;
    // Steps 'next' by the period, keeping the schedule's day; stores and answers it.
    int32_t NextDate();
};
static_assert(sizeof(OperationAuto) == 568);
static_assert(offsetof(OperationAuto, day) == 4);
static_assert(offsetof(OperationAuto, periodCount) == 6);
static_assert(offsetof(OperationAuto, periodUnit) == 8);
static_assert(offsetof(OperationAuto, months) == 10);
static_assert(offsetof(OperationAuto, hasDateLimit) == 14);
static_assert(offsetof(OperationAuto, limitDate) == 16);
static_assert(offsetof(OperationAuto, hasCountLimit) == 20);
static_assert(offsetof(OperationAuto, limitCount) == 22);
static_assert(offsetof(OperationAuto, doneCount) == 24);
static_assert(offsetof(OperationAuto, hasAdvance) == 26);
static_assert(offsetof(OperationAuto, advance) == 28);
static_assert(offsetof(OperationAuto, advanceUnit) == 30);
static_assert(offsetof(OperationAuto, label) == 32);
static_assert(offsetof(OperationAuto, type) == 288);
static_assert(offsetof(OperationAuto, amountFormula) == 290);
static_assert(offsetof(OperationAuto, int546) == 546);
static_assert(offsetof(OperationAuto, modeId) == 548);
static_assert(offsetof(OperationAuto, categoryId) == 550);
static_assert(offsetof(OperationAuto, monthRule) == 552);
static_assert(offsetof(OperationAuto, splitListId) == 554);
static_assert(offsetof(OperationAuto, placementId) == 556);
static_assert(offsetof(OperationAuto, fictive) == 558);
static_assert(offsetof(OperationAuto, tiersId) == 560);
static_assert(offsetof(OperationAuto, affaireId) == 562);
static_assert(offsetof(OperationAuto, targetId) == 564);
static_assert(offsetof(OperationAuto, affectationId) == 566);

// A cash-flow simulation: a schedule of its own, with the date fields of OperationAuto 4 bytes on.
struct Simulation {
    static constexpr uint32_t kResourceType = FourCharLo("SIMU");
    uint8_t kind = 0;                 // 'kind'
    uint8_t enabled = 1;              // 'enab'
    int16_t link = 0;                 // 'link'
    StoredDate next;                  // 'next'
    int16_t day = 0;                  // 'nday'
    int16_t periodCount = 1;          // 'dlay'
    uint8_t periodUnit = kUnitMonths; // 'dlau'
    uint8_t pad13 = 0;
    uint32_t months = kAllMonths; // 'filt'
    uint8_t hasDateLimit = 0;     // 'lid?'
    uint8_t pad19 = 0;
    StoredDate limitDate;      // 'limd'
    uint8_t hasCountLimit = 0; // 'lin?'
    uint8_t pad25 = 0;
    int16_t limitCount = 0;  // 'limn'
    int16_t doneCount = 0;   // 'nth '
    uint8_t label[256] = {}; // 'libl'
    uint8_t type = 0;        // 'type'
    uint8_t pad287 = 0;
    uint8_t amountFormula[256] = {}; // 'mont'
    int16_t int544 = 0;

    bool IsMonthEnabled(int month) const;
    void SetMonthEnabled(int month, bool on);
    bool IsWithinLimits() const;
    int32_t NextDate();
};
static_assert(sizeof(Simulation) == 546);
static_assert(offsetof(Simulation, link) == 2);
static_assert(offsetof(Simulation, next) == 4);
static_assert(offsetof(Simulation, day) == 8);
static_assert(offsetof(Simulation, periodCount) == 10);
static_assert(offsetof(Simulation, periodUnit) == 12);
static_assert(offsetof(Simulation, months) == 14);
static_assert(offsetof(Simulation, hasDateLimit) == 18);
static_assert(offsetof(Simulation, limitDate) == 20);
static_assert(offsetof(Simulation, hasCountLimit) == 24);
static_assert(offsetof(Simulation, limitCount) == 26);
static_assert(offsetof(Simulation, doneCount) == 28);
static_assert(offsetof(Simulation, label) == 30);
static_assert(offsetof(Simulation, type) == 286);
static_assert(offsetof(Simulation, amountFormula) == 288);
static_assert(offsetof(Simulation, int544) == 544);

// A predefined operation; its split lines are the PDSO record `splitListId`.
struct OpPredefinie {
    static constexpr uint32_t kResourceType = FourCharLo("PDEF");
    uint8_t label[256] = {};         // 'libl'
    uint8_t type = 0;                // 'type'
    uint8_t hasAmount = 1;           // 'mon?'
    uint8_t amountFormula[256] = {}; // 'mont'
    uint8_t fictive = 0;             // 'fict'
    uint8_t pad515 = 0;
    int16_t int516 = 0;
    uint8_t hasDate = 1; // 'dat?'
    uint8_t pad519 = 0;
    StoredDate date;   // 'date'
    uint8_t state = 1; // 'stat'
    uint8_t pad525 = 0;
    int16_t modeId = 0;                    // 'mode'
    int16_t categoryId = 0;                // 'cate'
    int16_t monthRule = kMonthRuleCurrent; // 'mois'
    int16_t splitListId = 0;               // 'ssop'
    int16_t int534 = 0;
    int16_t int536 = 0;
    int16_t targetId = 0;      // 'vire'
    int16_t affectationId = 0; // 'affe'
};
static_assert(sizeof(OpPredefinie) == 542);
static_assert(offsetof(OpPredefinie, type) == 256);
static_assert(offsetof(OpPredefinie, hasAmount) == 257);
static_assert(offsetof(OpPredefinie, amountFormula) == 258);
static_assert(offsetof(OpPredefinie, fictive) == 514);
static_assert(offsetof(OpPredefinie, int516) == 516);
static_assert(offsetof(OpPredefinie, hasDate) == 518);
static_assert(offsetof(OpPredefinie, date) == 520);
static_assert(offsetof(OpPredefinie, state) == 524);
static_assert(offsetof(OpPredefinie, modeId) == 526);
static_assert(offsetof(OpPredefinie, categoryId) == 528);
static_assert(offsetof(OpPredefinie, monthRule) == 530);
static_assert(offsetof(OpPredefinie, splitListId) == 532);
static_assert(offsetof(OpPredefinie, targetId) == 538);
static_assert(offsetof(OpPredefinie, affectationId) == 540);

struct SousOpPredefinie {
    static constexpr uint32_t kResourceType = FourCharLo("SPDF");
    uint8_t label[256] = {};         // 'libl'
    uint8_t type = 2;                // 'type'
    uint8_t hasAmount = 1;           // 'mon?'
    uint8_t amountFormula[256] = {}; // 'mont'
    int16_t int514 = 0;
    int16_t ownCategory = 1;               // 'ocat'
    int16_t categoryId = 0;                // 'cate'
    int16_t monthRule = kMonthRuleCurrent; // 'mois'
    uint8_t byte522 = 1;
    uint8_t pad523 = 0;
    int16_t int524 = 0;
    uint8_t byte526 = 1;
    uint8_t pad527 = 0;
    int16_t int528 = 0;
    uint8_t byte530 = 1;
    uint8_t byte531 = 1;
    int16_t affectationId = 0; // 'affe'
};
static_assert(sizeof(SousOpPredefinie) == 534);
static_assert(offsetof(SousOpPredefinie, type) == 256);
static_assert(offsetof(SousOpPredefinie, amountFormula) == 258);
static_assert(offsetof(SousOpPredefinie, int514) == 514);
static_assert(offsetof(SousOpPredefinie, ownCategory) == 516);
static_assert(offsetof(SousOpPredefinie, categoryId) == 518);
static_assert(offsetof(SousOpPredefinie, monthRule) == 520);
static_assert(offsetof(SousOpPredefinie, byte522) == 522);
static_assert(offsetof(SousOpPredefinie, int524) == 524);
static_assert(offsetof(SousOpPredefinie, byte526) == 526);
static_assert(offsetof(SousOpPredefinie, int528) == 528);
static_assert(offsetof(SousOpPredefinie, byte530) == 530);
static_assert(offsetof(SousOpPredefinie, affectationId) == 532);

struct Titre {
    static constexpr uint32_t kResourceType = FourCharLo("TITR");
    uint8_t sicovam[11] = {}; // 'sico', at most 10 characters
    uint8_t pad11 = 0;
    double initialQuantity = 0.0; // 'iqty'
    double initialBalance = 0.0;  // 'isol'
    double initialAverage = 0.0;  // 'ipmp'
    double buyPrice = 0.0;        // 'acha'
    double sellPrice = 0.0;       // 'vent'
    StoredDate updated;           // 'updt'
    uint8_t isin[13] = {};        // 'isin', at most 12 characters
    uint8_t pad69 = 0;
};
static_assert(sizeof(Titre) == 70);
static_assert(offsetof(Titre, initialQuantity) == 12);
static_assert(offsetof(Titre, initialBalance) == 20);
static_assert(offsetof(Titre, initialAverage) == 28);
static_assert(offsetof(Titre, buyPrice) == 36);
static_assert(offsetof(Titre, sellPrice) == 44);
static_assert(offsetof(Titre, updated) == 52);
static_assert(offsetof(Titre, isin) == 56);

// A bank label rule: how an imported statement line with this label is booked.
struct LibelleTelematique {
    static constexpr uint32_t kResourceType = FourCharLo("LIBM");
    uint8_t label[100] = {}; // 'libl'
    uint8_t reserved100[156] = {};
    int16_t modeId = 0;                 // 'mode'
    int16_t monthRule = kMonthRuleNext; // 'mois'
    int16_t categoryId = 0;             // 'cate'
    uint8_t pointed = 1;                // 'poin'
    uint8_t pad263 = 0;
    int16_t tvaId = 0;
    int16_t tiersId = 0;
    int16_t affaireId = 0;
    int16_t affectationId = 0; // 'affe'
};
static_assert(sizeof(LibelleTelematique) == 272);
static_assert(offsetof(LibelleTelematique, modeId) == 256);
static_assert(offsetof(LibelleTelematique, monthRule) == 258);
static_assert(offsetof(LibelleTelematique, categoryId) == 260);
static_assert(offsetof(LibelleTelematique, pointed) == 262);
static_assert(offsetof(LibelleTelematique, tvaId) == 264);
static_assert(offsetof(LibelleTelematique, tiersId) == 266);
static_assert(offsetof(LibelleTelematique, affaireId) == 268);
static_assert(offsetof(LibelleTelematique, affectationId) == 270);

struct TauxTVA {
    static constexpr uint32_t kResourceType = FourCharLo("TVA ");
    double rate = 19.6;
    int16_t value8 = 0;
    uint8_t kind = 1;
    uint8_t byte11 = 1;
    uint8_t byte12 = 1;
    uint8_t byte13 = 0;
    uint8_t byte14 = 0;
    uint8_t reserved15[15] = {};

    // False for the kinds 2, 3, 5, 6 and 7.
    bool IsApplicable() const;
    // The rate when applicable, else 0.0.
    double EffectiveRate() const;
};
static_assert(sizeof(TauxTVA) == 30);
static_assert(offsetof(TauxTVA, value8) == 8);
static_assert(offsetof(TauxTVA, kind) == 10);
static_assert(offsetof(TauxTVA, byte14) == 14);

// An investment or a loan attached to an automatic operation.
struct PlacementEmprunt {
    static constexpr uint32_t kResourceType = FourCharLo("PLEM");
    uint8_t kind = 3;
    uint8_t pad1 = 0;
    double capital = 100000.0;
    uint8_t byte10 = 0;
    uint8_t pad11 = 0;
    double rate = 5.0;
    uint8_t byte20 = 7;
    uint8_t pad21 = 0;
    int32_t int22 = 12;
    uint8_t byte26 = 7;
    uint8_t pad27 = 0;
    double double28 = 0.0;
    double double36 = 0.0;
    uint8_t byte44 = 0;
    uint8_t pad45 = 0;
    double double46 = 0.0;
};
static_assert(sizeof(PlacementEmprunt) == 54);
static_assert(offsetof(PlacementEmprunt, capital) == 2);
static_assert(offsetof(PlacementEmprunt, byte10) == 10);
static_assert(offsetof(PlacementEmprunt, rate) == 12);
static_assert(offsetof(PlacementEmprunt, byte20) == 20);
static_assert(offsetof(PlacementEmprunt, int22) == 22);
static_assert(offsetof(PlacementEmprunt, byte26) == 26);
static_assert(offsetof(PlacementEmprunt, double28) == 28);
static_assert(offsetof(PlacementEmprunt, double36) == 36);
static_assert(offsetof(PlacementEmprunt, byte44) == 44);
static_assert(offsetof(PlacementEmprunt, double46) == 46);

// A forecast operation created ahead of its date (generated-operations set, named by its label).
struct GenerateAuto {
    static constexpr uint32_t kResourceType = FourCharLo("GNRT");
    uint8_t done = 0; // nothing more to propose for the operation
    uint8_t pad1 = 0;
    StoredDate date; // of the forecast operation as last seen
    uint8_t created = 0;
    uint8_t pad7 = 0;
    uint16_t number = 0;     // record number of the forecast operation
    uint8_t label[256] = {}; // the operation's label
};
static_assert(sizeof(GenerateAuto) == 266);
static_assert(offsetof(GenerateAuto, date) == 2);
static_assert(offsetof(GenerateAuto, created) == 6);
static_assert(offsetof(GenerateAuto, number) == 8);
static_assert(offsetof(GenerateAuto, label) == 10);

// One event of the events at opening, held in memory only (a CPArray_T item): a zero event
// with an empty label.
struct VRLOpenEvent {
    uint8_t source = 0; // 0 automatic operation, 1 pending transfer event, 2 securities update
    uint8_t kind = 0;   // what carrying it out does, sources 0 and 1
    uint8_t follows = 0;
    uint8_t deleted = 0;
    uint8_t postponed = 0;
    uint8_t pad5[3] = {};
    StoredDate date;
    uint8_t label[256] = {}; // Pascal string
    uint8_t state = 0;
    uint8_t pad269[3] = {};
    int32_t recordId = 0;
    uint8_t amount[256] = {}; // Pascal string: the amount of the operation concerned, as shown
};
static_assert(sizeof(VRLOpenEvent) == 532);
static_assert(offsetof(VRLOpenEvent, date) == 8);

// Placement of a small note window. In file order the four first fields are the window's top,
// left, bottom and right (see GetSmallNoteBounds); -1, -1, 200, 120 is a note not placed yet.
struct VRLSmallNoteInfos {
    int16_t left = -1;
    int16_t top = -1;
    int16_t width = 200;
    int16_t height = 120;
    int32_t visible = 1;
};
static_assert(sizeof(VRLSmallNoteInfos) == 12);
static_assert(offsetof(VRLSmallNoteInfos, visible) == 8);

// ---------------------------------------------------------------------------------------------
// The ".CPT" header block
// ---------------------------------------------------------------------------------------------

constexpr int32_t kCompteFileHeaderBlockSize = 512;

// Which account a file is, whatever it is called or where it lies: drawn at random when the file
// is made (a new one for each copy or conversion the program makes), given to a file without one
// at its next opening (model/account/CompteIdentity.h). All zeros: none.
struct CompteIdentity {
    uint8_t bytes[16] = {};
    bool IsNone() const
    {
        for (uint8_t byte : bytes)
            if (byte != 0)
                return false;
        return true;
    }
    friend bool operator==(const CompteIdentity&, const CompteIdentity&) = default;
};
static_assert(sizeof(CompteIdentity) == 16);

struct CompteFileHeader {
    StoredRecordHeader header; // kind 1
    uint8_t versionGuard = 0;
    uint8_t createdVersion = 9;
    uint8_t writtenVersion = 9;
    uint8_t pad21 = 0;
    uint16_t constantOne = 1;
    uint8_t password[256] = {}; // scrambled Pascal string
    MontantSet report;          // opening balances by state
    MontantSet sommes;          // total of the live operations by state
    MontantDepRec pair328;      // written back as read
    uint16_t numberCounter = 0;
    uint16_t liveCount = 0;
    uint8_t genererAuto = 1;
    uint8_t previousYearLinked = 0;
    int16_t previousYearAliasId = 0;
    uint8_t saisieTVA = 0;
    uint8_t compteTitres = 0;
    StoredDate historyLimit;
    int32_t workingAreaOffset = 0;
    uint32_t deviseCode = 0; // characters in reading order
    uint8_t rebuildTotals = 0;
    uint8_t pad367 = 0;
    int32_t lastRebuild = 0;
    int32_t historyCounter = 0; // the numbering counter when the history date last moved: the part
                                // before the working area holds numbers below it only (0: unknown)
    uint8_t copyMarker = 0;
    uint8_t compteType = 0; // 0 reads as 1
    // While a cut history part's entries are to come back from the handheld (kRepairLostHistory):
    // the history date and counter that part ended at, kept whatever the history date becomes
    // (0: the history date and counter above). Older code writes zeros here.
    StoredDate lostHistoryLimit;
    int32_t lostHistoryCounter = 0;
    // The file's account identity, in bytes older code leaves zero when it writes the header (the
    // next opening then gives the file a new one, and the group takes it for the account at its
    // reference's place).
    CompteIdentity identity;
    // The live operations of the history part, by state (the opening balances carry them), kept
    // whenever that part changes, so that a repair of a cut part takes what the cut took out of
    // the opening balances. Older code writes zeros here and no `historySumsKept`.
    MontantSet historySums;
    uint8_t historySumsKept = 0;
};
static_assert(sizeof(CompteFileHeader) == 427);
static_assert(offsetof(CompteFileHeader, versionGuard) == 18);
static_assert(offsetof(CompteFileHeader, createdVersion) == 19);
static_assert(offsetof(CompteFileHeader, writtenVersion) == 20);
static_assert(offsetof(CompteFileHeader, constantOne) == 22);
static_assert(offsetof(CompteFileHeader, password) == 24);
static_assert(offsetof(CompteFileHeader, report) == 280);
static_assert(offsetof(CompteFileHeader, sommes) == 304);
static_assert(offsetof(CompteFileHeader, pair328) == 328);
static_assert(offsetof(CompteFileHeader, numberCounter) == 344);
static_assert(offsetof(CompteFileHeader, liveCount) == 346);
static_assert(offsetof(CompteFileHeader, genererAuto) == 348);
static_assert(offsetof(CompteFileHeader, previousYearLinked) == 349);
static_assert(offsetof(CompteFileHeader, previousYearAliasId) == 350);
static_assert(offsetof(CompteFileHeader, saisieTVA) == 352);
static_assert(offsetof(CompteFileHeader, compteTitres) == 353);
static_assert(offsetof(CompteFileHeader, historyLimit) == 354);
static_assert(offsetof(CompteFileHeader, workingAreaOffset) == 358);
static_assert(offsetof(CompteFileHeader, deviseCode) == 362);
static_assert(offsetof(CompteFileHeader, rebuildTotals) == 366);
static_assert(offsetof(CompteFileHeader, lastRebuild) == 368);
static_assert(offsetof(CompteFileHeader, historyCounter) == 372);
static_assert(offsetof(CompteFileHeader, copyMarker) == 376);
static_assert(offsetof(CompteFileHeader, compteType) == 377);
static_assert(offsetof(CompteFileHeader, lostHistoryLimit) == 378);
static_assert(offsetof(CompteFileHeader, lostHistoryCounter) == 382);
static_assert(offsetof(CompteFileHeader, identity) == 386);
static_assert(offsetof(CompteFileHeader, historySums) == 402);
static_assert(offsetof(CompteFileHeader, historySumsKept) == 426);

// ---------------------------------------------------------------------------------------------
// Settings records of the account document (preference records of its PREF set)
// ---------------------------------------------------------------------------------------------

constexpr int kBankContactCount = 3;

struct BankContact {
    uint8_t function[41] = {}; // at most 40 characters
    uint8_t pad41 = 0;
    uint8_t name[31] = {};
    uint8_t pad73 = 0;
    uint8_t telephone[21] = {};
    uint8_t pad95 = 0;
};
static_assert(sizeof(BankContact) == 96);
static_assert(offsetof(BankContact, name) == 42);
static_assert(offsetof(BankContact, telephone) == 74);

// The bank information of an account: 641 bytes, stored as 642 (record 900 "Banque").
struct BankInfo {
    static constexpr int32_t kStoredSize = 642;
    uint8_t bankName[51] = {};
    uint8_t pad51 = 0;
    uint8_t bankCode[6] = {};
    uint8_t branchCode[6] = {};
    uint8_t accountNumber[12] = {};
    uint8_t key[3] = {};
    uint8_t pad79 = 0;
    uint8_t branchAddress[71] = {};
    uint8_t pad151 = 0;
    uint8_t postcode[9] = {};
    uint8_t pad161 = 0;
    uint8_t town[31] = {};
    uint8_t pad193 = 0;
    uint8_t openingHours[101] = {};
    uint8_t pad295 = 0;
    uint8_t reserved296[20] = {};
    uint8_t reserved316[20] = {};
    BankContact contacts[kBankContactCount];
    uint8_t bic[12] = {};
    uint8_t ibanPrefix[5] = {};
};
static_assert(sizeof(BankInfo) == 641);
static_assert(offsetof(BankInfo, bankCode) == 52);
static_assert(offsetof(BankInfo, branchCode) == 58);
static_assert(offsetof(BankInfo, accountNumber) == 64);
static_assert(offsetof(BankInfo, key) == 76);
static_assert(offsetof(BankInfo, branchAddress) == 80);
static_assert(offsetof(BankInfo, postcode) == 152);
static_assert(offsetof(BankInfo, town) == 162);
static_assert(offsetof(BankInfo, openingHours) == 194);
static_assert(offsetof(BankInfo, reserved296) == 296);
static_assert(offsetof(BankInfo, reserved316) == 316);
static_assert(offsetof(BankInfo, contacts) == 336);
static_assert(offsetof(BankInfo, bic) == 624);
static_assert(offsetof(BankInfo, ibanPrefix) == 636);

// The holder identity of an account or a group: ten 32-byte texts and a 64-byte e-mail.
struct VRLOwnerAddress {
    static constexpr int kLineCount = 10;
    uint8_t lines[kLineCount][32] = {};
    uint8_t email[64] = {};
};
static_assert(sizeof(VRLOwnerAddress) == 384);
static_assert(offsetof(VRLOwnerAddress, email) == 320);

// Bank deposit (remise) settings, bytes 32 to 43 of the register record.
struct RemiseSettings {
    uint8_t number[8] = {}; // "REMISE_NO", at most 7 characters
    uint8_t group = 1;      // "REMISE_GROUPER"
    uint8_t copyNumber = 0; // "REMISE_COPIERNOREMISE"
    uint8_t copyPiece = 0;  // "REMISE_COPIERNOPIECE"
    uint8_t print = 0;      // "REMISE_EDITER"
};
static_assert(sizeof(RemiseSettings) == 12);
static_assert(offsetof(RemiseSettings, group) == 8);

// The register's display settings (record 1000 "Liste"), with the deposit settings.
struct VRLCompteListPrefs {
    uint32_t devise = 0;              // display currency
    uint8_t primarySortKey = 1;       // sort keys of the rows
    uint8_t secondarySortKey = 0;
    uint8_t pageBreakOnPrimary = 0;   // printing: a new page when the key's value changes
    uint8_t pageBreakOnSecondary = 0;
    uint8_t colorMode = 2;            // colouring of the rows
    uint8_t showSoldes = 1;           // balances pane shown
    int16_t soldesKind = 5;           // balance line shown, 1 to 5
    uint8_t showTotaux = 0;           // totals pane shown
    uint8_t totauxKind = 0;           // totals panel index
    int16_t printFontId = 1;
    int16_t printFontSize = 9;
    uint8_t printTotalsFirstPage = 1; // page 1 holds the balances alone
    uint8_t hideAfterTick = 0;        // ticking dialog: hide the operation
    uint8_t rememberDate = 0;         // ticking and settlement dialogs: remember the date
    uint8_t pad21 = 0;
    int32_t rememberedDate = 0;
    uint8_t releve[6] = {}; // statement number, Pascal string
    RemiseSettings remise;
    uint8_t counterMode = 0;       // register's bottom counter
    uint8_t autoCompleteLabel = 1; // new entries complete their label
};
static_assert(sizeof(VRLCompteListPrefs) == 46);
static_assert(offsetof(VRLCompteListPrefs, colorMode) == 8);
static_assert(offsetof(VRLCompteListPrefs, soldesKind) == 10);
static_assert(offsetof(VRLCompteListPrefs, printFontId) == 14);
static_assert(offsetof(VRLCompteListPrefs, printFontSize) == 16);
static_assert(offsetof(VRLCompteListPrefs, printTotalsFirstPage) == 18);
static_assert(offsetof(VRLCompteListPrefs, rememberedDate) == 22);
static_assert(offsetof(VRLCompteListPrefs, releve) == 26);
static_assert(offsetof(VRLCompteListPrefs, remise) == 32);
static_assert(offsetof(VRLCompteListPrefs, counterMode) == 44);
static_assert(offsetof(VRLCompteListPrefs, autoCompleteLabel) == 45);

// The 20-byte settings of a report module: currency, states counted, display and period.
struct VRLModulePeriodPrefs {
    uint32_t currency = 0;
    uint8_t countPrevu = 1;
    uint8_t countEngage = 1;
    uint8_t countPointe = 1;
    uint8_t byte7 = 1;
    uint8_t byte8 = 0;
    uint8_t pad9 = 0;
    int16_t columns = 1;
    StoredDate periodStart;
    StoredDate periodEnd;
};
static_assert(sizeof(VRLModulePeriodPrefs) == 20);
static_assert(offsetof(VRLModulePeriodPrefs, byte8) == 8);
static_assert(offsetof(VRLModulePeriodPrefs, columns) == 10);
static_assert(offsetof(VRLModulePeriodPrefs, periodStart) == 12);
static_assert(offsetof(VRLModulePeriodPrefs, periodEnd) == 16);

// Balance report (record 1001) and securities module (record 1011, bytes 7, 8 and 10 its own).
using VRLCompteBilanPrefs = VRLModulePeriodPrefs;
using VRLCompteTitresPrefs = VRLModulePeriodPrefs;

// The report settings with one more byte (allocation report 1038, cross balance 1039).
struct VRLModulePeriodPrefsByte {
    VRLModulePeriodPrefs period;
    uint8_t byte20 = 0;
    uint8_t pad21 = 0;
};
static_assert(sizeof(VRLModulePeriodPrefsByte) == 22);
static_assert(offsetof(VRLModulePeriodPrefsByte, byte20) == 20);

using VRLCompteAffectationsPrefs = VRLModulePeriodPrefsByte;
using VRLCompteBilanCroisePrefs = VRLModulePeriodPrefsByte;

// The filter report settings (record 1009): the filter sheet shown at 20.
struct VRLCompteFiltresPrefs {
    VRLModulePeriodPrefs period;
    int16_t filterSheetId = 0;
};
static_assert(sizeof(VRLCompteFiltresPrefs) == 22);
static_assert(offsetof(VRLCompteFiltresPrefs, filterSheetId) == 20);

// The cash-flow forecast settings (record 1005).
struct VRLCompteTresorPrefs {
    uint32_t currency = 0;
    uint8_t countPrevu = 1;
    uint8_t countEngage = 1;
    uint8_t countPointe = 1;
    uint8_t pad7 = 0;
    int16_t step1 = 1;
    int16_t step2 = 40;
    StoredDate periodStart;
    StoredDate periodEnd;
    uint8_t displayOption = 0;
    uint8_t displaySwitch = 0;
    int16_t int22 = 200;
    uint32_t int24 = 0;
};
static_assert(sizeof(VRLCompteTresorPrefs) == 28);
static_assert(offsetof(VRLCompteTresorPrefs, step1) == 8);
static_assert(offsetof(VRLCompteTresorPrefs, step2) == 10);
static_assert(offsetof(VRLCompteTresorPrefs, periodStart) == 12);
static_assert(offsetof(VRLCompteTresorPrefs, periodEnd) == 16);
static_assert(offsetof(VRLCompteTresorPrefs, displayOption) == 20);
static_assert(offsetof(VRLCompteTresorPrefs, int22) == 22);
static_assert(offsetof(VRLCompteTresorPrefs, int24) == 24);

// The bank-statement module's display currency (not stored).
struct VRLCompteRelevesPrefs {
    uint32_t currency = 0;
};
static_assert(sizeof(VRLCompteRelevesPrefs) == 4);

// The downloaded-statement module's settings: 31 bytes of fields, stored as 32 (record 1006).
struct VRLTelPrefs {
    double balance = 0.0;
    int32_t balanceDate = 0;
    uint8_t showPrevu = 1;
    uint8_t enterKey = 1; // 0 "Dater", 1 "Pointer"
    uint8_t clearAfterDating = 0;
    uint8_t pad15 = 0;
    int16_t cardModeId = 0;
    int32_t lastImported = 0;
    uint8_t askBalance = 1;
    uint8_t deleteImportFile = 0;
    int16_t int24 = 0;
    int16_t divider = 0;
    uint8_t sortKey1 = 1;
    uint8_t sortKey2 = 1;
    uint8_t coloring = 2;
    uint8_t pad31 = 0;
};
static_assert(sizeof(VRLTelPrefs) == 32);
static_assert(offsetof(VRLTelPrefs, balanceDate) == 8);
static_assert(offsetof(VRLTelPrefs, showPrevu) == 12);
static_assert(offsetof(VRLTelPrefs, cardModeId) == 16);
static_assert(offsetof(VRLTelPrefs, lastImported) == 18);
static_assert(offsetof(VRLTelPrefs, askBalance) == 22);
static_assert(offsetof(VRLTelPrefs, int24) == 24);
static_assert(offsetof(VRLTelPrefs, divider) == 26);
static_assert(offsetof(VRLTelPrefs, sortKey1) == 28);
static_assert(offsetof(VRLTelPrefs, coloring) == 30);

// One schedule alert threshold: switch and amount.
struct EcheancierAlert {
    uint8_t enabled = 1;
    uint8_t pad1 = 0;
    double amount = 0.0;
};
static_assert(sizeof(EcheancierAlert) == 10);

// The schedule alert thresholds (record 1044): positive and negative operations, positive
// and negative balance.
struct EcheancierAlerts {
    EcheancierAlert operationPositive{1, 0, 20.0};
    EcheancierAlert operationNegative{1, 0, 20.0};
    EcheancierAlert balancePositive{1, 0, 1500.0};
    EcheancierAlert balanceNegative{1, 0, 0.0};
};
static_assert(sizeof(EcheancierAlerts) == 40);
static_assert(offsetof(EcheancierAlerts, operationNegative) == 10);
static_assert(offsetof(EcheancierAlerts, balancePositive) == 20);
static_assert(offsetof(EcheancierAlerts, balanceNegative) == 30);

// The statement-download assistant's settings (record 904 "Internet").
struct VRLInternetSettings {
    static constexpr int kTextCount = 5;
    uint8_t format = 0;
    uint8_t pad1 = 0;
    uint8_t address[256] = {}; // the bank's web site
    uint8_t text258[256] = {};
    int16_t textCount = kTextCount;
    uint8_t texts[kTextCount][256] = {};
    uint8_t identifier[256] = {};
    uint8_t byte2052 = 1;
    uint8_t byte2053 = 0;
    uint8_t text2054[256] = {};
};
static_assert(sizeof(VRLInternetSettings) == 2310);
static_assert(offsetof(VRLInternetSettings, address) == 2);
static_assert(offsetof(VRLInternetSettings, text258) == 258);
static_assert(offsetof(VRLInternetSettings, textCount) == 514);
static_assert(offsetof(VRLInternetSettings, texts) == 516);
static_assert(offsetof(VRLInternetSettings, identifier) == 1796);
static_assert(offsetof(VRLInternetSettings, byte2052) == 2052);
static_assert(offsetof(VRLInternetSettings, text2054) == 2054);

// The record kept for the Palm link (record 905 "PalmOS").
struct VRLPalmSettings {
    uint8_t byte0 = 0;
    uint8_t pad1 = 0;
    uint32_t int2 = 0;
    uint32_t int6 = 0;
    uint8_t text10[256] = {};
    uint8_t byte266 = 1;
    uint8_t byte267 = 1;
    uint8_t byte268 = 1;
    uint8_t byte269 = 0;
};
static_assert(sizeof(VRLPalmSettings) == 270);
static_assert(offsetof(VRLPalmSettings, int2) == 2);
static_assert(offsetof(VRLPalmSettings, int6) == 6);
static_assert(offsetof(VRLPalmSettings, text10) == 10);
static_assert(offsetof(VRLPalmSettings, byte266) == 266);

// One merge of a list entry into another (record kPrefMergedEntries of the preferences holds
// them in the order made): the list (VRLCompte::IndexKindId), the id merged away, the id it
// became.
struct MergedEntryRecord {
    uint8_t kind = 0;
    uint8_t reserved = 0;
    int16_t oldId = 0;
    int16_t newId = 0;
};
static_assert(sizeof(MergedEntryRecord) == 6);
static_assert(offsetof(MergedEntryRecord, oldId) == 2 && offsetof(MergedEntryRecord, newId) == 4);

// The marks a handheld synchronisation leaves in an account (record 1078): bytes 0 to 6; byte 7
// holds what a repair of the file leaves for the next sync (kRepairLost… bits).
struct VRLSynchroDazodoState {
    uint8_t marks[7] = {};
    uint8_t desktopRepairLost = 0;
};
static_assert(sizeof(VRLSynchroDazodoState) == 8);
// The desktop program's repair (a person's Yes) found entries gone: until a sync has named what
// that left without the other side of its transfer.
constexpr uint8_t kRepairLostToTell = 1;
// A repair found the part before the working area (the history part) cut: until a sync has
// written back what the handheld held of it. Those entries' amounts are carried in the opening
// balances, which each one leaves as it comes back.
constexpr uint8_t kRepairLostHistory = 2;
// The file lost entries again while such a part was still to come back: an entry written back
// may have been in that part (its opening balances carry it) or lost by the later damage (they
// no longer do), and the file cannot tell which. Such a write-back is refused, with a word.
constexpr uint8_t kRepairHistoryUnplaced = 4;

// The register's apply-dialog options: thirteen pairs of a flag (the selected lines share the
// value; on return, the value is to be applied) and its value.
struct ApplyOptions {
    uint8_t typeFlag = 0;
    uint8_t type = 0; // 0 expense, 1 income
    uint8_t stateFlag = 0;
    int8_t state = 1; // 0 prévu, 1 engagé, 2 pointé
    uint8_t modeFlag = 0;
    uint8_t pad5 = 0;
    int16_t modeId = 0;
    uint8_t tvaFlag = 0;
    uint8_t pad9 = 0;
    int16_t tvaId = 0;
    uint8_t dateFlag = 0;
    uint8_t pad13 = 0;
    StoredDate date;
    uint8_t pointedFlag = 0;
    uint8_t pad19 = 0;
    StoredDate pointedDate;
    uint8_t releveFlag = 0;
    uint8_t pad25 = 0;
    uint8_t releve[6] = {}; // statement number, at most 5 characters
    uint8_t categorieFlag = 0;
    uint8_t pad33 = 0;
    int16_t categorieId = 0;
    uint8_t affectationFlag = 0;
    uint8_t pad37 = 0;
    int16_t affectationId = 0;
    uint8_t monthFlag = 0;
    uint8_t pad41 = 0;
    int16_t month = 1; // 1 January to 12 December, 0 none
    uint8_t targetFlag = 0;
    uint8_t pad45 = 0;
    int16_t targetId = 0;
    uint8_t tiersFlag = 0; // the two further references, never shown nor applied
    uint8_t pad49 = 0;
    int16_t tiersId = 0;
    uint8_t affaireFlag = 0;
    uint8_t pad53 = 0;
    int16_t affaireId = 0;
};
static_assert(sizeof(ApplyOptions) == 56);
static_assert(offsetof(ApplyOptions, state) == 3);
static_assert(offsetof(ApplyOptions, date) == 14);
static_assert(offsetof(ApplyOptions, pointedDate) == 20);
static_assert(offsetof(ApplyOptions, releve) == 26);
static_assert(offsetof(ApplyOptions, categorieFlag) == 32);
static_assert(offsetof(ApplyOptions, month) == 42);
static_assert(offsetof(ApplyOptions, targetId) == 46);
static_assert(offsetof(ApplyOptions, affaireId) == 54);

// A start and end date and two flags (the group's previous-year period).
struct PeriodRecord {
    int32_t start = 0;
    int32_t end = 0;
    uint8_t byte8 = 0;
    uint8_t byte9 = 0;
};
static_assert(sizeof(PeriodRecord) == 10);

// The options of a report graph: kind, five flags and a last byte.
struct GraphOptions {
    uint8_t kind = 4;
    uint8_t flags[5] = {1, 1, 1, 1, 1};
    uint8_t last = 0;
};
static_assert(sizeof(GraphOptions) == 7);

struct FlagPair {
    int32_t value = 0;
    int16_t flag = 1;
};
static_assert(sizeof(FlagPair) == 6);

struct FlagPairB {
    int32_t value = 0;
    uint8_t flag = 1;
};
static_assert(sizeof(FlagPairB) == 5);

// The "Palm" and "PocketPC" values of the application settings.
struct SyncDeviceSettings {
    int32_t int0 = 0;
    uint8_t text4[256] = {};
    uint8_t byte260 = 0;
    uint8_t pad261 = 0;
};
static_assert(sizeof(SyncDeviceSettings) == 262);
static_assert(offsetof(SyncDeviceSettings, byte260) == 260);

struct TotalsEntry {
    int32_t values[5] = {};
};
static_assert(sizeof(TotalsEntry) == 20);

// ---------------------------------------------------------------------------------------------
// Records of the group file
// ---------------------------------------------------------------------------------------------

struct Devise {
    static constexpr uint32_t kResourceType = FourCharLo("DEVI");
    double rate = 1.0;      // 'taux'
    double base = 1.0;      // 'base'
    uint8_t name[32] = {};  // 'monn', at most 31 characters
    uint8_t symbol[5] = {}; // 'symb', at most 4 characters
    uint8_t pad53 = 0;
};
static_assert(sizeof(Devise) == 54);
static_assert(offsetof(Devise, base) == 8);
static_assert(offsetof(Devise, name) == 16);
static_assert(offsetof(Devise, symbol) == 48);

// A budget line; its amounts by month are its BudgetItem items.
struct Poste {
    static constexpr uint32_t kResourceType = FourCharLo("PBDG");
    int16_t color = 0; // 'colr'
    uint8_t reserved2[20] = {};
};
static_assert(sizeof(Poste) == 22);

// The budget amount of one budget line for one month.
struct BudgetItem {
    uint16_t month = 0;
    uint16_t year = 0;
    uint8_t unused4[4] = {};
    double amount = 0.0;
};
static_assert(sizeof(BudgetItem) == 16);
static_assert(offsetof(BudgetItem, amount) == 8);

// The extras of a budget line, one PosteExtraItem per budget cell.
struct PosteExtra {
    static constexpr uint32_t kResourceType = FourCharLo("PBDX");
    uint8_t bytes[20] = {};
};
static_assert(sizeof(PosteExtra) == 20);

struct PosteExtraItem {
    uint8_t bytes[84] = {};
};
static_assert(sizeof(PosteExtraItem) == 84);

// The group's entry for one of its accounts.
struct UserCompte {
    static constexpr uint32_t kResourceType = FourCharLo("CPTE");
    int32_t int0 = 0;
    int16_t int4 = 0;
    uint8_t moduleFlag6 = 1;
    uint8_t soldes = 1;       // 'gSol'
    uint8_t bilan = 1;        // 'gBil'
    uint8_t filtres = 1;      // 'gFil'
    uint8_t budget = 1;       // 'gBud'
    uint8_t tresorerie = 1;   // 'gTre'
    uint8_t portefeuille = 1; // 'gPor'
    uint8_t projet = 1;       // 'gPro'
    MontantSet amounts14;
    MontantSet amounts38;
    MontantSet amounts62;
    int16_t int86 = 0;
    uint8_t byte88 = 0;
    uint8_t byte89 = 1;
    uint8_t byte90 = 0;
    uint8_t reserved91[255] = {};
    int32_t int346 = 0;
    int32_t int350 = 0;
    uint8_t echeancier = 1; // 'gEch'
    uint8_t byte355 = 1;
    uint8_t byte356 = 0;
    uint8_t reserved357[33] = {};
    uint8_t byte390 = 0;
    uint8_t reserved391[50] = {};
    // The last byte of the bank-name field, past the 50 characters an account's bank name holds:
    // 1 while the account's file is known damaged (cut under the open document, or its repair
    // declined or failed at an opening), 0 once it opens sound. Older readers never reach it.
    uint8_t fileDamaged = 0;
};
static_assert(sizeof(UserCompte) == 442);
static_assert(offsetof(UserCompte, int4) == 4);
static_assert(offsetof(UserCompte, soldes) == 7);
static_assert(offsetof(UserCompte, projet) == 13);
static_assert(offsetof(UserCompte, amounts14) == 14);
static_assert(offsetof(UserCompte, amounts38) == 38);
static_assert(offsetof(UserCompte, amounts62) == 62);
static_assert(offsetof(UserCompte, int86) == 86);
static_assert(offsetof(UserCompte, byte88) == 88);
static_assert(offsetof(UserCompte, int346) == 346);
static_assert(offsetof(UserCompte, int350) == 350);
static_assert(offsetof(UserCompte, echeancier) == 354);
static_assert(offsetof(UserCompte, byte356) == 356);
static_assert(offsetof(UserCompte, byte390) == 390);
static_assert(offsetof(UserCompte, fileDamaged) == 441);

// The group schedule record of one account reference; its items are VRLUserEcheancierItem.
struct VRLUserEcheancierHeader {
    static constexpr uint32_t kResourceType = FourCharLo("CEVT");
    int32_t int0 = 1;
    uint8_t reserved4[36] = {};
};
static_assert(sizeof(VRLUserEcheancierHeader) == 40);

// One entry of the group schedule, as an account fills it: a reminder of one of its large
// committed or planned operations, or a day its real or final balance crosses a threshold.
struct VRLUserEcheancierItem {
    uint8_t kind = 0; // 1 an operation reminder, 2 a balance crossing
    uint8_t pad1 = 0;
    int16_t compte = 0;          // 0 from the account; the group's reference id in its copy
    int32_t operationNumber = 0; // reminders only
    StoredDate date;
    uint8_t label[32] = {}; // Pascal string: the operation's label or the account's name
    uint8_t pad44[2] = {};
    double amount = 0.0; // the operation's amount, or the balance just after the crossing
    uint8_t state = 0;   // reminder: the operation's state; crossing: 1 on the real balance
    uint8_t pad55 = 0;
    int16_t reserved56 = 0;
    int32_t direction = 0; // crossing: +1 above the high threshold, -1 below the low one
    int32_t reserved62 = 0;
};
static_assert(sizeof(VRLUserEcheancierItem) == 66);
static_assert(offsetof(VRLUserEcheancierItem, compte) == 2);
static_assert(offsetof(VRLUserEcheancierItem, operationNumber) == 4);
static_assert(offsetof(VRLUserEcheancierItem, date) == 8);
static_assert(offsetof(VRLUserEcheancierItem, label) == 12);
static_assert(offsetof(VRLUserEcheancierItem, pad44) == 44);
static_assert(offsetof(VRLUserEcheancierItem, amount) == 46);
static_assert(offsetof(VRLUserEcheancierItem, state) == 54);
static_assert(offsetof(VRLUserEcheancierItem, reserved56) == 56);
static_assert(offsetof(VRLUserEcheancierItem, direction) == 58);
static_assert(offsetof(VRLUserEcheancierItem, reserved62) == 62);

// The group schedule's settings.
struct EcheancierSettings {
    uint8_t byte0 = 0;
    uint8_t pad1 = 0;
    int32_t start = 0;
    int32_t days = 7;
};
static_assert(sizeof(EcheancierSettings) == 10);
static_assert(offsetof(EcheancierSettings, start) == 2);
static_assert(offsetof(EcheancierSettings, days) == 6);

// A group preference record.
struct UserPrefsRecord {
    uint8_t byte0 = 1;
    uint8_t pad1 = 0;
    uint8_t text2[256] = {};
    uint8_t text258[256] = {};
    uint8_t byte514 = 0;
    uint8_t pad515 = 0;
    int32_t int516 = 0;
    int16_t int520 = 8;
    uint8_t text522[256] = {};
    uint8_t byte778 = 0;
    uint8_t pad779 = 0;
    uint8_t text780[256] = {};
    uint8_t byte1036 = 0;
    uint8_t pad1037 = 0;
};
static_assert(sizeof(UserPrefsRecord) == 1038);
static_assert(offsetof(UserPrefsRecord, text258) == 258);
static_assert(offsetof(UserPrefsRecord, byte514) == 514);
static_assert(offsetof(UserPrefsRecord, int516) == 516);
static_assert(offsetof(UserPrefsRecord, int520) == 520);
static_assert(offsetof(UserPrefsRecord, text522) == 522);
static_assert(offsetof(UserPrefsRecord, byte778) == 778);
static_assert(offsetof(UserPrefsRecord, text780) == 780);
static_assert(offsetof(UserPrefsRecord, byte1036) == 1036);

// A currency conversion: from an amount in one currency to one in another.
struct Conversion {
    uint32_t fromCurrency = FourCharLo("FRF ");
    double fromAmount = 0.0;
    uint32_t toCurrency = FourCharLo("EUR ");
    double toAmount = 0.0;
    uint8_t flag = 1;
    uint8_t pad25 = 0;
};
static_assert(sizeof(Conversion) == 26);
static_assert(offsetof(Conversion, toCurrency) == 12);
static_assert(offsetof(Conversion, toAmount) == 16);
static_assert(offsetof(Conversion, flag) == 24);

// A cell of the budget grid.
struct BudgetCell {
    int16_t line = 0;
    int16_t month = 0;
    uint8_t pad4[4] = {};
    double amount = 0.0;
};
static_assert(sizeof(BudgetCell) == 16);
static_assert(offsetof(BudgetCell, amount) == 8);

// A budget cell on the clipboard.
struct BudgetClip {
    int16_t line = 0;
    int16_t month = 0;
    uint8_t rest[17] = {};
};
static_assert(sizeof(BudgetClip) == 21);

// One entry of the group's colour palette: a name of at most 20 characters and a colour of
// three 16-bit channels, each in the low half of a 32-bit slot.
struct ColorEntry {
    static constexpr int kNameMax = 20;
    uint8_t name[kNameMax + 1] = {};
    uint8_t unused = 0;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};
static_assert(sizeof(ColorEntry) == 34);
static_assert(offsetof(ColorEntry, red) == 22);
static_assert(offsetof(ColorEntry, green) == 26);
static_assert(offsetof(ColorEntry, blue) == 30);

// The group's settings block, the whole ".GDC" file: decimals, options and the colour palette.
struct GroupSettingsRecord {
    static constexpr int kColorCount = 32;
    int16_t amountDecimals = 2;
    uint8_t thousandsSeparator = 0;
    uint8_t byte3 = 1;
    int16_t int4 = 30;
    int16_t int6 = 10;
    ColorEntry colors[kColorCount];
    uint8_t numberOption1 = 1;
    uint8_t numberOption2 = 1;
    int16_t quantityDecimals = 5;
    int16_t priceDecimals = 0;
    uint8_t numberOption3 = 1;
    uint8_t pad1103 = 0;
};
static_assert(sizeof(GroupSettingsRecord) == 1104);
static_assert(offsetof(GroupSettingsRecord, thousandsSeparator) == 2);
static_assert(offsetof(GroupSettingsRecord, byte3) == 3);
static_assert(offsetof(GroupSettingsRecord, int4) == 4);
static_assert(offsetof(GroupSettingsRecord, int6) == 6);
static_assert(offsetof(GroupSettingsRecord, colors) == 8);
static_assert(offsetof(GroupSettingsRecord, numberOption1) == 1096);
static_assert(offsetof(GroupSettingsRecord, numberOption2) == 1097);
static_assert(offsetof(GroupSettingsRecord, quantityDecimals) == 1098);
static_assert(offsetof(GroupSettingsRecord, priceDecimals) == 1100);
static_assert(offsetof(GroupSettingsRecord, numberOption3) == 1102);

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Initialisers: each gives the record its initial value and returns it.
// ---------------------------------------------------------------------------------------------

Categorie& InitCategorie(Categorie& record);
Affectation& InitAffectation(Affectation& record);
Chequier& InitChequier(Chequier& record);
CompteTarget& InitCompteTarget(CompteTarget& record);
Mode& InitMode(Mode& record);
OperationAuto& InitOperationAuto(OperationAuto& record, int16_t splitListId);
Simulation& InitSimulation(Simulation& record);
OpPredefinie& InitOpPredefinie(OpPredefinie& record, int16_t splitListId);
SousOpPredefinie& InitSousOpPredefinie(SousOpPredefinie& record);
Titre& InitTitre(Titre& record);
LibelleTelematique& InitLibelleTelematique(LibelleTelematique& record);
TauxTVA& InitTauxTVA(TauxTVA& record);
PlacementEmprunt& InitPlacementEmprunt(PlacementEmprunt& record);
GenerateAuto& InitGenerateEntry(GenerateAuto& record);
VRLSmallNoteInfos& InitSmallNoteInfos(VRLSmallNoteInfos& record);

// Kind 1 header, version 9, no password, balances and counters 0, automatic operations on.
CompteFileHeader& InitCompteHeader(CompteFileHeader& record);

// Every text empty (length bytes only), the three contacts included; other bytes untouched.
BankInfo& InitBankInfo(BankInfo& record);
// The eleven length bytes 0; nothing else.
VRLOwnerAddress& ClearAddressLines(VRLOwnerAddress& record);
bool IsOwnerAddressEmpty(const VRLOwnerAddress& record);
RemiseSettings& InitRemiseSettings(RemiseSettings& record);
VRLCompteListPrefs& InitCompteParams(VRLCompteListPrefs& record);
EcheancierAlerts& InitEcheancierAlerts(EcheancierAlerts& record);
VRLTelPrefs& InitTelLine(VRLTelPrefs& record);
ApplyOptions& InitApplyOptions(ApplyOptions& record);
VRLInternetSettings& InitWebAccessSettings(VRLInternetSettings& record);
VRLPalmSettings& InitTelImportOptions(VRLPalmSettings& record);
VRLSynchroDazodoState& ClearSevenBytes(VRLSynchroDazodoState& record);

// Report settings over January to December of the current year (C: the securities module's
// bytes 7 and 10 are 0; B: the filter sheet 0; D: the cash-flow forecast, to 1 January next).
VRLModulePeriodPrefs& InitModulePeriodPrefs(VRLModulePeriodPrefs& record);
VRLCompteFiltresPrefs& InitModulePeriodPrefsB(VRLCompteFiltresPrefs& record);
VRLCompteTitresPrefs& InitModulePeriodPrefsC(VRLCompteTitresPrefs& record);
VRLCompteTresorPrefs& InitModulePeriodPrefsD(VRLCompteTresorPrefs& record);
VRLModulePeriodPrefs& InitModulePeriodPrefsE(VRLModulePeriodPrefs& record);
VRLCompteAffectationsPrefs& InitModulePeriodPrefsF(VRLCompteAffectationsPrefs& record);
VRLCompteBilanCroisePrefs& InitModulePeriodPrefsG(VRLCompteBilanCroisePrefs& record);
VRLCompteRelevesPrefs& InitRelevesPrefs(VRLCompteRelevesPrefs& record);
// 1 January to 31 December of the year before the current one.
PeriodRecord& InitPreviousYearPeriod(PeriodRecord& record);
GraphOptions& InitGraphOptions(GraphOptions& record);
FlagPair& InitFlagPair(FlagPair& record);
FlagPairB& InitFlagPairB(FlagPairB& record);
int16_t& InitCountRecord(int16_t& record);
SyncDeviceSettings& InitSyncDeviceSettings(SyncDeviceSettings& record);
TotalsEntry& InitTotalsEntry(TotalsEntry& record);
int32_t& InitZeroLong(int32_t& record);
int32_t& InitOneLong(int32_t& record);
PStr ClearPString(PStr text);

Devise& InitDevise(Devise& record);
Poste& InitPoste(Poste& record);
PosteExtra& InitPosteExtra(PosteExtra& record);
UserCompte& InitUserCompte(UserCompte& record);
VRLUserEcheancierHeader& InitUserEcheancierHeader(VRLUserEcheancierHeader& record);
VRLUserEcheancierItem& InitEcheancierViewEntry(VRLUserEcheancierItem& record);
// Starts now, 7 days.
EcheancierSettings& InitEcheancierSettings(EcheancierSettings& record);
UserPrefsRecord& InitUserPrefsRecord(UserPrefsRecord& record);
Conversion& InitConversion(Conversion& record);
BudgetCell& InitBudgetCell(BudgetCell& record);
BudgetCell& InitBudgetCellAt(BudgetCell& record, int16_t line, int16_t month);
BudgetClip& ClearBudgetClip(BudgetClip& record);
BudgetClip& InitBudgetClip(BudgetClip& record, int16_t line, int16_t month);
// The settings block with the default palette, named from the string table.
GroupSettingsRecord& InitColorTable(GroupSettingsRecord& record);
