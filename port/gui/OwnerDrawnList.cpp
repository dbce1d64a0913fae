/*
 * Runs a scrolling, multiple-selection list that stores one selection byte per row, a top row and
 * an anchor, and leaves drawing to its handler. The view window calls in with mouse, key, wheel,
 * scroll and paint events; the list updates its own state first and, for presses and navigation
 * keys, then tells the handler, which thus sees the new selection. Scrolling goes through
 * SetTopIndex, which keeps the top row in range. Changes ask for a repaint, and Paint later draws
 * from the stored state.
 */
#include "port/gui/OwnerDrawnList.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace port::gui {

namespace {

constexpr int32_t kWheelRowsPerNotch = 3;
constexpr int32_t kWheelNotch = 120;

} // namespace

void OwnerDrawnListHandler::PaintBackground(DrawContext& context, const DeviceRect& rect)
{
    context.SetBrush(0xFFFFFF);
    context.FillRect(rect);
}

OwnerDrawnList::OwnerDrawnList(ViewWindow* parent, const DeviceRect& frame, OwnerDrawnListHandler* handler)
    : mHandler(handler),
      mWindow(std::make_unique<ViewWindow>(parent, frame, static_cast<WindowHandler*>(this)))
{
}

OwnerDrawnList::~OwnerDrawnList()
{
    // The window outlives this destructor's body and the selection vector, so it is detached
    // first; an event during its teardown would otherwise reach a list that is partly gone.
    mWindow->SetHandler(nullptr);
}

int32_t OwnerDrawnList::Height()
{
    // Never below 1, even without a handler, because CountPerPage, HitTest and Paint divide by it.
    return std::max<int32_t>(1, mHandler ? mHandler->ItemHeight() : 1);
}

void OwnerDrawnList::SetItemCount(int32_t count)
{
    // Rows that remain keep their selection, added rows start unselected, and a negative count
    // empties the list.
    mSelected.resize(size_t(std::max(count, 0)), 0);
    // With no rows left this gives -1, which means no anchor.
    mAnchor = std::min(mAnchor, count - 1);
    // Passing the current top again clamps it to the new count: with 10 rows a page and top 90,
    // going from 100 rows to 50 moves the top to 40.
    SetTopIndex(mTop);
    UpdateScrollBar();
    RedrawAll();
}

void OwnerDrawnList::InsertItems(int32_t position, int32_t count)
{
    position = std::clamp<int32_t>(position, 0, GetItemCount());
    // Selection moves with its rows: inserting two rows at 3 carries a selected row 5 to 7. A
    // position equal to the count appends.
    mSelected.insert(mSelected.begin() + position, size_t(std::max(count, 0)), 0);
    UpdateScrollBar();
    RedrawAll();
}

void OwnerDrawnList::DeleteItem(int32_t position)
{
    if (position < 0 || position >= GetItemCount())
        return;
    mSelected.erase(mSelected.begin() + position);
    SetTopIndex(mTop);
    UpdateScrollBar();
    RedrawAll();
}

bool OwnerDrawnList::IsSelected(int32_t position) const
{
    // A position outside the list counts as not selected, so the -1 of a missed hit test can be
    // asked about.
    return position >= 0 && position < GetItemCount() && mSelected[size_t(position)] != 0;
}

void OwnerDrawnList::SetSelected(int32_t position, bool selected)
{
    if (position < 0 || position >= GetItemCount())
        return;
    // Stores exactly 1, the value NextSelected and CountSelected search for; another nonzero value
    // would look selected to IsSelected and be missed by both.
    mSelected[size_t(position)] = selected ? 1 : 0;
    RedrawItem(position);
}

void OwnerDrawnList::SelectAll(bool selected)
{
    std::fill(mSelected.begin(), mSelected.end(), selected ? 1 : 0);
    RedrawAll();
}

int32_t OwnerDrawnList::NextSelected(int32_t from) const
{
    // A selected row is 1, any other 0: the next 1 is searched many bytes at a time (a window's
    // bottom strip asks for the selection of tens of thousands of rows at every paint).
    const int32_t start = std::max(from, 0);
    // Ends a walk that continues from the row after the last one found, and keeps an empty list
    // away from the memory search.
    if (start >= GetItemCount())
        return -1;
    const void* found = std::memchr(mSelected.data() + start, 1, size_t(GetItemCount() - start));
    return found != nullptr ? int32_t(static_cast<const uint8_t*>(found) - mSelected.data()) : -1;
}

