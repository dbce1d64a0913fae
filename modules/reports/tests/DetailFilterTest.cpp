// The account detail filters: part amounts, state and sign tests, texts, months, totals and
// balances, and the lines kept current while the account changes.

#include "foundation/tests/WindowDays.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/tests/DetailFixture.h"

#include <map>

namespace {

using Kinds = std::vector<std::pair<int, double>>;

// 100.00 with VAT 20.00, split lines 60.00 (VAT 10.00) and 30.00 (VAT 5.00).
struct PartsTest : DetailTest {
    // The two lines take 90.00 of the 100.00 and 15.00 of the 20.00 VAT, so the operation itself
    // keeps 10.00, of which 5.00 is VAT. The amounts expected below rest on this remainder.
    int32_t AddSplitOperation()
    {
        const int32_t op = Add(100.0, 2, Day(10, 3), 3, 20.0);
        AddLine(op, 60.0, 10.0);
        AddLine(op, 30.0, 5.0);
        return op;
    }
};

TEST_F(PartsTest, EveryWayOfSplittingAddsUpToTheOperation)
{
    AddSplitOperation();
    // Turning VAT separation and split lines on or off changes how many lines the detail has, but
    // the line sum and the state totals must stay at 100.00 in all four combinations.
    for (const bool separateTva : {false, true})
        for (const bool showSous : {false, true}) {
            VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, separateTva, showSous, 7, 2, 2));
            EXPECT_DOUBLE_EQ(Sum(*detail), 100.0) << separateTva << showSous;
            ExtMontantSet totals;
            detail->GetStateTotals(totals);
            EXPECT_DOUBLE_EQ(totals.Total(), 100.0);
        }
    // The last pass ran with both flags true, so the detail opened last is the one with the finest
    // breakdown.
    VRLDetail& both = *mDetails.back();
    // With VAT separated, the amount lines are net: 60.00 - 10.00 = 50.00, 30.00 - 5.00 = 25.00,
    // and for the operation's own remainder 10.00 - 5.00 = 5.00.
    EXPECT_EQ(Lines(both), (Kinds{{kOperationPart, 5.0},
                                  {kOperationTva, 5.0},
                                  {kSousOperationPart, 50.0},
                                  {kSousOperationPart, 25.0},
                                  {kSousOperationTva, 10.0},
                                  {kSousOperationTva, 5.0}}));
    MontantDepRec parts;
    both.GetPartTotals(parts);
    // The record is used here for parts rather than signs: credit receives the net amounts, 5 + 50
    // + 25 = 80, and debit the VAT, 5 + 10 + 5 = 20, although the VAT amounts are positive.
    EXPECT_DOUBLE_EQ(parts.credit, 80.0);
    EXPECT_DOUBLE_EQ(parts.debit, 20.0);
}

TEST_F(PartsTest, PartsSignsAndStatesNarrowTheLines)
{
    AddSplitOperation();
    Add(-40.0, 1);
    Add(0.0, 2);
    struct Case {
        // A bit mask in which an operation of state n passes when bit 1 << n is set: 2 keeps state
        // 1, 4 keeps state 2, 7 keeps states 0 to 2 and 0 keeps nothing.
        int16_t states;
        // 0 keeps negative amounts, 2 keeps both signs.
        uint8_t sign;
        // 0 keeps the net amounts, 1 the VAT, 2 both. With parts 1 and VAT separated only the
        // 100.00 operation gives a line, as the others carry no VAT; with parts 0 it gives 80.00
        // beside the -40.00.
        uint8_t parts;
        bool separateTva;
        size_t lines;
    };
    const Case cases[] = {
        {7, 2, 2, false, 2}, // whole operations, the zero one left out
        {0, 2, 2, true, 0},  {2, 2, 2, false, 1}, {4, 0, 2, false, 0},
        {7, 0, 2, false, 1}, {7, 2, 1, false, 0}, // VAT parts without VAT separated
        {7, 2, 1, true, 1},  {7, 2, 0, true, 2},
    };
    for (const Case& c : cases) {
        VRLDetail* detail =
            Open(new VRLCompteDetailFilter(compte, c.separateTva, false, c.states, c.sign, c.parts));
        // The 8-bit fields are cast to int for the failure message, because a stream would print a
        // uint8_t as a character.
        EXPECT_EQ(size_t(detail->CountItems()), c.lines)
            << c.states << " " << int(c.sign) << " " << int(c.parts);
    }
}

