#pragma once
// The downloaded-statement module of an account (command 1102 "Internet"): the bank's lines not
// yet taken into the register, kept in the ".TEL" file beside the account and read into `lines`;
// the lines shown by mode (operations, all card lines, one card statement against its deferred
// debit); the account's operations still open for matching, as the rows of a standard list; the
// operation that matches a line and the operation proposed from a line. Headless: the window
// layer registers its views and its card popup, the importers build on the file operations.

#include "foundation/CPArray.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDate.h"
#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Rect.h"
#include "model/account/VRLCartesResourceSet.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/views/VRLStdListOwner.h"
#include "modules/statements/TelTakenOperation.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CPCSVStream;
struct CPFileSpec;
class CPFormattedStream;
class CPAction;
class CPListHeaderView;
class CPListWithHeaderView;
class CPTabCrStream;
class QIFReader;
class StatementAmountReader;
struct CPComptaReleveItem;
struct VRLStatementImport;
class CPPane;
class CPStream;
struct OperationRecord;
struct VRLTelPrefs;
class VRLTelAddDataAction;
class VRLTelListSelection;
class VRLTelMemorySelection;

constexpr int16_t kTelKind = 1006;
constexpr FourCharCode kTelModuleCode = FourCharLo("eTel");
// "^1 (Internet)"
constexpr int16_t kTelTitleList = 359;
constexpr int16_t kTextTelTitle = 4;

// Messages of the module, class 'ETNI', sent with 'MODU' and 'CMOD'.
constexpr FourCharCode kMsgClassTel = FourCharHi("ETNI");
constexpr int32_t kMsgTelFind = 1;        // a find or card command runs
constexpr int32_t kMsgTelCardPage = 1;    // parameter: the page (int16), 2 a card mode starts, 1 it ends
constexpr int32_t kMsgTelBankBalance = 2; // parameter: the amount (double)
constexpr int32_t kMsgTelEntriesFont = 3; // the lines list's font or size
constexpr int32_t kMsgTelCurrentCard = 5; // parameter: the card's mode id (int16)
constexpr int32_t kMsgTelColorMode = 6;   // parameter: the VRLTelPrefs record

// Commands of the module's window (menu, keys and toolbar 146).
constexpr int32_t kCmdTelAdd = 3400;
constexpr int32_t kCmdTelDater = 3401;
constexpr int32_t kCmdTelPointer = 3402;
constexpr int32_t kCmdTelMemorise = 3403;
constexpr int32_t kCmdTelSearch = 3404;
constexpr int32_t kCmdTelSearchNext = 3405;
constexpr int32_t kCmdTelEdit = 3406;
constexpr int32_t kCmdTelLoadInternet = 3410;
constexpr int32_t kCmdTelCardConsultation = 3411;
constexpr int32_t kCmdTelCardTicking = 3412;
constexpr int32_t kCmdTelLabels = 3413;
constexpr int32_t kCmdTelPreferences = 3414;
constexpr int32_t kCmdTelShowEnclosure = 3415;
constexpr int32_t kCmdTelOpenEnclosure = 3416;
constexpr int32_t kCmdTelShowNote = 3417;
constexpr int32_t kCmdTelLoadFile = 3418;
constexpr int32_t kCmdTelChooseCard = 9202;
constexpr int32_t kCmdTelDelete = 57632;
// Panes of the account's properties window.
constexpr int16_t kTelPaneModes = 7;
constexpr int16_t kTelPaneInternet = 14;
constexpr int16_t kTelPaneLabels = 15;

// Record codes of the ".TEL" file; a line's kind keeps its first character first in memory.
constexpr FourCharCode kTelLineOperation = FourCharLo("OPER");
constexpr FourCharCode kTelLineCard = FourCharLo("ECCB");
constexpr FourCharCode kTelFileCreator = FourCharLo("    ");

// A card line taken in card mode more than this many seconds ago is read as taken.
constexpr int32_t kTakenCardLineAge = 5184000;
// Amounts closer than this are equal in the card operations and the first matching pass.
constexpr double kTelAmountTolerance = 0.0001;

