/*
 * Opens, changes, closes and damages account pairs (.CPT and .RSC) and checks the result both
 * through the account's methods and in the raw bytes of the file. The layout behind the offsets is
 * a 512-byte header followed by 256-byte blocks, and, once the account is closed, an end marker
 * and a snapshot. Opening cuts that tail off again, so the tests take their reference bytes at the
 * moment, open or closed, at which they will compare them. Damage is made by patching a closed
 * file and writing it back before the next opening. Questions asked at opening are answered by a
 * scripted dialog service, which must exist before the account is opened.
 */
#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "foundation/FileAliases.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/tests/MessageRecorder.h"
#include "port/sys/Clock.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t kEur = FourCharLo("EUR ");

class WinCompte : public WinCompteFiles {
protected:
    // An account with `count` operations of 10.0 engagé, closed.
    void MakeAccount(int count)
    {
        // The account closes when the method returns, so the file on disk then ends with the
        // snapshot.
        auto compte = Open();
        for (int n = 0; n < count; ++n) {
            OperationRecord record = Operation(10.0);
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
    }
};

// Pins the header of a new account byte by byte, as older files must keep opening with the same
// layout.
TEST_F(WinCompte, NewPairHasItsHeaderAndRebuildsOnce)
{
    port::SetFrozenLocalTime(1'000'000);
    std::string first;
    {
        auto compte = Open();
        // Read while the account is still open, so the header is seen before closing appends
        // anything to it.
        first = Bytes();
        EXPECT_EQ(compte->GetHeader().rebuildTotals, 0); // cleared by the opening's rebuild
    }
    port::SetFrozenLocalTime(std::nullopt);
    ASSERT_GE(first.size(), 512u);
    EXPECT_EQ(At<uint32_t>(first, 0), kStoredRecordMagic);
    EXPECT_EQ(first[4], 1);
    EXPECT_EQ(first[18], 0);
    EXPECT_EQ(first[19], 9);
    EXPECT_EQ(first[20], 9);
    EXPECT_EQ(At<uint16_t>(first, 22), 1);
    EXPECT_EQ(first[24], 0);
    EXPECT_EQ(At<uint8_t>(first, 348), 1);
    EXPECT_EQ(At<uint32_t>(first, 362), kEur);
    EXPECT_EQ(At<uint8_t>(first, 366), 0);
    EXPECT_EQ(first.substr(378, 386 - 378), std::string(386 - 378, '\0'));
    // The new file's identity, then the history part's sums (none, kept), then zeros.
    EXPECT_NE(first.substr(386, 16), std::string(16, '\0'));
    EXPECT_EQ(first.substr(402, 426 - 402), std::string(426 - 402, '\0'));
    EXPECT_EQ(At<uint8_t>(first, 426), 1);
    EXPECT_EQ(first.substr(427, 512 - 427), std::string(512 - 427, '\0'));
    EXPECT_TRUE(std::filesystem::exists(Disk("Compte.RSC")));
    // Closed: the end marker and the snapshot follow the header.
    const std::string closed = Bytes();
    // Past the header there must be more than the 18 bytes checked here as the least a tail can
    // hold.
    ASSERT_GT(closed.size(), 512u + 18u);
    EXPECT_EQ(At<uint32_t>(closed, 512), kStoredRecordMagic);
    // Byte 4 of a block is its kind: 1 in the file header above, 4 in the end marker, which here
    // starts at 512.
    EXPECT_EQ(closed[516], 4);
}

// A file whose header carries no identity (made before files carried one, or written by older
// code) gets one at its opening, kept by every later opening.
TEST_F(WinCompte, AFileWithoutAnIdentityGetsOneAtItsOpeningAndKeepsIt)
{
    Open().reset();
    std::string bytes = Bytes();
    // The identity is the 16 bytes at 386; zeros there stand for a file that has none.
    bytes.replace(386, 16, std::string(16, '\0'));
    Overwrite("Compte.CPT", bytes);
    std::string given;
    {
        auto compte = Open();
        given = Bytes().substr(386, 16);
        EXPECT_NE(given, std::string(16, '\0'));
        // The identity in memory must be the one written, since events posted to other accounts
        // carry it.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(compte->GetIdentity().bytes), 16), given);
    }
    Open().reset();
    EXPECT_EQ(Bytes().substr(386, 16), given);
}

TEST_F(WinCompte, CreationRefusesAHalfPair)
{
    Make("Seul.RSC", "x");
    // Holds a copy of the exception, so that its code and message can be checked after the handler
    // has ended.
    CPException refused(0);
    try {
        Open("Seul");
        FAIL() << "opened";
    } catch (const CPException& error) {
        refused = error;
    }
    EXPECT_EQ(refused.GetCode(), 1);
    EXPECT_EQ(Str255(refused.GetMessage()).ToUtf8(),
              "Impossible de créer le compte, un fichier Seul.RSC existe déjà !");
    // The refusal comes before anything is created: no .CPT appears and the stray .RSC keeps its
    // content.
    EXPECT_FALSE(std::filesystem::exists(Disk("Seul.CPT")));
    EXPECT_EQ(Contents("Seul.RSC"), "x");

    MakeAccount(1);
    // Now the other half is missing: the .CPT is there with one operation, but not its .RSC.
    std::filesystem::remove(Disk("Compte.RSC"));
    const std::string before = Bytes();
    // Said naming the account and the missing file, never « Erreur : 2 ».
    try {
        Open();
        ADD_FAILURE() << "opened";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetCode(), 1);
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message and gives 0 when it fits.
        EXPECT_EQ(Str255(error.GetMessage())
                      .ToUtf8()
                      .rfind("Le compte «\u00A0Compte.CPT\u00A0» ne peut pas être "
                             "ouvert : son fichier Compte.RSC",
                             0),
                  0u);
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(std::filesystem::exists(Disk("Compte.RSC")));
}

// A new operation takes the counter plus 1 and moves the counter on by 2; a kept number n raises
// the counter to n + 1 if it is lower. The numbers below follow that rule up to the end of the
// 16-bit range.
TEST_F(WinCompte, NumbersStepByTwoAndKeptNumbersRaiseTheCounter)
{
    auto compte = Open();
    OperationRecord first = Operation(1.0);
    OperationRecord second = Operation(2.0);
    int32_t position1 = 0;
    int32_t position2 = 0;
    compte->AddOperation(first, position1, false);
    compte->AddOperation(second, position2, false);
    // The first block starts right after the 512-byte header and the next one 256 bytes further
    // on.
    EXPECT_EQ(position1, 512);
    EXPECT_EQ(position2, 768);
    EXPECT_EQ(+first.header.number, 1);
    EXPECT_EQ(+second.header.number, 3);
    std::string bytes = Bytes();
    // The header stores the number counter at 344 and the count of live operations at 346, 16 bits
    // each.
    EXPECT_EQ(At<uint16_t>(bytes, 344), 4);
    EXPECT_EQ(At<uint16_t>(bytes, 346), 2);
    OperationRecord found;
    int32_t position = 0;
    // Operations are counted from 1; asking for the third of two returns false.
    EXPECT_FALSE(compte->GetNthOperation(3, found, position));

    OperationRecord kept = Operation(3.0);
    kept.header.number = 10;
    compte->AddOperation(kept, position, true);
    // 10 was kept, so the counter goes from 4 to 11, the next new number is 12, and the counter
    // then stands at 13.
    EXPECT_EQ(compte->GetHeader().numberCounter, 11);
    OperationRecord fresh = Operation(4.0);
    compte->AddOperation(fresh, position, false);
    EXPECT_EQ(+fresh.header.number, 12);
    // An operation re-added under a number below the counter (undo, redo) uses no number.
    OperationRecord below = Operation(4.5);
    below.header.number = 5;
    compte->AddOperation(below, position, true);
    EXPECT_EQ(compte->GetHeader().numberCounter, 13);

    // At the counter's end a new operation takes the lowest even number no block holds.
    OperationRecord last = Operation(5.0);
    last.header.number = 65534;
    compte->AddOperation(last, position, true);
    // 65534 is the highest number that can be kept: it puts the counter at 65535, the largest
    // value its 16 bits hold.
    EXPECT_EQ(compte->GetHeader().numberCounter, 65535);
    OperationRecord beyond = Operation(6.0);
    compte->AddOperation(beyond, position, false);
    // Numbers 1, 3, 5, 10, 12 and 65534 are held, so 2 is the lowest free even one. The counter
    // stays at its end.
    EXPECT_EQ(+beyond.header.number, 2);
    EXPECT_EQ(compte->GetHeader().numberCounter, 65535);
    // A kept number past 16 bits is refused and nothing is written.
    bytes = Bytes();
    OperationRecord keptBeyond = Operation(6.0);
    keptBeyond.header.number = 65535;
    EXPECT_EQ(CodeOf([&] { compte->AddOperation(keptBeyond, position, true); }), 1);
    EXPECT_EQ(Bytes(), bytes);
    // The operations numbered 1, 3, 10, 12, 5, 65534 and 2 make seven; the refused one is not
    // counted.
    EXPECT_EQ(compte->GetOperationCount(), 7);
}

TEST_F(WinCompte, AnEmptiedAccountAtTheNumberLimitTakesNumbersNoBlockHolds)
{
    {
        // This first session ends before the new operations are added, so the held numbers have to
        // be found again from the file.
        auto compte = Open();
        int32_t position = 0;
        for (int32_t number : {2, 4, 8, 65534}) {
            OperationRecord record = Operation(1.0);
            record.header.number = number;
            compte->AddOperation(record, position, true);
        }
        SousOperationRecord line = Line(1.0);
        int32_t linePosition = 0;
        // The position is still that of the last operation added, number 65534, which gets the
        // split line.
        compte->AddSousOperation(position, line, linePosition);
        OperationRecord record;
        // Each deletion makes the next live operation the first one, so the loop ends when none is
        // left.
        while (compte->GetFirstOperation(record, position))
            compte->DeleteOperation(position);
        ASSERT_EQ(compte->GetOperationCount(), 0);
    }
    // Deleted blocks still hold their numbers (a revived entry, a transfer or the sync journal
    // may name them): the free ones come after.
    auto compte = Open();
    std::vector<int32_t> numbers;
    for (int n = 0; n < 3; ++n) {
        OperationRecord record = Operation(2.0);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
        numbers.push_back(record.header.number);
    }
    // 2, 4 and 8 are held by deleted blocks, so the lowest free even numbers are 6, 10 and 12.
    EXPECT_EQ(numbers, (std::vector<int32_t>{6, 10, 12}));
    EXPECT_EQ(compte->GetHeader().numberCounter, 65535);
    EXPECT_EQ(compte->GetOperationCount(), 3);
}

TEST_F(WinCompte, WithEveryNumberHeldTheLimitIsSaidAndNothingChanges)
{
    // Creates the pair and closes it at once; only its header is reused below, without the end
    // marker and the snapshot.
    Open();
    // Every number from 1 to 65534 held by a deleted operation, the counter at its end.
    std::string file = Bytes().substr(0, 512);
    // With the counter at 65535 the next addition has to search for a free number instead of
    // counting on.
    Put<uint16_t>(file, 344, 65535);
    file.reserve(512 + size_t(65534) * kStoredBlockSize);
    for (int32_t number = 1; number <= 65534; ++number) {
        OperationRecord record = Operation(0.0);
        record.header.magic = kStoredRecordMagic;
        record.header.kind = kBlockKindOperation;
        record.header.flag = kBlockDeleted;
        record.header.number = number;
        StoredBlock block;
        std::memcpy(block.bytes, &record, sizeof record);
        // A whole block is appended even where the record is shorter, so that the next one starts
        // at the right offset. The file grows to about 16 MB.
        file.append(reinterpret_cast<const char*>(block.bytes), kStoredBlockSize);
    }
    Overwrite("Compte.CPT", file);
    auto compte = Open();
    // Taken after the opening, so that only the refused addition could make a difference.
    const std::string before = Bytes();
    OperationRecord record = Operation(1.0);
    int32_t position = 0;
    try {
        compte->AddOperation(record, position, false);
        FAIL() << "added as " << record.header.number;
    } catch (const CPException& error) {
        EXPECT_EQ(Str255(error.GetMessage()).ToUtf8(),
                  "Le compte a atteint le nombre maximal d'opérations !");
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(compte->GetOperationCount(), 0);
}

TEST_F(WinCompte, DeletingAnOperationFlagsItsSplitLinesFirst)
{
    auto compte = Open();
    OperationRecord operation = Operation(30.0);
    int32_t position = 0;
    compte->AddOperation(operation, position, false);
    for (double amount : {10.0, 20.0}) {
        SousOperationRecord line = Line(amount);
        int32_t linePosition = 0;
        compte->AddSousOperation(position, line, linePosition);
    }
    // Made in an earlier session: its deletion is a plain one (one made in this session frees
    // its block, see CompteLimit).
    compte.reset();
    compte = Open();
    MessageRecorder recorder(*compte);
    compte->DeleteOperation(position);
    // Two messages 10 for the two split lines come before the single 7 for the operation, so a
    // listener sees the lines go while their operation still stands.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), (std::vector<int32_t>{10, 10, 7}));
    const std::string bytes = Bytes();
    // The operation lies at 512 and its lines at 768 and 1024; byte 5 of a block is its deleted
    // flag.
    for (size_t block : {512u, 768u, 1024u})
        EXPECT_EQ(bytes[block + 5], 1) << block;
    EXPECT_EQ(At<uint16_t>(bytes, 346), 0);

    // A change that clears the flag revives the operation.
    compte->GetOperationAt(position, operation);
    operation.header.flag = kBlockLive;
    compte->ModifyOperation(position, operation);
    EXPECT_EQ(compte->GetOperationCount(), 1);
    EXPECT_TRUE(compte->GetFirstOperation(operation, position));
}

TEST_F(WinCompte, NewSplitLineIsNumberedAboveEveryStoredLineOfItsOperation)
{
    int32_t position = 0;
    int32_t number = 0;
    {
        auto compte = Open();
        OperationRecord operation = Operation(60.0);
        compte->AddOperation(operation, position, false);
        number = operation.header.number;
        std::vector<int32_t> lines;
        for (double amount : {10.0, 20.0, 30.0}) {
            SousOperationRecord line = Line(amount);
            int32_t linePosition = 0;
            compte->AddSousOperation(position, line, linePosition);
            lines.push_back(linePosition);
        }
        compte->DeleteSousOperation(position, lines[1]);
        SousOperationRecord line = Line(5.0);
        int32_t linePosition = 0;
        compte->AddSousOperation(position, line, linePosition);
        EXPECT_EQ(+line.header.number, 4);
        // A line added again (undo, redo) keeps its number; it is then listed after line 4.
        SousOperationRecord again = Line(20.0);
        again.header.number = 2;
        // The last argument keeps the number already in the record instead of giving a new one.
        compte->AddSousOperation(position, again, linePosition, true);
        EXPECT_EQ(+again.header.number, 2);
        compte->DeleteSousOperation(position, linePosition);
    }
    auto compte = Open();
    std::vector<int32_t> numbers;
    SousOperationRecord line;
    int32_t linePosition = 0;
    // Split lines are walked by the number of their operation, not by its position.
    for (bool more = compte->GetFirstSousOperation(number, line, linePosition); more;
         more = compte->GetNextSousOperation(number, line, linePosition))
        numbers.push_back(+line.header.number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 3, 4}));
    OperationRecord operation;
    compte->GetOperationAt(position, operation);
    EXPECT_EQ(operation.splitCount, 3);
    EXPECT_EQ(operation.splitSum, 45.0);
}

