/*
 * Draws and runs the title strip along a table view's rows or columns, finding the line under a
 * point by dividing by one shared line size. On a press, Click finds the line and ClickLine
 * chooses between edge resizing, selection, size fitting and opening; sizes go to the table view
 * and selected lines to its selection. Draw and DrawLine compute the same boxes and pass them
 * through DrawBox to DrawLineTitle. Text is measured after StyledLineTitle, which leaves the
 * line's font set in the graphic environment. The last tracked line outlives a press, and double
 * clicks depend on it.
 */
#include "ui/views/CPTableHeaderView.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TableGeometry.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextWrapping.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Shared by AdjustCursorInLine and ClickLine, so the resize cursor shows exactly where a press
// starts a resize.
constexpr int16_t kEdgeGrip = 2;
// Taken off both ends of a box, so a title has the box width less 10 to fit in.
constexpr int16_t kTitleInset = 5;
// The least room SymbolsRoom reserves when symbols are shown, however narrow the letters are.
constexpr int16_t kSymbolSpace = 14;
constexpr int16_t kSymbolGap = 3;
constexpr double kHeaderLineHeightFactor = 1.4;
// The press must last longer than this, on the line where it began, before the line menu opens by
// itself.
constexpr uint32_t kHeaderLongPressTicks = 60;
constexpr int16_t kHeaderDefaultFontId = 1;
constexpr int16_t kHeaderDefaultTextSize = 9;

} // namespace

CPTableHeaderView::CPTableHeaderView(CPTableView* tableView, uint8_t orientation, CPTableHeader* header,
                                     port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                     uint32_t childId, int32_t extra)
    : CPScrollingView(parent, rect, childId, extra), mOrientation(orientation), mTableView(tableView),
      mHeader(header)
{
    // The strip listens to both the table view and the header, but ListenToMessage acts on the
    // table view's messages alone.
    mTableView->AddListener(this);
    if (mHeader != nullptr)
        mHeader->AddListener(this);
    mTableView->SetHeaderView(orientation, this);
}

CPTableHeaderView::~CPTableHeaderView() = default;

CPTable* CPTableHeaderView::GetTable() const
{
    return mTableView->GetTable();
}

CPTableHeader* CPTableHeaderView::GetHeader() const
{
    return mHeader;
}

int16_t CPTableHeaderView::GetLineCount() const
{
    // Without a header there are no lines: FindLine then fails for every point and Draw paints
    // just the blank area.
    return mHeader != nullptr ? mHeader->GetLineCount() : 0;
}

int16_t CPTableHeaderView::GetLineSize(int16_t line) const
{
    if (mOrientation == kRowHeaderOrientation)
        return mTableView->GetRowHeight(line);
    if (mOrientation == kColumnHeaderOrientation)
        return mTableView->GetColumnWidth(line);
    return 0;
}

int16_t CPTableHeaderView::GetBreadth() const
{
    return mTableView->GetHeaderSize(mOrientation);
}

bool CPTableHeaderView::HasSeparator(int16_t line) const
{
    // Either side can ask for a separator: the header for its own lines, or the table view for
    // this orientation.
    return (mHeader != nullptr && mHeader->IsSeparatorLine(line)) ||
           mTableView->IsSeparatorLine(mOrientation, line);
}

int32_t CPTableHeaderView::GetLineOffset(int16_t line) const
{
    const int32_t before = std::clamp<int32_t>(line - 1, 0, GetLineCount());
    return before * GetLineSize(1);
}

bool CPTableHeaderView::FindLine(int32_t coordinate, int16_t& line) const
{
    // The size test also guards the division below. On failure `line` keeps the caller's value.
    const int16_t size = GetLineSize(1);
    if (coordinate < 0 || size <= 0)
        return false;
    const int32_t found = coordinate / size + 1;
    if (found > GetLineCount())
        return false;
    line = int16_t(found);
    return true;
}

int32_t CPTableHeaderView::AxisCoordinate(Point where) const
{
    // Adding the scroll position turns a drawing point into an image coordinate, the unit of
    // FindLine, GetLineOffset and the edge tests.
    return (IsColumnHeader() ? where.h + mPositionH : where.v + mPositionV);
}

int32_t CPTableHeaderView::AxisImageStart() const
{
    return IsColumnHeader() ? mImage.left - mPositionH : mImage.top - mPositionV;
}

