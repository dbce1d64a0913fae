#include "port/gui/DialogWindow.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/WindowSystemInput.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

using namespace port::gui;

namespace {

constexpr DialogControlTemplate kControls[] = {
    {DialogControlKind::kEdit, 3, "", 10, 10, 100, 12, kStyleVisible | kStyleTabStop},
    {DialogControlKind::kEdit, 4, "", 120, 10, 70, 24, kStyleVisible | kStyleTabStop | kEditMultiLine},
    {DialogControlKind::kButton, 1, "OK", 10, 40, 50, 14, kStyleVisible | kStyleTabStop | kButtonDefault},
    {DialogControlKind::kListBox, 5, "", 70, 40, 120, 30, kStyleVisible},
};
constexpr DialogTemplate kTestTemplate = {9001, "Essai", 0, 0, 200, 80, 0, kControls};

class DialogWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        DialogWindow::RegisterTemplate(&kTestTemplate);
        mWindow = DialogWindow::Create(kTestTemplate.id);
        mWindow->SetMessageHandler([this](const DialogMessage& message) {
            mMessages.push_back(message);
            return mAnswer;
        });
        mWindow->Show();
        mWindow->SetFocusControl(3);
    }
    void TearDown() override
    {
        mWindow.reset();
        DialogWindow::UnregisterTemplate(kTestTemplate.id);
        port::SetBeepHook({});
    }

    // Plays the steps through a wait that ends when they are all played.
    void Play(ScriptedUser& user)
    {
        mWindow->Wait([&user] { return user.PendingSteps() == 0; });
    }

    std::unique_ptr<DialogWindow> mWindow;
    std::vector<DialogMessage> mMessages;
    DialogDisposition mAnswer = DialogDisposition::kDeliver;
};

} // namespace

TEST(DialogGeometry, TemplateUnitsMapToPixelsOneValueAtATime)
{
    EnsureApplication();
    auto window = DialogWindow::Create(100);
    ASSERT_NE(window, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    window->GetClientSize(width, height);
    EXPECT_EQ(width, 479);
    EXPECT_EQ(height, 115);
    WindowRect ok;
    ASSERT_TRUE(window->GetControlRect(1, ok));
    EXPECT_EQ(ok, (WindowRect{393, 81, 393 + 75, 81 + 23}));
    EXPECT_EQ(window->HighestControlId(998), 1); // the static 1000 lies above the table
    EXPECT_EQ(DialogUnitsToPixelsX(-3), -5);     // halves away from zero
}

TEST(DialogGeometry, MissingTemplateGivesNoWindow)
{
    EXPECT_EQ(DialogWindow::Create(4242), nullptr);
}

TEST_F(DialogWindowTest, KeyPressGivesKeyDownThenWindowsCharacter)
{
    ScriptedUser user;
    user.Type("é").Key(kKeyDown, kMessageShift);
    Play(user);
    ASSERT_EQ(mMessages.size(), 3u);
    EXPECT_EQ(mMessages[0].kind, DialogMessageKind::kKeyDown);
    EXPECT_EQ(mMessages[0].controlId, 3);
    EXPECT_EQ(mMessages[0].controlClass, ControlClass::kEdit);
    EXPECT_EQ(mMessages[1].kind, DialogMessageKind::kChar);
    EXPECT_EQ(mMessages[1].key, 0xE9);
    EXPECT_EQ(mMessages[2].key, kKeyDown);
    EXPECT_EQ(mMessages[2].modifiers, kMessageShift);
    EXPECT_EQ(mWindow->GetControlText(3), "\xE9");
}

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

} // namespace

// A list's rows and a multi-line field's text are painted on their viewport: invalidating the
// control (a list whose set was sorted) paints them again.
TEST_F(DialogWindowTest, InvalidatedListsAndTextAreasPaintTheirContentAgain)
{
    for (const int32_t id : {5, 4}) {
        auto* area = qobject_cast<QAbstractScrollArea*>(mWindow->GetControlWidget(id));
        ASSERT_NE(area, nullptr) << id;
        QCoreApplication::processEvents();
        PaintCounter counter;
        area->viewport()->installEventFilter(&counter);
        mWindow->InvalidateControl(id);
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << id;
        counter.paints = 0;
        mWindow->RepaintControl(id);
        EXPECT_GT(counter.paints, 0) << id;
        area->viewport()->removeEventFilter(&counter);
    }
}