TEST_F(WinCompte, DeletingTakesTheSmallNotesOfTheOperationAndItsSplitLinesAlong)
{
    auto compte = Open();
    OperationRecord operation = Operation(30.0);
    int32_t position = 0;
    compte->AddOperation(operation, position, false);
    SousOperationRecord line = Line(10.0);
    int32_t linePosition = 0;
    compte->AddSousOperation(position, line, linePosition);
    VRLSmallNoteInfos placement;
    InitSmallNoteInfos(placement);
    // A note on the operation itself passes 0 as the split line's position; the one below passes
    // the real position.
    compte->SetSmallNote(kSmallNoteOwnerOperation, position, 0, CPText(Str255::FromUtf8("a").GetPtr()),
                         placement);
    compte->SetSmallNote(kSmallNoteOwnerSousOperation, position, linePosition,
                         CPText(Str255::FromUtf8("b").GetPtr()), placement);
    ASSERT_EQ(compte->GetSmallNotesTextSet().Count(), 2);
    compte->DeleteOperation(position);
    // Both sets must be emptied: a text or a placement left behind would belong to a position that
    // no longer has an owner.
    EXPECT_EQ(compte->GetSmallNotesTextSet().Count(), 0);
    EXPECT_EQ(compte->GetSmallNotesInfosSet().Count(), 0);
}

