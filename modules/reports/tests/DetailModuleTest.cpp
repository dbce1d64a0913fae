// The detail module: its sorted lines and totals, sorting, sub-details through the installed
// openings, and the checks of its accessors.

#include "foundation/CPException.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/VRLSubDetailFilter.h"
#include "modules/reports/tests/DetailFixture.h"

#include <algorithm>

namespace {

using Kinds = std::vector<std::pair<int, double>>;

// Opens every sub-detail headless and keeps it for the test.
struct KeepingOpener : VRLDetailOpener {
    VRLDetail* CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter, FourCharCode devise,
                                     FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                     bool ownsFilter) override
    {
        // The opener owns the sub-detail through a unique_ptr, and the caller gets a borrowed
        // pointer that holds until opened is cleared. The vector may move its elements when it
        // grows, but the details themselves stay where they are.
        auto detail =
            std::make_unique<VRLDetail>(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
        detail->Open();
        opened.push_back(std::move(detail));
        return opened.back().get();
    }
    std::vector<std::unique_ptr<VRLDetail>> opened;
};

struct SubDetailTest : DetailTest {
    SubDetailTest() { SetDetailOpener(&opener); }
    ~SubDetailTest() override
    {
        // This body runs before the base destructor, so the sub-details go while the parent
        // details they were built on still exist. The opener is a member of this fixture, so it is
        // also taken out of the global setting before it ends.
        opener.opened.clear();
        SetDetailOpener(nullptr);
    }
    KeepingOpener opener;
};

TEST_F(SubDetailTest, TotalsCellsOpenTheirLinesAndTheTotalBeeps)
{
    // An operation with VAT gives two lines: -30 with -5 of VAT becomes a part of -25 and a VAT
    // line of -5, and 50 with 8 becomes 42 and 8. The operation of zero gives none, hence the four
    // lines asserted below.
    Add(-30.0, 2, Day(1, 3), 3, -5.0);
    Add(50.0, 1, Day(2, 3), 3, 8.0);
    Add(0.0, 2, Day(3, 3), 3, 0.0);
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, true, false, 7, 2, 2));
    ASSERT_EQ(detail->CountItems(), 4);

    detail->OpenSubDetail(4); // the total
    EXPECT_EQ(mBeeps, 1);
    // The refusal comes before the opener is asked, so nothing has been added to opened.
    EXPECT_TRUE(opener.opened.empty());

    detail->OpenSubDetail(1); // pointé
    EXPECT_EQ(Lines(*opener.opened.back()), (Kinds{{kOperationPart, -25.0}, {kOperationTva, -5.0}}));
    Str255 text;
    EXPECT_EQ(opener.opened.back()->GetTitle(text).ToUtf8(), "Courant (Compte) {Détail : Pointé}");

    // The colour mode decides what a cell number stands for. Cell 2 is the VAT of both operations
    // by part, whatever their state, and the income by sign, so the same call below lists
    // different lines.
    detail->SetColorMode(kColorByPart);
    detail->OpenSubDetail(2); // the VAT parts
    EXPECT_EQ(Lines(*opener.opened.back()), (Kinds{{kOperationTva, -5.0}, {kOperationTva, 8.0}}));
    detail->SetColorMode(kColorBySign);
    detail->OpenSubDetail(2); // income
    EXPECT_EQ(Lines(*opener.opened.back()), (Kinds{{kOperationPart, 42.0}, {kOperationTva, 8.0}}));
    // By sign the total is cell 3, where by state it was cell 4. It beeps as before, which brings
    // the count to 2.
    detail->OpenSubDetail(3);
    EXPECT_EQ(mBeeps, 2);

    // The states of a sub-detail are those its parent has too.
    VRLDetail* pointe = Open(new VRLCompteDetailFilter(compte, true, false, 4, 2, 2));
    // The states argument holds one bit per state, so 4 keeps state 2 alone and 7 keeps states 0
    // to 2. Cell 2 asks for a state this parent leaves out: the sub-detail still opens, but with
    // no lines.
    pointe->OpenSubDetail(2);
    EXPECT_EQ(opener.opened.back()->CountItems(), 0);
}

