// The application settings in the profile: the last group's two values and the graphic
// environment's.

#include "platform/win/VRLWinGlobalPreferences.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/sys/ProfileStore.h"

#include <gtest/gtest.h>

namespace {

// Sets the stored values against the settings object from both sides: Store plants entries for
// Load to read, and other tests read back what the setters wrote.
class ProfileSettings : public GroupFilesFixture {
protected:
    // Writes the two entries directly, without SetLastGroupe, so that a test can plant forms the
    // setter might not produce, such as a name without extension.
    void Store(const std::string& path, const std::string& name)
    {
        port::ProfileStore profile(kProfileCompany, kProfileProgram);
        profile.SetString(kProfileSection, "Groupe_FilePath", path);
        profile.SetString(kProfileSection, "Groupe_FileName", name);
    }
    std::string FolderPath() const { return std::string(PStringView(Folder().folder)); }
};

} // namespace

TEST_F(ProfileSettings, StoredLastGroupIsRecordedWhenItsFileExists)
{
    struct Case {
        const char* stored;
        const char* file; // made in the folder; none when empty
        bool recorded;
        const char* name;
        FourCharCode type;
    };
    // A name without a known extension is taken whole and gets .GDC, so "A.GD" leads to A.GD.GDC.
    // A known extension becomes the type: "Famille.CPT" gives .CPT even though Famille.GDC, made
    // by the first row, is still in the folder.
    const Case cases[] = {
        {"Famille", "Famille.GDC", true, "Famille", FourCharLo(".GDC")},
        {"Famille.CPT", "Famille.CPT", true, "Famille", FourCharLo(".CPT")},
        {"A.GD", "A.GD.GDC", true, "A.GD", FourCharLo(".GDC")},
        {"Absent.GDC", "", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.file[0] != 0)
            Make(c.file);
        Store(FolderPath(), c.stored);
        // A new object for each row, so a group recorded by one row cannot pass for the result of
        // the next.
        VRLWinGlobalPreferences settings;
        settings.Load();
        EXPECT_EQ(settings.HasLastGroupe(), c.recorded);
        CPFileSpec last;
        if (c.recorded) {
            ASSERT_TRUE(settings.GetLastGroupe(last));
            EXPECT_EQ(PStringView(last.name), c.name);
            EXPECT_EQ(last.type, c.type);
        }
    }
    Make("Famille.GDC");
    // The file exists, but without a folder it cannot be located, so nothing is recorded.
    Store("", "Famille.GDC");
    VRLWinGlobalPreferences noFolder;
    noFolder.Load();
    EXPECT_FALSE(noFolder.HasLastGroupe());
}

TEST_F(ProfileSettings, LongNameIsCutToTheProfileLimit)
{
    VRLWinGlobalPreferences settings;
    // 252 letters and the four characters of ".GDC" make 256, one over the limit of 255. The last
    // letter is lost and the stored name ends in ".GD".
    CPFileSpec spec = File(std::string(252, 'n'), FourCharLo(".GDC"));
    settings.SetLastGroupe(spec);
    port::ProfileStore profile(kProfileCompany, kProfileProgram);
    const auto name = profile.GetString(kProfileSection, "Groupe_FileName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->size(), 255u);
    EXPECT_EQ(name->substr(252), ".GD");
}

TEST_F(ProfileSettings, GraphicEnvironmentValues)
{
    VRLWinGlobalPreferences settings;
    EXPECT_TRUE(settings.IsEnvGraphActif());
    // Starts with a text in it to show that a failed read empties the string instead of leaving
    // the old value.
    Str255 style = Str255::FromUtf8("x");
    EXPECT_FALSE(settings.GetEnvGraphCouleur(style));
    EXPECT_EQ(style.GetLength(), 0);
    settings.SetEnvGraphActif(false);
    settings.SetEnvGraphCouleur(Str255::FromUtf8("Océan").GetPtr());
    // Load is called on neither object, yet the second one sees both values: the setters store
    // them at once, outside the object.
    VRLWinGlobalPreferences again;
    EXPECT_FALSE(again.IsEnvGraphActif());
    EXPECT_TRUE(again.GetEnvGraphCouleur(style));
    EXPECT_EQ(style.ToUtf8(), "Océan");
}
