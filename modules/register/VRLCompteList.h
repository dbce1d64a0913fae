#pragma once
// The register of one account: its rows (operations, and the split lines and complement of the
// operations the user expands) in the order of two sort keys, kept in step with every change of
// the account; the display filter, the quick search and the find; the register parameters the
// account stores; the counters; the pointers to the six panes of its window, which the panes
// set and clear themselves. The window layer (VRLMFCCompteList) builds the window and panes.

#include "foundation/CPBroadcastArray.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompteRegister.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/VRLCompteListPrint.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CPFileSpec;
struct CopiedEntry;
class CPFormattedStream;
class CPImExStructure;
class CPStream;
class VRLCompteAction;
class VRLListSoldesView;
class VRLListView;
class VRLListHeaderView;
class VRLListDisplayView;
class VRLListTotauxView;
class VRLListBottomView;
struct VRLCompteListRowChanges;

constexpr int16_t kCompteListKind = 1000;
constexpr FourCharCode kCompteListCode = FourCharLo("eLis");

// 'LIST' messages of the register to its panes.
constexpr FourCharCode kMsgClassList = FourCharHi("LIST");
constexpr int32_t kMsgListSortKeys = 1;     // the parameters
constexpr int32_t kMsgListBalancesLine = 2; // the parameters
constexpr int32_t kMsgListStyle = 3;        // the parameters: font, size or colouring
constexpr int32_t kMsgListTotalsLine = 4;   // the parameters
constexpr int32_t kMsgListPrintOptions = 5; // the parameters
constexpr int32_t kMsgListCounterMode = 6;  // the counter mode byte
constexpr int32_t kMsgListSelection = 7;    // none
constexpr int32_t kMsgListRemembered = 8;   // the parameters
constexpr int32_t kMsgListVatTotals = 9;    // the VAT totals

// Commands of the register.
constexpr int32_t kCmdListe = 1100;
constexpr int32_t kCmdComptePreferences = 1113;
constexpr int32_t kCmdEditOperation = 3000;
constexpr int32_t kCmdDupliquer = 3001;
constexpr int32_t kCmdAjustTotal = 3002;
constexpr int32_t kCmdMasquer = 3008;
constexpr int32_t kCmdDeployer = 3009;
constexpr int32_t kCmdContracter = 3010;
constexpr int32_t kCmdAtteindre = 3011;
constexpr int32_t kCmdAcompte = 3014;
constexpr int32_t kCmdSuivant = 3012;
constexpr int32_t kCmdPointer = 3015;
constexpr int32_t kCmdRegler = 3016;
constexpr int32_t kCmdShowEnclosure = 3114;
constexpr int32_t kCmdOpenEnclosure = 3115;
constexpr int32_t kCmdShowNote = 3118;
constexpr int32_t kCmdNewOperations = 3100;
constexpr int32_t kCmdNewSousOperations = 3101;
constexpr int32_t kCmdNewTitresOperations = 3102;
constexpr int32_t kCmdProcessEvents = 3108;
constexpr int32_t kCmdToutMontrer = 3103;
constexpr int32_t kCmdMontrer = 3104;
constexpr int32_t kCmdShowSoldes = 3105;
constexpr int32_t kCmdShowTotaux = 3106;
constexpr int32_t kCmdModePointage = 3107;
constexpr int32_t kCmdModeReglement = 3122;
// Commands of the register's gathering, record and date actions.
constexpr int32_t kCmdGrouper = 3003;
constexpr int32_t kCmdPredefinir = 3004;
constexpr int32_t kCmdAutomatiser = 3005;
constexpr int32_t kCmdVirement = 3006;
constexpr int32_t kCmdRemiser = 3007;
constexpr int32_t kCmdShowVirement = 3017;
constexpr int32_t kCmdAdjustDatesPointage = 3109;
constexpr int32_t kCmdNewPredefOperations = 3110;
constexpr int32_t kCmdNewPredefSousOperations = 3111;
constexpr int32_t kCmdChequeAnnule = 3120;
constexpr int32_t kCmdAdjustOpPrevues = 3121;
constexpr int32_t kCmdDevisesChoice = 9200;
constexpr int32_t kCmdQuickSearchField = 9201;
constexpr int32_t kCmdQuickSearch = 9203;
// The register on paper and its documents.
constexpr int32_t kCmdGenerateDocuments = 3018;
// The register as text, notes and attachments.
constexpr int32_t kCmdFindOriginalMontant = 3013;
constexpr int32_t kCmdEnclosureMenu = 3112;
constexpr int32_t kCmdSetEnclosure = 3113;
constexpr int32_t kCmdRemoveEnclosure = 3116;
constexpr int32_t kCmdNoteMenu = 3117;
constexpr int32_t kCmdRemoveNote = 3119;