TEST_F(SubDetailTest, WithoutWindowsASubDetailBeeps)
{
    // Undoes what the fixture's constructor installed, so the detail has nobody to ask for a
    // sub-detail. Cell 1 is not the total, so the beep can only come from the missing opener.
    SetDetailOpener(nullptr);
    Add(-30.0);
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    detail->OpenSubDetail(1);
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(DetailTest, SortKeysKeepReportsFirstAndPlusValuesLast)
{
    Add(-30.0, 2, Day(5, 3));
    Add(50.0, 2, Day(1, 3));
    Add(-10.0, 1, Day(9, 3));
    VRLDetail* detail = Open(new VRLCompteTotalDetailFilter(compte, false, false, 7, 2));
    // Reads the list afresh at each call and drops the report and plus-value lines, so the
    // expected values hold the three operations alone.
    const auto amounts = [&] {
        std::vector<double> values;
        for (const auto& line : Lines(*detail))
            if (line.first == kOperationPart)
                values.push_back(line.second);
        return values;
    };
    // No key has been chosen yet, and the lines stand by date: the 1st, the 5th and the 9th of
    // March.
    EXPECT_EQ(amounts(), (std::vector<double>{50.0, -30.0, -10.0}));
    // Attached after Open, so the messages of the first load are not among those counted below.
    MessageRecorder messages(*detail);
    detail->SortBy(kDetailSortAmount);
    EXPECT_EQ(amounts(), (std::vector<double>{-30.0, -10.0, 50.0}));
    detail->SortBy(kDetailSortState);
    EXPECT_EQ(amounts().front(), -10.0); // engagé before pointé
    const auto lines = Lines(*detail);
    EXPECT_EQ(lines.front().first, kReportPointe);
    EXPECT_EQ(lines.back().first, kPlusValuePrevue);
    // One message for each of the two SortBy calls, and nothing else of this class in between.
    EXPECT_EQ(messages.NumbersOf(kMsgClassDetail),
              (std::vector<int32_t>{kMsgDetailSortKey, kMsgDetailSortKey}));
    // Setting the mode that is already in force still sends the message; there is no shortcut for
    // an unchanged value.
    detail->SetColorMode(detail->GetColorMode());
    EXPECT_EQ(messages.NumbersOf(kMsgClassDetail).back(), kMsgDetailColorMode);
}

// A filter that gives scripted lines: the loud ones inserted one by one, the quiet ones staged
// in runs, as loaders of several accounts do.
struct ScriptedLine {
    uint8_t kind;
    int32_t op;
    int32_t date;
    uint8_t state;
    // Quiet unless the script says otherwise, so a case only has to mark the lines that are to be
    // inserted one by one.
    bool quiet = true;
};

struct ScriptedFilter : VRLDetailFilter {
    ScriptedFilter(VRLCompte& account, std::vector<std::vector<ScriptedLine>> script)
        : VRLDetailFilter(false, false, 7, 2, 2), compte(account), runs(std::move(script))
    {
    }
    void Load() override
    {
        for (const auto& run : runs) {
            if (detail != nullptr)
                detail->BeginStagedRun(run.size());
            for (const ScriptedLine& line : run)
                AddItem(line.kind, &compte, line.op, 0, StoredDate(line.date), 1.0, line.state, false,
                        line.quiet);
        }
    }
    VRLCompte& compte;
    std::vector<std::vector<ScriptedLine>> runs;
};

// Each case is built twice: once by the detail from the script, once here by plain stable sorts
// with the detail's own CompareItems. The two lists must agree line by line, so the order among
// equal lines is tested as well as the sort itself.
TEST_F(DetailTest, LoadedRunsComeOutAsTheStableSortOfAllTheirLines)
{
    const int32_t d1 = Day(1, 3), d2 = Day(2, 3), d3 = Day(3, 3);
    const auto op = [](int32_t number, int32_t date, uint8_t state = 2, uint8_t kind = kOperationPart) {
        return ScriptedLine{kind, number, date, state};
    };
    // A loud line has operation number 0 and date 0, as it stands for an opening line and not for
    // an operation.
    const auto loud = [](uint8_t kind) { return ScriptedLine{kind, 0, 0, 2, false}; };
    struct Case {
        const char* name;
        uint8_t sortKey;
        std::vector<std::vector<ScriptedLine>> runs;
        bool keepLines = false; // rebuilt once more over the lines already there
    };
    // Runs of many lines (longer than the blocks the merge moves), in order or not, with dates
    // that repeat across runs.
    uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same numbers at
    // each run. The shift drops the low bits, the least random ones of such a generator. The bound
    // must not be 0.
    const auto random = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    // Numbers run on from one run to the next, so each line can be told apart and a swap of two
    // equal lines shows up. Days stop at 28, which is valid in any month. With inOrder the run is
    // sorted by date and then by kind, and state takes no part, so it is in order for a date sort
    // only.
    const auto longRuns = [&](std::vector<size_t> sizes, bool inOrder, uint16_t year = 2006) {
        std::vector<std::vector<ScriptedLine>> runs;
        int32_t number = 1;
        for (const size_t size : sizes) {
            std::vector<ScriptedLine> run;
            for (size_t i = 0; i < size; ++i)
                run.push_back(op(number++, Day(uint16_t(1 + random(28)), uint16_t(1 + random(12)), year),
                                 uint8_t(random(3)), random(4) == 0 ? kOperationTva : kOperationPart));
            if (inOrder)
                std::stable_sort(run.begin(), run.end(), [](const ScriptedLine& a, const ScriptedLine& b) {
                    return a.date != b.date ? a.date < b.date : a.kind < b.kind;
                });
            runs.push_back(run);
        }
        return runs;
    };
    // Sizes go from 0 and 1 to several thousand, and run counts from 1 to 300, so that empty runs,
    // single lines, long merges and many small ones all pass through the same check.
    const std::vector<Case> cases = {
        {"long runs in order", kDetailSortDate, longRuns({3000, 1, 1024, 2049, 0, 700}, true)},
        {"long runs out of order", kDetailSortDate, longRuns({1500, 2500, 1023}, false)},
        {"many runs", kDetailSortDate, longRuns(std::vector<size_t>(14, 600), true)},
        {"hundreds of short runs", kDetailSortDate, longRuns(std::vector<size_t>(300, 7), true)},
        {"one long run", kDetailSortDate, longRuns({5000}, true)},
        {"long runs by state", kDetailSortState, longRuns({2000, 1100, 1}, false)},
        {"long runs over the lines already there", kDetailSortDate, longRuns({1300, 2100}, true), true},
        {"opening lines around one run",
         kDetailSortDate,
         {{loud(kPlusValuePointee), op(1, d2), loud(kReportPointe), op(2, d1), op(3, d1),
           loud(kReportPrevu)}}},
        {"lines inserted one by one equal to loaded ones",
         kDetailSortDate,
         {{op(1, d1), ScriptedLine{kOperationPart, 50, d1, 2, false}, op(2, d2),
           ScriptedLine{kOperationPart, 51, d2, 1, false}, op(3, d1)}}},
        {"opening lines around one run, by state",
         kDetailSortState,
         {{loud(kPlusValuePrevue), op(1, d2, 1), loud(kReportEngage), op(2, d1, 0), op(3, d1, 2)}}},
        {"one long run over a few lines already there", kDetailSortDate, longRuns({700}, false), true},
        {"one long run over many lines already there", kDetailSortDate, longRuns({3000}, true), true},
        {"a long run that ends after the others",
         kDetailSortDate,
         {longRuns({40}, true)[0], longRuns({6000}, true, 2007)[0], longRuns({2000}, true)[0]}},
        {"one run in order", kDetailSortDate, {{op(1, d1), op(2, d2), op(3, d3)}}},
        {"one run out of order, equal dates kept in arrival",
         kDetailSortDate,
         {{op(1, d3), op(2, d1), op(3, d2), op(4, d1), op(5, d1, 2, kOperationTva), op(6, d1)}}},
        {"accounts interleaved, equal lines by account",
         kDetailSortDate,
         {{op(1, d1), op(2, d2), op(3, d3)}, {}, {op(11, d1), op(12, d2)}, {op(21, d2), op(22, d3)}}},
        {"opening lines inserted one by one around the runs",
         kDetailSortDate,
         {{loud(kPlusValuePointee), op(1, d2), loud(kReportPointe), op(2, d1)},
          {loud(kReportPrevu), op(3, d1), loud(kPlusValuePrevue)}}},
        {"dates decades apart, runs out of order",
         kDetailSortDate,
         {{op(1, Day(1, 1, 2030)), op(2, d1), loud(kPlusValueEngagee)},
          {op(11, Day(1, 1, 1990)), op(12, d1), op(13, Day(1, 1, 2030), 2, kOperationTva)},
          {op(21, d1), op(22, Day(1, 1, 1990))}}},
        {"by state",
         kDetailSortState,
         {{op(1, d1, 2), op(2, d2, 0), op(3, d1, 1)}, {op(4, d1, 0), op(5, d1, 2)}}},
        // The window's dates: from 20 January 2038 they are stored below those of 1950.
        {"the window's dates in one run, in order",
         kDetailSortDate,
         {{op(1, Day(1, 1, 1950)), op(2, Day(31, 12, 1969)), op(3, KeptDayDate(Day(1, 1, 1970))),
           op(4, Day(19, 1, 2038)), op(5, Day(20, 1, 2038)), op(6, Day(15, 3, 2040)),
           op(7, Day(6, 2, 2086))}}},
        {"the window's dates in runs out of order",
         kDetailSortDate,
         {{op(1, Day(6, 2, 2086)), op(2, Day(1, 1, 1950)), op(3, Day(20, 1, 2038)), loud(kReportPointe)},
          {op(11, Day(19, 1, 2038)), op(12, KeptDayDate(Day(1, 1, 1970))), op(13, Day(15, 3, 2040))},
          {op(21, Day(31, 12, 1969)), op(22, Day(20, 1, 2038), 2, kOperationTva), op(23, Day(1, 1, 1950))}}},
    };
    for (const Case& c : cases) {
        auto* filter = new ScriptedFilter(compte, c.runs);
        VRLDetail* detail = Open(filter);
        // Open has already loaded the lines once under the key in force then. Choosing the key and
        // clearing before Rebuild makes the second load start from nothing, under the key the case
        // asks for.
        detail->SortBy(c.sortKey);
        detail->ClearItems();
        detail->Rebuild();
        // The plain path: the loud lines in order, then every quiet line as it came, stably sorted.
        std::vector<DetailItem> loudLines, expected;
        // The lines already in the list are noted as if they were loud, then a second Rebuild
        // without ClearItems adds the script again on top. A run of 700 lines must thus end as
        // 1400.
        if (c.keepLines) {
            for (int32_t i = 1; i <= detail->CountItems(); ++i) {
                DetailItem item;
                detail->GetItem(i, item);
                loudLines.push_back(item);
            }
            detail->Rebuild();
        }
        for (const auto& run : c.runs)
            for (const ScriptedLine& line : run)
                (line.quiet ? expected : loudLines)
                    .push_back(
                        DetailItem(line.kind, &compte, line.op, 0, StoredDate(line.date), line.state, 1.0));
        const auto before = [&](const DetailItem& a, const DetailItem& b) {
            // CompareItems gives a sign, and testing it below 0 makes equal lines count as neither
            // before the other, as stable_sort requires.
            return detail->CompareItems(a, b) < 0;
        };
        std::stable_sort(loudLines.begin(), loudLines.end(), before);
        expected.insert(expected.begin(), loudLines.begin(), loudLines.end());
        std::stable_sort(expected.begin(), expected.end(), before);
        // Stops at a wrong count, since the loop below uses the detail's indexes on the expected
        // vector.
        ASSERT_EQ(detail->CountItems(), int32_t(expected.size())) << c.name;
        for (int32_t i = 1; i <= detail->CountItems(); ++i) {
            DetailItem item;
            detail->GetItem(i, item);
            EXPECT_TRUE(VRLDetail::ItemsEqual(item, expected[size_t(i - 1)])) << c.name << " line " << i;
        }
    }
}

TEST_F(DetailTest, RebuildGivesTheSameTotalsAndBadIndexesRaise)
{
    Add(-30.0);
    Add(0.0);
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    ExtMontantSet before, after;
    detail->GetStateTotals(before);
    detail->ClearItems();
    detail->Rebuild();
    detail->GetStateTotals(after);
    EXPECT_DOUBLE_EQ(before.Total(), after.Total());
    EXPECT_DOUBLE_EQ(after.TotalPointe(), -30.0);

    DetailItem item;
    EXPECT_THROW(detail->GetItem(0, item), CPException);
    // The operation of 0.0 gave no line, so 2 is already past the end. Indexes run from 1, which
    // makes 0 invalid too.
    EXPECT_THROW(detail->GetItem(2, item), CPException);
    // A line that is not there changes nothing.
    detail->RemoveItem(kOperationPart, &compte, 999, 0, StoredDate(), -30.0, 2, false);
    // The removal named an operation that is not in the list but gave a real amount, -30. Had the
    // amount been taken off without finding the line first, the total would have moved.
    detail->GetStateTotals(after);
    EXPECT_DOUBLE_EQ(after.TotalPointe(), -30.0);
    EXPECT_TRUE(detail->ShowTotals(true));
    EXPECT_FALSE(detail->ShowTotals(false));
}

TEST_F(DetailTest, ZeroLinesCountAsIncomeByTheirOperation)
{
    const int32_t op = Add(-40.0);
    // The split line takes up the whole operation: -40 less -40 leaves 0 for the operation's own
    // line, which has no sign to tell income from expense.
    AddLine(op, -40.0);
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    // Built by hand, because a line of zero is not in the list to be fetched. The sub-operation
    // number 0 means the operation's own line.
    DetailItem item{kOperationPart, &compte, op, 0, Read(op).date, 2};
    // The starting values are the opposite of what is expected, so an output left unwritten fails
    // the test.
    double amount = 1.0;
    bool income = true, tva = true;
    auto* split = new VRLCompteDetailFilter(compte, false, true, 7, 2, 2);
    VRLDetail* splitDetail = Open(split);
    splitDetail->GetItemAmount(item, amount, income, tva);
    EXPECT_EQ(amount, 0.0);
    EXPECT_FALSE(income); // the operation is an expense
    EXPECT_FALSE(tva);
    // The same item through a filter that does not split gives the whole operation, -40, so the
    // amount depends on the detail asked and not on the item alone.
    detail->GetItemAmount(item, amount, income, tva);
    EXPECT_EQ(amount, -40.0);
}

} // namespace