// A box from start to end along the axis, across the strip as `across` gives it.
Rect CPTableHeaderView::LineBox(int32_t start, int32_t end, const Rect& across) const
{
    // MakeDrawingRect takes top, left, bottom, right, so the axis fills the left and right slots
    // for columns and the top and bottom ones for rows.
    if (IsColumnHeader())
        return MakeDrawingRect(across.top, start, across.bottom, end);
    return MakeDrawingRect(start, across.left, end, across.right);
}

CPScrollerView* CPTableHeaderView::GetScroller()
{
    // The table view does the scrolling; TrackLineSelection asks the same object to scroll during
    // a drag.
    return mTableView;
}

bool CPTableHeaderView::IsResizable() const
{
    int16_t minimum = 0, maximum = 0;
    mTableView->GetHeaderSizeLimits(mOrientation, minimum, maximum);
    // Equal limits mean a fixed strip. The test reads the limits of the strip's own breadth, yet
    // it also switches off the edge grips of its lines.
    return minimum != maximum;
}

void CPTableHeaderView::DrawBox(CPGraphicEnv& env, int16_t line, const Rect& box, bool colour, bool enabled,
                                bool pressed)
{
    DrawBevelEx(env, box, colour, enabled, pressed);
    DrawLineTitle(env, line, box, colour);
}

void CPTableHeaderView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    const bool colour = IsColorContext(env);
    CPTableSelection* selection = mTableView->GetSelection();
    const int16_t count = GetLineCount();
    const bool enabled = IsEnabled();
    const int16_t size = GetLineSize(1);

    int16_t first = 1;
    int16_t last = count;
    int32_t start = 0; // drawing coordinate along the axis where line `first` starts
    Rect across = frame;
    if (mPrinting) {
        // A printed page takes its line range from the page record and starts at the frame's edge;
        // the scroll position plays no part.
        const TablePageRecord& page = mTableView->GetCurrentPage();
        first = IsColumnHeader() ? page.firstColumn : page.firstRow;
        last = int16_t(first + (IsColumnHeader() ? page.columnCount : page.rowCount) - 1);
        start = IsColumnHeader() ? frame.left : frame.top;
    } else {
        // Neighbouring boxes share their border pixel.
        start = AxisImageStart() - 1;
        across = MakeDrawingRect(mImage.top - mPositionV, mImage.left - mPositionH,
                                 mImage.bottom - mPositionV, mImage.right - mPositionH);
        if (size > 0) {
            // Only the lines that meet the visible area are visited.
            const int32_t visibleStart = IsColumnHeader() ? update.left : update.top;
            const int32_t visibleEnd = IsColumnHeader() ? update.right : update.bottom;
            first = int16_t(std::max<int32_t>(1, (visibleStart - start) / size));
            last = int16_t(std::min<int32_t>(count, (visibleEnd - start) / size + 1));
            start += int32_t(first - 1) * size;
        }
    }
    const int32_t visibleStart = IsColumnHeader() ? update.left : update.top;
    const int32_t visibleEnd = IsColumnHeader() ? update.right : update.bottom;
    int32_t offset = 0;
    // The test on `line >= 1` ends the loop if the 16-bit counter wraps to a negative number after
    // 32767.
    for (int16_t line = first; line <= last && line >= 1; ++line, offset += size) {
        const int32_t boxStart = start + offset;
        const int32_t boxEnd = boxStart + size + 1;
        if (boxEnd <= visibleStart || boxStart >= visibleEnd)
            continue;
        bool pressed = false;
        // Printed boxes stay unpressed, so the selection on screen does not show on paper.
        if (!mPrinting && selection != nullptr)
            pressed = IsColumnHeader() ? selection->IsColumnSelected(line) : selection->IsRowSelected(line);
        DrawBox(env, line, LineBox(boxStart, boxEnd, across), colour, enabled, pressed);
    }
    if (mPrinting)
        return;
    // The blank area after the last line.
    const int32_t end = AxisImageStart() + int32_t(count) * size;
    if (IsColumnHeader()) {
        if (end < update.right) {
            const Rect blank = MakeDrawingRect(across.top, end, across.bottom + 1, update.right);
            mTableView->PaintSeparator(env, blank, colour);
            SetForeColor(env, 0, 0, 0);
            ::MoveTo(env, blank.left, blank.top);
            ::LineTo(env, blank.right, blank.top);
        }
    } else if (end < update.bottom) {
        const Rect blank = MakeDrawingRect(end, across.left, update.bottom, across.right + 1);
        mTableView->PaintSeparator(env, blank, colour);
    }
}

