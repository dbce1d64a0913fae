/*
 * Shows a list of rows drawn by its owner, turning calls from a native list control into the
 * drawing, click, key and drag methods of this class. The control counts positions from 0, while
 * rows for drawing, printing and visibility count from 1, so code crossing between them adds or
 * subtracts 1. Painting comes in through DrawItem and printing through PrintRows, and both end in
 * DrawRowBackground and DrawRow. Changes to rows call PrintedStateChanged, and changes to the
 * selection report through SelectionChanged. The row height depends on whether printing is under
 * way, so page arithmetic must run in the printing state.
 */
#include "ui/views/CPListView.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/SystemColors.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/ViewGeometry.h"

#include <algorithm>

namespace {

// Separators on screen run at least to this horizontal coordinate, so they continue past the end
// of a narrow row.
constexpr int16_t kSeparatorMinimumEnd = 2000;
constexpr int32_t kWheelNotch = 120;

// Ids start at 1, so the zero that AcceptsDrag begins with matches no list numbered here.
uint32_t NextObjectId()
{
    static uint32_t last = 0;
    return ++last;
}

} // namespace

CPListView::CPListView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame, uint32_t, int32_t)
    : CPPane(nullptr), CPDroppable(this), mObjectId(NextObjectId())
{
    // The control gets this object as its handler while the object is still being built. A
    // callback made during this call would reach the overrides of CPListView, not those of a
    // derived class.
    mControl = std::make_unique<port::gui::OwnerDrawnList>(
        parent, frame, static_cast<port::gui::OwnerDrawnListHandler*>(this));
    // Points into the control, so it may be used only as long as mControl lives.
    mWindow = &mControl->Window();
}

CPListView::~CPListView() = default;

int32_t CPListView::GetRowCount()
{
    return mControl->GetItemCount();
}

int32_t CPListView::SetRowCount(int32_t n)
{
    PrintedStateChanged();
    // A negative count empties the list.
    mControl->SetItemCount(std::max<int32_t>(n, 0));
    RefreshNow();
    return n;
}

void CPListView::Clear()
{
    // Scrolls back to the top before the rows go, while position 0 can still exist.
    mControl->EnsureVisible(0);
    SetRowCount(0);
}

bool CPListView::Suspend()
{
    // Redrawing stays off until Resume, so each Suspend needs its Resume or the list stops showing
    // changes.
    SetRedraw(false);
    return CPList::Suspend();
}

bool CPListView::Resume()
{
    SetRedraw(true);
    return CPList::Resume();
}

// Takes a position counted from 0 and returns that of the last row inserted: 3 rows at position 5
// take 5 to 7, and 7 comes back. With nothing to insert, the position returns unchanged.
int32_t CPListView::InsertRows(int32_t count, int32_t position)
{
    if (count <= 0)
        return position;
    PrintedStateChanged();
    mControl->InsertItems(position, count);
    return position + count - 1;
}

int32_t CPListView::DeleteRows(int32_t count, int32_t position)
{
    PrintedStateChanged();
    // The position stays the same on each pass because the rows below move up into the gap.
    for (int32_t i = 0; i < count; ++i)
        mControl->DeleteItem(position);
    RefreshNow();
    return GetRowCount();
}

// Takes a row counted from 1; the control wants its position, one less.
void CPListView::RowChanged(int32_t row)
{
    PrintedStateChanged();
    mControl->RedrawItem(row - 1);
}

void CPListView::RefreshAll()
{
    PrintedStateChanged();
    mControl->RedrawAll();
}

int16_t CPListView::GetRowHeight()
{
    // Anything that divides a height by this value gets a different answer on paper than on
    // screen, which is why CountPages switches the state first.
    return IsPrinting() ? kPrintRowHeight : kScreenRowHeight;
}

void CPListView::RefreshNow()
{
    PrintedStateChanged();
    CPPane::RefreshNow();
}

void CPListView::RowHeightChanged()
{
    PrintedStateChanged();
    mControl->SetItemCount(mControl->GetItemCount());
}

void CPListView::SelectRow(int32_t position, bool selected)
{
    mControl->SetSelected(position, selected);
    SelectionChanged();
}

