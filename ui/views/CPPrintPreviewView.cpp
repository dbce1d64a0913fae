/*
 * Draws the pages of a print preview as sheets in a scrolling grid, and turns scroll positions
 * into page numbers and back. The preview object holds the page counts, zoom scale and page
 * pictures; both views here read them from it on demand and find each other through it, so neither
 * keeps a pointer to the other. Layout is worked out in 32-bit image pixels and shifted by the
 * scroll position only when drawn. Messages from the preview set the image size again where needed
 * and repaint. Both views use the preview in their destructors, so it must outlive them.
 */
#include "ui/views/CPPrintPreviewView.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/ViewGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t kButtonShadowColor = 16;
constexpr int32_t kHandCursor = 993;
constexpr int32_t kWheelFactor = 10;
constexpr int16_t kNameFont = 1;
constexpr int16_t kNameSize = 9;
constexpr int16_t kLeastNameSize = 5;

int32_t Width(const Rect& rect)
{
    return rect.right - rect.left;
}

int32_t Height(const Rect& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

CPPrintPreviewView::CPPrintPreviewView(CPPrintPreview* preview, port::gui::ViewWindow* parent,
                                       const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra)
    : CPScrollingView(parent, rect, childId, extra), mPreview(preview)
{
    mPreview->SetPreviewView(this);
    mPreview->AddListener(this, false);
    UpdateExtent();
}

// Clears the preview's pointer only while it still names this view, so a view registered later is
// not unhooked.
CPPrintPreviewView::~CPPrintPreviewView()
{
    if (mPreview->GetPreviewView() == this)
        mPreview->SetPreviewView(nullptr);
}

CPScrollerView* CPPrintPreviewView::GetScroller()
{
    return mPreview->GetScrollerView();
}

// The image is the whole grid, each paper with its gap, at the current scale. It must be set again
// whenever paper, grid or zoom changes, or the scroll range no longer fits the sheets. The scroll
// unit of 1 makes scroll positions plain pixels.
void CPPrintPreviewView::UpdateExtent()
{
    const double scale = mPreview->GetScale();
    const Rect& paper = mPreview->GetPaperRect();
    SetImageSize(int32_t((Width(paper) + kPreviewGap) * mPreview->GetPagesAcross() * scale),
                 int32_t((Height(paper) + kPreviewGap) * mPreview->GetPagesDown() * scale), true);
    SetScrollUnit(1, 1);
}

// Column and row count from 1. Sizes are cut to whole pixels before the step is formed, so all
// sheets have the same size: a paper 595 wide at scale 1/2 is 297 wide in every column.
port::gui::DeviceRect CPPrintPreviewView::GetSheetRectLong(int16_t column, int16_t row) const
{
    const double scale = mPreview->GetScale();
    const Rect& paper = mPreview->GetPaperRect();
    const auto width = int32_t(Width(paper) * scale);
    const auto height = int32_t(Height(paper) * scale);
    const auto stepAcross = int32_t(width + kPreviewGap * scale);
    const auto stepDown = int32_t(height + kPreviewGap * scale);
    const int32_t left = kPreviewMargin + (column - 1) * stepAcross;
    const int32_t top = kPreviewMargin + (row - 1) * stepDown;
    return {left, top, left + width, top + height};
}

port::gui::DeviceRect CPPrintPreviewView::GetPrintableRectLong(int16_t column, int16_t row) const
{
    const double scale = mPreview->GetScale();
    const port::gui::DeviceRect sheet = GetSheetRectLong(column, row);
    const Rect& page = mPreview->GetPageRect();
    const auto width = int32_t(Width(page) * scale);
    const auto height = int32_t(Height(page) * scale);
    // The page where the printer puts it on the sheet; centred where it has no place of its own.
    int32_t dh = ((sheet.left + sheet.right) - width) / 2;
    int32_t dv = ((sheet.top + sheet.bottom) - height) / 2;
    // One offset other than zero is enough to place the page by its offsets; only when both are
    // zero is it centred.
    if (mPreview->GetPageTop() != 0 || mPreview->GetPageLeft() != 0) {
        dh = sheet.left + int32_t(mPreview->GetPageLeft() * scale);
        dv = sheet.top + int32_t(mPreview->GetPageTop() * scale);
    }
    return {dh, dv, dh + width, dv + height};
}

Rect CPPrintPreviewView::GetSheetRect(int16_t column, int16_t row) const
{
    return ToRect(GetSheetRectLong(column, row));
}

Rect CPPrintPreviewView::GetPrintableRect(int16_t column, int16_t row) const
{
    return ToRect(GetPrintableRectLong(column, row));
}

// The inverse of the split in ShowPage. With 3 across and 2 down, column 2 of row 2 is page 5 when
// pages run across first, and page 4 when they run down first. The result can lie past the last
// page, so the caller has to compare it with the page count.
int CPPrintPreviewView::GetPageAt(int16_t column, int16_t row) const
{
    if (mPreview->IsAcrossFirst())
        return mPreview->GetPagesAcross() * (row - 1) + column;
    return mPreview->GetPagesDown() * (column - 1) + row;
}

void CPPrintPreviewView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    ResetColors(env);
    if (IsPrinting())
        return;
    if (IsColorContext(env))
        SetForeToSystemColor(env, kButtonShadowColor);
    else
        SetForeColor(env, 0, 0, 0);
    PaintRect(env, {frame.top, frame.left, 32000, 32000});
    // The visible area in image pixels; sheets are drawn shifted by the scroll position.
    const port::gui::DeviceRect visible{mPositionH, mPositionV, mPositionH + GetWidth(),
                                        mPositionV + GetHeight()};
    // Subtracting the scroll position first keeps the coordinates small enough for a Rect even far
    // down a long preview.
    auto shown = [this](const port::gui::DeviceRect& rect) {
        return ToRect({rect.left - mPositionH, rect.top - mPositionV, rect.right - mPositionH,
                       rect.bottom - mPositionV});
    };
    const int count = mPreview->GetPageCount();
    for (int16_t column = 1; column <= mPreview->GetPagesAcross(); ++column) {
        for (int16_t row = 1; row <= mPreview->GetPagesDown(); ++row) {
            const int number = GetPageAt(column, row);
            // The last cells of the grid can be empty: 5 pages in a 3 by 2 grid leave the sixth
            // cell as background.
            if (number > count)
                continue;
            const port::gui::DeviceRect paper = GetSheetRectLong(column, row);
            // Sheets out of view must be skipped before DrawPage, since drawing a page is what
            // records its picture; without this test one paint would record the whole preview.
            if (paper.right < visible.left || paper.left > visible.right || paper.bottom < visible.top ||
                paper.top > visible.bottom)
                continue;
            const Rect sheet = shown(paper);
            ResetColors(env);
            ClipToRect(env, sheet);
            EraseRect(env, sheet);
            FrameRect(env, sheet);
            const Rect area = shown(GetPrintableRectLong(column, row));
            // Narrows the clip from the sheet to the printable area, so the page's content cannot
            // spill into the margins.
            ClipToRect(env, area);
            mPreview->DrawPage(env, number, area.left, area.top, int16_t(Width(area)), int16_t(Height(area)));
            DrawPageName(env, number, sheet);
        }
    }
    if (env.device)
        env.device->SetClip(nullptr);
}