void CPTableHeaderView::DrawLine(CPGraphicEnv& env, int16_t line, bool selected)
{
    // Must give the same box as Draw, including the pixel shared with the line before, or
    // redrawing one line would leave a shifted border.
    const int32_t boxStart = AxisImageStart() + GetLineOffset(line) - 1;
    const Rect across = MakeDrawingRect(mImage.top - mPositionV, mImage.left - mPositionH,
                                        mImage.bottom - mPositionV, mImage.right - mPositionH);
    DrawBox(env, line, LineBox(boxStart, boxStart + GetLineSize(line) + 1, across), IsColorContext(env),
            IsEnabled(), selected);
}

int16_t CPTableHeaderView::SymbolsRoom(CPGraphicEnv& env)
{
    // A column header reserves nothing even when the table view shows symbols, because the letters
    // are drawn in row boxes.
    if (IsColumnHeader() || !mTableView->ShowsLineSymbols())
        return 0;
    int32_t widest = 0;
    for (int16_t kind = 1; kind <= mTableView->GetLinesPerRow(); ++kind) {
        CPRGBColor symbolColor{};
        // A length-prefixed string of one character. It is measured in the font already set in
        // `env`, so DrawLineTitle calls StyledLineTitle before asking for this room.
        const uint8_t text[2] = {1, mTableView->GetLineSymbol(kind, symbolColor)};
        if (text[1] != 0)
            widest = std::max<int32_t>(widest, StringWidth(env, text));
    }
    // A widest letter of 9 needs 12 with the gap and is raised to 14; one of 13 gives 16.
    return int16_t(std::max<int32_t>(kSymbolSpace, widest + kSymbolGap));
}

int16_t CPTableHeaderView::WidestBoxWidth(CPGraphicEnv& env)
{
    int32_t widest = 0;
    for (int16_t line = 1, count = GetLineCount(); line <= count && line > 0; ++line) {
        CPRGBColor color{};
        widest = std::max<int32_t>(widest, StringWidth(env, StyledLineTitle(env, line, color).GetPtr()));
    }
    // The reverse of the room DrawLineTitle computes for a row: a widest title of 80 with 14 for
    // symbols gives 104, and a box of 104 leaves 80 for the title. The cap keeps the sum within 16
    // bits.
    return int16_t(std::min<int32_t>(INT16_MAX, widest + 2 * kTitleInset + SymbolsRoom(env)));
}

Str255 CPTableHeaderView::StyledLineTitle(CPGraphicEnv& env, int16_t line, CPRGBColor& color)
{
    int16_t fontId = kHeaderDefaultFontId;
    int16_t size = kHeaderDefaultTextSize;
    int16_t style = 0;
    Str255 title;
    mTableView->GetFont(fontId, size);
    if (mHeader != nullptr)
        mHeader->GetLineTitle(line, title, style, color);
    // This side effect matters as much as the returned title: the callers' width and height
    // measurements use the font and style set here, which can differ from line to line.
    SetTextStyle(env, fontId, size, style, 0);
    return title;
}

