/*
 * Runs the port's file calls on real files in a test folder and checks the Windows behaviour they
 * give on a POSIX system: error numbers, share modes, names found in any letter case, and program
 * paths in Windows-1252 with backslashes. Tests usually lay out the disk directly, act through a
 * port call on a path made by the fixture, then look at the disk again, often without the port, so
 * that a wrong look-up can't hide itself. The later tests cover whole-file replaces: leftover
 * temporary copies, links, owner and mode, and names whose accents are spelled in two ways.
 */
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"
#include "port/sys/tests/OtherFileSystem.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Paths are written in UTF-8 relative to the test folder and converted here to the program's form.
// Reading back goes through the port too, so it also finds a name in another letter case; tests
// that must know the exact entry read the disk directly.
class Files : public TempFolderTest {
protected:
    // The program form of a path below the test folder.
    std::string P(const std::string& relative) const
    {
        return port::FromSystemPath((mRoot / relative).string());
    }
    std::string Contents(const std::string& relative) const
    {
        std::string data;
        EXPECT_EQ(port::ReadFileContents(P(relative), data), port::kErrorNone);
        return data;
    }
};

// Closes what a test opened, in every outcome.
struct OpenFile {
    // Stays invalid until an open succeeds, so the destructor may run for a test whose open was
    // refused.
    port::FileHandle handle = port::kInvalidFileHandle;
    ~OpenFile() { port::CloseFile(handle); }
};

// Searches the whole path, not just the file name, so the test folder's own path must not contain
// the word either.
bool NamedKept(std::string_view systemPath)
{
    return systemPath.find("kept") != std::string_view::npos;
}

// The write-fault knob counts the write points of the files it affects only, and from the n-th
// (or at it alone) answers its error without writing.
TEST_F(Files, TheWriteFaultKnobFailsTheAffectedFilesFromTheNthWritePoint)
{
    // Both rounds meet the same five points: create, write, positioned write, write, replace.
    // Point 3 fails in both; points 4 and 5 fail only when the fault is lasting.
    for (const bool lasting : {true, false}) {
        port::WriteFaults faults;
        faults.affects = &NamedKept;
        faults.failAt = 3;
        faults.lasting = lasting;
        faults.error = port::kErrorDiskFull;
        port::SetWriteFaults(&faults);
        // The predicate turns this file down, so its replace succeeds and the count stays at 0,
        // which leaves the create below as point 1.
        EXPECT_EQ(port::ReplaceFileContents(P("other.txt"), "free"), port::kErrorNone);
        EXPECT_EQ(faults.counted, 0);
        OpenFile file;
        ASSERT_EQ(port::CreateNewFile(P(lasting ? "kept1.txt" : "kept2.txt"), port::kAccessWrite,
                                      port::kShareNone, file.handle),
                  port::kErrorNone); // point 1
        uint32_t done = 0;
        EXPECT_EQ(port::WriteFile(file.handle, "ab", 2, done), port::kErrorNone); // 2
        EXPECT_EQ(port::WriteFileAt(file.handle, 2, "cd", 2, done), port::kErrorDiskFull); // 3
        EXPECT_EQ(done, 0u);
        // The failed positioned write moved nothing, so when this one succeeds it continues right
        // after "ab" and the file ends as "abef".
        EXPECT_EQ(port::WriteFile(file.handle, "ef", 2, done), lasting ? port::kErrorDiskFull : port::kErrorNone);
        EXPECT_EQ(port::ReplaceFileContents(P("kept3.txt"), "x"), lasting ? port::kErrorDiskFull : port::kErrorNone);
        // Failing points are counted as well: the total is 5 in both rounds.
        EXPECT_EQ(faults.counted, 5);
        // The knob lives in this loop round, so it is taken out before it goes out of scope.
        port::SetWriteFaults(nullptr);
        port::CloseFile(file.handle);
        EXPECT_EQ(Contents(lasting ? "kept1.txt" : "kept2.txt"), lasting ? "ab" : "abef");
    }
}

// A full disk takes what it has room for: the first failing write still puts `partial` of its
// bytes in the file and answers the error with what it did; the writes after it put nothing.
TEST_F(Files, TheWriteFaultKnobLeavesAPartOfTheFirstFailingWriteAsAFullDiskDoes)
{
    // Runs the failing write once at an explicit offset and once at the file position. Both start
    // at byte 2, so both must leave the same file.
    for (const bool positioned : {false, true}) {
        port::WriteFaults faults;
        faults.failAt = 3;
        faults.error = port::kErrorDiskFull;
        // The third point asks for five bytes, "cdefg", and only "cde" fits. With the "ab" already
        // written the file ends as "abcde".
        faults.partial = 3;
        port::SetWriteFaults(&faults);
        OpenFile file;
        const std::string name = positioned ? "at.txt" : "on.txt";
        ASSERT_EQ(port::CreateNewFile(P(name), port::kAccessWrite, port::kShareNone, file.handle),
                  port::kErrorNone); // point 1
        uint32_t done = 0;
        EXPECT_EQ(port::WriteFile(file.handle, "ab", 2, done), port::kErrorNone); // 2
        EXPECT_EQ(positioned ? port::WriteFileAt(file.handle, 2, "cdefg", 5, done)
                             : port::WriteFile(file.handle, "cdefg", 5, done),
                  port::kErrorDiskFull); // 3
        EXPECT_EQ(done, 3u);
        // The partial allowance is spent, and the fault is lasting by default, so this write
        // reports zero bytes.
        EXPECT_EQ(port::WriteFile(file.handle, "hi", 2, done), port::kErrorDiskFull);
        EXPECT_EQ(done, 0u);
        port::SetWriteFaults(nullptr);
        port::CloseFile(file.handle);
        EXPECT_EQ(Contents(name), "abcde");
    }
}

