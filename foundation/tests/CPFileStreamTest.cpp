/*
 * Checks a disk file stream against real files in a test folder: opening and sharing, byte
 * operations at the file pointer, renaming, dates, and what the stream reports when another
 * program changes its file. Most tests make a file, drive one or two streams over it by name and
 * type, then read the bytes back from disk without the stream. RaisedCode turns a raised exception
 * into its number, so that failures compare as plain values. The closing tests cover how write
 * failures are worded, one of them with injected faults and scripted dialogs.
 */
#include "foundation/CPFileStream.h"
#include "foundation/CPException.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"

#include "FileTestFolder.h"
#include "WordedWriteFaults.h"
#include "port/sys/WriteFaults.h"
#include "port/sys/tests/TimeZoneScope.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr FourCharCode kCpt = FourCharLo(".CPT");
constexpr FourCharCode kTxt = FourCharLo(".TXT");

// Gives the code of the CPException the operation raised, or nullopt when it returned normally.
// The message is checked on each raised failure, so an operation that raises with its own wording
// fails here even when its code is right.
std::optional<int32_t> RaisedCode(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const CPException& e) {
        EXPECT_EQ(e.MessageView(), "Une erreur est intervenue !");
        return e.GetCode();
    }
    return std::nullopt;
}

using FileStream = FileTestFolder;

TEST_F(FileStream, SecondExclusiveOpenIsRefusedWith32)
{
    Make("a.CPT");
    CPFileStream first(File("a", kCpt));
    CPFileStream second(File("a", kCpt));
    first.Open(kPermissionReadWrite);
    // The first stream did not open the file as shared, so asking to share is refused like the
    // other permissions.
    for (const uint8_t permission :
         {kPermissionReadWrite, kPermissionRead, kPermissionWrite, kPermissionShared})
        EXPECT_EQ(RaisedCode([&] { second.Open(permission); }), 32) << int(permission);
    // A refused open leaves the stream closed, ready for another Open.
    EXPECT_EQ(second.GetOSHandle(), CPFileStream::kClosed);
    first.Close();
    // A second Close does nothing and raises nothing.
    first.Close();
    EXPECT_EQ(RaisedCode([&] { second.Open(kPermissionRead); }), std::nullopt);
}

TEST_F(FileStream, SharedOpensWorkTogether)
{
    Make("a.CPT");
    CPFileStream first(File("a", kCpt));
    CPFileStream second(File("a", kCpt));
    first.Open(kPermissionShared);
    EXPECT_EQ(RaisedCode([&] { second.Open(kPermissionShared); }), std::nullopt);
    // The write moves only the first stream's pointer; the second still stands before those four
    // bytes and reads 42 while both are open.
    first.WriteLong(int32_t(42));
    int32_t value = 0;
    second.ReadLong(value);
    EXPECT_EQ(value, 42);
}

TEST_F(FileStream, OpeningAgainClosesTheEarlierFile)
{
    Make("a.CPT");
    CPFileStream stream(File("a", kCpt));
    stream.Open(kPermissionReadWrite);
    // An exclusive open is refused while any handle holds the file, so success here shows that
    // Open lets go of the stream's earlier handle first.
    EXPECT_EQ(RaisedCode([&] { stream.Open(kPermissionReadWrite); }), std::nullopt);
    stream.Close();
    CPFileStream other(File("a", kCpt));
    EXPECT_EQ(RaisedCode([&] { other.Open(kPermissionReadWrite); }), std::nullopt)
        << "no earlier handle still holds the file";
}

TEST_F(FileStream, DestroyingAnOpenStreamClosesIt)
{
    Make("a.CPT", "");
    {
        // The scope ends without a Close: the destructor alone has to release the handle, or the
        // exclusive open below would be refused.
        CPFileStream stream(File("a", kCpt));
        stream.Open(kPermissionWrite);
        stream.WriteBytes("abc", 3);
    }
    EXPECT_EQ(Contents("a.CPT"), "abc");
    CPFileStream other(File("a", kCpt));
    EXPECT_EQ(RaisedCode([&] { other.Open(kPermissionReadWrite); }), std::nullopt);
}

