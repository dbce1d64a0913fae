// Pairs of files switched into place whole: every state a crash can leave is finished or undone
// by the next writer or opener, never leaving a mixed pair.

#include "foundation/FilePairFunctions.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "port/sys/tests/OtherFileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Type of the main file of a group's pair; its companion has the type .RSC.
constexpr FourCharCode kGdc = FourCharLo(".GDC");

class FilePair : public FileTestFolder {
protected:
    // Main and companion get different texts, so a check sees both which pair a file came from and
    // whether the two were mixed up: Pair("Famille", "old") writes "old main" to Famille.GDC and
    // "old sets" to Famille.RSC.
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
        // The mark decides the outcome: without it the temporary pair may be incomplete and is
        // dropped, with it the pair is known whole and the remaining moves are carried out.
        bool mark;
        // The main file moves before the companion, so there is no case with the companion moved
        // alone.
        bool mainMoved;
        bool companionMoved;
        // First word of both files' contents once the switch is settled; the same word is expected
        // in both, which rules out a mixed pair.
        const char* expected;
    } cases[] = {
        {"copy cut short", false, false, false, "old"},
        {"marked, nothing moved", true, false, false, "new"},
        {"marked, main moved", true, true, false, "new"},
        {"marked, both moved", true, true, true, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture prepares the folder once per test, not per case, so each case starts by
        // emptying it.
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        Pair("Famille", "old");
        Pair("Famille~copie~", "new");
        // The mark is an empty file with the temporary pair's name and the main type's last letter
        // replaced by '~': .GDC gives .GD~.
        if (c.mark)
            Make("Famille~copie~.GD~", "");
        // The rename replaces the old main file, so from here the old pair can no longer be
        // restored and finishing the switch is the one way to a whole pair.
        if (c.mainMoved)
            std::filesystem::rename(Disk("Famille~copie~.GDC"), Disk("Famille.GDC"));
        if (c.companionMoved)
            std::filesystem::rename(Disk("Famille~copie~.RSC"), Disk("Famille.RSC"));

        CompletePairSwitch(File("Famille", kGdc));

        EXPECT_EQ(Contents("Famille.GDC"), std::string(c.expected) + " main");
        EXPECT_EQ(Contents("Famille.RSC"), std::string(c.expected) + " sets");
        // Two files are the pair itself; a third would be a leftover temporary file or mark.
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator{}),
            2);
    }
}

TEST_F(FilePair, HeldTemporaryPairIsLeftToItsWriter)
{
    Pair("Famille~copie~", "new");
    // There is no mark, so this pair would be dropped like the "copy cut short" case if nobody
    // held it. Opening its main file for writing is what shows that a writer is still at work.
    CPFileStream writer(File("Famille~copie~", kGdc));
    writer.Open(kPermissionReadWrite);

    CompletePairSwitch(File("Famille", kGdc));

    // The writer holds the main file alone, yet the companion must stay too: the pair is kept or
    // dropped as one.
    EXPECT_TRUE(Exists("Famille~copie~.RSC"));
}

