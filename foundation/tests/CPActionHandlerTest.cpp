/*
 * Drives the undo command of CPActionHandler through a fake menu bar and a string table served
 * from a map. Posting an action runs its Do and, on success, keeps it; obeying the command then
 * alternates Undo and Redo, and a status request rewrites the menu item to match. ScriptedAction
 * reports back through a Script that lives outside it, so a test can still read the counts and the
 * destruction flag once the handler has deleted the action.
 */
#include "foundation/CPActionHandler.h"
#include "foundation/CPAction.h"
#include "foundation/CPFakeMenuBar.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/Str255.h"
#include "port/sys/StringTable.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCmdUndo = CPActionHandler::kCmdUndo;

// An action whose answers the test chooses; it counts its calls and its destruction.
struct Script {
    // The answers default to success, so a test sets only the one it wants to fail.
    bool doAnswer = true;
    bool undoAnswer = true;
    bool redoAnswer = true;
    bool doThrows = false;
    int undos = 0;
    int redos = 0;
    bool destroyed = false;
    // The name of the command in progress at each Do, Undo and Redo.
    std::vector<std::string> names;
};

class ScriptedAction : public CPAction {
public:
    // The number pairs match keys of the fixture's text table: 407 and 6 go with 40706, the undo
    // text, 407 and 5 with 40705, the redo text.
    explicit ScriptedAction(Script& script) : CPAction(407, 6, 407, 5), mScript(script) {}
    // Writes through the reference, so the Script must still exist when the handler drops the
    // action.
    ~ScriptedAction() override { mScript.destroyed = true; }
    bool Do() override
    {
        // Logged before the throw, so a Do that raises leaves its name as well.
        mScript.names.push_back(CPNamedCommand::Current().ToUtf8());
        if (mScript.doThrows)
            throw std::runtime_error("refused");
        return mScript.doAnswer;
    }
    bool Undo() override
    {
        mScript.names.push_back(CPNamedCommand::Current().ToUtf8());
        // The count goes up before the answer is returned, so a failed Undo is counted too.
        return ++mScript.undos, mScript.undoAnswer;
    }
    bool Redo() override
    {
        mScript.names.push_back(CPNamedCommand::Current().ToUtf8());
        return ++mScript.redos, mScript.redoAnswer;
    }

private:
    Script& mScript;
};

class UndoCommand : public ::testing::Test {
protected:
    UndoCommand()
    {
        mBar.AddItem(mBar.AddMenu(), kCmdUndo, "Annuler\tCtrl+Z");
        // The lambda reads mTexts at each lookup, so a test may change a text after the fixture is
        // built. It captures this fixture, which is why the destructor has to take the source away
        // again.
        port::SetStringTableSource([this](uint32_t number) -> std::optional<std::string> {
            auto found = mTexts.find(number);
            if (found == mTexts.end())
                return std::nullopt;
            return std::string(Str255::FromUtf8(found->second).View());
        });
    }
    ~UndoCommand() override { port::SetStringTableSource({}); }

    // The menu text after a status request, and whether the command was enabled.
    std::string Status(bool* enabled = nullptr)
    {
        // Starts as true, so a disabled result can only come from the handler writing false.
        bool on = true;
        bool checked = false;
        EXPECT_TRUE(mHandler.FindCommandStatus(kCmdUndo, &on, &checked));
        EXPECT_FALSE(checked);
        if (enabled != nullptr)
            *enabled = on;
        // A missing item gives "?", which fails the comparison in the test instead of reading an
        // empty optional.
        return mBar.ItemTextUtf8(0, kCmdUndo).value_or("?");
    }

    // The scripts outlive the handler, whose actions tell them of their destruction at the end.
    Script& NewScript() { return mScripts.emplace_back(); }

    std::map<uint32_t, std::string> mTexts = {
        {26901, "Annuler"}, {40705, "Refaire Éditer l'opération"}, {40706, "Annuler Éditer l'opération"}};
    CPFakeMenuBar mBar;
    int mOwner = 0;
    // A deque keeps references to its elements valid when emplace_back adds another; tests hold
    // one Script& while asking for a second.
    std::deque<Script> mScripts;
    // Declared last and so destroyed first, while the scripts and the menu bar still exist.
    CPActionHandler mHandler{&mOwner};
};

