/*
 * Runs a list box whose mouse and key messages are answered here and not by the control.
 * PreTranslateMessage sends the mouse to MFCListPatcher, which works out selection and row
 * dragging and calls back into the item; keys pass AcceptKey and reach OnKey. The patcher owns the
 * control object, whose hooks bring drawing, mouse moves and scrolling back. A drag goes from
 * StartDrag through TrackDrag to EndDrag and ends in MoveSelectedRowsTo. The selection lives in
 * the control and is read from it each time, so moving or replacing rows has to restore it.
 */
#include "ui/dialogs/CPDialogListItem.h"

#include "port/gui/DialogListBox.h"
#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kExtendedSelectStyle = 0x0800;
constexpr int32_t kShadowColor = 16;
constexpr int32_t kWhite = 65535;
constexpr int32_t kGrey = 40000;
constexpr int32_t kTickRed = 56683;
constexpr int32_t kTickGreen = 2242;
constexpr int32_t kTickBlue = 1698;
constexpr int16_t kMarkClipBottom = 4;

Rect ToRect(const port::gui::DeviceRect& rect)
{
    return {int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

// Insert and Delete lie outside the run of navigation codes and are named separately. With Ctrl
// held any key counts, so that the item answers Ctrl combinations before the control can.
bool IsListKey(uint16_t key, uint16_t modifiers)
{
    return (key >= port::gui::kKeyPageUp && key <= port::gui::kKeyDown) || key == port::gui::kKeyInsert ||
           key == port::gui::kKeyDelete || (modifiers & port::gui::kMessageControl);
}

} // namespace

// Runs while the item is still being built: its CPDialogItem part is ready, which is enough for
// the dialog and the id, but members declared after the patcher are not. The hooks keep this
// object's address, so it must stay where it was built.
MFCListPatcher::MFCListPatcher(CPDialogListItem* item)
    : mItem(item), mControl(std::make_unique<port::gui::DialogListBox>(item->GetDialog()->GetWindow(),
                                                                       item->GetControlId()))
{
    if (!mControl->IsValid())
        return;
    mControl->SetDrawHook([this](port::gui::DrawContext& context, int32_t row,
                                 const port::gui::DeviceRect& rect,
                                 bool selected) { DrawItem(context, row, ToRect(rect), selected); });
    mControl->SetMouseMoveHook([this](int32_t h, int32_t v) {
        if (mDragging)
            TrackDrag(int16_t(h), int16_t(v));
    });
    mControl->SetScrollHook(
        [this](int32_t code, int32_t position) { mItem->AfterScroll(code, position, 0); });
}

// Defined where DialogListBox is a complete type, which unique_ptr needs to delete it.
MFCListPatcher::~MFCListPatcher() = default;

bool MFCListPatcher::IsSubclassed() const
{
    return mControl->IsValid();
}

void MFCListPatcher::DrawItem(port::gui::DrawContext& context, int32_t row, const Rect& rect, bool selected)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    if (mItem->HasMovableRows())
        mItem->DrawRowWithGrip(env, int16_t(row), rect, selected);
    else
        mItem->DrawRow(env, int16_t(row), rect, selected);
    // Drawn after the row so that the mark lies on top. Since only the row at mDragRow gets it,
    // moving the mark takes no more than changing mDragRow and repainting.
    if (mDragging && row == mDragRow)
        mItem->DrawInsertionMark(env, int16_t(row), mDragBelow, true, {});
}

