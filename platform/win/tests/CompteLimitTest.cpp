// An account whose operation numbers are all held but a few, by operations deleted in earlier
// sessions: each command that adds operations, done and taken back (Annuler) again and again,
// and after a new start, keeps finding room. The operations it made and deleted in a session
// free their blocks and numbers, and their split lines' blocks, for the next ones, so the file
// stops growing. The numbers of operations deleted in earlier sessions are given again only
// while no handheld may hold them.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "platform/win/tests/NearlyFullCompte.h"

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/tests/CompteOperations.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr int32_t kFreeNumbers = 40;

class CompteLimit : public WinCompteFiles {
protected:
    // Numbers kFreeNumbers + 1 to 65534 held by deleted operations of an earlier session, the
    // counter at its end: kFreeNumbers operations still fit.
    void MakeNearlyFullAccount()
    {
        Open("Compte", true, true).reset();
        const std::string bytes = Bytes();
        ASSERT_EQ(bytes.size(), size_t(kCompteHeaderBlockSize));
        Overwrite("Compte.CPT", NearlyFullCompteBytes(bytes, kFreeNumbers));
    }
};

struct Adding {
    const char* name;
    int operations; // added by one run of the command
    int lines;      // split lines of each
};

// Adds `adding.operations` operations in one command; their positions.
std::vector<int32_t> Add(VRLWinCompte& compte, const Adding& adding, int cycle)
{
    const CompteChangeScope scope(compte);
    std::vector<int32_t> positions;
    for (int i = 0; i < adding.operations; ++i) {
        OperationRecord record;
        record.amount = 1.23 + cycle;
        record.state = 1;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        for (int k = 0; k < adding.lines; ++k) {
            SousOperationRecord line;
            line.amount = 0.5;
            int32_t at = 0;
            compte.AddSousOperation(position, line, at);
        }
        positions.push_back(position);
    }
    return positions;
}

// Annuler: the command's operations deleted in one command.
void TakeBack(VRLWinCompte& compte, const std::vector<int32_t>& positions)
{
    const CompteChangeScope scope(compte);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        compte.DeleteOperation(*it);
}

TEST_F(CompteLimit, CommandsThatAddOperationsTakenBackAgainAndAgainKeepFindingRoom)
{
    const std::vector<Adding> commands{
        {"Importer", kFreeNumbers, 1},
        {"Nouvelle opération", 1, 0},
        {"Grouper", 1, 3},
        {"Coller", kFreeNumbers / 2, 0},
    };
    for (const Adding& adding : commands) {
        SCOPED_TRACE(adding.name);
        MakeNearlyFullAccount();
        CPScriptedDialogServices dialogs;
        uintmax_t size = 0;
        for (int session = 0; session < 2; ++session) {
            auto compte = Open("Compte", true, true);
            for (int cycle = 0; cycle < 4; ++cycle) {
                std::vector<int32_t> positions;
                ASSERT_EQ(CodeOf([&] { positions = Add(*compte, adding, cycle); }), -1)
                    << "session " << session << ", run " << cycle;
                EXPECT_EQ(compte->GetOperationCount(), adding.operations);
                TakeBack(*compte, positions);
                EXPECT_EQ(compte->GetOperationCount(), 0);
                // The operation and split-line blocks freed by the first run serve the next ones.
                const uintmax_t now = std::filesystem::file_size(Disk("Compte.CPT"));
                if (session > 0 || cycle > 0) {
                    EXPECT_EQ(now, size) << "session " << session << ", run " << cycle;
                }
                size = now;
            }
        }
        // A last run kept, then a new start: what it added is there, nothing is damaged.
        std::vector<int32_t> kept;
        {
            auto compte = Open("Compte", true, true);
            kept = Add(*compte, adding, 9);
        }
        auto compte = Open("Compte", true, true);
        EXPECT_EQ(compte->GetOperationCount(), adding.operations);
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
        std::filesystem::remove(Disk("Compte.CPT"));
        std::filesystem::remove(Disk("Compte.RSC"));
    }
}

// Refaire of a command whose numbers a later one took: refused, never two operations of one
// number.
TEST_F(CompteLimit, ANumberTakenAgainIsNeverGivenTwice)
{
    MakeNearlyFullAccount();
    CPScriptedDialogServices dialogs;
    auto compte = Open("Compte", true, true);
    const std::vector<int32_t> first = Add(*compte, {"Importer", kFreeNumbers, 0}, 0);
    OperationRecord undone;
    compte->GetOperationAt(first.front(), undone);
    TakeBack(*compte, first);
    const std::vector<int32_t> second = Add(*compte, {"Importer", kFreeNumbers, 0}, 1);
    ASSERT_EQ(second.size(), size_t(kFreeNumbers));
    int32_t position = 0;
    EXPECT_NE(CodeOf([&] { compte->AddOperation(undone, position, true); }), -1);
    EXPECT_EQ(compte->GetOperationCount(), kFreeNumbers);
}

