/*
 * Checks the life of a selection mask: its initial values, the ownership of its id lists through
 * copy, assignment, move and reset, and a round trip through a criteria list that holds names
 * instead of ids. The fixed-size image and the list handles are checked apart, because a copy must
 * have an equal image but handles of its own.
 */
#include "model/totals/VRLSelectionMask.h"

#include "foundation/CPArray.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

TEST(SelectionMask, FreshMaskHoldsTheInitialValues)
{
    VRLSelectionMask mask;
    EXPECT_EQ(mask.labelMode, 4);
    EXPECT_EQ(mask.labelConnector, 1);
    EXPECT_EQ(mask.label[0], 0);
    // 1 is the value that restricts nothing, the same as kModeAll for the amount mode; labelMode
    // is the exception, starting at 4.
    for (int16_t mode : {mask.amountMode, mask.amountKind, mask.dateMode, mask.pieceMode, mask.vatAmountMode,
                         mask.vatAmountKind, mask.pointedDateMode, mask.statementMode, mask.searchMode})
        EXPECT_EQ(mode, 1);
    EXPECT_EQ(mask.planned + mask.committed + mask.ticked, 3);
    for (uint8_t month : mask.months)
        EXPECT_EQ(month, 1);
    EXPECT_EQ(mask.splitLines, 1);
    EXPECT_EQ(mask.modes, nullptr);
    EXPECT_EQ(mask.projects, nullptr);
    // The image's list slots never hold a handle.
    EXPECT_EQ(mask.modesSlot, 0);
    EXPECT_EQ(mask.projectsSlot, 0);
}

TEST(SelectionMask, CopiesOwnTheirListsAndNeverShareThem)
{
    VRLSelectionMask source;
    source.amountMode = VRLSelectionMask::kModeBetween;
    source.amountLow = 10.0;
    source.categories = IdList({0, 7});
    source.projects = IdList({3});

    VRLSelectionMask copy(source);
    // The images are equal although the handles differ, so the handles cannot be part of the
    // compared bytes.
    EXPECT_EQ(std::memcmp(copy.ImageBytes(), source.ImageBytes(), VRLSelectionMask::kRecordSize), 0);
    EXPECT_NE(copy.categories, source.categories);
    EXPECT_EQ(Ids(copy.categories), (std::vector<int16_t>{0, 7}));
    EXPECT_EQ(Ids(copy.projects), (std::vector<int16_t>{3}));
    EXPECT_EQ(copy.modes, nullptr);

    VRLSelectionMask assigned;
    assigned.modes = IdList({1});
    // The target already owns a modes list that the source lacks. Assignment must replace it with
    // null, not merge the two masks.
    assigned = source;
    EXPECT_EQ(assigned.modes, nullptr);
    EXPECT_EQ(Ids(assigned.categories), (std::vector<int16_t>{0, 7}));
    const auto& self = assigned;
    // Self-assignment must not free the lists before they have been copied.
    assigned = self;
    EXPECT_EQ(Ids(assigned.categories), (std::vector<int16_t>{0, 7}));

    source.FreeHandles();
    EXPECT_EQ(source.categories, nullptr);
    EXPECT_EQ(Ids(copy.categories), (std::vector<int16_t>{0, 7}));

    VRLSelectionMask moved(std::move(copy));
    // The source of a move has to give up its handle, otherwise two masks would own the same list.
    EXPECT_EQ(copy.categories, nullptr);
    EXPECT_EQ(Ids(moved.categories), (std::vector<int16_t>{0, 7}));
    moved.Init();
    EXPECT_EQ(moved.categories, nullptr);
    EXPECT_EQ(moved.amountMode, VRLSelectionMask::kModeAll);
}

TEST(SelectionMask, AccountFormsWorkWithTheAccountsNames)
{
    MemoryCompteFiles files;
    MemoryCompte account(files);
    for (auto [id, text] : {std::pair<int16_t, const char*>{3, "Loyer"}, {8, "Impôts"}}) {
        Str255 name = Str255::FromUtf8(text);
        Categorie category;
        account.GetCategoriesSet().AddRecord(id, name, InitCategorie(category), nullptr);
    }
    VRLSelectionMask mask;
    // Deliberately not in ascending order: names and ids are expected to come back as 8 then 3, so
    // the order of the list is kept.
    mask.categories = IdList({8, 3});
    Handle list = nullptr;
    mask.EncodeWithDizoroDets(list, account);
    CPStackHandle owned(list);
    const auto criteria = Decode(list);
    ASSERT_FALSE(criteria.empty());
    EXPECT_EQ(criteria[0].key, 1100);
    // The ô is the single byte F4 here, not the two bytes of UTF-8, so the name is in the
    // account's one-byte encoding.
    EXPECT_EQ(TextOf(criteria[0].Members()[0].second), "Imp\xF4ts");

    VRLSelectionMask read;
    ASSERT_TRUE(read.DecodeWithDizoroDets(list, account));
    EXPECT_EQ(Ids(read.categories), (std::vector<int16_t>{8, 3}));
    // A null list is refused, and the next line checks that the ids read before are still there.
    EXPECT_FALSE(read.DecodeWithDizoroDets(nullptr, account));
    EXPECT_EQ(Ids(read.categories), (std::vector<int16_t>{8, 3}));
}
