#pragma once
// VRLPocket's one in-memory copy of the handheld data file, with the working state its screens
// share (current group, entry record, split-line work list, search criteria) and the
// calculations over the records (conversions, value dates, totals, amount texts, choice lists).
// Records are addressed by their index in their kind's array; nothing is ever removed.

#include "sync/provider/datafile/DazodoDataFile.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Kinds of record as the lookups name them.
enum DazodoRecordKind : int {
    kKindGroupe = 2,
    kKindCompte = 3,
    kKindOperation = 4,
    kKindDevise = 5,
    kKindCategorie = 6,
    kKindAffectation = 7,
    kKindMode = 8,
    kKindSousOperation = 9,
    kKindPredefinie = 10,
    kKindChequier = 11,
};

// One working split line of the operation being edited (memory only).
struct SaisieSplitItem {
    SaisieEntry entry;
    uint32_t numero_sousop = 1;
    int32_t recordIndex = -1; // its SOOP record, -1 before it is written
    uint8_t chosen = 0;
};

// The operation the entry edits, known by what it is: its id, its id's origin and its account.
// Its place in the operations is only where it was last found: the list screens sort them in
// place and a sync's reload reads them in the file's order.
struct EntryTarget {
    uint32_t id = 0;
    uint32_t idd = 0;
    uint32_t compte = 0;
    int32_t index = -1;
};
// A record an entry names through its position, kept by its id across a reload.
struct KeptReference {
    uint32_t id = 0;
    uint32_t owner = 0;
    uint32_t idd = 0; // a split line's id origin
    std::string name; // what the record was called, to say it when it is gone
};
// What a reload keeps of the entry, its template and its split lines: the records they name.
struct KeptEntry {
    struct Names {
        KeptReference compte, destination, mode, categorie, affectation;
        uint32_t devise = 0;
        int16_t virement = 0; // the transfer tick, which the group's selection clears
    };
    uint32_t groupe = 0;
    Names entry, last;
    Names loaded; // the edited operation's fields as the entry took them from the record
    std::vector<Names> lines;
    std::vector<KeptReference> lineRecords; // each line's SOOP, id 0 when not yet written
    std::vector<DazodoSousOperation> lineCopies; // those records as they were
};
constexpr int kEntryGone = -2; // the operation an entry edited is no longer in the store

class CDazodoDataStore;
struct DazodoRenumbered;

// An operation a dialog or a question acts on once it is answered, held by what it is: a sync's
// reload under the dialog reads the operations in the file's order, and gives an entry made on the
// handheld its desktop number. `Index()` finds it again, kEntryGone when it is no longer there.
// What shows a held operation (a dialog's rows): told after each reload where it now is, to show
// it as the file now holds it (kEntryGone when it is no longer there).
class OperationShown {
public:
    virtual void ShowAgain(int operationIndex) = 0;

protected:
    ~OperationShown() = default;
};
class OperationHold {
public:
    OperationHold(CDazodoDataStore& store, int operationIndex, OperationShown* shown = nullptr);
    ~OperationHold();
    OperationHold(const OperationHold&) = delete;
    OperationHold& operator=(const OperationHold&) = delete;
    int Index();
    const EntryTarget& Target() const { return mTarget; }

private:
    friend class CDazodoDataStore;
    CDazodoDataStore& mStore;
    EntryTarget mTarget;
    OperationShown* mShown;
};

// The entry's fields a sync's reload can change under the entry screen, in the screen's order.
enum EntryField : uint8_t {
    kFieldCompte,
    kFieldLibelle,
    kFieldDate,
    kFieldVirement,
    kFieldCote,
    kFieldMontant,
    kFieldDevise,
    kFieldMode,
    kFieldNumero,
    kFieldEtat,
    kFieldCategorie,
    kFieldMois,
    kFieldAffectation,
    kFieldValeur,
};

// A record a new entry named that a reload no longer finds on the device: the entry's field and
// the name the record had. An account or a transfer's destination gone keeps the entry back.
struct GoneChoice {
    EntryField field = kFieldCompte;
    std::string name;
    bool operator==(const GoneChoice&) const = default;
};

