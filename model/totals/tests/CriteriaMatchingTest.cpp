/*
 * Checks criteria matching from its parts up: comparisons of dates and amounts, the reading of
 * date texts, then whole masks. In the mask tests a VRLSelectionMask becomes a criteria list
 * through BuildMaskCriteria, and the list is matched against an operation, or one split line,
 * through a CriteriaMatchContext that leads to the fixture's sets and split lines. Split lines
 * must therefore be added before the match that should see them. The frozen clock is shared beyond
 * a single test, so whoever sets it has to release it. The last tests alter a list's bytes and
 * expect it to match nothing.
 */
#include "model/totals/CriteriaMatching.h"

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace {

using M = VRLSelectionMask;

// One account's operations with their split lines, and the sets that name its records.
class MaskMatching : public testing::Test {
protected:
    // The context holds pointers to the fixture's sets and a callback that captures `this`, so it
    // is usable only as long as the fixture lives.
    MaskMatching()
    {
        mCategories.Add(1, "Loyer");
        mCategories.Add(2, "ALIMENTATION");
        mModes.Add(5, "Carte");
        mContext.categories = &mCategories.Set();
        mContext.affectations = &mAffectations.Set();
        mContext.modes = &mModes.Set();
        // Offers the operation's lines in the order they were added and stops at the first one the
        // visitor accepts. An operation without lines gives an empty vector, hence false.
        mContext.findSplitLine = [this](const OperationRecord& operation,
                                        const CriteriaMatchContext::SplitLineVisit& visit) {
            // The unary plus turns the stored number into a plain value that can serve as the
            // map's key.
            for (const SousOperationRecord& line : mSplitLines[+operation.header.number]) {
                if (visit(line))
                    return true;
            }
            return false;
        };
    }
    // Releases the clock even when a test ends early on a failed assertion; otherwise later tests
    // would run at the frozen time.
    ~MaskMatching() override { port::SetFrozenLocalTime(std::nullopt); }

    // Every operation gets a new number, because split lines are filed under it: two operations
    // sharing one would share their lines. The date, 15 March 2024, and month 3 agree, and the
    // tests below count on them.
    OperationRecord Operation(double amount, const char* label = "")
    {
        OperationRecord operation;
        InitOperation(operation);
        operation.header.number = ++mLastNumber;
        operation.amount = amount;
        operation.date = StoredDate(MakeDate(15, 3, 2024));
        operation.month = 3;
        SetText(operation.label, label);
        return operation;
    }

    // The reference points into a vector and may dangle once another line is added to the same
    // operation, so the tests use it within the same statement.
    SousOperationRecord& AddSplitLine(const OperationRecord& parent, double amount)
    {
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = amount;
        return mSplitLines[+parent.header.number].emplace_back(line);
    }

    // The mask's criteria list, built against `sets` (by default this account's).
    Handle Criteria(const VRLSelectionMask& mask, NamedSet* categories = nullptr)
    {
        Handle list = nullptr;
        BuildMaskCriteria(mask, list, categories != nullptr ? &categories->Set() : &mCategories.Set(),
                          &mAffectations.Set(), &mModes.Set());
        // The fixture keeps the list until the test ends, so callers may hold the bare handle and
        // must not free it.
        mLists.emplace_back(std::make_unique<CPStackHandle>(list));
        return list;
    }

    // Builds a new list at each call, so a mask edited between two calls is matched as it now
    // stands.
    bool Matches(const VRLSelectionMask& mask, const OperationRecord& operation)
    {
        return MatchOperationCriteria(mContext, operation, Criteria(mask));
    }

    NamedSet mCategories{"CATE"};
    NamedSet mAffectations{"AFFE"};
    NamedSet mModes{"MODE"};
    CriteriaMatchContext mContext;
    std::map<int32_t, std::vector<SousOperationRecord>> mSplitLines;
    std::vector<std::unique_ptr<CPStackHandle>> mLists;
    int32_t mLastNumber = 0;
};

} // namespace

