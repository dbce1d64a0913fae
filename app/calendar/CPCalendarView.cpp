/*
 * Draws a month as 42 day cells under a strip of weekday names and turns dates into cells and
 * points into dates. The shown month's first day and its weekday anchor both directions:
 * DateToCell and DateAtPoint count from them, and selecting and the text look-ups combine the two.
 * A press runs Click, which keeps calling SelectAt until the button is up; SelectAt repaints the
 * old and the new cell directly. mPrinting switches Draw and DrawDay to their paper form while
 * DrawForPrint runs.
 */
#include "app/calendar/CPCalendarView.h"

#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <string>

namespace {

struct Channels {
    int32_t red, green, blue;
};

constexpr Channels kStripColor{0xEEEE, 0xEEEE, 0xEEEE};
constexpr Channels kGridColor{0xCCCC, 0xCCCC, 0xCCCC};
constexpr Channels kShownMonthColor{0xFFFF, 0xFFFF, 0xFFFF};
constexpr Channels kOtherMonthColor{0xC600, 0xCD32, 0xDE00};
// The least space between a month's name and the day's number.
constexpr int16_t kMonthGap = 6;
constexpr Channels kTodayColor{0xF900, 0xD100, 0xD100};
constexpr Channels kBlack{0, 0, 0};
constexpr Channels kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr int32_t kHighlightColorIndex = 13;

void Fore(CPGraphicEnv& env, const Channels& color)
{
    SetForeColor(env, color.red, color.green, color.blue);
}

// Numbers months without a break, so that a neighbour is one more or one less across a year's end
// too: December 1999 gives 24000, January 2000 gives 24001.
int32_t MonthIndex(int32_t date)
{
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(date, year, month);
    return int32_t(year) * 12 + month;
}

// The day rebuilt from its day, month and year, which drops a time of day such as the
// constructor's dates carry.
int32_t Midnight(int32_t date)
{
    return MakeDate(uint16_t(GetDayOfMonth(date)), uint16_t(GetMonthOfDate(date)),
                    uint16_t(GetYearOfDate(date)));
}

} // namespace

CalendarGrid CalendarGrid::Of(const Rect& frame)
{
    CalendarGrid grid;
    grid.columnWidth = int16_t((frame.right - frame.left) / 7);
    grid.rowHeight = int16_t((frame.bottom - frame.top - kStripHeight) / 6);
    return grid;
}

// mSelectedDate is copied from mShownDate, which works because the class declares mShownDate
// first.
CPCalendarView::CPCalendarView(CPCalendar* model, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& rect, uint32_t childId)
    : CPView(parent, rect, childId), mModel(model), mShownDate(GetCurrentDateTime()),
      mSelectedDate(mShownDate)
{
}

CPCalendarView::~CPCalendarView() = default;

int32_t CPCalendarView::FirstOfShownMonth() const
{
    return MakeDate(1, uint16_t(GetMonthOfDate(mShownDate)), uint16_t(GetYearOfDate(mShownDate)));
}

bool CPCalendarView::DateToCell(int32_t date, int16_t& column, int16_t& row, bool* previous, bool* next) const
{
    const int32_t first = FirstOfShownMonth();
    const int32_t firstDay = GetDayOfWeek(first);
    const int32_t shown = MonthIndex(first);
    const int32_t index = MonthIndex(date);
    // Place in the grid, 1 to 42 for shown days. The first of the month stands at its weekday; if
    // that is Monday, the day before gets 0 and is not shown.
    const int32_t position = firstDay + DaysBetween(first, date);
    bool before = false, after = false;
    if (index == shown) {
        // In a month that starts on a Wednesday (3), day 5 gives (3 + 5 - 2) / 7 + 1 = 1 and day 6
        // gives 2, the Monday of the next row.
        row = int16_t((firstDay + GetDayOfMonth(date) - 2) / 7 + 1);
    } else if (index == shown - 1 && position > 0) {
        // Fewer than seven days can precede the first, so they share row 1.
        row = 1;
        before = true;
    } else if (index == shown + 1 && position < 43) {
        // The next month starts at position 29 at the earliest, after a 28-day month that began on
        // a Monday, so rows 5 and 6 are the possible ones.
        row = position < 36 ? 5 : 6;
        after = true;
    } else {
        return false;
    }
    column = GetDayOfWeek(date);
    if (previous != nullptr)
        *previous = before;
    if (next != nullptr)
        *next = after;
    return true;
}

