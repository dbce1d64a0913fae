/*
 * Checks the criteria list that a selection mask is turned into. Some tests fill a
 * VRLSelectionMask and run BuildMaskCriteria over it; others call one Add function on an empty
 * list, with a table of cases. The resulting handle goes to a CPStackHandle and is either decoded
 * into DecodedCriterion values or compared byte for byte. Most mask tests clear splitLines first,
 * because its initial value adds one more criterion as soon as the list holds another.
 */
#include "model/totals/SelectionCriteria.h"

#include "model/totals/TextCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include "foundation/DateFunctions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using M = VRLSelectionMask;

// Decodes the list while the CPStackHandle is still in scope and returns the decoded values, so
// tests need not manage the handle. Only the category set can be given; the other two arguments
// stay null.
std::vector<DecodedCriterion> Build(const VRLSelectionMask& mask, CPResourceSet* categories = nullptr)
{
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, categories, nullptr, nullptr);
    CPStackHandle owned(list);
    return Decode(list);
}

} // namespace

TEST(SelectionCriteria, FreshMaskBuildsAnEmptyList)
{
    VRLSelectionMask mask;
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, nullptr, nullptr, nullptr);
    CPStackHandle owned(list);
    // A mask without restrictions still yields a list, of four zero bytes, and not a null handle.
    // The split lines flag is set in a new mask, yet it adds nothing when there is no other
    // criterion to nest.
    EXPECT_EQ(BytesOf(list), (Bytes{0, 0, 0, 0}));
}

TEST(SelectionCriteria, OneStateClearedStoresTheExactBytes)
{
    VRLSelectionMask mask;
    mask.ticked = 0;
    mask.splitLines = 0;
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, nullptr, nullptr, nullptr);
    CPStackHandle owned(list);
    // Compares raw bytes instead of going through Decode, so a change in the stored layout shows
    // here even if the writer and the decoder were changed together.
    EXPECT_EQ(BytesOf(list), (Bytes{0, 0, 1, 0, 0, 0, 0xED, 0x03, 1, 1, 0, 0, 0, 5, 0, 0, 1, 0, 0, 0, 2}));
}