// Amounts of the lists stay within +/- the largest 64-bit value: a stored amount above it counts
// as that value and a sum that would pass it stops there, so a damaged amount never wraps a total.
constexpr int64_t kMaxListAmount = INT64_MAX;
inline int64_t AmountMagnitude(uint64_t montant)
{
    return montant > uint64_t(kMaxListAmount) ? kMaxListAmount : int64_t(montant);
}
inline void AddAmount(int64_t& sum, int64_t amount)
{
    if (__builtin_add_overflow(sum, amount, &sum))
        sum = amount < 0 ? -kMaxListAmount : kMaxListAmount;
    else if (sum < -kMaxListAmount)
        sum = -kMaxListAmount;
}
// Part per thousand of `whole`, in 128 bits.
inline int64_t PerMille(int64_t amount, int64_t whole)
{
    return int64_t(__int128(amount) * 1000 / whole);
}

// criteriaFlags of the search criteria.
constexpr uint32_t SCF_PREVU = 0x002;
constexpr uint32_t SCF_ENGAGE = 0x004;
constexpr uint32_t SCF_POINTE = 0x008;
constexpr uint32_t SCF_DATE = 0x010;
constexpr uint32_t SCF_DATE_INTERVALLE = 0x020;
constexpr uint32_t SCF_VALEUR = 0x040;
constexpr uint32_t SCF_VALEUR_INTERVALLE = 0x080;
constexpr uint32_t SCF_NUMERO = 0x100;
constexpr uint32_t SCF_LIBELLE = 0x200;
constexpr uint32_t SCF_MONTANT = 0x400;
constexpr uint32_t SCF_MONTANT_INTERVALLE = 0x800;

class CDazodoDataStore;

// What a search run works with, computed once from the criteria before the records are tested.
struct SearchRun {
    uint32_t groupeId = 0;
    uint32_t compteId = 0; // 0: every account
    std::string modeName, categorieName, affectationName;
    uint32_t categorieId = 0;
    std::string libelle; // upper case
    std::string numero;
    uint32_t dateLow = 0, dateHigh = 0xFFFFFFFF;
    uint32_t valeurLow = 0, valeurHigh = 0xFFFFFFFF;
};

#pragma pack(push, 1)
// The criteria of the search screens; never written to the data file.
struct SearchCriteria {
    uint64_t montantMin = 0;
    uint64_t montantMax = 0;
    uint32_t criteriaFlags = 0;
    uint32_t dateDebut = 0;
    uint32_t dateFin = 0;
    uint32_t valeurDebut = 0;
    uint32_t valeurFin = 0;
    int16_t critCompte = 0; // 0 all, k the k-th account of the current group
    int16_t critDepRec = 0;
    int16_t critDevise = 0;
    int16_t critMode = 0;
    int16_t critCategorie = 0;
    int16_t critAffectation = 0;
    int16_t critMois = 0;
    uint8_t numero[24] = {};
    uint8_t libelle[204] = {};

    SearchRun Prepare(const CDazodoDataStore& store) const;
    bool MatchOperation(const CDazodoDataStore& store, const SearchRun& run,
                        const DazodoOperation& operation) const;
    // The split line's operation is looked up by its priop_id in its account.
    bool MatchSplitLine(const CDazodoDataStore& store, const SearchRun& run,
                        const DazodoSousOperation& line) const;

private:
    bool MatchCommon(const CDazodoDataStore& store, const SearchRun& run, const DazodoOperation& operation,
                     uint64_t montant, const uint8_t (&libelleField)[200], uint32_t categorieId,
                     uint32_t affectationId, uint8_t mois) const;
};
#pragma pack(pop)

// A drop-down list's contents, loaded by the screen into its box. Texts are Windows-1252.
struct ChoiceEntry {
    std::string text;
    int32_t itemData = -1; // the record's array index, -1 for "Tous", "Non définie" and separators
};
struct ChoiceList {
    std::vector<ChoiceEntry> entries;
    int selection = -1;
    int firstPredefinie = -1; // entries from here on widen the drop-down when longer than the box
};

