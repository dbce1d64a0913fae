#include "model/totals/CriteriaMatching.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include <gtest/gtest.h>

// The account forms find names in the account's own sets and split lines through its walk.
TEST(AccountCriteriaMatching, SplitLinesAndNamesComeFromTheAccount)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.Initialise(false);
    Str255 loyer = Str255::FromUtf8("Loyer");
    Str255 courses = Str255::FromUtf8("Courses");
    compte.GetCategoriesSet().AddRecord(1, loyer, Categorie{}, nullptr);
    compte.GetCategoriesSet().AddRecord(2, courses, Categorie{}, nullptr);

    OperationRecord operation;
    InitOperation(operation);
    operation.amount = -100.0;
    operation.categoryId = 2;
    int32_t position = 0;
    compte.AddOperation(operation, position, false);
    compte.GetOperationAt(position, operation);
    for (const auto& [amount, category] : {std::pair{-60.0, int16_t{2}}, std::pair{-40.0, int16_t{1}}}) {
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = amount;
        line.categoryId = category;
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition);
    }
    compte.GetOperationAt(position, operation);

    VRLSelectionMask mask;
    mask.categories = IdList({1});
    mask.ticked = 0;
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, &compte.GetCategoriesSet(), &compte.GetAffectationsSet(),
                      &compte.GetModesSet());
    CPStackHandle owned(list);
    EXPECT_TRUE(MatchOperationCriteria(compte, operation, list));

    mask.splitLines = 0;
    Handle withoutLines = nullptr;
    BuildMaskCriteria(mask, withoutLines, &compte.GetCategoriesSet(), &compte.GetAffectationsSet(),
                      &compte.GetModesSet());
    CPStackHandle ownedWithout(withoutLines);
    EXPECT_FALSE(MatchOperationCriteria(compte, operation, withoutLines));

    SousOperationRecord first;
    int32_t linePosition = 0;
    ASSERT_TRUE(compte.GetFirstSousOperation(operation.header.number, first, linePosition));
    SousOperationRecord second = first;
    ASSERT_TRUE(compte.GetNextSousOperation(operation.header.number, second, linePosition));
    EXPECT_FALSE(MatchCriteria(compte, operation, first, withoutLines));
    EXPECT_TRUE(MatchCriteria(compte, operation, second, withoutLines));
}