void CPCalendarView::CellRect(const Rect& frame, int16_t column, int16_t row, Rect& rect)
{
    const CalendarGrid grid = CalendarGrid::Of(frame);
    rect.left = int16_t(frame.left + (column - 1) * grid.columnWidth);
    // Ending at the frame itself takes up what the division by 7 leaves: at a width of 800 the
    // columns are 114 wide and column 7 runs from 684 to 800, 116 wide.
    rect.right = column == 7 ? frame.right : int16_t(frame.left + column * grid.columnWidth);
    rect.top = int16_t(frame.top + CalendarGrid::kStripHeight + (row - 1) * grid.rowHeight);
    rect.bottom = row == 6 ? frame.bottom : int16_t(rect.top + grid.rowHeight);
}

bool CPCalendarView::DateRect(const Rect& frame, int32_t date, Rect& rect, bool& previous, bool& next) const
{
    int16_t column = 0, row = 0;
    if (!DateToCell(date, column, row, &previous, &next))
        return false;
    CellRect(frame, column, row, rect);
    return true;
}

void CPCalendarView::PointToCell(const Rect& frame, Point where, int16_t& column, int16_t& row)
{
    const CalendarGrid grid = CalendarGrid::Of(frame);
    // A frame less than 7 pixels wide has columns of width 0; answering 1 avoids a division by
    // zero, and likewise for the rows.
    column = grid.columnWidth > 0 ? int16_t((where.h - frame.left) / grid.columnWidth + 1) : 1;
    row = grid.rowHeight > 0
              ? int16_t((where.v - frame.top - CalendarGrid::kStripHeight) / grid.rowHeight + 1)
              : 1;
}

void CPCalendarView::DateAtPoint(const Rect& frame, Point where, int32_t& date) const
{
    int16_t column = 0, row = 0;
    PointToCell(frame, where, column, row);
    const int32_t first = FirstOfShownMonth();
    // The reverse of DateToCell: with a first on a Wednesday (3), row 2 and column 1 add 7 + 1 - 3
    // = 5 days and give the 6th.
    date = AddDays(first, (row - 1) * 7 + column - GetDayOfWeek(first));
}

void CPCalendarView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const CalendarGrid grid = CalendarGrid::Of(frame);
    const int16_t stripBottom = int16_t(frame.top + CalendarGrid::kStripHeight);
    Fore(env, kStripColor);
    PaintRect(env, Rect{frame.top, frame.left, stripBottom, frame.right});
    SetTextStyle(env, 0, grid.IsSmall() ? 12 : 14, kTextStyleBold, 0);
    for (int16_t i = 1; i <= 7; ++i) {
        const int16_t left = int16_t(frame.left + (i - 1) * grid.columnWidth);
        const int16_t right = int16_t(frame.left + i * grid.columnWidth);
        Str255 name;
        GetDayName(i, name.GetPtr());
        Fore(env, kBlack);
        DrawTextInBox(env, kBoxAlignCentre, left, right, kBoxAlignCentre, frame.top, stripBottom,
                      name.GetPtr());
        if (i < 7) {
            Fore(env, kGridColor);
            ::MoveTo(env, right, frame.top);
            ::LineTo(env, right, stripBottom);
        }
    }
    const int32_t first = FirstOfShownMonth();
    const int32_t firstDay = GetDayOfWeek(first);
    const int32_t shown = MonthIndex(first);
    for (int32_t i = 1; i <= 42; ++i) {
        const int32_t date = Midnight(AddDays(first, i - firstDay));
        Rect cell;
        bool before = false, after = false;
        if (!DateRect(frame, date, cell, before, after))
            continue;
        const int32_t index = MonthIndex(date);
        DrawDay(env, frame, cell, date, index == shown - 1, index == shown + 1);
        // A selected date of 0 means none. The selection is drawn after DrawDay, which paints the
        // whole cell and would cover it.
        if (!mPrinting && mSelectedDate != 0 && SameDay(date, mSelectedDate))
            DrawSelection(env, frame, cell, date, index == shown - 1, index == shown + 1);
    }
}

void CPCalendarView::DrawForPrint(CPGraphicEnv& env, Rect frame)
{
    mPrinting = true;
    try {
        Draw(env, frame, frame);
    } catch (...) {
        // Left set, the flag would keep today's colour and the selection off the screen from then
        // on.
        mPrinting = false;
        throw;
    }
    mPrinting = false;
}