// A copy made through another copy's temporary name and stopped by a kill leaves
// "<name>~copie~~copie~": the pair's next opening removes it, and so does the opening of the group
// beside it for any account's, except a pair a writer still holds.
TEST_F(FilePair, WhatACopyInsideACopyLeftGoesAtTheNextOpening)
{
    constexpr FourCharCode kCpt = FourCharLo(".CPT");
    const struct {
        const char* what;
        // Chooses the opener: a group sweeps the leftovers of the accounts beside it, an account
        // cleans up after its own name.
        bool byGroup;
        // Whether a writer has the Epargne leftover open while the group sweeps.
        bool held;
    } cases[] = {
        {"the account opened", false, false},
        {"the group opened", true, false},
        {"the group opened, a copy being written", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        Pair("Famille", "groupe");
        Make("Courant.CPT", "compte");
        Make("Courant.RSC", "sets");
        Make("Courant~copie~~copie~.CPT", "half");
        Make("Courant~copie~~copie~.RSC", "half");
        // Epargne has no pair of its own here; its leftover is found by the sweep of the folder,
        // not by opening that account.
        Make("Epargne~copie~~copie~.CPT", "half");
        Make("Courant - Copie~copie~~copie~.CP~", "");
        // Made in each case but opened only when held; until Open it must not count as a writer,
        // or the second case would keep the file.
        CPFileStream writer(File("Epargne~copie~~copie~", kCpt));
        if (c.held)
            writer.Open(kPermissionReadWrite);
        if (c.byGroup)
            DropLeftTemporaryPairs(File("Famille", kGdc));
        else
            CompletePairSwitch(File("Courant", kCpt));
        // Courant's own leftover goes in all three cases, whichever opening takes place.
        EXPECT_FALSE(Exists("Courant~copie~~copie~.CPT"));
        EXPECT_FALSE(Exists("Courant~copie~~copie~.RSC"));
        // Traced by case: account opened, !false gives true and the file stays; group opened and
        // not held, false || false, so it goes; group opened and held, false || true, so it stays.
        EXPECT_EQ(Exists("Epargne~copie~~copie~.CPT"), !c.byGroup || c.held);
        // A backup's copy is no account the group opens: its switch's mark goes with the group.
        EXPECT_EQ(Exists("Courant - Copie~copie~~copie~.CP~"), !c.byGroup);
        EXPECT_EQ(Contents("Courant.CPT"), "compte");
        // The sweep must spare the real pairs, whose names lack the temporary suffix.
        EXPECT_TRUE(Exists("Famille.GDC") && Exists("Famille.RSC") && Exists("Courant.RSC"));
    }
}

TEST_F(FilePair, CopyGoesThroughTemporaryNamesAndKeepsAnExistingTarget)
{
    Pair("Source", "src");
    // Puts a file in Out so that the target folder exists before the copy.
    Make("Out/.keep");
    CPFileSpec out = Folder();
    // A folder path ends with '\'. Folder() already supplies one before "Out", and the one added
    // here closes the new path.
    SetPString(out.folder, std::string(PStringView(out.folder)) + "Out\\");

    EXPECT_TRUE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Copie").GetPtr()));
    EXPECT_EQ(Contents("Out/Copie.GDC"), "src main");
    EXPECT_EQ(Contents("Out/Copie.RSC"), "src sets");

    // New source contents, so that a copy over the existing target would be visible below.
    Pair("Source", "changed");
    EXPECT_FALSE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Copie").GetPtr()));
    EXPECT_EQ(Contents("Out/Copie.GDC"), "src main");

    // With the companion gone the source is no whole pair. The copy must fail without leaving the
    // main file behind, under its final name or its temporary one.
    std::filesystem::remove(Disk("Source.RSC"));
    EXPECT_FALSE(CopyFilePair(File("Source", kGdc), out, Str255::FromUtf8("Autre").GetPtr()));
    EXPECT_FALSE(Exists("Out/Autre.GDC"));
    EXPECT_FALSE(Exists("Out/Autre~copie~.GDC"));
}

TEST_F(FilePair, HeldTargetIsRefused)
{
    Pair("Famille", "old");
    // Holds the companion alone; asking for the pair by its main file must still be refused.
    CPFileStream holder(File("Famille", FourCharLo(".RSC")));
    holder.Open(kPermissionReadWrite);
    EXPECT_THROW(RequirePairFree(File("Famille", kGdc)), CPErrorCode);
}

// A pair written over the pair the world made of an account's files: where a link leads (the link
// kept), on the exact name however its accents are written, never over another letter case of it,
// which is refused naming that file; no temporary file or mark left, no other file touched.
TEST_F(FilePair, APairIsWrittenWhereTheWorldKeepsItsFilesAndNeverOverAnother)
{
    namespace fs = std::filesystem;
    constexpr FourCharCode kCpt = FourCharLo(".CPT");
    // Lies outside mRoot, so the fixture does not remove it and this test has to. The process
    // number keeps two runs at once apart. A rename cannot cross file systems, so this case fails
    // if the temporary files are made beside the link instead of beside the file it leads to.
    const fs::path shared = OtherFileSystemFolder(mRoot) / ("virelle-pair-" + std::to_string(::getpid()));
    // Here the accent is a separate combining character after the 'e' (CC 80 in UTF-8), while the
    // last case asks for the same name with the single letter C3 A8. The bytes differ though both
    // read alike.
    const std::string decomposed = "Compte Epargne che\xCC\x80que";
    const struct Case {
        const char* what;
        // Captures by reference, so shared and decomposed have to be declared above the table and
        // outlive it.
        std::function<void()> make;
        const char* name; // the pair written (UTF-8)
        // Null means the write must succeed; otherwise the refusal's message must contain this
        // text.
        const char* refusedNaming; // the file the refusal names, or none
        std::function<void()> check;
    } cases[] = {
        {"both files links to another folder",
         [&] {
             Make("partage/Compte Epargne.CPT", "old main");
             Make("partage/Compte Epargne.RSC", "old sets");
             fs::create_symlink(Disk("partage/Compte Epargne.CPT"), Disk("Compte Epargne.CPT"));
             fs::create_symlink(Disk("partage/Compte Epargne.RSC"), Disk("Compte Epargne.RSC"));
         },
         "Compte Epargne", nullptr,
         [&] {
             // Still a link: the new contents went to the file it leads to. A plain rename onto
             // this name would have replaced the link itself.
             EXPECT_TRUE(fs::is_symlink(Disk("Compte Epargne.CPT")));
             EXPECT_TRUE(fs::is_symlink(Disk("Compte Epargne.RSC")));
             EXPECT_EQ(Contents("partage/Compte Epargne.CPT"), "new main");
             EXPECT_EQ(Contents("partage/Compte Epargne.RSC"), "new sets");
         }},
        {"links to another file system",
         [&] {
             fs::create_directories(shared);
             std::ofstream(shared / "Compte Epargne.CPT") << "old main";
             std::ofstream(shared / "Compte Epargne.RSC") << "old sets";
             fs::create_symlink(shared / "Compte Epargne.CPT", Disk("Compte Epargne.CPT"));
             fs::create_symlink(shared / "Compte Epargne.RSC", Disk("Compte Epargne.RSC"));
         },
         "Compte Epargne", nullptr,
         [&] {
             EXPECT_TRUE(fs::is_symlink(Disk("Compte Epargne.CPT")));
             // Contents reads below mRoot, so the file in the other folder is opened directly.
             std::ifstream in(shared / "Compte Epargne.RSC", std::ios::binary);
             EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new sets");
             // The temporary files had to be made in this folder, so it is checked for leftovers
             // as well.
             EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator{}), 2);
         }},
        {"another account of the name in other letters only",
         [&] {
             Make("compte epargne.CPT", "other main");
             Make("compte epargne.RSC", "other sets");
         },
         "Compte Epargne", "compte epargne.CPT",
         [&] {
             EXPECT_EQ(Contents("compte epargne.CPT"), "other main");
             EXPECT_EQ(Contents("compte epargne.RSC"), "other sets");
             // A refusal must not create the asked name beside the other account either.
             EXPECT_FALSE(Exists("Compte Epargne.CPT"));
         }},
        {"another account of the name in other letters beside",
         [&] {
             Make("compte epargne.CPT", "other main");
             Make("compte epargne.RSC", "other sets");
             Make("Compte Epargne.CPT", "old main");
             Make("Compte Epargne.RSC", "old sets");
         },
         "Compte Epargne", nullptr,
         [&] {
             // The exact name exists this time, so it is written, and the look-alike beside it no
             // longer causes a refusal.
             EXPECT_EQ(Contents("compte epargne.CPT"), "other main");
             EXPECT_EQ(Contents("compte epargne.RSC"), "other sets");
             EXPECT_EQ(Contents("Compte Epargne.CPT"), "new main");
             EXPECT_EQ(Contents("Compte Epargne.RSC"), "new sets");
         }},
        {"its accents written apart",
         [&] {
             Make(decomposed + ".CPT", "old main");
             Make(decomposed + ".RSC", "old sets");
         },
         "Compte Epargne ch\xC3\xA8que", nullptr,
         [&] {
             // The pair is asked for with joined accents and must land in the files already there,
             // not start a second pair that looks the same in a listing.
             EXPECT_EQ(Contents(decomposed + ".CPT"), "new main");
             EXPECT_EQ(Contents(decomposed + ".RSC"), "new sets");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mRoot);
        // Removing mRoot deletes the links but not what they lead to, so the other folder is
        // emptied separately.
        fs::remove_all(shared);
        fs::create_directories(mRoot);
        c.make();
        // Counted after the case has made its files and before the write, to be compared with the
        // count at the end.
        const auto before = std::distance(fs::directory_iterator(mRoot), fs::directory_iterator{});
        const CPFileSpec target = File(Str255::FromUtf8(c.name).View(), kCpt);
        std::string refusal;
        try {
            // The callback gets a spec with temporary names and creates both files there;
            // WritePairInPlace then moves them to where the target's files are kept.
            WritePairInPlace(target, [&](const CPFileSpec& temporary) {
                // The first element spells out std::pair, which fixes the type the braces of the
                // second one take.
                for (const auto& [type, contents] : {std::pair{kCpt, "new main"}, {kPairCompanionType, "new sets"}}) {
                    CPFileStream file(PairFileOfType(temporary, type));
                    file.Create(0, type, false);
                    file.Open(kPermissionReadWrite);
                    int32_t count = int32_t(std::strlen(contents));
                    file.Write(contents, count);
                    file.Close();
                }
            });
        } catch (const CPException& refused) {
            // A refusal arrives as an exception; its text is kept in UTF-8 for comparison with the
            // names in the table.
            refusal = Str255(refused.GetMessage()).ToUtf8();
        }
        if (c.refusedNaming != nullptr)
            EXPECT_NE(refusal.find(c.refusedNaming), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal, "");
        c.check();
        const auto after = std::distance(fs::directory_iterator(mRoot), fs::directory_iterator{});
        // Writing over a pair adds no entry: the first case has partage and two links, 3 before
        // and 3 after. A refused write leaves the number unchanged too.
        EXPECT_EQ(after, before == 0 ? 2 : before);
    }
    fs::remove_all(shared);
}

