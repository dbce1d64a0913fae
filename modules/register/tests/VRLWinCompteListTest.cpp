// The register's rows kept with the account file between openings.

#include "modules/register/VRLWinCompteList.h"

#include "model/account/VRLCompteTotaux.h"
#include "platform/win/tests/WinCompteTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class WinRegister : public WinCompteFiles {
protected:
    // A register on the account, its rows built; the account deletes it when it closes.
    static VRLWinCompteList* Register(VRLWinCompte& compte)
    {
        auto* list = new VRLWinCompteList(&compte);
        list->OpenWindow();
        return list;
    }
    // An operation row gives its own number, a split line or complement the negative of its
    // parent's: an expanded operation 512 with one line reads 512, -512, -512. Rows count from 1.
    // One list thus compares order, expansion and parentage at once.
    static std::vector<int32_t> Numbers(VRLCompteList& list)
    {
        std::vector<int32_t> numbers;
        for (int32_t row = 1; row <= list.CountRows(); ++row) {
            ListDataItem item;
            list.GetRow(row, item);
            numbers.push_back(item.kind == kRowOperation ? item.number : -item.parentNumber);
        }
        return numbers;
    }
};

} // namespace

TEST(SavedRows, WellFormedRowsKeepSplitLinesUnderTheirExpandedOperation)
{
    struct Case {
        std::vector<ListDataItem> rows;
        bool wellFormed;
    };
    // The accepted set has a split line and one complement under an expanded operation, then
    // another operation. The refused sets include one with a second complement under the same
    // operation.
    const Case cases[] = {
        {{MakeOperationRow(512, true), MakeSousOperationRow(768, 512), MakeComplementRow(512),
          MakeOperationRow(1024)},
         true},
        {{MakeOperationRow(512), MakeSousOperationRow(768, 512)}, false},     // not expanded
        {{MakeOperationRow(512, true), MakeSousOperationRow(768, 9)}, false}, // another operation
        {{MakeOperationRow(512, true), MakeComplementRow(512), MakeComplementRow(512)}, false},
        {{ListDataItem{7, 0, 512, {}}}, false},
    };
    for (const Case& c : cases) {
        CPArray_T<ListDataItem> rows;
        for (const ListDataItem& row : c.rows)
            rows.AppendItem(row);
        EXPECT_EQ(AreSavedRowsWellFormed(rows), c.wellFormed) << c.rows.size();
    }
}

TEST_F(WinRegister, ReopeningTakesTheSavedRowsOnceUnlessASyncChangedTheAccount)
{
    std::vector<int32_t> before;
    {
        // The end of the block closes the account before the next Open, so what follows reads what
        // was kept with the file.
        auto compte = Open();
        int32_t first = 0, second = 0;
        OperationRecord record = Operation(-30.0, 1, 3 * 86400);
        compte->AddOperation(record, first, false);
        record = Operation(100.0, 1, 86400);
        compte->AddOperation(record, second, false);
        SousOperationRecord line = Line(60.0);
        int32_t linePosition = 0;
        compte->AddSousOperation(second, line, linePosition);
        VRLWinCompteList* list = Register(*compte);
        // Row 1 is the second operation added: its day 1 comes before the first one's day 3. It is
        // the one with the split line, so it has something to expand.
        list->SetOperationExpanded(1, true);
        before = Numbers(*list);
        ASSERT_EQ(before.size(), 4u); // the operation, its line, its complement, the other one
    }
    {
        auto compte = Open();
        VRLWinCompteList* list = Register(*compte);
        // Equal lists show that the expansion was kept too.
        EXPECT_EQ(Numbers(*list), before);
        EXPECT_EQ(list->GetOperationCount(), 2);
        list->RecomputeTotals(); // taken once: a full rebuild now
        EXPECT_EQ(list->CountRows(), 2);
        // Expanded again so that four rows are kept at closing; two rows at the next opening then
        // prove that they were rebuilt rather than taken.
        list->SetOperationExpanded(1, true);
        VRLSynchroDazodoState sync;
        sync.marks[0] = 1;
        compte->SetSynchroDazodoState(sync);
    }
    auto compte = Open();
    VRLWinCompteList* list = Register(*compte);
    EXPECT_EQ(list->CountRows(), 2); // rebuilt, contracted
    VRLSynchroDazodoState sync;
    compte->GetSynchroDazodoState(sync);
    // The mark set before closing is back to 0 once a register has been opened on the account.
    EXPECT_EQ(sync.marks[0], 0);
}

// Between two registers the account is opened without one (as the sync engine opens it, or a
// transfer opens a closed counterpart's account) and changed there, its operation count kept:
// the next register lists what the account holds, in its order, not the rows the last one kept.
TEST_F(WinRegister, ReopeningListsWhatTheAccountHoldsAfterAChangeWithoutItsRegister)
{
    struct Case {
        const char* what;
        // The three positions are those AddOperation and AddSousOperation returned when the
        // account was filled; a change uses those it needs.
        std::function<void(VRLWinCompte&, int32_t plain, int32_t split, int32_t line)> change;
    };
    const Case cases[] = {
        {"one deleted, another added",
         [](VRLWinCompte& compte, int32_t plain, int32_t, int32_t) {
             // One gone and one added leave two operations, so the count alone could not tell that
             // the kept rows are out of date.
             compte.DeleteOperation(plain);
             OperationRecord record = Operation(-12.0, 1, 2 * 86400);
             int32_t position = 0;
             compte.AddOperation(record, position, false);
         }},
        {"a day that changes the order",
         [](VRLWinCompte& compte, int32_t plain, int32_t, int32_t) {
             OperationRecord record;
             compte.GetOperationAt(plain, record);
             // Day 0 puts the plain operation before the split one of day 1; it was after it, on
             // day 3.
             record.date = StoredDate(0);
             compte.ModifyOperation(plain, record);
         }},
        {"a split line deleted", [](VRLWinCompte& compte, int32_t, int32_t split,
                                    int32_t line) { compte.DeleteSousOperation(split, line); }},
        {"a split line added",
         [](VRLWinCompte& compte, int32_t, int32_t split, int32_t) {
             SousOperationRecord line = Line(25.0);
             int32_t position = 0;
             compte.AddSousOperation(split, line, position);
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty account: without this, operations and kept rows of the
        // case before would still be there. Removing a file that does not exist is no error.
        std::filesystem::remove(Disk("Compte.CPT"));
        std::filesystem::remove(Disk("Compte.RSC"));
        int32_t plain = 0, split = 0, line = 0;
        {
            auto compte = Open();
            OperationRecord record = Operation(-30.0, 1, 3 * 86400);
            compte->AddOperation(record, plain, false);
            record = Operation(100.0, 1, 86400);
            compte->AddOperation(record, split, false);
            SousOperationRecord first = Line(60.0);
            compte->AddSousOperation(split, first, line);
            VRLWinCompteList* list = Register(*compte);
            // Left expanded, the rows kept here are four, unlike the contracted two a rebuild
            // gives.
            list->SetOperationExpanded(1, true);
        }
        {
            auto compte = Open();
            // No register is open here, so none can update the kept rows as the account changes.
            c.change(*compte, plain, split, line);
        }
        auto compte = Open();
        VRLWinCompteList* list = Register(*compte);
        // Read before RecomputeTotals, which replaces the rows it is then compared with.
        const std::vector<int32_t> shown = Numbers(*list);
        list->RecomputeTotals(); // the rows rebuilt from the account
        EXPECT_EQ(shown, Numbers(*list)) << c.what;
        EXPECT_EQ(list->GetOperationCount(), 2) << c.what;
    }
}