void CPListView::SelectOnly(int32_t position)
{
    // The old selection is cleared first, and SelectionChanged runs once after both steps, so it
    // sees the final state.
    mControl->SelectAll(false);
    mControl->SetSelected(position, true);
    SelectionChanged();
}

void CPListView::SelectAll(bool selected)
{
    mControl->SelectAll(selected);
    SelectionChanged();
}

bool CPListView::IsRowSelected(int32_t position)
{
    return mControl->IsSelected(position);
}

void CPListView::ScrollToSelection()
{
    const int32_t first = mControl->NextSelected(0);
    if (first >= 0)
        mControl->EnsureVisible(first);
}

int32_t CPListView::GetFirstVisibleRow()
{
    return mControl->GetTopIndex() + 1;
}

int32_t CPListView::GetLastVisibleRow()
{
    // One row beyond the full page is included, as it may show in part. With top index 4 and 10
    // rows a page the result is row 15, or the last row of a shorter list.
    return std::min(mControl->GetTopIndex() + mControl->CountPerPage() + 1, mControl->GetItemCount());
}

void CPListView::SetRedraw(bool on)
{
    mWindow->SetRedraw(on);
}

void CPListView::SetSeparatorLines(bool on)
{
    mSeparatorLines = on;
    RefreshNow();
}

void CPListView::SetFullRowSelection(bool on)
{
    mFullRowSelection = on;
    RefreshNow();
}

void CPListView::EraseArea(CPGraphicEnv& env, const Rect& rect)
{
    EraseRect(env, rect);
}

void CPListView::DrawRowBackground(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    // Paper keeps its own background, so a printed row gets no fill.
    if (IsPrinting())
        return;
    FillRowBackground(env, rect, 0, selected, mFullRowSelection, row);
    ResetColors(env);
}

void CPListView::DrawSelection(CPGraphicEnv& env, int32_t, const Rect& rect, bool)
{
    DrawSelectionFrame(env, rect);
}

void CPListView::RefreshRows(int32_t)
{
    RefreshNow();
}

bool CPListView::HasSelection()
{
    return mControl->NextSelected(0) >= 0;
}

bool CPListView::HasSingleSelection()
{
    return mControl->CountSelected() == 1;
}

// The position is overwritten even when nothing is selected, and is then negative; HandleKeyDown
// relies on that.
bool CPListView::GetFirstSelected(int32_t& position)
{
    position = mControl->NextSelected(0);
    return position >= 0;
}

bool CPListView::GetNextSelected(int32_t& position)
{
    position = mControl->NextSelected(position);
    return position >= 0;
}

void CPListView::CollectSelection(std::vector<int32_t>& positions)
{
    positions.clear();
    // The search includes its starting position, so it goes on from p + 1. The positions come out
    // in ascending order, which DrawDragOutline needs to find runs.
    for (int32_t p = mControl->NextSelected(0); p >= 0; p = mControl->NextSelected(p + 1))
        positions.push_back(p);
}

Rect& CPListView::GetRowRect(int32_t row, Rect& rect)
{
    rect = ToRect(mControl->GetItemRect(row - 1));
    return rect;
}

// Moves the selected rows together before position target. The loop reads the selection by the
// positions held before any move, so MoveRow must leave the control's selection marks where they
// are.
void CPListView::MoveSelectedRowsTo(int32_t target)
{
    BeginReorder();
    int32_t moved = 0;
    for (int32_t r = mControl->NextSelected(0); r >= 0; r = mControl->NextSelected(r)) {
        // Without this the next search, which starts at r again, would find the same row forever.
        SelectRow(r, false);
        if (r < target) {
            // Each earlier downward move took a row from above r, so r now lies that much higher;
            // target - 1 allows for the row's own removal. Rows 1 and 3 moved to 5 give MoveRow(1,
            // 4), then MoveRow(2, 4).
            MoveRow(r - moved, target - 1);
            ++moved;
        } else if (r > target) {
            MoveRow(r, target);
            // The next row goes below the one just placed, keeping their order: rows 5 and 7 moved
            // to 2 give MoveRow(5, 2), then MoveRow(7, 3).
            ++target;
        }
    }
    EndReorder();
}

void CPListView::ScrollToTop()
{
    mControl->EnsureVisible(0);
}

void CPListView::ScrollToEnd()
{
    mControl->EnsureVisible(mControl->GetItemCount() - 1);
}

