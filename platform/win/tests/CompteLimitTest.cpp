// An account whose operation numbers are all held but a few, by operations deleted in earlier
// sessions: each command that adds operations, done and taken back (Annuler) again and again,
// and after a new start, keeps finding room. The operations it made and deleted in a session
// free their blocks and numbers for the next ones, so the file grows by their split lines only.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "platform/win/tests/NearlyFullCompte.h"

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/CompteChangeScope.h"

#include <filesystem>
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
                // The operation blocks freed by the first run serve the next ones (split lines
                // take new blocks).
                const uintmax_t now = std::filesystem::file_size(Disk("Compte.CPT"));
                const uintmax_t lineBlocks = uintmax_t(adding.operations * adding.lines) * kStoredBlockSize;
                if (session > 0 || cycle > 0)
                    EXPECT_EQ(now, size + lineBlocks) << "session " << session << ", run " << cycle;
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

} // namespace
