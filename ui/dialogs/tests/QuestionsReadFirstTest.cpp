// A question is answered only by keys pressed once it could be read. A typist enters a label and
// presses Return; the program asks a question; the typist, not yet looking, goes on typing what
// was meant for the next entry (a run of keys at a typist's pace, after a pause); then, having
// read the question, answers it, and types the next entry. Every key is a real key event of the
// window system with the moment it was typed; the clock is the tests' own.

#include "foundation/CPDialogServices.h"
#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"
#include "port/sys/Clock.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using port::gui::DialogWindow;
using port::gui::ScriptedUser;
using port::gui::TimedKey;

namespace {

constexpr int32_t kEntryTemplateId = 9190;
constexpr int32_t kLabelId = 3;

constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;
constexpr DialogControlTemplate kEntryControls[] = {
    {DialogControlKind::kStatic, 4, "Libellé", 7, 7, 40, 8, kStyleVisible},
    {DialogControlKind::kEdit, kLabelId, "", 50, 6, 120, 12, kTab | kEditAutoHScroll},
    {DialogControlKind::kButton, 2, "Annuler", 66, 26, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 1, "OK", 120, 26, 50, 14, kTab | kButtonDefault},
};
constexpr DialogTemplate kEntryTemplate = {kEntryTemplateId, "Opération", 0, 0, 180, 46, kDialogSystemMenu,
                                           kEntryControls};

enum class Question { kYesNo, kOkCancel, kOkCancelDefaultCancel, kAlert, kMessage };

const char* QuestionName(Question question)
{
    static const char* const kNames[] = {"Oui/Non", "OK/Annuler", "OK/Annuler, Annuler by default", "alert",
                                         "message"};
    return kNames[int(question)];
}

// What Return gives on the question as it opens: its default button.
int DefaultAnswer(Question question)
{
    return question == Question::kOkCancelDefaultCancel ? 0 : 1;
}

// The keys a typist sends for what comes next: a text, or one key.
struct TypedRun {
    const char* name;
    std::string text;
    uint16_t key = 0;
};

std::vector<TimedKey> KeysOf(const TypedRun& run, int64_t first, int64_t gap)
{
    std::vector<TimedKey> keys;
    if (run.key != 0) {
        keys.push_back({first, {}, run.key, 0});
        return keys;
    }
    for (size_t i = 0; i < run.text.size(); ++i)
        keys.push_back({first + int64_t(i) * gap, run.text.substr(i, 1), 0, 0});
    return keys;
}

class QuestionsReadFirst : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        DialogWindow::RegisterTemplate(&kEntryTemplate);
        mPrevious = SetDialogServices(&mServices);
        port::SetBeepHook([this] { ++mBeeps; });
        StartCase();
    }
    void TearDown() override
    {
        port::SetBeepHook({});
        port::SetFrozenMillisecondCounter(std::nullopt);
        SetDialogServices(mPrevious);
        DialogWindow::UnregisterTemplate(kEntryTemplateId);
    }

    // The moments of a case count from its command's Return; the clocks read them from the case's
    // base, a minute after the last case's, as the window system's stamps never come twice.
    void StartCase()
    {
        mBase += 60000;
        mNow = -10000;
        At(-2000);
    }
    // The port's clock reads `moment` (it never goes back).
    void At(int64_t moment)
    {
        mNow = std::max(mNow, moment);
        port::SetFrozenMillisecondCounter(uint64_t(mBase + mNow));
    }
    // The key reaches the program when it was typed, or as soon as the program takes its events.
    void Press(const TimedKey& key)
    {
        At(key.typedAt);
        TimedKey stamped = key;
        stamped.typedAt += mBase;
        ASSERT_TRUE(port::gui::PressTimedAtKeyboard(stamped));
    }
    void Type(const std::string& text, int64_t first, int64_t gap)
    {
        for (const TimedKey& key : KeysOf({"", text, 0}, first, gap))
            Press(key);
    }

    // One entry of the program: its label as OK stored it, "(annulé)" when cancelled.
    std::string Entry()
    {
        CPDialog dialog(kEntryTemplateId);
        CPDialogTextItem label(&dialog, kLabelId);
        dialog.Show();
        dialog.GetWindow()->SetFocusControl(kLabelId);
        int32_t hit = 0;
        do
            hit = dialog.WaitItemHit();
        while (!dialog.IsExitHit(hit));
        Str255 text;
        label.GetText(text);
        return hit == CPDialog::kOkId ? text.ToUtf8() : "(annulé)";
    }

    // The question the command asks once OK is pressed: 1 or 0 for its buttons, 1 for a message.
    int Ask(Question question)
    {
        const Str255 text = Str255::FromUtf8("Poster un événement de création de \"Dupont\" ?");
        switch (question) {
        case Question::kYesNo:
            return mServices.AskYesNo(text) ? 1 : 0;
        case Question::kOkCancel:
            return mServices.AskConfirm(text) ? 1 : 0;
        case Question::kOkCancelDefaultCancel:
            return mServices.AskConfirmDefaultCancel(text) ? 1 : 0;
        case Question::kAlert:
            mServices.Alert(text);
            return 1;
        case Question::kMessage:
            mServices.Message(text);
            return 1;
        }
        return -1;
    }

    static int32_t TemplateOf(Question question)
    {
        switch (question) {
        case Question::kAlert:
            return kAlertTemplate;
        case Question::kMessage:
            return kMessageTemplate;
        default:
            return port::gui::kMessageBoxTemplateId;
        }
    }

    CPDesktopDialogServices mServices;
    CPDialogServices* mPrevious = nullptr;
    int mBeeps = 0;
    int64_t mBase = 0;
    int64_t mNow = 0;
};

} // namespace