void CPListView::ScrollToOffset(int32_t n)
{
    // The first visible row counts from 1, so this is the position n below the top one; n = 0
    // names the top row itself.
    mControl->EnsureVisible(GetFirstVisibleRow() + n - 1);
}

bool CPListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    const bool shift = (modifiers & kModifierShift) != 0;
    const int16_t height = GetRowHeight();
    const int32_t count = GetRowCount();
    // Stays negative when nothing is selected, which the cases below test for.
    int32_t p = -1;
    GetFirstSelected(p);
    switch (key) {
    case port::gui::kKeyPageUp:
        // The height test guards the division. A view 100 high with rows of 18 moves the selection
        // by 5 rows, stopping at the first.
        if (height > 0 && p > 0)
            SelectOnly(std::max(0, p - GetHeight() / height));
        ScrollToSelection();
        return true;
    case port::gui::kKeyPageDown:
        if (height > 0 && p >= 0 && p < count - 1)
            SelectOnly(std::min(p + GetHeight() / height, count - 1));
        ScrollToSelection();
        return true;
    // End and Home move the view and leave the selection alone.
    case port::gui::kKeyEnd:
        ScrollToEnd();
        return true;
    case port::gui::kKeyHome:
        ScrollToTop();
        return true;
    case port::gui::kKeyUp:
        // Shift extends the selection upwards from its first row; without it the selection becomes
        // a single row.
        if (shift && p > 0)
            SelectRow(p - 1, true);
        else
            SelectOnly(p > 0 ? p - 1 : 0);
        ScrollToSelection();
        return true;
    case port::gui::kKeyDown:
        if (shift && p >= 0) {
            std::vector<int32_t> selection;
            CollectSelection(selection);
            // Shift extends downwards from the last selected row. The selection cannot be empty
            // here, because p >= 0 means one was found.
            if (selection.back() + 1 < count)
                SelectRow(selection.back() + 1, true);
        } else {
            SelectOnly(p >= 0 && p < count - 1 ? p + 1 : count - 1);
        }
        ScrollToSelection();
        return true;
    default:
        return CPFocusHandler::HandleKeyDown(key, modifiers);
    }
}

bool CPListView::HandleKeyPress(uint8_t key, int16_t modifiers)
{
    return HandleKeyDown(key, modifiers);
}

void CPListView::WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t)
{
    // The top row moves by the lines turned, in both directions.
    if (vertical)
        mControl->SetTopIndex(mControl->GetTopIndex() - delta);
}

int16_t CPListView::RowsPerPage(int16_t top, int16_t bottom)
{
    const int16_t height = GetRowHeight();
    // Gives 0 for a row height below 1, so callers raise the result to at least 1 before dividing
    // by it or stepping with it.
    return height < 1 ? 0 : int16_t((bottom - top) / height);
}

void CPListView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // The state is put back below, since counting can happen while the list is only on screen.
    const bool printing = mPrinting;
    mPrinting = true; // pages are counted at the printed row height
    const int16_t perPage = std::max<int16_t>(1, RowsPerPage(pageRect.top, pageRect.bottom));
    mPrinting = printing;
    across = 1;
    // Rounds up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages. An empty list still counts as
    // one page, and the result is capped to fit 16 bits.
    down =
        int16_t(std::min<int32_t>(INT16_MAX, std::max<int32_t>(1, (GetRowCount() + perPage - 1) / perPage)));
    acrossFirst = false;
}

// Past page 1 this continues after the rows PrintRows printed last, so it suits pages taken in
// order. PrintRows works out its own first row instead.
int32_t CPListView::FirstRowOfPage(int16_t page)
{
    if (page <= 1 || mNextPrintRow < 1)
        return 1;
    return mNextPrintRow;
}

int32_t CPListView::LastRowOfPage(int16_t, int16_t top, int16_t bottom, int32_t first)
{
    const int16_t perPage = std::max<int16_t>(1, RowsPerPage(top, bottom));
    // In an empty list this gives 0, below the first row, so the loop in PrintRows draws nothing.
    return std::min<int32_t>(first + perPage - 1, GetRowCount());
}