TEST_F(DialogWindowTest, CharacterOutsideWindows1252IsRefusedWithABeep)
{
    int beeps = 0;
    port::SetBeepHook([&beeps] { ++beeps; });
    ScriptedUser user;
    user.Type("a\xE2\x82\xAC\xE2\x84\xA2\xC5\x81"); // a, euro, trade mark, L with stroke
    Play(user);
    EXPECT_EQ(mWindow->GetControlText(3), "a\x80\x99");
    EXPECT_EQ(beeps, 1);
}

TEST_F(DialogWindowTest, EveryWindowsCharacterTypedComesBackUnchanged)
{
    // Bytes from 0x20 that hold a character: all but DEL and the five control codes.
    std::string all, typed;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        all += char(byte);
        const char16_t code = port::Win1252ToUnicode(uint8_t(byte));
        if (code != 0x7F && (code < 0x80 || code >= 0xA0))
            typed += char(byte);
    }
    ASSERT_EQ(typed.size(), all.size() - 6);
    for (const int32_t id : {3, 4}) {
        mWindow->SetControlText(id, "");
        mWindow->SetFocusControl(id);
        ScriptedUser user;
        user.Type(port::Win1252ToUtf8(typed));
        Play(user);
        EXPECT_EQ(mWindow->GetControlText(id), typed) << id;
        // Set by the program, every byte comes back.
        mWindow->SetControlText(id, all);
        EXPECT_EQ(mWindow->GetControlText(id), all) << id;
    }
    // Lines of a multi-line field, non-breaking spaces among them, come back as they were set.
    const std::string lines = "1\xA0"
                              "234\xA0\x80\r\n\xAB\xA0guillemets\xA0\xBB\r\n";
    mWindow->SetControlText(4, lines);
    EXPECT_EQ(mWindow->GetControlText(4), lines);
}

TEST_F(DialogWindowTest, HeldEventReachesTheControlOnlyWhenDelivered)
{
    mAnswer = DialogDisposition::kHold;
    ScriptedUser user;
    user.Type("x");
    Play(user);
    EXPECT_EQ(mWindow->GetControlText(3), "");
    ASSERT_TRUE(mWindow->HasHeldMessage());
    mAnswer = DialogDisposition::kDeliver;
    mWindow->DeliverHeldMessage();
    EXPECT_EQ(mWindow->GetControlText(3), "x");
    EXPECT_EQ(mMessages.back().kind, DialogMessageKind::kChar);
}

TEST_F(DialogWindowTest, ClickRoutesPressAndReleaseOverTheSameControl)
{
    ScriptedUser user;
    user.Click(1);
    Play(user);
    ASSERT_EQ(mMessages.size(), 2u);
    EXPECT_EQ(mMessages[0].kind, DialogMessageKind::kLButtonDown);
    EXPECT_EQ(mMessages[1].kind, DialogMessageKind::kLButtonUp);
    EXPECT_EQ(mMessages[1].controlId, 1);
    EXPECT_EQ(mMessages[1].controlStyle & 0xFFFF, kButtonDefault);
    EXPECT_TRUE(mMessages[1].overMouseDownWindow);
}

TEST_F(DialogWindowTest, WaitWithNoStepLeftFailsNamingTheDialog)
{
    ScriptedUser user;
    try {
        mWindow->Wait([] { return false; });
        FAIL() << "the wait returned";
    } catch (const ScriptedUserError& error) {
        EXPECT_NE(std::string(error.what()).find("dialog 9001 \"Essai\""), std::string::npos) << error.what();
    }
}

TEST_F(DialogWindowTest, ExceptionInTheHandlerEndsTheWaitAndIsRethrown)
{
    mWindow->SetMessageHandler(
        [](const DialogMessage&) -> DialogDisposition { throw std::runtime_error("boom"); });
    ScriptedUser user;
    user.Click(1);
    EXPECT_THROW(mWindow->Wait([] { return false; }), std::runtime_error);
    EXPECT_EQ(user.PendingSteps(), 1u); // the press ended the wait, the release is still to come
    EXPECT_THROW(mWindow->Wait([] { return false; }), std::runtime_error);
    EXPECT_EQ(user.PendingSteps(), 0u);
}

