/*
 * Draws the rows of a standard list from a cache of one row: LoadRow fills the kind, account and
 * records through the deriving class, and the colour, text and icon code reads them from there. A
 * row number equal to mRow means the cache is current, so a message that can change the rows must
 * set mRow back to 0. Font, size, sort keys and colour mode come from the owner, whose messages
 * arrive in ListenToMessage with those of the container, the user settings and the array. The
 * corner button's view sends its menu choices to the same owner, so the two views meet only
 * through it.
 */
#include "modules/reports/views/VRLStdListView.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/reports/views/VRLStdListHeaderView.h"
#include "modules/reports/views/VRLStdListOwner.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextStyle.h"

#include <string>

namespace {

constexpr FourCharCode kMsgClassUser = FourCharHi("USER");
constexpr int32_t kMsgUserColumnSeparators = 7;
constexpr int32_t kMsgUserRowSeparators = 8;
constexpr int32_t kMsgUserListingEffect = 9;
// A message number means something only together with its class: 1 is a group opening here, but a
// changed sort order in the owner's class.
constexpr int32_t kMsgContainerGroupOpened = 1;
constexpr int32_t kMsgContainerGroupClosed = 2;
constexpr uint8_t kPointedDateCriterion = 1;
constexpr int16_t kMenuSizeWithoutText = 12;

} // namespace

VRLStdListView::VRLStdListView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& frame, uint32_t childId)
    : CPListWithHeaderView(parent, frame, childId), mOwner(owner)
{
    InitOperation(mOperation);
    InitSousOperation(mSousOperation);
    owner->SetListView(this);
    // This subscription lets a list built without a group hear of one opening later and attach to
    // it.
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    owner->AddListener(this, false);
    // Without an open group the list keeps the framework's display options until one opens.
    if (CurrentGroupe != nullptr) {
        CurrentGroupe->AddListener(this, false);
        // The three options feed the same setters, in the same order, that user messages 7, 8 and
        // 9 drive later in ListenToMessage.
        SetGridLines(CurrentGroupe->GetNumberFieldOption1());
        SetSeparatorLines(CurrentGroupe->GetNumberFieldOption2());
        SetFullRowSelection(CurrentGroupe->GetNumberFieldOption3());
    }
}

VRLStdListView::~VRLStdListView()
{
    // Another list may have recorded itself with the owner since, so only this view's own entry is
    // cleared. The owner must still be alive here.
    if (mOwner->GetListView() == this)
        mOwner->SetListView(nullptr);
}

CPListHeaderView* VRLStdListView::GetHeaderView()
{
    return mOwner->GetHeaderView();
}

int16_t VRLStdListView::GetCellTextSize()
{
    return mOwner->GetTextSize();
}

// Font and size are copied once per drawing pass for PrepareRowStyle; a value changed in the owner
// reaches the row text at the next BeginDraw.
void VRLStdListView::BeginDraw()
{
    // Amounts take the open group's decimals and separator as they are written (FormatAmount).
    mFontId = mOwner->GetFontId();
    mTextSize = mOwner->GetTextSize();
}

// Refills the cache for one row. The row number is cleared first and set last, so a failure on the
// way leaves mRow at 0 and the next request loads again instead of mixing two rows. Kind 0 then
// tells PrepareRowStyle to colour nothing.
bool VRLStdListView::LoadRow(int32_t row)
{
    mRow = 0;
    mKind = 0;
    VRLCompte* compte = nullptr;
    if (!GetRowCompte(row, compte))
        return false;
    // GetRowRecords fills the split line only for kind 2, so without this reset an operation row
    // would still carry the split line of the row loaded before it.
    InitOperation(mOperation);
    InitSousOperationOf(mSousOperation, mOperation);
    int32_t operationNumber = 0, sousNumber = 0;
    mExpanded = 0;
    mCompte = compte;
    // Kind and account go in by reference and the deriving list may change them. A null account
    // counts as a failure because CurrentRow dereferences it.
    if (!GetRowRecords(row, mKind, mCompte, mOperation, operationNumber, mSousOperation, sousNumber,
                       mExpanded) ||
        mCompte == nullptr) {
        mKind = 0;
        return false;
    }
    mRow = row;
    return true;
}

void VRLStdListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    Rect shifted = rect;
    // On paper the row moves down by 2 and keeps its height: top 100 and bottom 114 become 102 and
    // 116.
    if (IsPrinting()) {
        shifted.top = int16_t(shifted.top + 2);
        shifted.bottom = int16_t(shifted.bottom + 2);
    }
    // The row is loaded even when mRow already matches, so each drawing starts from fresh records;
    // the cells and style that follow can then use the cache. A row that cannot be loaded is not
    // drawn.
    if (LoadRow(row))
        CPListWithHeaderView::DrawRow(env, row, shifted, selected);
}

void VRLStdListView::DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    if (row == mRow || LoadRow(row))
        CPListWithHeaderView::DrawSelection(env, row, rect, selected);
}

// Needs a loaded row, since CurrentRow dereferences the account; PrepareRowStyle ensures it by
// testing mKind first.
void VRLStdListView::SetRowColour(CPGraphicEnv& env)
{
    // A standard list colours by modes 0 to 4 and by allocation (8): the others leave the row
    // black.
    const uint8_t mode = mOwner->GetColorMode();
    if (mode > kRowColourByMode && mode != kRowColourByAffectation) {
        SetForeColor(env, 0, 0, 0);
        return;
    }
    SetOperationListRowColour(env, CurrentRow(), mode);
}

void VRLStdListView::PrepareRowStyle(CPGraphicEnv& env, int32_t row)
{
    if (row != mRow)
        LoadRow(row);
    uint8_t primary = 0, secondary = 0;
    mOwner->GetSortCriteria(primary, secondary);
    ResetGraphicEnv(env);
    bool underline = false;
    if (IsColorContext(env) && mKind != 0) {
        SetRowColour(env);
        // The underline marks operations with no pointed date, and only while that date is the
        // primary key: with primary 1, an operation whose pointedDate is 0 is underlined, a split
        // line never is.
        underline =
            mKind == kStdRowOperation && primary == kPointedDateCriterion && mOperation.pointedDate == 0;
    }
    SetTextStyle(env, mFontId, mTextSize, underline ? kTextStyleUnderline : 0, 0);
}

// Any kind other than 2 or 3 comes out as an operation, which is why GetCellText filters the kinds
// before it calls this.
OperationListRow VRLStdListView::CurrentRow()
{
    OperationListRow row{OperationListRow::kOperation, *mCompte, mOperation, mSousOperation, mExpanded != 0};
    if (mKind == kStdRowSousOperation)
        row.kind = OperationListRow::kSousOperation;
    else if (mKind == kStdRowComplement)
        row.kind = OperationListRow::kComplement;
    return row;
}

Str255& VRLStdListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    text.InitEmpty();
    if ((row != mRow && !LoadRow(row)) || mCompte == nullptr)
        return text;
    if (mKind != kStdRowOperation && mKind != kStdRowSousOperation && mKind != kStdRowComplement)
        return text;
    GetOperationListCellText(CurrentRow(), columnId, text);
    return text;
}

void VRLStdListView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                              uint16_t flags, bool selected)
{
    // On screen an operation's note, attachment and state are icons; on paper their letters.
    if (!IsPrinting() && mKind == kStdRowOperation && row == mRow) {
        switch (columnId) {
        case kColNote:
            // The return below applies with or without a note: the base class is not asked, so a
            // cell without one stays empty.
            if (mOperation.noteRef != 0)
                DrawRegisterIcon(env, kIconNote, int16_t(cell.left + 3), int16_t(cell.bottom - 12));
            return;
        case kColEnclosure:
            if (mOperation.documentRef != 0)
                DrawRegisterIcon(env, kIconEnclosure, int16_t(cell.left + 4), int16_t(cell.bottom - 12));
            return;
        case kColState:
            // The state icons follow one another from kIconStatePrevu, so state 2 draws the icon
            // numbered two higher. A state above 2 leaves the cell empty.
            if (mOperation.state <= 2)
                DrawRegisterIcon(env, int16_t(kIconStatePrevu + mOperation.state), int16_t(cell.left + 2),
                                 int16_t(cell.bottom - 10));
            return;
        default:
            break;
        }
    }
    CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
}

void VRLStdListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                     void* parameter)
{
    if (messageClass == kMsgClassStdList) {
        if (sender == static_cast<CPBroadcaster*>(mOwner) &&
            (message == kMsgStdListSortChanged || message == kMsgStdListFontChanged)) {
            // After a sort the same row number can stand for another operation, so the cached row
            // no longer counts.
            mRow = 0;
            if (message == kMsgStdListFontChanged)
                RowHeightChanged();
            else
                RefreshNow();
        }
        return;
    }
    if (messageClass == kMsgClassUser) {
        // The parameter points at one byte, nonzero for on; a null pointer counts as off.
        const bool on = parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
        if (message == kMsgUserColumnSeparators)
            SetGridLines(on);
        else if (message == kMsgUserRowSeparators)
            SetSeparatorLines(on);
        else if (message == kMsgUserListingEffect)
            SetFullRowSelection(on);
        else
            return;
        RefreshNow();
        return;
    }
    if (messageClass == kMsgClassContainer) {
        if (message == kMsgContainerGroupOpened) {
            if (CurrentGroupe != nullptr)
                CurrentGroupe->AddListener(this, false);
            SetRedraw(true);
        } else if (message == kMsgContainerGroupClosed) {
            // Drawing stays off from here until the next group opens.
            SetRedraw(false);
        }
        return;
    }
    // Rows may have been added, removed or moved, so the cache is dropped before the base class
    // reacts and possibly draws.
    if (messageClass == kArrayMessageClass)
        mRow = 0;
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}

VRLStdListDisplayView::VRLStdListDisplayView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                                             const port::gui::DeviceRect& frame, uint32_t childId)
    : OperationListCornerView(parent, frame, childId), mOwner(owner)
{
    owner->SetDisplayView(this);
}

VRLStdListDisplayView::~VRLStdListDisplayView()
{
    if (mOwner->GetDisplayView() == this)
        mOwner->SetDisplayView(nullptr);
}

CPListHeaderView* VRLStdListDisplayView::GetColumnsHeader()
{
    // The cast gives null both when no header is recorded and when it is of another class, so
    // callers must expect null.
    return dynamic_cast<VRLStdListHeaderView*>(mOwner->GetHeaderView());
}

int16_t VRLStdListDisplayView::GetListFontId()
{
    return mOwner->GetFontId();
}

int16_t VRLStdListDisplayView::GetListFontSize()
{
    return mOwner->GetTextSize();
}

CPResourceSet* VRLStdListDisplayView::GetGroupPresentations()
{
    return mOwner->GetGroupPresentations();
}

CPResourceSet* VRLStdListDisplayView::GetComptePresentations()
{
    return mOwner->GetComptePresentations();
}

void VRLStdListDisplayView::ToggleColumn(int16_t id)
{
    if (auto* header = dynamic_cast<VRLStdListHeaderView*>(mOwner->GetHeaderView()))
        header->ToggleColumnById(id);
}

void VRLStdListDisplayView::ChooseFont(const Str255& name)
{
    mOwner->SetFontName(name.GetPtr());
}

void VRLStdListDisplayView::ChooseFontSize(int16_t size)
{
    // A size of 0 or less becomes 12, while 14 stays 14.
    mOwner->SetTextSize(size > 0 ? size : kMenuSizeWithoutText);
}

void VRLStdListDisplayView::PresentationApplied(CPListHeaderView& header, bool origin)
{
    // With origin the header is emptied first and DefineColumns starts from nothing; otherwise it
    // works on the columns already there.
    if (origin)
        header.RemoveAllColumns();
    if (auto* list = dynamic_cast<VRLStdListHeaderView*>(&header))
        list->DefineColumns();
}
