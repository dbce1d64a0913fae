/*
 * Draws the register's rows, answers clicks, keys and drops on them, and works out the running
 * balance. DrawRow first fills a one-row buffer through LoadRowBuffer; the style, text and cell
 * drawing methods then read that buffer, so it must hold the right row before they run. Balances
 * are kept as sums counted up from the last row and dropped when the rows change, while totals and
 * opening balances are read anew. Clicks, the register's keys and drops are handed to the module,
 * and broadcasts come back through ListenToMessage to refresh the grid or invalidate what it
 * caches.
 */
#include "modules/register/VRLListView.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLCompteListImportAction.h"
#include "modules/register/VRLListHeaderView.h"
#include "port/gui/DeferredClose.h"
#include "port/sys/Files.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextStyle.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

constexpr int16_t kHelpList = 402;
constexpr int16_t kGridHelp = 31; // 40231
constexpr int16_t kRegisterMessagesList = 353;
constexpr int16_t kTextDropNotImported = 43; // 35343
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyBackspace = 8;
constexpr FourCharCode kMsgClassUser = FourCharHi("USER");
constexpr int32_t kMsgUserColumnSeparators = 7;
constexpr int32_t kMsgUserRowSeparators = 8;
constexpr int32_t kMsgUserListingEffect = 9;
constexpr int32_t kMsgContainerGroupOpened = 1;
constexpr int32_t kMsgContainerGroupClosed = 2;
constexpr int16_t kConnectorInset = 6;
constexpr int16_t kConnectorTextShift = 8;

} // namespace

// compte and module must be non-null. The container and the current group may be absent; their
// messages are then not listened to, and without a group its line and selection options are not
// read.
VRLListView::VRLListView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                         const port::gui::DeviceRect& frame, uint32_t controlId)
    : CPListWithHeaderView(parent, frame, controlId), mCompte(compte), mModule(module)
{
    // The row buffer gets initialised records before any row is loaded; mRowKind at 0 marks it as
    // holding no row.
    InitOperation(mRowOperation);
    InitSousOperation(mRowSousOperation);
    module->listView = this;
    // Return and Backspace are the register's (tick, edit, settle, delete) before any accelerator.
    GetControl().Window().SetKeysBeforeAccelerators({kKeyReturn, kKeyBackspace});
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    if (CurrentGroupe != nullptr)
        CurrentGroupe->AddListener(this, false);
    module->AddListener(this, false);
    compte->AddListener(this);
    for (CPResourceSet* set : ShownNameSets())
        set->AddListener(this);
    SetArray(&module->GetRows());
    // These are the same three settings that the user-preference messages later change one at a
    // time in ListenToMessage.
    if (CurrentGroupe != nullptr) {
        SetGridLines(CurrentGroupe->GetNumberFieldOption1());
        SetSeparatorLines(CurrentGroupe->GetNumberFieldOption2());
        SetFullRowSelection(CurrentGroupe->GetNumberFieldOption3());
    }
}

VRLListView::~VRLListView()
{
    // Cleared only while it still points here, so a view that has since taken the place in the
    // module is not unhooked.
    if (mModule->listView == this)
        mModule->listView = nullptr;
}

CPListHeaderView* VRLListView::GetHeaderView()
{
    return mModule->headerView;
}

// On screen the height set by SetRowHeight counts. In print the page's own height wins, and a page
// height of 0 falls back to the base list's.
int16_t VRLListView::GetRowHeight()
{
    if (!IsPrinting())
        return mRowHeight;
    return mPageInfos.rowHeight > 0 ? mPageInfos.rowHeight : CPListWithHeaderView::GetRowHeight();
}

