#pragma once
// VRLPocket's one in-memory copy of the handheld data file, with the working state its screens
// share (current group, entry record, split-line work list, search criteria) and the
// calculations over the records (conversions, value dates, totals, amount texts, choice lists).
// Records are addressed by their index in their kind's array; nothing is ever removed.

#include "sync/provider/datafile/DazodoDataFile.h"

#include <cstdint>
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
    // turned into true UTC times after a successful load.
    int Load();
    // Writes when dirty and the file exists: answers true when the file was written or needed
    // no write, false when it could not be written (dirty stays set). Memory keeps its dates.
    bool Save();
    void Clear();
    // Whether the last load found the file whole.
    bool LoadedWhole() const { return mLoadedWhole; }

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

    // Dates: file wall-clock seconds <-> true UTC in the device's time zone.
    static uint32_t ToFileDate(uint32_t date);
    static uint32_t FromFileDate(uint32_t value);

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
    static uint32_t NextDay(uint32_t date) { return date + 86400; }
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
    std::vector<SaisieSplitItem>& SplitItems() { return mSplitItems; }
    // The current account: the entry's account position among the current group's accounts.
    int CurrentCompteIndex() const;
    uint32_t CurrentCompteId() const;

    bool dirty = false;
    char decimalSeparator = ',';
    char dateSeparator = '/';
    char dateOrder = '1';

private:
    static void ConvertDates(DazodoDataContents& contents, uint32_t (*convert)(uint32_t));
    uint32_t SearchCompteId() const;

    DazodoDataContents mData;
    DazodoGroupe mCurrentGroupe;
    SaisieEntry mEntry;
    SearchCriteria mCriteria;
    std::vector<SaisieSplitItem> mSplitItems;
    std::string mFilePath;
    bool mFileOpen = false;
    bool mLoadedWhole = true;
};