TEST(CriteriaComparisons, DatesAndAmountsByOperator)
{
    // Comparison 1 needs a zero difference, 2 a positive one, 3 zero or more and 6 zero or less; 0
    // and 4 accept nothing. The last row needs the full 64 bits: cut to 32, a difference of 1 <<
    // 32 would become 0 and fail comparison 2.
    struct DateCase {
        int64_t difference;
        int8_t comparison;
        bool expected;
    } dates[] = {{0, 1, true},
                 {1, 1, false},
                 {1, 2, true},
                 {0, 2, false},
                 {0, 3, true},
                 {-1, 3, false},
                 {0, 5, true},
                 {0, 6, true},
                 {-5, 6, true},
                 {5, 6, false},
                 {0, 4, false},
                 {0, 0, false},
                 {int64_t(1) << 32, 2, true}};
    for (const DateCase& c : dates)
        EXPECT_EQ(CompareDateDifference(c.difference, c.comparison), c.expected)
            << c.difference << " op " << int(c.comparison);

    // Equality is judged after rounding to two decimals: 10.004 becomes 10.00 and equals 10.0,
    // while 10.005 becomes 10.01 and does not. Comparisons 2 and 3 see a thousandth of difference,
    // and 6 lets 10.0001 pass as at most 10.0 but not 10.001.
    struct AmountCase {
        double value, criterion;
        int8_t comparison;
        bool expected;
    } amounts[] = {{10.0, 10.004, 1, true},  {10.0, 10.005, 1, false}, {10.01, 10.005, 1, true},
                   {10.0, 10.0, 2, false},   {10.001, 10.0, 2, true},  {10.0, 10.0, 3, true},
                   {9.999, 10.0, 3, false},  {10.0, 10.0, 6, true},    {10.0001, 10.0, 6, true},
                   {10.001, 10.0, 6, false}, {10.0, 10.0, 4, false},   {-10.0, -10.004, 1, true}};
    for (const AmountCase& c : amounts)
        EXPECT_EQ(CompareAmount(c.value, c.criterion, c.comparison), c.expected)
            << c.value << " / " << c.criterion << " op " << int(c.comparison);
}

TEST(CriteriaComparisons, AmountsRoundToTheOpenGroupsDecimals)
{
    // CompareAmount is not given the group: it takes the decimals from the one that is open, which
    // is this one while it lives.
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(0);
    // With no decimals 10.4 rounds to 10 and 10.5 to 11; halves go away from zero, so -10.5
    // becomes -11.
    EXPECT_TRUE(CompareAmount(10.0, 10.4, kCompareEqual));
    EXPECT_TRUE(CompareAmount(11.0, 10.5, kCompareEqual));
    EXPECT_TRUE(CompareAmount(-11.0, -10.5, kCompareEqual));
    groupe.SetAmountDecimals(3);
    // At three decimals 10.004 stays apart from 10, though two decimals would make them equal.
    EXPECT_FALSE(CompareAmount(10.0, 10.004, kCompareEqual));
}

TEST(CriteriaComparisons, DateTextsAndFormulasBecomeDates)
{
    // One in the morning rather than midnight: the fallback `now` then differs from every whole
    // date, and a text read as 20 March could not pass for a refused one.
    port::SetFrozenLocalTime(DateToSeconds(MakeDate(20, 3, 2024)) + 3600);
    const int32_t now = GetCurrentDateTime();
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("01/02/2024").GetPtr()), MakeDate(1, 2, 2024));
    // Formulas give whole days although the clock stands at 01:00: the first of the month, and the
    // day before.
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("DebM()").GetPtr()), MakeDate(1, 3, 2024));
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("Date()-1").GetPtr()), MakeDate(19, 3, 2024));
    // Text that gives no date falls back to the current moment: words, a day that February lacks,
    // a number far beyond any date.
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("pas une date").GetPtr()), now);
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("31/02/2024").GetPtr()), now);
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("1e30").GetPtr()), now);
    // A date text is one whole date or none: never 14/12/2007.
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("14/127/26").GetPtr()), now);
    // A year of two digits is completed, here 60 to 2060.
    EXPECT_EQ(CriterionTextToDate(Str255::FromUtf8("01/01/60").GetPtr()), MakeDate(1, 1, 2060));
    // This test has no fixture to release the clock for it.
    port::SetFrozenLocalTime(std::nullopt);
}

TEST_F(MaskMatching, FreshMaskMatchesEveryOperation)
{
    const VRLSelectionMask mask;
    EXPECT_TRUE(Matches(mask, Operation(-12.5)));
    EXPECT_TRUE(Matches(mask, Operation(0.0)));
}