// Counter modes (the parameter `counterMode`).
constexpr uint8_t kCounterEdition = 0;
constexpr uint8_t kCounterPointage = 1;
constexpr uint8_t kCounterAddition = 2;
constexpr uint8_t kCounterComptage = 3;
constexpr uint8_t kCounterReglement = 4;

constexpr int16_t kQuickSearchMax = 32;

// A selected row as the register's commands hand it on.
struct ListSelectionItem {
    int32_t kind;
    int32_t operationNumber;
    int32_t sousOperationNumber;
};

// A pop-up list of the window's toolbar, items from 1 (0: none chosen).
class VRLListMenuControl {
public:
    virtual ~VRLListMenuControl() = default;
    virtual int32_t GetSelectedItem() = 0;
    virtual void SelectItem(int32_t item) = 0;
};

class VRLCompteList : public VRLCompteModule, public VRLCompteRegister {
public:
    explicit VRLCompteList(VRLCompte* compte);
    ~VRLCompteList() override;

    // Once the window and its panes exist: listening, title, columns, panes, rows, events.
    virtual void OpenWindow();
    // Closing the register closes its account.
    bool Close() override;
    FourCharCode GetModuleCode() override { return kCompteListCode; }
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ShowPreferences() override;

    // Parameters.
    VRLCompteListPrefs* GetListParams() { return &mParams; }
    void SetListParams(const VRLCompteListPrefs& params);
    // What the settling and ticking dialogs answer: the remembered date and its flag, and for
    // ticking also the statement number and whether ticked operations are hidden.
    void SetRememberedDate(const VRLCompteListPrefs& params);
    void SetTickingParams(const VRLCompteListPrefs& params);
    // 3000: the one selected operation or split line in its dialog (a complement row beeps).
    void EditSelection();
    // 3108: the account's pending events up to the date asked (today offered).
    void ProcessEvents();
    // The status and the execution of the commands of the gathering, record and date actions
    // (VRLListActionCommands.cpp); false for another command.
    bool FindActionCommandStatus(int32_t command, bool& enabled);
    bool ObeyActionCommand(int32_t command);
    // 3017: the counterpart of the one selected transfer, in its account's register.
    void ShowVirement();
    // A value chosen in the grid's menu, given to the selected rows as one undoable action.
    void ApplyToRows(const ApplyOptions& options);
    // A deposit template of the models' "Remises" folder chosen by the user; false when the
    // folder is missing or empty, or on cancel.
    bool ChooseRemiseFile(CPFileSpec& file);
    // The grid's selected rows (from 1), top first.
    std::vector<int32_t> GetSelectedRows();
    void GetSortKeys(uint8_t& primary, uint8_t& secondary) const;
    void SetSortKeys(uint8_t primary, uint8_t secondary);
    // 1 to 5; a stored value outside reads 5.
    int16_t GetBalancesPanel() const;
    void SetBalancesPanel(int16_t line) override;
    void SetTotalsPanel(bool shown, uint8_t index);
    uint8_t GetColourMode() const { return mParams.colorMode; }
    void SetColourMode(uint8_t mode);
    int16_t GetListFont() const { return mListFontId; }
    int16_t GetListFontSize() const { return mListFontSize; }
    void SetListFont(int16_t fontId);
    void SetListFontByName(const Str255& name);
    void SetListFontSize(int16_t size);
    // A stored value outside 0 to 4 acts as 0.
    uint8_t GetCounterMode() const;
    void SetCounterMode(uint8_t mode);
    void ResetCounter();
    MontantDepRec GetCounterValue();
    void SetPrintOptions(const VRLCompteListPrefs& options);
    // At most 0 reads 9.
    int16_t GetPrintFontSize() const;

