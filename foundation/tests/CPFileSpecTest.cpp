/*
 * Checks how a path is split into folder, name and type, and how the three are joined again. The
 * helpers turn C++ strings into the length-prefixed texts of a spec and back, so the cases can be
 * written as plain literals. Joining is not always the reverse of splitting, because it drops
 * slashes and cuts long paths.
 */
#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

namespace {

CPFileSpec Spec(std::string_view folder, std::string_view name, FourCharCode type)
{
    CPFileSpec spec;
    SetPString(spec.folder, folder);
    SetPString(spec.name, name);
    spec.type = type;
    return spec;
}

CPFileSpec FromPath(std::string_view path)
{
    CPFileSpec spec;
    EXPECT_TRUE(MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), spec));
    return spec;
}

std::string PathOf(const CPFileSpec& spec, bool withoutType = false)
{
    // One length byte and at most 255 characters.
    uint8_t path[256];
    FileSpecToPath(spec, path, withoutType);
    return std::string(PStringView(path));
}

TEST(FileSpec, PathSplitsIntoFolderNameAndFourCharacterType)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        FourCharCode type;
    };
    // An ending becomes the type only when it has four characters with its dot. ".HTML" has five
    // and ".JS" three, so both stay in the name and the type is 0. "C:" has no backslash and
    // counts as a name.
    const Case cases[] = {
        {"C:\\DATA\\COMPTE.CPT", "C:\\DATA\\", "COMPTE", FourCharLo(".CPT")},
        {"C:\\DATA\\x.cpt", "C:\\DATA\\", "x", FourCharLo(".cpt")},
        {"\\home\\a\\PAGE.HTML", "\\home\\a\\", "PAGE.HTML", 0},
        {"A.JS", "", "A.JS", 0},
        {"C:\\DATA\\", "C:\\DATA\\", "", 0},
        {"C:", "", "C:", 0},
        {".CPT", "", "", FourCharLo(".CPT")},
    };
    for (const Case& c : cases) {
        const CPFileSpec spec = FromPath(c.path);
        EXPECT_EQ(PStringView(spec.folder), c.folder) << c.path;
        EXPECT_EQ(PStringView(spec.name), c.name) << c.path;
        EXPECT_EQ(spec.type, c.type) << c.path;
    }
    EXPECT_NE(FromPath("x.cpt").type, FourCharLo(".CPT")) << "the type keeps its case";
}

TEST(FileSpec, PathAddsTheBackslashDropsSlashesAndMayLeaveTheTypeOut)
{
    const CPFileSpec spec = Spec("C:\\DATA", "COMPTE", FourCharLo(".CPT"));
    EXPECT_EQ(PathOf(spec), "C:\\DATA\\COMPTE.CPT");
    EXPECT_EQ(PathOf(spec, true), "C:\\DATA\\COMPTE");
    // Slashes vanish from the folder and from the name, and the folder's own backslash is not
    // doubled.
    EXPECT_EQ(PathOf(Spec("C:\\DA/TA\\", "A/B", FourCharLo(".TXT"))), "C:\\DATA\\AB.TXT");
    // An empty folder gets no backslash, so the path stays relative.
    EXPECT_EQ(PathOf(Spec("", "A", 0)), "A");
    EXPECT_EQ(Str255::FromFileSpec(spec).View(), "C:\\DATA\\COMPTE.CPT");
}

TEST(FileSpec, LongPathsAreCutAt255)
{
    const CPFileSpec spec = Spec(std::string(250, 'f'), "NAME", FourCharLo(".CPT"));
    const std::string path = PathOf(spec);
    EXPECT_EQ(path.size(), 255u);
    // 250 letters, the added backslash and "NAME" make exactly 255, so nothing of the type fits.
    EXPECT_EQ(path.substr(250), "\\NAME");
}

TEST(FileSpec, EqualityCountsCaseAndType)
{
    const CPFileSpec a = Spec("C:\\DATA\\", "Compte", FourCharLo(".CPT"));
    EXPECT_TRUE(FileSpecsEqual(a, Spec("C:\\DATA\\", "Compte", FourCharLo(".CPT"))));
    EXPECT_FALSE(FileSpecsEqual(a, Spec("C:\\DATA\\", "COMPTE", FourCharLo(".CPT"))));
    EXPECT_FALSE(FileSpecsEqual(a, Spec("C:\\DATA\\", "Compte", FourCharLo(".GDC"))));
    // The folder is compared with its case too, although Windows itself would open the same one.
    EXPECT_FALSE(FileSpecsEqual(a, Spec("C:\\data\\", "Compte", FourCharLo(".CPT"))));
}

TEST(FileSpec, FolderOfAFileIsItsFolderPathWithAnEmptyName)
{
    CPFileSpec folder;
    // The folder is given without its last backslash, and the result has it added.
    EXPECT_TRUE(FolderSpecOf(Spec("C:\\DATA", "COMPTE", FourCharLo(".CPT")), folder));
    EXPECT_EQ(PStringView(folder.folder), "C:\\DATA\\");
    EXPECT_EQ(PStringView(folder.name), "");
    EXPECT_EQ(folder.type, 0u);
}

} // namespace
