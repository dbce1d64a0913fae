// A question takes only a deliberate answer. A typist enters a label and presses Return; the
// program asks a question; the typist, not yet looking, goes on typing what was meant for the
// next entry (a run of keys at a typist's pace, after a pause of any length); then, having read
// the question, answers it, and types the next entry. What tells the answer from the typing is
// the key: a character alone never answers, nor any key that goes on with a run of typing. Every
// key is a real key event of the window system stamped with the moment it was typed (the input
// events' own clock, set by the test), so no row depends on the machine's clock.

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

enum class Box { kYesNo, kOkCancel, kOkCancelDefaultCancel, kAlert, kMessage };

// A question the program asks once OK is pressed, as its command words it.
struct Question {
    const char* name;
    Box box;
    const char* text;
};

const Question kQuestions[] = {
    {"the bank date of a pointed operation", Box::kYesNo,
     "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?"},
    {"a creation event for a closed account", Box::kYesNo,
     "Poster un événement de création de \"Navigo\" dans le compte \"Compte Titres\" ?"},
    {"the counterpart's creation", Box::kYesNo,
     "Créer l'opération \"Auchan\" dans le compte Compte chèque Madame ?"},
    {"the counterpart's update", Box::kYesNo,
     "Mettre à jour l'opération \"Navigo\" dans le compte Compte Titres ?"},
    {"the counterpart's deletion", Box::kYesNo,
     "Supprimer l'opération \"Navigo\" dans le compte Compte Titres ?"},
    {"OK/Annuler", Box::kOkCancel, "Continuer ?"},
    {"OK/Annuler, Annuler by default", Box::kOkCancelDefaultCancel, "Continuer ?"},
    {"alert", Box::kAlert, "Le montant est nul."},
    {"message", Box::kMessage, "Opération enregistrée."},
};

// What Return gives on the question as it opens: its default button.
int DefaultAnswer(Box box)
{
    return box == Box::kOkCancelDefaultCancel ? 0 : 1;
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
    int Ask(const Question& question)
    {
        const Str255 text = Str255::FromUtf8(question.text);
        switch (question.box) {
        case Box::kYesNo:
            return mServices.AskYesNo(text) ? 1 : 0;
        case Box::kOkCancel:
            return mServices.AskConfirm(text) ? 1 : 0;
        case Box::kOkCancelDefaultCancel:
            return mServices.AskConfirmDefaultCancel(text) ? 1 : 0;
        case Box::kAlert:
            mServices.Alert(text);
            return 1;
        case Box::kMessage:
            mServices.Message(text);
            return 1;
        }
        return -1;
    }

    static int32_t TemplateOf(Box box)
    {
        switch (box) {
        case Box::kAlert:
            return kAlertTemplate;
        case Box::kMessage:
            return kMessageTemplate;
        default:
            return port::gui::kMessageBoxTemplateId;
        }
    }

    CPDesktopDialogServices mServices;
    CPDialogServices* mPrevious = nullptr;
    // The records the entries stored, in order.
    void Store(const std::string& label) { mStored.push_back(label); }
    std::vector<std::string> mStored;
    int mBeeps = 0;
    int64_t mBase = 0;
    int64_t mNow = 0;
};

} // namespace