// The rows of the list screens, rebuilt at every fill. Amounts are signed, in the display
// currency; indexes point into the store's arrays and hold until the next sort of operations.
struct RegisterLine {
    int64_t montant = 0;
    int32_t operationIndex = -1; // -2 the opening "Report" line
    int8_t etat = 0;
};
struct BalanceLine {
    int64_t banque = 0, reel = 0, final = 0, encours = 0;
    int32_t compteIndex = -1; // -1 the total line
    int64_t Kind(int kind) const
    {
        return kind == 0 ? banque : kind == 1 ? reel : kind == 2 ? final : kind == 3 ? encours : 0;
    }
};
struct AnalysisLine {
    int64_t montant = 0;
    int32_t categorieIndex = -1; // -1 "Non définie", -2 the total line
    int32_t pourcent = 0;
    uint8_t type = 0;
};
struct DetailLine {
    int64_t montant = 0;
    uint32_t date = 0;
    int32_t pourcent = 0;
    int32_t operationIndex = -1; // -1 the total line
    int32_t sousopIndex = 0;
    int16_t kind = 0; // 0 operation, 1 split line, 2 complement of a split operation
    uint8_t etat = 255;
};
struct ObjectiveLine {
    int64_t objectif = 0;
    int64_t realise = 0;
    int32_t categorieIndex = -1; // -1 the total line
    int32_t pourcent = 0;
};
struct ResultLine {
    int64_t montant = 0;
    int32_t operationIndex = -1; // -1 the total line
};

class CDazodoDataStore {
public:
    CDazodoDataStore();
    ~CDazodoDataStore();
    CDazodoDataStore(const CDazodoDataStore&) = delete;
    CDazodoDataStore& operator=(const CDazodoDataStore&) = delete;

    // Lifecycle and file.
    // The data file beside the program; stays without a file when there is none.
    void OpenDataFile();
    // The data file at a given path (program form), for the program and its tests.
    void OpenDataFile(std::string_view path);
    bool HasDataFile() const { return mFileOpen; }
    const std::string& DataFilePath() const { return mFilePath; }
    // 0 success (an empty file too), 1 no file or a short header, 2 another version. Dates are
    // turned into their memory form after a successful load.
    int Load();
    // Writes when dirty and the file exists: answers true when the file was written or needed
    // no write, false when it could not be written (dirty stays set). Memory keeps its dates.
    bool Save();
    // Why the last save that failed did not write: the system's error (112 the storage full, 5
    // read-only, 32 held by another program …), 0 after a save that wrote or needed no write.
    uint32_t LastSaveError() const { return mSaveError; }
    void Clear();
    // Whether the last load found the file whole. A file that was not is never written over:
    // Save answers false until KeepCutFileAside has copied it aside.
    bool LoadedWhole() const { return mLoadedWhole; }
    // Copies the file as it is on disk to the first free "<file>.coupe", "<file>.coupe2" …
    // and, once the copy is there, lets the records read be saved over the file (marked dirty).
    // Answers the copy's path (program form), empty when it could not be made.
    std::string KeepCutFileAside();

    // Records.
    template <typename Record> void AppendRecord(const Record& record)
    {
        AppendRecord(Record::kTag, &record);
    }
    void AppendRecord(uint32_t tag, const void* record);
    void DeleteRecord(uint32_t tag, int index);
    bool GetRecordId(int kind, int index, uint32_t& id, uint32_t& flags) const;
    int IndexOfNth(int kind, int n) const;
    int IndexOfNthForSearch(int kind, int n) const;
    int PositionOf(int kind, int index) const;
    int FindById(int kind, uint32_t id, int desktopFlag, uint32_t ownerId) const;
    // The operation a split line belongs to, by its identity (IsLineOf), -1 when it is gone.
    int FindLineOperation(const DazodoSousOperation& line) const;
    // The other half of the transfer `half` names (LinkedIdentityOf), -1 when none is held.
    int FindLinkedHalf(const DazodoOperation& half) const;
    int SelectGroupe(int position);
    int CountDizorod(uint32_t groupId) const;
    int CountDevises(uint32_t groupId) const;
    uint32_t GetCurrencyCode(int index) const;
    int FindCurrencyByCode(uint32_t code) const;
    double GetCurrencyRate(uint32_t code) const;
    void SortPredefinies();
    void SortOperations(int key);
    void ResetSearchCriteria();
    int CountOf(int kind) const;

