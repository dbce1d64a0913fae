/*
 * Checks that a selection mask turned into a criteria list by BuildMaskCriteria keeps its meaning
 * when ReadMaskCriteria turns the list back into a mask. Most tests send a mask through both
 * calls, then compare its fields or build a second list from the mask read and compare the bytes.
 * Others assemble a list by hand or damage a good one, to see how the reader treats repeated,
 * unmatched or broken content. The fixture's record sets serve both directions, because listed
 * records are matched by name on reading.
 */
#include "model/totals/MaskCriteriaReading.h"

#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using M = VRLSelectionMask;

// Affectations stay empty, so the set is passed along without holding any record.
class MaskReading : public testing::Test {
protected:
    MaskReading()
    {
        mCategories.Add(3, "Loyer");
        mCategories.Add(4, "Alimentation");
        mModes.Add(2, "Chèque");
    }

    // Returns a copy of the bytes, so the result stays usable after the list itself has gone out
    // of scope. Two masks count as equal in these tests when their bytes are the same.
    Bytes BuildBytes(const VRLSelectionMask& mask)
    {
        Handle list = nullptr;
        BuildMaskCriteria(mask, list, &mCategories.Set(), &mAffectations.Set(), &mModes.Set());
        CPStackHandle owned(list);
        return BytesOf(list);
    }

    // Reads into a fresh mask, so a field the reader does not fill shows its default and not the
    // value of the mask passed in.
    VRLSelectionMask RoundTrip(const VRLSelectionMask& mask)
    {
        Handle list = nullptr;
        BuildMaskCriteria(mask, list, &mCategories.Set(), &mAffectations.Set(), &mModes.Set());
        CPStackHandle owned(list);
        VRLSelectionMask read;
        // An EXPECT is needed here because the ASSERT macros return without a value and cannot be
        // used in a function that returns a mask. After a failure the caller's comparisons still
        // run.
        EXPECT_TRUE(ReadMaskCriteria(list, read, &mCategories.Set(), &mAffectations.Set(), &mModes.Set()));
        return read;
    }

    NamedSet mCategories{"CATE"};
    NamedSet mAffectations{"AFFE"};
    NamedSet mModes{"MODE"};
};

// Takes a Pascal string field, whose first byte is the length.
std::string Text(const uint8_t* field)
{
    return Str255(field).ToUtf8();
}

} // namespace

TEST_F(MaskReading, EveryAmountModeAndKindBuildsTheSameCriteriaAgain)
{
    // Expenses are given as negative amounts and incomes as positive ones, while the open kind
    // gets ranges on both sides of 0, across it and at 0 itself.
    struct Bounds {
        int16_t kind;
        double first, second;
    } bounds[] = {{M::kKindAny, 10, 20},      {M::kKindAny, -20, 20},   {M::kKindAny, -20, 0},
                  {M::kKindAny, -5, -1},      {M::kKindAny, 0, 0},      {M::kKindExpense, -20, -10},
                  {M::kKindExpense, -100, 0}, {M::kKindIncome, 10, 20}, {M::kKindIncome, 0, 50}};
    for (const Bounds& b : bounds) {
        // The loop relies on the mode constants being consecutive from kModeAll to kModeAtMost.
        for (int16_t mode = M::kModeAll; mode <= M::kModeAtMost; ++mode) {
            SCOPED_TRACE(testing::Message() << "kind " << b.kind << " mode " << mode << " " << b.first);
            // An income equal to (or at most) 0 is the amount 0: it reads back as that magnitude.
            const bool incomeZero = b.kind == M::kKindIncome && b.first == 0.0;
            if (incomeZero && (mode == M::kModeEqual || mode == M::kModeDifferent || mode == M::kModeAtMost))
                continue;
            VRLSelectionMask mask;
            mask.amountMode = mode;
            mask.amountKind = b.kind;
            mask.amountLow = b.first;
            mask.amountHigh = b.second;
            // The VAT amount gets the same mode, kind and bounds.
            mask.vatAmountMode = mode;
            mask.vatAmountKind = b.kind;
            mask.vatAmountLow = b.first;
            mask.vatAmountHigh = b.second;
            // The lists are compared and not the fields, because different masks can stand for one
            // condition: the open kind outside −20 to 0 reads back as an expense, as the next test
            // shows.
            EXPECT_EQ(BuildBytes(RoundTrip(mask)), BuildBytes(mask));
        }
    }
}