// Decides the selection from the row's state before the press, then starts a drag if the press was
// on the grip. mAnchor is the row that Shift extends from; it is set by a plain selecting click
// and is -1 after a press beside the rows.
void MFCListPatcher::OnLButtonDown(uint16_t flags, int16_t h, int16_t v)
{
    CPDialogListItem& item = *mItem;
    const Point point{v, h};
    int16_t row = 0;
    if (!item.PointInList(point) || !item.RowAtPoint(point, row)) {
        item.DeselectAll();
        mAnchor = -1;
        return;
    }
    const bool shift = flags & port::gui::kMessageShift;
    const bool control = flags & port::gui::kMessageControl;
    const bool single = item.GetSelectionMode() == CPDialogListItem::kSingleSelection;
    const bool onGrip = item.HasMovableRows() && h <= CPDialogListItem::kGripWidth;
    if (!item.IsRowSelected(row)) {
        // With the anchor at 2, Shift and a click on row 5 select rows 2 to 5. The anchor stays at
        // 2, so a further Shift click on row 7 selects 2 to 7.
        if (shift && !single && mAnchor >= 0) {
            item.SelectOnlyRow(mAnchor);
            for (int16_t r = std::min(mAnchor, row); r <= std::max(mAnchor, row); ++r)
                item.SelectRow(r, true);
        } else if (control && !single) {
            item.SelectRow(row, true);
        } else {
            item.SelectOnlyRow(row);
            mAnchor = row;
        }
    } else if (control) {
        // Shift alone on a selected row falls through both branches and leaves the selection as it
        // is.
        item.SelectRow(row, false);
    } else if (!shift && !onGrip) {
        // A click on the grip of a selected row keeps the whole selection for the drag.
        item.SelectOnlyRow(row);
        mAnchor = row;
    }
    // Comes after the selection is settled, because the drag carries whatever is selected now.
    if (onGrip)
        StartDrag(row, h, v);
    mControl->TakeFocus();
    item.AfterMouseDown(flags, h, v);
}

// Makes sure that the pressed row is part of what is dragged: a Ctrl click on the grip of a
// selected row has just deselected it, and it is selected again here. No drag begins if the row
// still cannot be selected or has no rectangle.
void MFCListPatcher::StartDrag(int16_t row, int16_t, int16_t v)
{
    CPDialogListItem& item = *mItem;
    if (!item.IsRowSelected(row)) {
        if (item.GetSelectionMode() == CPDialogListItem::kSingleSelection)
            item.SelectOnlyRow(row);
        else
            item.SelectRow(row, true);
    }
    Rect rowRect;
    int16_t first = 0;
    if (!item.IsRowSelected(row) || !item.GetRowRect(row, rowRect) || !item.GetFirstSelectedRow(first))
        return;
    mDragging = true;
    mDragRow = row;
    mDragBelow = v > rowRect.bottom;
    // The first selected row, not the pressed one: TrackDrag and EndDrag compare the drop place
    // with it.
    mDragFirst = first;
    item.Invalidate();
}

// Turns the pointer's position into the row and side that carry the insertion mark. Outside the
// list, each call moves the mark one row and scrolls by one, until the first or last row is
// reached.
void MFCListPatcher::TrackDrag(int16_t h, int16_t v)
{
    CPDialogListItem& item = *mItem;
    const Rect list = item.GetListBounds();
    // The middle of the list replaces the pointer's own column, so that straying sideways during a
    // drag does not lose the row.
    h = int16_t((list.left + list.right) / 2);
    const int16_t count = item.CountRows();
    const bool up = v < list.top && mDragRow > 0;
    const bool down = v > list.bottom && mDragRow < count - 1;
    int16_t row = mDragRow;
    bool below = false;
    int16_t onRow = 0;
    Rect rect;
    if (up) {
        row = int16_t(mDragRow - 1);
    } else if (down) {
        row = int16_t(mDragRow + 1);
    } else if (item.RowAtPoint({v, h}, onRow) && item.GetRowRect(onRow, rect)) {
        // The rows take the place of the row under the pointer: below it when they come from
        // above, so that a row dropped on its neighbour below moves, and in front of it otherwise.
        row = onRow;
        below = onRow > mDragFirst || v > rect.bottom;
    } else {
        Rect rowRect;
        below = count > 0 && item.GetRowRect(mDragRow, rowRect) && v > rowRect.bottom;
    }
    // Skips the repaint when the mark would not change; beyond an edge the row always changes, so
    // the scrolling goes on.
    if (row == mDragRow && below == mDragBelow && !up && !down)
        return;
    if (up)
        item.ScrollBy(-1);
    if (down)
        item.ScrollBy(1);
    mDragRow = row;
    mDragBelow = below;
    item.Invalidate();
}