TEST(FilePaths, ConvertBetweenProgramAndSystemForm)
{
    // Both the separators and the encoding change: é is the single byte E9 in the program's form
    // and the pair C3 A9 on disk. The conversion must give back the same string in both
    // directions.
    const std::string program = "\\home\\a\\Relev\xE9s\\Compte.CPT"; // Windows-1252 é
    const std::string system = "/home/a/Relev\xC3\xA9s/Compte.CPT";  // UTF-8 é
    EXPECT_EQ(port::ToSystemPath(program), system);
    EXPECT_EQ(port::FromSystemPath(system), program);
}

TEST(FileErrors, ErrnoGivesTheWindowsNumbers)
{
    // EWOULDBLOCK is what a non-blocking flock answers when another open holds the lock, hence 32,
    // the sharing violation. Zero must stay zero, as callers read it as success.
    const std::pair<int, uint32_t> cases[] = {{ENOENT, 2},  {ENOTDIR, 3},  {EACCES, 5}, {EWOULDBLOCK, 32},
                                              {EEXIST, 80}, {ENOSPC, 112}, {0, 0}};
    for (const auto& [errnoValue, expected] : cases)
        EXPECT_EQ(port::ErrorFromErrno(errnoValue), expected) << errnoValue;
    EXPECT_NE(port::ErrorFromErrno(EPROTO), 0u) << "an unknown failure must never read as success";
}

TEST_F(Files, ExclusiveOpenRefusesEveryOtherOpenWith32)
{
    Make("a.rsc");
    OpenFile first;
    ASSERT_EQ(port::OpenExistingFile(P("a.rsc"), port::kAccessRead | port::kAccessWrite, port::kShareNone,
                                     first.handle),
              port::kErrorNone);
    // The second open only reads, and once even offers to share everything, yet it is refused both
    // times: the first open's refusal to share decides.
    for (const uint32_t share : {port::kShareNone, port::kShareReadWrite}) {
        OpenFile second;
        EXPECT_EQ(port::OpenExistingFile(P("a.rsc"), port::kAccessRead, share, second.handle),
                  port::kErrorSharingViolation);
        // A refused open must leave no handle that a caller could use or close by mistake.
        EXPECT_EQ(second.handle, port::kInvalidFileHandle);
    }
    // The exclusive hold ends with the handle, so the same open works straight afterwards.
    port::CloseFile(first.handle);
    OpenFile again;
    EXPECT_EQ(port::OpenExistingFile(P("a.rsc"), port::kAccessRead, port::kShareNone, again.handle),
              port::kErrorNone);
}

TEST_F(Files, PositionedWriteLeavesTheFilePositionAlone)
{
    Make("a.cpt", "0123456789");
    OpenFile file;
    ASSERT_EQ(port::OpenExistingFile(P("a.cpt"), port::kAccessRead | port::kAccessWrite, port::kShareNone,
                                     file.handle),
              port::kErrorNone);
    int64_t position = 0;
    // Moves to offset 2 counted from the start (origin 0). The positioned writes below must leave
    // this position as it is.
    ASSERT_EQ(port::SeekFile(file.handle, 2, 0, position), port::kErrorNone);
    uint32_t done = 0;
    EXPECT_EQ(port::WriteFileAt(file.handle, 7, "XY", 2, done), port::kErrorNone);
    EXPECT_EQ(done, 2u);
    // The file has 10 bytes, so writing at 12 leaves a gap at 10 and 11, which reads as zero
    // bytes, and the length becomes 13.
    EXPECT_EQ(port::WriteFileAt(file.handle, 12, "Z", 1, done), port::kErrorNone) << "past the end grows";
    EXPECT_EQ(port::WriteFileAt(file.handle, -1, "Z", 1, done), port::kErrorNegativeSeek);
    // The count still held 1 from the write before, so a refused write has to set it back to 0.
    EXPECT_EQ(done, 0u);
    // A move of 0 from the current position (origin 1) changes nothing and reports where the
    // handle stands.
    ASSERT_EQ(port::SeekFile(file.handle, 0, 1, position), port::kErrorNone);
    EXPECT_EQ(position, 2);
    port::CloseFile(file.handle);
    // The length is given because the text holds zero bytes; without it the expected string would
    // end after the "9".
    EXPECT_EQ(Contents("a.cpt"), std::string("0123456XY9\0\0Z", 13));
    EXPECT_EQ(port::WriteFileAt(port::kInvalidFileHandle, 0, "Z", 1, done), port::kErrorInvalidHandle);
}

TEST_F(Files, PositionedReadLeavesTheFilePositionAloneAndStopsAtTheEnd)
{
    Make("a.cpt", "0123456789");
    OpenFile file;
    ASSERT_EQ(port::OpenExistingFile(P("a.cpt"), port::kAccessRead, port::kShareNone, file.handle),
              port::kErrorNone);
    int64_t position = 0;
    // A position away from both the start and the offsets read below, so that a read that moved it
    // would show.
    ASSERT_EQ(port::SeekFile(file.handle, 3, 0, position), port::kErrorNone);
    char bytes[8] = {};
    uint32_t done = 0;
    EXPECT_EQ(port::ReadFileAt(file.handle, 6, bytes, 3, done), port::kErrorNone);
    EXPECT_EQ(std::string(bytes, done), "678");
    // Eight bytes are asked for at offset 8 of a 10-byte file. Two come back and the call still
    // succeeds, so a caller must look at the count to notice a short read.
    EXPECT_EQ(port::ReadFileAt(file.handle, 8, bytes, 8, done), port::kErrorNone);
    EXPECT_EQ(std::string(bytes, done), "89") << "short at the end";
    EXPECT_EQ(port::ReadFileAt(file.handle, -1, bytes, 1, done), port::kErrorNegativeSeek);
    EXPECT_EQ(done, 0u);
    // Still 3 after two good reads and a refused one.
    ASSERT_EQ(port::SeekFile(file.handle, 0, 1, position), port::kErrorNone);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(port::ReadFileAt(port::kInvalidFileHandle, 0, bytes, 1, done), port::kErrorInvalidHandle);
}