TEST_F(PartsTest, SplitLinesCoveringTheWholeAmountLeaveNoOperationLine)
{
    const int32_t op = Add(90.0);
    AddLine(op, 60.0);
    AddLine(op, 30.0);
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, false, true, 7, 2, 2));
    EXPECT_EQ(Lines(*detail), (Kinds{{kSousOperationPart, 60.0}, {kSousOperationPart, 30.0}}));

    // Lines that add up to the amount only to the last bits of a double cover it too: no 0,00 line,
    // neither on loading nor while its lines change.
    const int32_t cents = Add(-87.90, 2, Day(10, 4), 4);
    // In decimal these three lines make exactly -87.90, but in binary doubles the sum is slightly
    // off. The operation is booked in April so that its detail stays apart from the 90.00 one.
    AddLine(cents, -34.19);
    AddLine(cents, -44.13);
    AddLine(cents, -9.58);
    // Guards the premise: if the difference were exactly zero, the checks below would no longer
    // exercise the tolerance, so the test stops here.
    ASSERT_NE(Read(cents).amount - Read(cents).splitSum, 0.0);
    VRLDetail* april = Open(new VRLCompteMonthDetailFilter(compte, false, true, 7, 2, 2, 4, 2006));
    EXPECT_EQ(
        Lines(*april),
        (Kinds{{kSousOperationPart, -34.19}, {kSousOperationPart, -44.13}, {kSousOperationPart, -9.58}}));
    // This line leaves 1.00 of the operation uncovered and the next one brings the remainder back
    // to a rounding residue. The count of 5 is then the five split lines, with no operation line
    // left over.
    AddLine(cents, -1.0);
    AddLine(cents, 1.0);
    EXPECT_EQ(april->CountItems(), 5);
}

TEST_F(DetailTest, CriteriaTextsAndTitle)
{
    // This filter is never given to a detail, so the test has to delete it; the filters passed to
    // Open go with their detail.
    auto* filter = new VRLDizoroDumDetailFilter(compte, false, false, 6, 0);
    Str255 text;
    EXPECT_EQ(filter->GetCriteriaText(text).ToUtf8(), "Engagé,Pointé,Dépense");
    delete filter;

    VRLDetail* total = Open(new VRLCompteTotalDetailFilter(compte, false, false, 4, 2));
    EXPECT_EQ(total->GetTitle(text).ToUtf8(), "Courant (Totaux Compte) {Détail : Pointé}");
    // All states and both signs narrow nothing, so the title has no braces part.
    VRLDetail* all = Open(new VRLCompteTotalDetailFilter(compte, false, false, 7, 2));
    EXPECT_EQ(all->GetTitle(text).ToUtf8(), "Courant (Totaux Compte)");

    // The months are appended to what the text already holds. The comma appears only after
    // existing text, and a period of one month is written once, without the dots.
    text = Str255::FromUtf8("Pointé");
    VRLDetailFilter::AppendMonthsText(text, 1, 2005, 3, 2005);
    EXPECT_EQ(text.ToUtf8(), "Pointé, Janvier 05..Mars 05");
    text = Str255();
    VRLDetailFilter::AppendMonthsText(text, 1, 2005, 3, 2005);
    EXPECT_EQ(text.ToUtf8(), "Janvier 05..Mars 05");
    text = Str255();
    VRLDetailFilter::AppendMonthsText(text, 12, 2009, 12, 2009);
    EXPECT_EQ(text.ToUtf8(), "Décembre 09");

    for (const auto& [states, word] :
         std::map<int16_t, std::string>{{7, "Final"}, {6, "Réel"}, {4, "En banque"}, {5, ""}}) {
        // The text still holds the result of the previous check, so GetCriteriaText must replace
        // it, not append to it.
        VRLDizoroDoldeDetailFilter solde(compte, false, false, states, 0);
        EXPECT_EQ(solde.GetCriteriaText(text).ToUtf8(), word) << states;
    }
}

