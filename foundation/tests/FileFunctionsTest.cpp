/*
 * Runs the file and folder helpers on real files in a temporary folder. Tests create files with
 * Make, name them to the helpers as specs from Folder and File, and mostly check the disk itself
 * through Contents or std::filesystem, so a helper that merely answers true does not pass. A spec
 * is a folder path with an empty name, or a folder path plus name and type, and the helpers take a
 * folder in either form.
 */
#include "foundation/FileFunctions.h"
#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"

#include "FileTestFolder.h"

#include <optional>

namespace {

namespace fs = std::filesystem;

// A type is the extension with its dot, so File("a", kCpt) stands for a.CPT on disk and type 0 for
// a name without extension.
constexpr FourCharCode kCpt = FourCharLo(".CPT");
constexpr FourCharCode kSwp = FourCharLo(".SWP");

// The result is a temporary: a pointer from GetPtr lasts until the end of the full call
// expression, so pass it straight on and do not store it.
Str255 Name(std::string_view name)
{
    return Str255::FromBytes(name);
}

using FileFunctions = FileTestFolder;

TEST_F(FileFunctions, SpecInFolderWorksWithBothFolderForms)
{
    Make("sub/a.CPT");
    CPFileSpec sub;
    EXPECT_TRUE(MakeSubfolderSpec(Folder(), Name("sub").GetPtr(), sub)); // form 2 parent
    CPFileSpec file;
    EXPECT_TRUE(MakeFileSpecInFolder(sub, Name("a").GetPtr(), file, kCpt)); // form 1 parent
    EXPECT_EQ(PStringView(file.name), "a");
    // Even after this failed lookup, file must still carry the folder, because FolderSpecOf takes
    // it from there next.
    EXPECT_FALSE(MakeFileSpecInFolder(sub, Name("b").GetPtr(), file, kCpt));
    CPFileSpec folder;
    FolderSpecOf(file, folder);
    EXPECT_TRUE(MakeFileSpecInFolder(folder, Name("a").GetPtr(), file, kCpt)) << "doubled backslash";
    EXPECT_TRUE(MakeFileSpecInFolder(sub, Name("A").GetPtr(), file, FourCharLo(".cpt")))
        << "found without regard to case";
}

TEST_F(FileFunctions, HiddenFilesAndDotEntriesDoNotExist)
{
    Make(".hidden");
    // The file is on disk, so the false answer comes from its leading dot.
    EXPECT_FALSE(FileSpecExists(File(".hidden", 0)));
    EXPECT_FALSE(FileSpecExists(File(".", 0)));
    EXPECT_FALSE(FileSpecExists(File("none", kCpt)));
    EXPECT_TRUE(FileSpecExists(Folder()));
}

TEST_F(FileFunctions, NthEntryStartsWithTheDotFolder)
{
    Make("b.CPT");
    fs::create_directory(Disk("A"));
    // Names come without their extension: b.CPT is listed as "b", and the folder A before it.
    const std::pair<const char*, bool> expected[] = {{".", true}, {"..", true}, {"A", true}, {"b", false}};
    for (int16_t n = 1; n <= 4; ++n) {
        CPFileSpec entry;
        bool isFolder = false;
        ASSERT_TRUE(FindNthFileInFolder(Folder(), n, entry, &isFolder)) << n;
        EXPECT_EQ(PStringView(entry.name), expected[n - 1].first);
        EXPECT_EQ(isFolder, expected[n - 1].second) << n;
        EXPECT_EQ(PStringView(entry.folder), PStringView(Folder().folder));
    }
    CPFileSpec entry;
    // Numbers start at 1 and the folder has four entries, dot folders included, so 5 and 0 both
    // lie outside.
    EXPECT_FALSE(FindNthFileInFolder(Folder(), 5, entry));
    EXPECT_FALSE(FindNthFileInFolder(Folder(), 0, entry));
    EXPECT_FALSE(FindNthFileInFolder(File("none", 0), 1, entry));
}

TEST_F(FileFunctions, CopyToFolderKeepsTheTypeAndNeverOverwrites)
{
    Make("a.CPT", "source");
    fs::create_directory(Disk("save"));
    CPFileSpec save;
    MakeSubfolderSpec(Folder(), Name("save").GetPtr(), save);
    // The new name is given without a type; the copy takes .CPT from the source.
    EXPECT_TRUE(CopyFileToFolder(File("a", kCpt), save, Name("b").GetPtr()));
    EXPECT_EQ(Contents("save/b.CPT"), "source");
    // With the source changed, an overwritten target would show "changed" in the last check.
    Make("a.CPT", "changed");
    EXPECT_FALSE(CopyFileToFolder(File("a", kCpt), save, Name("b").GetPtr()));
    EXPECT_EQ(Contents("save/b.CPT"), "source");
}

TEST_F(FileFunctions, ExchangeSwapsContents)
{
    Make("a.CPT", "A");
    Make("b.CPT", "B");
    EXPECT_TRUE(ExchangeFiles(File("a", kCpt), File("b", kCpt)));
    EXPECT_EQ(Contents("a.CPT"), "B");
    EXPECT_EQ(Contents("b.CPT"), "A");
    // The exchange parks a file under .SWP on its way, and that name must be free again
    // afterwards.
    EXPECT_FALSE(fs::exists(Disk("a.SWP")));
}

TEST_F(FileFunctions, FailedExchangeUndoesItsRenames)
{
    Make("a.CPT", "A");
    EXPECT_FALSE(ExchangeFiles(File("a", kCpt), File("missing", kCpt)));
    EXPECT_EQ(Contents("a.CPT"), "A");
    EXPECT_FALSE(fs::exists(Disk("a.SWP")));
    // A file of type .SWP goes through .TMP: a leftover a.TMP stops the exchange untouched.
    Make("a.SWP", "A");
    Make("b.SWP", "B");
    Make("a.TMP", "left over");
    EXPECT_FALSE(ExchangeFiles(File("a", kSwp), File("b", kSwp)));
    EXPECT_EQ(Contents("a.SWP"), "A");
    EXPECT_EQ(Contents("b.SWP"), "B");
    // The same call now succeeds, which shows that the leftover alone had stopped it.
    fs::remove(Disk("a.TMP"));
    EXPECT_TRUE(ExchangeFiles(File("a", kSwp), File("b", kSwp)));
    EXPECT_EQ(Contents("a.SWP"), "B");
}

TEST_F(FileFunctions, CreateFolderOfSpecRaisesTheSystemNumber)
{
    CPFileSpec created;
    // The type is left out of the folder's name: "new" is made, not "new.CPT".
    CreateFolderOfSpec(File("new", kCpt), created);
    EXPECT_TRUE(fs::is_directory(Disk("new")));
    EXPECT_EQ(created.type, 0u);
    // Stays empty when nothing is thrown, so a missing exception fails the comparison with 3.
    std::optional<int32_t> code;
    try {
        CreateFolderOfSpec(File("none\\new", 0), created);
    } catch (const CPErrorCode& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 3);
}

TEST_F(FileFunctions, CreateFolderSpecCreatesOrFinds)
{
    CPFileSpec sub;
    EXPECT_TRUE(CreateFolderSpec(Folder(), Name("Sauvegardes").GetPtr(), sub));
    EXPECT_TRUE(fs::is_directory(Disk("Sauvegardes")));
    // Compares full paths, since the two specs may split the same path differently between folder
    // and name.
    EXPECT_EQ(Str255::FromFileSpec(sub).View(), Str255::FromFileSpec(File("Sauvegardes", 0)).View());
    EXPECT_TRUE(CreateFolderSpec(Folder(), Name("Sauvegardes").GetPtr(), sub));
    EXPECT_FALSE(CreateFolderSpec(File("none", 0), Name("x").GetPtr(), sub));
}

TEST_F(FileFunctions, DeleteFileSpecAnswersFalseForAMissingFile)
{
    Make("a.CPT");
    EXPECT_TRUE(DeleteFileSpec(File("a", kCpt)));
    EXPECT_FALSE(fs::exists(Disk("a.CPT")));
    EXPECT_FALSE(DeleteFileSpec(File("a", kCpt)));
}

TEST_F(FileFunctions, SpecialFoldersComeAsFolderAndName)
{
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the text getenv points to.
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", mRoot.c_str(), 1);
    fs::create_directory(Disk("Documents"));
    CPFileSpec documents;
    // Kept in a variable so that HOME is put back before ASSERT_TRUE can leave the test.
    const bool found = GetDocumentsFolder(documents);
    ::setenv("HOME", home.c_str(), 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(PStringView(documents.name), "Documents");
    EXPECT_EQ(PStringView(documents.folder), PStringView(Folder().folder));

    CPFileSpec program;
    EXPECT_TRUE(GetApplicationFileSpec(program));
    // The name of the running test program, so renaming that build target breaks this check.
    EXPECT_EQ(PStringView(program.name), "foundation_tests");
    EXPECT_EQ(program.type, 0u);
}

} // namespace
