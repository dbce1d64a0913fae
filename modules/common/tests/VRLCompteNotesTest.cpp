/*
 * Drives the notes module without a real window and checks what reaches the account. TestNotes
 * supplies the two things the module asks its window for, an edit view and a selector, the latter
 * reduced to an item number. A test types into the view or sends a command, then reads the result
 * back from the account, so a pass means the text was stored and not merely shown. Dialog answers
 * are queued before the command that asks for them. Closing a TestNotes is itself a step in
 * several tests, because closing saves the note.
 */
#include "modules/common/VRLCompteNotes.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "model/account/VRLCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/common/VRLNotesView.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/register/VRLCompteList.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/TimerSource.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The selector as a list of item numbers.
class TestSelector : public VRLListMenuControl {
public:
    int32_t GetSelectedItem() override { return mSelected; }
    void SelectItem(int32_t item) override { mSelected = item; }
    int32_t mSelected = 0;
};

// The notes module with a text view and a selector, as its window gives them.
class TestNotes : public VRLCompteNotes {
public:
    explicit TestNotes(VRLCompte* compte) : VRLCompteNotes(compte)
    {
        // The parent window comes first because the view is created inside it. Start runs last,
        // from this constructor and not from the base one, where GetNotesSelector would not yet
        // reach the override below.
        mTop =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 400, 300}, nullptr);
        mView = std::make_unique<VRLNotesView>(*compte, *this, mTop.get(), Rect{0, 0, 300, 400}, 1);
        Start();
    }
    ~TestNotes() override
    {
        // The text being edited lives in the view, so it must be saved before the view goes. The
        // view refers to this module and is therefore dropped while the module is still whole.
        SaveCurrentNote();
        mView.reset();
    }
    VRLListMenuControl* GetNotesSelector() override { return &mSelector; }
    void Type(const std::string& text) { mView->Edit().SetText(text); }
    std::string Shown() { return mView->Edit().GetText(); }
    // Acts as a user picking a menu line: the item is set first, then the command makes the module
    // read it back. Item 1 adds a note, item 2 deletes the current one, and the notes start at
    // item 4, so the note at position 2 is item 5.
    void Choose(int32_t item)
    {
        mSelector.mSelected = item;
        ObeyCommand(kCmdNotesSelector);
    }

    TestSelector mSelector;
    // Declared before the view, so the parent window is destroyed after its child.
    std::unique_ptr<port::gui::ViewWindow> mTop;
    std::unique_ptr<VRLNotesView> mView;
};

struct NotesTest : AccountModuleTest {
    CPResourceSet& Notes() { return compte.GetNotesTextSet(); }
    std::string NameAt(int16_t position)
    {
        Str255 name;
        return Notes().GetNameAt(position, name).ToUtf8();
    }
    // Reads a note from the account, not from the view. A null handle and an empty one both give
    // an empty string, so this cannot tell a note without text from one whose text was never set.
    std::string Stored(int16_t id)
    {
        CPText text;
        Str255 name;
        compte.ReadNote(id, name, text);
        if (text.GetCharacters() == nullptr)
            return {};
        // The bytes are copied into the returned string before the lock is released. The length
        // comes from the handle, so the text needs no terminator.
        const HandleLock lock(text.GetCharacters());
        return std::string(reinterpret_cast<const char*>(lock.GetData()),
                           GetHandleSize(text.GetCharacters()));
    }
};

TEST_F(NotesTest, AnAccountWithoutNotesGetsAnEmptyNote)
{
    TestNotes notes(&compte);
    ASSERT_EQ(Notes().Count(), 1);
    EXPECT_EQ(NameAt(1), "Note");
    EXPECT_EQ(Notes().GetSize(Notes().IdAt(1, true)), 0u);
    EXPECT_EQ(notes.mSelector.mSelected, 4);
}

