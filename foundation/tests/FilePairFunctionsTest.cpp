// Pairs of files switched into place whole: every state a crash can leave is finished or undone
// by the next writer or opener, never leaving a mixed pair.

#include "foundation/FilePairFunctions.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPFileStream.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr FourCharCode kGdc = FourCharLo(".GDC");

class FilePair : public FileTestFolder {
protected:
    void Pair(const std::string& name, const std::string& contents)
    {
        Make(name + ".GDC", contents + " main");
        Make(name + ".RSC", contents + " sets");
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Disk(relative)); }
};

} // namespace

TEST_F(FilePair, EveryInterruptedSwitchEndsWithOneWholePair)
{
    // What a crash can leave: the old pair, the temporary pair (complete or not), the mark, and
    // any part of the files already moved.
    const struct {
        const char* what;
        bool mark;
        bool mainMoved;
        bool companionMoved;
        const char* expected;
    } cases[] = {
        {"copy cut short", false, false, false, "old"},
        {"marked, nothing moved", true, false, false, "new"},
        {"marked, main moved", true, true, false, "new"},
        {"marked, both moved", true, true, true, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        Pair("Famille", "old");
        Pair("Famille~copie~", "new");
        if (c.mark)
            Make("Famille~copie~.GD~", "");
        if (c.mainMoved)
            std::filesystem::rename(Disk("Famille~copie~.GDC"), Disk("Famille.GDC"));
        if (c.companionMoved)
            std::filesystem::rename(Disk("Famille~copie~.RSC"), Disk("Famille.RSC"));

        CompletePairSwitch(File("Famille", kGdc));

        EXPECT_EQ(Contents("Famille.GDC"), std::string(c.expected) + " main");
        EXPECT_EQ(Contents("Famille.RSC"), std::string(c.expected) + " sets");
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator{}),
            2);
    }
}

TEST_F(FilePair, HeldTemporaryPairIsLeftToItsWriter)
{
    Pair("Famille~copie~", "new");
    CPFileStream writer(File("Famille~copie~", kGdc));
    writer.Open(kPermissionReadWrite);

    CompletePairSwitch(File("Famille", kGdc));

    EXPECT_TRUE(Exists("Famille~copie~.RSC"));
}

TEST_F(FilePair, CopyGoesThroughTemporaryNamesAndKeepsAnExistingTarget)
{
    Pair("Source", "src");
    Make("Out/.keep");
    CPFileSpec out = Folder();
    SetPString(out.folder, std::string(PStringView(out.folder)) + "Out\\");

    EXPECT_TRUE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Copie").GetPtr()));
    EXPECT_EQ(Contents("Out/Copie.GDC"), "src main");
    EXPECT_EQ(Contents("Out/Copie.RSC"), "src sets");

    Pair("Source", "changed");
    EXPECT_FALSE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Copie").GetPtr()));
    EXPECT_EQ(Contents("Out/Copie.GDC"), "src main");

    std::filesystem::remove(Disk("Source.RSC"));
    EXPECT_FALSE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Autre").GetPtr()));
    EXPECT_FALSE(Exists("Out/Autre.GDC"));
    EXPECT_FALSE(Exists("Out/Autre~copie~.GDC"));
}

TEST_F(FilePair, HeldTargetIsRefused)
{
    Pair("Famille", "old");
    CPFileStream holder(File("Famille", FourCharLo(".RSC")));
    holder.Open(kPermissionReadWrite);
    EXPECT_THROW(RequirePairFree(File("Famille", kGdc)), CPErrorCode);
}