// A pair whose path is 249 to 255 characters long is written through temporary names that fit;
// a file whose path is longer than a path holds is refused with that cause, naming it.
TEST_F(FilePair, APathNearTheLongestIsWrittenAndALongerOneRefusedForItsLength)
{
    constexpr FourCharCode kCpt = FourCharLo(".CPT");
    // Length of the folder part with its closing '\', in characters of the program's form.
    const size_t folder = PStringView(Folder().folder).size();
    // The suffix ~copie~ adds 7 characters: 248 + 7 = 255 would still fit, so 249 is the first
    // length at which the usual temporary name is too long, and 255 is the longest path allowed.
    for (const size_t length : {249u, 252u, 255u}) {
        SCOPED_TRACE(length);
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        // The 4 is the length of ".CPT". The temporary folder's own path must be short enough to
        // leave room, since this is unsigned arithmetic.
        const std::string name(length - folder - 4, 'n');
        const CPFileSpec target = File(name, kCpt);
        // Confirms the computed length before the test relies on it.
        ASSERT_EQ(FileSpecPathLength(target), length);
        WritePairInPlace(target, [&](const CPFileSpec& temporary) {
            EXPECT_LE(FileSpecPathLength(temporary), 255u);
            for (FourCharCode type : {kCpt, kPairCompanionType}) {
                CPFileStream file(PairFileOfType(temporary, type));
                // Creating the files is enough; empty ones are moved like full ones.
                file.Create(0, type, false);
            }
        });
        EXPECT_TRUE(Exists(name + ".CPT"));
        EXPECT_TRUE(Exists(name + ".RSC"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator{}), 2);
    }
    // One character beyond the longest path: 256 in all.
    CPFileStream tooLong(File(std::string(256 - folder - 4, 'n'), kCpt));
    // Asking whether the file exists answers false and does not throw; the refusal comes with
    // Create.
    EXPECT_FALSE(tooLong.Exists());
    try {
        tooLong.Create(0, kCpt, false);
        ADD_FAILURE() << "a path longer than 255 characters was taken";
    } catch (const CPException& refused) {
        EXPECT_NE(Str255(refused.GetMessage()).ToUtf8().find("est trop long"), std::string::npos);
    }
    // The two files are those of the last turn of the loop, so the refused Create added nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator{}), 2);
}

