#pragma once
// The detail module: the operations behind one figure of a report, kept as sorted lines with
// running totals by state, sign and part. Its filter feeds and follows it line by line; its
// views (totals, header, display, list, bottom) listen to its 'DETL' messages and to its lines.
// The program's host makes the window; headless, the module works without one.

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDate.h"
#include "model/account/MontantSet.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/common/VRLModule.h"

#include <cstdint>
#include <vector>

class CPResourceSet;
class VRLCompte;
class VRLDetailBottomView;
class VRLDetailDisplayView;
class VRLDetailFilter;
class VRLDetailHeaderView;
class VRLDetailListView;
class VRLDetailTotauxView;

// What a line stands for.
enum DetailItemKind : uint8_t {
    kReportPointe = 0,
    kReportEngage = 1,
    kReportPrevu = 2,
    kOperationPart = 3,
    kOperationTva = 4,
    kSousOperationPart = 5,
    kSousOperationTva = 6,
    kPlusValuePointee = 7,
    kPlusValueEngagee = 8,
    kPlusValuePrevue = 9,
};

// One line: keys only, never stored. The operation and split-line numbers are their storage
// positions in the account, as the account's change messages give them. Built from its keys in
// the order of the constructor; the fields are laid out for size (a detail may hold many lines).
struct DetailItem {
    DetailItem() = default;
    DetailItem(uint8_t itemKind, VRLCompte* itemCompte, int32_t itemOpNumber = 0,
               int32_t itemSousOpNumber = 0, StoredDate itemDate = StoredDate(), uint8_t itemState = 0,
               double itemAmount = 0.0)
        : compte(itemCompte), amount(itemAmount), opNumber(itemOpNumber), sousOpNumber(itemSousOpNumber),
          date(itemDate), kind(itemKind), state(itemState)
    {
    }

    VRLCompte* compte = nullptr;
    // The amount the line was added with (its filter's, in the module's source currency): a
    // change of the operation always replaces the line, so it stays current. "Solde" sums it.
    double amount = 0.0;
    int32_t opNumber = 0;
    int32_t sousOpNumber = 0;
    StoredDate date;
    uint8_t kind = 0;
    uint8_t state = 0;
};

// Parameter of ('DETL', 2) and ('DETL', 3).
struct DetailItemChange {
    DetailItem item;
    uint8_t state = 0;
    double amount = 0.0;
};

enum DetailColorMode : uint8_t { kColorByState = 0, kColorBySign = 1, kColorByPart = 2 };

// Sort keys: those of the register's comparators.
constexpr uint8_t kDetailSortDate = 0;
constexpr uint8_t kDetailSortAmount = 7;
constexpr uint8_t kDetailSortState = 8;
constexpr uint8_t kDetailSortTva = 11;
constexpr uint8_t kDetailSortHT = 12;

constexpr FourCharCode kMsgClassDetail = FourCharHi("DETL");
constexpr int32_t kMsgDetailRebuilt = 1;
constexpr int32_t kMsgDetailItemAdded = 2;
constexpr int32_t kMsgDetailItemRemoved = 3;
constexpr int32_t kMsgDetailColorMode = 4;
constexpr int32_t kMsgDetailFont = 5;
constexpr int32_t kMsgDetailSortKey = 6;
constexpr int32_t kMsgDetailNamesChanged = 7; // a name the lines show was renamed

// Commands of the detail windows.
constexpr int32_t kCmdDetailEdit = 9000;
constexpr int32_t kCmdDetailShowInList = 9001;
constexpr int32_t kCmdDetailFind = 9002;
constexpr int32_t kCmdDetailFindNext = 9003;
constexpr int32_t kCmdDetailShowTotals = 9004;
constexpr int32_t kCmdDetailShowEnclosures = 9005;
constexpr int32_t kCmdDetailOpenEnclosures = 9006;
constexpr int32_t kCmdDetailShowNotes = 9007;
constexpr int32_t kCmdDetailDevise = 9200;