TEST_F(FileStream, CreateRefusesAnExistingFileUnlessToldToReplace)
{
    Make("a.TXT", "old");
    // The name carries no type here; Create takes the extension from its second argument, which
    // makes the file a.TXT.
    CPFileStream stream(File("a", 0));
    // 80 is the code for a file that already exists; the old contents stay untouched.
    EXPECT_EQ(RaisedCode([&] { stream.Create(FourCharLo("    "), kTxt, false); }), 80);
    EXPECT_EQ(Contents("a.TXT"), "old");
    stream.Create(FourCharLo("    "), kTxt, true);
    EXPECT_TRUE(fs::exists(Disk("a.TXT")));
    EXPECT_EQ(Contents("a.TXT"), "");
    // Create does not leave the file open, so Open has to follow before any write.
    EXPECT_EQ(stream.GetOSHandle(), CPFileStream::kClosed);
    CPFileStream missing(File("none", kCpt));
    EXPECT_EQ(RaisedCode([&] { missing.Open(kPermissionRead); }), 2);
    EXPECT_FALSE(missing.Exists());
    // An absent file counts as read-only, so a caller has to ask Exists to tell the two apart.
    EXPECT_TRUE(missing.IsReadOnly()) << "the failure value has every bit set";
}

TEST_F(FileStream, ByteOperationsFollowTheFilePointer)
{
    CPFileStream stream(Folder(), Str255::FromBytes("data").GetPtr());
    stream.Create(0, kCpt, false);
    stream.Open(kPermissionReadWrite);
    stream.WriteBytes("0123456789", 10);
    EXPECT_EQ(stream.GetLength(), 10);
    // Offsets from the end are signed towards the end here: 10 - 3 = 7. CPHandleStream counts the
    // other way, with positive offsets going back.
    stream.Seek(-3, kSeekFromEnd);
    EXPECT_EQ(stream.GetPos(), 7);
    char buffer[8] = {};
    // The count goes in as the room in the buffer and comes out as the bytes read, so it must be
    // set again before each call. Three bytes remain after position 7; the next read gives 0 and
    // raises nothing.
    int32_t count = 8;
    stream.Read(buffer, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    count = 8;
    stream.Read(buffer, count);
    EXPECT_EQ(count, 0);
    // The pointer stood at 10 and is brought back to the new end.
    stream.SetLength(4);
    EXPECT_EQ(stream.GetPos(), 4);
    EXPECT_EQ(stream.GetLength(), 4);
    // 4 + 2 = 6 is two bytes past the end; writing one byte there makes the length 7, and bytes 4
    // and 5 read as zeros.
    stream.Seek(2, kSeekFromCurrent);
    stream.WriteBytes("x", 1);
    EXPECT_EQ(stream.GetLength(), 7) << "writing past the end grows the file";
    // A position before the start raises 131 and leaves the pointer at 7, which the checks below
    // count on.
    EXPECT_EQ(RaisedCode([&] { stream.Seek(-1, kSeekFromStart); }), 131);
    count = 2;
    stream.WriteAt(1, "ab", count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stream.GetPos(), 7) << "a positioned write leaves the pointer alone";
    char read[4] = {};
    count = 4;
    // The file now holds 0ab3, two zeros and x, so four bytes from offset 2 are b, 3 and the two
    // zeros.
    stream.ReadAt(2, read, count);
    EXPECT_EQ(count, 4);
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    EXPECT_EQ(std::string(read, 4), std::string("b3\0\0", 4));
    EXPECT_EQ(stream.GetPos(), 7) << "a positioned read leaves the pointer alone";
    count = 4;
    stream.ReadAt(5, read, count);
    EXPECT_EQ(count, 2) << "a read past the end comes back short";
    EXPECT_EQ(RaisedCode([&] { stream.ReadAt(-1, read, count); }), 131);
    stream.Close();
    EXPECT_EQ(Contents("data.CPT"), std::string("0ab3\0\0x", 7));
}

TEST_F(FileStream, ClosedStreamRaisesInsteadOfReading)
{
    Make("a.CPT");
    CPFileStream stream(File("a", kCpt));
    int32_t count = 1;
    char byte;
    // Only the raising matters, not its code: a closed stream must not look like one at its end,
    // which returns a count of 0.
    EXPECT_NE(RaisedCode([&] { stream.Read(&byte, count); }), std::nullopt);
}

TEST_F(FileStream, RenameAndSetFileTypeMoveTheFileAndNeverReplace)
{
    Make("a.CPT", "A");
    Make("b.CPT", "B");
    CPFileStream stream(File("a", kCpt));
    // The refused rename leaves both the file and the stream's name as they were, so the next
    // rename still starts from a.CPT.
    EXPECT_EQ(RaisedCode([&] { stream.Rename(Str255::FromBytes("b").GetPtr()); }), 80);
    // Rename keeps the extension and SetFileType keeps the name, and the stream's spec follows
    // both: a.CPT, c.CPT, c.BAK.
    stream.Rename(Str255::FromBytes("c").GetPtr());
    stream.SetFileType(FourCharLo(".BAK"));
    CPFileSpec spec;
    stream.GetSpec(spec);
    EXPECT_EQ(Str255::FromFileSpec(spec).View(), Str255::FromFileSpec(File("c", FourCharLo(".BAK"))).View());
    EXPECT_EQ(Contents("c.BAK"), "A");
    EXPECT_FALSE(fs::exists(Disk("a.CPT")));
    stream.Delete();
    EXPECT_FALSE(stream.Exists());
    // Deleting an absent file raises 2 instead of passing silently.
    EXPECT_EQ(RaisedCode([&] { stream.Delete(); }), 2);
}

TEST_F(FileStream, UpperCaseFileTypeChangesOnlyTheLetters)
{
    // Dots and digits come through unchanged, and in the last case the letter before the dot stays
    // lower-case while those after it are raised.
    const std::pair<FourCharCode, FourCharCode> cases[] = {
        {FourCharLo(".rsc"), FourCharLo(".RSC")},
        {FourCharLo(".t2x"), FourCharLo(".T2X")},
        {FourCharLo("a.bc"), FourCharLo("a.BC")},
    };
    for (const auto& [stored, upper] : cases) {
        CPFileStream stream(File("a", stored));
        EXPECT_EQ(stream.GetFileType(false), stored);
        EXPECT_EQ(stream.GetFileType(true), upper);
    }
}

// The file's local day, as its midnight counted with no zone: a summer night in Paris must
// give the Paris day whatever daylight saving does.
TEST_F(FileStream, FileDateIsTheLocalDayWithoutZone)
{
    Make("a.CPT");
    const int64_t lateUtc = 1626391800; // 2021-07-15 23:30 UTC, 16 July 01:30 in Paris
    fs::last_write_time(Disk("a.CPT"), fs::file_time_type::clock::from_sys(
                                           std::chrono::sys_seconds(std::chrono::seconds(lateUtc))));
    int32_t date = 0;
    {
        // The rule is spelled out in full, so the test does not depend on the machine's zone data.
        // The date must be asked for while this scope is alive.
        const TimeZoneScope paris("CET-1CEST,M3.5.0,M10.5.0/3");
        CPFileStream stream(File("a", kCpt));
        date = stream.GetModificationDate();
    }
    // In July Paris is two hours ahead: 1626391800 + 7200 = 1626399000, and taking off the 5400
    // seconds since local midnight gives 1626393600.
    EXPECT_EQ(date, 1626393600); // 2021-07-16 00:00 counted as if in UTC
    EXPECT_EQ(date % 86400, 0);
}

TEST_F(FileStream, ExportWritesTheHandleStreamIntoANewTextFile)
{
    CPHandleStream text(true, true);
    text.WriteBytes("ligne\r\n", 7);
    CPFileStream file(File("export", 0));
    file.Create(FourCharLo("    "), kTxt, false);
    file.Open(kPermissionWrite);
    // The handle stream's position is at its end after the write, yet the whole text is copied:
    // the position plays no part.
    file.WriteHandleBytes(text);
    file.Close();
    EXPECT_EQ(Contents("export.TXT"), "ligne\r\n");
}

// What another program does to an open file shows in one look; the stream's own writes, length
// changes and reads never count as a change, stamped or not yet, a length the stream never knew
// never as a cut; a write by another program into the file itself after the door's stamp,
// whatever its length and time, as a rewrite.
TEST_F(FileStream, StandingTellsWhatAnotherProgramDidToTheOpenFile)
{
    // One action of another program, done through the path and not through the stream, with the
    // answer Standing must give right after it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> other;
        CPFileStanding expected;
    };
    // Each action meets a file of 20 bytes, so 100 is longer, 19 is one byte short, and twenty x
    // keep the length.
    const std::vector<Case> cases = {
        {"nothing", [](const fs::path&) {}, CPFileStanding::kInPlace},
        // Another version written into the same file (a copy over it): its bytes are no longer ours.
        {"made longer", [](const fs::path& p) { fs::resize_file(p, 100); }, CPFileStanding::kRewritten},
        {"written in place at the same length",
         [](const fs::path& p) {
             // Opening for both input and output does not truncate, so the length stays 20 and
             // cannot give the change away.
             std::fstream(p, std::ios::in | std::ios::out | std::ios::binary).write("ANOTHER", 7);
         },
         CPFileStanding::kRewritten},
        {"written in place, its time set back a day",
         [](const fs::path& p) {
             // The time is noted before the rewrite changes it, then set a day earlier: looking
             // only for a later time would miss this case.
             const auto written = fs::last_write_time(p);
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(20, 'x');
             fs::last_write_time(p, written - std::chrono::hours(24));
         },
         CPFileStanding::kRewritten},
        {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }, CPFileStanding::kCut},
        {"cut by one byte", [](const fs::path& p) { fs::resize_file(p, 19); }, CPFileStanding::kCut},
        {"made read-only",
         [](const fs::path& p) {
             fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         CPFileStanding::kReadOnly},
        {"removed", [](const fs::path& p) { fs::remove(p); }, CPFileStanding::kMoved},
        {"replaced",
         [](const fs::path& p) {
             // Written beside the file and renamed over it, so the path leads to another file than
             // the one the stream opened: moved, not rewritten.
             std::ofstream(p.string() + ".tmp") << "another program's bytes, longer than ours";
             fs::rename(p.string() + ".tmp", p);
         },
         CPFileStanding::kMoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("a.CPT", "0123456789");
        CPFileStream stream(File("a", kCpt));
        stream.Open(kPermissionReadWrite);
        // The stream's own changes: grown by a write past the end, cut, grown by a relative write.
        int32_t count = 10;
        // From 10 bytes, ten more at offset 20 make 30, the cut leaves 15, and five written at 15
        // make 20.
        stream.WriteAt(20, "abcdefghij", count);
        stream.SetLength(15);
        stream.Seek(15, kSeekFromStart);
        count = 5;
        stream.Write("klmno", count);
        EXPECT_EQ(stream.Standing(), CPFileStanding::kInPlace) << "its own writes, not yet stamped";
        {
            // A stream written and let go before the door's end is no longer stamped.
            Make("b.CPT", "0123456789");
            // The stamp below is called on the class and not on a stream, so it must no longer
            // reach this one, destroyed by then.
            CPFileStream gone(File("b", kCpt));
            gone.Open(kPermissionReadWrite);
            count = 3;
            gone.WriteAt(0, "xyz", count);
        }
        // The door's end: one stamp for all the writes of its work.
        CPFileStream::StampOwnWrites();
        EXPECT_EQ(stream.Standing(), CPFileStanding::kInPlace);
        c.other(Disk("a.CPT"));
        EXPECT_EQ(stream.Standing(), c.expected);
        if (c.expected == CPFileStanding::kRewritten || c.expected == CPFileStanding::kCut) {
            // Nothing the stream holds goes into the other program's bytes, in this work or later.
            const std::string theirs = Contents("a.CPT");
            // The second round follows a fresh stamp, which must not take the other program's
            // bytes for the stream's own and let the write through.
            for (int work = 0; work < 2; ++work) {
                count = 2;
                try {
                    stream.WriteAt(0, "zz", count);
                    ADD_FAILURE() << "a write into a file rewritten in place";
                } catch (const CPException& refused) {
                    // This refusal has its own message naming the file, so RaisedCode, which
                    // expects the general one, would not fit.
                    EXPECT_NE(Str255(refused.GetMessage()).ToUtf8().find("a.CPT"), std::string::npos);
                }
                EXPECT_EQ(Contents("a.CPT"), theirs);
                CPFileStream::StampOwnWrites();
            }
        }
        stream.Close();
        EXPECT_EQ(stream.Standing(), CPFileStanding::kInPlace) << "a closed stream";
        // Write permission comes back first because some systems refuse to delete a read-only
        // file. The check is needed because fs::permissions throws on an absent file, as after the
        // "removed" case.
        if (fs::exists(Disk("a.CPT")))
            fs::permissions(Disk("a.CPT"), fs::perms::owner_write, fs::perm_options::add);
        fs::remove(Disk("a.CPT"));
    }
}

} // namespace

