// Damaged account files that the opening offers to repair: numbers past the 16-bit counter,
// split lines whose operation is missing, amounts that are not numbers.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLCompteTotaux.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

constexpr size_t kNumber = 14; // in every block's header
constexpr size_t kFlag = 5;    // in every block's header
constexpr size_t kParent = 18; // of a split line
constexpr size_t kLineAmount = 120;
constexpr size_t kAmount = 124;  // of an operation
constexpr size_t kCounter = 344; // of the account header
constexpr size_t kSommes = 304;  // of the account header: prévu, engagé, pointé
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class CompteDamage : public WinCompteFiles {
protected:
    static int32_t Add(VRLWinCompte& compte, double amount)
    {
        OperationRecord record = Operation(amount);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    static void AddLine(VRLWinCompte& compte, int32_t operation, double amount)
    {
        SousOperationRecord line = Line(amount);
        int32_t position = 0;
        compte.AddSousOperation(operation, line, position);
    }
    // The operation numbers of every operation block of the file, deleted ones included.
    std::multiset<int32_t> StoredNumbers(std::string_view name) const
    {
        const std::string bytes = Bytes(name);
        std::multiset<int32_t> numbers;
        for (size_t block = 512; block + 256 <= bytes.size() && bytes[block + 4] != 4; block += 256)
            if (bytes[block + 4] == kBlockKindOperation)
                numbers.insert(At<int32_t>(bytes, block + kNumber));
        return numbers;
    }
    // Opens the damaged account answering Yes, after the one repair question.
    std::unique_ptr<VRLWinCompte> Repair(std::string_view name)
    {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        auto compte = Open(name);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
        return compte;
    }
    // Opens the damaged account answering No to the one repair question: nothing opens, and the
    // file stays as it was.
    void ExpectDeclinedRepairLeaves(const std::string& bytes)
    {
        {
            CPScriptedDialogServices dialogs;
            dialogs.AnswerNo();
            EXPECT_EQ(CodeOf([&] { Open(); }), 0);
            EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
        }
        EXPECT_EQ(Bytes(), bytes);
    }
    // A new operation after the repair: a number no other block holds, and no split line.
    void ExpectFreshOperation(VRLWinCompte& compte, std::string_view name)
    {
        OperationRecord fresh = Operation(1.0);
        int32_t position = 0;
        compte.AddOperation(fresh, position, false);
        EXPECT_EQ(StoredNumbers(name).count(+fresh.header.number), 1u) << +fresh.header.number;
        SousOperationRecord line;
        int32_t linePosition = 0;
        EXPECT_FALSE(compte.GetFirstSousOperation(fresh.header.number, line, linePosition));
    }
};

TEST_F(CompteDamage, NumberPastTheCounterIsRenumberedAndTheCounterRaised)
{
    for (const int32_t damaged : {70000, 65536, -5}) {
        SCOPED_TRACE(damaged);
        const std::string name = "Compte" + std::to_string(damaged);
        {
            auto compte = Open(name);
            Add(*compte, 10.0);
            const int32_t split = Add(*compte, 20.0);
            AddLine(*compte, split, 20.0);
            Add(*compte, 30.0); // number 5, in the block at 1280
        }
        std::string bytes = Bytes(name);
        Put<int32_t>(bytes, 1280 + kNumber, damaged);
        Put<uint16_t>(bytes, kCounter, 0);
        Overwrite(name + ".CPT", bytes);
        {
            auto compte = Repair(name);
            EXPECT_EQ(compte->GetOperationCount(), 3);
            OperationRecord renumbered;
            compte->GetOperationAt(1280, renumbered);
            EXPECT_GT(+renumbered.header.number, 3);
            EXPECT_LE(+renumbered.header.number, 0xFFFF);
            EXPECT_GT(+compte->GetHeader().numberCounter, +renumbered.header.number);
            ExpectFreshOperation(*compte, name);
        }
        CPScriptedDialogServices dialogs;
        Open(name);
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty()) << "the repair holds";
    }
}