// The mark a sync's add leaves in its block is that block's own: an entry brought back into its own
// deleted block (Annuler) keeps the mark of the add that made it, and a new entry placed in a freed
// block never shows the mark that block held before, wherever a full disk cuts its writes. A
// stopped sync finds what its add made by that mark alone.
TEST_F(CompteLimit, AnAddsMarkIsItsOwnBlocksWhicheverBlockItTakes)
{
    // The marks of the live operation blocks whose amount is `amount`, as the file holds them.
    const auto liveMarks = [&](double amount) {
        const std::string bytes = Bytes();
        std::vector<uint64_t> marks;
        for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= bytes.size();
             at += kStoredBlockSize) {
            const auto record = At<OperationRecord>(bytes, at);
            if (record.header.magic == kStoredRecordMagic && record.header.kind == kBlockKindOperation &&
                record.header.flag == kBlockLive && record.amount == amount)
                marks.push_back(At<uint64_t>(bytes, at + kBlockAddMarkOffset));
        }
        return marks;
    };
    CPScriptedDialogServices dialogs;
    MakeNearlyFullAccount();
    const std::string account = Bytes(), resources = Bytes("Compte", ".RSC");
    {
        auto compte = Open("Compte", true, true);
        compte->MarkNextAdd(0xA1);
        OperationRecord made = Operation(-12.0);
        int32_t position = 0;
        compte->AddOperation(made, position, false);
        compte->DeleteOperation(position);
        compte->AddOperation(made, position, true); // Annuler of the deletion: its own block
    }
    EXPECT_EQ(liveMarks(-12.0), std::vector<uint64_t>{0xA1});

    // A marked add deleted at once frees its block; the next add takes it, its writes cut by a
    // full disk from each point on, the first failing write keeping `partial` bytes (the record
    // whole, the mark not): the command's journal gives the block whole or not at all.
    for (const uint32_t partial : {1u, 240u}) {
        bool reached = true;
        for (long point = 1; reached && !HasFailure(); ++point) {
            Overwrite("Compte.CPT", account);
            Overwrite("Compte.RSC", resources);
            port::WriteFaults full;
            {
                auto compte = Open("Compte", true, true);
                compte->MarkNextAdd(0xA2);
                OperationRecord freed = Operation(-12.0);
                int32_t position = 0;
                compte->AddOperation(freed, position, false);
                compte->DeleteOperation(position);
                full.failAt = point;
                full.error = port::kErrorDiskFull;
                full.opensFail = false;
                full.namesFail = false;
                full.partial = partial;
                port::SetWriteFaults(&full);
                compte->MarkNextAdd(point % 2 == 0 ? 0xB2 : 0);
                OperationRecord next = Operation(-7.0);
                CodeOf([&] { compte->AddOperation(next, position, false); });
                CodeOf([&] { compte.reset(); });
                port::SetWriteFaults(nullptr);
            }
            reached = full.counted >= point;
            dialogs.AnswerYes(); // a repair the opening asks
            CodeOf([&] { Open("Compte", true, true).reset(); });
            for (const uint64_t mark : liveMarks(-7.0))
                EXPECT_EQ(mark, point % 2 == 0 ? 0xB2u : 0u) << "partial " << partial << ", point " << point;
            EXPECT_TRUE(liveMarks(-12.0).empty()) << "partial " << partial << ", point " << point;
        }
    }
}

// An operation older than the history date, in the part of the file before the working area,
// holds its number: no new operation takes it, even when it is the only one left.
TEST_F(CompteLimit, ANumberTheHistoryPartHoldsIsNeverGivenAgain)
{
    Open("Compte", true, true).reset();
    const std::string full = NearlyFullCompteBytes(Bytes(), 2);
    OperationRecord older;
    older.header.magic = kStoredRecordMagic;
    older.header.kind = kBlockKindOperation;
    older.header.number = 2;
    older.amount = -3.0;
    older.date = StoredDate(86400 * 10);
    OperationRecord deleted;
    deleted.header.magic = kStoredRecordMagic;
    deleted.header.kind = kBlockKindOperation;
    deleted.header.flag = kBlockDeleted;
    deleted.header.number = 1;
    std::string bytes = full.substr(0, kCompteHeaderBlockSize);
    const auto append = [&bytes](const OperationRecord& record) {
        StoredBlock block;
        std::memcpy(block.bytes, &record, sizeof record);
        bytes.append(reinterpret_cast<const char*>(block.bytes), kStoredBlockSize);
    };
    append(older); // the part before the working area
    bytes += full.substr(kCompteHeaderBlockSize);
    append(deleted);
    Put<int32_t>(bytes, offsetof(CompteFileHeader, workingAreaOffset), kStoredBlockSize);
    Put<int32_t>(bytes, offsetof(CompteFileHeader, historyLimit), 86400 * 365);
    Overwrite("Compte.CPT", bytes);
    CPScriptedDialogServices dialogs;
    auto compte = Open("Compte", true, true);
    EXPECT_NE(CodeOf([&] { Add(*compte, {"Nouvelle opération", 1, 0}, 0); }), -1);
    EXPECT_EQ(compte->GetOperationCount(), 0);
}