// Takes the release point as a last move, then drops. Dragging row 2 onto row 3 marks below row 3
// and gives target 4; dragging row 3 onto row 2 marks above row 2 and gives target 2. A mark still
// above the first dragged row means no move.
void MFCListPatcher::EndDrag(int16_t h, int16_t v)
{
    TrackDrag(h, v);
    // Cleared before the repaint, or DrawItem would draw the mark again.
    mDragging = false;
    mItem->Invalidate();
    if (mDragBelow || mDragRow != mDragFirst)
        mItem->MoveSelectedRowsTo(mDragBelow ? int16_t(mDragRow + 1) : mDragRow);
}

void MFCListPatcher::OnLButtonUp(int16_t h, int16_t v)
{
    if (mDragging)
        EndDrag(h, v);
    // Each release clears the double click, so EndsDialog can see it only between the double click
    // and the next release.
    mItem->mDoubleClicked = false;
    int16_t row = 0;
    if (mItem->RowAtPoint({v, h}, row))
        mItem->ClickRow(row);
}

void MFCListPatcher::OnLButtonDblClk(int16_t h, int16_t v)
{
    mItem->mDoubleClicked = true;
    int16_t row = 0;
    if (mItem->RowAtPoint({v, h}, row) && row >= 0)
        mItem->DoubleClickRow(row);
}

CPDialogListItem::CPDialogListItem(CPDialog* dialog, int32_t controlId, int32_t, int32_t, int32_t, int32_t,
                                   int32_t, int32_t)
    : CPDialogItem(dialog, controlId), mPatcher(this)
{
    // Set in the body because the style is read through the patcher's control, which the
    // initialiser list has just built.
    mSelectionMode = IsExtendedStyle() ? kExtendedSelection : kSingleSelection;
}

CPDialogListItem::~CPDialogListItem() = default;

bool CPDialogListItem::IsExtendedStyle() const
{
    return Control().Style() & kExtendedSelectStyle;
}

// Most answers are kTaken, which keeps the control from applying its own selection on top of the
// item's. Tab, Return and Esc characters are passed on, as are key-downs that are not list keys; a
// key refused by AcceptKey is dropped together with the pending message.
CPMessageAnswer CPDialogListItem::PreTranslateMessage(const CPDialogMessage& message)
{
    const uint16_t modifiers = message.modifiers;
    switch (message.kind) {
    case CPDialogMessageKind::kKeyDown:
    case CPDialogMessageKind::kChar: {
        const bool character = message.kind == CPDialogMessageKind::kChar;
        if (character ? (message.key == 9 || message.key == 13 || message.key == 27)
                      : !IsListKey(message.key, modifiers))
            return CPMessageAnswer::kNotTaken;
        uint8_t key = uint8_t(message.key);
        if (!AcceptKey(int16_t(modifiers), key)) {
            mDialog->ClearPendingMessage();
            return CPMessageAnswer::kTaken;
        }
        OnKey(key, int16_t(modifiers));
        ReportHit();
        // The item moved the selection itself: the control does not see the key.
        return CPMessageAnswer::kTaken;
    }
    case CPDialogMessageKind::kLButtonDown:
        mPatcher.OnLButtonDown(modifiers, int16_t(message.h), int16_t(message.v));
        return CPMessageAnswer::kTaken;
    case CPDialogMessageKind::kLButtonUp:
        mPatcher.OnLButtonUp(int16_t(message.h), int16_t(message.v));
        ReportHit();
        return CPMessageAnswer::kTaken;
    case CPDialogMessageKind::kLButtonDoubleClick:
        // A double click does not go through OnLButtonDown, so the selection made by the first
        // press stands. The flag it sets is in place before the hit is reported.
        mPatcher.OnLButtonDblClk(int16_t(message.h), int16_t(message.v));
        ReportHit();
        return CPMessageAnswer::kTaken;
    case CPDialogMessageKind::kWheel:
        OnWheel(0, true, message.wheelLines, 0);
        return CPMessageAnswer::kTaken;
    default:
        return CPDialogItem::PreTranslateMessage(message);
    }
}