TEST_F(CompteDamage, OrphanSplitLinesAreDroppedAndNeverAdopted)
{
    {
        auto compte = Open();
        const int32_t split = Add(*compte, 30.0); // number 1
        AddLine(*compte, split, 10.0);            // blocks at 768 and 1024
        AddLine(*compte, split, 20.0);
        // Number 3, deleted by a change that leaves its line (at 1536) with it; the counter is
        // 4, the next number 5.
        const int32_t deleted = Add(*compte, 5.0);
        AddLine(*compte, deleted, 5.0);
        OperationRecord record;
        compte->GetOperationAt(deleted, record);
        record.header.flag = kBlockDeleted;
        compte->ModifyOperation(deleted, record);
    }
    std::string bytes = Bytes();
    for (const size_t line : {768u, 1024u})
        Put<int16_t>(bytes, line + kParent, 5);
    Overwrite("Compte.CPT", bytes);

    auto compte = Repair("Compte");
    EXPECT_EQ(Bytes()[768 + kFlag], kBlockDeleted);
    EXPECT_EQ(Bytes()[1024 + kFlag], kBlockDeleted);
    EXPECT_EQ(Bytes()[1536 + kFlag], kBlockLive);
    EXPECT_GT(compte->GetHeader().numberCounter, 5);
    OperationRecord parent;
    compte->GetOperationAt(512, parent);
    EXPECT_EQ(parent.splitCount, 0); // the rebuild counts what is left
    ExpectFreshOperation(*compte, "Compte");
}