// One line of the statement file. `lineId` is the byte offset of the line in the file at the
// last reading (or the last compaction): lines in memory and in the file are matched by it.
struct InternetDataItem {
    uint8_t taken = 0;                     // in no list; left out of the file at compaction
    uint8_t takenInCardMode = 0;           // out of the card lists; its number bracketed in the file
    uint8_t excludedFromDuplicateTest = 0; // set on the card lines an import is about to take
    int32_t lineId = 0;
    FourCharCode kind = 0; // kTelLineOperation or kTelLineCard
    StoredDate date;
    double amount = 0.0;
    uint8_t number[21] = {}; // the piece number; a card line's card number
    uint8_t label[65] = {};
    uint8_t memo[65] = {};
    // The operation the line was taken into (none while it is not taken, or when it was deleted):
    // its record is written when the compaction takes the line out of the file.
    TelTakenOperation takenInto;
};

void ClearTelRecord(InternetDataItem& line);
// What the operation a bank line is taken into keeps of it (`OperationRecord::bankLine`): its
// `TelLineIdentity::Mark`; 0 for a card line, which keeps no record.
uint32_t TelLineMark(const InternetDataItem& line);
// Date, then lineId; `index` and `context` are not read.
int32_t CompareInternetDataItems(const InternetDataItem* a, const InternetDataItem* b, int32_t index,
                                 void* context);
// The match function of FindItem: `key` points at a line; equal lineIds.
bool SameInternetDataItem(void* key, const InternetDataItem* item, int32_t index, intptr_t extra);
// Equal once every character but the digits is left out: "4975-1234" and "4975 1234" are.
bool SameDigits(ConstPStr a, ConstPStr b);

class VRLCompteTel : public VRLCompteModule, public VRLStdListOwner {
public:
    using Lines = CPBroadcastArray_T<InternetDataItem>;
    using Rows = CPBroadcastArray_T<VRLStdListData>;

    explicit VRLCompteTel(VRLCompte* compte);
    ~VRLCompteTel() override;

    // Life. OpenModule reads the preferences, attaches to the account, lists the rows, reads the
    // statement file and chooses the card; CloseModule settles a card statement, compacts the file
    // and stores the sort keys and the divider position.
    virtual void OpenModule();
    virtual void CloseModule();
    virtual void GetWindowTitle(Str255& title);
    VRLTelPrefs& GetTelPrefs(VRLTelPrefs& prefs);
    void SetTelPrefs(const VRLTelPrefs& prefs);
    virtual void SetBankBalance(int32_t date, double amount);
    // A balance the bank gives for a day (a file's, a "SOLD" line's): stored unless the one stored
    // is of a later day, so that an older statement never replaces the newest balance. True when
    // stored.
    bool KeepBankBalance(int32_t date, double amount);
    void SetColorMode(uint8_t mode);

    // Lines list font, kept for the lines header and list, ('ETNI', 3).
    void SetEntriesFont(int16_t fontId);
    void SetEntriesFontByName(ConstPStr name);
    void SetEntriesFontSize(int16_t size);
    int16_t GetEntriesFont() const { return mEntriesFont; }
    int16_t GetEntriesFontSize() const { return mEntriesFontSize; }

    // The views of the window record themselves here; the module owns none of them.
    void SetEntriesHeaderView(CPListHeaderView* header) { mEntriesHeader = header; }
    CPListHeaderView* GetEntriesHeaderView() const { return mEntriesHeader; }
    void SetEntriesListView(CPListWithHeaderView* list) { mEntriesList = list; }
    CPListWithHeaderView* GetEntriesListView() const { return mEntriesList; }
    void SetEntriesDisplayView(CPPane* button) { mEntriesDisplay = button; }
    void SetSoldesView(CPPane* view) { mSoldesView = view; }
    CPPane* GetSoldesView() const { return mSoldesView; }
    void SetDividerView(CPPane* view) { mDividerView = view; }
    void SetBottomView(CPPane* view) { mBottomView = view; }
    CPPane* GetBottomView() const { return mBottomView; }
    int16_t GetDividerPosition() const { return mDividerPosition; }
    void SetDividerPosition(int16_t position) { mDividerPosition = position; }

    // Operation rows: the operations open for matching, in the sort keys' order.
    virtual bool IsOperationShown(const OperationRecord& record);
    // The operation of row n (from 1).
    virtual void GetListOperation(int32_t row, OperationRecord& record);
    Rows& GetRows() { return mRows; }
    void RecomputeTotals() override;
    void ClearTotals() override;
    void OperationAdded(int32_t position, const OperationRecord* record) override;
    void OperationModified(int32_t position, const OperationRecord* previous,
                           const OperationRecord* current) override;
    void OperationDeleted(int32_t position, const OperationRecord* record) override;

