// The account's finds by number and by link: after random stores (adds, kept numbers, changes of
// number and links, deletions, a link taken off behind the store) each answers what a walk of the
// operations answers, and a find after the first walks nothing.

#include "foundation/tests/TestSeeds.h"
#include "model/account/tests/CompteOperations.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Counts the walks of the operations from the first.
class CountedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    bool GetFirstOperation(OperationRecord& record, int32_t& position) override
    {
        ++walks;
        return MemoryCompte::GetFirstOperation(record, position);
    }
    int walks = 0;
};

struct Walked {
    bool found = false;
    int32_t position = 0;
};

// The first live operation whose field `which` (0 number, 1 counterpart link, 2 transfer link)
// holds `value`, walked.
Walked Walk(VRLCompte& compte, int which, int32_t value)
{
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        const int32_t held = which == 0 ? record.header.number
                             : which == 1 ? record.counterpartNumber
                                          : record.transferLink;
        if (held == value && (which == 0 || value != 0))
            return {true, position};
    }
    return {};
}

class OperationIndex : public ::testing::Test {
protected:
    // Every value 0 to 12 of each field: the finds agree with the walk.
    void CheckAgainstWalk(uint32_t seed, int step)
    {
        for (int which = 0; which < 3; ++which)
            for (int32_t value = 0; value <= 12; ++value) {
                OperationRecord record;
                int32_t position = 0;
                const bool found = which == 0   ? mCompte.FindOperation(value, record, position)
                                   : which == 1 ? mCompte.FindOperationByLink(value, record, position)
                                                : mCompte.FindOperationByTransferLink(value, record, position);
                const Walked walked = Walk(mCompte, which, value);
                ASSERT_EQ(found, walked.found)
                    << "seed " << seed << ", step " << step << ", field " << which << ", value " << value;
                if (found) {
                    ASSERT_EQ(position, walked.position)
                        << "seed " << seed << ", step " << step << ", field " << which << ", value " << value;
                }
            }
    }

    MemoryCompteFiles mFiles;
    CountedCompte mCompte{mFiles};
};

TEST_F(OperationIndex, FindsAgreeWithTheWalkAfterRandomStores)
{
    for (const uint32_t seed : TestSeeds({1, 2, 3, 4})) {
        std::printf("OperationIndex seed %u\n", seed);
        std::mt19937 random(seed);
        const auto draw = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        for (int step = 0; step < 400; ++step) {
            const std::vector<int32_t> live = AllOperationPositions(mCompte);
            const int kind = live.empty() ? 0 : draw(6);
            OperationRecord record;
            InitOperationForCompte(record, mCompte, false);
            if (kind == 0 || kind == 1) {
                // A new operation, or one re-added under a number it draws (numbers repeat).
                record.counterpartNumber = draw(3) == 0 ? draw(12) + 1 : 0;
                record.transferLink = draw(3) == 0 ? draw(12) + 1 : 0;
                record.amount = -1.0 - draw(50);
                record.header.number = draw(12) + 1;
                int32_t position = 0;
                mCompte.AddOperation(record, position, kind == 1);
            } else if (kind == 2 || kind == 3) {
                // A link or number changed, or the block deleted through a change of its flag.
                const int32_t position = live[size_t(draw(int(live.size())))];
                mCompte.GetOperationAt(position, record);
                switch (draw(4)) {
                case 0:
                    record.counterpartNumber = draw(13);
                    break;
                case 1:
                    record.transferLink = draw(13);
                    break;
                case 2:
                    record.header.number = draw(12) + 1;
                    break;
                default:
                    record.header.flag = kBlockDeleted;
                    break;
                }
                mCompte.ModifyOperation(position, record);
            } else if (kind == 4) {
                mCompte.DeleteOperation(live[size_t(draw(int(live.size())))]);
            } else {
                // A link taken off behind the store: a find never answers a block that no longer
                // holds what it looks for.
                const int32_t position = live[size_t(draw(int(live.size())))];
                mCompte.GetOperationAt(position, record);
                record.counterpartNumber = 0;
                mFiles.blocks.Rewrite(position, &record, int32_t(sizeof record));
            }
            CheckAgainstWalk(seed, step);
        }
    }
}

TEST_F(OperationIndex, AFindAfterTheFirstWalksNothing)
{
    for (int32_t i = 0; i < 50; ++i) {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        record.counterpartNumber = i % 2 == 0 ? 1000 + i : 0;
        record.transferLink = i % 3 == 0 ? 2000 + i : 0;
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
    }
    OperationRecord record;
    int32_t position = 0;
    ASSERT_TRUE(mCompte.FindOperationByLink(1010, record, position));
    const int walks = mCompte.walks;
    OperationRecord added;
    InitOperationForCompte(added, mCompte, false);
    added.counterpartNumber = 5000;
    int32_t addedAt = 0;
    mCompte.AddOperation(added, addedAt, false);
    for (int32_t i = 0; i < 50; ++i) {
        EXPECT_EQ(mCompte.FindOperationByLink(1000 + i, record, position), i % 2 == 0);
        EXPECT_EQ(mCompte.FindOperationByTransferLink(2000 + i, record, position), i % 3 == 0);
    }
    ASSERT_TRUE(mCompte.FindOperationByLink(5000, record, position));
    EXPECT_EQ(position, addedAt);
    ASSERT_TRUE(mCompte.FindOperation(added.header.number, record, position));
    EXPECT_EQ(position, addedAt);
    mCompte.DeleteOperation(addedAt);
    EXPECT_FALSE(mCompte.FindOperationByLink(5000, record, position));
    EXPECT_EQ(mCompte.walks, walks) << "a find walked the operations";
}

} // namespace