// Moves the selection to a single row and scrolls it into view. With Ctrl held only A acts, and
// only in extended selection; an empty list ignores the other keys.
void CPDialogListItem::OnKey(uint8_t key, int16_t modifiers)
{
    const int16_t count = CountRows();
    int16_t row = 0;
    const bool found = GetFirstSelectedRow(row);
    if (modifiers & port::gui::kMessageControl) {
        if ((key == 'A' || key == 'a') && mSelectionMode == kExtendedSelection)
            SelectAll();
        return;
    }
    if (count == 0)
        return;
    if (!found)
        row = 0;
    switch (key) {
    case port::gui::kKeyHome:
        SelectOnlyRow(0);
        break;
    case port::gui::kKeyEnd:
        SelectOnlyRow(int16_t(count - 1));
        break;
    // With nothing selected yet, an arrow starts at the first row: keys act on a list that
    // opens unselected without a click first.
    case port::gui::kKeyUp:
        if (!found || row > 0)
            SelectOnlyRow(found ? int16_t(row - 1) : int16_t(0));
        break;
    case port::gui::kKeyDown:
        if (!found || row < count - 1)
            SelectOnlyRow(found ? int16_t(row + 1) : int16_t(0));
        break;
    case port::gui::kKeyPageUp:
        // Paging stops at the ends: from a row closer to the start than kPageRows it goes to row
        // 0, and PageDown likewise stops at count - 1.
        SelectOnlyRow(std::max<int16_t>(int16_t(row - kPageRows), 0));
        break;
    case port::gui::kKeyPageDown:
        SelectOnlyRow(std::min<int16_t>(int16_t(row + kPageRows), int16_t(count - 1)));
        break;
    default:
        return;
    }
    ShowSelection();
}

bool CPDialogListItem::EndsDialog()
{
    // Called for its effect, as it processes a pending message; its answer is dropped, and only a
    // double click can end the dialog from a list.
    CPDialogItem::EndsDialog();
    return mDoubleClicked && mDoubleClickEnds;
}

void CPDialogListItem::OnWheel(int32_t, bool vertical, int32_t lines, int32_t)
{
    // Positive lines go towards the first row: with row 10 on top, 3 lines bring row 7 to the top.
    if (vertical)
        ScrollBy(int16_t(-lines));
}

void CPDialogListItem::ClickRow(int16_t row)
{
    if (mCheckBoxes && row >= 0)
        SetRowChecked(row, !IsRowChecked(row));
}

bool CPDialogListItem::DoubleClickRow(int16_t)
{
    return mDoubleClickEnds;
}

// Must be paired with EndUpdate, which turns redrawing on again.
void CPDialogListItem::BeginUpdate()
{
    Control().SetRedraw(false);
}

void CPDialogListItem::EndUpdate()
{
    Control().SetRedraw(true);
}

void CPDialogListItem::Refresh()
{
    Control().Repaint();
}

bool CPDialogListItem::PointInList(Point point) const
{
    int32_t row = 0;
    return Control().RowAt(point.h, point.v, row);
}

// The row is written even when the answer is false, so callers must test the answer before using
// it.
bool CPDialogListItem::RowAtPoint(Point point, int16_t& row) const
{
    int32_t nearest = 0;
    const bool on = Control().RowAt(point.h, point.v, nearest);
    row = int16_t(nearest);
    return on;
}

void CPDialogListItem::EndRowMoves()
{
    Invalidate();
}