    // The standard list's questions.
    uint8_t GetColorMode() override;
    void GetSortCriteria(uint8_t& primary, uint8_t& secondary) override;
    void SetSortCriteria(uint8_t primary, uint8_t secondary) override;
    CPResourceSet* GetGroupPresentations() override;
    CPResourceSet* GetComptePresentations() override;
    Str255& GetDeviseName(Str255& name) override;
    FourCharCode GetModuleCode() override { return kTelModuleCode; }
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The statement file. LoadTelFile creates a missing file, reads it whole and forgets the
    // kept undo action (its logged line indexes die with the old lines); failures are dropped.
    virtual void LoadTelFile(const CPFileSpec& file);
    // Replaces `lines` with the lines of the text (see the reader for the damaged cases).
    virtual void ReadTelFile(CPStream& stream);
    // Rewrites the file without balance lines and taken lines, with the marks of the lines in
    // memory; the old file stays whole on any failure, and a file held elsewhere is untouched.
    // The lines in memory take the offsets of the new file.
    virtual void CompactStatementFile(const CPFileSpec& file);
    // The compaction of a text in a stream, written back into it; false, the stream untouched,
    // when a record is malformed. `moves` receives (old lineId, new lineId) of the lines kept.
    virtual bool CompactStatementStream(CPStream& stream, std::vector<std::pair<int32_t, int32_t>>* moves);
    // The last seven digits of the label's first run of digits, when it has seven or more.
    static bool FindChequeNumber(ConstPStr label, PStr number);
    // A date written with digits, '/' and '.' in the label (at most 6 digits in a run of 5 to 8).
    static bool FindDateInLabel(ConstPStr label, int32_t& date);
    Lines& GetLines() { return mLines; }
    CPArray_T<uint32_t>& GetTakenLineIds() { return mTakenLineIds; }

    // Shown lines: positions in `shownLines` and indexes in `lines` count from 1, 0 is none.
    virtual void RebuildShownLines();
    virtual void GetShownLine(int32_t position, InternetDataItem& line);
    virtual int32_t TakeShownLine(int32_t position);
    // Takes the line with that lineId in the current mode, into the operation the given line
    // names (`takenInto`, none for a line deleted); its index in `lines`.
    virtual int32_t TakeLine(const InternetDataItem& line);
    // Restores line k in the current mode; its position in `shownLines`.
    virtual int32_t RestoreLine(int32_t index);
    Lines& GetShownLines() { return mShownLines; }

    // Card modes: normal, all cards (EnterCardMode), one card statement against the deferred
    // debit of shown line n (EnterCardStatementMode), settled by LeaveCardMode.
    bool EnterCardMode();
    bool EnterCardStatementMode(int32_t position);
    bool LeaveCardMode();
    bool IsCardMode() const { return mCardMode != 0; }
    virtual bool IsAllCardsMode();
    virtual bool IsCardStatementMode();
    double GetCardStatementTotal() const { return mCardStatementTotal; }
    // The card page's amount to tick, worked out at each call: in card consultation the
    // outstanding of the card lines shown now (whichever card they are), in card ticking the
    // deferred debit's amount; 0 outside the card modes.
    double GetCardAmountToTick() const;
    double GetCardStatementTaken() const { return mCardStatementTaken; }
    // The validation of card lines lowers what is left to tick by each operation's amount.
    void AddCardStatementTaken(double amount) { mCardStatementTaken -= amount; }
    int32_t GetCardStatementDate() const { return mCardStatementDate; }
    // The deferred debit's line, kept by lineId so that it is found again after a reload.
    int32_t GetCardStatementLineId() const { return mCardStatementLineId; }