TEST_F(CompteDamage, AmountsThatAreNoNumbersAreAskedAboutAndNeverKept)
{
    struct Case {
        const char* what;
        std::vector<size_t> offsets;
    };
    const Case cases[] = {
        {"an operation's and a split line's amount", {768 + kAmount, 1024 + kLineAmount}},
        {"the header's sums", {kSommes, kSommes + 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Disk("Compte.CPT"));
        std::filesystem::remove(Disk("Compte.RSC"));
        {
            auto compte = Open();
            Add(*compte, 10.0);
            const int32_t split = Add(*compte, 20.0);
            AddLine(*compte, split, 5.0);
        }
        std::string bytes = Bytes();
        for (const size_t offset : c.offsets)
            Put<double>(bytes, offset, kNaN);
        Overwrite("Compte.CPT", bytes);
        ExpectDeclinedRepairLeaves(bytes);

        auto compte = Repair("Compte");
        MontantSet sommes;
        compte->GetSommes(sommes);
        EXPECT_TRUE(std::isfinite(sommes.prevu) && std::isfinite(sommes.engage) &&
                    std::isfinite(sommes.pointe));
        for (const size_t offset : {kSommes, kSommes + 8, kSommes + 16})
            EXPECT_TRUE(std::isfinite(At<double>(Bytes(), offset))) << offset;
        ASSERT_NE(compte->GetTotaux(), nullptr);
        EXPECT_TRUE(std::isfinite(compte->GetTotaux()->GetCategoriesTotal().Total()));
        OperationRecord split;
        compte->GetOperationAt(768, split);
        EXPECT_TRUE(std::isfinite(split.amount));
        EXPECT_TRUE(std::isfinite(split.splitSum));
    }
}

// A file cut inside its history part (the blocks before the working area, older than the working
// history date): its whole blocks stay history, the working area starts after them, empty, and
// the opening balances, which carry that part, stay; No leaves the file as it was.
TEST_F(CompteDamage, AFileCutInsideItsHistoryPartIsRepairedKeepingWhatItStillHolds)
{
    struct Case {
        const char* what;
        size_t length; // of the cut file
        int32_t kept;  // history blocks left
    };
    const Case cases[] = {
        {"at a block boundary", 512 + 2 * 256, 2},
        {"inside a block", 512 + 2 * 256 + 100, 2},
        {"right after the header", 512, 0},
    };
    // A file whose header keeps its history part's sums (this program's), and one cut before
    // they were kept (older code's: zeros there).
    for (const bool older : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (older ? ", a file of older code" : ""));
        for (const char* name : {"Source.CPT", "Source.RSC", "Compte.CPT", "Compte.RSC"})
            std::filesystem::remove(Disk(name));
        {
            // Four operations before the history date 500, one after it.
            auto source = Open("Source");
            MontantSet report;
            report.engage = 100.0;
            source->SetReport(report);
            for (const auto& [amount, date] :
                 {std::pair{-10.0, 100}, {-20.0, 200}, {-40.0, 300}, {-80.0, 400}}) {
                OperationRecord record = Operation(amount, kStateEngage, date);
                int32_t position = 0;
                source->AddOperation(record, position, false);
            }
            source->SaveCopyTo(Compte("Compte"), nullptr, 0, 500);
        }
        uint16_t counter = 0;
        {
            auto compte = Open();
            OperationRecord recent = Operation(-5.0, kStateEngage, 600);
            int32_t position = 0;
            compte->AddOperation(recent, position, false);
            counter = compte->GetHeader().numberCounter;
        }
        std::string bytes = Bytes();
        ASSERT_EQ(At<int32_t>(bytes, 358), 4 * 256);
        ASSERT_EQ(At<uint8_t>(bytes, 426), 1);
        EXPECT_DOUBLE_EQ(At<double>(bytes, 402 + 8), -150.0);
        if (older)
            std::fill(bytes.begin() + 402, bytes.begin() + 427, '\0');
        bytes.resize(c.length);
        Overwrite("Compte.CPT", bytes);
        ExpectDeclinedRepairLeaves(bytes);

        // What the cut took of the history part: with the sums kept it leaves the opening
        // balances at the repair, and what comes back counts as it comes; without them the
        // opening balances carry it until it comes back.
        const double held = c.kept == 2 ? -30.0 : 0.0;
        const double opening = older ? 100.0 - 150.0 : 100.0 + held;
        {
            auto compte = Repair("Compte");
            EXPECT_EQ(Bytes().size(), size_t(512 + 256 * c.kept));
            EXPECT_EQ(At<int32_t>(Bytes(), 358), 256 * c.kept);
            EXPECT_EQ(compte->GetOperationCount(), 0);
            EXPECT_GE(compte->GetHeader().numberCounter, counter);
            std::vector<int32_t> dates;
            compte->VisitStoredBlocks([&](const uint8_t* block) {
                OperationRecord record;
                std::memcpy(&record, block, sizeof record);
                dates.push_back(record.date.Stored());
            });
            std::vector<int32_t> keptDates = {100, 200};
            keptDates.resize(size_t(c.kept));
            EXPECT_EQ(dates, keptDates);
            // The lost recent operation leaves the balance too.
            MontantSet report;
            compte->GetReport(report);
            EXPECT_DOUBLE_EQ(report.engage, opening);
            MontantSet balance;
            compte->GetBalance(balance);
            EXPECT_DOUBLE_EQ(balance.Total(), opening);
            const double before = balance.Total();
            VRLSynchroDazodoState state;
            EXPECT_EQ(compte->GetSynchroDazodoState(state).desktopRepairLost,
                      older ? kRepairLostToTell | kRepairLostHistory : kRepairLostToTell);

            // Older code's file: what a copy (the handheld) held of the lost history part (dated
            // before the history date, numbered below the counter of the moment it moved) comes
            // back out of the opening balances; a recent one, one numbered since, or any once the
            // mark went, counts as it comes.
            EXPECT_EQ(compte->GetHeader().historyCounter, 8);
            const auto writeBack = [&compte](double amount, int32_t date, int32_t number) {
                OperationRecord record = Operation(amount, kStateEngage, date);
                int32_t position = 0;
                compte->AddWrittenBackOperation(record, position, number);
                MontantSet now;
                return compte->GetBalance(now).Total();
            };
            EXPECT_DOUBLE_EQ(writeBack(-40.0, 300, 5), older ? before : before - 40.0);
            EXPECT_DOUBLE_EQ(writeBack(-5.0, 600, 9), older ? before - 5.0 : before - 45.0);
            EXPECT_DOUBLE_EQ(writeBack(-2.0, 300, 11), older ? before - 7.0 : before - 47.0);
            compte->EndWriteBack();
            EXPECT_EQ(compte->GetSynchroDazodoState(state).desktopRepairLost, kRepairLostToTell);
            EXPECT_DOUBLE_EQ(writeBack(-1.0, 300, 3), older ? before - 8.0 : before - 48.0);
        }
        CPScriptedDialogServices dialogs;
        auto again = Open();
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty()) << "the repair holds";
        MontantSet balance;
        EXPECT_DOUBLE_EQ(again->GetBalance(balance).Total(), older ? -58.0 : 100.0 + held - 48.0);
    }
}

// A record file cut to fewer bytes than a storage's header and index count (a power cut, an
// interrupted restore) beside an account that has one is damaged: the opening refuses it with the
// damage text and leaves both files as they were, never taking it as new and writing over it.
TEST_F(CompteDamage, ARecordFileCutShortBesideAnAccountIsRefusedAsDamagedAndLeftAsItIs)
{
    {
        auto compte = Open();
        Add(*compte, 25.0);
    }
    const std::string compteBytes = Bytes();
    const std::string records = Bytes("Compte", ".RSC");
    ASSERT_GE(records.size(), 16u);
    for (const size_t cut : {0, 1, 8, 9, 15}) {
        SCOPED_TRACE(cut);
        Overwrite("Compte.RSC", records.substr(0, cut));
        try {
            Open();
            ADD_FAILURE() << "opened";
        } catch (const CPException& error) {
            EXPECT_EQ(error.MessageView(), Str255::FromStringTable(270, 10).View());
        }
        EXPECT_EQ(Bytes("Compte", ".RSC"), records.substr(0, cut));
        EXPECT_EQ(Bytes(), compteBytes);
    }
}

} // namespace