// A pair put in the place of another in a folder several people share keeps the old files' owner,
// group and mode; one the system does not let the user give them (another user's pair) is refused
// before either file moves, the old pair whole and no temporary file left.
TEST_F(FilePair, APairPutInPlaceKeepsItsOwnerGroupAndModeOrIsRefusedWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another owner need root to be made";
    const CPFileSpec target = File("Famille", kGdc);
    // Shared by both halves of the test, once as root and once in the child under another user.
    const auto write = [&](const CPFileSpec& temporary) {
        for (FourCharCode type : {kGdc, kPairCompanionType}) {
            CPFileStream file(PairFileOfType(temporary, type));
            file.Create(0, type, false);
            file.Open(kPermissionReadWrite);
            int32_t count = 3;
            file.WriteAt(0, "new", count);
            file.Close();
        }
    };
    Pair("Famille", "old");
    for (const char* name : {"Famille.GDC", "Famille.RSC"}) {
        // Root makes the new files, so without restoring the owner they would belong to user 0 and
        // the checks for 65534 would fail.
        ASSERT_EQ(::chown(Disk(name).c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(Disk(name).c_str(), 0664), 0);
    }
    WritePairInPlace(target, write);
    for (const char* name : {"Famille.GDC", "Famille.RSC"}) {
        SCOPED_TRACE(name);
        struct stat st;
        ASSERT_EQ(::stat(Disk(name).c_str(), &st), 0);
        EXPECT_EQ(Contents(name), "new");
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        // The mask drops the file type bits that st_mode also holds, leaving the permissions.
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    // Another user's pair, written by one who may write the folder but not give the owner.
    Pair("Famille", "old");
    for (const char* name : {"Famille.GDC", "Famille.RSC"}) {
        // The files belong to root but anyone may write them (0666), so the refusal can only come
        // from not being able to give the owner.
        ASSERT_EQ(::chown(Disk(name).c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(Disk(name).c_str(), 0666), 0);
    }
    // Lets the child create and rename files here; otherwise it would fail for lack of access to
    // the folder before the owner matters.
    ASSERT_EQ(::chmod(mRoot.c_str(), 0777), 0);
    // Giving up root cannot be taken back, so it happens in a child process and the parent keeps
    // its rights for the cleanup.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: after setuid the process no longer has the right to change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // The child reports by exit code, since a gtest failure recorded in it would not reach the
        // parent: 0 for the expected refusal, 1 for no refusal, 2 when root could not be given up,
        // 3 for a refusal with another code. It uses _exit so as not to run the parent's cleanup
        // on the shared folder.
        try {
            WritePairInPlace(target, write);
        } catch (const CPException& refused) {
            ::_exit(refused.GetCode() == 1307 ? 0 : 3);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(Contents("Famille.GDC"), "old main");
    EXPECT_EQ(Contents("Famille.RSC"), "old sets");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(mRoot), std::filesystem::directory_iterator{}), 2);
}