int32_t OwnerDrawnList::CountSelected() const
{
    return int32_t(std::count(mSelected.begin(), mSelected.end(), 1));
}

void OwnerDrawnList::SetTopIndex(int32_t top)
{
    // The last allowed top still fills the page: 100 rows at 12 a page allow up to 88. With fewer
    // rows than a page only 0 remains.
    const int32_t last = std::max(0, GetItemCount() - CountPerPage());
    top = std::clamp(top, 0, last);
    // An unchanged top causes no repaint, so callers can pass it again just to have it clamped.
    if (top == mTop)
        return;
    mTop = top;
    mWindow->SetScrollPosition(false, mTop);
    RedrawAll();
}

int32_t OwnerDrawnList::CountPerPage()
{
    return mWindow->ClientHeight() / Height();
}

void OwnerDrawnList::EnsureVisible(int32_t position)
{
    if (position < 0 || position >= GetItemCount())
        return;
    // A window lower than one row has a page of 0; counting it as 1 keeps the sum below from
    // scrolling past the row.
    const int32_t perPage = std::max(1, CountPerPage());
    if (position < mTop)
        SetTopIndex(position);
    else if (position >= mTop + perPage)
        SetTopIndex(position - perPage + 1);
}

int32_t OwnerDrawnList::HitTest(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= mWindow->ClientWidth())
        return -1;
    // With top 5 and rows 20 high, y 45 lies in the third visible row, position 7.
    const int32_t position = mTop + y / Height();
    return position < GetItemCount() ? position : -1;
}

DeviceRect OwnerDrawnList::GetItemRect(int32_t position)
{
    // Relative to the top row, so a row scrolled off above gets a negative top.
    const int32_t top = (position - mTop) * Height();
    return {0, top, mWindow->ClientWidth(), top + Height()};
}

void OwnerDrawnList::RedrawItem(int32_t)
{
    mWindow->Invalidate();
}

void OwnerDrawnList::RedrawAll()
{
    mWindow->Invalidate();
}

void OwnerDrawnList::UpdateScrollBar()
{
    const int32_t perPage = CountPerPage();
    const bool needed = GetItemCount() > perPage;
    mWindow->ShowScrollBar(false, needed);
    if (needed) {
        // The bar works in row numbers, so the position it reports can go straight to SetTopIndex.
        mWindow->SetScrollRange(false, 0, GetItemCount() - 1, perPage);
        mWindow->SetScrollPosition(false, mTop);
    }
}

void OwnerDrawnList::Paint(DrawContext& context)
{
    if (!mHandler)
        return;
    const int32_t height = Height();
    // The extra row is the one the lower edge cuts: 205 pixels at 20 a row hold 10 whole rows and
    // part of an eleventh.
    const int32_t last = std::min(GetItemCount(), mTop + mWindow->ClientHeight() / height + 1);
    // Stays 0 when no row is drawn, so the background then fills the whole client area.
    int32_t bottom = 0;
    for (int32_t position = mTop; position < last; ++position) {
        const DeviceRect rect = GetItemRect(position);
        mHandler->DrawItem(context, position, rect, IsSelected(position), true);
        bottom = rect.bottom;
    }
    if (bottom < mWindow->ClientHeight())
        mHandler->PaintBackground(context, {0, bottom, mWindow->ClientWidth(), mWindow->ClientHeight()});
}

void OwnerDrawnList::SelectOnly(int32_t position)
{
    // Clearing first means that a position outside the list leaves nothing selected.
    std::fill(mSelected.begin(), mSelected.end(), 0);
    if (position >= 0 && position < GetItemCount())
        mSelected[size_t(position)] = 1;
    mAnchor = position;
    RedrawAll();
}