void CPTableHeaderView::DrawLineTitle(CPGraphicEnv& env, int16_t line, const Rect& box, bool)
{
    CPRGBColor color{};
    Str255 title = StyledLineTitle(env, line, color);
    SetForeColor(env, color);
    const int16_t width = int16_t(box.right - box.left);
    if (IsColumnHeader()) {
        // A title wider than its column goes on the lines the header's height holds, cut only on
        // the last of them.
        const int16_t room = int16_t(width - 2 * kTitleInset);
        // Wrapped at the same inset room that TruncateEndToWidth uses below, so a line that
        // wrapped within the room is not cut again.
        std::vector<std::string> lines = WrapTextAtWords(env, title.View(), room, 0);
        const int16_t lineHeight = std::max<int16_t>(GetFontHeight(env), 1);
        // At least one line is kept even in a box lower than the font. A box 30 high with a line
        // height of 12 holds 2 lines.
        const auto fit = size_t(std::max(1, (box.bottom - box.top) / lineHeight));
        // Lines that do not fit are joined onto the last one kept instead of being dropped, so the
        // truncation below has too much text and marks the cut. With 4 lines and room for 2, the
        // second takes in the third and fourth.
        if (lines.size() > fit) {
            for (size_t rest = fit; rest < lines.size(); ++rest)
                lines[fit - 1] += " " + lines[rest];
            lines.resize(fit);
        }
        if (lines.size() == 1) {
            TruncateEndToWidth(env, title.GetPtr(), room, 0, true);
            DrawTextInBox(env, kBoxAlignCentre, int16_t(box.left + kTitleInset),
                          int16_t(box.right - kTitleInset), kBoxAlignCentre, int16_t(box.top + 1),
                          int16_t(box.bottom + 1), title.GetPtr());
            return;
        }
        const int16_t block = int16_t(lineHeight * int16_t(lines.size()));
        // Centres the block as a whole: two lines of 12 in a box 30 high leave 6 over, so the
        // first starts 4 below the box's top, counting the border pixel.
        int16_t top = int16_t(box.top + 1 + (box.bottom - box.top - block) / 2);
        // Here `line` is a piece of the wrapped title and hides the line number passed to the
        // method.
        for (const std::string& line : lines) {
            Str255 text = Str255::FromBytes(line);
            TruncateEndToWidth(env, text.GetPtr(), room, 0, true);
            DrawTextInBox(env, kBoxAlignCentre, int16_t(box.left + kTitleInset),
                          int16_t(box.right - kTitleInset), kBoxAlignCentre, top, int16_t(top + lineHeight),
                          text.GetPtr());
            top = int16_t(top + lineHeight);
        }
    } else {
        const bool symbols = mTableView->ShowsLineSymbols();
        const int16_t kinds = mTableView->GetLinesPerRow();
        // The title stops before the value kinds' letters drawn at the right of the line, with the
        // room the header's fitting gives them.
        const int16_t room = int16_t(width - 2 * kTitleInset - SymbolsRoom(env));
        TruncateEndToWidth(env, title.GetPtr(), room, 0, true);
        DrawTextInBox(env, kBoxAlignLeft, int16_t(box.left + kTitleInset), int16_t(box.right - kTitleInset),
                      kBoxAlignCentre, box.top, box.bottom, title.GetPtr());
        if (symbols && kinds > 0) {
            // Each value kind gets an equal strip of the box, rounded down: 3 kinds in a box 31
            // high get 10 each, and the last pixel stays empty.
            const int16_t strip = int16_t((box.bottom - box.top) / kinds);
            for (int16_t kind = 1; kind <= kinds; ++kind) {
                CPRGBColor symbolColor{};
                const uint8_t symbol = mTableView->GetLineSymbol(kind, symbolColor);
                // A kind without a symbol still keeps its strip, since `top` is computed from the
                // kind's number; the letters below it do not move up.
                if (symbol == 0)
                    continue;
                uint8_t text[2] = {1, symbol};
                SetForeColor(env, symbolColor);
                const int16_t top = int16_t(box.top + (kind - 1) * strip);
                DrawTextInBox(env, kBoxAlignRight, int16_t(box.left + kTitleInset),
                              int16_t(box.right - kTitleInset), kBoxAlignCentre, top, int16_t(top + strip),
                              text);
            }
        }
    }
    SetForeColor(env, 0, 0, 0);
}

void CPTableHeaderView::AdjustCursor(Point where, void*)
{
    const int16_t size = GetLineSize(1);
    int16_t line = 0;
    // No lower bound: a point before the first line counts for line 1.
    if (!FindLine(std::max<int32_t>(AxisCoordinate(where), 0), line)) {
        SetCursorById(kCursorArrow);
        return;
    }
    AdjustCursorInLine(line, GetLineOffset(line), size, AxisCoordinate(where));
}

void CPTableHeaderView::AdjustCursorInLine(int16_t, int32_t offset, int16_t size, int32_t coordinate)
{
    // With offset 40 and size 20, the resize cursor shows up to 42 and from 58 on.
    if (IsResizable() && (coordinate <= offset + kEdgeGrip || coordinate >= offset + size - kEdgeGrip)) {
        SetCursorById(IsColumnHeader() ? kCursorResizeHorizontal : kCursorResizeVertical);
        return;
    }
    SetCursorEx(kCursorTableHeader);
}