    // Dates. The file holds the desktop's stored form (local wall-clock seconds from 1970, read in
    // the window 1 January 1950 to 6 February 2086). Memory holds the same moment as local
    // wall-clock seconds counted from the window's first moment, 1 January 1950 00:00: every
    // date of the window has one value and their unsigned order is the order of time, so memory
    // dates compare and step as plain numbers. These functions are the only crossings: the file
    // (record dates one to one; the settings' 0, no date, stays 0), the calendar and the clock.
    static uint32_t ToFileDate(uint32_t date);
    static uint32_t FromFileDate(uint32_t value);
    // The local day and time of a date.
    static std::tm LocalOf(uint32_t date);
    // The date of a local day and time (fields past their range carry), held to the window.
    static uint32_t DateOf(std::tm local);
    // The local date and time now.
    static uint32_t Now();
    // The date `days` days later (earlier when negative), same time of day, held to the window.
    static uint32_t AddDays(uint32_t date, int64_t days);
    // The first and the last days of the window (their midnights).
    static uint32_t FirstWindowDay();
    static uint32_t LastWindowDay();

    // Calculations.
    void ConvertAmount(uint32_t fromCode, uint32_t toCode, int64_t& amount) const;
    int64_t SignedAmount(const DazodoOperation& operation, uint32_t toCode) const;
    int64_t SignedSousOpAmount(const DazodoSousOperation& line, uint32_t toCode) const;
    int64_t OperationRemainder(const DazodoOperation& operation, uint32_t toCode) const;
    static void ComputeValueDate(uint32_t date, bool isIncome, const DazodoMode& mode, uint32_t& valueDate);
    void ComputePeriodTotals(uint32_t monthDate, uint32_t accountId, int accountDesktopFlag, int64_t* pointe,
                             int64_t* reel, int64_t* final, int64_t* depenses, int64_t* recettes,
                             int64_t* total) const;
    static int IsBudgetMonthInPeriod(int mois, uint32_t date, uint32_t start, uint32_t end);
    static uint32_t FirstDayOfMonth(uint32_t date);
    static uint32_t StartOfDay(uint32_t date);
    static uint32_t FirstDayOfNextMonth(uint32_t date);
    static uint32_t FirstDayOfPreviousMonth(uint32_t date);
    static uint32_t NextDay(uint32_t date) { return AddDays(date, 1); }
    static int DaysInMonth(int month, int year);
    static uint64_t ParseDigits(std::string_view text);
    void TextToAmount(std::string_view text, int64_t& amount, int decimals) const;
    void AmountToText(std::string& text, int64_t amount, int decimals) const;
    void FillChoiceList(int kind, ChoiceList& list, int selection, bool withAll) const;
    void FillSearchChoiceList(int kind, ChoiceList& list, int selection) const;

    // The locale characters of amounts and dates (one character each).
    void SetLocale(char decimalSeparator, char dateSeparator, char dateOrder);

    // Data and working state, shared by the screens.
    DazodoDataContents& Data() { return mData; }
    const DazodoDataContents& Data() const { return mData; }
    DazodoGlobalData& Global() { return mData.global; }
    const DazodoGroupe& CurrentGroupe() const { return mCurrentGroupe; }
    SaisieEntry& Entry() { return mEntry; }
    SearchCriteria& Criteria() { return mCriteria; }
    const SearchCriteria& Criteria() const { return mCriteria; }
    std::vector<SaisieSplitItem>& SplitItems() { return mSplitItems; }
    // The current account: the entry's account position among the current group's accounts.
    int CurrentCompteIndex() const;
    uint32_t CurrentCompteId() const;
    // The entry's account as the entry screen shows it and draws from (its balance, its labels and
    // amounts): none, -1 or 0, while a sync took it off the device (`EntryAccountGone`), where the
    // first account only stands in for it.
    int EntryCompteIndex() const { return EntryAccountGone() ? -1 : CurrentCompteIndex(); }
    uint32_t EntryCompteId() const { return EntryAccountGone() ? 0 : CurrentCompteId(); }