constexpr int16_t kDetailPageSetupId = 1007;
constexpr FourCharCode kDetailModuleCode = FourCharLo("eDet");
// The presentation every detail window of a group shares, in its 'LCOL' set.
constexpr int16_t kDetailPresentationList = 362;
constexpr int16_t kTextDetailPresentation = 2; // 36202 "Par défaut [Détail]"

class VRLDetail : public VRLModule {
public:
    VRLDetail(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode sourceDevise,
              FourCharCode displayDevise, uint8_t colorMode, VRLPageSetupSet* pageSetups, bool ownsFilter);
    ~VRLDetail() override;

    FourCharCode GetModuleCode() override { return kDetailModuleCode; }
    FourCharCode GetDefaultDevise() override { return mSourceDevise; }
    FourCharCode GetSourceDevise() const { return mSourceDevise; }

    // First display: columns, title, then the lines.
    virtual void Open();
    virtual void PrepareClose() {}
    virtual Str255& GetSourceName(Str255& text);
    virtual Str255& GetKindName(Str255& text);
    virtual Str255& GetCriteriaText(Str255& text);
    virtual Str255& GetTitle(Str255& text);
    virtual void SetColorMode(uint8_t mode);
    uint8_t GetColorMode() const { return mColorMode; }
    virtual bool ShowTotals(bool show);
    bool IsTotalsShown() const { return mTotalsShown; }
    void ToggleTotals() { ShowTotals(!mTotalsShown); }
    virtual void ClearItems();
    virtual void Rebuild();
    // The edit kept for Annuler/Refaire goes, with its menu item, when its account is no longer
    // one the filter counts (taken out of the group, replaced by its converted file, left out of
    // the module): a replay would write a file the window no longer shows.
    void DropActionOfComptesLeft();
    virtual int32_t GetCompteDevise(VRLCompte& compte);
    void GetStateTotals(ExtMontantSet& out) const { out = mStateTotals; }
    void GetPartTotals(MontantDepRec& out) const { out = mPartTotals; }
    // The totals a figure shown in the display currency is made from, and the currency they are
    // in (a figure is then ConvertAmount of it): the lines' own totals in the source currency, or,
    // where the lines convert one by one (ConvertsEachLine of the source), the sums of each line
    // converted once into the reference currency, as the reports count their cells.
    FourCharCode GetTotalsToShow(ExtMontantSet& states, MontantDepRec& parts);
    uint8_t GetSortKey() const { return mSortKey; }
    virtual void SortBy(uint8_t key);
    // Opens the sub-detail of a totals cell (1-based); the total cell beeps.
    virtual void OpenSubDetail(int16_t cell);
    // Asks the filter to delete the module: the host closes the window, headless it is deleted.
    virtual void DeleteSelf();

