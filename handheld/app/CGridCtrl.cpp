/*
 * Draws the cells of a report list and turns pen and key input into messages for the owning
 * screen. Pen events pass through HitTestCell to find the row and column, then through Send, which
 * calls the owner at once or posts the call. Keys move the current row or feed the type-ahead
 * text, and SelectCurrentRow brings the list's selection in line with that row. Attach has to run
 * first, because it creates the list that nearly every other method uses.
 */
#include "handheld/app/CGridCtrl.h"

#include "handheld/app/CDazodoDataStore.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/SystemColors.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Beep.h"
#include "port/sys/Collation.h"

#include <cctype>

namespace {

constexpr uint32_t kWindowColor = 0xFFFFFF;
constexpr uint32_t kWindowTextColor = 0x000000;

// Red ends up in the high byte: red 1, green 2, blue 3 gives 0x010203.
uint32_t Rgb(const DazodoColor& color)
{
    return uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue;
}

} // namespace

CGridCtrl::CGridCtrl(CDazodoDataStore& store, int32_t dpiX) : mStore(store), mDpiX(dpiX) {}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::Attach(port::gui::DialogWindow& dialog, int32_t controlId, IGridOwner* owner)
{
    mOwner = owner;
    mList = std::make_unique<port::gui::ReportList>(dialog, controlId, this);
}

void CGridCtrl::Send(uint32_t message, int32_t wParam, intptr_t lParam, bool post)
{
    if (!mOwner)
        return;
    if (!post) {
        mOwner->OnGridMessage(message, wParam, lParam);
        return;
    }
    // The task keeps the owner as a plain pointer and checks only that the grid is alive, so the
    // owner must live at least as long as the grid.
    IGridOwner* owner = mOwner;
    const uint32_t rows = mList->RowsGeneration();
    // A header click carries a column, not a row, so it stays valid when the rows are filled
    // again.
    const bool namesRow = message != kGridHeaderClick;
    port::gui::PostTask(
        [this, alive = std::weak_ptr<int>(mAlive), owner, message, wParam, lParam, rows, namesRow] {
            // The alive test must come first: once the grid is gone, mList can't be read through
            // this.
            if (!alive.expired() && (!namesRow || mList->RowsGeneration() == rows))
                owner->OnGridMessage(message, wParam, lParam);
        });
}

// Makes the current row the only selected one. With currentRow at -1 the loop clears each selected
// row and nothing is selected in its place.
void CGridCtrl::SelectCurrentRow()
{
    for (int row = 0; row < mList->ItemCount(); ++row) {
        if (row != currentRow && (mList->GetItemState(row) & port::gui::kRowSelected))
            mList->SetItemState(row, port::gui::kRowSelected, 0);
    }
    mList->SetSelectionMark(currentRow);
    if (currentRow >= 0) {
        mList->SetItemState(currentRow, port::gui::kRowFocused | port::gui::kRowSelected,
                            port::gui::kRowFocused | port::gui::kRowSelected);
    }
    mList->Repaint();
}

int CGridCtrl::FirstSelectedRow() const
{
    for (int row = 0; row < mList->ItemCount(); ++row) {
        if (mList->GetItemState(row) & port::gui::kRowSelected)
            return row;
    }
    return -1;
}

void CGridCtrl::RedrawRow(int row, bool onlyIfVisible)
{
    // One row beyond the page count still passes, which takes in a row cut off at the bottom: with
    // top row 10 and 8 per page, rows 10 to 18 are redrawn.
    if (onlyIfVisible && (row < mList->TopIndex() || row > mList->TopIndex() + mList->CountPerPage()))
        return;
    mList->RedrawRow(row);
}

// On a miss the result is false; row is -1 if no row lies under y, and column and cell then keep
// the caller's values.
bool CGridCtrl::HitTestCell(int32_t x, int32_t y, int& row, int& column, port::gui::DeviceRect& cell) const
{
    // The item count caps the range, so a list shorter than its page is never asked for the
    // rectangle of a row it lacks.
    const int last = std::min(mList->TopIndex() + mList->CountPerPage(), mList->ItemCount());
    row = -1;
    port::gui::DeviceRect bounds;
    for (int r = mList->TopIndex(); r < last; ++r) {
        bounds = mList->ItemRect(r);
        if (y >= bounds.top && y < bounds.bottom) {
            row = r;
            break;
        }
    }
    if (row < 0 || x > bounds.right)
        return false;
    int32_t left = bounds.left;
    for (column = 0; column < mList->ColumnCount(); ++column) {
        const int32_t right = left + mList->Column(column).width;
        cell = {left, bounds.top, right, bounds.bottom};
        // A cell owns its left edge but not its right one. With widths 40 and 60 starting at 0, x
        // = 40 skips column 0 and lands in column 1, whose cell runs from 40 to 100.
        if (right > x)
            return true;
        left = right;
    }
    return true; // x on the row's last pixel: one past the last column
}