TEST(SelectionCriteria, StatesBuildTheWantedOrTheExcludedState)
{
    // With all states or none wanted there is no criterion. One wanted state is stored as it is;
    // two are stored as the missing one, negated: prevu and engage wanted gives state 2 with
    // negation 1, that is, anything but 2.
    struct Case {
        bool prevu, engage, pointe;
        size_t count;
        uint8_t state;
        int8_t negation;
    } cases[] = {{false, false, false, 0, 0, 0}, {true, true, true, 0, 0, 0},  {true, false, false, 1, 0, 0},
                 {false, false, true, 1, 2, 0},  {true, true, false, 1, 2, 1}, {false, true, true, 1, 0, 1}};
    for (const Case& c : cases) {
        Handle list = TypedValueList::Create();
        CPStackHandle owned(list);
        AddStatesCriterion(list, kCriterionEtat, c.prevu, c.engage, c.pointe);
        const auto criteria = Decode(list);
        // Must be an ASSERT: the lines below index the first criterion, which a wrong count might
        // leave absent.
        ASSERT_EQ(criteria.size(), c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ(criteria[0].type, kCriterionValueByte);
        EXPECT_EQ(criteria[0].data, Bytes{c.state});
        EXPECT_EQ(criteria[0].negation, c.negation);
        EXPECT_EQ(criteria[0].comparison, kCompareEqual);
    }
}

TEST(SelectionCriteria, AmountsChooseTheirKeyModeAndBounds)
{
    // For kKindAny the absolute key is used unless a bound is negative: 10 to 20 goes to
    // kCriterionMontantAbs, -20 to 20 to kCriterionMontant. "At most 5" is stored as not greater
    // than 5. The expense and income kinds use the signed key and stay on their side of zero:
    // expense "at most" -50 becomes the range -50 to 0, income "at most" 50 the range 0 to 50. The
    // second amounts of 7 and 9 show that a bound the mode does not use is ignored.
    struct Case {
        int16_t mode, kind;
        double first, second;
        int16_t key;
        int8_t negation, comparison;
        bool range;
        double low, high; // the range's bounds, or the one value in `low`
    } cases[] = {
        {M::kModeBetween, M::kKindAny, 10, 20, kCriterionMontantAbs, 0, kCompareNone, true, 10, 20},
        {M::kModeBetween, M::kKindAny, -20, 20, kCriterionMontant, 0, kCompareNone, true, -20, 20},
        {M::kModeNotBetween, M::kKindAny, 10, 20, kCriterionMontantAbs, 1, kCompareNone, true, 10, 20},
        {M::kModeEqual, M::kKindAny, -5, 0, kCriterionMontant, 0, kCompareEqual, false, -5, 0},
        {M::kModeDifferent, M::kKindAny, 5, 0, kCriterionMontantAbs, 1, kCompareEqual, false, 5, 0},
        {M::kModeAtLeast, M::kKindAny, 5, 0, kCriterionMontantAbs, 0, kCompareGreaterOrEqual, false, 5, 0},
        {M::kModeAtMost, M::kKindAny, 5, 0, kCriterionMontantAbs, 1, kCompareGreater, false, 5, 0},
        {M::kModeAll, M::kKindExpense, 9, 9, kCriterionMontant, 1, kCompareGreater, false, 0, 0},
        {M::kModeAtLeast, M::kKindExpense, -100, 0, kCriterionMontant, 1, kCompareGreater, false, -100, 0},
        {M::kModeAtMost, M::kKindExpense, -50, 7, kCriterionMontant, 0, kCompareNone, true, -50, 0},
        {M::kModeBetween, M::kKindExpense, -20, -10, kCriterionMontant, 0, kCompareNone, true, -20, -10},
        {M::kModeAll, M::kKindIncome, 9, 9, kCriterionMontant, 0, kCompareGreaterOrEqual, false, 0, 0},
        {M::kModeAtMost, M::kKindIncome, 50, 7, kCriterionMontant, 0, kCompareNone, true, 0, 50},
        {M::kModeAtLeast, M::kKindIncome, 50, 0, kCriterionMontant, 0, kCompareGreaterOrEqual, false, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind << " " << c.first);
        Handle list = TypedValueList::Create();
        CPStackHandle owned(list);
        // Both keys are passed in; the function picks one from the kind and the bounds.
        AddAmountCriterion(list, kCriterionMontantAbs, kCriterionMontant, c.mode, c.kind, c.first, c.second);
        const auto criteria = Decode(list);
        ASSERT_EQ(criteria.size(), 1u);
        EXPECT_EQ(criteria[0].key, c.key);
        EXPECT_EQ(criteria[0].negation, c.negation);
        EXPECT_EQ(criteria[0].comparison, c.comparison);
        if (c.range) {
            ASSERT_EQ(criteria[0].type, kCriterionValueRange);
            EXPECT_EQ(criteria[0].data[1], 1); // both bounds included
            const auto bounds = criteria[0].Members();
            ASSERT_EQ(bounds.size(), 2u);
            EXPECT_EQ(ValueAs<double>(bounds[0].second), c.low);
            EXPECT_EQ(ValueAs<double>(bounds[1].second), c.high);
        } else {
            ASSERT_EQ(criteria[0].type, kCriterionValueDouble);
            EXPECT_EQ(ValueAs<double>(criteria[0].data), c.low);
        }
    }
    // Mode 1 of either sign restricts nothing.
    Handle list = TypedValueList::Create();
    CPStackHandle owned(list);
    // The amounts of 5 are there to show that they are not looked at when neither the mode nor the
    // kind restricts.
    AddAmountCriterion(list, kCriterionMontantAbs, kCriterionMontant, M::kModeAll, M::kKindAny, 5, 5);
    EXPECT_TRUE(Decode(list).empty());
}

TEST(SelectionCriteria, DateBoundsAreDatesOrBothFormulas)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    mask.dateMode = M::kModeBetween;
    SetText(mask.dateLow, "01/02/2024");
    SetText(mask.dateHigh, "15/02/2024");
    auto criteria = Build(mask);
    ASSERT_EQ(criteria.size(), 1u);
    auto bounds = criteria[0].Members();
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0].first, kCriterionValueDate);
    EXPECT_EQ(ValueAs<int32_t>(bounds[0].second), MakeDate(1, 2, 2024));
    EXPECT_EQ(ValueAs<int32_t>(bounds[1].second), MakeDate(15, 2, 2024));

    // One bound that is a formula turns both into text, so the low bound that was a date above is
    // now kept as typed. The two bounds of a range thus share one type.
    SetText(mask.dateHigh, "DebM()");
    criteria = Build(mask);
    bounds = criteria[0].Members();
    ASSERT_EQ(bounds.size(), 2u);
    for (const auto& bound : bounds) {
        EXPECT_EQ(bound.first, kCriterionValueText);
        // The value is the whole fixed-size text field, not just the characters typed.
        EXPECT_EQ(bound.second.size(), size_t(kDateTextSize));
    }
    EXPECT_EQ(TextOf(bounds[0].second), "01/02/2024");
    EXPECT_EQ(TextOf(bounds[1].second), "DebM()");

    // A one-bound mode with an empty second bound still stores dates.
    mask.dateMode = M::kModeAtLeast;
    SetText(mask.dateHigh, "");
    criteria = Build(mask);
    ASSERT_EQ(criteria.size(), 1u);
    EXPECT_EQ(criteria[0].type, kCriterionValueDate);
    // "At least" on a date is stored as kCompareBeginsWith, where an amount uses
    // kCompareGreaterOrEqual. The operators are not interchangeable between the two kinds of
    // field.
    EXPECT_EQ(criteria[0].comparison, kCompareBeginsWith);
    // A mode that does use the second bound stores the empty text as date 0 and keeps the range in
    // dates. Blanks are treated otherwise: the last test expects them to remain text.
    mask.dateMode = M::kModeNotBetween;
    criteria = Build(mask);
    bounds = criteria[0].Members();
    EXPECT_EQ(bounds[1].first, kCriterionValueDate);
    EXPECT_EQ(ValueAs<int32_t>(bounds[1].second), 0);
}