void VRLListView::PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page)
{
    // Without a page of the register (a print of the grid alone) the list's own pages apply.
    if (!IsPrinting() || mPageInfos.rowHeight <= 0 || mPageInfos.firstRow < 1) {
        CPListWithHeaderView::PrintRows(env, pageRect, page);
        return;
    }
    // The page's last row is capped at the current row count: a page of rows 41 to 80 over a list
    // of 65 rows prints 41 to 65.
    PrintRowsAtHeights(env, pageRect, mPageInfos.firstRow, std::min(mPageInfos.lastRow, GetRowCount()),
                       GetRowHeight());
    // Drawn after the rows, so the lines lie over whatever the rows painted.
    if (mGridLines)
        DrawGridLines(env, PrintedRowsRect(pageRect));
}

void VRLListView::SetRowHeight(int16_t height)
{
    // An unchanged height returns early and spares a layout and a refresh.
    if (height == mRowHeight)
        return;
    mRowHeight = height;
    RowHeightChanged();
    RefreshNow();
}

// Reads once per drawing pass what the row methods then use: the currency for the converted
// column, the font and size for PrepareRowStyle. A changed list font therefore shows from the next
// pass.
void VRLListView::BeginDraw()
{
    mCompteDevise = mCompte->GetDeviseCode();
    mFontId = mModule->GetListFont();
    mFontSize = mModule->GetListFontSize();
}

// Rows count from 1. Only the outputs that belong to the row's kind are written: expanded for an
// operation, sousOperation and sousNumber for a split line. The others keep what the caller passed
// in, so kind must be read before them.
bool VRLListView::LoadRow(int32_t row, uint8_t& kind, OperationRecord& operation, int32_t& operationNumber,
                          SousOperationRecord& sousOperation, int32_t& sousNumber, uint8_t& expanded)
{
    if (row < 1 || row > mModule->CountRows())
        return false;
    ListDataItem item;
    mModule->GetRow(row, item);
    kind = item.kind;
    switch (item.kind) {
    case kRowOperation:
        operationNumber = item.number;
        mCompte->GetOperationAt(item.number, operation);
        expanded = item.expanded;
        return true;
    case kRowSousOperation:
        operationNumber = item.parentNumber;
        mCompte->GetOperationAt(item.parentNumber, operation);
        sousNumber = item.number;
        mCompte->GetSousOperationAt(item.number, sousOperation);
        return true;
    // A complement row has no record of its own, so only its parent operation is loaded.
    case kRowComplement:
        operationNumber = item.parentNumber;
        mCompte->GetOperationAt(item.parentNumber, operation);
        return true;
    default:
        return false;
    }
}

bool VRLListView::LoadRowBuffer(int32_t row)
{
    int32_t sousNumber = 0;
    // mRowNumber is lent here as the output for the operation's number and then overwritten with
    // the list row. After a successful load it means the row, which GetCellText compares and
    // GetRunningBalance expects.
    if (LoadRow(row, mRowKind, mRowOperation, mRowNumber, mRowSousOperation, sousNumber, mRowExpanded)) {
        mRowNumber = row;
        return true;
    }
    // Kind 0 makes the next GetCellText load again, even for the same row number.
    mRowKind = 0;
    return false;
}

void VRLListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    Rect shifted = rect;
    // Printed rows are moved down by 2 at both edges, so their height stays the same.
    if (IsPrinting()) {
        shifted.top = int16_t(shifted.top + 2);
        shifted.bottom = int16_t(shifted.bottom + 2);
    }
    // The load must come before the base drawing, because the overrides for style, text and cells
    // read the buffer. A row that cannot be loaded is left undrawn.
    if (!LoadRowBuffer(row))
        return;
    CPListWithHeaderView::DrawRow(env, row, shifted, selected);
}

void VRLListView::SetRowColour(CPGraphicEnv& env)
{
    SetOperationListRowColour(env, CurrentRow(), mModule->GetColourMode());
}

void VRLListView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    ResetGraphicEnv(env);
    // Row colours are set only where the drawing context has colour; elsewhere the reset
    // environment stays as it is.
    if (IsColorContext(env))
        SetRowColour(env);
    uint8_t primary = 0, secondary = 0;
    mModule->GetSortKeys(primary, secondary);
    // The underline marks operations with no pointed date, and only while the primary sort key is
    // 1. Split lines and complements never get it.
    const bool underline = mRowKind == kRowOperation && primary == 1 && mRowOperation.pointedDate == 0;
    SetTextStyle(env, mFontId, mFontSize, underline ? kTextStyleUnderline : 0, 0);
}