void CGridCtrl::OnCellPressed(int row, int column)
{
    if (column != currentColumn)
        SelectCurrentRow();
    // The column is coded in the message number, so column 3 posts WM_USER + 14. From column 5 on
    // they share one message that doesn't say which column was touched.
    if (column <= 4)
        Send(kGridPenFirst + uint32_t(column), row, 0, true);
    else
        Send(kGridPenOther, row, 0, false);
}

void CGridCtrl::OnCellClicked(int row, int column, int32_t x, int32_t)
{
    // Column 0 also reports where it was tapped: lParam is 0 on the label and 1 elsewhere in the
    // cell.
    if (column == 0)
        Send(kGridTapFirst, row, mList->OnLabel(row, x) ? 0 : 1, true);
    else if (column <= 4)
        Send(kGridTapFirst + uint32_t(column), row, 0, true);
    else
        Send(kGridTapOther, row, 0, false);
}

void CGridCtrl::TypeAhead(char character)
{
    if (typeAheadText.size() >= kCellTextCapacity) {
        port::Beep();
    } else {
        typeAheadText += character;
        const int count = mList->ItemCount();
        // The search begins at the current row itself, so a further letter keeps that row while it
        // still matches. It then wraps round: from row 3 of 5 the order is 3, 4, 0, 1, 2.
        const int start = std::max(currentRow, 0);
        for (int i = 0; i < count; ++i) {
            const int row = (start + i) % count;
            const std::string text = mList->GetItemText(row, currentColumn).substr(0, kCellTextCapacity - 1);
            if (text.size() >= typeAheadText.size() &&
                port::EqualText(text.substr(0, typeAheadText.size()), typeAheadText, true)) {
                currentRow = row;
                SelectCurrentRow();
                mList->EnsureVisible(row); // the row typed for comes into view
                break;
            }
        }
    }
    // Started after each character, matched or refused, so the typed text lasts until OnTimer
    // clears it and the next character begins a new search.
    mList->StartTimer(typeAheadTimeout, [this] { OnTimer(); });
}

void CGridCtrl::OnTimer()
{
    typeAheadText.clear();
    mList->StopTimer();
}

// Sets background in each case but text only where a rule applies, so the caller must fill text
// with a default first.
void CGridCtrl::GetCellColors(int row, int, uint32_t& text, uint32_t& background) const
{
    background = row % 2 == 0 ? kGridEvenRowColor : kGridOddRowColor;
    if (textColorRule != kTextColorRegister && textColorRule != kTextColorDetail)
        return;
    if (textColorRule == kTextColorDetail && row == mList->ItemCount() - 1)
        return; // the total line
    const DazodoGroupe& groupe = mStore.CurrentGroupe();
    if (!(mStore.Global().options & kOptionSoldeLevels)) {
        // The sign is read from the displayed text, in column 3 for the register and 2 for the
        // detail; an empty amount takes the positive colour.
        const std::string amount = mList->GetItemText(row, textColorRule == kTextColorRegister ? 3 : 2);
        text =
            !amount.empty() && amount[0] == '-' ? Rgb(groupe.couleur_negatif) : Rgb(groupe.couleur_positif);
        return;
    }
    // The item data is an index into the operations. A row whose index is out of range keeps the
    // default text colour.
    const intptr_t index = mList->GetItemData(row);
    if (index < 0 || size_t(index) >= mStore.Data().operations.size())
        return;
    switch (mStore.Data().operations[size_t(index)].etat) {
    case kEtatPrevu:
        text = Rgb(groupe.couleur_prevu);
        break;
    case kEtatEngage:
        text = Rgb(groupe.couleur_engage);
        break;
    case kEtatPointe:
        text = Rgb(groupe.couleur_pointe);
        break;
    default:
        break;
    }
}

void CGridCtrl::DrawCellText(port::gui::DrawContext& context, int row, int column, port::gui::DeviceRect cell)
{
    uint32_t text = kWindowTextColor;
    uint32_t background = kWindowColor;
    GetCellColors(row, column, text, background);
    context.SetBrush(background);
    context.FillRect(cell);
    // Two pixels at 96 dpi, rounded for other densities: 192 dpi gives (192 + 24) / 48 = 4.
    const int32_t inset = (mDpiX + 24) / 48;
    cell.left += inset;
    cell.right -= inset;
    std::string shown = mList->GetItemText(row, column).substr(0, kCellTextCapacity - 1);
    // Cut with an ellipsis at the end when wider than the cell.
    if (context.TextWidth(shown) > cell.Width()) {
        // The width is measured with the ellipsis included, and an empty string ends the loop, so
        // a very narrow cell shows the ellipsis alone.
        while (!shown.empty() && context.TextWidth(shown + "\x85") > cell.Width())
            shown.pop_back();
        shown += "\x85";
    }
    int32_t ascent = 0;
    int32_t descent = 0;
    context.GetFontMetrics(ascent, descent);
    const int32_t top = cell.top + (cell.Height() - ascent - descent) / 2;
    // Measured after the cut, since right and centre alignment depend on the text really drawn.
    const int32_t width = context.TextWidth(shown);
    int32_t x = cell.left;
    if (mList->Column(column).format == port::gui::kAlignRight)
        x = cell.right - width;
    else if (mList->Column(column).format == port::gui::kAlignCenter)
        x = cell.left + (cell.Width() - width) / 2;
    context.DrawText(x, top, shown, text);
}