    // Lines.
    void AddItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, StoredDate date,
                 double amount, uint8_t state, bool isTvaPart, bool quiet);
    void RemoveItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, StoredDate date,
                    double amount, uint8_t state, bool isTvaPart);
    bool FindItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, int32_t& index);
    // Between these (nested), a line removed and added again with the same keys while the list
    // sorts on the lines' own date or state takes its new place in one step: in place when it
    // still sorts there, else moving only the lines between. The messages are those of the
    // removal and the addition. Lines removed and not added again leave at the end.
    void BeginItemChanges();
    void EndItemChanges();
    // While an account the filter follows makes one change of many records (nested, any
    // account): the lines added wait aside and join the list when the last one ends, a few one
    // by one as usual, more in one merge announced as a rebuild (the list keeps its selected
    // lines and its first shown line), so that n lines cost about n rather than the list's size
    // each. A line removed that waits is taken out of the waiting lines; any other goes at once.
    // A name the lines show (category, affectation, mode...) was renamed in one of the accounts
    // read: the windows draw the lines again (('DETL', 7)).
    void NamesChanged();
    void BeginItemBatch();
    void EndItemBatch();
    // While a rebuild loads: the quiet lines that follow start a new run, with room for about
    // `expected` of them (a loader calls it before each account's operations).
    void BeginStagedRun(size_t expected);
    // While a rebuild loads: room for about `lines` quiet lines in `runs` runs to come, so that
    // the block they are written to is not moved as it fills.
    void ExpectStagedLines(size_t lines, size_t runs);
    // CPException code 7 outside 1..count.
    void GetItem(int32_t index, DetailItem& out) const;
    uint8_t GetItemKind(int32_t index) const;
    int32_t CountItems() const { return int32_t(mItems.GetCount()); }
    // The line's amount read from its account, in the module's source currency.
    void GetItemAmount(const DetailItem& item, double& amount, bool& isIncome, bool& isTvaPart);
    static bool ItemsEqual(const DetailItem& a, const DetailItem& b);
    int32_t CompareItems(const DetailItem& a, const DetailItem& b);
    CPBroadcastArray_T<DetailItem>& GetItems() { return mItems; }
    VRLDetailFilter* GetFilter() const { return mFilter; }

    // The filter's display settings.
    uint8_t GetSign() const;
    bool GetShowSoldeColumn() const;
    bool GetShowCompteColumn() const;
    int16_t GetShownColumn() const;
    int16_t GetHiddenColumn() const;
    int16_t GetSortColumn() const;

    int16_t GetFont() const { return mFontId; }
    virtual void SetFont(int16_t id);
    int16_t GetFontSize() const { return mFontSize; }
    virtual void SetFontSize(int16_t size);

    void SetFindCriteria(const VRLSelectionMask& criteria);
    bool HasFindCriteria() const { return mFindCriteriaSet; }

    VRLPageSetupSet* GetPageSetups() const { return mPageSetups; }
    virtual void SetFontByName(const Str255& name);
    // The group's presentations ('LCOL'), shared by every detail window; none without a group.
    virtual CPResourceSet* GetListColumnsSet();

    // Commands, keys, find, editing, copy, export (rows count from 0, row r shows line r + 1).
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // Return and Enter on the list edit the line (Shift: show it in its register); Backspace clears.
    bool HandleListKey(uint8_t key, int16_t modifiers);
    // Runs a command when it is enabled.
    bool ProcessCommand(int32_t command) override;
    int32_t CountSelectedRows();
    MontantDepRec SumSelectedRows();
    void RefreshBottomView();
    // The lines of the selected rows, in the list's order.
    std::vector<DetailItem> CollectSelectedItems();
    virtual void EditSelection();
    virtual void ShowInRegister();
    virtual void ShowItemSource(const DetailItem& item);
    // The selected rows as text, with the currency of their amounts (GetCopiedDevise).
    virtual void CopySelection();
    // The currency of the amounts a copy or a drag of the lines writes (their "Montant", the
    // source currency; none given: the reference).
    FourCharCode GetCopiedDevise();
    virtual void ExportList();
    virtual void AskFindCriteria();
    virtual void FindNext(int32_t afterRow);
    virtual void FindNextFromSelection();
    // Whether a line matches the find criteria (report and plus-value lines never do).
    bool MatchesFind(const DetailItem& item, Handle criteria);
    // The currency chosen in the host's list of currencies; 0 headless.
    virtual FourCharCode GetPopupDevise() { return 0; }
    virtual void SetPopupDevise(FourCharCode) {}
    void SetDevise(FourCharCode code) override;

    // Printing: page header, totals on page 1, column titles and rows.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The list's pages counted in steps for a preview: its first page at once.
    bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    bool CountMorePages(int16_t& across, int16_t& down) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // The five views register themselves here while they live.
    VRLDetailTotauxView* totauxView = nullptr;
    VRLDetailHeaderView* headerView = nullptr;
    VRLDetailDisplayView* displayView = nullptr;
    VRLDetailListView* listView = nullptr;
    VRLDetailBottomView* bottomView = nullptr;

