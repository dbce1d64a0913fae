/*
 * Checks a store of named values, grouped in sections, that lives in a profile file under the
 * configuration folder. The fixture points XDG_CONFIG_HOME at the temporary folder, so a store
 * opened by company and program name reads and writes there. The tests cover writing and reading
 * back through a second store, reading a partly malformed file, and using section names as a tree
 * of keys.
 */
#include "port/sys/ProfileStore.h"

#include "port/sys/tests/TempFolderTest.h"

#include <cstdlib>
#include <fstream>

namespace {

class ProfileStoreTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The base must create mRoot before it is used as the configuration folder.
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
    // Empty when the variable was not set at all, in which case TearDown unsets it instead of
    // setting an empty value.
    std::optional<std::string> mPrevious;
};

TEST_F(ProfileStoreTest, ValuesOfEachKindSurviveAnotherStoreAndKeepTheirKind)
{
    {
        // The inner block ends this store before the second one is opened on the same file.
        port::ProfileStore store("Ostrel Editions", "virelle");
        // The value holds characters that have a meaning in the file, such as =, brackets, the
        // backslash and a line break, so they must be escaped on writing and restored on reading.
        EXPECT_EQ(store.SetString("2.0", "Groupe_FilePath", "\\home\\é=[x]\\\nend"), 0u);
        EXPECT_EQ(store.SetInteger("2.0", "EnvGraph_Actif", -7), 0u);
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end.
        EXPECT_EQ(store.SetBinary("Palm", "Data", std::string("\0\xff\x10", 3)), 0u);
        EXPECT_EQ(store.GetFilePath(), (mRoot / "Ostrel Editions" / "virelle.profile").string());
    }
    port::ProfileStore again("Ostrel Editions", "virelle");
    EXPECT_EQ(again.GetString("2.0", "Groupe_FilePath"), "\\home\\é=[x]\\\nend");
    EXPECT_EQ(again.GetInteger("2.0", "EnvGraph_Actif"), -7);
    EXPECT_EQ(again.GetBinary("Palm", "Data"), std::string("\0\xff\x10", 3));
    // A value read as another kind counts as missing; it is not converted.
    EXPECT_FALSE(again.GetInteger("2.0", "Groupe_FilePath"));
    EXPECT_FALSE(again.GetString("2.0", "Missing"));
    EXPECT_FALSE(again.GetString("1.0", "Groupe_FilePath"));
}

TEST_F(ProfileStoreTest, DamagedFileReadsAsMissingAndIsRewrittenWhole)
{
    // One good entry stands among a line without an equals sign, an unknown escape, a number with
    // a letter after it and stray bytes. Each bad line must be lost alone, without hiding Good.
    Make("Ostrel Editions/virelle.profile",
         "[2.0]\nno equals sign\nBad=s:\\q\nNumber=i:12x\nGood=s:ok\n\xff\xfe");
    port::ProfileStore store("Ostrel Editions", "virelle");
    EXPECT_EQ(store.GetString("2.0", "Good"), "ok");
    EXPECT_FALSE(store.GetString("2.0", "Bad"));
    EXPECT_FALSE(store.GetInteger("2.0", "Number"));
    EXPECT_EQ(store.SetInteger("2.0", "Number", 3), 0u);
    EXPECT_EQ(store.GetInteger("2.0", "Number"), 3);
    // The rewrite caused by SetInteger must carry over the entries that could be read.
    EXPECT_EQ(store.GetString("2.0", "Good"), "ok");
}

TEST_F(ProfileStoreTest, SectionsServeAsRegistryKeys)
{
    port::ProfileStore store("Ostrel Editions", "Registry");
    EXPECT_EQ(store.CreateKey("HKCR\\Objects"), 0u);
    EXPECT_TRUE(store.KeyExists("HKCR\\Objects"));
    EXPECT_EQ(store.SetString("HKCR\\Objects\\A\\Deep", "", "x"), 0u);
    EXPECT_EQ(store.SetString("HKCR\\Objects\\B", "Name", "y"), 0u);
    // The exclamation mark sorts before the backslash, so the section A! comes ahead of A\Deep.
    // That is why the list below gives A! before A, though A alone would sort first.
    EXPECT_EQ(store.SetString("HKCR\\Objects\\A!", "Name", "z"), 0u);
    EXPECT_TRUE(store.KeyExists("HKCR\\Objects\\A")); // through its subkey only
    EXPECT_EQ(store.ListSubKeys("HKCR\\Objects"), (std::vector<std::string>{"A!", "A", "B"}));
    // A exists only through A\Deep, so the deletion is answered with 2 and the subkey stays, as
    // the next deletion shows by succeeding.
    EXPECT_EQ(store.DeleteKey("HKCR\\Objects\\A"), 2u); // no values of its own
    EXPECT_EQ(store.DeleteKey("HKCR\\Objects\\A\\Deep"), 0u);
    EXPECT_EQ(store.DeleteKey("HKCR\\Objects\\B"), 0u);
    // Once A\Deep is gone nothing is left to imply A, so it disappears from the list too.
    EXPECT_EQ(store.ListSubKeys("HKCR\\Objects"), std::vector<std::string>{"A!"});
    EXPECT_EQ(store.DeleteKey("HKCR\\Objects"), 5u); // a key with subkeys stays
}

} // namespace
