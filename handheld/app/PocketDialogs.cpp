/*
 * Runs modal dialogs and builds the program's notices and questions on them. RunModal turns
 * messages into one pending hit and waits for it in a loop. CreateDeviceMessageBox lays a box out
 * from MeasureBox, and RetellNotice measures with the same function to resize a box already on
 * screen, so the two layouts have to change together.
 */
#include "handheld/app/PocketDialogs.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DeviceSettings.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MessageBox.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"

#include <algorithm>
#include <optional>

namespace pocket {

int32_t RunModal(port::gui::DialogWindow& window, const std::function<bool(int32_t hit)>& onHit,
                 const MessageFilter& filter)
{
    using port::gui::DialogDisposition;
    using port::gui::DialogMessageKind;
    // Holds a single hit: a second one that comes before the wait returns replaces the first.
    std::optional<int32_t> pending;
    // Each hit wakes the wait, which runs the event loop until one comes.
    const auto take = [&](int32_t id) {
        pending = id;
        window.Wake();
    };
    window.SetMessageHandler([&](const port::gui::DialogMessage& m) {
        if (filter) {
            const DialogDisposition first = filter(m);
            if (first != DialogDisposition::kDeliver)
                return first;
        }
        switch (m.kind) {
        case DialogMessageKind::kHit:
        case DialogMessageKind::kCommand:
            take(m.controlId);
            return DialogDisposition::kEat;
        case DialogMessageKind::kClose:
            take(kHitCancel);
            return DialogDisposition::kEat;
        // A release counts as a hit when it falls on the enabled button where the press began;
        // pressing, then sliding off, does nothing. The message is still delivered to the control
        // either way.
        case DialogMessageKind::kLButtonUp:
            if (m.controlClass == port::gui::ControlClass::kButton && m.overMouseDownWindow &&
                window.IsControlEnabled(m.controlId))
                take(m.controlId);
            return DialogDisposition::kDeliver;
        case DialogMessageKind::kKeyDown:
            if (m.key == port::gui::kKeyReturn) {
                take(kHitOk);
                return DialogDisposition::kEat;
            }
            if (m.key == port::gui::kKeyEscape) {
                take(kHitCancel);
                return DialogDisposition::kEat;
            }
            return DialogDisposition::kDeliver;
        default:
            return DialogDisposition::kDeliver;
        }
    });
    window.Show();
    for (;;) {
        window.Wait([&] { return pending.has_value(); });
        const int32_t hit = *pending;
        // Cleared before the hit is handled; left in place, it would make the next wait return at
        // once with the same answer.
        pending.reset();
        const bool ends =
            onHit ? onHit(hit) : (hit == kHitOk || hit == kHitCancel || hit == kHitYes || hit == kHitNo);
        if (ends) {
            // The handler refers to locals of this call, so it has to come off before the function
            // returns.
            window.SetMessageHandler({});
            window.Hide();
            return hit;
        }
    }
}

namespace {

// Not owned: the vector must stay alive until the recorder is replaced or removed.
std::vector<std::string>* sNoticeRecorder = nullptr;

} // namespace

void SetNoticeRecorder(std::vector<std::string>* recorder)
{
    sNoticeRecorder = recorder;
}

namespace {

constexpr int16_t kMargin = 5;
constexpr int16_t kIconWidth = 12;
constexpr int16_t kLineHeight = 9;
constexpr int16_t kButtonWidth = 44;
constexpr int16_t kButtonHeight = 14;
constexpr int16_t kButtonGap = 6;

// The box's measures in dialog units: as wide as the narrower side of the device's screen less a
// few pixels, so that it fits the screen in either orientation; its text wraps and sets its height.
struct BoxMeasure {
    int16_t width = 0, textLeft = 0, textWidth = 0, textHeight = 0, buttonTop = 0;
};
BoxMeasure MeasureBox(const std::string& text)
{
    // Without a running application the settings are loaded directly, so a box can be measured all
    // the same.
    const port::device::DeviceSettings settings =
        CVrlApp::Current() != nullptr ? CVrlApp::Current()->Settings() : port::device::LoadDeviceSettings();
    // Dialog units: a pixel is 4/6 of one across, 8/13 of one down.
    const int32_t side = std::max<int32_t>(std::min(settings.screenWidth, settings.screenHeight), 160) - 8;
    BoxMeasure m;
    m.width = int16_t(side * 4 / 6);
    const int16_t most = int16_t(side * 8 / 13);
    m.textLeft = kMargin + kIconWidth;
    m.textWidth = int16_t(m.width - m.textLeft - kMargin);
    // Lines as the text wraps, counted generously (a word that does not fit goes to the next line).
    const size_t perLine = size_t(std::max(m.textWidth * 10 / 55, 8));
    int16_t lines = 0;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        const size_t length = (end == std::string::npos ? text.size() : end) - start;
        // Rounds up, and an empty line still counts as one. With 24 characters per line, 50
        // characters take (50 + 23) / 24 = 3 lines, or 27 units of height.
        lines = int16_t(lines + std::max<size_t>(1, (length + perLine - 1) / perLine));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // At least two lines high, and at most what the height limit leaves after three margins and
    // the button row: 142 - 15 - 14 = 113. The upper bound is applied last, so it wins.
    m.textHeight = std::min<int16_t>(std::max<int16_t>(int16_t(lines * kLineHeight), 18),
                                     int16_t(most - 3 * kMargin - kButtonHeight));
    m.buttonTop = int16_t(kMargin + m.textHeight + kMargin);
    return m;
}

} // namespace

std::unique_ptr<port::gui::DialogWindow>
CreateDeviceMessageBox(const std::string& text, const std::vector<port::gui::MessageBoxButton>& buttons)
{
    const BoxMeasure m = MeasureBox(text);
    const int16_t width = m.width, textLeft = m.textLeft, textWidth = m.textWidth, textHeight = m.textHeight,
                  buttonTop = m.buttonTop;

    const std::string utf8Text = port::Win1252ToUtf8(text);
    const std::string caption = port::Win1252ToUtf8(PocketString(kStrProgramTitle));
    // Filled completely before a pointer into it is taken below, because a growing vector would
    // move its strings and leave earlier c_str() pointers dangling.
    std::vector<std::string> labels;
    for (const port::gui::MessageBoxButton& button : buttons)
        labels.push_back(port::Win1252ToUtf8(button.label));
    std::vector<DialogControlTemplate> controls;
    controls.push_back({DialogControlKind::kStatic, 0, "!", kMargin, kMargin, 8, 14, kStyleVisible});
    controls.push_back({DialogControlKind::kStatic, kNoticeTextId, utf8Text.c_str(), textLeft, kMargin,
                        textWidth, textHeight, kStyleVisible});
    // Two buttons take 2 * 44 + 6 = 94 units, so in a box 154 wide the row starts at (154 - 94) /
    // 2 = 30.
    const int16_t rowWidth = int16_t(buttons.size() * kButtonWidth + (buttons.size() - 1) * kButtonGap);
    int16_t left = int16_t((width - rowWidth) / 2);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const uint32_t style = kStyleVisible | kStyleTabStop | (i == 0 ? kButtonDefault : kButtonPush);
        controls.push_back({DialogControlKind::kButton, buttons[i].id, labels[i].c_str(), left, buttonTop,
                            kButtonWidth, kButtonHeight, style});
        left = int16_t(left + kButtonWidth + kButtonGap);
    }
    const DialogTemplate box = {port::gui::kMessageBoxTemplateId,
                                caption.c_str(),
                                0,
                                0,
                                width,
                                int16_t(buttonTop + kButtonHeight + kMargin),
                                kDialogSystemMenu,
                                controls};
    return port::gui::DialogWindow::Create(box);
}

