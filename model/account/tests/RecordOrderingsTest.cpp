#include "model/account/RecordOrderings.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(RecordOrderings, AmountsSortDebitsNearestZeroFirst)
{
    std::vector<double> amounts = {80.0, 0.0, -50.0, 5.0, -10.0};
    std::sort(amounts.begin(), amounts.end(), [](double a, double b) { return CompareAmounts(a, b) < 0; });
    EXPECT_EQ(amounts, (std::vector<double>{-10.0, -50.0, 0.0, 5.0, 80.0}));
    EXPECT_EQ(CompareAmounts(-10.0, -10.0), 0);
    EXPECT_EQ(CompareAmounts(0.0, -0.01), 1);
    EXPECT_EQ(CompareAmounts(-0.01, 0.0), -1);
}

TEST(RecordOrderings, TextsFollowFrenchCollationWithCase)
{
    const Str255 ecole = Str255::FromUtf8("école");
    const Str255 ecoleUpper = Str255::FromUtf8("École");
    const Str255 etat = Str255::FromUtf8("état");
    const Str255 zebre = Str255::FromUtf8("zèbre");
    EXPECT_EQ(CompareTexts(ecole.GetPtr(), zebre.GetPtr()), -1);
    EXPECT_EQ(CompareTexts(etat.GetPtr(), ecole.GetPtr()), 1);
    EXPECT_NE(CompareTexts(ecole.GetPtr(), ecoleUpper.GetPtr()), 0);
    EXPECT_EQ(CompareTexts(ecole.GetPtr(), ecole.GetPtr()), 0);
}

TEST(RecordOrderings, AbsentReferencesSortFirst)
{
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet set{storage, FourCharLo("CATE"), 4};
    const int32_t data = 0;
    Str255 alimentation = Str255::FromUtf8("Alimentation");
    Str255 banque = Str255::FromUtf8("Banque");
    set.AddRecord(3, banque, &data, sizeof data, nullptr);
    set.AddRecord(4, alimentation, &data, sizeof data, nullptr);

    EXPECT_EQ(CompareItemsByName(set, 4, set, 3), -1);
    EXPECT_EQ(CompareItemsByName(set, 3, set, 4), 1);
    EXPECT_EQ(CompareItemsByName(set, 0, set, 4), -1);
    EXPECT_EQ(CompareItemsByName(set, 4, set, 99), 1); // 99: no longer in the set
    EXPECT_EQ(CompareItemsByName(set, 0, set, 99), 0);
}

TEST(RecordOrderings, ValueMaps)
{
    const uint8_t codes[] = {1, 3, 5, 6, 2, 4, 7};
    for (uint8_t index = 1; index <= 7; ++index) {
        EXPECT_EQ(CodeFromIndex(index), codes[index - 1]);
        EXPECT_EQ(FindCodeIndex(codes[index - 1]), index);
    }
    EXPECT_EQ(CodeFromIndex(0), 1);
    EXPECT_EQ(FindCodeIndex(9), 1);

    const uint8_t kinds[] = {0, 1, 2, 3, 8, 4};
    for (uint8_t index = 1; index <= 6; ++index) {
        EXPECT_EQ(MapCodeToIndex(index), kinds[index - 1]);
        EXPECT_EQ(MapKindToIndex(kinds[index - 1]), index);
    }
    for (uint8_t kind : {5, 6, 7, 9, 200}) {
        EXPECT_EQ(MapKindToIndex(kind), 2);
    }
    EXPECT_EQ(MapCodeToIndex(7), 1);
    EXPECT_EQ(ClampChoice(2), 2);
    EXPECT_EQ(ClampChoice(4), 0);
}