// A write the system refuses, caught as any failure and said by no caller of its own: said in
// words naming the file and why, never as a number; its number is still the caller's to read.
TEST_F(FileStream, ARefusedWriteNoCallerWordsIsSaidNamingTheFile)
{
    for (const WordedWriteFault& fault : kWordedWriteFaults) {
        SCOPED_TRACE(fault.error);
        // Counting only until the file is open.
        port::WriteFaults faults = KnobOf(fault, 0, true);
        port::SetWriteFaults(&faults);
        // The installed pointer refers to a local of this turn, so it has to be cleared however
        // the turn ends, including the early return of ASSERT_EQ. Declared after faults, this
        // object is destroyed before it.
        const struct Uninstall {
            ~Uninstall() { port::SetWriteFaults(nullptr); }
        } uninstall;
        CPFileStream file(File("Export Madame", FourCharLo(".TXT")));
        file.Create(0, FourCharLo(".TXT"), true);
        file.Open(kPermissionReadWrite);
        // The count starts again from zero, so the first write from here on is the one that fails,
        // whatever Create and Open counted.
        faults.counted = 0;
        faults.failAt = 1;
        CPScriptedDialogServices dialogs;
        try {
            int32_t count = 4;
            file.Write("abcd", count);
            ADD_FAILURE() << "the write was taken";
        } catch (const CPException& failure) {
            // The call takes no argument, so it is made while the exception is still being
            // handled.
            EXPECT_EQ(CaughtWriteError(), int32_t(fault.error));
            ReportException(failure);
        }
        faults.failAt = 0;
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty()) << "said by a number";
        const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
        // An assertion that stops the test, since said[0] is read below.
        ASSERT_EQ(said.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(said[0].text.rfind("Ce qui était demandé n'a pas pu être fait : ", 0), 0u)
            << said[0].text;
        EXPECT_NE(said[0].text.find("Export Madame.TXT"), std::string::npos) << said[0].text;
        EXPECT_NE(said[0].text.find(fault.cause), std::string::npos) << said[0].text;
    }
}

// A records file is named as its document: the group's beside a group's file, else the account's.
TEST_F(FileStream, ARecordsFileIsNamedAsTheGroupOrTheAccountItBelongsTo)
{
    // This file is the only difference between the two cases: Famille has a .GDC beside its .RSC,
    // Madame has none, and the wording must follow from that.
    CPFileStream(File("Famille", FourCharLo(".GDC"))).Create(0, FourCharLo(".GDC"), true);
    const struct Case {
        const char* name;
        const char* cause;
    } cases[] = {{"Famille", "le disque du groupe de comptes"}, {"Madame", "le disque du compte"}};
    for (const Case& c : cases) {
        CPFileStream(File(c.name, FourCharLo(".RSC"))).Create(0, FourCharLo(".RSC"), true);
        const std::string said = WriteFailureCause(File(c.name, FourCharLo(".RSC")), 112).ToUtf8();
        EXPECT_EQ(said.rfind(c.cause, 0), 0u) << said;
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
    }
}