// Every question × the keys typed for the next entry after the command's Return (at a pause of
// 0 to 600 ms, 0 to 250 ms a key) × a command that shows its question at once or after 2 s: the
// question stays open through the run, one beep says the keys went nowhere, the answer is the
// one the person gives once they read it, and the next entry holds only what was typed for it.
TEST_F(QuestionsReadFirst, TheKeysTypedBeforeItCouldBeReadAnswerNothing)
{
    const TypedRun runs[] = {
        {"\"Navigo\"", "Navigo"},
        {"\"Oui\"", "Oui"},
        {"\"Auchan\"", "Auchan"},
        {"\"Chq Martin\"", "Chq Martin"},
        {"\"12\"", "12"},
        {"Space", "", port::gui::kKeySpace},
        {"Return", "", port::gui::kKeyReturn},
        {"Escape", "", port::gui::kKeyEscape},
        {"Tab", "", port::gui::kKeyTab},
    };
    for (const Question question : {Question::kYesNo, Question::kOkCancel, Question::kOkCancelDefaultCancel,
                                    Question::kAlert, Question::kMessage}) {
        for (const TypedRun& run : runs) {
            for (const int64_t pause : {0, 50, 200, 600}) {
                for (const int64_t gap : {0, 40, 120, 250}) {
                    for (const int64_t commandTakes : {45, 2000}) {
                        if (commandTakes != 45 && (pause != 600 || question == Question::kMessage))
                            continue;
                        SCOPED_TRACE(std::string(QuestionName(question)) + ", " + run.name + " after " +
                                     std::to_string(pause) + " ms, " + std::to_string(gap) +
                                     " ms a key, shown after " + std::to_string(commandTakes) + " ms");
                        StartCase();
                        ScriptedUser user;
                        // The first entry, its Return at 0.
                        user.In(kEntryTemplateId).Check([this] {
                            Type("Dupont", -1000, 100);
                            Press({0, {}, port::gui::kKeyReturn, 0});
                        });
                        // The run typed on, as the question shows.
                        const std::vector<TimedKey> keys = KeysOf(run, pause, gap);
                        const int64_t last = keys.back().typedAt;
                        user.In(TemplateOf(question)).Check([this, &keys] {
                            mBeeps = 0;
                            for (const TimedKey& key : keys)
                                Press(key);
                        });
                        user.In(TemplateOf(question)).Check([this, question] {
                            DialogWindow* open = DialogWindow::Active();
                            ASSERT_NE(open, nullptr);
                            EXPECT_EQ(open->GetTemplateId(), TemplateOf(question)) << "the question closed";
                            EXPECT_EQ(mBeeps, 1);
                        });
                        // Read, then answered by Return, a second and a half after the run.
                        const int64_t answered = std::max(last, commandTakes) + 1500;
                        user.In(TemplateOf(question)).Check([this, answered] {
                            Press({answered, {}, port::gui::kKeyReturn, 0});
                        });
                        // The next entry typed as soon as it opens.
                        user.In(kEntryTemplateId).Check([this, answered] {
                            Type("Loyer", answered + 40, 40);
                            Press({answered + 400, {}, port::gui::kKeyReturn, 0});
                        });

                        const std::string first = Entry();
                        At(commandTakes);
                        const int answer = Ask(question);
                        const std::string next = Entry();
                        EXPECT_EQ(first, "Dupont");
                        EXPECT_EQ(answer, DefaultAnswer(question));
                        EXPECT_EQ(next, "Loyer");
                        EXPECT_EQ(user.PendingSteps(), 0u);
                        if (HasFailure())
                            return;
                    }
                }
            }
        }
    }
}