Str255 VRLListView::NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    // Id 0 and an id the set does not hold both skip the lookup, so a record's reference to a
    // removed name shows no stale text.
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

Str255& VRLListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    // Asking for several columns of one row loads it once. The kind test forces a reload after an
    // array message has emptied the buffer, though the row number still matches.
    if (row != mRowNumber || mRowKind == 0)
        LoadRowBuffer(row);
    return GetBufferCellText(columnId, text);
}

// Wraps the buffer for the shared text and colour functions. The kind starts as operation and is
// changed for the two sub-row kinds, so callers must have loaded a row first.
OperationListRow VRLListView::CurrentRow()
{
    OperationListRow row{
        OperationListRow::kOperation, *mCompte, mRowOperation, mRowSousOperation, mRowExpanded != 0, true};
    if (mRowKind == kRowSousOperation)
        row.kind = OperationListRow::kSousOperation;
    else if (mRowKind == kRowComplement)
        row.kind = OperationListRow::kComplement;
    return row;
}

Str255& VRLListView::GetBufferCellText(int16_t columnId, Str255& text)
{
    text.InitEmpty();
    if (mRowKind != kRowOperation && mRowKind != kRowSousOperation && mRowKind != kRowComplement)
        return text;
    const OperationRecord& operation = mRowOperation;
    const SousOperationRecord& line = mRowSousOperation;
    const OperationListRow row = CurrentRow();
    // The shared function answers first; only columns it declines reach the switch below, which
    // covers those needing the module's conversion, the titles or the running balance.
    if (GetOperationListCellText(row, columnId, text))
        return text;
    const bool isOperation = row.kind == OperationListRow::kOperation;
    switch (columnId) {
    // A complement row leaves origin and amount at zero, as it has no entry currency of its own to
    // hand to the conversion.
    case kColConverted: {
        FourCharCode origin = 0;
        double originAmount = 0.0;
        if (isOperation) {
            origin = operation.entryCurrency;
            originAmount = operation.entryAmount;
        } else if (row.kind == OperationListRow::kSousOperation) {
            origin = line.entryCurrency;
            originAmount = line.entryAmount;
        }
        text = FormatAmount(
            mModule->ConvertAmount(mCompteDevise, OperationListRowAmount(row), origin, originAmount));
        break;
    }
    case kColTitre:
        if (isOperation)
            text = NameOf(mCompte->GetTitresSet(), operation.titreId);
        break;
    case kColSolde: {
        double balance = 0.0;
        // The balance is looked up by list row, not by operation number. Sub-rows stay blank, as
        // their amounts are not part of the running sum.
        if (isOperation && GetRunningBalance(mRowNumber, balance))
            text = FormatAmount(balance);
        break;
    }
    default:
        break;
    }
    return text;
}