TEST(SelectionCriteria, PieceAndStatementBoundsKeepTheirFieldSizes)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    mask.pieceMode = M::kModeAtMost;
    SetText(mask.pieceLow, "200");
    mask.statementMode = M::kModeEqual;
    SetText(mask.statementLow, "12");
    const auto criteria = Build(mask);
    ASSERT_EQ(criteria.size(), 2u);
    EXPECT_EQ(criteria[0].key, kCriterionNoPiece);
    // "At most" on this text field is kCompareEndsWith, not the negated "greater" that amounts
    // use.
    EXPECT_EQ(criteria[0].comparison, kCompareEndsWith);
    EXPECT_EQ(criteria[0].data.size(), size_t(kPieceTextSize));
    EXPECT_EQ(criteria[1].key, kCriterionReleve);
    // The two-character text does not shorten the value: its size is that of the mask's field.
    EXPECT_EQ(criteria[1].data.size(), size_t(kStatementTextSize));
    EXPECT_EQ(TextOf(criteria[1].data), "12");
}

TEST(SelectionCriteria, LabelAlternativesDropEmptyOnes)
{
    // The ¬ sign separates alternatives. Its presence alone makes the value a list, even when one
    // alternative is left, as in "¬loyer". Control characters at the end of an alternative are
    // dropped ("a\r¬b\x03" gives a and b), whereas a pattern without ¬ is stored untouched, "a\rb"
    // included.
    struct Case {
        const char* pattern;
        std::vector<std::string> alternatives; // empty: one text value
    } cases[] = {{"¬loyer", {"loyer"}}, {"loyer¬", {"loyer"}}, {"loyer¬¬edf", {"loyer", "edf"}},
                 {"CHÂTEAU", {}},       {"a\rb", {}},          {"a\r¬b\x03", {"a", "b"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const Str255 pattern = Str255::FromUtf8(c.pattern);
        Handle list = TypedValueList::Create();
        CPStackHandle owned(list);
        AddLabelCriterion(list, 0, kCriterionLibelle, pattern.GetPtr(), 0);
        const auto criteria = Decode(list);
        ASSERT_EQ(criteria.size(), 1u);
        EXPECT_EQ(criteria[0].comparison, kCompareContains);
        if (c.alternatives.empty()) {
            ASSERT_EQ(criteria[0].type, kCriterionValueText);
            // Compared with the converted pattern and not with the UTF-8 literal, since the
            // accented letter of "CHÂTEAU" may have other bytes once in a Str255.
            EXPECT_EQ(TextOf(criteria[0].data), std::string(pattern.View()));
            continue;
        }
        ASSERT_EQ(criteria[0].type, kCriterionValueList);
        EXPECT_EQ(criteria[0].data[1], 0); // the label connector
        std::vector<std::string> alternatives;
        for (const auto& member : criteria[0].Members())
            alternatives.push_back(TextOf(member.second));
        EXPECT_EQ(alternatives, c.alternatives);
    }
    Handle list = TypedValueList::Create();
    CPStackHandle owned(list);
    // A Pascal string of length zero: the length byte is all there is to read.
    const uint8_t empty[1] = {0};
    AddLabelCriterion(list, 0, kCriterionLibelle, empty, 1);
    EXPECT_TRUE(Decode(list).empty());
}

TEST(SelectionCriteria, RecordListsCarryNamesAndDropDeletedIds)
{
    NamedSet categories("CATE");
    categories.Add(7, "Alimentation");
    VRLSelectionMask mask;
    mask.splitLines = 0;

    // Three kinds of id: 0 for no category, 7 which the set knows, and 9 which it does not. The
    // first becomes an empty name, the second its name, and the third is left out, hence two
    // members for three ids.
    mask.categories = IdList({0, 7, 9});
    auto criteria = Build(mask, &categories.Set());
    ASSERT_EQ(criteria.size(), 1u);
    EXPECT_EQ(criteria[0].key, kCriterionCategorie);
    ASSERT_EQ(criteria[0].type, kCriterionValueList);
    EXPECT_EQ(criteria[0].data[1], 1);
    auto names = criteria[0].Members();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].second, Bytes{0});
    EXPECT_EQ(TextOf(names[1].second), "Alimentation");

    // The mask holds a plain handle, so the old list must be freed before the field is
    // overwritten, or it would leak.
    mask.FreeHandles();
    mask.categories = IdList({7});
    criteria = Build(mask, &categories.Set());
    ASSERT_EQ(criteria.size(), 1u);
    // A single remaining name is stored as a plain text value, without a list around it.
    EXPECT_EQ(criteria[0].type, kCriterionValueText);
    EXPECT_EQ(TextOf(criteria[0].data), "Alimentation");

    mask.FreeHandles();
    mask.categories = IdList({9});
    // When no id can be resolved the criterion is dropped altogether, exactly as for an empty
    // list, so the selection is then not restricted by category.
    EXPECT_TRUE(Build(mask, &categories.Set()).empty());
    mask.FreeHandles();
    mask.categories = IdList({});
    EXPECT_TRUE(Build(mask, &categories.Set()).empty());
}

