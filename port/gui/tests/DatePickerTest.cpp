// The date pickers over a placeholder control, the timers a test moves forward and the taps
// a static text reports.

#include "port/gui/DatePicker.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/TimerSource.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace port::gui;

namespace {

// Exercises the short-date and month pickers on a dialog built from two static placeholders, then
// a hand-driven timer clock and a scripted click on one of those placeholders. Tests using the
// fixture get a fresh window; the date tests put a picker over control 10 or 11 and record what
// its handlers report. SetDate is the program's path and stays silent, while Pick, StepMonth and
// keys sent to the inner editor stand for the person. Handlers are attached before the first
// SetDate, so an unwanted report from it would show in the counts.
constexpr DialogControlTemplate kControls[] = {
    {DialogControlKind::kStatic, 10, "", 10, 10, 60, 13, kStyleVisible},
    {DialogControlKind::kStatic, 11, "", 10, 30, 60, 13, kStyleVisible},
};
constexpr DialogTemplate kPickerTemplate = {9011, "Dates", 0, 0, 100, 60, 0, kControls};

// Builds the expected values in local time, with an ordinary month from 1 to 12 and a full year,
// which tm stores from 0 and from 1900.
uint32_t LocalTime(int year, int month, int day, int hour)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // A negative flag makes mktime work out daylight saving for that day, so the hour stays a
    // wall-clock hour on both sides of a clock change.
    tm.tm_isdst = -1;
    return uint32_t(std::mktime(&tm));
}

class DatePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        DialogWindow::RegisterTemplate(&kPickerTemplate);
        mWindow = DialogWindow::Create(kPickerTemplate.id);
    }
    void TearDown() override
    {
        // The window goes before the template it was created from is unregistered.
        mWindow.reset();
        DialogWindow::UnregisterTemplate(kPickerTemplate.id);
    }
    // Pickers hold on to this window but are locals of the test body, so they are destroyed before
    // TearDown releases it.
    std::unique_ptr<DialogWindow> mWindow;
};

TEST_F(DatePickerTest, ShortDateKeepsTheTimeOfDayAndReportsOnlyAPersonsChange)
{
    DatePicker picker(*mWindow, 10, DatePicker::Form::kShortDate, DatePicker::SystemCalendar());
    std::vector<uint32_t> changes;
    picker.SetChangeHandler([&](uint32_t date) { changes.push_back(date); });
    picker.SetDate(LocalTime(2007, 3, 15, 14));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(picker.Text(), "15/03/07");
    EXPECT_EQ(picker.Date(), LocalTime(2007, 3, 15, 14));
    picker.Pick(2007, 3, 31);
    ASSERT_EQ(changes.size(), 1u);
    // Only the day moves: 14:00 on the 15th becomes 14:00 on the 31st.
    EXPECT_EQ(changes[0], LocalTime(2007, 3, 31, 14));
    picker.Pick(2007, 2, 30);  // no such day: nothing
    picker.Pick(1969, 12, 31); // before the program's dates: nothing
    picker.Pick(2200, 1, 1);
    EXPECT_EQ(changes.size(), 1u);
    // The lookup takes the template's id and the control's id together; control 11 has no picker
    // here, hence the null below.
    EXPECT_EQ(DatePicker::Find(kPickerTemplate.id, 10), &picker);
    EXPECT_EQ(DatePicker::Find(kPickerTemplate.id, 11), nullptr);

    // The placeholder carries the picker: hiding the control hides it.
    mWindow->Show();
    mWindow->ShowControl(10, false);
    EXPECT_FALSE(mWindow->IsControlVisible(10));
}

TEST_F(DatePickerTest, MonthArrowsWrapTheMonthAndKeepTheYear)
{
    DatePicker picker(*mWindow, 11, DatePicker::Form::kMonth, DatePicker::SystemCalendar());
    std::vector<uint32_t> changes;
    picker.SetChangeHandler([&](uint32_t date) { changes.push_back(date); });
    picker.SetDate(LocalTime(2007, 12, 31, 0));
    // The literal is split after \xE9 because the following c and e are hexadecimal digits and
    // would be read as part of the escape.
    EXPECT_EQ(picker.Text(), "d\xE9"
                             "cembre 2007");
    // December 2007 steps to January 2007, not 2008, and the day stays the 31st.
    picker.StepMonth(1);
    EXPECT_EQ(picker.Text(), "janvier 2007");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], LocalTime(2007, 1, 31, 0));
    picker.StepMonth(1); // the 31st does not exist in February: its last day
    EXPECT_EQ(changes.back(), LocalTime(2007, 2, 28, 0));
    // Two steps back from February pass January and wrap to December, still in 2007.
    picker.StepMonth(-2);
    EXPECT_EQ(picker.Text(), "d\xE9"
                             "cembre 2007");
}