    // The entry's lifecycle: one working record from the opening of the entry screen to the
    // validation, found again after a close, a minimise and a sync's reload.
    // A new operation: the last-entry template, dated by the new-entry rule, no split line.
    void BeginNewEntry(uint32_t now);
    // An existing operation: its fields, and the operation known by its id from then on.
    void BeginExistingEntry(int operationIndex);
    bool EditingExisting() const { return mTarget.index != -1; }
    // The edited operation's index found again by its id: -1 for a new one, kEntryGone.
    int EditedOperation();
    // The date a new entry takes: the template's when the person picked another day for a new
    // entry (options 0x20), else now.
    uint32_t NewEntryDate(uint32_t now) const;
    // A day picked on the entry. Only a new entry's day is kept for the next new entries, and
    // only when it is not today.
    void PickEntryDate(uint32_t date, uint32_t now);
    // A category picked: it sets the side it has (an expense for type 0, else an income); a
    // category of no type, or a transfer's entry, keeps the side as it is.
    void PickEntryCategory(int position);
    // After a validation: the amount, label, number, transfer and destination, mode, category
    // and affectation cleared, the date back to a new entry's; a new entry becomes the template.
    void EndValidatedEntry(uint32_t now);
    // "Annuler": the template reset, the entry taking it.
    void CancelNewEntry(uint32_t now);
    // A new entry typed and not validated becomes the template, which the file keeps.
    void KeepTypedEntry();
    // Around a reload: the records the entry, its template and its split lines name, kept by
    // their ids; restored, a record no longer there is none, and false says the edited
    // operation is gone.
    // For an operation open in the entry screen, every field the person did not change takes the
    // record as the file now holds it; a field both changed keeps what the person typed and is
    // named in ReloadConflicts() until the next reload.
    KeptEntry KeepEntry();
    bool RestoreEntry(const KeptEntry& kept);
    const std::vector<EntryField>& ReloadConflicts() const { return mConflicts; }
    // What the new entry named that the reloads found gone, until the person picks again
    // (`PickedAgain`), validates or cancels. While its account or its transfer's destination is
    // gone, "Valider" stores nothing (`EntryHeldBack`): the entry is never put into another
    // account than one the person picked.
    const std::vector<GoneChoice>& GoneChoices() const { return mGone; }
    // What the last reload found gone, of the entry open and of the new entry kept aside.
    const std::vector<GoneChoice>& ReloadGone() const { return mGoneNews; }
    bool EntryAccountGone() const;
    bool EntryHeldBack() const;
    void PickedAgain(EntryField field);
    // The template read from a file that names no account for it (kSaisieNoCompte): the group's first
    // account stands in, and a typed one is kept back as gone. Answers whether it was.
    bool TakeTemplateAccount();
    // The identity of the operation at an index, and that operation found again (see
    // OperationHold).
    EntryTarget IdentityAt(int operationIndex) const;
    int FindHeld(EntryTarget& target) const;
    // The account a new entry is for (the template's); another account's choices do not follow.
    void AimNewEntryAt(int comptePos);
    // A side or a state the person picked: the next new entries start from them, never from a
    // side a category set or a state a predefined operation brought.
    void PickEntrySide(int recette);
    void PickEntryState(int etat);