void CPPrintPreviewView::DrawPageName(CPGraphicEnv& env, int number, const Rect& sheet)
{
    // In the gap under the sheet, as large as the gap holds.
    const auto gap = int32_t(kPreviewGap * mPreview->GetScale());
    // The size follows the gap between its two limits: a gap of 11 gives 7, a gap of 30 gives 9,
    // and a gap of 6 gives 5.
    const auto size = int16_t(std::clamp<int32_t>(gap - 4, kLeastNameSize, kNameSize));
    // The name lies below the sheet, outside the clip Draw set for the page, so it would not show
    // with that clip in place.
    if (env.device)
        env.device->SetClip(nullptr);
    ResetColors(env);
    SetTextStyle(env, kNameFont, size, 0, 0);
    Str255 name = Str255::FromStringTable(kPreviewTextList, kTextPreviewPageName);
    uint8_t figure[kPStringMax + 1];
    IntegerToPString(number, figure);
    ReplacePlaceholder(name.GetPtr(), 1, figure);
    // Centres the text roughly in the gap: with a gap of 12 and size 8 the baseline is 10 below
    // the sheet. The limit keeps the cast to 16 bits from wrapping.
    const auto baseline = int16_t(std::min<int32_t>(sheet.bottom + (gap + size) / 2, INT16_MAX));
    DrawStringCentered(env, sheet.left, sheet.right, baseline, name.GetPtr());
    ResetColors(env);
}

void CPPrintPreviewView::ShowPage(int number)
{
    if (mPreview->GetPageCount() <= 0 || number < 1)
        return;
    const double scale = mPreview->GetScale();
    const Rect& paper = mPreview->GetPaperRect();
    const int16_t across = std::max<int16_t>(mPreview->GetPagesAcross(), 1);
    const int16_t down = std::max<int16_t>(mPreview->GetPagesDown(), 1);
    int32_t column = 0, row = 0;
    // Column and row count from 0 here: page 5 with 3 across gives column 1, row 1, the second of
    // each.
    if (mPreview->IsAcrossFirst()) {
        column = (number - 1) % across;
        row = (number - 1) / across;
    } else {
        row = (number - 1) % down;
        column = (number - 1) / down;
    }
    int32_t unitH = 1, unitV = 1;
    GetScrollUnitLong(unitH, unitV);
    const auto x = int32_t((Width(paper) + kPreviewGap) * scale * column);
    const auto y = int32_t((Height(paper) + kPreviewGap) * scale * row);
    // ScrollTo takes scroll units, so the pixels are divided; the lower bound of 1 guards against
    // a unit of zero.
    ScrollTo(x / std::max(unitH, 1), y / std::max(unitV, 1), true);
}

