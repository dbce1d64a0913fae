/*
 * Checks how menu texts are set and read by command number, and which commands a handler lets
 * through. The fixture fills a fake menu bar, and the handler reaches it by way of the global main
 * menu bar, not through a pointer of its own. The same command stands in two menus, which shows
 * that writing and reading choose different ones.
 */
#include "foundation/CPCommandHandler.h"
#include "foundation/CPFakeMenuBar.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kCmdUndo = 57643;
constexpr int32_t kCmdCopy = 57634;

// Knows one command, enabled or not, and counts how often it was obeyed.
class OneCommandHandler : public CPCommandHandler {
public:
    explicit OneCommandHandler(bool enabled) : mEnabled(enabled) {}
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        if (command != kCmdCopy)
            return false;
        *enabled = mEnabled;
        return true;
    }
    bool ObeyCommand(int32_t command) override
    {
        // Counted before the command is looked at, so a call for an unknown command would show
        // too.
        ++mObeyed;
        return command == kCmdCopy;
    }

    bool mEnabled;
    int mObeyed = 0;
};

class MenuTexts : public ::testing::Test {
protected:
    MenuTexts()
    {
        // This menu takes index 0 and stays without items, so the two filled below are menus 1 and
        // 2 in the checks.
        mBar.AddMenu(false);
        const int32_t edit = mBar.AddMenu();
        mBar.AddItem(edit, kCmdUndo, "Annuler\tCtrl+Z");
        mBar.AddItem(edit, kCmdCopy, "Copier\tCtrl+C");
        mBar.AddItem(mBar.AddMenu(), kCmdCopy, "Copier");
    }

    void Set(int32_t command, const std::string& utf8)
    {
        mHandler.SetMenuItemText(command, Str255::FromUtf8(utf8).GetPtr());
    }
    std::string Get(int32_t command)
    {
        // The old content proves that the getter empties the text when it finds no item.
        Str255 text = Str255::FromBytes("stale");
        return mHandler.GetMenuItemText(command, text).ToUtf8();
    }

    CPFakeMenuBar mBar;
    OneCommandHandler mHandler{true};
};

TEST_F(MenuTexts, NewWordsKeepTheAcceleratorAndATabbedTextReplacesIt)
{
    Set(kCmdUndo, "Annuler Éditer l'opération");
    // The new text has no tab, so the part of the old one from the tab on is kept.
    EXPECT_EQ(mBar.ItemTextUtf8(1, kCmdUndo), "Annuler Éditer l'opération\tCtrl+Z");
    Set(kCmdUndo, "Annuler\tCtrl+Z");
    EXPECT_EQ(Get(kCmdUndo), "Annuler\tCtrl+Z");
}

TEST_F(MenuTexts, OnlyTheFirstMenuHoldingTheCommandChangesAndTheLastIsRead)
{
    Set(kCmdCopy, "Dupliquer");
    EXPECT_EQ(mBar.ItemTextUtf8(1, kCmdCopy), "Dupliquer\tCtrl+C");
    EXPECT_EQ(mBar.ItemTextUtf8(2, kCmdCopy), "Copier");
    EXPECT_EQ(Get(kCmdCopy), "Copier");
}

TEST_F(MenuTexts, UnknownCommandOrNoMenuBarChangesNothing)
{
    Set(1234, "Rien");
    EXPECT_EQ(Get(1234), "");
    EXPECT_EQ(mBar.ItemTextUtf8(1, kCmdUndo), "Annuler\tCtrl+Z");

    CPMenuBar* installed = GetMainMenuBar();
    // With no bar installed both calls must do nothing. The bar is put back before the last check
    // so that it is installed again for what follows.
    SetMainMenuBar(nullptr);
    Set(kCmdUndo, "Rien");
    EXPECT_EQ(Get(kCmdUndo), "");
    SetMainMenuBar(installed);
    EXPECT_EQ(mBar.ItemTextUtf8(1, kCmdUndo), "Annuler\tCtrl+Z");
}

TEST_F(MenuTexts, LongTextKeepsOnlyTheAcceleratorPartThatFits)
{
    const std::string words(250, 'x');
    Set(kCmdUndo, words);
    // A text holds 255 characters: 250 letters plus the tab and "Ctrl" fill it, and "+Z" is
    // dropped.
    EXPECT_EQ(mBar.ItemTextUtf8(1, kCmdUndo), words + "\tCtrl");
}

TEST(CommandHandler, ProcessCommandObeysOnlyHandledAndEnabledCommands)
{
    OneCommandHandler disabled(false);
    EXPECT_FALSE(disabled.ProcessCommand(kCmdCopy));
    EXPECT_EQ(disabled.mObeyed, 0);

    OneCommandHandler enabled(true);
    EXPECT_FALSE(enabled.ProcessCommand(kCmdUndo));
    EXPECT_EQ(enabled.mObeyed, 0);
    EXPECT_TRUE(enabled.ProcessCommand(kCmdCopy));
    EXPECT_EQ(enabled.mObeyed, 1);
    EXPECT_FALSE(enabled.HandleKeyPress(34, 0));
}

} // namespace