// Once read, the question answers every key as a standard message box does: the letter of a
// button, Tab then Return, Escape. A key pressed before it could be read is dropped with a beep
// and the question stays; the next key after a pause answers it.
TEST_F(QuestionsReadFirst, OnceReadItAnswersTheKeysOfAMessageBox)
{
    struct Case {
        const char* name;
        std::vector<TimedKey> keys;
        int answer; // on « Oui » [Non]
        int beeps;
    };
    const Case cases[] = {
        {"Return after reading", {{1500, {}, port::gui::kKeyReturn, 0}}, 1, 0},
        {"n after reading", {{1500, "n", 0, 0}}, 0, 0},
        {"Alt+N after reading", {{1500, "n", 0, kAccelAlt}}, 0, 0},
        {"Escape after reading", {{1500, {}, port::gui::kKeyEscape, 0}}, 0, 0},
        {"Tab, then Return at once", {{1500, {}, port::gui::kKeyTab, 0}, {1560, {}, port::gui::kKeyReturn, 0}}, 0,
         0},
        {"n too soon, then Return after a pause", {{300, "n", 0, 0}, {1200, {}, port::gui::kKeyReturn, 0}}, 1, 1},
        {"Return pressed on and on, then n after a pause",
         {{100, {}, port::gui::kKeyReturn, 0},
          {400, {}, port::gui::kKeyReturn, 0},
          {700, {}, port::gui::kKeyReturn, 0},
          {1000, {}, port::gui::kKeyReturn, 0},
          {1300, {}, port::gui::kKeyReturn, 0},
          {1900, "n", 0, 0}},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase();
        ScriptedUser user;
        user.In(kEntryTemplateId).Check([this] {
            Type("Dupont", -1000, 100);
            Press({0, {}, port::gui::kKeyReturn, 0});
        });
        user.In(port::gui::kMessageBoxTemplateId).Check([this, &c] {
            mBeeps = 0;
            for (const TimedKey& key : c.keys)
                Press(key);
        });
        EXPECT_EQ(Entry(), "Dupont");
        At(45);
        EXPECT_EQ(Ask(Question::kYesNo), c.answer);
        EXPECT_EQ(mBeeps, c.beeps);
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
}

// Alt with a key that names no button types nothing, in the label as in every field.
TEST_F(QuestionsReadFirst, AltWithAKeyThatNamesNothingTypesNothing)
{
    ScriptedUser user;
    user.In(kEntryTemplateId).Check([this] {
        Type("Alt", 0, 100);
        for (const char* key : {"f", "e", "1", "2", "c"})
            Press({400, key, 0, kAccelAlt});
        Press({800, {}, port::gui::kKeyReturn, 0});
    });
    mBeeps = 0;
    EXPECT_EQ(Entry(), "Alt");
    EXPECT_EQ(mBeeps, 5);
    EXPECT_EQ(user.PendingSteps(), 0u);
}