TEST_F(DialogWindowTest, StepNamingAnotherTemplateFails)
{
    ScriptedUser user;
    user.In(100).Hit(1);
    EXPECT_THROW(mWindow->Wait([] { return false; }), ScriptedUserError);
}

// While a dialog it opened waits (a refusal's text over the preferences), the dialog under it is
// disabled and takes no click at all: a press on its list as the window system delivers it
// reaches none of its controls, so the list keeps its row and its page.
TEST_F(DialogWindowTest, ADialogUnderTheOneItOpenedTakesNoClick)
{
    DialogListBox list(mWindow.get(), 5);
    list.Insert(-1, "Une");
    list.Insert(-1, "Deux");
    list.SetSelected(0, true);
    QApplication::setActiveWindow(mWindow->GetWidget());
    QCoreApplication::processEvents();
    constexpr DialogTemplate kAbove = {9002, "Refus", 0, 0, 120, 40, 0, kControls};
    DialogWindow::RegisterTemplate(&kAbove);
    auto above = DialogWindow::Create(kAbove.id);
    above->Show();
    ASSERT_FALSE(mWindow->GetWidget()->isEnabled());
    DeviceRect row{};
    ASSERT_TRUE(list.RowRect(1, row));
    auto* widget = static_cast<QAbstractScrollArea*>(mWindow->GetControlWidget(5));
    ASSERT_TRUE(ClickAtScreen(widget->viewport(), row.left + 5, (row.top + row.bottom) / 2));
    EXPECT_TRUE(mMessages.empty());
    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_FALSE(list.IsSelected(1));
    above.reset();
    DialogWindow::UnregisterTemplate(kAbove.id);
}

// A dialog disables the window that opened it, which takes the focus away from its field: once
// the dialog is gone, the keys go to that field again without a click.
TEST(DialogFocus, TheFocusGoesBackToTheWindowThatOpenedTheDialog)
{
    EnsureApplication();
    QWidget owner;
    auto* field = new QLineEdit(&owner);
    owner.show();
    QApplication::setActiveWindow(&owner);
    owner.activateWindow();
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);

    DialogWindow::RegisterTemplate(&kTestTemplate);
    auto dialog = DialogWindow::Create(kTestTemplate.id);
    dialog->Show();
    dialog->SetFocusControl(3);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), field);
    dialog.reset();
    DialogWindow::UnregisterTemplate(kTestTemplate.id);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(ScriptedUserTest, LeftoverStepsAreReported)
{
    std::vector<std::string> failures;
    ScriptedUser::SetFailureReporter(
        [&failures](const std::string& failure) { failures.push_back(failure); });
    {
        ScriptedUser user;
        user.Hit(1);
    }
    ScriptedUser::SetFailureReporter([](const std::string& failure) { ADD_FAILURE() << failure; });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("left over"), std::string::npos);
}

// Every static text, check box and radio button of the program's templates shows its whole
// text in the dialog font: a static's wrapped lines fit its box (none cut at the bottom, no word
// past its right edge), a button's box and text fit its width.
TEST(DialogGeometry, EveryTemplateTextFitsItsControl)
{
    EnsureApplication();
    std::vector<std::string> clipped;
    for (const DialogTemplate& entry : ProgramDialogTemplates()) {
        const std::unique_ptr<DialogWindow> window = DialogWindow::Create(entry);
        if (!window)
            continue;
        for (const DialogControlTemplate& control : entry.controls) {
            if (window->ControlTextFits(control.id))
                continue;
            WindowRect rect;
            window->GetControlRect(control.id, rect);
            clipped.push_back(std::to_string(entry.id) + "/" + std::to_string(control.id) + " \"" +
                              control.text + "\" " + std::to_string(rect.right - rect.left) + "x" +
                              std::to_string(rect.bottom - rect.top) + ", text " +
                              std::to_string(window->GetControlTextHeight(control.id)) + " high");
        }
    }
    for (const std::string& control : clipped)
        ADD_FAILURE() << control;
}

