#include "foundation/FileAliases.h"
#include "model/group/GroupResourceSets.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace usercomptedialogtest {

using namespace listdialogtest;

namespace {

class UserCompteDialogTest : public ListDialogTest {
protected:
    UserCompteDialogTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            mRoot = pattern;
        mGroupe.GetFileSpec(mGroupFile);
    }
    ~UserCompteDialogTest() override { std::filesystem::remove_all(mRoot); }

    // Makes the file and answers its path in the form the program uses.
    std::string Make(const std::string& relative)
    {
        std::filesystem::create_directories((mRoot / relative).parent_path());
        std::ofstream(mRoot / relative) << "data";
        std::string path = (mRoot / relative).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    std::string Resolved(int16_t aliasId)
    {
        CPFileSpec file;
        if (!ResolveFileAlias(mGroupe.GetStorage(), aliasId, false, nullptr, nullptr, 0, &mGroupFile, file))
            return "";
        uint8_t path[kPStringMax + 1];
        return Str255(FileSpecToPath(file, path)).ToUtf8();
    }
    bool Edit(Str255& name, UserCompte& record)
    {
        return GetEditDialogServices().EditUserCompte(name, mGroupe.GetStorage(), mGroupFile, record);
    }

    std::filesystem::path mRoot;
    CPFileSpec mGroupFile;
};

} // namespace

TEST_F(UserCompteDialogTest, ANewAccountAsksForItsFileBeforeAnyWindow)
{
    mServices.Cancel();
    int16_t id = 0;
    Str255 name = P("Nouveau compte");
    EXPECT_FALSE(mGroupe.GetDizorodSet().CreateRecord(id, name, nullptr));
    const auto asked = mServices.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Veuillez indiquer le compte :");
    EXPECT_EQ(mGroupe.GetDizorodSet().Count(), 0);
}

TEST_F(UserCompteDialogTest, OkBindsTheFileAndWritesTheModuleFlags)
{
    const std::string courant = Make("Courant.CPT");
    mServices.AnswerFile(courant);
    std::string title;
    int checked = 0;
    mUser.In(1010)
        .Check([&] {
            title = Caption();
            for (int32_t box = 5; box <= 12; ++box)
                checked += IsChecked(box) ? 1 : 0;
        })
        .Hit(6)
        .Hit(kOk);
    UserCompte record;
    record.soldes = 5;
    record.projet = 7;
    Str255 name = P("Ancien nom");
    ASSERT_TRUE(Edit(name, record));
    EXPECT_EQ(title, "Courant");
    EXPECT_EQ(checked, 8);
    EXPECT_EQ(name.ToUtf8(), "Courant");
    EXPECT_NE(record.int4, 0);
    EXPECT_EQ(Resolved(record.int4), courant);
    EXPECT_EQ(record.soldes, 1);
    EXPECT_EQ(record.tresorerie, 0);
    EXPECT_EQ(record.moduleFlag6, 1);
    EXPECT_EQ(record.projet, 7);

    // "Fichiers..." then OK: the same alias follows the new file.
    const std::string epargne = Make("Epargne.CPT");
    const int16_t alias = record.int4;
    mServices.AnswerFile(epargne);
    mUser.In(1010).Hit(3).Check([&] { title = Caption(); }).Hit(kOk);
    ASSERT_TRUE(Edit(name, record));
    EXPECT_EQ(title, "Epargne");
    EXPECT_EQ(record.int4, alias);
    EXPECT_EQ(name.ToUtf8(), "Epargne");
    EXPECT_EQ(Resolved(alias), epargne);
}

TEST_F(UserCompteDialogTest, AMovedFileIsLocatedAndStaysLocatedAfterAnnuler)
{
    const std::string old = Make("Avant/Courant.CPT");
    CPFileSpec oldFile;
    MakeFileSpecFromPath(Str255::FromUtf8(old).GetPtr(), oldFile);
    UserCompte record;
    int16_t alias = 0;
    ASSERT_TRUE(AddFileAlias(&mGroupFile, oldFile, mGroupe.GetStorage(), alias));
    record.int4 = alias;
    std::filesystem::remove_all(mRoot / "Avant");
    const std::string moved = Make("Après/Courant.CPT");

    mServices.AnswerFile(moved);
    mUser.In(1010).Hit(kCancel);
    const UserCompte before = record;
    Str255 name = P("Courant");
    EXPECT_FALSE(Edit(name, record));
    const auto asked = mServices.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Indiquez où se trouve \"Courant\"");
    EXPECT_TRUE(SameBytes(record, before));
    EXPECT_EQ(Resolved(alias), moved);
}

}  // namespace usercomptedialogtest