// Operations added in one change of the account (an import, a paste, an undo) while a detail is
// open: a few lines join one by one, more in one merge at the change's end; either way the lines
// and the totals are those of a detail opened afterwards, in the sort order, under each key, with
// split lines whose operation's own line moves with each of them and an operation taken back
// within the same change.
TEST_F(DetailTest, LinesAddedInOneChangeAreThoseOfADetailOpenedAfter)
{
    for (int i = 0; i < 30; ++i)
        Add(-10.0 - i % 7, uint8_t(i % 3), Day(uint16_t(1 + i % 28), uint16_t(1 + i % 12)));
    for (const uint8_t key : {kDetailSortDate, kDetailSortAmount}) {
        for (const int count : {1, 8, 9, 150}) {
            SCOPED_TRACE("sort key " + std::to_string(key) + ", " + std::to_string(count) + " operations");
            VRLDetail& open = *Open(new VRLCompteDetailFilter(compte, false, true, 7, 2, 2));
            open.SortBy(key);
            const int32_t before = open.CountItems();
            {
                // The change ends with this block. The checks come after it, since lines may be
                // merged only when the scope is left.
                CompteChangeScope change(compte);
                for (int i = 0; i < count; ++i) {
                    // The multipliers scatter the dates so that arrival order is not date order:
                    // for i = 1 the operation is 26.0 on 8 June, for i = 2 it is -14.0 on 15
                    // November.
                    const int32_t position = Add(i % 2 == 0 ? -12.0 - i % 5 : 25.0 + i % 3, uint8_t(i % 3),
                                                 Day(uint16_t(1 + i * 7 % 28), uint16_t(1 + i * 5 % 12)));
                    if (i % 3 == 0) {
                        // Each added line moves the operation's own line as well: for i = 0 it
                        // goes from -12 to -8, then to -9.5.
                        AddLine(position, -4.0);
                        AddLine(position, 1.5);
                    }
                    // With a count of 1 the only operation would be taken back, and the check that
                    // the list has grown would fail.
                    if (i == count - 1 && count > 1)
                        compte.DeleteOperation(position);
                }
            }
            EXPECT_GT(open.CountItems(), before);
            VRLDetail& fresh = *Open(new VRLCompteDetailFilter(compte, false, true, 7, 2, 2));
            fresh.SortBy(key);
            // The same lines, in the sort order (lines of equal keys may stand in either order).
            auto openLines = Lines(open), freshLines = Lines(fresh);
            // Lines gives pairs of kind and amount. Sorting both lists compares the contents
            // alone; the order is tested separately below.
            std::sort(openLines.begin(), openLines.end());
            std::sort(freshLines.begin(), freshLines.end());
            EXPECT_EQ(openLines, freshLines);
            for (int32_t i = 1; i < open.CountItems(); ++i) {
                DetailItem a, b;
                open.GetItem(i, a);
                open.GetItem(i + 1, b);
                EXPECT_LE(open.CompareItems(a, b), 0) << "line " << i;
            }
            ExtMontantSet openTotals, freshTotals;
            open.GetStateTotals(openTotals);
            fresh.GetStateTotals(freshTotals);
            for (uint8_t state = 0; state < 3; ++state) {
                // The sums were reached by adding in a different order, so they may differ in the
                // last bits of a double.
                EXPECT_NEAR(openTotals.first.AtState(state), freshTotals.first.AtState(state), 1e-9);
                EXPECT_NEAR(openTotals.second.AtState(state), freshTotals.second.AtState(state), 1e-9);
            }
            // The operations stay in the account, so later passes start from a longer list; the
            // details are closed so that they do not follow the changes of the next pass.
            CloseAll();
        }
    }
}