bool CPTableHeaderView::Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t)
{
    int16_t answer = 0;
    int16_t line = 0;
    const int32_t coordinate = AxisCoordinate(where);
    if (FindLine(std::max<int32_t>(coordinate, 0), line))
        answer = ClickLine(env, line, GetLineOffset(line), GetLineSize(line), coordinate, kind, count);
    // Runs for each click, also one past the last line, and comes after any tracking loop has
    // ended.
    mTableView->ClickDone();
    // True just when a double click opened a line with a nonzero answer; selecting, resizing and
    // fitting all report 0.
    return answer != 0;
}

int16_t CPTableHeaderView::ClickLine(CPGraphicEnv& env, int16_t line, int32_t offset, int16_t size,
                                     int32_t coordinate, int16_t kind, int16_t count)
{
    const bool resizable = IsResizable();
    const bool leadingEdge = resizable && coordinate <= offset + kEdgeGrip;
    const bool trailingEdge = resizable && coordinate >= offset + size - kEdgeGrip;
    if (count == 1) {
        if (leadingEdge)
            TrackLineResize(env, int16_t(line - 1), offset - size, coordinate);
        else if (trailingEdge)
            TrackLineResize(env, line, offset, coordinate);
        else
            TrackLineSelection(env, line, offset, size, coordinate, kind);
        return 0;
    }
    // A double click acts on the line that selection tracking last reached. Lines start at 1, so
    // after ResetTracking sets 0 no double click matches until a line is tracked again.
    if (count != 2 || line != mLastTrackedLine)
        return 0;
    const bool column = IsColumnHeader();
    if (leadingEdge) {
        mTableView->FitSizes(column && line == 1, column && line > 1, !column && line == 1,
                             !column && line > 1);
        return 0;
    }
    if (trailingEdge) {
        mTableView->FitSizes(false, column, false, !column);
        return 0;
    }
    return int16_t(OpenLine(line, offset, size, coordinate));
}

int16_t CPTableHeaderView::TrackLineSelection(CPGraphicEnv&, int16_t pressed, int32_t, int16_t, int32_t,
                                              int16_t kind)
{
    CPTableSelection* selection = mTableView->GetSelection();
    // Read once at the press, so keys pressed or released during the drag do not change how lines
    // are selected.
    const int32_t modifiers = GetModifierKeys();
    const int32_t start = GetTicks();
    bool stayed = true;
    // The body runs before the button is tested, so a click released at once still selects its
    // line.
    do {
        Point where;
        GetMousePosition(where);
        if (!PointInView(where)) {
            Rect visible;
            GetViewFrame(visible);
            const int32_t step = IsColumnHeader() ? (where.h < visible.left    ? -1
                                                     : where.h > visible.right ? 1
                                                                               : 0)
                                                  : (where.v < visible.top      ? -1
                                                     : where.v > visible.bottom ? 1
                                                                                : 0);
            // Scrolls one step per pass while the pointer is outside the strip along its axis;
            // leaving it sideways scrolls nothing.
            if (step != 0)
                mTableView->OnScrollBy(IsColumnHeader() ? step : 0, IsColumnHeader() ? 0 : step, true);
        }
        // Brings the point back inside the view, so after a scroll the drag goes on with the line
        // now at the edge.
        PinPoint(where);
        int16_t line = 0;
        if (!FindLine(AxisCoordinate(where), line))
            continue;
        if (line != pressed)
            stayed = false;
        // A new line is selected once, on the pass that reaches it. The menu test sits in this
        // branch, so a press on a new line selects it first and can open its menu from the next
        // pass on.
        if (line == mLastTrackedLine) {
            const bool rightButton = (modifiers & kModifierRightButton) != 0;
            if (kind == 1 && stayed && (rightButton || TicksSince(start) > kHeaderLongPressTicks)) {
                PopUpLineMenu(pressed, where);
                return pressed;
            }
        } else {
            if (IsColumnHeader())
                selection->SelectColumn(line, modifiers);
            else
                selection->SelectRow(line, modifiers);
            mLastTrackedLine = line;
        }
        // This kind of click opens the menu without waiting, after the branch above has selected
        // the line.
        if (kind == 2) {
            PopUpLineMenu(pressed, where);
            return pressed;
        }
    } while (StillDown());
    return pressed;
}

