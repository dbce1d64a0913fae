// The detail module's commands, keys, find, editing of a line's operation, copy, export, the
// column layout and printing.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/MemoryHandles.h"
#include "foundation/SystemUtilities.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/totals/CriteriaMatching.h"
#include "model/totals/SelectionCriteria.h"
#include "modules/editdialogs/VRLSelectionHandler.h"
#include "modules/register/VRLListWithHeaderCopyAction.h"
#include "modules/register/VRLListWithHeaderExportAction.h"
#include "modules/register/VRLOperationEditActions.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailActions.h"
#include "modules/reports/VRLDetailBottomView.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailFilterAddOns.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailTotauxView.h"
#include "port/sys/Beep.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/TextStyle.h"

#include <memory>

namespace {

// The four key and modifier values below are compared only in HandleListKey, with the key and
// modifiers the list hands over.
constexpr int16_t kKeyEnter = 3;
constexpr int16_t kKeyReturn = 13;
constexpr int16_t kKeyBackspace = 8;
// Masks the modifiers passed to HandleListKey. EditSelection tests GetModifierKeys() with
// kModifierShift instead, so each constant belongs to its own source of modifiers.
constexpr int16_t kModifierShiftKey = 4;
constexpr int16_t kDetailRegisterWordsList = 269;
constexpr int16_t kTextAtteindre = 13; // 26913

// A range test: the operation and split line kinds, with their VAT kinds, must stay together in
// the enumeration. A kind inserted between the two ends would count as an operation line here, and
// so be offered for editing and searched by find.
bool IsOperationLine(uint8_t kind)
{
    return kind >= kOperationPart && kind <= kSousOperationTva;
}

} // namespace

// Null without a group or its record sets, so callers test the result. The set still belongs to
// the group.
CPResourceSet* VRLDetail::GetListColumnsSet()
{
    if (CurrentGroupe == nullptr || CurrentGroupe->GetRecordSets() == nullptr)
        return nullptr;
    return CurrentGroupe->GetRecordSets()->listColumns.get();
}

// Columns are kept in the group's set under one fixed name. A stored record is read into the
// header; without one, the header's defaults are defined and stored under that name for the next
// load. DefineColumns runs on both paths, after the array has its content.
void VRLDetail::LoadListColumns()
{
    if (headerView == nullptr)
        return;
    CPResourceSet* set = GetListColumnsSet();
    const Str255 name = Str255::FromStringTable(kDetailPresentationList, kTextDetailPresentation);
    // An id of 0 stands for no stored record, and also covers a missing set.
    const int16_t id = set != nullptr && set->NameExists(name) ? set->IdByName(name) : 0;
    if (id != 0) {
        // A damaged record gives the default columns.
        try {
            set->ReadArray(id, headerView->GetColumns());
        } catch (const CPException&) {
            // Whatever the failed read left in the array is dropped, so DefineColumns below starts
            // from no columns. This path returns before WriteArray, so the damaged record is not
            // replaced here.
            headerView->RemoveAllColumns();
        } catch (const CPErrorCode&) {
            headerView->RemoveAllColumns();
        }
        headerView->DefineColumns();
        return;
    }
    headerView->DefineColumns();
    // Reached only when no record bears the name: the defaults just defined become the stored
    // presentation.
    if (set != nullptr)
        set->WriteArray(set->NewUniqueId(), name, headerView->GetColumns());
}

// The font id is read back from the header, which turns the name into an id. Listeners get the
// font message even when there is no header and nothing changed.
void VRLDetail::SetFontByName(const Str255& name)
{
    if (headerView != nullptr) {
        headerView->SetFontName(name.GetPtr());
        mFontId = headerView->GetFontId();
    }
    Broadcast(kMsgClassDetail, kMsgDetailFont, nullptr);
}

// Sets the popup as well, so it shows the same currency when the change came from elsewhere.
void VRLDetail::SetDevise(FourCharCode code)
{
    VRLModule::SetDevise(code);
    SetPopupDevise(code);
}