    // Rows.
    // Every read of the rows first merges the row changes held over a large change of the
    // account (VRLCompteListRows.cpp).
    CPBroadcastArray_T<ListDataItem>& GetRows()
    {
        SettleRows();
        return mRows;
    }
    int32_t CountRows()
    {
        SettleRows();
        return int32_t(mRows.GetCount());
    }
    void GetRow(int32_t row, ListDataItem& item);
    uint8_t GetRowKind(int32_t row);
    void RecomputeTotals() override;
    void ClearTotals() override;
    bool GetFirstListedOperation(OperationRecord& record, int32_t& number, int32_t& row);
    bool GetNextListedOperation(OperationRecord& record, int32_t& number, int32_t& row);
    bool IsShowingAll() const { return mShowAll; }
    MontantDepRec GetVatTotals() const { return mVatTotals; }
    void SetVATTotals(const MontantDepRec& totals);
    // The amount a row shows: an operation's, a split line's, or the complement.
    bool GetRowAmount(int32_t row, double& amount);

    // Selection of the grid (rows from 1).
    bool GetFirstSelectedRow(int32_t& row);
    int32_t CountSelectedOperations();
    MontantDepRec SumSelectedAmounts();
    void BroadcastSelectionChanged();
    void CollectSelectedItems(std::vector<ListSelectionItem>& items, bool operationsOnly);
    // The fields all the rows share, for the "Appliquer à" dialog; false for no row.
    bool GetCommonValues(const CPArray_T<ListDataItem>& rows, ApplyOptions& options);

    // Following the account.
    void OperationAdded(int32_t number, const OperationRecord* record) override;
    void OperationModified(int32_t number, const OperationRecord* before,
                           const OperationRecord* after) override;
    void OperationDeleted(int32_t number, const OperationRecord* record) override;
    void SousOperationAdded(int32_t number, const OperationRecord* operation, int32_t sousNumber,
                            const SousOperationRecord* sousOperation) override;
    void SousOperationModified(const VRLSousOperationModified& change) override;
    void SousOperationDeleted(const VRLSousOperationDeleted& change) override;
    int32_t SetOperationCount(int32_t count) override;

    // Row lookup and expansion.
    bool FindOperationRow(int32_t number, int32_t* row = nullptr);
    bool FindOwnerOperationRow(int32_t row, ListDataItem& item, int32_t* ownerRow = nullptr);
    bool SelectOperationRow(int32_t number) override;
    bool SetOperationExpanded(int32_t row, bool expand);
    void SetAllExpanded(bool expand);
    void ShowOperationRow(int32_t number, bool expand);
    void HideOperationRow(int32_t number);

    // Display filter, quick search and find.
    void ShowAllOperations();
    void AskDisplayMask();
    void SetDisplayMask(const VRLSelectionMask& mask);
    void ApplyStoredSelection(int16_t id);
    void SetQuickSearchText(const Str255& text);
    const Str255& GetQuickSearchText() const { return mQuickSearchText; }
    int32_t BuildQuickSearchRows(const ListSortContext& context, ExtMontantSet& totals, MontantDepRec& vat);
    void AskFind();
    void StartFind(const VRLSelectionMask& mask);
    bool IsFindActive() const { return mFindActive; }
    void FindNext(int32_t fromRow);

    // Counters, currency, panes.
    MontantDepRec GetCounterTotals() const { return mCounterTotals; }
    void ClearCounterTotals() { mCounterTotals.Clear(); }
    void AddToCounterTotals(double amount);
    FourCharCode GetDevise() override;
    void SetDevise(FourCharCode code) override;
    virtual VRLListMenuControl* GetDeviseMenuControl() { return nullptr; }
    int32_t GetChosenDevise();
    void ShowDevise(FourCharCode code);
    void ToggleSoldesPane();
    void ToggleTotauxPane();
    void ToggleCounterMode(uint8_t mode);
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;