TEST_F(MaskReading, AmountFieldsReadBackAsTheUserSetThem)
{
    struct Case {
        int16_t mode, kind;
        double first, second;
        // What is expected after reading. It differs from what was set in one row, where the open
        // kind with bounds −20 and 0 comes back as an expense.
        int16_t readMode, readKind;
    } cases[] = {{M::kModeAtLeast, M::kKindExpense, -100, 0, M::kModeAtLeast, M::kKindExpense},
                 {M::kModeBetween, M::kKindExpense, -20, -10, M::kModeBetween, M::kKindExpense},
                 {M::kModeNotBetween, M::kKindAny, -20, 0, M::kModeNotBetween, M::kKindExpense},
                 {M::kModeAll, M::kKindIncome, 0, 0, M::kModeAll, M::kKindIncome},
                 {M::kModeAtMost, M::kKindIncome, 50, 0, M::kModeAtMost, M::kKindIncome}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        VRLSelectionMask mask;
        mask.amountMode = c.mode;
        mask.amountKind = c.kind;
        mask.amountLow = c.first;
        mask.amountHigh = c.second;
        const VRLSelectionMask read = RoundTrip(mask);
        EXPECT_EQ(read.amountMode, c.readMode);
        EXPECT_EQ(read.amountKind, c.readKind);
        // The sign survives too: an expense set at −100 reads back as −100, not as 100.
        EXPECT_EQ(read.amountLow, c.first);
        // The upper bound has a meaning in the two range modes; elsewhere its value after reading
        // is left open.
        if (c.mode == M::kModeBetween || c.mode == M::kModeNotBetween) {
            EXPECT_EQ(read.amountHigh, c.second);
        }
    }
}

TEST_F(MaskReading, EveryOtherFieldReadsBack)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    mask.planned = 0;
    mask.dateMode = M::kModeBetween;
    SetText(mask.dateLow, "01/02/24");
    // A range with an empty upper bound must stay a range, with the empty text kept.
    SetText(mask.dateHigh, "");
    mask.pointedDateMode = M::kModeAtLeast;
    SetText(mask.pointedDateLow, "DebM(Mois()-1;An())+Jour()*0+12"); // 31 characters
    mask.pieceMode = M::kModeNotBetween;
    SetText(mask.pieceLow, "100");
    SetText(mask.pieceHigh, "1234567");
    mask.statementMode = M::kModeAtMost;
    SetText(mask.statementLow, "12345");
    // The array counts from 0, so index 11 is the twelfth month; index 10 is checked below to
    // catch a shift by one.
    mask.months[11] = 0;
    // The fixture has no category record with id 0, yet the id must come back beside 4 and not
    // drop out as unmatched.
    mask.categories = IdList({0, 4});
    mask.modes = IdList({2});
    mask.labelConnector = 1;
    SetText(mask.label, "a¬b¬c");

    const VRLSelectionMask read = RoundTrip(mask);
    EXPECT_EQ(read.splitLines, 0);
    EXPECT_EQ(read.planned, 0);
    EXPECT_EQ(read.committed, 1);
    EXPECT_EQ(read.dateMode, M::kModeBetween);
    EXPECT_EQ(Text(read.dateLow), "01/02/24");
    EXPECT_EQ(Text(read.dateHigh), "");
    EXPECT_EQ(read.pointedDateMode, M::kModeAtLeast);
    // SetText cuts long text without notice, so comparing the two fields would pass even on a
    // shortened expression; the length shows it went through whole.
    EXPECT_EQ(read.pointedDateLow[0], 31);
    EXPECT_EQ(Text(read.pointedDateLow), Text(mask.pointedDateLow));
    EXPECT_EQ(read.pieceMode, M::kModeNotBetween);
    EXPECT_EQ(Text(read.pieceHigh), "1234567");
    EXPECT_EQ(read.statementMode, M::kModeAtMost);
    EXPECT_EQ(Text(read.statementLow), "12345");
    EXPECT_EQ(read.months[11], 0);
    EXPECT_EQ(read.months[10], 1);
    EXPECT_EQ(Ids(read.categories), (std::vector<int16_t>{0, 4}));
    EXPECT_EQ(Ids(read.modes), (std::vector<int16_t>{2}));
    // A list that was never set comes back as null, not as an empty list.
    EXPECT_EQ(read.affectations, nullptr);
    EXPECT_EQ(read.labelConnector, 1);
    EXPECT_EQ(Text(read.label), "a¬b¬c");
    EXPECT_EQ(BuildBytes(read), BuildBytes(mask));

    // Both values of the flag are tried, so that neither can pass merely by being the default.
    mask.splitLines = 1;
    EXPECT_EQ(RoundTrip(mask).splitLines, 1);
}

