// One account, one file, in the group's own files: the file an account was kept in before a
// conversion took its place ("Utiliser le compte converti") stays known as that account's after
// the group is closed and opened again, and in a copy of the group.

#include "foundation/CPFileSpec.h"
#include "platform/win/tests/GroupCopyFixture.h"

#include <gtest/gtest.h>

namespace {

class GroupFormerFiles : public GroupCopyFixture {
protected:
    // An account file pair no reference names.
    void MakeCompteFile(std::string_view name)
    {
        auto compte = std::make_unique<VRLWinCompte>(CurrentGroupe, File(name, kCompteFileType), false);
        compte->Initialise(false, true);
    }
    bool Held(std::string_view name, std::string& held)
    {
        CPFileSpec file;
        if (!CurrentGroupe->FindHeldCompteFile(File(name, kCompteFileType), file))
            return false;
        held = Str255(file.name).ToUtf8();
        return true;
    }
};

} // namespace

TEST_F(GroupFormerFiles, TheDroppedFileNamesTheConvertedAccountAfterARestartAndInACopy)
{
    OpenGroup("Famille");
    AddCompte("Epargne", 1, false);
    const int16_t madame = AddCompte("Madame", 1, false);
    MakeCompteFile("Madame [USD]");
    MakeCompteFile("Ailleurs");
    ASSERT_TRUE(CurrentGroupe->MoveCompteRefFile(madame, File("Madame [USD]", kCompteFileType)));

    std::string held;
    for (const char* group : {"Famille", "Famille copie"}) {
        SCOPED_TRACE(group);
        if (std::string(group) == "Famille copie") {
            HiddenProgress progress;
            CurrentGroupe->SaveCopy(File("Famille copie", 0), progress, 0, 0);
        }
        mContainer->CloseGroupe(&CurrentGroupe);
        OpenGroup(group);
        ASSERT_TRUE(Held("Madame", held));
        EXPECT_EQ(held, "Madame [USD]");
        ASSERT_TRUE(Held("Madame [USD]", held));
        EXPECT_EQ(held, "Madame [USD]");
        ASSERT_TRUE(Held("Epargne", held));
        EXPECT_EQ(held, "Epargne");
        EXPECT_FALSE(Held("Ailleurs", held));
    }
}