// The list counts rows from 0 and the items array from 1: row 0 is item 1. A selected row past the
// end is dropped, for example row 3 when only 3 items are left. The caller gets copies, in the
// order the list gives its selection.
std::vector<DetailItem> VRLDetail::CollectSelectedItems()
{
    std::vector<DetailItem> items;
    if (listView == nullptr)
        return items;
    std::vector<int32_t> positions;
    listView->CollectSelection(positions);
    for (const int32_t position : positions)
        if (position + 1 <= CountItems())
            items.push_back(mItems.GetItem(uint32_t(position + 1)));
    return items;
}

int32_t VRLDetail::CountSelectedRows()
{
    // Counts the items found rather than the selected rows, so rows past the end of the array do
    // not count.
    return int32_t(CollectSelectedItems().size());
}

// Adds the amount GetItemAmount gives for each selected line. Its income and VAT flags are
// received but play no part in the sum.
MontantDepRec VRLDetail::SumSelectedRows()
{
    MontantDepRec sums;
    for (const DetailItem& item : CollectSelectedItems()) {
        double amount = 0.0;
        bool income = false, tva = false;
        GetItemAmount(item, amount, income, tva);
        sums.PlusAmount(amount);
    }
    return sums;
}

void VRLDetail::RefreshBottomView()
{
    if (bottomView != nullptr)
        bottomView->RefreshNow();
}

// Returns true when the command is known here or to the base module; whether it may run is told
// through enabled. ProcessCommand relies on both answers.
bool VRLDetail::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const std::vector<DetailItem> selected = CollectSelectedItems();
    const bool any = !selected.empty();
    // Only the first selected line decides, because EditSelection and ShowInRegister act on that
    // line alone.
    const bool operation = any && IsOperationLine(selected.front().kind);
    *checked = false;
    switch (command) {
    // Answered here as disabled, so the base module does not get to enable them. ObeyCommand takes
    // the same commands without acting.
    case kCmdImport:
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdBackup:
    case kCmdCut:
    case kCmdPaste:
        *enabled = false;
        return true;
    case kCmdExport:
    case kCmdCopy:
    case kCmdDetailShowEnclosures:
    case kCmdDetailOpenEnclosures:
    case kCmdDetailShowNotes:
        *enabled = any;
        return true;
    case kCmdDetailEdit:
    case kCmdDetailShowInList:
        *enabled = operation;
        return true;
    case kCmdDetailFind:
    case kCmdDetailDevise:
    case kCmdSelectAll:
        *enabled = true;
        return true;
    // The search starts after the first selected row, so it needs a selection as well as criteria.
    case kCmdDetailFindNext:
        *enabled = any && mFindCriteriaSet;
        return true;
    case kCmdDetailShowTotals:
        *enabled = true;
        *checked = mTotalsShown;
        return true;
    default:
        return VRLModule::FindCommandStatus(command, enabled, checked);
    }
}

// Runs the command without asking for its status; ProcessCommand is the way in that checks it
// first. A command added here needs its case in FindCommandStatus too, or the base module decides
// its status.
bool VRLDetail::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdExport:
        ExportList();
        return true;
    case kCmdCopy:
        CopySelection();
        return true;
    case kCmdDetailEdit:
        EditSelection();
        return true;
    case kCmdDetailShowInList:
        ShowInRegister();
        return true;
    case kCmdDetailFind:
        AskFindCriteria();
        return true;
    case kCmdDetailFindNext:
        FindNextFromSelection();
        return true;
    case kCmdDetailShowTotals:
        ToggleTotals();
        return true;
    case kCmdDetailShowEnclosures:
        GetUndoHandler().PostAction(std::make_unique<VRLDetailShowEnclosureAction>(*this));
        return true;
    case kCmdDetailOpenEnclosures:
        GetUndoHandler().PostAction(std::make_unique<VRLDetailOpenEnclosureAction>(*this));
        return true;
    case kCmdDetailShowNotes:
        GetUndoHandler().PostAction(std::make_unique<VRLDetailShowNoteAction>(*this));
        return true;
    case kCmdDetailDevise:
        // Passes the popup's present choice on to the module.
        SetDevise(GetPopupDevise());
        return true;
    case kCmdSelectAll:
        if (listView != nullptr)
            listView->SelectAll(true);
        return true;
    case kCmdImport:
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdBackup:
    case kCmdCut:
    case kCmdPaste:
        // Taken without effect, so they do not reach the base module.
        return true;
    default:
        return VRLModule::ObeyCommand(command);
    }
}

