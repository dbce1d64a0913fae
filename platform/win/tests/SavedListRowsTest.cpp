/*
 * Register rows stored as an account closes come back at the next opening, once and with their
 * sums, or are refused as a whole. The fixture closes a two-operation account with chosen rows;
 * each test reopens it and takes them twice.
 */
#include "platform/win/tests/WinCompteTestSupport.h"

#include "model/account/VRLCompteTotaux.h"
#include "platform/win/SavedListRows.h"

namespace {

class SavedRows : public WinCompteFiles {
protected:
    static ListDataItem Row(uint8_t kind, int32_t position)
    {
        ListDataItem row{};
        row.kind = kind;
        row.number = position;
        return row;
    }
    // An account with an expense and an income, closed with these register rows saved;
    // `deleteExpense`: the expense deleted before they are (its block stays, not live).
    void CloseWithRows(const std::vector<std::pair<uint8_t, int32_t>>& rows, bool deleteExpense = false)
    {
        auto compte = Open();
        for (double amount : {-50.0, 20.0}) {
            OperationRecord record = Operation(amount);
            record.tvaAmount = amount / 10;
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
        // Deleted after both are added, so the income keeps its place at 768.
        if (deleteExpense)
            compte->DeleteOperation(512);
        CPArray_T<ListDataItem> saved;
        for (const auto& [kind, position] : rows)
            saved.AppendItem(Row(kind, position));
        compte->GetTotaux()->StoreListData(saved);
    }
};

TEST_F(SavedRows, RowsComeBackOnceWithTheirSums)
{
    // The expense, added first, is at 512 and the income at 768; the kind 2 row is kept but not
    // counted as an operation.
    CloseWithRows({{1, 768}, {2, 0}, {1, 512}});
    auto compte = Open();
    CPArray_T<ListDataItem> rows;
    SavedRowsTotals totals;
    ASSERT_TRUE(TakeSavedListRows(*compte, rows, totals));
    ASSERT_EQ(rows.GetCount(), 3u);
    EXPECT_EQ(rows.GetItem(2).kind, 2);
    EXPECT_EQ(totals.operationCount, 2);
    EXPECT_DOUBLE_EQ(totals.totals.first.engage, -50.0); // expense side
    EXPECT_DOUBLE_EQ(totals.totals.second.engage, 20.0); // income side
    // Credit sums the amounts less their VAT, -45 + 18 = -27; debit sums the VAT alone, -5 + 2 =
    // -3.
    EXPECT_DOUBLE_EQ(totals.vat.credit, -45.0 + 18.0);
    EXPECT_DOUBLE_EQ(totals.vat.debit, -5.0 + 2.0);
    EXPECT_FALSE(TakeSavedListRows(*compte, rows, totals)); // given once
}

TEST_F(SavedRows, RowsAreDroppedWhenTheyCannotBeTrusted)
{
    struct Case {
        const char* what;
        int32_t position;
        bool useSavedTotals;
        bool deleteExpense;
    };
    // Blocks start every 256 from 512, so 600 falls inside one and 3072 lies beyond the two in
    // use.
    const Case cases[] = {
        {"a rebuild at opening", 512, false, false},    {"between two blocks", 600, true, false},
        {"past the area", 512 + 10 * 256, true, false}, {"before the area", 256, true, false},
        {"a deleted operation", 512, true, true},       {"one operation twice", 768, true, false},
    };
    for (const Case& c : cases) {
        // Each case needs a new account, or its operations would not land at 512 and 768.
        std::filesystem::remove(Disk("Compte.CPT"));
        std::filesystem::remove(Disk("Compte.RSC"));
        // The row at 768 is good by itself, so an empty result shows that one bad row drops the
        // whole list.
        CloseWithRows({{1, 768}, {1, c.position}}, c.deleteExpense);
        auto compte = Open("Compte", c.useSavedTotals);
        CPArray_T<ListDataItem> rows;
        SavedRowsTotals totals;
        EXPECT_FALSE(TakeSavedListRows(*compte, rows, totals)) << c.what;
        EXPECT_EQ(rows.GetCount(), 0u) << c.what;
        EXPECT_FALSE(TakeSavedListRows(*compte, rows, totals)) << c.what;
    }
}

} // namespace