    // Printing (VRLCompteListPrint.cpp): the pages of the rows, then each page with its bands;
    // with the totals first, page 1 holds the balances alone.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The same count in steps for a preview: the first page at once, then a few pages a step.
    bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    bool CountMorePages(int16_t& across, int16_t& down) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    void ComputePageLayout(const Rect& pageRect, ListPageLayout& layout);
    // The pages of the last count.
    const std::vector<ListPageInfos>& GetPages() const { return mPages; }
    // 980 with the register's print options (1027); OK stores them (('LIST', 5)).
    void DoPageSetup() override;
    // Whether the window layer can open a print preview window (57609 is enabled only then).
    virtual bool CanShowPrintPreview() { return false; }
    // Documents (VRLCompteListDocuments.cpp), 3018: a model filled for each selected row, saved
    // where the user says, then opened.
    void GenerateDocuments();
    // The register as text (VRLCompteListText.cpp). 501: with Shift the account's transfer file,
    // else the export dialog, then a ".TXT" file written whole and put in place of the old one.
    void ExportOperations();
    void ExportToFile(const CPImExStructure& columns, const CPFileSpec& file);
    // The names line when asked, then the listed operations, each followed by its split lines
    // when "Nbr de sous-opérations" is a column.
    void WriteListedOperations(const CPImExStructure& columns, CPFormattedStream& stream);
    // 57634: every field, or with Shift the columns of "Format de copie".
    void CopySelection();
    // The selected operations (and their split lines) on the clipboard; a failed write beeps.
    void CopySelectedOperationsAsText(const CPImExStructure& columns);
    // `entries`, when given, takes each record written with the amount it was entered in.
    void WriteSelectedOperations(const CPImExStructure& columns, CPFormattedStream& stream,
                                 std::vector<CopiedEntry>* entries = nullptr);
    // 57637 and a text dropped on the grid: undoable imports; an error of the drop is shown.
    // The drop answers whether it added anything.
    void Paste();
    bool DropRows(CPStream& text);
    // Posts an import and shows what makes it fail; what it added before stays undoable.
    // Answers whether the import is kept as the window's undoable action.
    bool PostImportAction(std::unique_ptr<VRLCompteAction> action);
    // The file import (VRLCompteListImport.cpp). 500: ".TXT", ".XMD", ".QIF" or ".CPT" asked, then
    // imported: ".XMD" by the account (42952 or 42953), any other through VRLListImportFileAction.
    void ChooseImportFile();
    void ImportOperationsFile(const CPFileSpec& file);
    // A ".TXT", ".QIF" or ".CPT" file dropped on the grid; false for any other type.
    bool ImportDroppedFile(const CPFileSpec& file);
    // Whether ImportDroppedFile takes a file of that type.
    static bool WouldImportDroppedFile(const CPFileSpec& file);
    // The note and attachment commands; the pop-up menus of 3112 and 3117 are the window's.
    virtual VRLListMenuControl* GetNoteMenuControl() { return nullptr; }
    virtual VRLListMenuControl* GetEnclosureMenuControl() { return nullptr; }
    int16_t TakeNoteMenuChoice();
    int16_t TakeEnclosureMenuChoice();
    void NoteMenuCommand();
    void EnclosureMenuCommand();
    void ShowNote();
    void RemoveNote();
    void SetEnclosure();
    void ShowEnclosure();
    void OpenEnclosure();
    void RemoveEnclosure();