// Moves the selected rows, in their order, to stand in front of row target, where target counts
// rows as they are before the move; the row count itself means the end. The indexes are collected
// first, because DeselectAll and each MoveRow disturb what the control reports.
void CPDialogListItem::MoveSelectedRowsTo(int16_t target)
{
    std::vector<int16_t> rows;
    int16_t row = 0;
    for (bool found = GetFirstSelectedRow(row); found; found = GetNextSelectedRow(row))
        rows.push_back(row);
    // A block put back where it stands moves nothing: nothing is moved, nor written.
    const bool block = !rows.empty() && rows.back() - rows.front() + 1 == int16_t(rows.size());
    if (rows.empty() || (block && target >= rows.front() && target <= rows.back() + 1))
        return;
    BeginRowMoves();
    DeselectAll();
    int16_t movedFromAbove = 0;
    int16_t destination = target;
    // Each row taken from above shifts the later ones up by one, which movedFromAbove makes good.
    // Rows 1 and 3 to target 5 become moves 1 to 4 and then 2 to 4. Rows from below go to
    // successive places instead: 3 and 5 to target 1 become 3 to 1 and 5 to 2.
    for (const int16_t selected : rows) {
        if (selected < target) {
            MoveRow(int16_t(selected - movedFromAbove), int16_t(target - 1));
            ++movedFromAbove;
        } else {
            if (selected != destination)
                MoveRow(selected, destination);
            ++destination;
        }
    }
    EndRowMoves();
    // The moved rows stay selected where they went, whatever the control made of the removals.
    DeselectAll();
    // Rows that came from above pull the block up: with 1 and 3 moved to target 5, it starts at 5
    // - 2 = 3 and rows 3 and 4 are selected.
    const int16_t first = int16_t(target - movedFromAbove);
    for (int16_t row = first; row < first + int16_t(rows.size()) && row < CountRows(); ++row)
        SelectRow(row, true);
    ShowSelection();
}

// Changes how clicks and Ctrl+A behave, not the control's style, which SelectRow goes by. Going to
// single selection keeps just the first selected row.
void CPDialogListItem::SetSelectionMode(int16_t mode)
{
    mSelectionMode = mode;
    int16_t first = 0;
    if (mode == kSingleSelection && GetFirstSelectedRow(first)) {
        SelectOnlyRow(first);
        ShowSelection();
    }
}

bool CPDialogListItem::IsRowSelected(int16_t row) const
{
    return Control().IsSelected(row);
}

// Without the extended style the control holds one selection, so the old one is cleared first;
// passing false then clears whatever row was selected, not only the one named.
void CPDialogListItem::SelectRow(int16_t row, bool selected)
{
    if (IsExtendedStyle()) {
        Control().SetSelected(row, selected);
        return;
    }
    Control().ClearSelection();
    if (selected) {
        Control().SetSelected(row, true);
        Control().SetCaret(row);
    }
}

// A negative row means no row: it clears an extended list and leaves a single-selection list
// unchanged.
void CPDialogListItem::SelectOnlyRow(int16_t row)
{
    if (row < 0) {
        if (IsExtendedStyle())
            Control().ClearSelection();
        return;
    }
    Control().ClearSelection();
    Control().SetSelected(row, true);
    Control().SetCaret(row);
}

void CPDialogListItem::ShowSelection()
{
    int16_t row = 0;
    if (!GetFirstSelectedRow(row))
        return;
    Control().SetCaret(row);
    // Scrolls as little as needed. With top row 4 and 10 visible rows, row 15 is past the last
    // visible row 13, so the top becomes 15 - 10 + 1 = 6; a row above the top becomes the top
    // itself.
    const int16_t top = GetTopRow();
    const int16_t visible = int16_t(Control().VisibleRows());
    if (row < top)
        ScrollTo(row);
    else if (row >= top + visible)
        ScrollTo(int16_t(row - visible + 1));
}

void CPDialogListItem::DeselectAll()
{
    Control().ClearSelection();
}

void CPDialogListItem::SelectAll()
{
    // Redrawing is held back so that the list repaints once and not for each row.
    BeginUpdate();
    for (int16_t row = 0; row < CountRows(); ++row)
        SelectRow(row, true);
    EndUpdate();
}

bool CPDialogListItem::GetFirstSelectedRow(int16_t& row) const
{
    for (int16_t r = 0; r < CountRows(); ++r) {
        if (IsRowSelected(r)) {
            row = r;
            return true;
        }
    }
    return false;
}

// The row passed in is where the search starts, and it is unchanged when the answer is false. A
// list without the extended style has no second selected row to find.
bool CPDialogListItem::GetNextSelectedRow(int16_t& row) const
{
    if (!IsExtendedStyle())
        return false;
    for (int16_t r = int16_t(row + 1); r < CountRows(); ++r) {
        if (IsRowSelected(r)) {
            row = r;
            return true;
        }
    }
    return false;
}