// An operation stores its booked month without a year, so the year has to be worked out from the
// operation's date.
TEST_F(DetailTest, BookedMonthBelongsToTheYearAroundTheDate)
{
    // December 2005 is one month before the date, December 2006 eleven months after it, so the
    // nearer one is taken.
    Add(-10.0, 2, Day(2, 1, 2006), 12);  // December 2005
    // June lies six months from both Decembers; the tie goes to the later one.
    Add(-20.0, 2, Day(30, 6, 2006), 12); // December 2006
    Add(-30.0, 2, Day(28, 12, 2005), 1); // January 2006
    VRLDetail* dec05 = Open(new VRLCompteMonthDetailFilter(compte, false, false, 7, 2, 2, 12, 2005));
    EXPECT_EQ(Lines(*dec05), (Kinds{{kOperationPart, -10.0}}));
    VRLDetail* dec06 = Open(new VRLCompteMonthDetailFilter(compte, false, false, 7, 2, 2, 12, 2006));
    EXPECT_EQ(Lines(*dec06), (Kinds{{kOperationPart, -20.0}}));
    VRLDetail* period =
        Open(new VRLCompteMonthsDetailFilter(compte, false, false, 7, 2, 2, 11, 2005, 2, 2006));
    // The lines follow the operation dates, 28 December before 2 January, and not the booked
    // months or the order of adding. The -20.00 falls in December 2006, outside the period.
    EXPECT_EQ(Lines(*period), (Kinds{{kOperationPart, -30.0}, {kOperationPart, -10.0}}));
}

TEST_F(DetailTest, TotalShowsOpeningAndPlusValueLinesAndFollowsThem)
{
    Add(-25.0, 2);
    VRLDetail* detail = Open(new VRLCompteTotalDetailFilter(compte, false, false, 4, 2));
    // The opening and plus-value lines stay even at zero, unlike an operation of zero amount,
    // which gets no line.
    EXPECT_EQ(Lines(*detail),
              (Kinds{{kReportPointe, 0.0}, {kOperationPart, -25.0}, {kPlusValuePointee, 0.0}}));

    MontantSet report;
    report.Set(0.0, 0.0, 100.0);
    // The detail is already open, so the account's change has to reach its opening line without a
    // reload. The ticked total then becomes 100.00 - 25.00 = 75.00.
    compte.SetReport(report);
    EXPECT_EQ(Lines(*detail),
              (Kinds{{kReportPointe, 100.0}, {kOperationPart, -25.0}, {kPlusValuePointee, 0.0}}));
    ExtMontantSet totals;
    detail->GetStateTotals(totals);
    EXPECT_DOUBLE_EQ(totals.TotalPointe(), 75.0);
}