    // The current card, stored in the account's preferences; valid while `cards` holds it.
    void SetCurrentCard(int16_t id);
    bool GetCurrentCardId(int16_t& id);
    bool GetCurrentCard(Mode& card);
    bool GetCurrentCardNumber(PStr number);
    bool FindCardByNumber(ConstPStr number, Mode* card, int16_t* id);
    VRLCartesResourceSet& GetCards() { return mCards; }
    VRLCartesSepareesResourceSet& GetSeparateCards() { return mSeparateCards; }
    // Importers: before writing a card's lines (the given number's card, else the current one),
    // records its untaken lines for the next reading to take, or, for a card with a statement of
    // its own, lets them count as duplicates again.
    void MarkCardLines(ConstPStr number);
    // False when `lines` holds a card line of that date, amount, label and card. With `matched`,
    // the lines of `lines` listed there are passed over and the one found is added: each line the
    // statement held answers for one line of the file, so two equal lines of one file are two.
    bool IsNewCardLine(const InternetDataItem& line, std::vector<int32_t>* matched = nullptr);
    // The card popup of the window layer (none here), kept in step with the current card.
    virtual CPPane* GetCardPopup() { return nullptr; }
    virtual void UpdateCardPopup();
    // The popup entry of the current card: its position in `cards`, else 1.
    int16_t GetCardPopupSelection();
    virtual void ShowCardPopup(bool show);
    void RefreshBottomView();
    // Draws the balances panel again: its card figures change with the card modes.
    void RefreshSoldesView();

    // Matching a line with the operation rows: rows count from 1.
    virtual bool FindMatchingOperation(const InternetDataItem& line, int32_t& row);
    virtual bool FindFirstMatch(int32_t entry, int32_t& row);
    virtual bool FindNextMatch(int32_t entry, int32_t& row);
    virtual bool FindNextMatchingEntry(int32_t& entry, int32_t& row);

    // The operation proposed for a line: label and memo, state and dates by mode, then the first
    // bank label rule whose pattern fits the line.
    virtual void LineToOperation(const InternetDataItem& line, OperationRecord& record);

    // Importing a bank's file or items (VRLCompteTelImport*.cpp): the file is compacted and read
    // again, the format known by content, the lines collected, then appended at once; a failure is
    // shown and appends and stores nothing.
    void ImportStatementFile(const CPFileSpec& statementFile, const CPFileSpec& importFile, bool monthFirst);
    void ImportStatementItems(const CPFileSpec& statementFile, const CPArray_T<CPComptaReleveItem>& items);
    // Writes what an import collected, the ".TEL" replaced whole or left as it was. A line the
    // statement received is no new line, whichever key brought it: its bank identifier, or its
    // day, amount and label (a line of a file without identifiers, a line the statement holds); a
    // line sent again under its identifier with another amount replaces the line not yet taken, or
    // is told (`import.amendedTaken`). Lines dated before the last import are left out (counted in
    // `import.leftOut`). Card lines no window would show are left out and told when the file
    // brings anything else, else refuse it. The balance is stored unless the one stored is of a
    // later day. True when a line or a balance was stored; `import.written` counts the lines.
    bool WriteStatementItems(const CPFileSpec& statementFile, VRLStatementImport& import);
    // What the person is told once an import wrote what it could: the card lines left out and how
    // to show them, the corrections of lines already taken, the lines the date filter left out
    // and how to take them, else that nothing new came.
    void SayWhatWasLeftOut(const VRLStatementImport& import);
    // "Veuillez entrer le solde bancaire sur internet :", the stored balance proposed.
    virtual void AskInternetBalance();
    // The routines of the formats: each reads its file whole into `import`.
    // `account`: the account of a text of several that this account takes (QifAccountOfCompte),
    // empty for the whole text.
    void ImportQIFStatement(CPTabCrStream& source, uint8_t layout, bool monthFirst, const Str255& account,
                            VRLStatementImport& import);
    // Of a QIF text of several accounts, the one this account takes: named as it is (its name or
    // its bank account number), else chosen by the person; refused naming them when none is.
    Str255 QifAccountOfCompte(CPTabCrStream& source);
    void ImportOFXStatement(CPTabCrStream& source, VRLStatementImport& import);
    // `account`: the account of a text of several that this account takes (TaggedAccountOfCompte),
    // empty for every account the bank details accept.
    void ImportTaggedBankFile(CPTabCrStream& source, const Str255& account, VRLStatementImport& import);
    // Of a tagged text of several bank accounts read into an account whose details name none, the
    // one the person says is this account's (empty when the text holds one account).
    Str255 TaggedAccountOfCompte(CPTabCrStream& source, const StatementAmountReader& amounts);
    void ImportBalanceLineFile(CPTabCrStream& source, VRLStatementImport& import);
    void ImportAccountListFile(CPFormattedStream& source, VRLStatementImport& import);
    void ImportDebitCreditCsv(CPCSVStream& source, VRLStatementImport& import);
    void ImportRecordCodeCsv(CPCSVStream& source, VRLStatementImport& import);
    // A file that names another currency than the account's is imported only when the user says
    // so (35376).
    virtual bool AcceptStatementCurrency(const VRLStatementImport& import);