void CPCalendarView::DrawDay(CPGraphicEnv& env, const Rect& frame, const Rect& cell, int32_t date,
                             bool previous, bool next)
{
    const bool small = CalendarGrid::Of(frame).IsSmall();
    // The day's colour covers the whole cell: no white is laid under it first.
    const bool today = !mPrinting && SameDay(date, GetCurrentDateTime());
    // Today's colour wins over the month's, so today is marked in a neighbouring month's cell too.
    Fore(env, today ? kTodayColor : (previous || next) ? kOtherMonthColor : kShownMonthColor);
    PaintRect(env, cell);

    Fore(env, previous || next ? kWhite : kBlack);
    SetTextStyle(env, 0, small ? 9 : 14, small ? 0 : kTextStyleBold, 0);
    const int16_t left = int16_t(cell.left + 5), right = int16_t(cell.right - 5);
    const int16_t top = int16_t(cell.top + 2), bottom = int16_t(cell.top + 15);
    const bool firstOfMonth = GetDayOfMonth(date) == 1 && !previous;
    const Str255 day = Str255::FromBytes(std::to_string(GetDayOfMonth(date)));
    DrawTextInBox(env, kBoxAlignRight, left, right, kBoxAlignCentre, top, bottom, day.GetPtr());
    // A month is named where it begins, and in the top left cell when that one belongs to the
    // month before.
    if (firstOfMonth || (previous && GetDayOfWeek(date) == 1)) {
        Str255 month;
        GetMonthName(GetMonthOfDate(date), month.GetPtr());
        // A month name that would run into the day's number takes the small type.
        const int16_t room = int16_t(right - left - StringWidth(env, day.GetPtr()) - kMonthGap);
        // Both widths are measured in the number's style, so the small type must not be set
        // earlier.
        if (StringWidth(env, month.GetPtr()) > room)
            SetTextStyle(env, 0, 9, 0, 0);
        // In a narrow cell `room` can fall below 0; the box is then empty rather than inverted.
        DrawTextInBox(env, kBoxAlignLeft, left, int16_t(left + std::max<int16_t>(room, 0)), kBoxAlignCentre, top,
                      bottom, month.GetPtr());
    }

    Fore(env, kGridColor);
    // The frame reaches one pixel beyond the cell to the right and below, onto the neighbours'
    // left and top lines, so adjoining cells share a line.
    FrameRect(env, Rect{cell.top, cell.left, int16_t(cell.bottom + 1), int16_t(cell.right + 1)});
}

// A frame of two pixels in the highlight colour: a filled highlight would hide the day's lines.
void CPCalendarView::DrawSelection(CPGraphicEnv& env, const Rect&, const Rect& cell, int32_t, bool, bool)
{
    // Both frames lie within the cell, so a DrawDay of that cell wipes them out; SelectAt counts
    // on this.
    SetForeToSystemColor(env, kHighlightColorIndex);
    FrameRect(env, cell);
    FrameRect(env, Rect{int16_t(cell.top + 1), int16_t(cell.left + 1), int16_t(cell.bottom - 1),
                        int16_t(cell.right - 1)});
}

void CPCalendarView::SelectAt(CPGraphicEnv& env, const Rect& frame, Point where)
{
    int32_t date = 0;
    DateAtPoint(frame, where, date);
    // A drag within one day gives the same value again and ends here without repainting.
    if (date == mSelectedDate)
        return;
    Rect cell;
    bool previous = false, next = false;
    // The old cell comes first: its outline reaches into the cells to the right and below and
    // would cut into a selection frame drawn there earlier.
    if (mSelectedDate != 0 && DateRect(frame, mSelectedDate, cell, previous, next))
        DrawDay(env, frame, cell, Midnight(mSelectedDate), previous, next);
    mSelectedDate = date;
    if (DateRect(frame, date, cell, previous, next)) {
        DrawDay(env, frame, cell, date, previous, next);
        DrawSelection(env, frame, cell, date, previous, next);
    }
}

// Presses of either button select; double clicks too, as the framework gives them their own kind.
bool CPCalendarView::Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t, int32_t)
{
    if (kind != 1 && kind != 2)
        return false;
    Rect frame;
    GetFrame(frame);
    SelectAt(env, frame, where);
    // Control stays here until the button is released, so the frame is read just once, before the
    // loop.
    while (StillDown()) {
        Point now;
        GetMousePosition(now);
        SelectAt(env, frame, now);
    }
    return false;
}

bool CPCalendarView::ShownDayAt(Point where, int32_t& date, Rect& cell)
{
    Rect frame;
    GetFrame(frame);
    DateAtPoint(frame, where, date);
    bool previous = false, next = false;
    return DateRect(frame, date, cell, previous, next);
}

// A point on no shown day answers true with text and area untouched.
bool CPCalendarView::GetTextAt(Point where, Str255& text, Rect& area)
{
    int32_t date = 0;
    Rect cell;
    return !ShownDayAt(where, date, cell) || GetDayPointText(where, date, cell, text, area);
}

bool CPCalendarView::GetTextAtEx(Point where, Str255& text, Rect& area, int32_t extra)
{
    int32_t date = 0;
    Rect cell;
    return !ShownDayAt(where, date, cell) || GetDayPointTextEx(where, date, cell, text, area, extra);
}

bool CPCalendarView::GetDayPointText(Point, int32_t, const Rect&, Str255&, Rect&)
{
    return false;
}

bool CPCalendarView::GetDayPointTextEx(Point, int32_t, const Rect&, Str255&, Rect&, int32_t)
{
    return false;
}