TEST_F(Files, SharedOpensCoexistButRefuseAnExclusiveOne)
{
    Make("a.rsc");
    // Two opens that both write may live side by side as long as each shares reading and writing.
    // The third fails because it shares nothing while others hold the file, the reverse of the
    // exclusive case above.
    const uint32_t readWrite = port::kAccessRead | port::kAccessWrite;
    OpenFile first;
    OpenFile second;
    OpenFile exclusive;
    ASSERT_EQ(port::OpenExistingFile(P("a.rsc"), readWrite, port::kShareReadWrite, first.handle), 0u);
    EXPECT_EQ(port::OpenExistingFile(P("a.rsc"), readWrite, port::kShareReadWrite, second.handle), 0u);
    EXPECT_EQ(port::OpenExistingFile(P("a.rsc"), readWrite, port::kShareNone, exclusive.handle),
              port::kErrorSharingViolation);
}

TEST_F(Files, MissingFileGives2AndMissingFolderGives3)
{
    OpenFile file;
    // The folder exists and only the last part is missing: 2. When a folder on the way is missing
    // the answer is 3, so a caller can tell the two apart.
    EXPECT_EQ(port::OpenExistingFile(P("none.cpt"), port::kAccessRead, port::kShareNone, file.handle),
              port::kErrorFileNotFound);
    EXPECT_EQ(
        port::OpenExistingFile(P("nofolder/none.cpt"), port::kAccessRead, port::kShareNone, file.handle),
        port::kErrorPathNotFound);
    EXPECT_EQ(port::DeleteFile(P("none.cpt")), port::kErrorFileNotFound);
}

TEST_F(Files, CreateNewRefusesAnExistingNameWhateverItsCase)
{
    Make("Compte.CPT", "keep");
    OpenFile file;
    EXPECT_EQ(port::CreateNewFile(P("Compte.CPT"), port::kAccessWrite, port::kShareNone, file.handle),
              port::kErrorFileExists);
    // On a case-sensitive disk this name is free, and a plain exclusive create would make a second
    // file. The port must look for the name in other letter cases first.
    EXPECT_EQ(port::CreateNewFile(P("COMPTE.cpt"), port::kAccessWrite, port::kShareNone, file.handle),
              port::kErrorFileExists);
    EXPECT_EQ(Contents("Compte.CPT"), "keep");
}

TEST_F(Files, ExistingEntriesAreFoundWithoutRegardToCase)
{
    // The accented capital is a different byte pair from the small letter (C3 89 against C3 A9),
    // so folding ASCII letters alone would not find this folder.
    Make("\xC3\xA9pargne/FICHE.cpt", "found");               // UTF-8 "épargne" on disk
    const std::string asked = P("\xC3\x89PARGNE/fiche.CPT"); // "ÉPARGNE" in the program
    // The answer is a system path with the spelling found on disk, for the folder as well as the
    // file.
    EXPECT_EQ(port::FindExistingPath(asked), (mRoot / "\xC3\xA9pargne/FICHE.cpt").string());
    std::string data;
    EXPECT_EQ(port::ReadFileContents(asked, data), port::kErrorNone);
    EXPECT_EQ(data, "found");
    // A new file goes into the folder that exists, under the name asked for.
    OpenFile file;
    // Only the folder is matched to its existing spelling; the new file's name is kept as given.
    // Otherwise a second folder differing only in case would be needed.
    EXPECT_EQ(
        port::CreateNewFile(P("\xC3\x89PARGNE/Neuf.txt"), port::kAccessWrite, port::kShareNone, file.handle),
        port::kErrorNone);
    EXPECT_TRUE(fs::exists(mRoot / "\xC3\xA9pargne/Neuf.txt"));
}

// One file however its path is spelled: through a link to its folder or to itself, a second
// hard link, another letter case; two files are two, and a missing file is never an existing one.
TEST_F(Files, TwoPathsAreOneFileWhenTheyReachOneEntry)
{
    Make("Comptes/Epargne.CPT", "account");
    Make("Comptes/Madame.CPT", "other");
    Make("Ailleurs/Epargne.CPT", "same name, other folder");
    // From here the one account file has four ways in: its own path, a path through the linked
    // folder, a link to the file, and a second hard link. Comparing path text alone would tell
    // them apart.
    fs::create_directory_symlink(mRoot / "Comptes", mRoot / "Lien");
    fs::create_symlink(mRoot / "Comptes/Epargne.CPT", mRoot / "Raccourci.CPT");
    fs::create_hard_link(mRoot / "Comptes/Epargne.CPT", mRoot / "Second.CPT");
    // Missing files can't be compared as entries, so they count as the same when their folder is
    // the same and their names differ at most in letter case: "Comptes/Absent.CPT" and
    // "Lien/absent.CPT" are one, while the same name in "Ailleurs" is another. Doubled and
    // trailing slashes don't matter.
    const struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Comptes/Epargne.CPT", "Comptes/Epargne.CPT", true},
        {"Comptes/Epargne.CPT", "comptes/EPARGNE.cpt", true},
        {"Comptes/Epargne.CPT", "Lien/Epargne.CPT", true},
        {"Comptes/Epargne.CPT", "Lien/../Comptes/Epargne.CPT", true},
        {"Comptes/Epargne.CPT", "Raccourci.CPT", true},
        {"Comptes/Epargne.CPT", "Second.CPT", true},
        {"Lien/Epargne.CPT", "Comptes/Madame.CPT", false},
        {"Comptes/Epargne.CPT", "Ailleurs/Epargne.CPT", false},
        {"Comptes/Epargne.CPT", "Comptes/Absent.CPT", false},
        {"Comptes/Absent.CPT", "Lien/absent.CPT", true},
        {"comptes//EPARGNE.cpt", "Comptes/Epargne.CPT", true},
        {"comptes/EPARGNE.cpt/", "Comptes/Epargne.CPT", true},
        {"Comptes/Absent.CPT", "Ailleurs/Absent.CPT", false},
        {"Comptes/Absent.CPT", "Comptes/Autre.CPT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(port::SameFileEntry(P(c.a), P(c.b)), c.same);
        // The answer must not depend on the order of the two paths, so each pair is asked both
        // ways.
        EXPECT_EQ(port::SameFileEntry(P(c.b), P(c.a)), c.same);
    }
}