int16_t CPDialogListItem::GetTopRow() const
{
    return int16_t(Control().TopRow());
}

void CPDialogListItem::ScrollBy(int16_t rows)
{
    ScrollTo(int16_t(GetTopRow() + rows));
}

void CPDialogListItem::ScrollTo(int16_t row)
{
    const int16_t count = CountRows();
    // An empty list would give clamp an upper bound of -1, below its lower bound, which std::clamp
    // does not allow.
    if (count == 0)
        return;
    Control().SetTopRow(std::clamp<int16_t>(row, 0, int16_t(count - 1)));
}

int16_t CPDialogListItem::CountRows() const
{
    return int16_t(Control().Count());
}

int16_t CPDialogListItem::AddRow(const void* bytes, int32_t length)
{
    return InsertRow(-1, bytes, length);
}

// Returns the index of the last row before the addition, so the first new row is one further: a
// list of 3 rows returns 2, an empty one -1.
int16_t CPDialogListItem::AddEmptyRows(int16_t count)
{
    const int16_t last = int16_t(CountRows() - 1);
    for (int16_t n = 0; n < count; ++n)
        Control().Insert(-1, {});
    return last;
}

// Row -1 appends, as AddRow uses it. A null pointer or a length of zero or less inserts an empty
// row.
int16_t CPDialogListItem::InsertRow(int16_t row, const void* bytes, int32_t length)
{
    const char* text = static_cast<const char*>(bytes);
    // A row's text stops at a zero byte.
    const size_t size = text ? strnlen(text, size_t(std::max(length, 0))) : 0;
    return int16_t(Control().Insert(row, std::string_view(text ? text : "", size)));
}

void CPDialogListItem::DeleteRow(int16_t row)
{
    Control().Delete(row);
}

void CPDialogListItem::DeleteAllRows()
{
    while (CountRows() > 0)
        DeleteRow(0);
}

// Replaces the text by deleting and inserting the row, which loses its selection; that is read
// beforehand and set again. A row outside the list is ignored, so this cannot append.
void CPDialogListItem::SetRowData(int16_t row, const void* bytes, int32_t length)
{
    if (row < 0 || row >= CountRows())
        return;
    const bool selected = IsRowSelected(row);
    DeleteRow(row);
    InsertRow(row, bytes, length);
    if (selected)
        Control().SetSelected(row, true);
}

// Copies at most maxLength bytes and adds no closing zero; the caller must go by the returned
// count.
int32_t CPDialogListItem::GetRowData(int16_t row, void* buffer, int32_t maxLength) const
{
    const std::string text = Control().Text(row);
    const int32_t copied = std::min<int32_t>(int32_t(text.size()), std::max(maxLength, 0));
    if (copied > 0)
        std::memcpy(buffer, text.data(), size_t(copied));
    return copied;
}

void CPDialogListItem::SetRowHeight(int16_t height)
{
    Control().SetRowHeight(height);
}

int16_t CPDialogListItem::GetRowHeight() const
{
    return int16_t(Control().RowHeight());
}

Rect CPDialogListItem::GetListBounds() const
{
    return ToRect(Control().Bounds());
}

bool CPDialogListItem::GetRowRect(int16_t row, Rect& rect) const
{
    port::gui::DeviceRect deviceRect;
    if (!Control().RowRect(row, deviceRect))
        return false;
    rect = ToRect(deviceRect);
    return true;
}