TEST_F(WinCompte, ClosingAppendsTheSnapshotAndOpeningCutsIt)
{
    MakeAccount(3);
    const std::string closed = Bytes();
    // Three operations end at 512 + 3 × 256 = 1280; the end marker starts there, with its kind, 4,
    // at 1284.
    const size_t blocksEnd = 512 + 3 * 256;
    ASSERT_GT(closed.size(), blocksEnd + 18);
    EXPECT_EQ(closed[blocksEnd + 4], 4);

    // The frozen time serves as a marker: the header's last rebuild equals 2,000,000 only if a
    // rebuild ran during these openings.
    port::SetFrozenLocalTime(2'000'000);
    int32_t rebuiltAt = 0;
    {
        auto compte = Open(); // header 366 is 0: the snapshot is used, nothing rebuilt
        EXPECT_EQ(Bytes().size(), blocksEnd);
        EXPECT_NE(compte->GetHeader().lastRebuild, 2'000'000);
        EXPECT_EQ(compte->GetOperationCount(), 3);
    }
    {
        // The second argument, false, asks for a rebuild even though the snapshot could be used.
        auto compte = Open("Compte", false); // asked to rebuild
        rebuiltAt = compte->GetHeader().lastRebuild;
    }
    port::SetFrozenLocalTime(std::nullopt);
    EXPECT_EQ(rebuiltAt, 2'000'000);
    {
        auto compte = Open("Compte", true, true); // no snapshot at close
    }
    // With the third argument true nothing is appended at closing, so the file ends with its last
    // block.
    EXPECT_EQ(Bytes().size(), blocksEnd);
}

