// A new group (command 1024) is set up by the set-up assistant once it is the active group.

#include "model/account/VRLScriptedAccountModuleServices.h"
#include "platform/win/tests/GroupFilesFixture.h"

#include <gtest/gtest.h>

class NewGroupeSetup : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        mContainer->Start();
    }
};

TEST_F(NewGroupeSetup, TheAssistantRunsOnTheNewGroupOnly)
{
    VRLScriptedAccountModuleServices services;
    mUser.Cancel();
    mContainer->NewGroupe();
    EXPECT_TRUE(services.Calls().empty());

    mUser.AnswerFile(std::string(PStringView(Folder().folder)) + "Famille.GDC");
    mContainer->NewGroupe();
    ASSERT_NE(CurrentGroupe, nullptr);
    EXPECT_EQ(services.Calls(), std::vector<VRLAccountModule>{VRLAccountModule::kGroupSetup});
}