void OwnerDrawnList::MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y)
{
    mWindow->TakeFocus();
    const int32_t position = HitTest(x, y);
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (button == kMouseRight) {
        // A right press on a selected row keeps the whole selection, so the handler can act on all
        // of it; on an unselected row it selects that row alone.
        if (position >= 0 && !IsSelected(position))
            SelectOnly(position);
    } else if (position < 0) {
        // With Shift or Ctrl held, a press below the last row leaves the selection as it is.
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
            SelectAll(false);
    } else if ((modifiers & Qt::ShiftModifier) && mAnchor >= 0) {
        if (!(modifiers & Qt::ControlModifier))
            std::fill(mSelected.begin(), mSelected.end(), 0);
        // The anchor stays put, so later Shift presses pivot on it: from anchor 3, pressing 6
        // selects 3 to 6, and then pressing 1 selects 1 to 3. With Ctrl as well, the range is
        // added to the selection.
        for (int32_t p = std::min(mAnchor, position); p <= std::max(mAnchor, position); ++p)
            mSelected[size_t(p)] = 1;
        RedrawAll();
    } else if (modifiers & Qt::ControlModifier) {
        SetSelected(position, !IsSelected(position));
        mAnchor = position;
    } else {
        SelectOnly(position);
    }
    if (mHandler) {
        const DeviceRect rect = position >= 0 ? GetItemRect(position) : DeviceRect{};
        mHandler->ItemPressed(button, doubleClick, position, x - rect.left, y - rect.top);
    }
}

void OwnerDrawnList::KeyDown(uint8_t key, int32_t)
{
    const int32_t count = GetItemCount();
    const int32_t current = NextSelected(0);
    // Marks a key that is not for navigation. It cannot be -1, since Down and End compute that for
    // an empty list, and the handler must still hear of those keys.
    int32_t target = -2;
    switch (key) {
    case kKeyUp:
        target = current > 0 ? current - 1 : 0;
        break;
    case kKeyDown:
        target = current >= 0 ? std::min(current + 1, count - 1) : count - 1;
        break;
    case kKeyPageUp:
        target = std::max(0, current - std::max(1, CountPerPage()));
        break;
    case kKeyPageDown:
        target = std::min(count - 1, std::max(current, 0) + std::max(1, CountPerPage()));
        break;
    case kKeyHome:
        target = 0;
        break;
    case kKeyEnd:
        target = count - 1;
        break;
    default:
        break;
    }
    if (target == -2)
        return;
    bool moved = false;
    if (count > 0) {
        SelectOnly(target);
        EnsureVisible(target);
        // False when the target was already the first selected row, as for Up on row 0, although
        // any other selected rows have just been dropped.
        moved = target != current;
    }
    if (mHandler)
        mHandler->KeyHandled(key, moved);
}

void OwnerDrawnList::Char(uint8_t character, int32_t keyData)
{
    if (mHandler)
        mHandler->Char(character, keyData);
}

bool OwnerDrawnList::Wheel(int32_t delta, uint16_t modifiers, int32_t, int32_t)
{
    if (mHandler && mHandler->Wheel(delta, modifiers))
        return true;
    // A positive delta scrolls towards the first row: 240 is two notches, so six rows up.
    SetTopIndex(mTop - delta / kWheelNotch * kWheelRowsPerNotch);
    return true;
}

void OwnerDrawnList::FocusChanged(bool gained)
{
    if (mHandler)
        mHandler->FocusChanged(gained);
}

void OwnerDrawnList::Resized(int32_t width, int32_t height)
{
    // A taller window fits more rows, so the top may have to come back: at 100 rows and top 90,
    // growing from 10 to 20 rows a page moves it to 80.
    UpdateScrollBar();
    SetTopIndex(mTop);
    if (mHandler)
        mHandler->Resized(width, height);
}

void OwnerDrawnList::CursorOver(int32_t x, int32_t y)
{
    if (mHandler)
        mHandler->CursorOver(x, y);
}

void OwnerDrawnList::ScrollAction(bool horizontal, int32_t code, int32_t position)
{
    if (horizontal)
        return;
    // At least one row, so paging still moves in a window lower than a row.
    const int32_t page = std::max(1, CountPerPage());
    switch (code) {
    case kScrollLineUp:
        SetTopIndex(mTop - 1);
        break;
    case kScrollLineDown:
        SetTopIndex(mTop + 1);
        break;
    case kScrollPageUp:
        SetTopIndex(mTop - page);
        break;
    case kScrollPageDown:
        SetTopIndex(mTop + page);
        break;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
        SetTopIndex(position);
        break;
    case kScrollTop:
        SetTopIndex(0);
        break;
    case kScrollBottom:
        // The count is past the last allowed top; SetTopIndex brings it back to the last full
        // page.
        SetTopIndex(GetItemCount());
        break;
    default:
        break;
    }
}

} // namespace port::gui