TEST_F(WinCompte, DamagedCountAsksAndDecliningLeavesTheFile)
{
    MakeAccount(4);
    std::string bytes = Bytes();
    // The header now claims 5 operations where the file has 4 blocks, which the opening notices.
    Put<uint16_t>(bytes, 346, 5);
    Overwrite("Compte.CPT", bytes);
    {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerNo();
        EXPECT_EQ(CodeOf([&] { Open(); }), 0);
        const auto questions = dialogs.CallsOf(CPDialogCallKind::kAskYesNo);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, "Le compte est endommagé, le réparer ?");
    }
    // After a No the file is the same to the byte, its snapshot included, so nothing may be cut or
    // written before the answer.
    EXPECT_EQ(Bytes(), bytes);
    {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        auto compte = Open();
        EXPECT_EQ(compte->GetOperationCount(), 4);
        // After a Yes the count in the header is set back to the number of operations really
        // found.
        EXPECT_EQ(At<uint16_t>(Bytes(), 346), 4);
    }
}

// The sync engine's openings: what a Yes repairs, repaired without a question, and said so; a
// whole file is opened as it is.
TEST_F(WinCompte, RepairWithoutAskingMendsWhatAYesMendsAndSaysSo)
{
    MakeAccount(4);
    const std::string whole = Bytes();
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "header counting 5 of 4 operations" : "whole");
        std::string bytes = whole;
        if (damaged)
            Put<uint16_t>(bytes, 346, 5);
        Overwrite("Compte.CPT", bytes);
        CPScriptedDialogServices dialogs;
        // Built by hand instead of through Open, because RepairWithoutAsking has to be called
        // between construction and Initialise.
        auto compte = std::make_unique<VRLWinCompte>(nullptr, Compte("Compte"), false);
        compte->RepairWithoutAsking();
        compte->Initialise(false, true);
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
        // Repaired tells the two runs apart: it is false for the whole file and true for the one
        // whose count was wrong.
        EXPECT_EQ(compte->Repaired(), damaged);
        EXPECT_EQ(compte->GetOperationCount(), 4);
        EXPECT_EQ(At<uint16_t>(Bytes(), 346), 4);
    }
}