TEST_F(MaskMatching, AmountLimits)
{
    VRLSelectionMask mask;
    // With no kind chosen and both bounds positive the amount's size counts, so an expense of -15
    // lies between 10 and 20.
    mask.amountMode = M::kModeBetween;
    mask.amountLow = 10;
    mask.amountHigh = 20;
    EXPECT_TRUE(Matches(mask, Operation(-15)));
    EXPECT_TRUE(Matches(mask, Operation(15)));
    EXPECT_FALSE(Matches(mask, Operation(25)));

    mask.amountLow = -20;
    mask.amountHigh = 20;
    EXPECT_TRUE(Matches(mask, Operation(-15)));
    EXPECT_FALSE(Matches(mask, Operation(-25)));

    // Zero belongs to both kinds: it passes as an expense and as an income.
    VRLSelectionMask expenses;
    expenses.amountKind = M::kKindExpense;
    EXPECT_TRUE(Matches(expenses, Operation(-3)));
    EXPECT_TRUE(Matches(expenses, Operation(0.0)));
    EXPECT_FALSE(Matches(expenses, Operation(3)));
    VRLSelectionMask income;
    income.amountKind = M::kKindIncome;
    EXPECT_TRUE(Matches(income, Operation(0.0)));
    EXPECT_FALSE(Matches(income, Operation(-3)));

    // Mode 5 is the exact complement of mode 4, bounds included.
    for (int16_t kind : {M::kKindAny, M::kKindExpense, M::kKindIncome}) {
        VRLSelectionMask between;
        between.amountKind = kind;
        between.amountMode = M::kModeBetween;
        // Bounds on expenses are negative and still run from low to high, -20 to -10.
        between.amountLow = kind == M::kKindExpense ? -20 : 10;
        between.amountHigh = kind == M::kKindExpense ? -10 : 20;
        VRLSelectionMask outside(between);
        outside.amountMode = M::kModeNotBetween;
        // The amounts fall on the bounds, just beside them and well away. Exactly one of the two
        // masks must accept each, whatever the kind: 15 is no expense, so "between" refuses it for
        // that kind and "not between" must take it.
        for (double amount : {-25.0, -20.0, -15.0, -10.0, -9.99, 0.0, 9.99, 10.0, 15.0, 20.0, 20.01}) {
            const OperationRecord operation = Operation(amount);
            EXPECT_NE(Matches(between, operation), Matches(outside, operation)) << kind << " " << amount;
        }
    }
}

TEST_F(MaskMatching, DatesAndFormulaBounds)
{
    port::SetFrozenLocalTime(DateToSeconds(MakeDate(20, 3, 2024)));
    VRLSelectionMask mask;
    mask.dateMode = M::kModeAtLeast;
    SetText(mask.dateLow, "DebM()");
    // DebM() gives 1 March under the frozen clock, and the operation's 15 March comes after it.
    EXPECT_TRUE(Matches(mask, Operation(1)));
    // The same text now gives 1 April, which 15 March does not reach.
    port::SetFrozenLocalTime(DateToSeconds(MakeDate(2, 4, 2024)));
    EXPECT_FALSE(Matches(mask, Operation(1))); // evaluated again at each test

    VRLSelectionMask pointed;
    pointed.pointedDateMode = M::kModeAtMost;
    SetText(pointed.pointedDateLow, "16/03/2024");
    OperationRecord operation = Operation(1);
    // An operation that has not been given a pointed date passes an "at most" limit; one pointed
    // on 17 March, a day past it, does not.
    EXPECT_TRUE(Matches(pointed, operation));
    operation.pointedDate = StoredDate(MakeDate(17, 3, 2024));
    EXPECT_FALSE(Matches(pointed, operation));
}