// A static's text measured as it wraps: the lines it takes against the box's height.
TEST(DialogGeometry, StaticTextFitsWhenItsWrappedLinesFit)
{
    EnsureApplication();
    static constexpr DialogControlTemplate kTexts[] = {
        {DialogControlKind::kStatic, 10, "Une phrase assez longue pour passer sur plusieurs lignes", 4, 4, 60,
         8, kStyleVisible},
        {DialogControlKind::kStatic, 11, "Une phrase assez longue pour passer sur plusieurs lignes", 4, 20,
         60, 40, kStyleVisible},
        {DialogControlKind::kStatic, 12, "Anticonstitutionnellement", 4, 70, 20, 40, kStyleVisible},
        {DialogControlKind::kStatic, 13, "", 4, 120, 10, 2, kStyleVisible},
    };
    const DialogTemplate entry{9701, "Mesure", 0, 0, 200, 200, 0, kTexts};
    const std::unique_ptr<DialogWindow> window = DialogWindow::Create(entry);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->ControlTextFits(10)); // wrapped lines cut at the bottom
    EXPECT_TRUE(window->ControlTextFits(11));
    EXPECT_GT(window->GetControlTextHeight(11), window->GetControlTextHeight(12));
    EXPECT_FALSE(window->ControlTextFits(12)); // one word wider than the box
    EXPECT_TRUE(window->ControlTextFits(13));  // no text
    EXPECT_EQ(window->GetControlTextHeight(13), 0);
}

// Every template's groups of automatic radio buttons keep one choice, whatever checks a button:
// a click on its circle, a click on its label, or its Alt key, each as the window system
// delivers it. A run of two or more automatic radio buttons whose ids lie above the dialog
// items' table (998) must be a declared group: no item can keep it exclusive.
TEST(DialogRadioGroups, EveryTemplatesGroupKeepsOneChoiceHoweverAButtonIsChecked)
{
    EnsureApplication();
    constexpr int32_t kItemTableReach = 998;
    const auto isAutoRadio = [](const DialogControlTemplate& control) {
        return control.kind == DialogControlKind::kButton && (control.style & 0xF) == kButtonAutoRadio;
    };
    enum class Way { kCircle, kLabel, kKey };
    int32_t groupsTried = 0;
    for (const DialogTemplate& entry : ProgramDialogTemplates()) {
        // The runs of automatic radio buttons in template order; a group flag starts a new run.
        std::vector<std::vector<DialogControlTemplate>> runs;
        bool inRun = false;
        for (const DialogControlTemplate& control : entry.controls) {
            if (!isAutoRadio(control)) {
                inRun = false;
                continue;
            }
            if (!inRun || (control.style & kStyleGroup))
                runs.emplace_back();
            runs.back().push_back(control);
            inRun = true;
        }
        for (const std::vector<DialogControlTemplate>& run : runs) {
            const bool declared = (run.front().style & kStyleGroup) != 0;
            const bool beyondItems = std::any_of(run.begin(), run.end(), [&](const DialogControlTemplate& c) {
                return c.id > kItemTableReach;
            });
            if (run.size() < 2)
                continue;
            EXPECT_TRUE(declared || !beyondItems)
                << "dialog " << entry.id << ": radio buttons from " << run.front().id << " are no group";
            if (!declared)
                continue;
            ++groupsTried;
            for (const DialogControlTemplate& chosen : run) {
                for (const Way way : {Way::kCircle, Way::kLabel, Way::kKey}) {
                    const std::string text = chosen.text;
                    const size_t amp = text.find('&');
                    if (way == Way::kKey && (amp == std::string::npos || amp + 1 >= text.size()))
                        continue;
                    SCOPED_TRACE("dialog " + std::to_string(entry.id) + ", button " +
                                 std::to_string(chosen.id) +
                                 (way == Way::kCircle  ? " by its circle"
                                  : way == Way::kLabel ? " by its label"
                                                       : " by its key"));
                    const std::unique_ptr<DialogWindow> window = DialogWindow::Create(entry);
                    ASSERT_NE(window, nullptr);
                    window->SetMessageHandler(
                        [](const DialogMessage&) { return DialogDisposition::kDeliver; });
                    window->Show();
                    // Another button of the group is the choice before.
                    const int32_t before = chosen.id == run.front().id ? run.back().id : run.front().id;
                    for (const DialogControlTemplate& button : run)
                        window->SetCheck(button.id, button.id == before ? 1 : 0);
                    auto* radio = qobject_cast<QAbstractButton*>(window->GetControlWidget(chosen.id));
                    ASSERT_NE(radio, nullptr);
                    QCoreApplication::processEvents();
                    const int middle = radio->height() / 2;
                    const int indicator =
                        radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
                    if (way == Way::kCircle) {
                        ASSERT_TRUE(ClickAtScreen(radio, indicator / 2, middle));
                    } else if (way == Way::kLabel) {
                        ASSERT_TRUE(ClickAtScreen(radio, indicator + 8, middle));
                    } else {
                        const auto letter = uint16_t(std::toupper(uint8_t(text[amp + 1])));
                        ASSERT_TRUE(PressKeyAtKeyboard(letter, kAccelAlt));
                        // The key presses the button and releases it from the event loop.
                        while (radio->isDown())
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    }
                    std::string states;
                    for (const DialogControlTemplate& button : run)
                        states += std::to_string(button.id) + "=" +
                                  std::to_string(window->GetCheck(button.id)) + " ";
                    for (const DialogControlTemplate& button : run)
                        EXPECT_EQ(window->GetCheck(button.id), button.id == chosen.id ? 1 : 0) << states;
                }
            }
        }
    }
    EXPECT_GT(groupsTried, 0);
}