    // The entry and its split lines (no window).
    // Fills an entry from an operation or from a predefined operation (`now` places the months
    // 13 to 15 of a predefined operation).
    void LoadEntry(const DazodoOperation& operation, SaisieEntry& entry) const;
    void LoadEntry(const DazodoPredefinie& predefinie, SaisieEntry& entry, uint32_t now) const;
    // Writes the entry into the records: a new operation (operationIndex -1) with its chosen
    // split lines and, for a transfer, its counterpart; or the operation at operationIndex.
    // Answers the operation's index and empties the split-line work list.
    int CommitOperation(int operationIndex, uint32_t now);
    // The entry's number from its mode's cheque book, after advancing the book when asked.
    void AdvanceChequeNumber(bool advance);
    // The share in percent of the entry's category objective reached this month; false when no
    // alert is due (no category, alerts off, no objective).
    bool BudgetAlertPercent(uint32_t now, int& percent, std::string& categoryName) const;
    // Marks an operation, its split lines and, when asked, its linked operation deleted.
    void DeleteOperation(int operationIndex, bool withLinked);
    // The split lines of an operation in the store as a fresh work list.
    void LoadSplitItems(int operationIndex);
    // Gives the line at `line` (0-based) what the operation's amount leaves after the lines
    // before it.
    void SetRemainder(size_t line);
    // Validates a line: chosen for a new operation, written into its SOOP record for the
    // existing operation at operationIndex (>= 0).
    void CommitSplitLine(size_t line, int operationIndex, uint32_t now);
    // Removes a line of the work list (and marks its record deleted when writing to the store);
    // answers the 0-based line to show, or -1 when the list became empty.
    int DeleteSplitLine(size_t line, bool directToStore);
    // The amount after one of the divisor choices (0 half … 12 "Autre…" with percent).
    static int64_t DivideAmount(int64_t amount, int choice, int percent);
    // The records an entry names, -1 when absent.
    int EntryRecordIndex(int kind, int position) const;
    // The other way: the entry's position of a record (0 for -1, none), so that a list row known
    // by its record gives back the position that names that record.
    int EntryPosition(int kind, int recordIndex) const;

    // The due planned operations: for every group in turn (the current group set for the scan
    // and restored after), each operation due before the start of tomorrow is offered to `ask`,
    // which answers 1 paid (with the date and value date to keep), 1036 stop, anything else later.
    // Answers whether an operation was offered; runs at most once a day unless echeanceDay is 0.
    template <typename Ask> bool ScanDueOperations(uint32_t now, Ask ask);
    int BeginDueScan(uint32_t now, uint32_t& limit);
    void ScanGroupe(int position);
    bool ScanGroupeById(uint32_t groupeId);
    static bool WasAsked(const std::vector<EntryTarget>& asked, const DazodoOperation& operation);
    bool IsDue(const DazodoOperation& operation, uint32_t limit) const;
    void EndDueScan(int savedPosition, uint32_t now);

    // The list screens' lines (no window), from the global settings: periodDate, devisePos,
    // compteChoice, useDateValeur, the state filters and analyseKind.
    uint32_t DisplayCurrency() const;
    // The chosen account's record index (compteChoice), -1 for every account.
    int ChosenCompteIndex() const;
    // balanceKind -1 the plain register of the month; 0 Banque, 1 Réel, 2 Final, 3 Encours.
    void FillRegisterLines(int balanceKind, std::vector<RegisterLine>& lines) const;
    void FillBalanceLines(std::vector<BalanceLine>& lines) const;
    void FillAnalysisLines(std::vector<AnalysisLine>& lines) const;
    // detailCategory: a category index, -1 "Non définie".
    void FillDetailLines(int detailCategory, std::vector<DetailLine>& lines) const;
    void FillObjectiveLines(std::vector<ObjectiveLine>& lines) const;
    void FillResultLines(std::vector<ResultLine>& lines) const;
    void FillResultDetailLines(std::vector<DetailLine>& lines) const;
    // Ticks an operation with its value date; false (nothing changed) when already pointé.
    bool TickOperation(int operationIndex, uint32_t valueDate);
    // The month a month picker's pick means, carrying the year over December and January.
    uint32_t PickedMonth(uint32_t picked) const;
    // Whether an operation counts as deferred card spending (Encours) in its account.
    bool IsEncours(const DazodoOperation& operation, int64_t signedAmount) const;

    bool dirty = false;
    char decimalSeparator = ',';
    char dateSeparator = '/';
    char dateOrder = '1';

private:
    static void ConvertDates(DazodoDataContents& contents, bool toFile);
    uint32_t SearchCompteId() const;