void VRLListView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                           bool selected)
{
    const bool screen = !IsPrinting();
    // With an even icon size the icon's middle falls 8 above the cell's bottom. For a size of 16
    // and a bottom at 100, top is 100 - 12 - 2 - 2 = 84, and the middle is 92.
    const auto top = int16_t(cell.bottom - 12 - (kIconSize - 12) / 2 - 2);
    auto icon = [&](int16_t id, int16_t dh) { DrawRegisterIcon(env, id, int16_t(cell.left + dh), top); };
    // On screen the icon columns end here, with or without an icon, and never reach the base text
    // drawing. In print every column goes on to the code below.
    if (screen) {
        const bool isOperation = mRowKind == kRowOperation, isLine = mRowKind == kRowSousOperation;
        switch (columnId) {
        case kColDisclosure:
            if (isOperation && mRowOperation.splitCount > 0)
                icon(mRowExpanded != 0 ? kIconExpanded : kIconContracted, 0);
            return;
        case kColNote:
            // On a split line, reserved162 plays the part noteRef has on an operation, and
            // reserved164 below that of documentRef.
            if ((isOperation && mRowOperation.noteRef != 0) || (isLine && mRowSousOperation.reserved162 != 0))
                icon(kIconNote, 1);
            return;
        case kColEnclosure:
            if ((isOperation && mRowOperation.documentRef != 0) ||
                (isLine && mRowSousOperation.reserved164 != 0))
                icon(kIconEnclosure, 2);
            return;
        case kColState:
            // The state is added to the first icon's id, so the icons for states 0 to 2 must have
            // consecutive ids in that order. A higher state draws nothing.
            if (isOperation && mRowOperation.state <= 2)
                icon(int16_t(kIconStatePrevu + mRowOperation.state), 0);
            return;
        default:
            break;
        }
    }
    // Sub-row labels hang from a connector. A split line's stroke runs the full cell height to
    // meet the next row's; a complement's stops 7 above the bottom and turns right by 2. With left
    // at 100 the stroke is at 106, the turn ends at 108, and the text cell starts at 108.
    if (columnId == kColLabel && (mRowKind == kRowSousOperation || mRowKind == kRowComplement)) {
        const auto h = int16_t(cell.left + kConnectorInset);
        ::MoveTo(env, h, cell.top);
        if (mRowKind == kRowSousOperation) {
            ::LineTo(env, h, cell.bottom);
        } else {
            ::LineTo(env, h, int16_t(cell.bottom - 7));
            ::LineTo(env, int16_t(h + 2), int16_t(cell.bottom - 7));
        }
        const Rect shifted{cell.top, int16_t(cell.left + kConnectorTextShift), cell.bottom, cell.right};
        CPListWithHeaderView::DrawCell(env, row, columnId, shifted, flags, selected);
        return;
    }
    CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
}

void VRLListView::ComputeBalances()
{
    // The balance of a row is the sum of every listed amount less those below it: the sums
    // from the end are read only as far up as a row asks, so the last page costs a page.
    const int32_t count = mModule->CountRows();
    // One entry more than there are rows: entry n holds the amounts below row n, so the last one
    // is 0 and needs no reading.
    mBalances.assign(size_t(count) + 1, 0.0);
    mBalancesFrom = count;
    mBalancesValid = true;
}

double VRLListView::ListedTotal()
{
    ExtMontantSet totals;
    mModule->GetTotals(&totals);
    double total = totals.first.Total() + totals.second.Total();
    // Opening balances count only when every operation of the account is listed. With some
    // filtered out, the total is just that of the listed amounts.
    if (mModule->GetOperationCount() == int32_t(mCompte->GetOperationCount())) {
        MontantSet report;
        mCompte->GetReport(report);
        total += report.Total();
    }
    return total;
}

// For operations of 10, 20 and 30 in rows 1 to 3 and no opening balance, the total is 60. Asking
// for row 2 reads row 3 only, sets entry 2 to 30 and answers 60 - 30 = 30, which is 10 + 20.
// Asking next for row 1 goes on from there and answers 60 - 50 = 10.
bool VRLListView::GetRunningBalance(int32_t row, double& balance)
{
    if (row < 1 || row > mModule->CountRows() || mModule->GetRowKind(row) != kRowOperation)
        return false;
    // The size test also catches a row count that changed while the flag was still set; without it
    // the index below could miss the vector.
    if (!mBalancesValid || mBalances.size() != size_t(mModule->CountRows()) + 1)
        ComputeBalances();
    OperationRecord operation;
    for (; mBalancesFrom > row; --mBalancesFrom) {
        ListDataItem item;
        mModule->GetRow(mBalancesFrom, item);
        double below = mBalances[size_t(mBalancesFrom)];
        // Split lines and complements pass the sum on unchanged, since their operation's amount
        // already stands for them.
        if (item.kind == kRowOperation) {
            mCompte->GetOperationAt(item.number, operation);
            below += operation.amount;
        }
        mBalances[size_t(mBalancesFrom - 1)] = below;
    }
    balance = ListedTotal() - mBalances[size_t(row)];
    return true;
}