TEST_F(WinCompte, ACutAppendIsOfferedAndCutOff)
{
    MakeAccount(2);
    {
        // Opened and closed once without a snapshot, so that the file ends with the second block
        // and the cut one follows it directly.
        auto compte = Open("Compte", true, true);
    }
    std::string bytes = Bytes();
    bytes += bytes.substr(512, 100); // the head of a block whose write did not finish
    Overwrite("Compte.CPT", bytes);
    CPScriptedDialogServices dialogs;
    dialogs.AnswerYes();
    auto compte = Open();
    // The 100 bytes are less than a block and are cut off; both whole operations, up to 1024,
    // stay.
    EXPECT_EQ(Bytes().size(), 512u + 2 * 256);
    EXPECT_EQ(compte->GetOperationCount(), 2);
}

TEST_F(WinCompte, DamagedFilesAreRefusedUntouched)
{
    MakeAccount(2);
    const std::string good = Bytes();
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        int width;
        int32_t code;
    };
    // Each case patches one place in a good file: width 4 overwrites 32 bits, width 1 a single
    // byte. The header is hit at 0, 4, 18 and 358; 768 is the start of the second operation's
    // block and 768 + 4 its kind.
    const Case cases[] = {
        {"no magic", 0, 0x12345678u, 4, 1},       {"not a header", 4, 2, 1, 1},
        {"a version of later days", 18, 1, 1, 1}, {"working area past the end", 358, 100000, 4, 1},
        {"a block without magic", 768, 0, 4, 1},  {"a block of kind 7", 768 + 4, 7, 1, 1},
    };
    for (const Case& c : cases) {
        // Starts from the good file each time, so that a case never carries the damage of the one
        // before.
        std::string bytes = good;
        if (c.width == 4)
            Put<uint32_t>(bytes, c.offset, c.value);
        else
            bytes[c.offset] = char(c.value);
        Overwrite("Compte.CPT", bytes);
        const std::string rsc = Bytes("Compte", ".RSC");
        EXPECT_EQ(CodeOf([&] { Open(); }), c.code) << c.what;
        // Refused means untouched: neither file of the pair may change, not even by losing the
        // snapshot.
        EXPECT_EQ(Bytes(), bytes) << c.what;
        EXPECT_EQ(Bytes("Compte", ".RSC"), rsc) << c.what;
    }
    std::string version = good;
    version[18] = 1;
    Overwrite("Compte.CPT", version);
    try {
        Open();
    } catch (const CPException& error) {
        EXPECT_EQ(Str255(error.GetMessage()).ToUtf8(), "Impossible d'ouvrir cette version de compte !");
    }
}