TEST(SelectionCriteria, MonthsListTheWantedOnes)
{
    VRLSelectionMask mask;
    mask.splitLines = 0;
    // The array counts from 0 and the stored months from 1: clearing entries 0 and 5 removes
    // months 1 and 6 from the expected list.
    mask.months[0] = 0;
    mask.months[5] = 0;
    auto criteria = Build(mask);
    ASSERT_EQ(criteria.size(), 1u);
    EXPECT_EQ(criteria[0].key, kCriterionMois);
    std::vector<int16_t> months;
    for (const auto& member : criteria[0].Members()) {
        EXPECT_EQ(member.first, kCriterionValueShort);
        months.push_back(ValueAs<int16_t>(member.second));
    }
    EXPECT_EQ(months, (std::vector<int16_t>{2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
}

TEST(SelectionCriteria, SplitLinesCriterionNestsTheListBuiltSoFar)
{
    VRLSelectionMask mask;
    // The cleared state and the label give two criteria; splitLines, left at its initial 1, adds
    // the third, which the test is about.
    mask.planned = 0;
    SetText(mask.label, "loyer");
    Handle list = nullptr;
    BuildMaskCriteria(mask, list, nullptr, nullptr, nullptr);
    CPStackHandle owned(list);
    const auto criteria = Decode(list);
    ASSERT_EQ(criteria.size(), 3u);
    EXPECT_EQ(criteria[0].key, kCriterionEtat);
    EXPECT_EQ(criteria[1].key, kCriterionLibelle);
    EXPECT_EQ(criteria[2].key, kCriterionSousOps);
    EXPECT_EQ(criteria[2].connector, TypedValueList::kCombineOr);
    EXPECT_EQ(criteria[2].type, kCriterionValueCriteria);
    // The nested list is the list as it stood before the criterion was appended.
    const Bytes all = BytesOf(list);
    // Removes the last criterion from the end: 16 bytes ahead of its value, then the value itself.
    Bytes before(all.begin(), all.end() - long(16 + criteria[2].data.size()));
    // The outer list counts three criteria in this byte, the nested one had two when it was
    // copied, so the count must be put back before comparing.
    before[2] = 2;
    EXPECT_EQ(criteria[2].data, before);
}

// A selection's date bound is read as every typed date: a whole day of the window is stored as
// that day, a text that names no such day ("31/11/26", "14/127/26", "  ") is never stored as
// another day (14/12/2007) but kept as its text, which the matcher takes as no date.
TEST(SelectionCriteria, DateBoundsAreReadAsWholeDatesOnly)
{
    // dates is empty when the bounds are expected to stay text. Two-digit years are read in the
    // 2000s, so "60" gives 2060 and "86" gives 2086.
    struct Case {
        const char* low;
        const char* high;
        std::optional<std::pair<int32_t, int32_t>> dates;
    };
    const Case cases[] = {
        {"01/11/26", "30/11/26", std::pair{MakeDate(1, 11, 2026), MakeDate(30, 11, 2026)}},
        {"01/01/60", "06/02/86", std::pair{MakeDate(1, 1, 2060), MakeDate(6, 2, 2086)}},
        {"01/11/26", "31/11/26", std::nullopt},
        {"01/11/26", "14/127/26", std::nullopt},
        {"01/11/26", "  ", std::nullopt},
    };
    for (const Case& c : cases) {
        VRLSelectionMask mask;
        mask.splitLines = 0;
        mask.dateMode = M::kModeBetween;
        SetText(mask.dateLow, c.low);
        SetText(mask.dateHigh, c.high);
        const auto criteria = Build(mask);
        ASSERT_EQ(criteria.size(), 1u) << c.high;
        const auto bounds = criteria[0].Members();
        ASSERT_EQ(bounds.size(), 2u) << c.high;
        // The low bound is a valid date in each of these cases, so it is the high one alone that
        // makes the range text. It must come back exactly as typed, blanks included.
        if (!c.dates) {
            EXPECT_EQ(bounds[1].first, kCriterionValueText) << c.high;
            EXPECT_EQ(TextOf(bounds[1].second), c.high);
            continue;
        }
        ASSERT_EQ(bounds[0].first, kCriterionValueDate) << c.high;
        EXPECT_EQ(ValueAs<int32_t>(bounds[0].second), c.dates->first) << c.low;
        EXPECT_EQ(ValueAs<int32_t>(bounds[1].second), c.dates->second) << c.high;
    }
}