// A disabled or unknown command gives false and nothing runs.
bool VRLDetail::ProcessCommand(int32_t command)
{
    bool enabled = false, checked = false;
    if (!FindCommandStatus(command, &enabled, &checked) || !enabled)
        return false;
    return ObeyCommand(command);
}

// Enter and Return edit the selected line, or show it in the register with Shift. The key counts
// as handled even when its command is disabled, so it does not go on to the list.
bool VRLDetail::HandleListKey(uint8_t key, int16_t modifiers)
{
    if (key == kKeyEnter || key == kKeyReturn) {
        ProcessCommand((modifiers & kModifierShiftKey) != 0 ? kCmdDetailShowInList : kCmdDetailEdit);
        return true;
    }
    if (key == kKeyBackspace) {
        // kCmdClear has no case of its own in this module, so the base module gives its status and
        // carries it out.
        ProcessCommand(kCmdClear);
        return true;
    }
    // The qualified name calls the base list's handler directly, without virtual dispatch, so an
    // override in the list view's class is not entered from here.
    return listView != nullptr && listView->CPListWithHeaderView::HandleKeyDown(uint8_t(key), modifiers);
}

// Acts on the first selected line. A report line opens its account's properties, an operation or
// split line posts an edit action to the undo handler, and other kinds beep.
void VRLDetail::EditSelection()
{
    // The modifier keys are read at this moment, so the edit command goes to the register with
    // Shift down, whichever way it was called.
    if ((GetModifierKeys() & kModifierShift) != 0) {
        ShowInRegister();
        return;
    }
    const std::vector<DetailItem> selected = CollectSelectedItems();
    if (selected.empty())
        return;
    const DetailItem& item = selected.front();
    switch (item.kind) {
    case kReportPointe:
    case kReportEngage:
    case kReportPrevu:
        // The pane is chosen before the properties are shown.
        item.compte->SetPropertiesPane(2);
        item.compte->ShowAccountProperties(nullptr);
        break;
    case kOperationPart:
    case kOperationTva:
        GetUndoHandler().PostAction(
            std::make_unique<VRLCompteEditOperationAction>(*item.compte, item.opNumber));
        break;
    // A split line is reached through both numbers, its operation's and its own.
    case kSousOperationPart:
    case kSousOperationTva:
        GetUndoHandler().PostAction(
            std::make_unique<VRLCompteEditSsOperationAction>(*item.compte, item.opNumber, item.sousOpNumber));
        break;
    default:
        port::Beep();
        break;
    }
}

// Clears the last action when it works on an account the filter no longer counts. Other types of
// action stay, and so do orphaned ones: IsOrphaned is tested before the action is asked for its
// account.
void VRLDetail::DropActionOfComptesLeft()
{
    auto* action = dynamic_cast<VRLCompteAction*>(GetUndoHandler().GetLastAction());
    if (action != nullptr && mFilter != nullptr && !action->IsOrphaned() && !mFilter->CountsCompte(action->GetCompte()))
        GetUndoHandler().ClearLastAction();
}

// Only the operation's number is passed on, so a split line leads to the operation it belongs to.
void VRLDetail::ShowInRegister()
{
    const std::vector<DetailItem> selected = CollectSelectedItems();
    if (selected.empty())
        return;
    const DetailItem& item = selected.front();
    if (!IsOperationLine(item.kind)) {
        port::Beep();
        return;
    }
    item.compte->ShowInRegister(item.opNumber);
}