TEST_F(Files, MoveNeverReplacesButMayChangeCase)
{
    Make("a.cpt", "a");
    Make("b.cpt", "b");
    EXPECT_EQ(port::MoveFile(P("a.cpt"), P("b.cpt")), port::kErrorFileExists);
    // The target differs from the existing "b.cpt" only in case and counts as taken. A plain
    // rename would have made a separate file here, and would have overwritten the target in the
    // line before.
    EXPECT_EQ(port::MoveFile(P("a.cpt"), P("B.CPT")), port::kErrorFileExists);
    EXPECT_EQ(Contents("a.cpt"), "a");
    EXPECT_EQ(Contents("b.cpt"), "b");
    // Here the entry found under the new name, ignoring case, is the source itself, so it must not
    // count as a name already in use.
    EXPECT_EQ(port::MoveFile(P("a.cpt"), P("A.cpt")), port::kErrorNone);
    EXPECT_TRUE(fs::exists(mRoot / "A.cpt"));
    EXPECT_FALSE(fs::exists(mRoot / "a.cpt"));
    EXPECT_EQ(port::MoveFile(P("none.cpt"), P("c.cpt")), port::kErrorFileNotFound);
}

TEST_F(Files, DeleteMoveAndReplaceAreRefusedWhileTheFileIsOpen)
{
    Make("a.cpt");
    OpenFile file;
    // Even an open that only reads and shares reading and writing blocks the three calls below.
    // POSIX itself would let an open file be deleted or renamed, so the port has to check for
    // holders.
    ASSERT_EQ(port::OpenExistingFile(P("a.cpt"), port::kAccessRead, port::kShareReadWrite, file.handle), 0u);
    EXPECT_EQ(port::DeleteFile(P("a.cpt")), port::kErrorSharingViolation);
    EXPECT_EQ(port::MoveFile(P("a.cpt"), P("b.cpt")), port::kErrorSharingViolation);
    EXPECT_EQ(port::ReplaceFileContents(P("a.cpt"), "new"), port::kErrorSharingViolation);
    // The refused replace must leave the contents that the file was made with.
    EXPECT_EQ(Contents("a.cpt"), "data");
    port::CloseFile(file.handle);
    EXPECT_EQ(port::DeleteFile(P("a.cpt")), port::kErrorNone);
    fs::create_directory(mRoot / "folder");
    // A folder is refused with access denied, not reported as missing, and is not removed even
    // though it is empty.
    EXPECT_EQ(port::DeleteFile(P("folder")), port::kErrorAccessDenied);
}

TEST_F(Files, CopyKeepsContentsAndRefusesAnExistingTarget)
{
    Make("a.cpt", "source");
    Make("b.cpt", "target");
    // The last argument true means an existing target is refused; false, further down, lets the
    // copy overwrite it.
    EXPECT_EQ(port::CopyFile(P("a.cpt"), P("b.cpt"), true), port::kErrorFileExists);
    EXPECT_EQ(Contents("b.cpt"), "target");
    EXPECT_EQ(port::CopyFile(P("a.cpt"), P("c.cpt"), true), port::kErrorNone);
    EXPECT_EQ(Contents("c.cpt"), "source");
    // The copy carries the source's modification time instead of the moment of copying.
    EXPECT_EQ(fs::last_write_time(mRoot / "c.cpt"), fs::last_write_time(mRoot / "a.cpt"));
    EXPECT_EQ(port::CopyFile(P("a.cpt"), P("b.cpt"), false), port::kErrorNone);
    EXPECT_EQ(Contents("b.cpt"), "source");
}

TEST_F(Files, ListFolderGivesDotEntriesFirstThenNamesWithAttributes)
{
    // Made out of order on purpose: the expected list is sorted, whatever order the disk gives its
    // entries in.
    Make("b.txt");
    Make("A.txt");
    Make(".cache");
    fs::create_directory(mRoot / "sub");
    std::vector<port::FolderEntry> entries;
    ASSERT_EQ(port::ListFolder(P(""), entries), port::kErrorNone);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".cache", "A.txt", "b.txt", "sub"}));
    // The dot entries take places 0 and 1, so the files start at index 2: ".cache" is 2, "A.txt"
    // 3, "b.txt" 4 and "sub" 5.
    EXPECT_TRUE(entries[0].attributes & port::kAttributeDirectory);
    // A leading dot, the Unix way of hiding a file, is reported as the Windows hidden attribute.
    EXPECT_TRUE(entries[2].attributes & port::kAttributeHidden);
    // These two compare the whole value, not one bit: a plain file has no other attribute beside
    // normal, and a folder none beside directory.
    EXPECT_EQ(entries[3].attributes, port::kAttributeNormal);
    EXPECT_EQ(entries[5].attributes, port::kAttributeDirectory);
    // A missing folder answers 2 here, as a missing file does, since its own parent exists.
    EXPECT_EQ(port::ListFolder(P("none"), entries), port::kErrorFileNotFound);
}

TEST_F(Files, ReplaceFileContentsSwapsTheWholeFileAndLeavesNoTemporary)
{
    // The old text is longer than the new one, so a write over it that did not cut the file would
    // leave a tail.
    Make("settings", "old contents, longer");
    ::chmod((mRoot / "settings").c_str(), 0640);
    EXPECT_EQ(port::ReplaceFileContents(P("settings"), "new"), port::kErrorNone);
    EXPECT_EQ(Contents("settings"), "new");
    // The same bits as the 0640 set above. A new file put in the old one's place would have its
    // own mode unless the replace copies it over.
    EXPECT_EQ(fs::status(mRoot / "settings").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only "settings" itself is in the folder, so no temporary copy was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot), fs::directory_iterator()), 1);
    EXPECT_NE(port::ReplaceFileContents(P("none/settings"), "x"), port::kErrorNone);
}