int16_t CPTableHeaderView::PopUpLineMenu(int16_t line, Point where)
{
    SetCursorById(kCursorArrow);
    CPMenu menu;
    const int16_t count = AppendLineMenuItems(menu, line);
    // An empty menu is not shown, and no choice is passed on.
    if (count <= 0)
        return 0;
    int16_t menuId = 0, item = 0;
    const int16_t chosen = menu.PopUp(0, this, where, &menuId, &item);
    if (chosen > 0) {
        const bool inMain = menuId == menu.GetMenuId();
        // The index handed on is the PopUp result when the choice lies in the menu itself, and
        // `item` when it lies in another one.
        DoLineMenuItem(inMain, menu, menuId, item, inMain ? chosen : item);
    }
    return chosen;
}

void CPTableHeaderView::ResetTracking()
{
    // Makes the next press select its line even if it is the one tracked last, which
    // TrackLineSelection would otherwise leave as it is.
    mLastTrackedLine = 0;
}

int16_t CPTableHeaderView::TrackLineResize(CPGraphicEnv& env, int16_t line, int32_t lineStart,
                                           int32_t startCoordinate)
{
    const bool column = IsColumnHeader();
    const uint8_t other = column ? kRowHeaderOrientation : kColumnHeaderOrientation;
    int16_t minimum = 0, maximum = 0;
    if (line == 0) {
        mTableView->GetHeaderSizeLimits(other, minimum, maximum);
    } else {
        int16_t minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
        mTableView->GetCellSizeLimits(minWidth, maxWidth, minHeight, maxHeight);
        minimum = column ? minWidth : minHeight;
        maximum = column ? maxWidth : maxHeight;
    }
    // The tracking line runs across the strip and on over the cells.
    int32_t cellsExtent = 0;
    if (CPTableCellsView* cells = mTableView->GetCellsView())
        cellsExtent = column ? cells->GetTotalHeight() : cells->GetTotalWidth();
    const int32_t acrossStart = column ? mImage.top - mPositionV : mImage.left - mPositionH;
    const int32_t acrossEnd = (column ? mImage.bottom - mPositionV : mImage.right - mPositionH) + cellsExtent;
    // Tracking works in image coordinates; this is subtracted when drawing, as the drag line needs
    // drawing coordinates.
    const int32_t position = column ? mPositionH : mPositionV;
    // A negative coordinate means no line on that side and is passed on as 0: the first call has
    // no previous line, and the last has no next one, to take the drag line away.
    auto drawAt = [&](int32_t previous, int32_t next) {
        const int16_t from = previous < 0 ? int16_t(0) : ClampToDrawing(previous - position);
        const int16_t to = next < 0 ? int16_t(0) : ClampToDrawing(next - position);
        if (column)
            DrawDragVLine(env, from, to, ClampToDrawing(acrossStart), ClampToDrawing(acrossEnd));
        else
            DrawDragHLine(env, from, to, ClampToDrawing(acrossStart), ClampToDrawing(acrossEnd));
    };
    int32_t current = startCoordinate;
    drawAt(-1, current);
    while (StillDown()) {
        Point where;
        GetMousePosition(where);
        int32_t next = AxisCoordinate(where);
        next = std::min(next, lineStart + maximum);
        // The minimum is applied last, so it wins if the limits conflict. For a line starting at
        // 40 with limits 10 and 200, the drag line stays between 50 and 240.
        next = std::max(next, lineStart + minimum);
        if (next != current) {
            drawAt(current, next);
            current = next;
        }
    }
    drawAt(current, -1);
    if (current != startCoordinate) {
        // The size changes by the distance dragged, so the grip's offset from the edge does not
        // count: a line of 20 gripped at 58 and dropped at 75 becomes 37.
        const int32_t delta = current - startCoordinate;
        // The press lies up to 2 pixels inside the edge: the new size is held within the limits.
        auto sized = [&](int16_t size) {
            // std::clamp needs its lower bound not above its upper one, hence the inner maximum,
            // which lets the minimum win as in the loop above.
            return int16_t(std::clamp<int32_t>(size + delta, minimum, std::max(minimum, maximum)));
        };
        if (line == 0)
            mTableView->SetHeaderSize(other, sized(mTableView->GetHeaderSize(other)));
        else if (column)
            mTableView->SetColumnWidth(line, sized(mTableView->GetColumnWidth(line)));
        else
            mTableView->SetRowHeight(line, sized(mTableView->GetRowHeight(line)));
    }
    return line;
}