TEST_F(MaskReading, NamesResolveInTheReadingSetAndDeletedOnesDropOut)
{
    VRLSelectionMask mask;
    mask.categories = IdList({3, 4});
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, &mCategories.Set(), nullptr, nullptr);
    CPStackHandle owned(list);

    NamedSet other("CATE");
    // The name differs in case and the id is new: category 3 comes back as 30, while 4, whose name
    // this set lacks, is dropped.
    other.Add(30, "LOYER");
    VRLSelectionMask read;
    ASSERT_TRUE(ReadMaskCriteria(list, read, &other.Set(), nullptr, nullptr));
    EXPECT_EQ(Ids(read.categories), (std::vector<int16_t>{30}));

    NamedSet none("CATE");
    // The mask is reused and still holds 30, so the null below also shows that a criterion with no
    // match left clears the old list.
    ASSERT_TRUE(ReadMaskCriteria(list, read, &none.Set(), nullptr, nullptr));
    EXPECT_EQ(read.categories, nullptr);
}

TEST_F(MaskReading, NegatedStateReadsAsTheOtherTwo)
{
    Handle list = TypedValueList::Create();
    CPStackHandle owned(list);
    AddStatesCriterion(list, kCriterionEtat, true, true, false);
    VRLSelectionMask read;
    ASSERT_TRUE(ReadMaskCriteria(list, read, nullptr, nullptr, nullptr));
    EXPECT_EQ(read.planned, 1);
    EXPECT_EQ(read.committed, 1);
    EXPECT_EQ(read.ticked, 0);
    // The list holds a states criterion and nothing else, so these three values are what the
    // reader gives fields the list does not mention.
    EXPECT_EQ(read.splitLines, 0);
    EXPECT_EQ(read.labelMode, 4);
    EXPECT_EQ(read.searchMode, 1);
}

TEST_F(MaskReading, LaterCriterionOfAKeyWins)
{
    Handle list = TypedValueList::Create();
    CPStackHandle owned(list);
    const int16_t categories[] = {3, 4};
    for (int16_t id : categories) {
        // Each id gets a criterion of its own, giving two with the same key. The result is 4
        // alone, neither the first one's 3 nor both together.
        Handle ids = IdList({id});
        AddRecordListCriterion(list, kCriterionCategorie, &mCategories.Set(), ids);
        DisposeHandle(ids);
    }
    VRLSelectionMask read;
    ASSERT_TRUE(ReadMaskCriteria(list, read, &mCategories.Set(), nullptr, nullptr));
    EXPECT_EQ(Ids(read.categories), (std::vector<int16_t>{4}));
}

TEST_F(MaskReading, DamagedListLeavesTheMaskAsItWas)
{
    VRLSelectionMask mask;
    mask.planned = 0;
    mask.categories = IdList({4});
    SetText(mask.label, "loyer");
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, &mCategories.Set(), nullptr, nullptr);
    CPStackHandle owned(list);
    const Bytes good = BytesOf(list);

    // The target starts with values of its own, so a reader that cleared or filled the mask before
    // finding the damage would be caught. It is shared by the calls below, and each must leave it
    // intact.
    VRLSelectionMask target;
    target.amountMode = M::kModeEqual;
    target.modes = IdList({2});
    auto expectUntouched = [&](Handle damaged) {
        EXPECT_FALSE(ReadMaskCriteria(damaged, target, &mCategories.Set(), nullptr, nullptr));
        EXPECT_EQ(target.amountMode, M::kModeEqual);
        EXPECT_EQ(Ids(target.modes), (std::vector<int16_t>{2}));
    };
    expectUntouched(nullptr);
    // The cuts fall near the start, a little further in, and one byte before the end, where nearly
    // the whole list is still readable.
    for (size_t cut : {size_t(2), size_t(10), good.size() - 1}) {
        CPStackHandle truncated(NewHandleFromData(good.data(), uint32_t(cut)));
        expectUntouched(truncated.GetHandle());
    }
    Bytes longCount = good;
    // Here no bytes are missing; the count alone is raised, so that it promises more criteria than
    // the data holds.
    longCount[2] = 9;
    CPStackHandle counted(NewHandleFromData(longCount.data(), uint32_t(longCount.size())));
    expectUntouched(counted.GetHandle());
}