TEST_F(WinCompte, RebuildClearsFictiveAmountsAndWrongSplitSums)
{
    int32_t fictivePosition = 0;
    int32_t splitPosition = 0;
    {
        // Closed without a snapshot, so the opening further down has to rebuild from the blocks.
        auto compte = Open("Compte", true, true);
        OperationRecord fictive = Operation(12.5);
        fictive.fictive = 1;
        fictive.entryAmount = 12.5;
        fictive.entryCurrency = FourCharLo("USD ");
        compte->AddOperation(fictive, fictivePosition, false);
        OperationRecord split = Operation(30.0);
        compte->AddOperation(split, splitPosition, false);
        SousOperationRecord line = Line(30.0);
        int32_t linePosition = 0;
        compte->AddSousOperation(splitPosition, line, linePosition);
    }
    std::string bytes = Bytes();
    // The split sum lies at 144 in the operation's block; 99 contradicts the single line of 30.
    Put<double>(bytes, size_t(splitPosition) + 144, 99.0);
    // Keeps the modification stamp, at 10 in the block, because the repair must not pass for a
    // change made by the user.
    const int32_t modified = At<int32_t>(bytes, size_t(splitPosition) + 10);
    Overwrite("Compte.CPT", bytes);
    auto compte = Open(); // no snapshot: a rebuild
    OperationRecord record;
    compte->GetOperationAt(fictivePosition, record);
    EXPECT_EQ(+record.amount, 0.0);
    EXPECT_EQ(+record.entryAmount, 0.0);
    EXPECT_EQ(record.entryCurrency, 0u);
    compte->GetOperationAt(splitPosition, record);
    EXPECT_EQ(record.splitSum, 30.0);
    EXPECT_EQ(+record.header.modified, modified);
    MontantSet sommes;
    // The fictive 12.5 no longer counts and the split operation counts once, through its own 30
    // and not again through its line.
    EXPECT_EQ(compte->GetSommes(sommes).engage, 30.0); // the header follows the repaired blocks
}