TEST_F(NotesTest, TypedTextSurvivesASwitchAndClosingAsWindowsText)
{
    // Kept outside the block, since the stored text is checked again once the module has closed.
    int16_t first = 0;
    {
        TestNotes notes(&compte);
        first = notes.GetCurrentNote();
        // The bare line feed must come back as a carriage return and line feed, while the single
        // byte E9 must come back unchanged.
        notes.Type("Ligne 1\nligne \xE9");
        CPScriptedDialogServices dialogs;
        dialogs.AnswerText("Courses");
        notes.Choose(1);
        EXPECT_EQ(NameAt(2), "Courses");
        EXPECT_EQ(notes.mSelector.mSelected, 5);
        EXPECT_EQ(notes.Shown(), "");
        notes.Type("lait");
        notes.Choose(4);
        EXPECT_EQ(notes.Shown(), "Ligne 1\r\nligne \xE9");
    }
    EXPECT_EQ(Stored(first), "Ligne 1\r\nligne \xE9");
    EXPECT_EQ(Stored(Notes().IdAt(2, true)), "lait");
    // The note shown last opens again.
    TestNotes again(&compte);
    EXPECT_EQ(again.GetCurrentNote(), first);
}

// A crash a few seconds after typing keeps the text: the note is written once typing pauses,
// and when its window loses the focus, with the window still open.
TEST_F(NotesTest, TypedTextIsWrittenWhenTypingPausesAndWhenTheWindowLosesTheFocus)
{
    // Declared before the module, so the clock outlives the timers it drives.
    port::gui::ManualTimerClock clock;
    TestNotes notes(&compte);
    const int16_t id = notes.GetCurrentNote();
    MessageRecorder written(Notes());
    auto CountWrites = [&written] { return written.NumbersOf(kMsgClassResourceSet).size(); };
    const size_t writesAtOpening = CountWrites();
    // Each key is followed by half a pause. The four keys span two whole pauses, yet no gap
    // between keys reaches one, so nothing is stored only if each key restarts the wait.
    for (const char* character : {"L", "a", "i", "t"}) {
        notes.mView->Edit().Type(character);
        clock.Advance(kTypingSavePause / 2);
    }
    EXPECT_EQ(Stored(id), "") << "written while the person still types";
    clock.Advance(kTypingSavePause);
    EXPECT_EQ(Stored(id), "Lait");
    const size_t writesAfterPause = CountWrites();
    EXPECT_GT(writesAfterPause, writesAtOpening);
    clock.Advance(10 * kTypingSavePause);
    EXPECT_EQ(CountWrites(), writesAfterPause) << "the pause writes once";

    // The clock does not move between this key and the loss of focus, so only the deactivation can
    // have written the text.
    notes.mView->Edit().Type("s");
    notes.WindowDeactivated();
    EXPECT_EQ(Stored(id), "Laits");
    // Nothing changed since: neither the pause nor another change of window writes again.
    const size_t writes = CountWrites();
    clock.Advance(kTypingSavePause);
    notes.WindowDeactivated();
    EXPECT_EQ(CountWrites(), writes);
}

// Typing without a pause still reaches the file a few seconds after each change, so that a crash
// in a long note loses only the last seconds typed.
TEST_F(NotesTest, TypingWithoutAPauseIsWrittenEveryFewSeconds)
{
    port::gui::ManualTimerClock clock;
    TestNotes notes(&compte);
    const int16_t id = notes.GetCurrentNote();
    std::string typed;
    // Sixty keys a quarter of a pause apart last fifteen pauses without one real break, so only
    // the upper limit on waiting can cause a write.
    for (int key = 0; key < 60; ++key) {
        const char character[2] = {char('a' + key % 26), 0};
        notes.mView->Edit().Type(character);
        typed += character;
        clock.Advance(kTypingSavePause / 4);
        const std::string stored = Stored(id);
        ASSERT_EQ(typed.compare(0, stored.size(), stored), 0) << "only what was typed";
        // The limit is turned into a number of keys: if it were four pauses, the stored text could
        // lag by 16 characters. The sizes are signed because the bound is below zero for the first
        // keys.
        ASSERT_GE(int32_t(stored.size()), int32_t(typed.size()) - kTypingSaveLongest / (kTypingSavePause / 4))
            << "a change waits longer than a few seconds";
    }
}

