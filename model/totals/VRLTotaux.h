#pragma once
// Running totals of an account or of the group along their dimensions: cash flow (1),
// categories (2), filters (3), securities (4), budget lines (5), counterparties (6), projects
// (7). Follows every operation and split-line change, rebuilds from a walk, broadcasts 'TOTO'.
// The record sets and the opening balances come from the subclass.

#include "foundation/CPArray.h"
#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"
#include "foundation/CPPeriod.h"
#include "foundation/FourCharCode.h"
#include "model/account/MontantSet.h"
#include "model/totals/FiltresArray.h"
#include "model/totals/SortedCells.h"
#include "model/totals/TotalsRecords.h"
#include "model/totals/TresorCumul.h"

#include <cstdint>
#include <vector>

class CPResourceSet;
class VRLCompte;
class VRLSelectionMaskSet;
class VRLUserPostesSet;
struct OperationRecord;
struct SousOperationRecord;
struct Titre;
struct BudgetItem;
struct CriteriaMatchContext;
struct ReferenceConversion;

constexpr FourCharCode kMsgClassTotaux = FourCharHi("TOTO");
constexpr int32_t kMsgTotauxReset = 1;
constexpr int32_t kMsgTotauxFinished = 2;
constexpr int32_t kMsgTotauxUpdated = 3;   // the account document
constexpr int32_t kMsgTotauxCategorie = 4; // TotauxCellKey
constexpr int32_t kMsgTotauxPoste = 5;
constexpr int32_t kMsgTotauxFiltre = 6;
constexpr int32_t kMsgTotauxTresor = 7;
constexpr int32_t kMsgTotauxTitres = 8;
constexpr int32_t kMsgTotauxTiers = 9;
constexpr int32_t kMsgTotauxAffaire = 10;

constexpr int16_t kDimTresor = 1;
constexpr int16_t kDimCategories = 2;
constexpr int16_t kDimFiltres = 3;
constexpr int16_t kDimTitres = 4;
constexpr int16_t kDimPostes = 5;
constexpr int16_t kDimTiers = 6;
constexpr int16_t kDimAffaires = 7;

// The dimension flags of the reset, prepare, finish, rebuild, walk and event steps.
struct TotauxDimensions {
    bool categories = false;
    bool filtres = false;
    bool tresor = false;
    bool titres = false;
    bool postes = false;
    bool tiers = false;
    bool affaires = false;
    bool dim8 = false;
    bool dim9 = false;

    static TotauxDimensions All() { return {true, true, true, true, true, true, true, true, true}; }
    static TotauxDimensions Only(int16_t dimension);
};

class VRLTotaux : public CPListener, public CPBroadcaster {
public:
    VRLTotaux();
    ~VRLTotaux() override;
    VRLTotaux(const VRLTotaux&) = delete;
    VRLTotaux& operator=(const VRLTotaux&) = delete;

    virtual void ResetAll();
    virtual void RebuildAll();
    virtual void UpdateAll(VRLCompte* account, bool pendingOnly);
    // Dimension 8 is never walked for.
    virtual void UpdateDimension(VRLCompte* account, int16_t dimension, bool pendingOnly);

    // Supplied by the subclass; none never matches a sender.
    virtual CPResourceSet* GetCategoriesSet() = 0;
    virtual CPResourceSet* GetAffectationsSet() = 0;
    virtual CPResourceSet* GetModesSet() = 0;
    virtual VRLUserPostesSet* GetPostesSet() = 0;
    virtual VRLSelectionMaskSet* GetFiltersSet() = 0;
    virtual CPResourceSet* GetFilterSheetsSet() = 0;
    virtual CPResourceSet* GetTitresSet() = 0;
    virtual void UpdateSoldes() = 0;