    // The panes, set and cleared by each pane itself.
    VRLListSoldesView* soldesView = nullptr;
    VRLListView* listView = nullptr;
    VRLListHeaderView* headerView = nullptr;
    VRLListDisplayView* displayView = nullptr;
    VRLListTotauxView* totauxView = nullptr;
    VRLListBottomView* bottomView = nullptr;

protected:
    // The window lays its panes out again after one was shown or hidden.
    virtual void PanesChanged() {}
    // A full rebuild of the rows from the account, the display filter or the quick search.
    void RebuildRows();
    // Ends a rebuild: totals stored, count stored, ('CMOD', 2).
    void StoreRebuiltTotals(ExtMontantSet& totals, const MontantDepRec& vat, int32_t count);
    ListSortContext MakeSortContext() const;
    void SetShowAll(bool on) { mShowAll = on; }
    bool mDazodoSyncChanged = false;

private:
    void AddToTotals(const OperationRecord& record, ExtMontantSet& totals, MontantDepRec& vat);
    int32_t BuildAllRows(const ListSortContext& context, ExtMontantSet& totals, MontantDepRec& vat);
    int32_t BuildFilteredRows(const ListSortContext& context, ExtMontantSet& totals, MontantDepRec& vat);
    // Inserts the split-line rows (and complement) after an operation row; answers the count
    // of the expansion's answer (split lines walked, plus one for a disagreement).
    int32_t InsertSplitRows(int32_t row, int32_t number);
    void RemoveSplitRows(int32_t row);
    bool FindComplementRow(int32_t number, int32_t* row);
    bool FindSousOperationRow(int32_t number, int32_t sousNumber, int32_t* row);
    void RedrawRow(int32_t row);
    void SelectRowAlone(int32_t row);
    // Announces a change of the register's record and hands the record to the account, which
    // stores it at once.
    void BroadcastParams(int32_t message);
    // Hands the record to the account, with the deposit settings the account holds (a deposit
    // changes them there).
    void StoreParams();
    // The account's selection dialog on a working mask, titled by a text of list 269.
    bool AskSelection(int16_t titleIndex, VRLSelectionMask& working);
    bool ProcessCommand(int32_t command) override;
    // The commands of the register as text, notes and attachments; false for any other.
    bool FindTextCommandStatus(int32_t command, bool selected, bool* enabled);
    bool ObeyTextCommand(int32_t command);
    bool IsSelectionCommandEnabled(int32_t command);
    void PrintListPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, const Rect& pageRect,
                       const ListPageLayout& layout, int32_t listPage);
    class PrintOptions;
    // Held row changes (VRLCompteListRows.cpp): inside the account's change, past the first few
    // changes, each change of an operation is noted and its rows merged later in one pass.
    void SettleRows()
    {
        if (mHeldRows != nullptr)
            MergeHeldRows();
    }
    void MergeHeldRows();
    bool HoldsRowChange();
    bool IsHeldListed(int32_t number);
    bool IsHeldExpanded(int32_t number);
    void HoldRow(int32_t number, bool listed, bool expanded);
    void ReadRowsBefore(VRLCompteListRowChanges& held);
    // The account's change ended: held rows merged.
    void EndAccountChange();
    // The split-line rows of an operation, and its complement row when its lines leave one,
    // appended in row order; answers the count of the expansion's answer.
    int32_t AppendSplitRows(int32_t number, std::vector<ListDataItem>& rows);

    CPBroadcastArray_T<ListDataItem> mRows;
    std::unique_ptr<VRLCompteListRowChanges> mHeldRows;
    int32_t mChangeDepth = 0;         // the account's change scopes open
    bool mChangeLoad = false;         // the rows' load opened by the outermost one
    int32_t mImmediateRowChanges = 0; // row changes of this account change made at once
    bool mShowAll = true;
    VRLSelectionMask mDisplayMask;
    int16_t mDisplayFilterKind = 1;
    bool mQuickSearchOn = false;
    Str255 mQuickSearchText;
    VRLSelectionMask mFindMask;
    bool mFindActive = false;
    MontantDepRec mVatTotals;
    int16_t mListFontId = 1;
    int16_t mListFontSize = 9;
    uint8_t mPreviousCounterMode = 0;
    MontantDepRec mCounterTotals;
    VRLCompteListPrefs mParams;
    std::vector<ListPageInfos> mPages;
    // The page cutting a stepwise count goes on with, and the rows it reads.
    std::unique_ptr<ListPageRowSource> mCutRows;
    std::unique_ptr<ListPageCutter> mCutter;
    bool CutMorePages(size_t count, int16_t& across, int16_t& down);
};

class VRLDetailFilter;
// Opens the account detail window over a filter a pane built (the filter passes to it): the
// register as the detail's parent, the account's currency and the register's display currency,
// the pane's totals kind, the account's page setups.
void OpenRegisterDetail(VRLCompte& compte, VRLCompteList& owner, VRLDetailFilter* filter, uint8_t totalsKind);