protected:
    // Hooks of the host, empty headless.
    virtual void SetWindowTitle(const Str255&) {}
    virtual void MoveViewsForTotals(bool /*show*/) {}
    // The columns of the group's default presentation, stored there when it is missing.
    virtual void LoadListColumns();
    struct PrintBands {
        Rect header, footer, totals, columns, list;
    };
    PrintBands ComputePrintBands(const Rect& pageRect);

private:
    // The lines staged by a rebuild, in runs of arrival (one a loaded account, as a rule).
    struct StagedLines;
    // `keepRows`: the lines' rows are told only of the load (no emptying), for a list that
    // keeps its place.
    void MergeStaged(StagedLines& staged, bool keepRows = false);
    // Whether a line with the probe's keys waits in the batch; takes it out when it does.
    bool TakeBatchLine(const DetailItem& probe, DetailItem& out);
    // The waiting lines merged in at once; the list view keeps its selected lines and top line.
    void MergeBatch(const std::vector<DetailItem>& lines);
    struct PendingRemoval {
        DetailItem line; // as stored
        double amount;
    };
    // Whether the sort order reads only the lines' own fields (date, state), not the account.
    bool SortsOnLineFields() const { return mSortKey == kDetailSortDate || mSortKey == kDetailSortState; }
    // The line with the probe's kind, account, operation and split line (1-based index): by
    // binary search on the sort order among the lines of the probe's sort key, else one by one.
    bool FindLine(const DetailItem& probe, uint32_t& index);
    // A line added (totals counted) straight to the list: at its sorted place, announced unless quiet.
    void AddListedLine(const DetailItem& line, bool quiet);
    void RemoveLineAt(uint32_t index, const DetailItem& line, double amount);
    // The line at `from` (stored as `old`) becomes `line`, at its sorted place.
    void ReplaceLine(uint32_t from, const PendingRemoval& old, const DetailItem& line);
    // Takes the pending removal of the line with `probe`'s keys out of the list; false if none.
    bool TakePending(const DetailItem& probe, PendingRemoval& out);
    static int32_t CompareForArray(const DetailItem* key, const DetailItem* item, int32_t, void* context);
    int32_t CompareAmounts(const DetailItem& a, const DetailItem& b, uint8_t key);
    int32_t CompareRecords(const DetailItem& a, const DetailItem& b, uint8_t key);
    double ItemAmountForKey(const DetailItem& item, uint8_t key);
    // A line's amount counted into the totals (taken out when `removing`), and into the totals of
    // the lines converted while they are kept.
    void CountTotals(uint8_t state, double amount, bool isTvaPart, bool removing);

    FourCharCode mSourceDevise;
    VRLPageSetupSet* mPageSetups;
    CPBroadcastArray_T<DetailItem> mItems;
    ExtMontantSet mStateTotals;
    MontantDepRec mPartTotals;
    // The totals of the lines each converted once at the rate and decimals below, kept while
    // `mLineTotalsKept` (made by a count of the lines when first asked for or at another rate).
    ExtMontantSet mLineStateTotals;
    MontantDepRec mLinePartTotals;
    double mLineRate = 1.0;
    int16_t mLineDecimals = 2;
    bool mLineTotalsKept = false;
    VRLDetailFilter* mFilter;
    bool mOwnsFilter;
    uint8_t mColorMode;
    uint8_t mSortKey = kDetailSortDate;
    bool mTotalsShown = true;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
    VRLSelectionMask mFindCriteria;
    bool mFindCriteriaSet = false;
    // While a rebuild loads: the quiet lines, merged in order into the lines when it ends.
    StagedLines* mStaged = nullptr;
    // Between BeginItemChanges and EndItemChanges: the lines removed, still in the list.
    int32_t mChangeDepth = 0;
    std::vector<PendingRemoval> mPending;
    // Between BeginItemBatch and EndItemBatch: the lines added, not yet in the list.
    int32_t mBatchDepth = 0;
    std::vector<DetailItem> mBatchLines;
};
