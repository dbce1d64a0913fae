#pragma once
// A date picker over a control of a dialog: the template places a static of the picker's id,
// and the picker fills it, so showing, hiding and moving that control move the picker. Two
// forms: the short date "dd/MM/yy" with a drop-down calendar, and the month "MMMM yyyy" with
// arrows that step the month and leave the year as it is. Dates are the program's seconds,
// read and written through the picker's calendar; the picker shows their local day and keeps
// their time of day.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace port::gui {

class DialogWindow;

class DatePicker {
public:
    enum class Form : uint8_t { kShortDate, kMonth };
    struct Day {
        int32_t year = 0, month = 0, day = 0;
    };
    // How the program's seconds read as a local day and time and back, and the days they hold.
    // Every picker is made with the calendar of the dates it shows: there is no default, so a
    // date counted from another origin is never read as seconds from 1970.
    struct Calendar {
        std::function<std::tm(uint32_t)> localOf;
        std::function<uint32_t(const std::tm&)> dateOf;
        Day first, last;
    };
    // Unsigned seconds from 1970 in the system's local time, 2 January 1970 to 6 February 2106.
    static Calendar SystemCalendar();

    DatePicker(DialogWindow& window, int32_t id, Form form, Calendar calendar);
    ~DatePicker();
    DatePicker(const DatePicker&) = delete;
    DatePicker& operator=(const DatePicker&) = delete;

    int32_t Id() const { return mId; }
    // Shows a date; no change is reported.
    void SetDate(uint32_t date);
    // The day shown, at the time of day of the last date set.
    uint32_t Date() const;
    // Called with the new date after each change a person makes.
    void SetChangeHandler(std::function<void(uint32_t date)> handler);
    // Called, in place of the change handler, when a person picks or types a day outside the
    // calendar's days: the picker shows its day again.
    void SetRefusalHandler(std::function<void()> handler);

    // What a person does: an arrow steps the month (December to January stays in the year),
    // a day is picked in the calendar or typed. Both report the change, or the refusal of a day
    // outside the calendar's.
    void StepMonth(int32_t delta);
    void Pick(int32_t year, int32_t month, int32_t day);
    // The text the picker shows (Windows-1252).
    std::string Text() const;

    // The living picker of that id in a window of that template, the latest made first; null
    // when none (tests reach the pickers of a modal dialog this way).
    static DatePicker* Find(int32_t templateId, int32_t id);

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
    DialogWindow& mWindow;
    int32_t mId;
};

} // namespace port::gui