    // The selections of the two lists (VRLCompteTelCommands.cpp): the views' once registered,
    // else the module's own. Items count from 1.
    VRLTelListSelection& GetLinesSelection();
    VRLTelListSelection& GetRowsSelection();
    void SetLinesSelection(VRLTelListSelection* selection) { mLinesSelection = selection; }
    void SetRowsSelection(VRLTelListSelection* selection) { mRowsSelection = selection; }
    // Only that line and that row selected, both scrolled into view.
    void SelectPair(int32_t line, int32_t row);
    // The first shown line with a matching operation and that operation; false when no line
    // has one: the lines' selection stays and no operation stays selected.
    bool SelectFirstMatchedLine();
    // The operation proposed for the one selected line (its first match), or none: an operation
    // chosen for another line never stays selected beside it. Several lines keep the operations
    // the person chose for them.
    void ProposeOperationForLine();
    // Called by the lines list whenever its selection may have changed: a new set of selected
    // lines gets its proposal.
    void LinesSelectionChanged();

    // Pairs and card modes: a card mode announces its page (kMsgTelCardPage) and remembers the
    // selected line, which leaving the mode selects again with its operation.
    void EndCardMode();
    void StartCardConsultation();
    void StartCardTicking(int32_t line);
    bool SelectLineAndOperation(int32_t line);
    bool SelectNextOperation(int32_t line, int32_t row);
    // The account's bank label rules open on a new rule with the line's label.
    void MemoriseLineLabel(int32_t line);
    int32_t GetRememberedLine() const { return mRememberedLine; }

    // The line commands, each on the selections of the moment.
    void PostAddDataAction();
    void PostDaterAction();
    void PostPointerAction();
    void MemoriseSelectedLine();
    void SearchLineOperation();
    void SearchNextOperation();
    void EditSelectedOperation();
    void ToggleCardConsultation();
    void ToggleCardTicking();
    void PostShowEnclosureAction();
    void PostOpenEnclosureAction();
    void PostShowNoteAction();
    void PostDeleteDataAction();
    // The add action the commands post (a test gives one that answers the dialog itself).
    virtual std::unique_ptr<VRLTelAddDataAction> MakeAddDataAction();

    // Loading: a statement file chosen among six types, the card of the popup, the bank's site
    // through the loading assistant (Shift: a file).
    void LoadStatementFile();
    void ChooseCard();
    void LoadInternetStatement();
    // The card popup's chosen entry, from 1; headless, the current card's.
    virtual int16_t GetChosenCardPosition() { return GetCardPopupSelection(); }

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // Return and Enter: 3402 or 3401 by the preferences' Enter key; Backspace: 57632. Each goes
    // through its status.
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;

    // Printing (VRLCompteTelPrint.cpp): the statement lines under a page header, the balances on
    // the first page, the lines' header on every page. Later pages have no balances: their lines
    // band is taller, and the count and the division of the rows both know it, so that each line
    // prints once.
    struct PrintLayout {
        Rect header, soldes, linesHeader, lines, footer;
    };
    PrintLayout ComputePrintLayout(const Rect& pageRect, bool firstPage);
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The same count in steps for a preview: the first page at once, then a few pages a step.
    bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    bool CountMorePages(int16_t& across, int16_t& down) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    // Rows of page n (from 1) for page rectangles of that size: first and last row, none past the end.
    void GetPrintPageRows(const Rect& pageRect, int16_t page, int32_t& first, int32_t& last);
    // The printed statement lines' row height.
    int16_t PrintRowHeight();
    // The rows the lines list prints on the page being drawn; 0, 0 outside a page.
    void GetPrintingRows(int32_t& first, int32_t& last) const
    {
        first = mPrintFirstRow;
        last = mPrintLastRow;
    }

private:
    void OpenPropertiesPane(int16_t pane);
    void PostTelAction(std::unique_ptr<CPAction> action);

    struct MatchEntry {
        double amount;
        int32_t row;
    };
    struct Gathering;