TEST_F(DetailTest, ModifiedOperationMovesItsLinesAndItsSplitLines)
{
    // State 1 puts the operation in the detail with mask 2 and leaves the one with mask 4 empty.
    // The split line takes 60.00, so the operation's own line shows -40.00.
    const int32_t op = Add(-100.0, 1);
    AddLine(op, -60.0);
    VRLDetail* pointe = Open(new VRLCompteDetailFilter(compte, false, true, 4, 2, 2));
    VRLDetail* engage = Open(new VRLCompteDetailFilter(compte, false, true, 2, 2, 2));
    EXPECT_EQ(pointe->CountItems(), 0);
    EXPECT_EQ(Lines(*engage), (Kinds{{kOperationPart, -40.0}, {kSousOperationPart, -60.0}}));

    OperationRecord record = Read(op);
    record.state = 2;
    // Both details are open during the change: one must drop the operation's line and its split
    // line, the other must gain them, and their totals must move along.
    compte.ModifyOperation(op, record);
    EXPECT_EQ(engage->CountItems(), 0);
    EXPECT_EQ(Lines(*pointe), (Kinds{{kOperationPart, -40.0}, {kSousOperationPart, -60.0}}));
    ExtMontantSet totals;
    engage->GetStateTotals(totals);
    EXPECT_DOUBLE_EQ(totals.Total(), 0.0);
    pointe->GetStateTotals(totals);
    EXPECT_DOUBLE_EQ(totals.TotalPointe(), -100.0);

    // A new split line takes its share from the operation's own line.
    AddLine(op, -30.0);
    EXPECT_EQ(Lines(*pointe),
              (Kinds{{kOperationPart, -10.0}, {kSousOperationPart, -60.0}, {kSousOperationPart, -30.0}}));
    // The record still holds -100.00 from the previous call, so GetStateTotals has to overwrite
    // it; adding to it would give -200.00.
    pointe->GetStateTotals(totals);
    EXPECT_NEAR(totals.TotalPointe(), -100.0, 1e-9);

    // Deleting the operation must take its split lines out of the detail too, and bring the totals
    // back to zero.
    compte.DeleteOperation(op);
    EXPECT_EQ(pointe->CountItems(), 0);
    pointe->GetStateTotals(totals);
    EXPECT_NEAR(totals.Total(), 0.0, 1e-9);
}

