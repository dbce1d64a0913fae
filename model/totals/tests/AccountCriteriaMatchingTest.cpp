/*
 * Matches operations and split lines of an in-memory account against criteria lists, through the
 * forms of MatchOperationCriteria and MatchCriteria that take the account itself. A
 * VRLSelectionMask is filled first, then BuildMaskCriteria turns it into a list with the account's
 * own sets, and the list is matched last. A list reflects the mask as it was when built, so a
 * changed mask needs a new list.
 */
#include "model/totals/CriteriaMatching.h"

#include "foundation/DateFunctions.h"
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
    // The stored record is read back because the split lines are made from it and its number finds
    // them again further down.
    compte.GetOperationAt(position, operation);
    // The lines share out the whole -100: -60 stays in the operation's category 2 and -40 goes to
    // category 1, the one the mask asks for.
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
    // The operation's own category is 2, so the match can come only from its -40 line.
    EXPECT_TRUE(MatchOperationCriteria(compte, operation, list));

    // Without split lines the operation's own category decides, and 2 is not 1.
    mask.splitLines = 0;
    Handle withoutLines = nullptr;
    BuildMaskCriteria(mask, withoutLines, &compte.GetCategoriesSet(), &compte.GetAffectationsSet(),
                      &compte.GetModesSet());
    CPStackHandle ownedWithout(withoutLines);
    EXPECT_FALSE(MatchOperationCriteria(compte, operation, withoutLines));

    SousOperationRecord first;
    int32_t linePosition = 0;
    ASSERT_TRUE(compte.GetFirstSousOperation(operation.header.number, first, linePosition));
    // The next line is asked for with the first line's record and position, so that the walk goes
    // on from there.
    SousOperationRecord second = first;
    ASSERT_TRUE(compte.GetNextSousOperation(operation.header.number, second, linePosition));
    // MatchCriteria judges one split line at a time: the list that refused the operation refuses
    // its -60 line and accepts its -40 line.
    EXPECT_FALSE(MatchCriteria(compte, operation, first, withoutLines));
    EXPECT_TRUE(MatchCriteria(compte, operation, second, withoutLines));
}

// A day asked of a date criterion holds every moment of that day: an operation made at noon or at
// the day's last second (a deposit or a tick stamps the moment) is of the day, for "equal",
// "between" and "at most" alike; the next day's first second is not.
TEST(AccountCriteriaMatching, ADayHoldsEveryTimeOfThatDay)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.Initialise(false);
    using M = VRLSelectionMask;
    const int32_t day = MakeDate(18, 12, 2026);
    // Offsets are counted in seconds from the day's first second, so at(-1) is the last second of
    // 17 December and at(86400) the first of 19 December.
    const auto at = [day](int64_t seconds) { return SecondsToDate(DateToSeconds(day) + seconds); };
    struct Case {
        int32_t moment;
        bool inDay;
    };
    const Case cases[] = {
        {at(0), true}, {at(12 * 3600), true}, {at(86399), true}, {at(86400), false}, {at(-1), false}};
    for (const int16_t mode : {M::kModeEqual, M::kModeBetween, M::kModeAtMost, M::kModeAtLeast})
        for (const bool pointed : {false, true})
            for (const Case& c : cases) {
                VRLSelectionMask mask;
                mask.ticked = 0;
                // References pick the date under test, so that one body serves both the
                // operation's date and its pointed date.
                int16_t& fieldMode = pointed ? mask.pointedDateMode : mask.dateMode;
                uint8_t* low = pointed ? mask.pointedDateLow : mask.dateLow;
                uint8_t* high = pointed ? mask.pointedDateHigh : mask.dateHigh;
                fieldMode = mode;
                // Both bounds name the same day: "between" must then span that whole day, not a
                // single moment.
                SetPString(low, "18/12/2026");
                SetPString(high, "18/12/2026");
                Handle list = nullptr;
                BuildMaskCriteria(mask, list, &compte.GetCategoriesSet(), &compte.GetAffectationsSet(),
                                  &compte.GetModesSet());
                CPStackHandle owned(list);
                OperationRecord operation;
                InitOperation(operation);
                // In the pointed runs the operation's date is a fixed 1 December, which the mask
                // leaves unrestricted.
                operation.date = StoredDate(pointed ? MakeDate(1, 12, 2026) : c.moment);
                operation.pointedDate = StoredDate(pointed ? c.moment : 0);
                // The open-ended modes also take the neighbour on their open side: "at most"
                // accepts at(-1) and "at least" accepts at(86400).
                const bool expected = mode == M::kModeAtMost    ? c.inDay || c.moment == at(-1)
                                      : mode == M::kModeAtLeast ? c.inDay || c.moment == at(86400)
                                                                : c.inDay;
                EXPECT_EQ(MatchOperationCriteria(compte, operation, list), expected)
                    << "mode " << mode << (pointed ? " pointed" : " date") << " at "
                    << DateDifference(c.moment, day);
            }
}