TEST_F(WinCompte, EverySetterRewritesTheWholeHeaderBlock)
{
    auto compte = Open();
    auto headerMatches = [&] {
        // The struct is shorter than its block, so the expected bytes are padded with zeros to
        // 512.
        std::string expected(512, '\0');
        std::memcpy(expected.data(), &compte->GetHeader(), sizeof(CompteFileHeader));
        return Bytes().substr(0, 512) == expected;
    };
    compte->SetCompteType(0);
    EXPECT_TRUE(headerMatches());
    // A type of 0 is not kept: it is stored and read back as 1.
    EXPECT_EQ(compte->GetCompteType(), 1);
    compte->SetDeviseCode(FourCharLo("USD "));
    EXPECT_TRUE(headerMatches());
    compte->SetSaisieTVA(true);
    compte->SetCompteTitres(true);
    compte->SetGenererAuto(false);
    MontantSet report;
    report.pointe = 100.0;
    compte->SetReport(report);
    EXPECT_TRUE(headerMatches());
    compte->SetPassword(true, Str255::FromUtf8("secret"));
    EXPECT_TRUE(headerMatches());
    // The password comes back from GetPassword, but its plain text must not be found anywhere in
    // the .CPT.
    EXPECT_EQ(Bytes().find("secret"), std::string::npos);
    Str255 password;
    EXPECT_TRUE(compte->GetPassword(password));
    EXPECT_EQ(password.ToUtf8(), "secret");
    // With false the password is removed and the text passed along has no effect.
    compte->SetPassword(false, Str255::FromUtf8("ignored"));
    EXPECT_FALSE(compte->GetPassword(password));

    const std::string before = Bytes().substr(0, 512);
    RemiseSettings remise;
    compte->GetRemiseSettings(remise);
    remise.group = 0;
    compte->SetRemiseSettings(remise);
    // Settings with group 0 leave the header block as it was.
    EXPECT_EQ(Bytes().substr(0, 512), before);

    // A previous-year link whose alias went is dropped, and the drop is written.
    compte->SetPreviousYearLink(true, Compte("Avant"));
    ASSERT_EQ(Bytes()[349], 1);
    // Removes only the alias; the header still says, by its byte at 349, that a previous year is
    // linked. Looking the account up is what finds this out and clears the byte.
    RemoveFileAlias(compte->GetStorage(), compte->GetHeader().previousYearAliasId);
    CPFileSpec previous;
    EXPECT_FALSE(compte->LocatePreviousYearAccount(previous));
    EXPECT_EQ(Bytes()[349], 0);
}

TEST_F(WinCompte, SettingsAndOrdersComeBackAfterReopening)
{
    {
        auto compte = Open();
        OperationDefaults defaults;
        compte->GetDefaultValues(defaults);
        defaults.monthRule = 0;
        compte->SetDefaultValues(defaults);
        BankInfo bank;
        compte->GetBankInfo(bank);
        SetPString(bank.bankName, "Banque du Nord");
        compte->SetBankInfo(bank);
    }
    // Everything is read from a second opening, so that values merely held in memory by the first
    // cannot satisfy the checks.
    auto compte = Open();
    BankInfo bank;
    EXPECT_EQ(PStringView(compte->GetBankInfo(bank).bankName), "Banque du Nord");
    OperationDefaults defaults;
    EXPECT_EQ(compte->GetDefaultValues(defaults).monthRule, kMonthRuleCurrent);
    EXPECT_EQ(compte->GetPreferencesSet().Count(), 13);
}

TEST_F(WinCompte, ASecondOpeningIsRefusedWith32AndChangesNothing)
{
    MakeAccount(1);
    auto compte = Open();
    // Taken with the account open, after its snapshot was cut, as that is the state in which the
    // refused openings find it.
    const std::string cpt = Bytes();
    const std::string rsc = Bytes("Compte", ".RSC");
    CPScriptedDialogServices dialogs;
    try {
        Open();
        FAIL() << "opened twice";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetCode(), 32);
        // Passes the exception on to the scripted dialogs, so that the text shown to the user can
        // be checked as well as the code.
        ReportException(error);
    }
    const auto errors = dialogs.CallsOf(CPDialogCallKind::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Erreur : 32, Une erreur est intervenue !");

    // Another process is refused the same way.
    const pid_t child = fork();
    if (child == 0) {
        int32_t code = CodeOf([&] {
            VRLWinCompte other(nullptr, Compte(), true);
            other.Initialise(false, true);
        });
        // Leaves without running destructors, so the child neither closes its copy of the account,
        // which would write to the file, nor goes on with the tests. The exit status carries the
        // result: 0 if the code was 32.
        _exit(code == 32 ? 0 : 1);
    }
    int status = 0;
    // Waits for the child to end, so that the files are compared after both attempts.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Bytes(), cpt);
    EXPECT_EQ(Bytes("Compte", ".RSC"), rsc);
}

} // namespace