    // Event steps. A dimension is touched when its flag is set and it is maintained. Every step
    // leaves the totals as a rebuild over the account would find them: a modified operation
    // moves its split lines' parts along when its state, date or liveness changes (and in the
    // filters that search split lines, at any change); a record whose block is marked deleted
    // counts nowhere.
    virtual void AddOperation(VRLCompte* account, const OperationRecord& operation,
                              const TotauxDimensions& dims, bool batch, bool pendingOnly);
    virtual void ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                                 const OperationRecord& current, const TotauxDimensions& dims);
    virtual void RemoveOperation(VRLCompte* account, const OperationRecord& operation,
                                 const TotauxDimensions& dims);
    virtual void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                  const SousOperationRecord& splitLine, const TotauxDimensions& dims,
                                  bool batch, bool pendingOnly);
    virtual void ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& previous, const SousOperationRecord& current,
                                     const TotauxDimensions& dims);
    virtual void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& splitLine, const TotauxDimensions& dims);

    virtual void PurgeCategorieItems();
    virtual void EnableCategories();
    virtual void AccumulateCategorie(VRLCompte* account, uint8_t state, int16_t key, int32_t date,
                                     uint16_t month, bool income, double amount, bool batch);
    virtual void PurgePosteItems();
    virtual void EnablePostes();
    // The budget line of category `key`; 0 for none.
    virtual int16_t PosteOfCategorie(int16_t key);
    // `key` is the category; the cell is that of its budget line, none when it has none.
    virtual void AccumulatePoste(VRLCompte* account, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                 bool income, double amount, bool batch);
    virtual void CompleteFiltres();
    virtual void EnableFiltres();
    virtual void EnableTresor();
    virtual void SetPeriod(const CPPeriod& period);
    virtual bool InitTitreItem(int16_t id, const Titre& titre, TitreTotalItem& item);
    virtual void AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                          bool purchase, double quantity, double amount, bool batch) = 0;
    virtual void AccumulateTitre(VRLCompte* account, int16_t titreId, const Titre& titre, int32_t date,
                                 uint8_t state, bool purchase, double quantity, double amount, bool batch);
    virtual void PurgeTiersItems() {}
    virtual void EnableTiers();
    virtual void AccumulateTiers(VRLCompte* account, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                 bool income, double amount, bool batch);
    virtual void PurgeAffaireItems() {}
    virtual void EnableAffaires();
    virtual void AccumulateAffaire(VRLCompte* account, uint8_t state, int16_t key, int32_t date,
                                   uint16_t month, bool income, double amount, bool batch);
    virtual void ResetDimensions(const TotauxDimensions& dims);
    virtual void Rebuild(const TotauxDimensions& dims);
    virtual void PrepareDimensions(const TotauxDimensions& dims);
    virtual void FinishDimensions(const TotauxDimensions& dims);
    virtual void Update(VRLCompte* account, const TotauxDimensions& dims, bool batch, bool pendingOnly);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Maintenance.
    void SetSoldes(const MontantSet& soldes);
    void ResetDimension(int16_t dimension);
    void RebuildDimension(int16_t dimension);
    bool IsMaintained(int16_t dimension) const;
    void SetMaintained(int16_t dimension, bool on);
    void PurgeFiltreItems();
    void BuildFiltreItems();
    void ResetFiltreItems();
    void FreeFiltreItems() { mFiltres.RemoveAll(); }
    void OnFiltreAdded(int16_t filterId);
    void OnFiltreWritten(int16_t filterId);

    // Filter steps.
    void AddOperationToFiltres(VRLCompte* account, const OperationRecord& operation, bool batch,
                               bool pendingOnly);
    void RemoveOperationFromFiltres(VRLCompte* account, const OperationRecord& operation);
    // The previous record out of the filters, the new one in; a deleted record counts nowhere.
    void ModifyOperationInFiltres(VRLCompte* account, const OperationRecord& previous,
                                  const OperationRecord& current);
    // True when a filter item searches split lines.
    bool HasSplitLineFiltres() const;
    void AddSousOperationToFiltres(VRLCompte* account, const OperationRecord& operation,
                                   const SousOperationRecord& splitLine, bool batch, bool pendingOnly);
    void RemoveSousOperationFromFiltres(VRLCompte* account, const OperationRecord& operation,
                                        const SousOperationRecord& splitLine);
    void AccumulateFiltre(uint8_t state, int32_t position, int32_t date, uint16_t month, bool income,
                          double amount, bool batch);

    // Report cells: each enables its dimension when it is not maintained. Rows run month by
    // month from (month, year) to (toMonth, toYear) inclusive, one item a month.
    void GetCategorieCell(int16_t category, uint16_t month, uint16_t year, ExtMontantSet& cell);
    void GetCategorieCells(int16_t category, uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear,
                           CPArray_T<CatTotalItem>& list, ExtMontantSet& sum);
    void GetPosteCell(int16_t poste, uint16_t month, uint16_t year, ExtMontantSet& cell);
    void GetPosteCells(int16_t poste, uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear,
                       CPArray_T<PosteTotalItem>& list, ExtMontantSet& sum);
    void GetFiltreCell(int16_t filterId, uint16_t month, uint16_t year, ExtMontantSet& cell);
    // Answers the index of the last item appended.
    int32_t ComputeFiltreCell(int16_t filterId, uint16_t month, uint16_t year, uint16_t toMonth,
                              uint16_t toYear, CPArray_T<FiltreTotalItem>& list, ExtMontantSet& sum);
    double GetBudgetAmount(int16_t poste, uint16_t month, uint16_t year);
    void SetBudgetAmount(int16_t poste, uint16_t month, uint16_t year, double amount);
    void GetBudgetCells(int16_t poste, uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear,
                        CPArray_T<BudgetItem>& list, double& sum);
    // The same row with each line's amount converted once at `conversion` (the account's currency
    // into the group's reference), so that a cell is the sum of its lines converted, as every
    // report of the group counts them. Kept beside the account's own cells once asked for, with
    // every change; built again by one walk of `account` when the conversion it was made with is
    // not the one asked for.
    void GetConvertedCategorieCells(VRLCompte& account, const ReferenceConversion& conversion,
                                    int16_t category, uint16_t month, uint16_t year, uint16_t toMonth,
                                    uint16_t toYear, CPArray_T<CatTotalItem>& list, ExtMontantSet& sum);
    // The same for a filter's row (ComputeFiltreCell), each amount that enters a filter's cell
    // converted once, kept and made again as the category cells above.
    void GetConvertedFiltreCells(VRLCompte& account, const ReferenceConversion& conversion, int16_t filterId,
                                 uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear,
                                 CPArray_T<FiltreTotalItem>& list, ExtMontantSet& sum);
    const ExtMontantSet& GetCategoriesTotal() const { return mCategoriesTotal; }
    const CPArray_T<CatTotalItem>& GetCategoriesCells() const { return mCategories; }
    const CPArray_T<CatTotalItem>& GetPostesCells() const { return mPostes; }
    const FiltresArray& GetFiltres() const { return mFiltres; }
    const CPArray_T<CatTotalItem>& GetTiersCells() const { return mTiers; }
    const CPArray_T<CatTotalItem>& GetAffairesCells() const { return mAffaires; }

    // Securities.
    void BuildTitreItems();
    void AccumulateTitreById(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state, bool purchase,
                             double quantity, double amount, bool batch);
    // Both halves of the security's item; zeros for a security without an item.
    void GetTitreTotals(VRLCompte* account, const CPPeriod& period, int16_t titreId, TitreTotalItem& halves);
    MontantSet& GetTitresValuation(MontantSet& valuation);
    // The latent gains on securities by state: the valuation above, kept by every securities
    // change (old valuation taken out, new one added).
    MontantSet& GetPlusValues(MontantSet& plusValues) { return GetTitresValuation(plusValues); }
    void ComputeTitreFiscData(VRLCompte* account, const CPPeriod& period, int16_t titreId, double& gain,
                              double& startAverage, double& endAverage, bool prevu, bool engage, bool pointe);
    const TitreTotalItem& GetTitresTotal() const { return mTitresTotal; }
    const CPArray_T<TitreTotalItem>& GetTitresCells() const { return mTitres; }
    const CPPeriod& GetTitresPeriod() const { return mPeriod; }

    // Cash flow: bank (pointé), real (engagé and pointé), final (every state).
    TresorCumul& GetBankCumul();
    TresorCumul& GetRealCumul();
    TresorCumul& GetTresorCumul();
    // The final, real and bank balances on the date (prevu, engage, pointe); every balance the
    // cash-flow windows show or sum comes from here.
    virtual MontantSet& GetCumulsAt(int32_t date, MontantSet& cumuls);
    void ComputeTresorScale(TresorScaleRequest& request, TresorScale& scale);
    void GetBankBalanceStatistics(int32_t start, int32_t end, double& minimum, double& maximum, double& mean,
                                  double& deviation);

