#pragma once
// A date picker over a control of a dialog: the template places a static of the picker's id,
// and the picker fills it, so showing, hiding and moving that control move the picker. Two
// forms: the short date "dd/MM/yy" with a drop-down calendar, and the month "MMMM yyyy" with
// arrows that step the month and leave the year as it is. Dates are the program's seconds;
// the picker shows their local day and keeps their time of day.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace port::gui {

class DialogWindow;

class DatePicker {
public:
    enum class Form : uint8_t { kShortDate, kMonth };

    DatePicker(DialogWindow& window, int32_t id, Form form);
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

    // What a person does: an arrow steps the month (December to January stays in the year),
    // a day is picked in the calendar or typed. Both report the change.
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