TEST_F(DetailTest, ClosingTheAccountClosesItsDetail)
{
    VRLDetail* detail = Open(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    // Must come before Close, which makes the detail delete itself; the pointer is not to be used
    // after that.
    Forget(detail);
    compte.Close();
    SUCCEED(); // the detail deleted itself with its filter (checked by the sanitizers)
}

TEST_F(DetailTest, StatementDetailKeepsTickedRealOperationsOfThatStatement)
{
    // Fills the record by hand to set the statement, mode, fictive flag and ticked date. The
    // amounts used are powers of two, so a sum tells exactly which operations were kept: -17.00
    // can only be -1.00 and -16.00.
    const auto add = [this](double amount, uint8_t state, uint8_t fictive, const char* releve, int16_t mode,
                            int32_t pointed) {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.state = state;
        record.fictive = fictive;
        record.modeId = mode;
        record.date = StoredDate(pointed);
        record.pointedDate = StoredDate(pointed);
        SetPString(record.releve, releve);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    };
    add(-1.0, 2, 0, "12", 1, Day(5, 3));
    add(-2.0, 1, 0, "12", 1, Day(5, 3)); // not ticked
    add(-4.0, 2, 1, "12", 1, Day(5, 3)); // fictive
    // The statement reference is compared as a whole: "12a" does not belong to "12".
    add(-8.0, 2, 0, "12a", 1, Day(5, 3));
    add(-16.0, 2, 0, "12", 2, Day(25, 3));
    VRLDetail* releve = Open(new VRLCompteReleveDetailFilter(compte, false, Str255::FromUtf8("12")));
    EXPECT_DOUBLE_EQ(Sum(*releve), -17.0);
    // The last argument is the mode and the two days bound the ticked date. The -16.00 fails on
    // both counts, with mode 2 and 25 March.
    VRLDetail* mode = Open(
        new VRLCompteReleveDateDetailFilter(compte, 2, Str255::FromUtf8("12"), Day(1, 3), Day(20, 3), 1));
    EXPECT_DOUBLE_EQ(Sum(*mode), -1.0);
    // Mode 0 accepts any mode, and the longer period now takes in 25 March.
    VRLDetail* any = Open(
        new VRLCompteReleveDateDetailFilter(compte, 2, Str255::FromUtf8("12"), Day(1, 3), Day(31, 3), 0));
    EXPECT_DOUBLE_EQ(Sum(*any), -17.0);
}

TEST_F(DetailTest, CashFlowWithAFirstDateHasNoOpeningLines)
{
    Add(-5.0, 2, Day(10, 3));
    Add(-7.0, 2, Day(10, 5));
    // With a last day only, the detail runs from the account's start and so begins with the
    // opening amount.
    VRLDetail* fromStart = Open(new VRLCompteTresorDetailFilter(compte, false, false, 4, 2, Day(31, 3)));
    EXPECT_EQ(Lines(*fromStart), (Kinds{{kReportPointe, 0.0}, {kOperationPart, -5.0}}));
    VRLDetail* period =
        Open(new VRLCompteTresorDetailFilter(compte, false, false, 4, 2, Day(1, 4), Day(31, 5)));
    MontantSet report;
    report.Set(0.0, 0.0, 50.0);
    // Set while both details are open: the one from the start must update its opening line, the
    // one with a first date must not gain one.
    compte.SetReport(report);
    EXPECT_EQ(Lines(*period), (Kinds{{kOperationPart, -7.0}}));
    EXPECT_EQ(Lines(*fromStart), (Kinds{{kReportPointe, 50.0}, {kOperationPart, -5.0}}));
}

// A cash-flow detail up to a day holds every operation dated up to it, from the start of the
// window; one of a span holds those of the span; a statement's lines those ticked within its
// days. Over the window's days, across 1970 and 2038.
TEST_F(DetailTest, ADetailOfDatesTakesTheOperationsOfTheWholeWindowInTheCalendarsOrder)
{
    // The loops below take index order for calendar order, so the days must come in ascending
    // order.
    const std::vector<int32_t> days = windowdays::WindowDates();
    double amount = 1.0;
    std::vector<double> amounts;
    for (const int32_t day : days) {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.state = kStatePointe;
        record.date = StoredDate(day);
        record.pointedDate = StoredDate(day);
        SetPString(record.releve, "7");
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        amounts.push_back(amount);
        // Doubling gives each set of days its own sum, so a missing or extra day shows up: with
        // amounts 1, 2 and 4, the span from the second day to the third must give 6.
        amount *= 2.0;
    }
    for (size_t last = 0; last < days.size(); ++last) {
        const std::string name = windowdays::WindowDayName(days[last]);
        double upTo = 0.0;
        for (size_t i = 0; i <= last; ++i)
            upTo += amounts[i];
        VRLDetail* fromStart = Open(new VRLCompteTresorDetailFilter(compte, false, false, 4, 2, days[last]));
        EXPECT_DOUBLE_EQ(Sum(*fromStart), upTo) << name;
        // The first day may equal the last, which also tests spans of a single day; both ends are
        // included.
        for (size_t first = 0; first <= last; ++first) {
            double within = 0.0;
            for (size_t i = first; i <= last; ++i)
                within += amounts[i];
            const std::string span = windowdays::WindowDayName(days[first]) + " " + name;
            VRLDetail* period =
                Open(new VRLCompteTresorDetailFilter(compte, false, false, 4, 2, days[first], days[last]));
            EXPECT_DOUBLE_EQ(Sum(*period), within) << span;
            // The operations all share statement "7" and mode 0 accepts any, so the days alone
            // decide. Each ticked date equals the operation date, hence the same expected sum as
            // for the cash flow.
            VRLDetail* releve = Open(new VRLCompteReleveDateDetailFilter(compte, 2, Str255::FromUtf8("7"),
                                                                         days[first], days[last], 0));
            EXPECT_DOUBLE_EQ(Sum(*releve), within) << span;
        }
    }
}

} // namespace