void CPTableHeaderView::MeasureLineTitle(int16_t line, int16_t& width, int16_t& height)
{
    MFCGraphicContextBuilder builder(*this);
    CPGraphicEnv& env = *builder.GetGraphicEnv();
    CPRGBColor color{};
    const Str255 title = StyledLineTitle(env, line, color);
    // Covers the title and its insets but not the symbol letters, which WidestBoxWidth adds.
    width = int16_t(StringWidth(env, title.GetPtr()) + 2 * kTitleInset);
    // Adds leading to the font height and rounds to the nearest pixel: a font height of 12 gives
    // 16.8, so 17.
    height = int16_t(std::lround(GetFontHeight(env) * kHeaderLineHeightFactor));
}

int16_t CPTableHeaderView::ExtraTitleLinesHeight(int16_t width)
{
    // Columns no wider than the insets leave no room to wrap in, so they ask for no extra height.
    if (!IsColumnHeader() || width <= 2 * kTitleInset)
        return 0;
    MFCGraphicContextBuilder builder(*this);
    CPGraphicEnv& env = *builder.GetGraphicEnv();
    // Starting at 1 keeps `lines - 1` from dropping below zero in this unsigned type.
    size_t lines = 1;
    for (int16_t line = 1, count = GetLineCount(); line <= count && line > 0; ++line) {
        CPRGBColor color{};
        const Str255 title = StyledLineTitle(env, line, color);
        const int16_t room = int16_t(width - 2 * kTitleInset);
        if (StringWidth(env, title.GetPtr()) > room)
            lines = std::max(lines, WrapTextAtWords(env, title.View(), room, 0).size());
    }
    // The title needing the most lines decides: 3 lines at a font height of 12 give 24. The cap of
    // 511 extra lines keeps the product within 16 bits for font heights up to 64.
    return int16_t(std::min<size_t>(size_t(INT16_MAX / 64), lines - 1) * size_t(GetFontHeight(env)));
}

void CPTableHeaderView::GetLargestTitleSize(int16_t& width, int16_t& height)
{
    width = 0;
    height = 0;
    for (int16_t line = 1, count = GetLineCount(); line <= count && line > 0; ++line) {
        int16_t w = 0, h = 0;
        MeasureLineTitle(line, w, h);
        // Width and height are maximised apart, so they can come from different lines. A strip
        // without lines gives 0 for both.
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

int32_t CPTableHeaderView::OpenLine(int16_t line, int32_t, int16_t, int32_t)
{
    // The base passes on just the orientation and the line; the position arguments serve
    // overriding methods.
    return mTableView->OpenLineDetail(mOrientation, line);
}

int16_t CPTableHeaderView::AppendTableMenuItems(CPMenu&)
{
    return 0;
}

void CPTableHeaderView::DoTableMenuItem(bool, CPMenu&, int16_t, int16_t) {}

int16_t CPTableHeaderView::AppendLineMenuItems(CPMenu& menu, int16_t line)
{
    // The count returned decides whether PopUpLineMenu shows the menu at all.
    return mTableView->BuildLineMenu(this, line, menu);
}

void CPTableHeaderView::DoLineMenuItem(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t item,
                                       int16_t index)
{
    // The table view takes the index second and the item last, unlike this method's own
    // parameters.
    mTableView->DoLineMenuChoice(this, index, inMainMenu, menu, menuId, item);
}

void CPTableHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    // The cast gives the address of the table view's broadcaster base, so it can be compared with
    // `sender`; messages of another class or from another sender end here.
    if (messageClass != kMsgClassTableView || sender != static_cast<CPBroadcaster*>(mTableView))
        return;
    const bool column = IsColumnHeader();
    switch (message) {
    case kMsgTableViewDisplayInfos:
        RefreshNow();
        break;
    // A line's new size moves every box after it: the boxes follow the cells at once.
    case kMsgTableViewRowHeaderWidth:
    case kMsgTableViewRowHeaderLimits:
    case kMsgTableViewRowHeight:
        // The case labels above concern rows, so a column header ignores them; the group below is
        // the reverse.
        if (!column)
            RefreshNow();
        break;
    case kMsgTableViewColumnHeaderHeight:
    case kMsgTableViewColumnHeaderLimits:
    case kMsgTableViewColumnWidth:
        if (column)
            RefreshNow();
        break;
    default:
        break;
    }
}

bool CPTableHeaderView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // The table view has first say; the scrolling view's own handling runs when it declines the
    // key.
    return mTableView->HandleKeyDown(key, modifiers) || CPScrollingView::HandleKeyDown(key, modifiers);
}