std::vector<CPResourceSet*> VRLListView::ShownNameSets()
{
    return {&mCompte->GetCategoriesSet(), &mCompte->GetModesSet(), &mCompte->GetAffectationsSet(),
            &mCompte->GetTargetsSet(), &mCompte->GetTitresSet()};
}

bool VRLListView::IsShownNameSet(const CPBroadcaster* sender)
{
    for (CPResourceSet* set : ShownNameSets())
        if (sender == static_cast<const CPBroadcaster*>(set))
            return true;
    return false;
}

void VRLListView::ClickCell(int32_t position, int16_t columnId, Point, bool doubleClick, int32_t)
{
    // The list hands over a position from 0, while the module counts its rows from 1.
    const int32_t row = position + 1;
    if (row < 1 || row > mModule->CountRows())
        return;
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    // The disclosure column acts on a single click too, so it is handled before the double-click
    // test.
    if (columnId == kColDisclosure) {
        ListDataItem item;
        mModule->GetRow(row, item);
        if (item.kind == kRowOperation)
            mModule->ObeyCommand(item.expanded != 0 ? kCmdContracter : kCmdDeployer);
        return;
    }
    if (!doubleClick)
        return;
    int32_t command = 0;
    if (columnId == kColNote) {
        command = kCmdShowNote;
    } else if (columnId == kColEnclosure) {
        command = shift ? kCmdShowEnclosure : kCmdOpenEnclosure;
    } else {
        // The counter mode picks the plain double click's command and Shift the alternative. When
        // settling or ticking, Shift edits; in any other mode a plain double click edits and Shift
        // ticks. AdjustCursor follows the same table and must change with it.
        switch (mModule->GetCounterMode()) {
        case kCounterReglement:
            command = shift ? kCmdEditOperation : kCmdRegler;
            break;
        case kCounterPointage:
            command = shift ? kCmdEditOperation : kCmdPointer;
            break;
        default:
            command = shift ? kCmdPointer : kCmdEditOperation;
            break;
        }
    }
    bool enabled = false, checked = false;
    // A command the module does not know, or has disabled at this moment, is dropped silently.
    if (mModule->FindCommandStatus(command, &enabled, &checked) && enabled)
        mModule->ObeyCommand(command);
}

void VRLListView::SelectionChanged()
{
    mModule->BroadcastSelectionChanged();
}

void VRLListView::AdjustCursor(Point where, void* scratch)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    const uint8_t mode = mModule->GetCounterMode();
    if (mode == kCounterReglement && !shift)
        SetCursorEx(kCursorSettle);
    else if ((mode == kCounterPointage && !shift) ||
             (mode != kCounterPointage && mode != kCounterReglement && shift))
        SetCursorEx(kCursorTick);
    else
        CPListWithHeaderView::AdjustCursor(where, scratch);
}

bool VRLListView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kGridHelp);
    GetFrame(area);
    return true;
}

bool VRLListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // Enter is handed over along with Return and Backspace, and the module's answer is returned
    // without trying the base list.
    if (key == kKeyReturn || key == kKeyEnter || key == kKeyBackspace)
        return mModule->HandleKeyPress(key, int16_t(modifiers));
    return CPListWithHeaderView::HandleKeyDown(key, modifiers);
}