// Every question the program asks after OK × the next entry's text typed on after a pause of 0 to
// 3 s × 60 to 250 ms a key: the first letter answers nothing, the run that follows neither (Space
// included), one beep says the keys went nowhere, the question stays open until the person answers
// it, the records hold only the entry before and the answer given, and the next entry opens empty
// and holds only what was typed into it.
TEST_F(QuestionsReadFirst, TheNextEntrysTypingAnswersNothingHoweverLongThePause)
{
    const char* const texts[] = {"Loyer", "Navigo", "Auchan", "Chq Martin", "12", "Oui", "non"};
    for (const Question& question : kQuestions) {
        for (const char* text : texts) {
            for (const int64_t pause : {0, 300, 800, 1200, 3000}) {
                for (const int64_t gap : {60, 120, 250}) {
                    SCOPED_TRACE(std::string(question.name) + ", \"" + text + "\" after " +
                                 std::to_string(pause) + " ms, " + std::to_string(gap) + " ms a key");
                    StartCase();
                    ScriptedUser user;
                    // The first entry, its Return at 0.
                    user.In(kEntryTemplateId).Check([this] {
                        Type("Gaz2", -1000, 100);
                        Press({0, {}, port::gui::kKeyReturn, 0});
                    });
                    // The next entry's text typed on as the question shows.
                    const std::vector<TimedKey> keys = KeysOf({"", text, 0}, pause, gap);
                    const int64_t last = keys.back().typedAt;
                    const int32_t shown = TemplateOf(question.box);
                    user.In(shown).Check([this, &keys] {
                        mBeeps = 0;
                        for (const TimedKey& key : keys)
                            Press(key);
                    });
                    user.In(shown).Check([this, shown] {
                        DialogWindow* open = DialogWindow::Active();
                        ASSERT_NE(open, nullptr);
                        EXPECT_EQ(open->GetTemplateId(), shown) << "the question closed";
                        EXPECT_EQ(mBeeps, 1);
                        EXPECT_EQ(mStored, std::vector<std::string>{"Gaz2"});
                    });
                    // Read, then answered by Return, a second and a half after the run.
                    const int64_t answered = last + 1500;
                    user.In(shown).Check([this, answered] {
                        Press({answered, {}, port::gui::kKeyReturn, 0});
                    });
                    // The next entry opens empty and takes the text typed again.
                    user.In(kEntryTemplateId).Check([this, answered, text] {
                        EXPECT_EQ(DialogWindow::Active()->GetControlText(kLabelId), "");
                        Type(text, answered + 700, 60);
                        Press({answered + 2000, {}, port::gui::kKeyReturn, 0});
                    });

                    mStored.clear();
                    Store(Entry());
                    At(45);
                    const int answer = Ask(question);
                    Store(Entry());
                    EXPECT_EQ(answer, DefaultAnswer(question.box));
                    EXPECT_EQ(mStored, (std::vector<std::string>{"Gaz2", text}));
                    EXPECT_EQ(user.PendingSteps(), 0u);
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

// A deliberate answer stands apart from typing: Alt with a button's letter, Return, Escape, Space,
// Tab or an arrow, after a pause and alone, each take their answer, however long the pause. A
// letter alone answers nothing, and no key that goes on with a run of typing does (the Return of
// OK, a letter dropped), whatever the key: each run beeps once and the question stays for the
// next deliberate key.
TEST_F(QuestionsReadFirst, OnlyADeliberateKeyAnswers)
{
    using port::gui::kKeyEscape;
    using port::gui::kKeyReturn;
    using port::gui::kKeyRight;
    using port::gui::kKeySpace;
    using port::gui::kKeyTab;
    struct Case {
        const char* name;
        std::vector<TimedKey> keys; // from a moment after OK's Return at 0
        int answer;                 // on « Oui » [Non]
        int beeps;
    };
    const Case cases[] = {
        {"Alt+O", {{0, "o", 0, kAccelAlt}}, 1, 0},
        {"Alt+N", {{0, "n", 0, kAccelAlt}}, 0, 0},
        {"Return", {{0, {}, kKeyReturn, 0}}, 1, 0},
        {"Escape", {{0, {}, kKeyEscape, 0}}, 0, 0},
        {"Space", {{0, {}, kKeySpace, 0}}, 1, 0},
        {"Tab, then Return at once", {{0, {}, kKeyTab, 0}, {60, {}, kKeyReturn, 0}}, 0, 0},
        {"Tab, then Space at once", {{0, {}, kKeyTab, 0}, {60, {}, kKeySpace, 0}}, 0, 0},
        {"Right, then Return at once", {{0, {}, kKeyRight, 0}, {60, {}, kKeyReturn, 0}}, 0, 0},
        {"o alone, then Escape after a pause", {{0, "o", 0, 0}, {900, {}, kKeyEscape, 0}}, 0, 1},
        {"n alone, then Return after a pause", {{0, "n", 0, 0}, {900, {}, kKeyReturn, 0}}, 1, 1},
        {"O alone, then Alt+N after a pause", {{0, "O", 0, 0}, {900, "n", 0, kAccelAlt}}, 0, 1},
        {"a letter, Alt+N at once, then Return after a pause",
         {{0, "x", 0, 0}, {60, "n", 0, kAccelAlt}, {900, {}, kKeyReturn, 0}},
         1,
         1},
        {"a letter, Space at once, then Alt+N after a pause",
         {{0, "M", 0, 0}, {120, {}, kKeySpace, 0}, {900, "n", 0, kAccelAlt}},
         0,
         1},
        {"Tab, a letter, Return at once, then Escape after a pause",
         {{0, {}, kKeyTab, 0}, {60, "x", 0, 0}, {120, {}, kKeyReturn, 0}, {900, {}, kKeyEscape, 0}},
         0,
         1},
        {"a letter, a pause, a letter: two runs, then Return after a pause",
         {{0, "a", 0, 0}, {700, "b", 0, 0}, {1400, {}, kKeyReturn, 0}},
         1,
         2},
    };
    // The first key of each case after OK's Return: a moment that goes on with its run, and
    // pauses of 0,6 to 3 s.
    for (const int64_t pause : {600, 1200, 3000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(pause) + " ms");
            StartCase();
            ScriptedUser user;
            user.In(kEntryTemplateId).Check([this] {
                Type("Dupont", -1000, 100);
                Press({0, {}, kKeyReturn, 0});
            });
            user.In(port::gui::kMessageBoxTemplateId).Check([this, &c, pause] {
                mBeeps = 0;
                for (TimedKey key : c.keys) {
                    key.typedAt += pause;
                    Press(key);
                }
            });
            EXPECT_EQ(Entry(), "Dupont");
            At(45);
            EXPECT_EQ(Ask(kQuestions[0]), c.answer);
            EXPECT_EQ(mBeeps, c.beeps);
            EXPECT_EQ(user.PendingSteps(), 0u);
        }
    }
    // Keys that go on with the run of OK's Return: each dropped, one beep, until a pause.
    struct Continuing {
        const char* name;
        std::vector<TimedKey> keys;
        int answer;
    };
    const Continuing continuing[] = {
        {"Return at once", {{100, {}, kKeyReturn, 0}, {900, "n", 0, kAccelAlt}}, 0},
        {"Space at once", {{200, {}, kKeySpace, 0}, {900, "n", 0, kAccelAlt}}, 0},
        {"Escape at once", {{300, {}, kKeyEscape, 0}, {900, {}, kKeyReturn, 0}}, 1},
        {"Alt+N at once", {{150, "n", 0, kAccelAlt}, {900, {}, kKeyReturn, 0}}, 1},
        {"Tab at once", {{120, {}, kKeyTab, 0}, {900, {}, kKeyReturn, 0}}, 1},
        {"Return pressed on and on",
         {{100, {}, kKeyReturn, 0},
          {400, {}, kKeyReturn, 0},
          {700, {}, kKeyReturn, 0},
          {1000, {}, kKeyReturn, 0},
          {1300, {}, kKeyReturn, 0},
          {1900, "n", 0, kAccelAlt}},
         0},
    };
    for (const Continuing& c : continuing) {
        SCOPED_TRACE(c.name);
        StartCase();
        ScriptedUser user;
        user.In(kEntryTemplateId).Check([this] {
            Type("Dupont", -1000, 100);
            Press({0, {}, kKeyReturn, 0});
        });
        user.In(port::gui::kMessageBoxTemplateId).Check([this, &c] {
            mBeeps = 0;
            for (const TimedKey& key : c.keys)
                Press(key);
        });
        EXPECT_EQ(Entry(), "Dupont");
        At(45);
        EXPECT_EQ(Ask(kQuestions[0]), c.answer);
        EXPECT_EQ(mBeeps, 1);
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