void ShowNotice(const std::string& text)
{
    if (sNoticeRecorder)
        sNoticeRecorder->push_back(text);
    auto box = CreateDeviceMessageBox(text, {{kHitOk, "OK"}});
    // Whatever the hit, the notice ends, so Escape and the close box dismiss it just as OK does.
    RunModal(*box, [](int32_t) { return true; });
}

void ShowNotice(const std::string& text, port::gui::DialogWindow*& shown)
{
    if (sNoticeRecorder)
        sNoticeRecorder->push_back(text);
    auto box = CreateDeviceMessageBox(text, {{kHitOk, "OK"}});
    // Set before the loop, so that code run by the event loop can reach the box, and cleared
    // before the box is destroyed on return; otherwise the caller's pointer would dangle.
    shown = box.get();
    RunModal(*box, [](int32_t) { return true; });
    shown = nullptr;
}

void RetellNotice(port::gui::DialogWindow& box, const std::string& text)
{
    const BoxMeasure m = MeasureBox(text);
    port::gui::WindowRect rect;
    if (!box.GetControlRect(kNoticeTextId, rect))
        return;
    // The change in text height in pixels. It is negative when the new text needs fewer lines, and
    // then the buttons move up and the box shrinks.
    const int32_t grow = port::gui::DialogUnitsToPixelsY(m.textHeight) - (rect.bottom - rect.top);
    box.SetControlText(kNoticeTextId, text);
    rect.bottom += grow;
    box.SetControlRect(kNoticeTextId, rect);
    port::gui::WindowRect button;
    // The box is not asked which buttons it has: the four known ids are tried, and those without a
    // control are passed over. A button with another id would stay where it was.
    for (const int32_t id : {kHitOk, kHitCancel, kHitYes, kHitNo})
        if (box.GetControlRect(id, button)) {
            button.top += grow;
            button.bottom += grow;
            box.SetControlRect(id, button);
        }
    box.ResizeBy(0, grow);
    box.Center();
}

void ShowNotice(int32_t stringId)
{
    ShowNotice(PocketString(stringId));
}

bool AskYesNo(int32_t stringId, port::gui::DialogWindow*& shown)
{
    auto box = CreateDeviceMessageBox(PocketString(stringId), {{kHitYes, "Oui"}, {kHitNo, "Non"}});
    shown = box.get();
    // Escape and the close box arrive as Cancel, which differs from Yes and so counts as a no.
    const bool yes = RunModal(*box, [](int32_t) { return true; }) == kHitYes;
    shown = nullptr;
    return yes;
}

bool AskYesNo(int32_t stringId)
{
    auto box = CreateDeviceMessageBox(PocketString(stringId), {{kHitYes, "Oui"}, {kHitNo, "Non"}});
    return RunModal(*box, [](int32_t) { return true; }) == kHitYes;
}

port::gui::DatePicker::Calendar PocketCalendar()
{
    const auto dayOf = [](uint32_t date) {
        const std::tm local = CDazodoDataStore::LocalOf(date);
        // std::tm counts years from 1900 and months from 0, hence the two corrections.
        return port::gui::DatePicker::Day{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    };
    port::gui::DatePicker::Calendar calendar;
    calendar.localOf = &CDazodoDataStore::LocalOf;
    calendar.dateOf = [](const std::tm& local) { return CDazodoDataStore::DateOf(local); };
    calendar.first = dayOf(CDazodoDataStore::FirstWindowDay());
    calendar.last = dayOf(CDazodoDataStore::LastWindowDay());
    return calendar;
}

void SayDaysOutsideTheWindow(port::gui::DatePicker& picker)
{
    picker.SetRefusalHandler([] { ShowNotice(kStrDateHorsFenetre); });
}

} // namespace pocket