void CPListView::DrawSeparator(CPGraphicEnv& env, const Rect& rect, int16_t right)
{
    ResetColors(env);
    SetForeToSystemColor(env, port::gui::kColorButtonFace);
    // The pixels of a line from left to right (its end left out) as one filled rectangle: a
    // list draws one under every row, and a line is plotted pixel by pixel.
    const auto v = int16_t(rect.bottom - 1);
    if (right > rect.left) {
        PaintRect(env, {v, rect.left, rect.bottom, right});
        ::MoveTo(env, right, v);
    } else {
        ::MoveTo(env, rect.left, v);
        ::LineTo(env, right, v);
    }
    SetForeColor(env, 0, 0, 0);
}

void CPListView::PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page)
{
    if (!IsPrinting())
        return;
    // Every page starts where its number says, so pages printed alone or out of order show
    // their own rows, with at least one row a page.
    const int16_t perPage = std::max<int16_t>(1, RowsPerPage(pageRect.top, pageRect.bottom));
    // With 20 rows a page, page 3 starts at (3 - 1) * 20 + 1 = 41; page numbers below 1 count as
    // page 1.
    const int32_t first = (std::max<int32_t>(page, 1) - 1) * perPage + 1;
    const int16_t height = GetRowHeight();
    const int32_t last = LastRowOfPage(page, pageRect.top, pageRect.bottom, first);
    ResetGraphicEnv(env);
    for (int32_t row = first; row <= last; ++row) {
        const Rect rect{int16_t(pageRect.top + (row - first) * height), int16_t(pageRect.left + 1),
                        int16_t(pageRect.top + (row - first + 1) * height), int16_t(pageRect.right + 1)};
        DrawRowBackground(env, row, rect, false);
        DrawRow(env, row, rect, false);
        if (mSeparatorLines)
            DrawSeparator(env, rect, rect.right);
    }
    mNextPrintRow = last + 1;
    ResetGraphicEnv(env);
}

void CPListView::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    BeginDraw();
    // Without a page object the first page is printed.
    PrintRows(env, pageRect, page ? page->GetNumber() : 1);
    EndDraw();
}

bool CPListView::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    if (command != kCmdSelectAll)
        return false;
    if (enabled)
        *enabled = true;
    return true;
}

bool CPListView::ObeyCommand(int32_t command)
{
    if (command != kCmdSelectAll)
        return false;
    SelectAll(true);
    return true;
}

// The count must agree with AddItemFlavors, which takes items numbered from 1: a single item for
// the whole selection, or one for each selected row.
int32_t CPListView::CountDragItems()
{
    return mDragSelectionAsOne ? 1 : mControl->CountSelected();
}

void CPListView::AddRowDragData(DragReference drag, int16_t item, int32_t)
{
    // The id marks the drag as coming from this list; AcceptsDrag compares it with its own.
    AddFlavor(drag, item, kFlavorSelf, sizeof(mObjectId), &mObjectId, 0);
}

void CPListView::AddSelectionDragData(DragReference drag, int16_t item, const std::vector<int32_t>&)
{
    AddFlavor(drag, item, kFlavorSelf, sizeof(mObjectId), &mObjectId, 0);
}

void CPListView::AddItemFlavors(DragReference drag, int16_t item)
{
    std::vector<int32_t> selection;
    CollectSelection(selection);
    if (mDragSelectionAsOne)
        AddSelectionDragData(drag, item, selection);
    else if (item >= 1 && size_t(item) <= selection.size())
        AddRowDragData(drag, item, selection[size_t(item - 1)]);
}

void CPListView::DrawDragOutline(DragReference, Rect, int32_t item, int32_t, CPGraphicEnv& env)
{
    std::vector<int32_t> selection;
    CollectSelection(selection);
    const int32_t firstVisible = GetFirstVisibleRow() - 1, lastVisible = GetLastVisibleRow() - 1;
    // Takes positions counted from 0 and cuts the range to the visible rows; a range wholly out of
    // view draws nothing.
    auto frameRows = [&](int32_t from, int32_t to) {
        from = std::max(from, firstVisible);
        to = std::min(to, lastVisible);
        if (from > to)
            return;
        Rect top, bottom;
        GetRowRect(from + 1, top);
        GetRowRect(to + 1, bottom);
        FrameDragRect(env, {top.top, top.left, bottom.bottom, top.right});
    };
    if (!mDragSelectionAsOne) {
        if (item >= 1 && size_t(item) <= selection.size())
            frameRows(selection[size_t(item - 1)], selection[size_t(item - 1)]);
        return;
    }
    // Neighbouring rows share one frame: positions 2, 3, 4 and 7 give a frame around 2 to 4 and
    // another around 7.
    for (size_t i = 0; i < selection.size();) {
        size_t j = i;
        while (j + 1 < selection.size() && selection[j + 1] == selection[j] + 1)
            ++j;
        frameRows(selection[i], selection[j]);
        i = j + 1;
    }
}