TEST_F(MaskMatching, LabelAlternatives)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    SetText(mask.label, "loyer");
    // Case is ignored but accents count: "Loyer" contains "loyer", "Loyér" does not.
    EXPECT_TRUE(Matches(mask, Operation(1, "Loyer mars")));
    EXPECT_FALSE(Matches(mask, Operation(1, "Loyér mars")));

    // The ¬ sign separates two texts to look for. With connector 1 either one is enough; with
    // connector 0 the label must contain both, in any case of letters.
    SetText(mask.label, "loyer¬edf");
    mask.labelConnector = 1;
    EXPECT_TRUE(Matches(mask, Operation(1, "EDF avril")));
    EXPECT_TRUE(Matches(mask, Operation(1, "loyer")));
    EXPECT_FALSE(Matches(mask, Operation(1, "gaz")));
    mask.labelConnector = 0;
    EXPECT_FALSE(Matches(mask, Operation(1, "EDF avril")));
    EXPECT_TRUE(Matches(mask, Operation(1, "loyer + edf")));

    // A text made only of blanks matches nothing, not even a label made of the same blanks.
    SetText(mask.label, "   ");
    EXPECT_FALSE(Matches(mask, Operation(1, "   ")));
    // Ignoring case extends to accented letters, so  finds â, here in the middle of the label.
    SetText(mask.label, "CHÂTEAU");
    EXPECT_TRUE(Matches(mask, Operation(1, "Vin château")));
}

TEST_F(MaskMatching, StatesPiecesAndMonths)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    mask.ticked = 0;
    mask.pieceMode = M::kModeBetween;
    SetText(mask.pieceLow, "100");
    SetText(mask.pieceHigh, "200");
    // The array starts at zero: index 2 is month 3, which is thus refused.
    mask.months[2] = 0;
    OperationRecord operation = Operation(1);
    // Piece numbers are compared as text: "1999" sorts after "100" and before "200", so it lies
    // between them, though as a number it would not.
    SetText(operation.noPiece, "1999");
    operation.month = 4;
    EXPECT_TRUE(Matches(mask, operation));
    operation.state = 2;
    EXPECT_FALSE(Matches(mask, operation));
    operation.state = 0;
    // The state fits again, so month 3 is the one thing left to refuse the operation.
    operation.month = 3;
    EXPECT_FALSE(Matches(mask, operation));
    operation.month = 4;
    // As text "3" sorts after "200" and falls outside the range.
    SetText(operation.noPiece, "3");
    EXPECT_FALSE(Matches(mask, operation));

    VRLSelectionMask noMonth;
    // With no month left, the mask refuses all operations rather than dropping the restriction.
    std::fill(std::begin(noMonth.months), std::end(noMonth.months), 0);
    EXPECT_FALSE(Matches(noMonth, operation));
}

TEST_F(MaskMatching, RecordListsMatchByNameInAnyAccount)
{
    NamedSet group("CATE");
    group.Add(40, "Alimentation");
    group.Add(41, "Loisirs");
    VRLSelectionMask mask;
    mask.splitLines = 0;
    // Id 0 asks for operations without a category. Id 40 exists only in the other set, so it can
    // match here only through its name.
    mask.categories = IdList({0, 40});
    const Handle list = Criteria(mask, &group);

    OperationRecord operation = Operation(-8);
    EXPECT_TRUE(MatchOperationCriteria(mContext, operation, list)); // no category
    operation.categoryId = 2;                                       // "ALIMENTATION" here
    EXPECT_TRUE(MatchOperationCriteria(mContext, operation, list));
    operation.categoryId = 1;
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, list));
    // Id 9 is neither "no category" nor a name that can be looked up, so neither choice in the
    // list accepts it.
    operation.categoryId = 9; // an id without a record
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, list));

    // A deleted id drops out; alone it restricts nothing.
    mask.FreeHandles();
    // Id 77 is in no set. The previous list is freed first because the assignment replaces the
    // mask's handle. The operation still carries category 9 and passes, which shows that nothing
    // is restricted.
    mask.categories = IdList({77});
    EXPECT_TRUE(Matches(mask, operation));
    mask.FreeHandles();
    // Two missing ids behave differently from one: the criterion stays and no operation can meet
    // it.
    mask.categories = IdList({77, 78});
    EXPECT_FALSE(Matches(mask, operation));

    VRLSelectionMask byMode;
    byMode.splitLines = 0;
    byMode.modes = IdList({5});
    operation.modeId = 5;
    EXPECT_TRUE(Matches(byMode, operation));
    operation.modeId = 0;
    EXPECT_FALSE(Matches(byMode, operation));
}

