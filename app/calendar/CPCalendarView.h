#pragma once
// A month calendar: seven weekday columns (Monday first) and six week rows under a strip of day
// names, today and the selected day marked, the selection following the mouse. Subclasses draw
// the inside of the day cells and give the text shown for a point of a day. The owner changes the
// shown month; the widget has no keys and no scroll bars.

#include "ui/views/CPView.h"

#include <cstdint>

class CPCalendar;
struct CPGraphicEnv;

// The grid's geometry: columns of W pixels, rows of H under a 20-pixel strip; the last column
// and row take the remainder.
struct CalendarGrid {
    int16_t columnWidth = 0;
    int16_t rowHeight = 0;
    // Day cells of rows at most this high draw small texts.
    static constexpr int16_t kSmallRowHeight = 100;
    static constexpr int16_t kStripHeight = 20;

    static CalendarGrid Of(const Rect& frame);
    bool IsSmall() const { return rowHeight < kSmallRowHeight; }
};

class CPCalendarView : public CPView {
public:
    // The model is not owned and not used by the view itself. Shown and selected dates: now.
    CPCalendarView(CPCalendar* model, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                   uint32_t childId);
    ~CPCalendarView() override;

    CPCalendar* GetModel() const { return mModel; }
    int32_t GetShownDate() const { return mShownDate; }
    void SetShownDate(int32_t date) { mShownDate = date; }
    int32_t GetSelectedDate() const { return mSelectedDate; }
    void SetSelectedDate(int32_t date) { mSelectedDate = date; }

    // Where a date of the shown grid lies (columns and rows from 1); false for a date not shown.
    bool DateToCell(int32_t date, int16_t& column, int16_t& row, bool* previous, bool* next) const;
    static void CellRect(const Rect& frame, int16_t column, int16_t row, Rect& rect);
    bool DateRect(const Rect& frame, int32_t date, Rect& rect, bool& previous, bool& next) const;
    static void PointToCell(const Rect& frame, Point where, int16_t& column, int16_t& row);
    void DateAtPoint(const Rect& frame, Point where, int32_t& date) const;
    // The first day of the shown month and its weekday (Monday 1).
    int32_t FirstOfShownMonth() const;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    // The calendar on paper: as on screen, without the selection and today's highlight.
    void DrawForPrint(CPGraphicEnv& env, Rect frame);
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool GetTextAtEx(Point where, Str255& text, Rect& area, int32_t extra) override;

    virtual void DrawDay(CPGraphicEnv& env, const Rect& frame, const Rect& cell, int32_t date, bool previous,
                         bool next);
    virtual void DrawSelection(CPGraphicEnv& env, const Rect& frame, const Rect& cell, int32_t date,
                               bool previous, bool next);
    virtual bool GetDayPointText(Point where, int32_t date, const Rect& cell, Str255& text, Rect& area);
    virtual bool GetDayPointTextEx(Point where, int32_t date, const Rect& cell, Str255& text, Rect& area,
                                   int32_t extra);

protected:
    // The shown day under a point and its cell; false past the 42 days shown.
    bool ShownDayAt(Point where, int32_t& date, Rect& cell);
    // Sets the selection to the day under `where` and redraws the two cells concerned.
    void SelectAt(CPGraphicEnv& env, const Rect& frame, Point where);

    CPCalendar* mModel;
    int32_t mShownDate;
    int32_t mSelectedDate;
    bool mPrinting = false;
};