// Draws a 6 by 6 box centred in a square as wide as the row is high, then moves rect.left past
// that square, so that the caller's text starts after it.
void CPDialogListItem::DrawCheckBox(CPGraphicEnv& env, int16_t, Rect& rect, bool checked)
{
    const int16_t height = GetRowHeight();
    const int16_t centreH = int16_t(rect.left + height / 2);
    const int16_t centreV = int16_t((rect.top + rect.bottom) / 2);
    ResetColors(env);
    SetForeToSystemColor(env, kShadowColor);
    FrameRect(env, {int16_t(centreV - 3), int16_t(centreH - 3), int16_t(centreV + 3), int16_t(centreH + 3)});
    if (checked) {
        SetForeColor(env, kTickRed, kTickGreen, kTickBlue);
        // The tick is stroked there and back for thickness: from its start it goes to 2, 2, then
        // 7, -3, up to 7, -4, back to 2, 1 and ends at 0, -1.
        MoveTo(env, int16_t(rect.left + 3), centreV);
        DrawLineBy(env, 2, 2);
        DrawLineBy(env, 5, -5);
        DrawLineBy(env, 0, -1);
        DrawLineBy(env, -5, 5);
        DrawLineBy(env, -2, -2);
    }
    SetForeColor(env, 0, 0, 0);
    rect.left = int16_t(rect.left + height);
}

void CPDialogListItem::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    if (selected)
        HighlightRow(env, row, rect, selected);
}

// Clears the row to white, draws a double-headed vertical arrow in the strip of kGripWidth at the
// left, and leaves the rest of the width to DrawRow.
void CPDialogListItem::DrawRowWithGrip(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    ResetGraphicEnv(env);
    SetForeColor(env, kWhite, kWhite, kWhite);
    PaintRect(env, rect);
    Rect strip = rect;
    strip.right = int16_t(rect.left + kGripWidth);
    Rect content = rect;
    content.left = int16_t(rect.left + kGripWidth);
    if (IsColorEnv(env))
        SetForeColor(env, kGrey, kGrey, kGrey);
    MoveTo(env, int16_t(strip.left + kGripWidth / 2), int16_t(rect.top + 3));
    // Leaves 3 pixels above and below: a row 16 high gets a shaft of 10. The first three steps
    // trace the upper head and return to its tip, the fourth is the shaft, and the last three
    // trace the lower head.
    const int16_t length = int16_t(GetRowHeight() - 6);
    const int16_t steps[][2] = {{-2, 2}, {4, 0}, {-2, -2}, {0, length}, {-2, -2}, {4, 0}, {-2, 2}};
    for (const auto& step : steps)
        DrawLineBy(env, step[0], step[1]);
    // The qualified call gives the strip the base drawing alone, which is the selection mark; row
    // content is drawn only beside it.
    CPDialogListItem::DrawRow(env, row, strip, selected);
    DrawRow(env, row, content, selected);
}

void CPDialogListItem::HighlightRow(CPGraphicEnv& env, int16_t, const Rect& rect, bool)
{
    DrawSelectionFrame(env, rect);
}

// Draws the two-pixel line that shows where dragged rows would land, or removes it by painting the
// row again. The clip keeps the line off the last few pixels of the list.
void CPDialogListItem::DrawInsertionMark(CPGraphicEnv& env, int16_t row, bool below, bool show, Point)
{
    ResetGraphicEnv(env);
    Rect clip = GetListBounds();
    clip.bottom = int16_t(clip.bottom - kMarkClipBottom);
    ClipToRect(env, clip);
    Rect rect;
    if (GetRowRect(row, rect)) {
        if (show) {
            SetForeColor(env, 0, 0, 0);
            // For a row from top 20 to bottom 36 the lines are at 35 and 36 when below, and at 20
            // and 21 when above.
            const int16_t first = below ? int16_t(rect.bottom - 1) : rect.top;
            for (const int16_t v : {first, int16_t(first + 1)}) {
                MoveTo(env, rect.left, v);
                LineTo(env, rect.right, v);
            }
        } else {
            // The second line of a mark below lies at rect.bottom, beyond what repainting the row
            // covers, so it is wiped separately.
            if (below) {
                SetForeColor(env, kWhite, kWhite, kWhite);
                MoveTo(env, rect.left, rect.bottom);
                LineTo(env, rect.right, rect.bottom);
            }
            DrawRowWithGrip(env, row, rect, IsRowSelected(row));
        }
    }
    // The clip belongs to the device and would otherwise cut off later drawing on it.
    if (env.device)
        env.device->SetClip(nullptr);
}