bool CGridCtrl::EraseBackground(port::gui::DrawContext& context, const port::gui::DeviceRect& client)
{
    const uint32_t face = port::gui::GetSystemColor(port::gui::kColorButtonFace);
    if (mList->ItemCount() == 0) {
        context.SetBrush(face);
        context.FillRect(client);
        return true;
    }
    context.SetBrush(kWindowColor);
    context.FillRect(client);
    const int last = mList->ItemCount() - 1;
    // Only a list that ends within the page has space below it: 5 rows from top row 0 with 8 per
    // page gives 4 < 8, and the area under row 4 gets the face colour.
    if (last < mList->TopIndex() + mList->CountPerPage()) {
        const port::gui::DeviceRect bottom = mList->ItemRect(last);
        context.SetBrush(face);
        context.FillRect({client.left, bottom.bottom, client.right, client.bottom});
    }
    return true;
}

bool CGridCtrl::DrawCell(port::gui::DrawContext& context, int32_t row, int32_t column,
                         const port::gui::DeviceRect& bounds)
{
    port::gui::DeviceRect cell = bounds;
    const int32_t image = mList->GetItemImage(row, column);
    if (mList->HasImages() && image >= 0) {
        context.SetBrush(kWindowColor);
        context.FillRect({cell.left, cell.top, cell.left + Scaled(15), cell.bottom});
        mList->DrawImage(context, image, cell.left, cell.top);
        cell.left += Scaled(15);
    }
    // The image may already have used up a narrow column; with one scaled pixel or less left, no
    // text is drawn.
    if (cell.Width() <= Scaled(1))
        return false;
    DrawCellText(context, row, column, cell);
    return true;
}

void CGridCtrl::PenDown(int32_t x, int32_t y)
{
    int row = 0;
    int column = 0;
    port::gui::DeviceRect cell;
    if (HitTestCell(x, y, row, column, cell))
        OnCellPressed(row, column);
}

void CGridCtrl::Tapped(int32_t x, int32_t y)
{
    int row = 0;
    int column = 0;
    port::gui::DeviceRect cell;
    if (HitTestCell(x, y, row, column, cell))
        OnCellClicked(row, column, x, y);
}

bool CGridCtrl::KeyDown(uint16_t key, uint16_t modifiers)
{
    using namespace port::gui;
    const bool control = (modifiers & 8) != 0;
    switch (key) {
    case kKeySpace:
        // Space only extends a search already begun. Char ignores it, so it isn't added twice.
        if (typeAheadEnabled && !typeAheadText.empty())
            TypeAhead(' ');
        return true;
    case kKeyPageUp:
    case kKeyPageDown:
        break;
    case kKeyHome:
    case kKeyEnd:
        // Only with control do Home and End reach the list's own handling; otherwise they just
        // reselect the current row, as Left and Right do.
        if (control)
            break;
        SelectCurrentRow();
        return true;
    case kKeyLeft:
    case kKeyRight:
        SelectCurrentRow();
        return true;
    case kKeyF1 + 1:
        return true; // F2 edits nothing here
    default:
        return false;
    }
    // The list moves its selection first, then currentRow is read back from it, becoming -1 if no
    // row is selected.
    mList->DefaultKeyDown(key, modifiers);
    const int previous = currentRow;
    currentRow = FirstSelectedRow();
    if (currentRow != previous)
        RedrawRow(previous, true);
    RedrawRow(currentRow, false);
    return true;
}

void CGridCtrl::Char(uint8_t character)
{
    // Bytes from 0xA0 up are accepted whatever isgraph says of them, so accented letters can be
    // searched for.
    if (typeAheadEnabled && character != ' ' && (std::isgraph(character) || character >= 0xA0))
        TypeAhead(char(character));
}

void CGridCtrl::FocusLost()
{
    RedrawRow(currentRow, true);
}

void CGridCtrl::HeaderItemClicked(int32_t column)
{
    Send(kGridHeaderClick, column, 0, true);
}

void CGridCtrl::HeaderChoice(int32_t boxId, int32_t index)
{
    if (mHeader)
        mHeader->HeaderChoice(boxId, index);
}

void CGridCtrl::HeaderCloseUp(int32_t)
{
    // Whichever box closed, the focus returns to the list so that keys reach the grid again.
    mList->TakeFocus();
}