// Where Return goes is shown and stays where the person left it: the focused push button has the
// default's look (the template's default has it otherwise), and a button disabled by its own
// press hands the focus back to the list before it, never on to the next button.
TEST(DialogReturnTarget, TheFocusedPushButtonLooksDefaultAndADisabledOneGivesTheFocusBack)
{
    EnsureApplication();
    constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;
    static constexpr DialogControlTemplate kPane[] = {
        {DialogControlKind::kListBox, 101, "", 10, 10, 100, 60, kTab},
        {DialogControlKind::kButton, 105, "Supprimer", 120, 10, 60, 14, kTab | kButtonPush},
        {DialogControlKind::kButton, 107, "Importer", 120, 30, 60, 14, kTab | kButtonPush},
        {DialogControlKind::kButton, 2, "Annuler", 60, 80, 50, 14, kTab | kButtonPush},
        {DialogControlKind::kButton, 1, "OK", 120, 80, 50, 14, kTab | kButtonDefault},
    };
    static constexpr DialogTemplate kPaneTemplate = {9003, "Essai", 0, 0, 200, 100, 0, kPane};
    DialogWindow::RegisterTemplate(&kPaneTemplate);
    {
        std::unique_ptr<DialogWindow> window = DialogWindow::Create(kPaneTemplate.id);
        window->Show();
        const auto looks = [&window] {
            std::vector<int32_t> shown;
            for (const int32_t id : {105, 107, 2, 1})
                if (window->ShowsAsDefault(id))
                    shown.push_back(id);
            return shown;
        };
        window->SetFocusControl(101);
        EXPECT_EQ(looks(), std::vector<int32_t>{1});
        window->SetFocusControl(2);
        EXPECT_EQ(looks(), std::vector<int32_t>{2});
        window->SetFocusControl(105);
        EXPECT_EQ(looks(), std::vector<int32_t>{105});
        window->EnableControl(105, false);
        EXPECT_EQ(window->GetFocusControl(), 101);
        EXPECT_EQ(looks(), std::vector<int32_t>{1});
        // Without a list or field before it, no control keeps the focus: Return answers OK.
        window->SetFocusControl(2);
        window->EnableControl(2, false);
        EXPECT_NE(window->GetFocusControl(), 107);
        EXPECT_EQ(looks(), std::vector<int32_t>{1});
    }
    DialogWindow::UnregisterTemplate(kPaneTemplate.id);
}