int CPPrintPreviewView::GetCurrentPage()
{
    const double scale = mPreview->GetScale();
    const Rect& paper = mPreview->GetPaperRect();
    int32_t unitH = 1, unitV = 1, positionH = 0, positionV = 0;
    GetScrollUnitLong(unitH, unitV);
    GetScrollPositionLong(positionH, positionV);
    const double stepAcross = (Width(paper) + kPreviewGap) * scale;
    const double stepDown = (Height(paper) + kPreviewGap) * scale;
    // The margin makes up for the fraction ShowPage cuts off: with a step of 300.5 it scrolls to
    // 300, which alone would still count as column 0. A step of zero gives the first column
    // instead of a division by zero.
    const auto column = stepAcross > 0 ? int32_t((positionH + kPreviewMargin) * unitH / stepAcross) : 0;
    const auto row = stepDown > 0 ? int32_t((positionV + kPreviewMargin) * unitV / stepDown) : 0;
    if (mPreview->IsAcrossFirst())
        return mPreview->GetPagesAcross() * row + column + 1;
    return mPreview->GetPagesDown() * column + row + 1;
}

void CPPrintPreviewView::AdjustCursor(Point, void*)
{
    SetCursorEx(kHandCursor);
}

bool CPPrintPreviewView::Click(CPGraphicEnv&, Point where, int16_t kind, int16_t count, int32_t modifiers)
{
    int32_t unitH = 1, unitV = 1;
    GetScrollUnitLong(unitH, unitV);
    // Dragging works in single pixels; the former units are put back after it.
    SetScrollUnit(1, 1);
    if (TrackClick(where, kind, count, modifiers) == kClickDrag) {
        // The pressed point of the image stays under the mouse; the pages never move past the
        // origin. Points arrive relative to the visible area: image points need 32 bits.
        const int32_t pressedH = where.h + mPositionH, pressedV = where.v + mPositionV;
        while (StillDown()) {
            Point mouse;
            GetMousePosition(mouse);
            const int32_t mouseH = mouse.h + mPositionH, mouseV = mouse.v + mPositionV;
            if (mouseH == pressedH && mouseV == pressedV)
                continue;
            // If the point pressed was 100 and the mouse is now over 130, the image scrolls by
            // -30, which brings 100 back under the mouse. At position 20 the same move stops at
            // -20, the origin.
            ScrollBy(std::max(pressedH - mouseH, -mPositionH), std::max(pressedV - mouseV, -mPositionV),
                     true);
        }
    }
    int32_t positionH = 0, positionV = 0;
    GetScrollPositionLong(positionH, positionV);
    SetScrollUnit(int16_t(unitH), int16_t(unitV));
    // The position was read in pixels and is turned back into the restored units: pixel 57 with a
    // unit of 10 becomes 5.
    ScrollTo(positionH / std::max(unitH, 1), positionV / std::max(unitV, 1), true);
    return false;
}

void CPPrintPreviewView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    if (messageClass != kPreviewMessageClass || sender != static_cast<CPBroadcaster*>(mPreview))
        return;
    // Showing another page leaves paper, grid and zoom as they were, so only the other messages
    // need a new extent.
    if (message != kPreviewPageShown)
        UpdateExtent();
    RefreshNow();
}

CPPrintPreviewScrollerView::CPPrintPreviewScrollerView(CPPrintPreview* preview, port::gui::ViewWindow* parent,
                                                       const port::gui::DeviceRect& rect, uint32_t childId,
                                                       int32_t extra)
    : CPScrollerView(parent, rect, childId, extra), mPreview(preview)
{
    mPreview->SetScrollerView(this);
}

CPPrintPreviewScrollerView::~CPPrintPreviewScrollerView()
{
    if (mPreview->GetScrollerView() == this)
        mPreview->SetScrollerView(nullptr);
}

// Looked up at each call, so the two views can be made in either order; the result is null while
// no preview view is registered.
CPScrollingView* CPPrintPreviewScrollerView::GetScrollingView()
{
    return mPreview->GetPreviewView();
}

// The preview scrolls in units of one pixel, so an unscaled wheel step would hardly move it: a
// delta of 3 is passed on as 30.
void CPPrintPreviewScrollerView::WheelScroll(int32_t a, int32_t b, bool vertical, int32_t delta, int32_t c)
{
    CPScrollerView::WheelScroll(a, b, vertical, delta * kWheelFactor, c);
}