TEST_F(Files, AReplaceTakesAwayWhatKilledReplacesOfItsFileLeftAndNothingElse)
{
    // Beside the group's file: temporary copies that replaces cut short by a kill left, and
    // files of the person or of other replaces that only look alike.
    const struct {
        // A leftover is named with a dot, the exact file name, another dot and six ASCII letters
        // or digits. Each row that stays breaks just one part of that pattern.
        const char* name;
        bool leftover;
    } entries[] = {
        {".Famille.RSC.lGlVph", true},   {".Famille.RSC.000000", true},
        {".Famille.RSC.lGlVp", false},   // five characters
        {".Famille.RSC.lGlVph7", false}, // seven
        {".Famille.RSC.lGl-ph", false},  // not a letter or digit
        {"Famille.RSC.lGlVph", false},   // not hidden
        {".famille.RSC.lGlVph", false},  // another name
        {".Famille.CPT.lGlVph", false},  // another file's
        {".Famille.RSC", false},
    };
    Make("Famille.RSC", "old");
    Make("Famille.CPT");
    for (const auto& entry : entries)
        Make(entry.name, "cut");
    // "folder" has six letters, so this name fits the pattern; it must stay because it is a
    // directory.
    fs::create_directory(mRoot / ".Famille.RSC.folder");
    // A replace still writing holds its temporary file locked.
    Make(".Famille.RSC.Writes", "being written");
    // Its name fits the pattern too, and only the lock protects it. The lock belongs to this
    // separate open, so the port's own attempt to lock the file meets it even within one process.
    const int writing = ::open((mRoot / ".Famille.RSC.Writes").c_str(), O_RDONLY);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    // Asked for in small letters, yet the clean-up goes by the spelling on disk: the copies of
    // "Famille.RSC" go and ".famille.RSC.lGlVph" stays.
    EXPECT_EQ(port::ReplaceFileContents(P("famille.rsc"), "new"), port::kErrorNone);
    EXPECT_EQ(Contents("Famille.RSC"), "new");
    for (const auto& entry : entries)
        EXPECT_EQ(fs::exists(mRoot / entry.name), !entry.leftover) << entry.name;
    EXPECT_TRUE(fs::is_directory(mRoot / ".Famille.RSC.folder"));
    EXPECT_TRUE(fs::exists(mRoot / ".Famille.RSC.Writes"));
    ::close(writing);

    // Once its writer is gone, the next run's clean-up takes it.
    Make(".Famille.RSC.lGlVph", "cut");
    // Two are taken: the copy just made and the one whose lock ended with the close above. The
    // second call finds nothing more.
    EXPECT_EQ(port::RemoveReplaceLeftovers(P("Famille.RSC")), 2);
    EXPECT_FALSE(fs::exists(mRoot / ".Famille.RSC.Writes"));
    EXPECT_EQ(port::RemoveReplaceLeftovers(P("Famille.RSC")), 0);
    EXPECT_EQ(Contents("Famille.RSC"), "new");
}

TEST_F(Files, TheFolderSweepTakesTheCopiesOfEveryFileThereAndNothingElse)
{
    // Here the copy's name must lead back to a regular file present in the folder.
    // ".Parti.CPT.q7Rt2k" fits the pattern but has no "Parti.CPT" beside it, so it may be the
    // person's own and stays.
    const struct {
        const char* name;
        bool leftover;
    } entries[] = {
        {".Livret.CPT.q7Rt2k", true},   {".Livret.RSC.lGlVph", true},   {".Famille.GDC.000000", true},
        {".Parti.CPT.q7Rt2k", false},   // its file is not there
        {".Livret.CPT.q7Rt2", false},   // five characters
        {".Livret.CPT.q7R-2k", false},  // not a letter or digit
        {"Livret.CPT.q7Rt2k", false},   // not hidden
        {".livret.CPT.q7Rt2k", false},  // another name
        {".Sous.CPT.q7Rt2k", false},    // its name is a folder
        {".q7Rt2k", false},
    };
    for (const char* file : {"Livret.CPT", "Livret.RSC", "Famille.GDC"})
        Make(file, "kept");
    // A folder bearing the name doesn't count as the file a copy was made for.
    fs::create_directory(mRoot / "Sous.CPT");
    for (const auto& entry : entries)
        Make(entry.name, "cut");
    Make(".Famille.GDC.Writes", "being written");
    const int writing = ::open((mRoot / ".Famille.GDC.Writes").c_str(), O_RDONLY);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    // The path given only points to the folder: copies of both "Livret" files go as well. The
    // locked copy is neither removed nor counted, which leaves 3.
    EXPECT_EQ(port::RemoveReplaceLeftoversBeside(P("Famille.GDC")), 3);
    for (const auto& entry : entries)
        EXPECT_EQ(fs::exists(mRoot / entry.name), !entry.leftover) << entry.name;
    EXPECT_TRUE(fs::exists(mRoot / ".Famille.GDC.Writes"));
    for (const char* file : {"Livret.CPT", "Livret.RSC", "Famille.GDC"})
        EXPECT_EQ(Contents(file), "kept") << file;
    ::close(writing);
    // The lock is gone, so the last copy is taken now, even though the path names a file other
    // than the one it belongs to.
    EXPECT_EQ(port::RemoveReplaceLeftoversBeside(P("Livret.CPT")), 1);
}

TEST_F(Files, TimesAndAttributesOfAnEntry)
{
    Make("a.cpt");
    // The file clock may count from another epoch than the system clock, so the Unix time is
    // converted before it is set on the file.
    const auto when =
        fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1000000000)));
    fs::last_write_time(mRoot / "a.cpt", when);
    port::FileTimes times;
    // The times are found through another letter case and come back as whole Unix seconds.
    ASSERT_EQ(port::GetFileTimes(P("A.CPT"), times), port::kErrorNone);
    EXPECT_EQ(times.modification, 1000000000);
    uint32_t attributes = 0;
    EXPECT_EQ(port::GetFileAttributes(P("none"), attributes), port::kErrorFileNotFound);
    // A failed call replaces the 0 with the invalid value, so a caller that looks only at the
    // attributes can't take a missing file for one without attributes.
    EXPECT_EQ(attributes, port::kInvalidAttributes);
}

} // namespace