TEST_F(NotesTest, SavingDropsTheStyleRecord)
{
    const int16_t id = Notes().NewUniqueId();
    CPText text;
    text.SetCharacters(NewHandleFromData("abc", 3));
    text.SetStyles(NewHandleFromData("gras", 4));
    compte.WriteNote(id, Str255::FromUtf8("Mac"), text);
    // Without this check the last part would also pass if no style record had ever been written.
    ASSERT_TRUE(compte.GetNotesStyleSet().Exists(id));
    {
        // Nothing is typed: opening and closing the module is enough to drop the styles.
        TestNotes notes(&compte);
        EXPECT_EQ(notes.Shown(), "abc");
    }
    EXPECT_FALSE(compte.GetNotesStyleSet().Exists(id));
    EXPECT_EQ(Stored(id), "abc");
}

TEST_F(NotesTest, BadNamesAreAskedAgain)
{
    TestNotes notes(&compte);
    CPScriptedDialogServices dialogs;
    // The empty name and "note" are each refused, the second because names are compared without
    // regard to case with the existing "Note". The cancel then ends the questions.
    dialogs.AnswerText("").AnswerText("note").Cancel();
    notes.ObeyCommand(kCmdNewNote);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "Nom de note incorrect !");
    EXPECT_EQ(alerts[1].text, "Nom de note déjà existant !");
    EXPECT_EQ(Notes().Count(), 1);

    // Renaming to its own name is refused too.
    dialogs.ClearCalls();
    dialogs.AnswerText("Note").AnswerText("Budget");
    notes.ObeyCommand(kCmdRenameNote);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(NameAt(1), "Budget");
}

TEST_F(NotesTest, DeletingTheOnlyNoteAsksAndMakesNoteAgain)
{
    TestNotes notes(&compte);
    notes.Type("perdu");
    const int16_t first = notes.GetCurrentNote();
    CPScriptedDialogServices dialogs;
    dialogs.Cancel();
    notes.ObeyCommand(kCmdDeleteNote);
    EXPECT_EQ(notes.GetCurrentNote(), first);
    dialogs.AnswerYes();
    // Selector item 2 reaches the same deletion as the command. After the yes, the typed "perdu"
    // must not turn up in the new note.
    notes.Choose(2);
    ASSERT_EQ(Notes().Count(), 1);
    EXPECT_EQ(NameAt(1), "Note");
    EXPECT_EQ(Stored(Notes().IdAt(1, true)), "");
    EXPECT_EQ(notes.Shown(), "");
}

TEST_F(NotesTest, EditionCommandsActOnTheText)
{
    TestNotes notes(&compte);
    notes.Type("abc");
    bool enabled = true;
    // Command 57634 is off until 57642 has run. Then 57635 empties the text and 57637 brings it
    // back.
    notes.FindCommandStatus(57634, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    notes.ObeyCommand(57642);
    notes.FindCommandStatus(57634, &enabled, nullptr);
    EXPECT_TRUE(enabled);
    notes.ObeyCommand(57635);
    EXPECT_EQ(notes.Shown(), "");
    notes.ObeyCommand(57637);
    EXPECT_EQ(notes.Shown(), "abc");
}

TEST_F(NotesTest, ReservedCommandsAreEnabledAndPagesCarryTheBands)
{
    TestNotes notes(&compte);
    for (int32_t command = 3500; command <= 3510; ++command) {
        bool enabled = false;
        EXPECT_TRUE(notes.FindCommandStatus(command, &enabled, nullptr)) << command;
        EXPECT_TRUE(enabled) << command;
    }
    notes.Type("Bonjour");
    int16_t across = 0, down = 0;
    bool acrossFirst = true;
    notes.CountPages(Rect{0, 0, 800, 600}, across, down, acrossFirst);
    EXPECT_EQ(down, 1);

    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, 1, 1, 1);
    notes.DrawPrintPage(nullptr, &page, env, Rect{0, 0, 800, 600});
    std::vector<std::string> texts;
    for (const auto& call : device.CallsNamed("DrawText"))
        texts.push_back(call.text);
    // Guards front and back below against an empty list. The first text is only checked for its
    // beginning, the last for its whole wording.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front().rfind("Courant - ", 0), 0u) << texts.front();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bonjour"), texts.end());
    EXPECT_EQ(texts.back(), "Page 1/1");
}

} // namespace