    void ReloadAfterFailure(const CPFileSpec& statementFile);
    // Card lines that no card of the account would show: left out and counted when the file brings
    // anything else, else the file is refused, before anything is stored.
    void LeaveOutUnshownCardLines(VRLStatementImport& import);
    // The account chosen among several (35124, the rows as shown), empty for fewer than two;
    // refused naming them (35125) when none is chosen.
    Str255 ChooseStatementAccount(const std::vector<Str255>& ids, const std::vector<Str255>& rows);
    void ReadQIFStatement(CPTabCrStream& source, QIFReader& reader, VRLStatementImport& import);
    // Drops the import's records of days other than the last import's.
    void PruneImportRecords(const CPFileSpec& statementFile);
    // The row rule under the show-prévu setting and the current card (0 for none).
    bool IsShownWith(const OperationRecord& record, bool showPrevu, int16_t card);
    // The item in `mRows` of the operation at `position`, 0 when it has no row.
    int32_t FindRow(int32_t position);
    // Answers the new row's item.
    int32_t InsertRow(int32_t position, const OperationRecord& record);
    void RemoveRow(int32_t position);
    void RemoveRowAt(int32_t index);
    void SortRows();
    void RefreshOperationRows();
    // The current card when it still exists, else the first card, else 0.
    int16_t FollowedCard();
    bool FindLineIndex(int32_t lineId, int32_t& index);
    void ApplyTakenLineIds();
    // The lines to take the account holds already (a statement file put back from a copy made
    // before they were taken): as many lines of each mark as the account's operations keep it
    // beyond the lines the file records taken are taken into them.
    void TakeLinesTheAccountHolds(std::string_view text);
    void MoveLineIds(const std::vector<std::pair<int32_t, int32_t>>& moves);
    bool IsShownLine(const InternetDataItem& line, bool oneCard, bool hasCard, ConstPStr cardNumber);
    void BuildMatchIndex();
    void SortMatchIndex();
    void MatchRowInserted(int32_t row, double amount);
    void MatchRowRemoved(int32_t row);
    void CollectCandidates(const InternetDataItem& line, int32_t start, std::vector<int32_t>& candidates);

    Rows mRows;
    Lines mLines;
    Lines mShownLines;
    CPArray_T<uint32_t> mTakenLineIds;
    VRLCartesResourceSet mCards;
    VRLCartesSepareesResourceSet mSeparateCards;
    int16_t mEntriesFont = 1;
    int16_t mEntriesFontSize = 9;
    uint8_t mSortKey1 = 1;
    uint8_t mSortKey2 = 1;
    int16_t mDividerPosition = 0;
    uint8_t mCardMode = 0;
    uint8_t mCardStatementMode = 0;
    double mCardStatementTotal = 0.0;
    double mCardStatementTaken = 0.0;
    int32_t mCardStatementDate = 0;
    int32_t mCardStatementLineId = 0;
    CPListHeaderView* mEntriesHeader = nullptr;
    CPPane* mBottomView = nullptr;
    CPListWithHeaderView* mEntriesList = nullptr;
    CPPane* mEntriesDisplay = nullptr;
    CPPane* mSoldesView = nullptr;
    CPPane* mDividerView = nullptr;
    std::unique_ptr<VRLTelMemorySelection> mOwnLinesSelection;
    std::unique_ptr<VRLTelMemorySelection> mOwnRowsSelection;
    VRLTelListSelection* mLinesSelection = nullptr;
    VRLTelListSelection* mRowsSelection = nullptr;
    int32_t mRememberedLine = 0;
    // The lines (their ids) selected when the lines list last told of its selection.
    std::vector<int32_t> mLinesSeen;
    int32_t mPrintFirstRow = 0;
    int32_t mPrintLastRow = 0;
    // The first row of each printed page, cut by the rows' printed heights when the pages were counted.
    std::vector<int32_t> mPrintPageStarts;
    // Where a stepwise count goes on: the page it cuts and the first line of its next page.
    Rect mPrintCutRect{};
    int32_t mPrintCutNext = 1;
    bool CutMorePrintPages(size_t pages, int16_t& across, int16_t& down);
    // Rows by amount, for matching without reading every row's operation.
    std::vector<MatchEntry> mMatchIndex;
    bool mMatchIndexValid = false;
    bool mMatchIndexSorted = false;
};