void CPListView::FrameDragRect(CPGraphicEnv& env, const Rect& rect)
{
    FrameRect(env, rect);
}

void CPListView::Beep()
{
    ::Beep();
}

// Accepts only rows dragged from this same list, and only while it allows reordering.
bool CPListView::AcceptsDrag(DragReference drag, int32_t item)
{
    if (!CanReorderByDrag())
        return false;
    uint32_t datum = 0;
    return GetFlavorData(drag, item, kFlavorSelf, sizeof(datum), &datum) && datum == mObjectId;
}

void CPListView::PaintNow()
{
    mWindow->PaintNow(true);
}

void CPListView::DrawItem(port::gui::DrawContext& context, int32_t position,
                          const port::gui::DeviceRect& area, bool selected, bool whole)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    const Rect rect = ToRect(area);
    const int32_t row = position + 1;
    BeginDraw();
    // With full-row selection the background itself shows the selection, so any change means
    // drawing the whole row. Otherwise a partial request draws just the selection frame over the
    // row as it stands.
    if (whole || mFullRowSelection) {
        DrawRowBackground(env, row, rect, selected);
        DrawRow(env, row, rect, selected);
        if (mSeparatorLines)
            DrawSeparator(env, rect, std::max(rect.right, kSeparatorMinimumEnd));
        if (selected && !mFullRowSelection)
            DrawSelection(env, row, rect, selected);
    } else {
        DrawSelection(env, row, rect, selected);
    }
    EndDraw();
}

void CPListView::ItemPressed(int32_t button, bool doubleClick, int32_t position, int32_t x, int32_t y)
{
    // Point takes the vertical coordinate first.
    const Point where{int16_t(y), int16_t(x)};
    if (button == port::gui::kMouseRight) {
        if (position >= 0)
            RightClickRow(position, where);
    } else if (position >= 0) {
        ClickRow(position, where, doubleClick, GetModifierKeys());
    }
    // Runs after every press, even one beside the rows or one that changed nothing, so overrides
    // must bear repeated calls.
    SelectionChanged();
}

void CPListView::KeyHandled(uint8_t, bool selectionMoved)
{
    if (selectionMoved)
        SelectionChanged();
}

bool CPListView::Wheel(int32_t delta, uint16_t)
{
    // Turns the wheel's units into lines: a delta of -240 becomes -2, and WheelScroll then raises
    // the top index by 2.
    WheelScroll(0, 0, true, delta / kWheelNotch, 0);
    return true;
}

void CPListView::Char(uint8_t character, int32_t keyData)
{
    // Backspace, Tab, Return and Escape arrive here only, as characters whose codes are their
    // virtual keys: they reach the list's own keys. A printable character is no key of the list
    // ('!' to '(' share their codes with the page and arrow keys).
    const bool controlKey = character < 32;
    const int32_t modifiers = GetModifierKeys();
    if (controlKey ? HandleKeyDown(character, modifiers)
                   : CPFocusHandler::HandleKeyDown(character, modifiers))
        return;
    // Keys that nobody here handled go on to the parent window.
    mWindow->SendKeyDownToParent(character, keyData);
}

void CPListView::FocusChanged(bool gained)
{
    if (gained)
        TakeFocus();
    else
        DropFocus();
}

void CPListView::Resized(int32_t width, int32_t height)
{
    // Capped before narrowing to 16 bits: a width of 40000 would otherwise turn into -25536.
    FrameResized(int16_t(std::min(width, 32767)), int16_t(std::min(height, 32767)));
}

void CPListView::CursorOver(int32_t x, int32_t y)
{
    // Lives only for this call, so AdjustCursor must not keep the pointer.
    uint8_t scratch[8] = {};
    AdjustCursor(Point{int16_t(y), int16_t(x)}, scratch);
}
