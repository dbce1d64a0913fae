// Command 2004 runs the group set-up assistant where the installed windows offer one; 2028
// shows the accounts overview.

#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

TEST(GroupSetupCommand, EnabledOnlyWhereTheAssistantIsOffered)
{
    MemoryGroupe groupe("EUR");
    // Starts as the opposite of the expected answer, so the query has to write it. The command is
    // recognised in both cases; what changes is whether it is enabled.
    bool enabled = true;
    ASSERT_TRUE(groupe.FindCommandStatus(2004, &enabled, nullptr));
    EXPECT_FALSE(enabled);

    // Building this object is enough to make the assistant available, as nothing hands it to the
    // group.
    VRLScriptedAccountModuleServices services;
    ASSERT_TRUE(groupe.FindCommandStatus(2004, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(groupe.ObeyCommand(2004));
    EXPECT_EQ(services.Calls(), std::vector<VRLAccountModule>{VRLAccountModule::kGroupSetup});
}

TEST(GroupSetupCommand, TheOverviewCommandShowsTheOverview)
{
    // Counts the call in place of showing a window.
    struct Groupe : MemoryGroupe {
        void ShowUserDizorod() override { ++shown; }
        int shown = 0;
    } groupe;
    bool enabled = false;
    ASSERT_TRUE(groupe.FindCommandStatus(2028, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(groupe.ObeyCommand(2028));
    EXPECT_EQ(groupe.shown, 1);
}