    DazodoDataContents mData;
    DazodoGroupe mCurrentGroupe;
    KeptEntry::Names NamesOf(const SaisieEntry& entry);
    // Puts the records named back in the entry's positions; what is no longer there is none and,
    // with `gone`, is named there.
    void PlaceNames(const KeptEntry::Names& names, SaisieEntry& entry,
                    std::vector<GoneChoice>* gone = nullptr);

    friend class OperationHold;
    // After a reload: each holder's operation found again, under the desktop number the sync
    // gave an entry made here (`renumbered`; null for a file whose sync left no record of them).
    void FindHeldAgain(const DazodoRenumbered* renumbered);
    // The sync's record of the desktop numbers it gave, read from beside the data file and
    // removed; false when there is none for the file just loaded.
    bool TakeRenumbered(DazodoRenumbered& renumbered);
    // The entry's date moved from oldDate: its value date by its mode's rule, and with the date
    // when it was the old date and the rule names none.
    void FollowEntryDate(uint32_t oldDate);
    // The edited operation's fields as the entry took them from the record (loaded or after a
    // reload): what differs from them in the entry is what the person changed.
    void MergeReloaded(const DazodoOperation& operation);

    SaisieEntry mEntry;
    SaisieEntry mLoaded;
    EntryTarget mTarget;
    std::vector<OperationHold*> mHolds;
    // Before a reload, each held entry as the sync took it to the desktop (see KeepHeldEntries;
    // the rank and ids, of one made here, serve a file whose sync left no record).
    struct HeldEntry {
        EntryTarget* target = nullptr;
        DazodoOperation record;
        size_t rank = 0;                  // among the account's entries made here that look the same
        std::vector<uint32_t> desktopIds; // the account's desktop ids before the sync
    };
    std::vector<HeldEntry> mHeldEntries;
    void KeepHeldEntries();
    bool FindRenumbered(const HeldEntry& held, EntryTarget& target) const;
    std::vector<EntryField> mConflicts;
    std::vector<GoneChoice> mGone;
    std::vector<GoneChoice> mGoneNews;
    uint32_t mReloads = 0; // reloads seen by the holds
    int16_t mOwnSide = -1; // -1: the template's
    int16_t mOwnState = -1;
    SearchCriteria mCriteria;
    std::vector<SaisieSplitItem> mSplitItems;
    std::string mFilePath;
    bool mFileOpen = false;
    bool mLoadedWhole = true;
    uint32_t mSaveError = 0;
};

template <typename Ask> bool CDazodoDataStore::ScanDueOperations(uint32_t now, Ask ask)
{
    uint32_t limit = 0;
    const int saved = BeginDueScan(now, limit);
    if (saved < 0)
        return false;
    bool offered = false;
    bool stop = false;
    std::vector<EntryTarget> asked;
    for (size_t g = 0; g < mData.groupes.size() && !stop; ++g) {
        ScanGroupe(int(g));
        const uint32_t groupe = mCurrentGroupe.hdr.id;
        for (size_t i = 0; i < mData.operations.size() && !stop; ++i) {
            if (!IsDue(mData.operations[i], limit) || WasAsked(asked, mData.operations[i]))
                continue;
            uint32_t date = mData.operations[i].date;
            uint32_t valueDate = mData.operations[i].date_valeur;
            // A sync's reload under the dialog reads the operations again: the one paid is
            // found by what it is, or is no longer there.
            OperationHold held(*this, int(i));
            const uint32_t reloads = mReloads;
            const int result = ask(int(i), date, valueDate);
            offered = true;
            const int found = held.Index();
            asked.push_back(held.Target());
            // A sync's reload under the dialog read the operations in the file's order: the
            // scan takes the group again from its start, past what it offered.
            if (mReloads != reloads) {
                i = size_t(-1);
                if (!ScanGroupeById(groupe))
                    break;
            }
            if (result == 1 && found >= 0) {
                DazodoOperation& operation = mData.operations[size_t(found)];
                NoteHandheldChange(operation, kChangedEtat | kChangedDate | kChangedDateValeur);
                operation.etat = kEtatEngage;
                operation.date = date;
                operation.date_valeur = valueDate;
            } else if (result == 1036) {
                stop = true;
            }
        }
    }
    EndDueScan(saved, now);
    return offered;
}