namespace {

// Reads a file below the test folder straight from the disk.
std::string DiskContents(const fs::path& path)
{
    // A missing file reads as an empty string here, so comparing with expected text also shows
    // that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "Compte chèque" with its accent written apart, as some systems name files (NFD).
constexpr const char* kDecomposed = "Compte che\xCC\x80que";
// The same name with è as one character, U+00E8 (C3 A8), where the form above has a plain e
// followed by the combining grave U+0300 (CC 80). They look alike but are different bytes, so a
// disk that compares bytes may hold both.
constexpr const char* kComposed = "Compte ch\xC3\xA8que";

} // namespace

// A file put in the place of another, as the pair switches do, whatever the world made of the name
// it replaces: a link stays a link and its file is replaced, another letter case of the name is
// never touched, a name whose accents are written apart is the name.
TEST_F(Files, AReplaceTakesTheExactNameAndTheFileALinkLeadsTo)
{
    // Each case builds its own surroundings, names the answer expected from the replace and then
    // checks the disk. The file "new.tmp" holding "new" is the same source for all of them.
    struct Case {
        const char* what;
        std::function<void(const fs::path& root)> make; // before "new.tmp" is put in the place of the target
        const char* target;                             // as the program names it (UTF-8 here)
        uint32_t answer;
        std::function<void(const fs::path& root)> check;
    };
    // This folder lies outside the test folder, so the process id keeps parallel runs apart and
    // the test removes it itself.
    const fs::path shared = OtherFileSystemFolder(mRoot) / ("virelle-replace-" + std::to_string(::getpid()));
    const std::vector<Case> cases = {
        {"a plain file", [](const fs::path& r) { std::ofstream(r / "Compte.CPT") << "old"; }, "Compte.CPT",
         port::kErrorNone, [](const fs::path& r) { EXPECT_EQ(DiskContents(r / "Compte.CPT"), "new"); }},
        {"a link to a file of another folder",
         [](const fs::path& r) {
             fs::create_directory(r / "partage");
             std::ofstream(r / "partage" / "Compte.CPT") << "old";
             fs::create_symlink(r / "partage" / "Compte.CPT", r / "Compte.CPT");
         },
         "Compte.CPT", port::kErrorNone,
         [](const fs::path& r) {
             // A rename onto the name itself would have put a plain file where the link was and
             // left the old text in "partage".
             EXPECT_TRUE(fs::is_symlink(r / "Compte.CPT"));
             EXPECT_EQ(DiskContents(r / "partage" / "Compte.CPT"), "new");
         }},
        {"a relative link, through a second link",
         [](const fs::path& r) {
             fs::create_directory(r / "partage");
             std::ofstream(r / "partage" / "Vrai.CPT") << "old";
             // A relative link is read from the folder that holds it: "Vrai.CPT" is looked for in
             // "partage", while the link below starts from the test folder. Resolving both from
             // one place would miss the file.
             fs::create_symlink("Vrai.CPT", r / "partage" / "Relais.CPT");
             fs::create_symlink("partage/Relais.CPT", r / "Compte.CPT");
         },
         "Compte.CPT", port::kErrorNone,
         [](const fs::path& r) {
             EXPECT_TRUE(fs::is_symlink(r / "Compte.CPT"));
             EXPECT_TRUE(fs::is_symlink(r / "partage" / "Relais.CPT"));
             EXPECT_EQ(DiskContents(r / "partage" / "Vrai.CPT"), "new");
         }},
        {"a link to another file system",
         [shared](const fs::path& r) {
             fs::create_directory(shared);
             std::ofstream(shared / "Compte.CPT") << "old";
             // A rename can't cross file systems, so the new contents must reach the other side by
             // a copy.
             fs::create_symlink(shared / "Compte.CPT", r / "Compte.CPT");
         },
         "Compte.CPT", port::kErrorNone,
         [shared](const fs::path& r) {
             EXPECT_TRUE(fs::is_symlink(r / "Compte.CPT"));
             EXPECT_EQ(DiskContents(shared / "Compte.CPT"), "new");
             // The source must be gone as after a rename, and the single entry on the other side
             // shows that no temporary copy stayed there.
             EXPECT_FALSE(fs::exists(r / "new.tmp"));
             EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 1);
         }},
        {"another letter case only",
         [](const fs::path& r) { std::ofstream(r / "compte epargne.CPT") << "other"; }, "Compte Epargne.CPT",
         port::kErrorFileExists,
         [](const fs::path& r) {
             // A refusal must change nothing: the neighbour keeps its text, no new name appears,
             // and the new version is still there to be saved elsewhere.
             EXPECT_EQ(DiskContents(r / "compte epargne.CPT"), "other");
             EXPECT_FALSE(fs::exists(r / "Compte Epargne.CPT"));
             EXPECT_EQ(DiskContents(r / "new.tmp"), "new");
         }},
        {"the exact name beside another letter case",
         [](const fs::path& r) {
             // With both spellings present, a look-up that ignores case could pick either. The
             // exact one must win.
             std::ofstream(r / "compte epargne.CPT") << "other";
             std::ofstream(r / "Compte Epargne.CPT") << "old";
         },
         "Compte Epargne.CPT", port::kErrorNone,
         [](const fs::path& r) {
             EXPECT_EQ(DiskContents(r / "compte epargne.CPT"), "other");
             EXPECT_EQ(DiskContents(r / "Compte Epargne.CPT"), "new");
         }},
        {"its accents written apart",
         [](const fs::path& r) { std::ofstream(r / (std::string(kDecomposed) + ".CPT")) << "old"; },
         "Compte ch\xC3\xA8que.CPT", port::kErrorNone,
         [](const fs::path& r) {
             // The file keeps its spelling on disk. If the composed name were created instead, the
             // folder would hold two files that look the same to the person.
             EXPECT_EQ(DiskContents(r / (std::string(kDecomposed) + ".CPT")), "new");
             EXPECT_FALSE(fs::exists(r / (std::string(kComposed) + ".CPT")));
         }},
        {"no file yet", [](const fs::path&) {}, "Nouveau.CPT", port::kErrorNone,
         [](const fs::path& r) { EXPECT_EQ(DiskContents(r / "Nouveau.CPT"), "new"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Both places are emptied before each case, as the cases reuse names such as "Compte.CPT".
        fs::remove_all(shared);
        for (const auto& entry : fs::directory_iterator(mRoot))
            fs::remove_all(entry.path());
        test.make(mRoot);
        Make("new.tmp", "new");
        // The answer is checked before the disk, so a wrong error number is reported even when the
        // files look right.
        EXPECT_EQ(port::ReplaceFile(P("new.tmp"), port::FromSystemPath((mRoot / test.target).string())), test.answer);
        test.check(mRoot);
    }
    fs::remove_all(shared);
}

// A file of a folder several people share keeps its owner, group and mode through every whole-file
// write that puts a new version in its place; a user the system does not let give them is refused
// with nothing changed.
TEST_F(Files, AReplacedFileKeepsItsOwnerGroupAndMode)
{
    // Only root may give a file to another user. Without it the test uses its own ids, and the
    // cases still check the mode and that the ids did not change.
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    const fs::path shared = OtherFileSystemFolder(mRoot) / ("virelle-owner-" + std::to_string(::getpid()));
    // The three ways a new version takes the old one's place: a rename within one file system, a
    // transfer to another, and a rewrite of the whole contents.
    struct Case {
        const char* what;
        fs::path target; // where the file lives; "Compte.CPT" is it or a link to it
        std::function<uint32_t()> replace;
    };
    const std::vector<Case> cases = {
        {"a file put in its place", mRoot / "Compte.CPT",
         [&] { return port::ReplaceFile(P("new.tmp"), P("Compte.CPT")); }},
        {"through a link to another file system", shared / "Compte.CPT",
         [&] { return port::ReplaceFile(P("new.tmp"), P("Compte.CPT")); }},
        {"its whole contents written again", mRoot / "Compte.CPT",
         [&] { return port::ReplaceFileContents(P("Compte.CPT"), "new"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(shared);
        for (const auto& entry : fs::directory_iterator(mRoot))
            fs::remove_all(entry.path());
        fs::create_directories(test.target.parent_path());
        std::ofstream(test.target) << "old";
        // When the file lives elsewhere, "Compte.CPT" becomes a link to it, so every case can use
        // the same program path.
        if (test.target != mRoot / "Compte.CPT")
            fs::create_symlink(test.target, mRoot / "Compte.CPT");
        ASSERT_EQ(::chown(test.target.c_str(), owner, group), 0);
        // Group writing is the bit that matters: the umask set next turns new files into 0644, so
        // 0664 can only come from the replace giving the old mode to the new file.
        ASSERT_EQ(::chmod(test.target.c_str(), 0664), 0);
        ::umask(022);
        Make("new.tmp", "new");
        EXPECT_EQ(test.replace(), port::kErrorNone);
        struct stat st;
        // Looks at the real target and not at the link, since owner and mode are those of the file
        // it leads to.
        ASSERT_EQ(::stat(test.target.c_str(), &st), 0);
        EXPECT_EQ(DiskContents(test.target), "new");
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    // The part below needs a second user and stops here without root, so the folder on the other
    // file system is removed first.
    fs::remove_all(shared);
    if (!root)
        GTEST_SKIP() << "another user's file needs root to be made";
    // Another user's file, replaced by one who may write the folder but not give its owner.
    for (const auto& entry : fs::directory_iterator(mRoot))
        fs::remove_all(entry.path());
    Make("Compte.CPT", "old");
    // Folder and file are open to everyone, so the child could create, rename and write. What
    // remains to refuse it is that it can't make the new file belong to root.
    ASSERT_EQ(::chmod(mRoot.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(Disk("Compte.CPT").c_str(), 0666), 0);
    // Dropping root can't be undone in a process, so a child does it and the test itself stays
    // root for the checks and the clean-up.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process no longer has the right
        // to change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        std::ofstream(Disk("new.tmp")) << "new";
        // All three calls run before any answer is checked, so each one has had its chance to
        // alter the files before the parent looks at them.
        const uint32_t answers[] = {port::ReplaceFile(P("new.tmp"), P("Compte.CPT")),
                                    port::ReplaceFileContents(P("Compte.CPT"), "new"),
                                    port::TakeOwnerAndMode(P("new.tmp"), P("Compte.CPT"))};
        // The exit code carries the result to the parent: 10, 11 or 12 names the first call that
        // was not refused, 2 means the ids could not be dropped. _exit leaves without running the
        // test program's own clean-up in the child.
        for (size_t n = 0; n < std::size(answers); ++n)
            if (answers[n] != port::kErrorInvalidOwner)
                ::_exit(int(10 + n));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "answer " << WEXITSTATUS(status) - 10 << " not refused";
    EXPECT_EQ(DiskContents(Disk("Compte.CPT")), "old");
    struct stat st;
    ASSERT_EQ(::stat(Disk("Compte.CPT").c_str(), &st), 0);
    // Still root's file with its old text, so no refused call had already put its new version in
    // place.
    EXPECT_EQ(st.st_uid, 0u);
    // The two entries are "Compte.CPT" and the child's "new.tmp".
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot), {}), 2); // no temporary copy left
}

// A name Windows-1252 cannot hold, or a spelling another entry of its folder shares, is never taken
// for another file: the program's form of the handed path is refused, and a look-up of that form
// (its '?' in place of the characters) reaches no entry.
TEST_F(Files, ANameBeyondWindows1252IsNeverAnotherFile)
{
    // The pairs are chosen to collide: the two emoji names differ in one character, and the two
    // Cyrillic names have four letters each, so once these become '?' each pair reads the same.
    const std::string pig = "Livret \xF0\x9F\x90\xB7.CPT";              // U+1F437
    const std::string house = "Livret \xF0\x9F\x8F\xA0.CPT";            // U+1F3E0
    const std::string bank = "\xD0\x91\xD0\xB0\xD0\xBD\xD0\xBA.CPT";    // Банк
    const std::string account = "\xD0\xA1\xD1\x87\xD1\x91\xD1\x82.CPT"; // Счёт
    Make(pig, "monsieur");
    Make(house, "epargne");
    Make(bank, "banque");
    Make(account, "compte");
    struct Row {
        std::string handed;
        std::string other; // what the program's lossy form would have reached
    };
    // Each name is tried against its partner in both directions, so the result can't depend on
    // which entry the folder lists first.
    for (const Row& row : {Row{pig, house}, Row{house, pig}, Row{bank, account}, Row{account, bank}}) {
        SCOPED_TRACE(row.handed);
        std::string path;
        // The refusal still fills in the path, and that lossy form is what the look-up and the
        // open below are tried with.
        EXPECT_FALSE(port::ProgramPathOf(Disk(row.handed).string(), path));
        EXPECT_NE(port::FindExistingPath(path), Disk(row.other).string());
        port::FileHandle handle = port::kInvalidFileHandle;
        // Fully shared and read-only, so nothing but the name can make this open fail.
        EXPECT_EQ(port::OpenExistingFile(path, port::kAccessRead, port::kShareReadWrite, handle),
                  port::kErrorFileNotFound);
        port::CloseFile(handle);
    }
    // One name written composed and written apart, side by side: the program's (composed) form
    // names the composed one only; the other is refused, never opened as its neighbour.
    Make(std::string(kDecomposed) + ".CPT", "apart");
    std::string path;
    EXPECT_TRUE(port::ProgramPathOf(Disk(std::string(kDecomposed) + ".CPT").string(), path))
        << "alone, it is the name";
    // The second spelling changes the answer for the first: both now have the same program form,
    // and only the composed file can be reached by it.
    Make(std::string(kComposed) + ".CPT", "composed");
    EXPECT_FALSE(port::ProgramPathOf(Disk(std::string(kDecomposed) + ".CPT").string(), path));
    EXPECT_TRUE(port::ProgramPathOf(Disk(std::string(kComposed) + ".CPT").string(), path));
    // Reads the composed file's own text, which shows that the shared form leads to it and not to
    // its neighbour.
    EXPECT_EQ(Contents(std::string(kComposed) + ".CPT"), "composed");
    // Names Windows-1252 holds are found in another letter case as before.
    EXPECT_TRUE(port::ProgramPathOf(Disk("Banque.CPT").string(), path));
    // The capital and small é differ between the stored and the asked name, so accented letters
    // must be matched in either direction.
    Make("banque ÉPARGNE.CPT", "b");
    EXPECT_EQ(Contents("BANQUE épargne.CPT"), "b");
}

// A delete takes the exact name (its accents however written), never another letter case of it.
TEST_F(Files, ADeleteNeverTakesAnotherLetterCaseOfTheName)
{
    Make("compte epargne.RSC", "other");
    // Opening ignores letter case but deleting does not. Removing the near match would destroy a
    // file the caller never named.
    EXPECT_EQ(port::DeleteFile(P("Compte Epargne.RSC")), port::kErrorFileNotFound);
    EXPECT_EQ(DiskContents(Disk("compte epargne.RSC")), "other");
    // Gives the neighbour's spelling in the program's form, so a caller can tell the person which
    // file stands in the way. It is empty when the exact name is there.
    EXPECT_EQ(port::FindOtherCaseEntry(P("Compte Epargne.RSC")), P("compte epargne.RSC"));
    EXPECT_EQ(port::FindOtherCaseEntry(P("compte epargne.RSC")), "");

    Make(std::string(kDecomposed) + ".RSC");
    // A difference in how the accent is written is not a difference of letter case: this entry
    // counts as the exact name, so no other one is reported.
    EXPECT_EQ(port::FindOtherCaseEntry(P(std::string(kComposed) + ".RSC")), "");
    // The composed name deletes the file stored with the accent apart, the one kind of difference
    // in spelling that a delete accepts.
    EXPECT_EQ(port::DeleteFile(P(std::string(kComposed) + ".RSC")), port::kErrorNone);
    EXPECT_FALSE(fs::exists(Disk(std::string(kDecomposed) + ".RSC")));
}

// A name whose accents are written apart reads as the accented name, never with '?', and is found
// by that name, as by another letter case.
TEST_F(Files, ANameWithItsAccentsWrittenApartIsTheAccentedName)
{
    Make(std::string(kDecomposed) + ".CPT", "madame");
    std::vector<port::FolderEntry> entries;
    ASSERT_EQ(port::ListFolder(P(""), entries), port::kErrorNone);
    // The two dot entries and the one file, which is therefore at index 2.
    ASSERT_EQ(entries.size(), 3u);
    // The e and its combining accent become the single Windows-1252 byte E8. Converted one by one,
    // the accent would have no byte of its own.
    EXPECT_EQ(entries[2].name, "Compte ch\xE8que.CPT");
    EXPECT_EQ(Contents(std::string(kComposed) + ".CPT"), "madame");
    // Capitals and a separate accent at once: the name must be composed and its case folded before
    // it is compared.
    EXPECT_EQ(Contents("COMPTE CHE\xCC\x80QUE.CPT"), "madame");
    EXPECT_TRUE(port::SameFileEntry(P(std::string(kComposed) + ".CPT"), P(std::string(kDecomposed) + ".CPT")));
    uint32_t attributes = 0;
    EXPECT_EQ(port::GetFileAttributes(P(std::string(kComposed) + ".CPT"), attributes), port::kErrorNone);
}

// Writing a whole file through a link writes the file it leads to; the link stays.
TEST_F(Files, AWholeFileWrittenThroughALinkKeepsTheLink)
{
    Make("partage/Compte.TEL", "old");
    fs::create_symlink(Disk("partage/Compte.TEL"), Disk("Compte.TEL"));
    // The new version has to be put beside the real file in "partage". Put in place of the name
    // given, it would turn the link into a plain file and leave the shared one old.
    EXPECT_EQ(port::ReplaceFileContents(P("Compte.TEL"), "new"), port::kErrorNone);
    EXPECT_TRUE(fs::is_symlink(Disk("Compte.TEL")));
    EXPECT_EQ(DiskContents(Disk("partage/Compte.TEL")), "new");
}