protected:
    // The operation's own part of a modification, previous record out and new one in, every
    // dimension: categories and budget lines move its rest, or its whole net amount when its
    // split lines were taken out first (`wholeNet`).
    virtual void ModifyOperationAmounts(VRLCompte* account, const OperationRecord& previous,
                                        const OperationRecord& current, const TotauxDimensions& dims,
                                        bool wholeNet);

    // True when an operation's stored split sums equal, in these totals, the sum of its split
    // lines' amounts; false when each amount is converted (and rounded) on its own, so that a
    // modified operation's lines are always taken out and put back.
    virtual bool SplitSumsAreExact() { return true; }

    CPArray_T<CatTotalItem>& CategoriesCells() { return mCategories; }
    // The category and filter cells were replaced without a walk (read from a file): the
    // converted ones are made again when next asked for.
    void ForgetConvertedCells();
    // Posts a change that converted cells cannot follow step by step (a split line changes what
    // its operation's own line converts to): they are dropped first and take nothing of it; made
    // again when next asked for, even while it runs, they are made from the account as it is.
    template <class Change> void PostDroppingConvertedCells(const Change& change)
    {
        ForgetConvertedCells();
        mConvertedPaused = true;
        try {
            change();
        } catch (...) {
            mConvertedPaused = false;
            throw;
        }
        mConvertedPaused = false;
    }
    ExtMontantSet& CategoriesTotal() { return mCategoriesTotal; }
    FiltresArray& Filtres() { return mFiltres; }
    CPArray_T<TitreTotalItem>& TitresCells() { return mTitres; }
    TitreTotalItem& TitresTotal() { return mTitresTotal; }
    CPPeriod& TitresPeriod() { return mPeriod; }
    TresorCumul& BankCumul() { return mBank; }
    TresorCumul& RealCumul() { return mReal; }
    TresorCumul& FinalCumul() { return mFinal; }