TEST(UndoCommandTexts, NothingPostedShowsDisabledAnnulerFromTheProgramTable)
{
    // Without the fixture no text source is set here, so "Annuler" has to replace "x" from the
    // program's own table.
    CPFakeMenuBar bar;
    bar.AddItem(bar.AddMenu(), kCmdUndo, "x");
    CPActionHandler handler(nullptr);
    bool enabled = true;
    bool checked = false;
    EXPECT_TRUE(handler.FindCommandStatus(kCmdUndo, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(bar.ItemTextUtf8(0, kCmdUndo), "Annuler\tCtrl+Z");
    // The command counts as handled even with nothing to undo.
    EXPECT_TRUE(handler.ObeyCommand(kCmdUndo));
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

TEST_F(UndoCommand, ObeyingUndoesThenRedoesAndTheMenuFollows)
{
    Script& script = NewScript();
    EXPECT_TRUE(mHandler.PostAction(std::make_unique<ScriptedAction>(script)));
    bool enabled = false;
    EXPECT_EQ(Status(&enabled), "Annuler Éditer l'opération\tCtrl+Z");
    EXPECT_TRUE(enabled);

    EXPECT_TRUE(mHandler.ObeyCommand(kCmdUndo));
    EXPECT_EQ(script.undos, 1);
    EXPECT_EQ(Status(&enabled), "Refaire Éditer l'opération\tCtrl+Z");
    EXPECT_TRUE(enabled);

    EXPECT_TRUE(mHandler.ObeyCommand(kCmdUndo));
    EXPECT_EQ(script.redos, 1);
    EXPECT_EQ(Status(), "Annuler Éditer l'opération\tCtrl+Z");
}

TEST_F(UndoCommand, ActionThatDoesNothingLeavesNothingToUndo)
{
    Script& kept = NewScript();
    Script& exported = NewScript();
    exported.doAnswer = false;
    mHandler.PostAction(std::make_unique<ScriptedAction>(kept));
    // A Do that answers false costs the earlier action too: both are destroyed and the command
    // goes back to its disabled state.
    EXPECT_FALSE(mHandler.PostAction(std::make_unique<ScriptedAction>(exported)));
    EXPECT_TRUE(kept.destroyed);
    EXPECT_TRUE(exported.destroyed);
    bool enabled = true;
    EXPECT_EQ(Status(&enabled), "Annuler\tCtrl+Z");
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(mHandler.PostAction(nullptr));
}

TEST_F(UndoCommand, FailedUndoLeavesTheActionSpent)
{
    Script& script = NewScript();
    script.undoAnswer = false;
    mHandler.PostAction(std::make_unique<ScriptedAction>(script));
    EXPECT_FALSE(mHandler.UndoLastAction());
    // The action stays in the handler but can be neither undone nor redone. Obeying the command
    // again is still answered with true and calls nothing, so the two counts add up to 1.
    EXPECT_NE(mHandler.GetLastAction(), nullptr);
    bool enabled = true;
    EXPECT_EQ(Status(&enabled), "Annuler\tCtrl+Z");
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(mHandler.ObeyCommand(kCmdUndo));
    EXPECT_EQ(script.undos + script.redos, 1);
}

TEST_F(UndoCommand, ActionThatRaisesIsDroppedWithThePreviousOne)
{
    Script& kept = NewScript();
    Script& failing = NewScript();
    failing.doThrows = true;
    mHandler.PostAction(std::make_unique<ScriptedAction>(kept));
    // The exception reaches the caller of PostAction, and by then the handler holds neither the
    // old action nor the new one.
    EXPECT_THROW(mHandler.PostAction(std::make_unique<ScriptedAction>(failing)), std::runtime_error);
    EXPECT_TRUE(kept.destroyed);
    EXPECT_TRUE(failing.destroyed);
    EXPECT_EQ(mHandler.GetLastAction(), nullptr);
}

TEST_F(UndoCommand, LongUndoTextIsNeverCutOnlyTheAccelerator)
{
    mTexts[40706] = std::string(250, 'u');
    Script& script = NewScript();
    mHandler.PostAction(std::make_unique<ScriptedAction>(script));
    // 250 letters, the tab and "Ctrl" make 255 characters, so "+Z" no longer fits.
    EXPECT_EQ(Status(), std::string(250, 'u') + "\tCtrl");
}

TEST_F(UndoCommand, OtherCommandsAreNotHandledAndFlagsStayUntouched)
{
    // Both flags start as true so that a handler clearing either of them for a foreign command
    // would be noticed.
    bool enabled = true;
    bool checked = true;
    EXPECT_FALSE(mHandler.FindCommandStatus(57634, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(mHandler.ObeyCommand(57634));
    EXPECT_EQ(mBar.ItemTextUtf8(0, kCmdUndo), "Annuler\tCtrl+Z");
}

TEST(UndoHandler, DestroyingTheHandlerDestroysTheKeptAction)
{
    // Lives outside the block because the action's destructor writes to it when the handler goes.
    Script script;
    {
        CPActionHandler handler(nullptr);
        handler.PostAction(std::make_unique<ScriptedAction>(script));
        EXPECT_FALSE(script.destroyed);
    }
    EXPECT_TRUE(script.destroyed);
}

// What a failure to store the command names: the action's command by its undo item's words after
// "Annuler", then the whole items of the Annuler and the Refaire that replay it; nothing outside.
TEST_F(UndoCommand, TheActionRunsNamedAsItsMenuItemsNameIt)
{
    Script& script = NewScript();
    ASSERT_TRUE(mHandler.PostAction(std::make_unique<ScriptedAction>(script)));
    EXPECT_TRUE(mHandler.ObeyCommand(kCmdUndo));
    EXPECT_TRUE(mHandler.ObeyCommand(kCmdUndo));
    // In the order of the calls: Do from PostAction, then Undo and Redo from the two commands.
    const std::vector<std::string> expected{"Éditer l'opération", "Annuler Éditer l'opération",
                                            "Refaire Éditer l'opération"};
    EXPECT_EQ(script.names, expected);
    EXPECT_EQ(CPNamedCommand::Current().GetLength(), 0);
}

} // namespace