// Relies on the order of the kinds: those up to kReportPrevu open the account's preferences, those
// from kPlusValuePointee on open its securities module, and those between do nothing.
void VRLDetail::ShowItemSource(const DetailItem& item)
{
    if (item.kind <= kReportPrevu)
        item.compte->ShowPreferences();
    else if (item.kind >= kPlusValuePointee)
        item.compte->OpenTitresModule();
}

void VRLDetail::CopySelection()
{
    if (listView != nullptr)
        GetUndoHandler().PostAction(std::make_unique<VRLListWithHeaderCopyAction>(*listView, GetCopiedDevise()));
}

// The source currency when one is set, otherwise the code of the group's reference currency. With
// neither a source currency nor a group the result is 0.
FourCharCode VRLDetail::GetCopiedDevise()
{
    if (mSourceDevise != 0 || CurrentGroupe == nullptr)
        return mSourceDevise;
    return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
}

void VRLDetail::ExportList()
{
    Str255 title;
    if (listView != nullptr)
        GetUndoHandler().PostAction(
            std::make_unique<VRLListWithHeaderExportAction>(*listView, GetTitle(title)));
}

// The dialog edits a copy, so a cancel leaves the current criteria as they were. An accepted copy
// is handed over before its handles are freed.
void VRLDetail::AskFindCriteria()
{
    if (CurrentGroupe == nullptr) {
        port::Beep();
        return;
    }
    VRLSelectionMask working(mFindCriteria);
    Str255 name = Str255::FromStringTable(kDetailRegisterWordsList, kTextAtteindre);
    if (VRLUserSelectionHandler::RunDialog(*CurrentGroupe, name, working, false, true, true, false))
        SetFindCriteria(working);
    working.FreeHandles();
}

// Reads the records again from the account instead of matching the text shown. A split line is
// tested together with its operation, and lines that are not operations never match.
bool VRLDetail::MatchesFind(const DetailItem& item, Handle criteria)
{
    if (!IsOperationLine(item.kind))
        return false;
    OperationRecord op;
    InitOperation(op);
    item.compte->GetOperationAt(item.opNumber, op);
    if (item.kind == kOperationPart || item.kind == kOperationTva)
        return MatchOperationCriteria(*item.compte, op, criteria);
    SousOperationRecord sous;
    InitSousOperationOf(sous, op);
    item.compte->GetSousOperationAt(item.sousOpNumber, sous);
    return MatchCriteria(*item.compte, op, sous, criteria);
}

// Searches from the row after afterRow to the end, without going round to the top. It beeps and
// leaves the selection alone when there are no criteria or no match.
void VRLDetail::FindNext(int32_t afterRow)
{
    Handle criteria = nullptr;
    try {
        if (CurrentGroupe != nullptr)
            mFindCriteria.EncodeWithGroupeSets(criteria, *CurrentGroupe);
    } catch (const CPException&) {
        // Criteria that cannot be encoded are treated like none: the test below beeps and stops.
        criteria = nullptr;
    }
    if (criteria == nullptr) {
        port::Beep();
        return;
    }
    CPStackHandle owner(criteria);
    // Split lines shown as lines of their own are each found by their own fields.
    FitCriteriaToDetailLines(criteria, mFilter != nullptr && mFilter->IsShowSousOperations());
    // Rows count from 0 and items from 1: after row 4 the first row tried is 5, which is item 6.
    for (int32_t row = afterRow + 1; row < CountItems(); ++row) {
        if (!MatchesFind(mItems.GetItem(uint32_t(row + 1)), criteria))
            continue;
        if (listView != nullptr) {
            listView->SelectOnly(row);
            listView->ScrollToSelection();
        }
        return;
    }
    port::Beep();
}