// Messages are sorted by class and sender, and each handled class returns early; array messages,
// and whatever matches no branch, reach the base list.
void VRLListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                  void* parameter)
{
    const bool fromModule = sender == static_cast<CPBroadcaster*>(mModule);
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(mCompte)) {
        // The running balances start from the opening balances.
        if (message == kMsgCompteReportChanged)
            RefreshNow();
        return;
    }
    if (messageClass == kMsgClassResourceSet && IsShownNameSet(sender)) {
        // A name the rows show changed: the grid and its pages show the new one, laid out again.
        if (message != kMsgResourceBeginUpdate)
            RefreshNow();
        return;
    }
    if (fromModule && messageClass == kMsgClassModule) {
        if (message == kMsgModuleDevise)
            RefreshNow();
        return;
    }
    if (fromModule && messageClass == kMsgClassList) {
        if (message == kMsgListSortKeys || message == kMsgListStyle)
            RefreshNow();
        return;
    }
    if (fromModule && messageClass == kMsgClassCompteModule) {
        // Only the sums are dropped; they are rebuilt the next time a balance is asked for.
        mBalancesValid = false;
        return;
    }
    if (messageClass == kMsgClassUser) {
        // The parameter points to one byte holding the new setting; a null pointer counts as off.
        const bool on = parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
        if (message == kMsgUserColumnSeparators)
            SetGridLines(on);
        else if (message == kMsgUserRowSeparators)
            SetSeparatorLines(on);
        else if (message == kMsgUserListingEffect)
            SetFullRowSelection(on);
        return;
    }
    if (messageClass == kMsgClassContainer) {
        if (message == kMsgContainerGroupOpened) {
            // The view subscribes to the group now current, then turns redrawing back on after a
            // close turned it off.
            if (CurrentGroupe != nullptr)
                CurrentGroupe->AddListener(this, false);
            SetRedraw(true);
        } else if (message == kMsgContainerGroupClosed) {
            SetRedraw(false);
        }
        return;
    }
    if (messageClass == kArrayMessageClass) {
        // The rows moved or changed, so both the sums and the buffered row are stale. They are
        // dropped before the base list handles the message, in case that asks for cells.
        mBalancesValid = false;
        mRowKind = 0;
    }
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}

namespace {

// A dropped text as the clipboard's is pasted: up to a NUL, if any.
void WriteDroppedText(const std::string& text, CPHandleStream& bytes)
{
    // With no NUL, find returns npos and min picks the full size. A text of "ab", NUL, "cd" gives
    // 2 bytes.
    const std::string_view taken(text.data(), std::min(text.find('\0'), text.size()));
    bytes.WriteBytes(taken.data(), int32_t(taken.size()));
}

} // namespace

bool VRLListView::TextDropped(const std::string& text)
{
    CPHandleStream bytes(true, true);
    WriteDroppedText(text, bytes);
    return mModule->DropRows(bytes);
}

// Runs the text through the same conversion as TextDropped, so the answer given while dragging is
// based on the bytes a drop would paste.
bool VRLListView::WouldTakeText(const std::string& text)
{
    if (mModule == nullptr || mModule->GetCompte() == nullptr)
        return false;
    CPHandleStream bytes(true, true);
    WriteDroppedText(text, bytes);
    return TabTextAddsOperations(*mModule->GetCompte(), bytes);
}

// One importable file is enough for a yes; FilesDropped then deals with each of the others
// separately.
bool VRLListView::WouldTakeFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        CPFileSpec file;
        Str255 refusal;
        if (mModule != nullptr && FileSpecOfHandedPath(path, file, refusal) &&
            mModule->WouldImportDroppedFile(file))
            return true;
    }
    return false;
}

bool VRLListView::FilesDropped(const std::vector<std::string>& paths)
{
    bool taken = false;
    for (const std::string& path : paths) {
        CPFileSpec file;
        Str255 refusal;
        if (!FileSpecOfHandedPath(path, file, refusal)) {
            // The text is captured by value, as the alert runs after this loop's variables are
            // gone.
            port::gui::RunAfterEvent([refusal] { ShowAlert(refusal); });
            continue;
        }
        if (mModule->ImportDroppedFile(file)) {
            taken = true;
            continue;
        }
        // Said once the drop is answered: the program that dragged the file waits for it.
        Str255 message = Str255::FromStringTable(kRegisterMessagesList, kTextDropNotImported);
        // The alert names the file without its folders, converted from the system's path encoding
        // before it fills placeholder 1.
        const std::string shown = std::filesystem::path(path).filename().string();
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(port::FromSystemPath(shown)).GetPtr());
        port::gui::RunAfterEvent([message] { ShowAlert(message); });
    }
    return taken;
}
