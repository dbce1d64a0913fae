#include "port/gui/DatePicker.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/QtText.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

namespace port::gui {

DatePicker::Calendar DatePicker::SystemCalendar()
{
    DatePicker::Calendar calendar;
    calendar.localOf = [](uint32_t date) {
        const std::time_t t = std::time_t(date);
        std::tm local{};
        ::localtime_r(&t, &local);
        return local;
    };
    calendar.dateOf = [](const std::tm& day) {
        std::tm local = day;
        local.tm_isdst = -1;
        const std::time_t t = std::mktime(&local);
        return t < 0 ? 0 : t > std::time_t(UINT32_MAX) ? UINT32_MAX : uint32_t(t);
    };
    calendar.first = {1970, 1, 2};
    calendar.last = {2106, 2, 6};
    return calendar;
}

namespace {

QDate DayOf(const DatePicker::Day& day)
{
    return QDate(day.year, day.month, day.day);
}

std::vector<DatePicker*>& LivingPickers()
{
    static std::vector<DatePicker*> pickers;
    return pickers;
}

// A press on a short date's frame or margins is a tap that selects, never a step: the drop-down
// form asks the style where a press lands as on a combo box, whose frame and edit field carry
// the numbers of a spin box's up and down arrows, so that the edit would step the day by one.
// Only the drop-down arrow opens the calendar; the text takes its own presses.
class TapSelects : public QObject {
public:
    explicit TapSelects(QDateEdit* edit) : QObject(edit), mEdit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mEdit ||
            (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QStyleOptionComboBox option;
        option.initFrom(mEdit);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QStyle::SubControl hit = mEdit->style()->hitTestComplexControl(
            QStyle::CC_ComboBox, &option, mouse->position().toPoint(), mEdit);
        if (hit == QStyle::SC_ComboBoxArrow)
            return false;
        mEdit->setFocus(Qt::MouseFocusReason);
        event->accept();
        return true;
    }

private:
    QDateEdit* mEdit;
};

} // namespace

struct DatePicker::Impl {
    QPointer<QDateEdit> edit;
    Calendar calendar;
    std::tm kept{}; // the time of day of the last date set
    QDate held;     // the last day shown inside the calendar's days
    std::function<void(uint32_t)> handler;
    std::function<void()> refused;
    bool setting = false;

    uint32_t Seconds(const QDate& day) const
    {
        std::tm local = kept;
        local.tm_year = day.year() - 1900;
        local.tm_mon = day.month() - 1;
        local.tm_mday = day.day();
        return calendar.dateOf(local);
    }
    bool Holds(const QDate& day) const { return day >= DayOf(calendar.first) && day <= DayOf(calendar.last); }
    void Show(const QDate& day)
    {
        if (!edit)
            return;
        setting = true;
        edit->setDate(day);
        setting = false;
        if (Holds(day))
            held = day;
    }
    void Report()
    {
        if (!edit || !edit->date().isValid())
            return;
        if (!Holds(edit->date())) {
            // Shown back first, so that the word is said over the day the picker keeps.
            Show(held.isValid() ? held : DayOf(calendar.first));
            if (refused)
                refused();
            return;
        }
        held = edit->date();
        if (handler)
            handler(Seconds(edit->date()));
    }
};

DatePicker::DatePicker(DialogWindow& window, int32_t id, Form form, Calendar calendar)
    : mImpl(std::make_unique<Impl>()), mWindow(window), mId(id)
{
    mImpl->calendar = std::move(calendar);
    LivingPickers().push_back(this);
    QWidget* host = window.GetControlWidget(id);
    if (!host)
        return;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QDateEdit(host);
    edit->setLocale(QLocale(QLocale::French, QLocale::France));
    // Wider than any calendar's days, so that a day typed or picked outside them is refused
    // with a word rather than silently put back.
    edit->setDateRange(QDate(1900, 1, 1), QDate(2199, 12, 31));
    if (form == Form::kMonth) {
        edit->setDisplayFormat(QStringLiteral("MMMM yyyy"));
        edit->setWrapping(true);
        edit->setCurrentSection(QDateTimeEdit::MonthSection);
    } else {
        edit->setDisplayFormat(QStringLiteral("dd/MM/yy"));
        edit->setCalendarPopup(true);
        edit->installEventFilter(new TapSelects(edit));
    }
    edit->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(edit);
    mImpl->edit = edit;
    mImpl->kept = mImpl->calendar.localOf(0);
    Impl* impl = mImpl.get();
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [impl](const QDate&) {
        if (!impl->setting)
            impl->Report();
    });
}

DatePicker::~DatePicker()
{
    auto& pickers = LivingPickers();
    pickers.erase(std::remove(pickers.begin(), pickers.end(), this), pickers.end());
}

DatePicker* DatePicker::Find(int32_t templateId, int32_t id)
{
    const auto& pickers = LivingPickers();
    for (auto p = pickers.rbegin(); p != pickers.rend(); ++p)
        if ((*p)->mId == id && (*p)->mWindow.GetTemplateId() == templateId)
            return *p;
    return nullptr;
}

void DatePicker::SetDate(uint32_t date)
{
    mImpl->kept = mImpl->calendar.localOf(date);
    mImpl->Show(QDate(mImpl->kept.tm_year + 1900, mImpl->kept.tm_mon + 1, mImpl->kept.tm_mday));
}

uint32_t DatePicker::Date() const
{
    return mImpl->edit ? mImpl->Seconds(mImpl->edit->date()) : 0;
}

void DatePicker::SetChangeHandler(std::function<void(uint32_t)> handler)
{
    mImpl->handler = std::move(handler);
}

void DatePicker::SetRefusalHandler(std::function<void()> handler)
{
    mImpl->refused = std::move(handler);
}

void DatePicker::StepMonth(int32_t delta)
{
    if (!mImpl->edit)
        return;
    const QDate shown = mImpl->edit->date();
    const int32_t month = ((shown.month() - 1 + delta) % 12 + 12) % 12 + 1;
    const QDate first(shown.year(), month, 1);
    mImpl->Show(QDate(shown.year(), month, std::min(shown.day(), first.daysInMonth())));
    mImpl->Report();
}

void DatePicker::Pick(int32_t year, int32_t month, int32_t day)
{
    const QDate picked(year, month, day);
    if (!picked.isValid() || !mImpl->edit)
        return; // no such day: nothing is reported
    mImpl->Show(picked);
    mImpl->Report();
}

std::string DatePicker::Text() const
{
    return mImpl->edit ? FromQtText(mImpl->edit->text()) : std::string();
}

} // namespace port::gui
