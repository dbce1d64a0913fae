// Budget amounts kept in the budget lines' item arrays: insertion in year-month order,
// replacement, rows of months, and a missing budget line left alone.

#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int16_t kLoyer = 5;

// A record file whose writes fail from a point on, as a full disk's.
class FillingStream : public CPHandleStream {
public:
    FillingStream() : CPHandleStream(true, true) {}
    void Write(const void* bytes, int32_t& count) override
    {
        if (mFull)
            throw CPException(112);
        CPHandleStream::Write(bytes, count);
    }
    bool mFull = false;
};

// Account totals that answer a group's budget lines, as the group's totals do.
class BudgetTotaux : public VRLCompteTotaux {
public:
    BudgetTotaux(VRLCompte& compte, VRLUserPostesSet& postes) : VRLCompteTotaux(compte), mPostes(postes) {}
    VRLUserPostesSet* GetPostesSet() override { return &mPostes; }

private:
    VRLUserPostesSet& mPostes;
};

class BudgetAmounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        Str255 name = Str255::FromUtf8("Loyer");
        postes.AddRecordWithItems(kLoyer, name, Poste{}, CPArray_T<BudgetItem>(), nullptr);
    }
    std::vector<std::pair<int, int>> StoredMonths()
    {
        Poste header;
        CPArray_T<BudgetItem> items;
        EXPECT_TRUE(postes.ReadRecordWithItemsIfExists(kLoyer, header, items));
        std::vector<std::pair<int, int>> months;
        for (uint32_t i = 1; i <= items.GetCount(); ++i)
            months.emplace_back(items.GetItem(i).year, items.GetItem(i).month);
        return months;
    }

    MemoryGroupe group;
    FillingStream stream;
    CPStreamResourceStorage storage{stream};
    VRLUserResIndexesSet orders{storage};
    VRLUserCategoriesSet categories{group, storage, orders};
    VRLUserPostesSet postes{group, storage, orders, categories};
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    BudgetTotaux totaux{compte, postes};
};

} // namespace

TEST_F(BudgetAmounts, InsertedInYearMonthOrderThenReplaced)
{
    totaux.SetBudgetAmount(kLoyer, 6, 2024, 100.0);
    totaux.SetBudgetAmount(kLoyer, 1, 2025, 70.0);
    totaux.SetBudgetAmount(kLoyer, 3, 2024, 50.0);
    totaux.SetBudgetAmount(kLoyer, 6, 2024, 120.0);
    const std::vector<std::pair<int, int>> expected{{2024, 3}, {2024, 6}, {2025, 1}};
    EXPECT_EQ(StoredMonths(), expected);
    EXPECT_DOUBLE_EQ(totaux.GetBudgetAmount(kLoyer, 6, 2024), 120.0);
    EXPECT_DOUBLE_EQ(totaux.GetBudgetAmount(kLoyer, 7, 2024), 0.0);
}

TEST_F(BudgetAmounts, MissingBudgetLineIsLeftAlone)
{
    totaux.SetBudgetAmount(9, 6, 2024, 100.0);
    EXPECT_FALSE(postes.Exists(9));
    EXPECT_DOUBLE_EQ(totaux.GetBudgetAmount(9, 6, 2024), 0.0);
}

TEST_F(BudgetAmounts, RowRunsMonthByMonthWithEmptyMonthsAtZero)
{
    totaux.SetBudgetAmount(kLoyer, 3, 2024, 50.0);
    totaux.SetBudgetAmount(kLoyer, 1, 2025, 70.0);
    totaux.SetBudgetAmount(kLoyer, 4, 2025, 999.0);
    CPArray_T<BudgetItem> row;
    double sum = 0.0;
    totaux.GetBudgetCells(kLoyer, 3, 2024, 2, 2025, row, sum);
    ASSERT_EQ(row.GetCount(), 12u);
    EXPECT_EQ(row.GetItem(1).month, 3);
    EXPECT_DOUBLE_EQ(row.GetItem(1).amount, 50.0);
    EXPECT_EQ(row.GetItem(2).month, 4);
    EXPECT_DOUBLE_EQ(row.GetItem(2).amount, 0.0);
    EXPECT_EQ(row.GetItem(11).year, 2025);
    EXPECT_DOUBLE_EQ(row.GetItem(11).amount, 70.0);
    EXPECT_DOUBLE_EQ(sum, 120.0);
}

// Ten months typed while the disk fills after the fourth: each later amount is refused with the
// storage's error (the budget says it), the file neither holds it nor grows; once room is back,
// every amount typed again is stored.
TEST_F(BudgetAmounts, AnAmountTheDiskRefusesIsRaisedAndLeavesNoBytes)
{
    for (uint16_t month = 1; month <= 10; ++month) {
        stream.mFull = month > 4;
        const int32_t length = stream.GetLength();
        if (!stream.mFull) {
            totaux.SetBudgetAmount(kLoyer, month, 2024, 10.0 * month);
            continue;
        }
        EXPECT_THROW(totaux.SetBudgetAmount(kLoyer, month, 2024, 10.0 * month), CPException) << month;
        EXPECT_EQ(stream.GetLength(), length) << month << ": a refused store leaves no bytes";
        EXPECT_DOUBLE_EQ(totaux.GetBudgetAmount(kLoyer, month, 2024), 0.0) << month;
    }
    EXPECT_EQ(StoredMonths().size(), 4u);
    stream.mFull = false;
    for (uint16_t month = 5; month <= 10; ++month)
        totaux.SetBudgetAmount(kLoyer, month, 2024, 10.0 * month);
    for (uint16_t month = 1; month <= 10; ++month)
        EXPECT_DOUBLE_EQ(totaux.GetBudgetAmount(kLoyer, month, 2024), 10.0 * month) << month;
}