TEST_F(MaskMatching, SplitLinesMatchWhenTheirOperationFits)
{
    VRLSelectionMask mask;
    // Neither the operation nor its first line is in category 1; the -40 line alone is.
    mask.categories = IdList({1});
    mask.ticked = 0;
    OperationRecord operation = Operation(-100);
    operation.categoryId = 2;
    AddSplitLine(operation, -60).categoryId = 2;
    AddSplitLine(operation, -40).categoryId = 1;
    EXPECT_TRUE(Matches(mask, operation));
    // The state is the operation's, so it also decides for its lines: the -40 line still has the
    // right category but can no longer bring a match.
    operation.state = 2; // the split line's operation no longer fits
    EXPECT_FALSE(Matches(mask, operation));
    operation.state = 1;
    mask.splitLines = 0;
    EXPECT_FALSE(Matches(mask, operation));

    // Asking for split lines does not help an operation that has none: its own category must fit,
    // and it has none.
    const OperationRecord lonely = Operation(-5);
    mask.splitLines = 1;
    EXPECT_FALSE(Matches(mask, lonely));

    // Callers that visit the split lines themselves take the split-lines criterion out.
    const Handle list = Criteria(mask);
    // The list is edited in place: the first call finds the criterion and removes it, the second
    // finds nothing to remove.
    EXPECT_TRUE(RemoveSplitLinesCriterion(list));
    EXPECT_FALSE(RemoveSplitLinesCriterion(list));
    // What remains judges a record by itself: the operation and its first line fail on category 2,
    // the second line passes on category 1.
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, list));
    EXPECT_TRUE(MatchCriteria(mContext, operation, mSplitLines[+operation.header.number][1], list));
    EXPECT_FALSE(MatchCriteria(mContext, operation, mSplitLines[+operation.header.number][0], list));
}

TEST_F(MaskMatching, VatAmountsHoldForOperationsAndTestSplitLines)
{
    OperationRecord operation = Operation(-120);
    AddSplitLine(operation, -20);
    AddSplitLine(operation, -100).tvaAmount = -20;
    // No VAT amount here comes near 500 to 600, yet each mode that is not a negation accepts the
    // operation: on an operation itself the criterion simply holds. The two negated modes turn
    // that answer round and refuse.
    for (int16_t mode = M::kModeEqual; mode <= M::kModeAtMost; ++mode) {
        VRLSelectionMask mask;
        mask.splitLines = 0;
        mask.vatAmountMode = mode;
        mask.vatAmountLow = 500;
        mask.vatAmountHigh = 600;
        const bool negated = mode == M::kModeDifferent || mode == M::kModeNotBetween;
        EXPECT_EQ(Matches(mask, operation), !negated) << mode;
    }
    VRLSelectionMask bySplitLine;
    bySplitLine.vatAmountMode = M::kModeBetween;
    // The second line meets both criteria by size: 100 equals 100 and its VAT of 20 lies between
    // 15 and 25. The first line's amount of 20 is refused.
    bySplitLine.vatAmountLow = 15;
    bySplitLine.vatAmountHigh = 25;
    bySplitLine.amountMode = M::kModeEqual;
    bySplitLine.amountLow = 100; // the operation's own amount fails, its second split line fits
    EXPECT_TRUE(Matches(bySplitLine, operation));
    // Raising the lower bound to 21 puts the line's 20 outside, and no other record has the amount
    // of 100.
    bySplitLine.vatAmountLow = 21;
    EXPECT_FALSE(Matches(bySplitLine, operation));
}

TEST_F(MaskMatching, UnreadableListsMatchNothing)
{
    const OperationRecord operation = Operation(1);
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, nullptr));
    VRLSelectionMask mask;
    mask.planned = 0;
    const Bytes good = BytesOf(Criteria(mask));
    // One byte short, the list's contents run past its end.
    CPStackHandle truncated(NewHandleFromData(good.data(), uint32_t(good.size() - 1)));
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, truncated.GetHandle()));
    Bytes version = good;
    version[0] = 1;
    CPStackHandle versioned(NewHandleFromData(version.data(), uint32_t(version.size())));
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, versioned.GetHandle()));
    // The removal also refuses a list it cannot read, and reports that nothing was taken out.
    EXPECT_FALSE(RemoveSplitLinesCriterion(truncated.GetHandle()));

    // A split-lines criterion whose nested list claims more criteria than it holds.
    AddSplitLine(operation, 1);
    Bytes nested = good;
    // Byte 2 belongs to the count of criteria; the bytes that follow do not hold nine of them.
    nested[2] = 9;
    Handle list = TypedValueList::Create();
    CPStackHandle owned(list);
    // The altered bytes are wrapped as a value, the value goes into a split-lines criterion, and
    // that criterion is added to an outer list which is itself well formed. The added split line
    // gives the nested list something to be tried on.
    CPStackHandle value(
        TypedValueList::NewValue(kCriterionValueCriteria, nested.data(), int16_t(nested.size())));
    CPStackHandle item(
        TypedValueList::NewItem(TypedValueList::kCombineOr, kCriterionSousOps, 0, 0, value.GetHandle()));
    TypedValueList::AppendValueData(list, item.GetHandle());
    EXPECT_FALSE(MatchOperationCriteria(mContext, operation, list));
}