// A calendar of the days 1 January 1950 to 6 February 2086, dates counted in seconds from its
// first moment on the wall clock: a day outside is refused, typed or picked, and the picker
// keeps its day; no change outside the days is ever reported.
TEST_F(DatePickerTest, ADayOutsideTheCalendarIsRefusedTypedOrPicked)
{
    // Date 0 of this calendar, 7305 days of 86400 seconds before 1970. The UTC conversions below
    // keep the machine's time zone out of the results.
    constexpr int64_t kOrigin = -631152000; // 1 January 1950 00:00
    DatePicker::Calendar calendar;
    calendar.localOf = [](uint32_t date) {
        const std::time_t t = std::time_t(kOrigin + int64_t(date));
        std::tm day{};
        ::gmtime_r(&t, &day);
        return day;
    };
    calendar.dateOf = [](const std::tm& day) {
        std::tm copy = day;
        return uint32_t(int64_t(::timegm(&copy)) - kOrigin);
    };
    calendar.first = {1950, 1, 1};
    calendar.last = {2086, 2, 6};
    DatePicker picker(*mWindow, 10, DatePicker::Form::kShortDate, calendar);
    std::vector<uint32_t> changes;
    int refusals = 0;
    picker.SetChangeHandler([&](uint32_t date) { changes.push_back(date); });
    picker.SetRefusalHandler([&] { ++refusals; });
    const auto dateOf = [&](int year, int month, int day) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        return calendar.dateOf(tm);
    };
    picker.SetDate(dateOf(2026, 3, 15));

    picker.Pick(1950, 1, 1);
    picker.Pick(2086, 2, 6);
    ASSERT_EQ(changes, (std::vector<uint32_t>{dateOf(1950, 1, 1), dateOf(2086, 2, 6)}));
    picker.Pick(2090, 3, 15);
    picker.Pick(1949, 12, 31);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(changes.size(), 2u);
    // The refused picks leave the last accepted day showing, not the one given to SetDate.
    EXPECT_EQ(picker.Text(), "06/02/86");

    // Typed: the year's two digits over the day shown.
    picker.SetDate(dateOf(2026, 3, 15));
    changes.clear();
    refusals = 0;
    auto* edit = mWindow->GetControlWidget(10)->findChild<QDateEdit*>();
    ASSERT_NE(edit, nullptr);
    mWindow->Show();
    edit->setFocus();
    // Selecting the year section makes the digits replace the 26 of 2026; 90 then means 2090, past
    // the calendar's last year.
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    for (const char digit : std::string("90")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (digit - '0'), Qt::NoModifier,
                          QString(QChar(digit)));
        QApplication::sendEvent(edit, &release);
    }
    // A lower bound, since the editor may act on each digit; the loop below likewise allows
    // reports on the way, provided their year is within the calendar.
    EXPECT_GE(refusals, 1) << picker.Text();
    for (const uint32_t date : changes)
        EXPECT_LE(calendar.localOf(date).tm_year + 1900, 2086) << picker.Text();
    EXPECT_NE(picker.Text(), "15/03/90");
}

TEST(TimerSource, ManualClockRunsTimersInTimeOrderAndARestartCountsFromItself)
{
    EnsureApplication();
    ManualTimerClock clock;
    std::vector<int> ticks;
    Timer once;
    Timer every;
    once.Start(2000, [&] {
        ticks.push_back(1);
        // Timers repeat until stopped, so the one-shot has to stop itself from its own callback.
        once.Stop();
    });
    every.Start(700, [&] { ticks.push_back(2); });
    // The 700 timer fires at 700 and 1400; the 2000 one is not yet due.
    clock.Advance(1500);
    EXPECT_EQ(ticks, (std::vector<int>{2, 2}));
    once.Start(2000, [&] {
        ticks.push_back(1);
        once.Stop();
    }); // restarted at 1500: due at 3500
    // Now at 3499: ticks at 2100 and 2800 were added, and the restarted timer is one millisecond
    // short.
    clock.Advance(1999);
    EXPECT_EQ(ticks, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(once.IsRunning());
    // Both timers fall due at 3500. The repeating one ticks first, so the list ends 2, 1 and holds
    // six entries, which the later advance must not increase.
    clock.Advance(1);
    EXPECT_EQ(ticks.back(), 1);
    EXPECT_FALSE(once.IsRunning());
    every.Stop();
    clock.Advance(10000);
    EXPECT_EQ(ticks.size(), 6u);
}

} // namespace

namespace {

TEST_F(DatePickerTest, AStaticTextReportsItsTaps)
{
    std::vector<int32_t> taps;
    mWindow->SetMessageHandler([&](const DialogMessage& m) {
        // A tap counts on the release, and only if the press began on the same control.
        if (m.kind == DialogMessageKind::kLButtonUp && m.overMouseDownWindow)
            taps.push_back(m.controlId);
        return DialogDisposition::kDeliver;
    });
    mWindow->Show();
    ScriptedUser user;
    user.Click(11);
    // The queued press and release are played inside this wait, which ends once the release has
    // been recorded.
    mWindow->Wait([&] { return !taps.empty(); });
    EXPECT_EQ(taps, (std::vector<int32_t>{11}));
    EXPECT_EQ(mWindow->GetControlClass(11), ControlClass::kStatic);
}

} // namespace
