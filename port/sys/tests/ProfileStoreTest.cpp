#include "port/sys/ProfileStore.h"

#include "port/sys/tests/TempFolderTest.h"

#include <cstdlib>
#include <fstream>

namespace {

class ProfileStoreTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr)
            mPrevious = previous;
        ::setenv("XDG_CONFIG_HOME", mRoot.c_str(), 1);
    }
    void TearDown() override
    {
        if (mPrevious)
            ::setenv("XDG_CONFIG_HOME", mPrevious->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        TempFolderTest::TearDown();
    }
    std::optional<std::string> mPrevious;
};

TEST_F(ProfileStoreTest, ValuesOfEachKindSurviveAnotherStoreAndKeepTheirKind)
{
    {
        port::ProfileStore store("Ostrel Editions", "virelle");
        EXPECT_EQ(store.SetString("2.0", "Groupe_FilePath", "\\home\\é=[x]\\\nend"), 0u);
        EXPECT_EQ(store.SetInteger("2.0", "EnvGraph_Actif", -7), 0u);
        EXPECT_EQ(store.SetBinary("Palm", "Data", std::string("\0\xff\x10", 3)), 0u);
        EXPECT_EQ(store.GetFilePath(), (mRoot / "Ostrel Editions" / "virelle.profile").string());
    }
    port::ProfileStore again("Ostrel Editions", "virelle");
    EXPECT_EQ(again.GetString("2.0", "Groupe_FilePath"), "\\home\\é=[x]\\\nend");
    EXPECT_EQ(again.GetInteger("2.0", "EnvGraph_Actif"), -7);
    EXPECT_EQ(again.GetBinary("Palm", "Data"), std::string("\0\xff\x10", 3));
    EXPECT_FALSE(again.GetInteger("2.0", "Groupe_FilePath"));
    EXPECT_FALSE(again.GetString("2.0", "Missing"));
    EXPECT_FALSE(again.GetString("1.0", "Groupe_FilePath"));
}

TEST_F(ProfileStoreTest, DamagedFileReadsAsMissingAndIsRewrittenWhole)
{
    Make("Ostrel Editions/virelle.profile",
         "[2.0]\nno equals sign\nBad=s:\\q\nNumber=i:12x\nGood=s:ok\n\xff\xfe");
    port::ProfileStore store("Ostrel Editions", "virelle");
    EXPECT_EQ(store.GetString("2.0", "Good"), "ok");
    EXPECT_FALSE(store.GetString("2.0", "Bad"));
    EXPECT_FALSE(store.GetInteger("2.0", "Number"));
    EXPECT_EQ(store.SetInteger("2.0", "Number", 3), 0u);
    EXPECT_EQ(store.GetInteger("2.0", "Number"), 3);
    EXPECT_EQ(store.GetString("2.0", "Good"), "ok");
}

} // namespace