// A list is found readable once and then known by its bytes: a list changed in place (its
// version, its size, a nested list's count) is checked again and matches nothing, and matches as
// before once its bytes are restored.
TEST_F(MaskMatching, ListsChangedInPlaceAreCheckedAgain)
{
    OperationRecord operation = Operation(1);
    // Gives the split-lines criterion of the `outer` list a line to visit.
    AddSplitLine(operation, 1);
    VRLSelectionMask mask;
    mask.planned = 0;
    const Bytes good = BytesOf(Criteria(mask));

    CPStackHandle nestedList(TypedValueList::Create());
    CPStackHandle value(TypedValueList::NewValue(kCriterionValueCriteria, good.data(), int16_t(good.size())));
    CPStackHandle item(
        TypedValueList::NewItem(TypedValueList::kCombineOr, kCriterionSousOps, 0, 0, value.GetHandle()));
    TypedValueList::AppendValueData(nestedList.GetHandle(), item.GetHandle());
    const Bytes outer = BytesOf(nestedList.GetHandle());
    // Finds where the inner list's bytes start inside the outer list, so that the inner count can
    // be changed there.
    const size_t nestedAt =
        size_t(std::search(outer.begin(), outer.end(), good.begin(), good.end()) - outer.begin());
    // A failed search returns the end, which makes the offset equal to the size; the byte change
    // further down would then write outside the list.
    ASSERT_LT(nestedAt, outer.size());

    struct Case {
        const char* name;
        // A reference, so `good` and `outer` must outlive the cases.
        const Bytes& bytes;
        std::function<void(Handle)> change;
    };
    // Returns a change that writes one byte while the handle is locked and unlocks it afterwards.
    const auto setByte = [](size_t at, uint8_t to) {
        return [at, to](Handle list) { LockHandle(list)[at] = to, UnlockHandle(list); };
    };
    const Case cases[] = {
        {"version", good, setByte(0, 1)},
        {"count", good, setByte(2, 9)},
        {"size", good, [&](Handle list) { SetHandleSize(list, uint32_t(good.size() - 1)); }},
        {"nested count", outer, setByte(nestedAt + 2, 9)},
    };
    for (const Case& c : cases) {
        CPStackHandle list(NewHandleFromData(c.bytes.data(), uint32_t(c.bytes.size())));
        const bool before = MatchOperationCriteria(mContext, operation, list.GetHandle());
        // Matching the unchanged list a second time must give the first answer again, whether or
        // not its bytes had to be checked anew.
        EXPECT_EQ(MatchOperationCriteria(mContext, operation, list.GetHandle()), before) << c.name;
        // The handle stays the same through the change, so recognising the list by its handle
        // alone would miss it.
        c.change(list.GetHandle());
        EXPECT_FALSE(MatchOperationCriteria(mContext, operation, list.GetHandle())) << c.name;
        // The size comes back before the bytes: the "size" case left the block one byte short, and
        // the copy would overrun it.
        SetHandleSize(list.GetHandle(), uint32_t(c.bytes.size()));
        {
            // The inner scope ends the lock before the list is matched again.
            HandleLock lock(list.GetHandle());
            std::memcpy(lock.GetData(), c.bytes.data(), c.bytes.size());
        }
        EXPECT_EQ(MatchOperationCriteria(mContext, operation, list.GetHandle()), before) << c.name;
    }
    // Confirms that the intact criteria accept such an operation, so the refusals above are due to
    // the changed bytes.
    EXPECT_TRUE(MatchOperationCriteria(mContext, Operation(1), Criteria(mask)));
}