// An account whose every number is held by an operation deleted in an earlier session, the first
// ten with a deleted split line each; the first was a transfer.
struct EarlierDeletion {
    const char* name;
    // What the program answers when asked which numbers the handhelds set up may hold: none
    // (no device set up, or no device holds the account), some, or any (not known).
    std::optional<std::vector<int32_t>> handheldsHold;
    std::vector<int32_t> syncedHeld; // a sync run of the only device, its handheld holding those
    bool synced;                     // whether that run came
    std::vector<int32_t> numbers;    // the numbers three new operations take; none: refused
};

class CompteUsedUp : public CompteLimit, public ::testing::WithParamInterface<EarlierDeletion> {
protected:
    void TearDown() override
    {
        VRLWinCompte::SetHandheldNumbersQuery(nullptr);
        CompteLimit::TearDown();
    }
    void MakeUsedUpAccount()
    {
        Open("Compte", true, true).reset();
        std::string bytes = NearlyFullCompteBytes(Bytes(), 0, kLinedOperations);
        Put<int32_t>(bytes, kCompteHeaderBlockSize + offsetof(OperationRecord, transferLink), 77);
        Overwrite("Compte.CPT", bytes);
    }
    static std::vector<int32_t> LiveNumbers(VRLWinCompte& compte)
    {
        std::vector<int32_t> numbers;
        for (const OperationRecord& record : AllOperations(compte))
            numbers.push_back(record.header.number);
        return numbers;
    }
    static constexpr int32_t kLinedOperations = 10;
};

TEST_P(CompteUsedUp, DeletionsOfEarlierSessionsGiveTheirNumbersOnlyWhenNoHandheldHoldsThem)
{
    const EarlierDeletion& c = GetParam();
    static const EarlierDeletion* sAsked = nullptr;
    sAsked = &c;
    VRLWinCompte::SetHandheldNumbersQuery([](const CompteIdentity&, std::vector<bool>& held) {
        held.clear();
        if (!sAsked->handheldsHold)
            return false;
        for (const int32_t number : *sAsked->handheldsHold) {
            held.resize(std::max(held.size(), size_t(number) + 1), false);
            held[size_t(number)] = true;
        }
        return true;
    });
    MakeUsedUpAccount();
    CPScriptedDialogServices dialogs;
    if (c.synced) {
        auto compte = Open("Compte", true, true);
        std::vector<bool> held(size_t(kLastOperationNumber) + 1, false);
        for (const int32_t number : c.syncedHeld)
            held[size_t(number)] = true;
        // Every deleted operation but the transfer and those the handheld holds.
        EXPECT_EQ(compte->FreeDeletedOperations(held),
                  kLastOperationNumber - 1 - int32_t(c.syncedHeld.size()));
    }
    const std::string before = Bytes();
    {
        auto compte = Open("Compte", true, true);
        std::vector<int32_t> positions;
        const int32_t code = CodeOf([&] { positions = Add(*compte, {"Importer", 3, 1}, 0); });
        if (c.numbers.empty()) {
            // Refused whole: no block written.
            EXPECT_NE(code, -1);
            EXPECT_EQ(compte->GetOperationCount(), 0);
            compte.reset();
            EXPECT_TRUE(Bytes().substr(kCompteHeaderBlockSize) == before.substr(kCompteHeaderBlockSize));
            return;
        }
        ASSERT_EQ(code, -1);
        EXPECT_EQ(LiveNumbers(*compte), c.numbers);
    }
    // The blocks were taken in place, split lines too: the file did not grow.
    EXPECT_EQ(std::filesystem::file_size(Disk("Compte.CPT")), before.size());
    // After a new start the account still takes entries, never under a number one holds.
    auto compte = Open("Compte", true, true);
    ASSERT_EQ(CodeOf([&] { Add(*compte, {"Nouvelle opération", 1, 0}, 1); }), -1);
    const std::vector<int32_t> numbers = LiveNumbers(*compte);
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(std::set<int32_t>(numbers.begin(), numbers.end()).size(), numbers.size());
    for (const int32_t held : c.syncedHeld)
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), held), 0) << held;
    for (const int32_t held : c.handheldsHold.value_or(std::vector<int32_t>{}))
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), held), 0) << held;
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 1), 0) << "the transfer's number";
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
}

INSTANTIATE_TEST_SUITE_P(
    CompteLimit, CompteUsedUp,
    ::testing::Values(EarlierDeletion{"NoDeviceSetUp", std::vector<int32_t>{}, {}, false, {2, 3, 4}},
                      EarlierDeletion{"DeviceSetUpNoSyncSince", std::nullopt, {}, false, {}},
                      EarlierDeletion{"DeviceSetUpAfterASyncRun", std::nullopt, {2, 3}, true, {4, 5, 6}},
                      // The handhelds set up hold some of the account's numbers (their last syncs
                      // left them): the others serve, with their split lines' blocks.
                      EarlierDeletion{"HandheldsHoldSome", std::vector<int32_t>{2, 3, 5}, {}, false, {4, 6, 7}}),
    [](const ::testing::TestParamInfo<EarlierDeletion>& info) { return std::string(info.param.name); });

} // namespace