// Starts after the first selected row, even when several are selected. Without a selection nothing
// happens, not even a beep.
void VRLDetail::FindNextFromSelection()
{
    int32_t position = 0;
    if (listView != nullptr && listView->GetFirstSelected(position))
        FindNext(position);
}

// Stacks the bands from header to footer, each overlapping the one above by one unit. With a
// header ending at 50, totals 30 high and titles 18 high, the totals take 50 to 80, the titles 79
// to 97, and the list starts at 96.
VRLDetail::PrintBands VRLDetail::ComputePrintBands(const Rect& pageRect)
{
    PrintBands bands;
    GetPrintHeaderRect(pageRect, bands.header);
    GetPrintFooterRect(pageRect, bands.footer);
    const int16_t left = int16_t(pageRect.left + 1), right = int16_t(pageRect.right - 1);
    const int16_t totalsHeight = totauxView != nullptr && mTotalsShown ? totauxView->GetHeight() : 0;
    const int16_t columnsHeight = headerView != nullptr ? headerView->GetPrintHeight() : 0;
    bands.totals = Rect{bands.header.bottom, left, int16_t(bands.header.bottom + totalsHeight), right};
    // Without totals there is nothing to overlap, so the titles start right at the header's end.
    const int16_t columnsTop = int16_t(totalsHeight > 0 ? bands.totals.bottom - 1 : bands.header.bottom);
    bands.columns = Rect{columnsTop, left, int16_t(columnsTop + columnsHeight), right};
    bands.list = Rect{int16_t(bands.columns.bottom - 1), left, bands.footer.top, right};
    return bands;
}

// Finishes the count in one call, repeating the stepwise count until it reports completion.
void VRLDetail::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    if (!CountFirstPages(pageRect, across, down, acrossFirst))
        while (!CountMorePages(across, down)) {
        }
}

// Returns true when the count is complete, false when CountMorePages must go on with it. The list
// is measured in the first page's band, with the totals taken off.
bool VRLDetail::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = false;
    if (listView == nullptr)
        return true;
    const bool complete = listView->CountFirstPages(ComputePrintBands(pageRect).list, across, down, acrossFirst);
    // The list's own answers for width and order are replaced: DrawPrintPage fits the columns to
    // the page, so there is one page across.
    across = 1;
    acrossFirst = false;
    return complete;
}

uint32_t VRLDetail::GetPrintedState()
{
    return listView != nullptr ? listView->GetPrintedState() : 0;
}

// True without a list, which also ends the loop in CountPages.
bool VRLDetail::CountMorePages(int16_t& across, int16_t& down)
{
    across = 1;
    return listView == nullptr || listView->CountMorePages(across, down);
}

void VRLDetail::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    PrintBands bands = ComputePrintBands(pageRect);
    Str255 title;
    GetTitle(title);
    Str255 devise;
    DrawPrintHeader(env, bands.header, title.GetPtr(), PrintedDeviseNote(devise));
    DrawPrintFooter(job, page, env, bands.footer);
    // Printing without a page object counts as the first page.
    const bool first = page == nullptr || page->GetNumber() <= 1;
    if (first && totauxView != nullptr && mTotalsShown) {
        totauxView->PrintPanel(env, bands.totals);
    } else {
        // Later pages start with the column titles under the page header. Their list keeps the
        // first page's height: the rows of a page follow from the page's number.
        const int16_t shift = int16_t(bands.columns.top - bands.header.bottom);
        bands.columns.top = int16_t(bands.columns.top - shift);
        bands.columns.bottom = int16_t(bands.columns.bottom - shift);
        bands.list.top = int16_t(bands.list.top - shift);
        bands.list.bottom = int16_t(bands.list.bottom - shift);
    }
    // One fit for every page: each column as wide as its texts need, the label taking the rest.
    if (listView != nullptr)
        listView->EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1, CountItems());
    if (headerView != nullptr)
        headerView->PrintPage(job, page, env, bands.columns);
    if (listView != nullptr)
        listView->PrintPage(job, page, env, bands.list);
}