private:
    bool BuildFiltreItem(int16_t filterId, FiltreItem& item);
    const CriteriaMatchContext& MatchContext(VRLCompte* account);
    void Accumulate(CPArray_T<CatTotalItem>& cells, SortedCellHints& hints, ExtMontantSet* total,
                    int32_t message, uint8_t state, int16_t key, int32_t date, uint16_t month, bool income,
                    double amount, bool batch);
    void AddToTresor(const OperationRecord& operation, bool batch);
    void RemoveFromTresor(const OperationRecord& operation);
    // The operation's previous record (null: none) out of the cash-flow curves, its new one in.
    void MoveInTresor(const OperationRecord* previous, const OperationRecord* current);
    void EnsureTitres(const CPPeriod& period);
    // Cells of one dimension kept with each amount converted: the conversion they were made with.
    struct ConvertedCells {
        double rate = 1.0;
        int16_t decimals = 2;
        bool kept = false;
        double Convert(double amount) const;
    };
    // Makes `cells` (the converted cells of `dimension`, categories or filters) at `conversion`
    // unless they are kept at it: one silent walk of `account` over that dimension, into the
    // converted cells alone.
    void KeepConverted(VRLCompte& account, int16_t dimension, ConvertedCells& cells,
                       const ReferenceConversion& conversion);

    // While an operation with split lines is posted and converted cells are kept: its own net
    // (categories) and amount (filters), and what each is converted as its lines convert (its own
    // line and each split line once), which its cells take for it.
    struct LinesConverted {
        bool given = false;
        double net = 0.0;
        double amount = 0.0;
        double convertedNet = 0.0;
        double convertedAmount = 0.0;
    };
    class LinesConvertedScope;
    LinesConverted ConvertedByLines(VRLCompte* account, const OperationRecord& operation);
    // The converted cells' amount for `amount`: the operation's own as its lines convert where
    // it is the one posted, else `amount` converted by `cells`.
    double ConvertedForCells(const ConvertedCells& cells, double amount, double own, double converted) const;

    LinesConverted mLinesConverted;
    bool mConvertedPaused = false;
    bool mMaintained[7] = {};
    CPArray_T<CatTotalItem> mCategories;
    ExtMontantSet mCategoriesTotal;
    // The category cells with each line converted, kept while `mConvertedCategoriesKept`; the
    // filters' converted cells are in their items (`FiltreItem::converted`). `mConvertedOnly`
    // while a walk builds converted cells alone.
    CPArray_T<CatTotalItem> mConvertedCategories;
    SortedCellHints mConvertedHints;
    ConvertedCells mConvertedCategoriesKept;
    ConvertedCells mConvertedFiltresKept;
    bool mConvertedOnly = false;
    CPArray_T<CatTotalItem> mPostes;
    FiltresArray mFiltres;
    CPPeriod mPeriod{0, 0};
    CPArray_T<TitreTotalItem> mTitres;
    TitreTotalItem mTitresTotal{};
    TresorCumul mBank;
    TresorCumul mReal;
    TresorCumul mFinal;
    CPArray_T<CatTotalItem> mTiers;
    ExtMontantSet mTiersTotal;
    CPArray_T<CatTotalItem> mAffaires;
    ExtMontantSet mAffairesTotal;
    // Per cell array: categories, budget lines, counterparties, projects.
    SortedCellHints mCellHints[4];
    VRLCompte* mContextAccount = nullptr;
    CriteriaMatchContext* mContext = nullptr;
};
