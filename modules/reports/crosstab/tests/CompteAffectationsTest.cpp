// The allocation report of an account: cells by allocation and month from the report's totals
// (split lines on their own allocation), objectives, the cells' details, the period and
// settings, and the allocation edits.

#include "modules/reports/crosstab/VRLCompteAffectations.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/reports/crosstab/tests/CrossTabTestViews.h"
#include "ui/views/CPTableSelection.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestAffectations = WithViews<VRLCompteAffectations>;

// Fixture whose helpers fill the account first. The report takes its period and mode from the
// stored settings when it is built, so StorePeriod has to come before the report in a test.
struct AffectationsTest : AccountModuleTest {
    // Returns the record's id, which is not its row. The tests add A, B, C in alphabetical order,
    // so creation order and name order give the same rows.
    int16_t AddAffectation(const char* name, double objective = 0.0)
    {
        Affectation record;
        record.objective = objective;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetAffectationsSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Dates the operation on the 10th and sets the month field to the date's own month; a test
    // that wants the two to differ changes the record afterwards. Returns the position
    // AddOperation filled in, which the tests use to read the operation again.
    int32_t AddOperation(double amount, int16_t affectation, uint16_t month, uint16_t year,
                         uint8_t state = kStateEngage)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.affectationId = affectation;
        record.date = StoredDate(MakeDate(10, month, year));
        record.month = month;
        record.state = state;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    // The line starts from its operation and takes its own amount and allocation. The caller
    // chooses amounts that fit the operation, for example -50.0 split into -30.0 and -20.0.
    void AddSplit(int32_t position, double amount, int16_t affectation)
    {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = amount;
        line.affectationId = affectation;
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition);
    }
    // The end is derived from the first month and the count: (1, 2024, 3) stores January to March
    // 2024.
    void StorePeriod(uint16_t month, uint16_t year, int16_t months, int16_t mode = 1, bool objectifs = false)
    {
        VRLCompteAffectationsPrefs prefs;
        InitModulePeriodPrefs(prefs.period);
        CPMonthPeriod period;
        period.SetStart(MakeDate(1, month, year));
        period.SetMonthCount(uint32_t(months));
        prefs.period.periodStart = StoredDate(period.GetStart());
        prefs.period.periodEnd = StoredDate(period.GetEnd());
        prefs.period.columns = mode;
        prefs.period.byte8 = objectifs ? 1 : 0;
        // A marker the report has no command for in these tests: reading 7 back after a window has
        // stored its settings shows that the rest of the record survived.
        prefs.byte20 = 7;
        compte.SetAffectationsPrefs(prefs);
    }
    // The kind picks one of the values a cell holds. By state, 2 is engagé and 3 is pointé; with
    // the year before shown, 2 is that year's amount.
    static double Value(VRLCompteAffectations& report, int16_t row, int16_t column, int16_t kind = 1)
    {
        return CellValue(report, row, column, kind);
    }
    static std::string Title(CPTableHeader& header, int16_t line)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return header.GetLineTitle(line, title, style, color).ToUtf8();
    }
    // A command the module does not know fails the test here, so a false result means known but
    // disabled.
    static bool Enabled(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &mark)) << command;
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }
    // Goes from the cell to its detail filter and lists the amounts that filter lets through, a
    // split line with its own amount and not its operation's.
    std::vector<double> DetailAmounts(VRLCompteAffectations& report, int16_t row, int16_t column,
                                      int16_t kind)
    {
        return ListedAmounts(compte, CellFilter(report.GetTable().GetCellDetail(row, column, kind)));
    }
};

TEST_F(AffectationsTest, CellsHoldEachAllocationsMonthsWithTheSplitLinesOnTheirOwn)
{
    const int16_t a = AddAffectation("A");
    const int16_t b = AddAffectation("B");
    const int32_t split = AddOperation(-50.0, a, 3, 2024);
    AddSplit(split, -30.0, a);
    AddSplit(split, -20.0, b);
    AddOperation(-10.0, 0, 3, 2024);
    // Too small to show: B must still read exactly -20.0 below, and the March total -60.0, so an
    // amount of this size may not reach the cells.
    AddOperation(0.00005, b, 3, 2024);
    StorePeriod(1, 2024, 12);
    TestAffectations report(&compte, true);

    // A, B, Non défini, Total, Cumul; twelve months and Total.
    CPTableHeader& rows = report.GetRows();
    // Asserted, not expected, because the checks below read rows up to the fifth.
    ASSERT_EQ(rows.GetLineCount(), 5);
    EXPECT_EQ(Title(rows, 1), "A");
    EXPECT_EQ(Title(rows, 3), "Non défini");
    EXPECT_EQ(report.GetColumns().GetLineCount(), 13);
    EXPECT_EQ(Title(report.GetColumns(), 1), "Janvier 24");
    EXPECT_EQ(Title(report.GetColumns(), 12), "Décembre 24");
    EXPECT_EQ(Title(report.GetColumns(), 13), "Total");
    EXPECT_DOUBLE_EQ(Value(report, 1, 3), -30.0);
    EXPECT_DOUBLE_EQ(Value(report, 2, 3), -20.0);
    EXPECT_DOUBLE_EQ(Value(report, 3, 3), -10.0);
    // -30.0 - 20.0 - 10.0, the split operation counting through its lines and not a second time
    // through its own -50.0.
    EXPECT_DOUBLE_EQ(Value(report, 4, 3), -60.0);
    // Nothing is dated after March, so the running total still stands at -60.0 in December.
    EXPECT_DOUBLE_EQ(Value(report, 5, 12), -60.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 13), -30.0);

    // By state: engagé until the operation is ticked, then pointé, split lines too.
    report.ObeyCommand(kCmdModeMontants + 2);
    EXPECT_EQ(report.GetTableView()->GetLinesPerRow(), 3);
    EXPECT_DOUBLE_EQ(Value(report, 2, 3, 2), -20.0);
    OperationRecord operation;
    compte.GetOperationAt(split, operation);
    operation.state = kStatePointe;
    // The report stays open: the change has to reach its cells through the account. Just the
    // operation's state is set, yet the amounts of both split lines must move from kind 2 to kind
    // 3.
    compte.ModifyOperation(split, operation);
    EXPECT_DOUBLE_EQ(Value(report, 2, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value(report, 2, 3, 3), -20.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 3, 3), -30.0);

    // Redated to 20 December, month 1: the next January, outside the period.
    compte.GetOperationAt(split, operation);
    operation.date = StoredDate(MakeDate(20, 12, 2024));
    operation.month = 1;
    compte.ModifyOperation(split, operation);
    // The two split lines were the only pointé amounts, so the period's pointé total falls to
    // zero; the unallocated -10.0 is engagé and does not show in this kind.
    EXPECT_DOUBLE_EQ(Value(report, 4, 13, 3), 0.0);
}

TEST_F(AffectationsTest, ObjectivesAverageAndGapAndTheYearsBefore)
{
    const int16_t a = AddAffectation("A", -1000.0);
    for (uint16_t month = 1; month <= 12; ++month)
        AddOperation(-100.0, a, month, 2024);
    // Outside the period, so it must not disturb the 2024 figures; it serves the last checks,
    // where March 2023 appears beside March 2024.
    AddOperation(-7.0, a, 3, 2023);
    StorePeriod(1, 2024, 12, kModeMontants, true);
    TestAffectations report(&compte, true);
    EXPECT_EQ(Title(report.GetColumns(), 14), "Moyenne");
    EXPECT_EQ(Title(report.GetColumns(), 16), "Ecart");
    // Total, Moyenne, Objectif, Ecart.
    const double expected[] = {-1200.0, -100.0, -1000.0, 900.0};
    // Twelve times -100.0 gives the total of -1200.0 and, over twelve months, the average of
    // -100.0. The gap is average minus objective: -100.0 - (-1000.0) = 900.0.
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(Value(report, 1, int16_t(13 + i)), expected[i]) << i;
    // Pointé hidden: no objective, the gap is the average.
    report.ObeyCommand(1902);
    EXPECT_DOUBLE_EQ(Value(report, 1, 15), 0.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 16), -100.0);

    report.ObeyCommand(kCmdModeMontants + 3);
    // In this mode kind 2 of the March 2024 column holds March 2023, and the detail of that value
    // must list the older operation, not the one of 2024.
    EXPECT_DOUBLE_EQ(Value(report, 1, 3, 2), -7.0);
    EXPECT_EQ(DetailAmounts(report, 1, 3, 2), std::vector<double>{-7.0});
}

TEST_F(AffectationsTest, EachRowShowsItsOwnObjectiveReadAgainAfterAChange)
{
    // Rows read their objective at the first cell that shows it: each row its own, never the
    // row computed before, and a new objective once the record changed.
    const int16_t a = AddAffectation("A", -1000.0);
    const int16_t b = AddAffectation("B", -300.0);
    const int16_t c = AddAffectation("C");
    for (const int16_t affectation : {a, b, c})
        AddOperation(-120.0, affectation, 1, 2024);
    StorePeriod(1, 2024, 12, kModeMontants, true);
    TestAffectations report(&compte, true);
    // Moyenne 14, Objectif 15, Ecart 16, row after row, then the other way round.
    const double objectives[] = {-1000.0, -300.0, 0.0};
    // The second pass reads rows 3, 2, 1, so an objective left over from the row computed before
    // would show in at least one direction.
    for (const bool backwards : {false, true})
        for (int16_t i = 0; i < 3; ++i) {
            const int16_t row = backwards ? int16_t(3 - i) : int16_t(1 + i);
            EXPECT_DOUBLE_EQ(Value(report, row, 15), objectives[row - 1]) << row;
            // Each allocation has -120.0 over twelve months, an average of -10.0. The gaps are
            // therefore 990.0 for A, 290.0 for B and -10.0 for C, which has no objective.
            EXPECT_DOUBLE_EQ(Value(report, row, 16), -10.0 - objectives[row - 1]) << row;
        }
    // Takes the allocation's id, not its row. B's gap becomes -10.0 + 500.0 = 490.0, and A's
    // objective must stay as it was.
    report.SetRowObjectif(b, -500.0);
    EXPECT_DOUBLE_EQ(Value(report, 2, 15), -500.0);
    EXPECT_DOUBLE_EQ(Value(report, 2, 16), 490.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 15), -1000.0);
}

TEST_F(AffectationsTest, TheObjectifCellTakesAFormulaAndBeepsAtText)
{
    const int16_t a = AddAffectation("A");
    StorePeriod(1, 2024, 2, kModeMontants, true);
    TestAffectations report(&compte, true);
    CPScriptedDialogServices dialogs;
    // Answers are used up in order, one for each click on the cell. The first is worked out as
    // -12000 / 12 = -1000.0; the second is no number.
    dialogs.AnswerText("-12000/12").AnswerText("beaucoup");
    // Months 1-2, Total 3, Moyenne 4, Objectif 5.
    EXPECT_EQ(report.GetTable().GetCellDetail(1, 5, 1), nullptr);
    Affectation record;
    // Read from the account's set and not from the report, to show that the answer was stored in
    // the record itself.
    compte.GetAffectationsSet().ReadRecord(a, record);
    EXPECT_DOUBLE_EQ(record.objective, -1000.0);
    EXPECT_EQ(dialogs.Calls().front().text, "Objectif mensuel pour A (ex: -1000) ?");
    EXPECT_EQ(report.GetTable().GetCellDetail(1, 5, 1), nullptr);
    compte.GetAffectationsSet().ReadRecord(a, record);
    // The refused text leaves the objective of the first answer in place.
    EXPECT_DOUBLE_EQ(record.objective, -1000.0);
    EXPECT_EQ(mBeeps, 1);
    // Non défini has no objective to ask.
    const size_t asked = dialogs.Calls().size();
    EXPECT_EQ(report.GetTable().GetCellDetail(2, 5, 1), nullptr);
    EXPECT_EQ(dialogs.Calls().size(), asked);
}

TEST_F(AffectationsTest, DetailsListTheCellsOperations)
{
    const int16_t a = AddAffectation("A");
    const int16_t b = AddAffectation("B");
    const int32_t split = AddOperation(-50.0, a, 3, 2024);
    AddSplit(split, -30.0, a);
    AddSplit(split, -20.0, b);
    AddOperation(-10.0, 0, 3, 2024);
    AddOperation(-5.0, a, 2, 2024);
    StorePeriod(1, 2024, 12);
    TestAffectations report(&compte, true);
    // The lists are compared in order as well as in content: for A over the period, the March line
    // comes before the February operation, which was added later.
    const struct {
        int16_t row, column;
        std::vector<double> amounts;
    } cases[] = {
        {1, 3, {-30.0}},               // A, March
        {2, 3, {-20.0}},               // B, March
        {3, 3, {-10.0}},               // Non défini, March
        {1, 13, {-30.0, -5.0}},        // A, the period
        {4, 3, {-30.0, -20.0, -10.0}}, // Total, March
        {5, 2, {-5.0}},                // Cumul to February
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetailAmounts(report, c.row, c.column, 1), c.amounts) << c.row << ", " << c.column;
}

TEST_F(AffectationsTest, ANewDocumentShowsTheYearAndTheRecordedWindowStoresItsSettings)
{
    {
        // No settings have been stored at this point, so the period and the ticked commands are
        // the report's defaults.
        TestAffectations report(&compte, true);
        EXPECT_EQ(compte.GetAffectationsModule(), &report);
        EXPECT_EQ(report.GetPeriod().GetMonthCount(), 12);
        for (int32_t command : {kCmdModeMontants, 1900, 1901, 1902, kCmdMonths3 + 3}) {
            bool checked = false;
            EXPECT_TRUE(Enabled(report, command, &checked));
            EXPECT_TRUE(checked) << command;
        }
        EXPECT_FALSE(Enabled(report, 1903));
    }
    // Written once the first report is gone, so that the settings it stores on closing cannot
    // replace these.
    StorePeriod(1, 2024, 3);
    {
        TestAffectations report(&compte, true);
        // Moves back by the period's own length: January to March 2024 becomes October to December
        // 2023.
        report.ObeyCommand(kCmdBilanPrevious);
        EXPECT_EQ(Title(report.GetColumns(), 1), "Octobre 23");
        EXPECT_EQ(Title(report.GetColumns(), 3), "Décembre 23");
        CPScriptedDialogServices dialogs;
        // 0 and 121 lie outside the accepted range, and each brings an alert and a new question
        // within the same command; 5 is then taken.
        dialogs.AnswerLong(0).AnswerLong(121).AnswerLong(5);
        report.ObeyCommand(kCmdAskMonthCount);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
        EXPECT_EQ(report.GetPeriod().GetMonthCount(), 5);
        report.ObeyCommand(kCmdModePeriodesN2);

        // A second window (Shift) stores nothing.
        TestAffectations extra(&compte, false);
        extra.ObeyCommand(kCmdMonths24);
        extra.ObeyCommand(kCmdModeMontants);
    }
    VRLCompteAffectationsPrefs prefs;
    // Read after the block, when both windows are closed. The five months and the mode must be
    // those of the registered report, not the choices made in the second window.
    compte.GetAffectationsPrefs(prefs);
    CPMonthPeriod period;
    period.SetStart(prefs.period.periodStart.Stored());
    period.SetEnd(prefs.period.periodEnd.Stored());
    EXPECT_EQ(period.GetMonthCount(), 5);
    EXPECT_EQ(prefs.period.columns, kModePeriodesN2);
    EXPECT_EQ(prefs.byte20, 7);
    // Closing the registered report also frees the account's slot.
    EXPECT_EQ(compte.GetAffectationsModule(), nullptr);
}

TEST_F(AffectationsTest, AllocationEditsWorkOnWholeAllocationLines)
{
    const int16_t a = AddAffectation("A");
    const int16_t b = AddAffectation("B");
    const int16_t c = AddAffectation("C");
    AddOperation(-10.0, a, 1, 2024);
    AddOperation(-4.0, c, 1, 2024);
    StorePeriod(1, 2024, 12);
    TestAffectations report(&compte, true);
    CPTableSelection& selection = *report.GetTableView()->GetSelection();
    const int32_t edits[] = {kCmdCompteAffectationsEdit, kCmdCompteAffectationsRename,
                             kCmdCompteAffectationsMerge, kCmdClear};
    // Row 4 follows A, B and C and stands for no record, so there is nothing to edit, rename,
    // merge or delete.
    selection.SelectRow(4, 0); // Non défini
    for (int32_t command : edits)
        EXPECT_FALSE(Enabled(report, command)) << command;
    selection.SelectRow(1, 0);
    for (int32_t command : edits)
        EXPECT_TRUE(Enabled(report, command)) << command;

    CPScriptedDialogServices dialogs;
    // Its own name: asked, nothing changes.
    dialogs.AnswerText("A").AnswerYes();
    report.ObeyCommand(kCmdCompteAffectationsRename);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).front().text,
              "Attention, cette affectation existe déjà, regrouper les deux affectations ensemble ?");
    EXPECT_TRUE(compte.GetAffectationsSet().Exists(a));
    // A used allocation is not deleted.
    report.ObeyCommand(kCmdClear);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_NE(dialogs.CallsOf(CPDialogCallKind::kAlert).front().text.find("elle est utilisée dans"),
              std::string::npos);
    EXPECT_TRUE(compte.GetAffectationsSet().Exists(a));
    // Another allocation's name merges the two.
    dialogs.AnswerText("B").AnswerYes();
    report.ObeyCommand(kCmdCompteAffectationsRename);
    EXPECT_FALSE(compte.GetAffectationsSet().Exists(a));
    EXPECT_FALSE(compte.IsAffectationUsed(a));
    // B's row is looked up by id because the lines move up once A is gone. It now holds A's -10.0.
    EXPECT_DOUBLE_EQ(Value(report, report.GetRows().FindLineOfId(b), 1), -10.0);
    // A merge that holds its target keeps it.
    report.MergeCategories({b, c}, c);
    EXPECT_FALSE(compte.GetAffectationsSet().Exists(b));
    EXPECT_TRUE(compte.GetAffectationsSet().Exists(c));
    EXPECT_DOUBLE_EQ(Value(report, 1, 1), -14.0);
}

TEST_F(AffectationsTest, AnAccountsAmountsAreConvertedFromItsOwnCurrency)
{
    groupe.AddDevise(2, "USD", 0.5);
    compte.SetDeviseCode(FourCharLo("USD "));
    AddOperation(-100.0, AddAffectation("A"), 1, 2024);
    StorePeriod(1, 2024, 12);
    TestAffectations report(&compte, true);
    report.SetDevise(FourCharLo("EUR "));
    // At a rate of 0.5, the -100.0 entered in the account's dollars shows as -50.0 in euros.
    EXPECT_DOUBLE_EQ(Value(report, 1, 1), -50.0);
}

} // namespace

// A tick touches the operation's cell and its split lines' cells: the table tells its views once
// per change, however many cells moved, and what it shows afterwards is a fresh report's.
TEST_F(AffectationsTest, AChangeOfManyCellsTellsTheViewsOnceAndShowsAFreshReportsValues)
{
    // Counts the table's change messages and ignores other broadcasts, so that unrelated messages
    // cannot upset the comparison.
    struct Counter : CPListener {
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
        {
            if (messageClass == kMsgClassTable && message == kMsgTableChanged)
                ++changes;
        }
        int changes = 0;
    };
    const int16_t a = AddAffectation("A");
    const int16_t b = AddAffectation("B");
    const int16_t c = AddAffectation("C");
    const int32_t split = AddOperation(-90.0, a, 3, 2024);
    AddSplit(split, -30.0, b);
    AddSplit(split, -20.0, c);
    StorePeriod(1, 2024, 12);
    TestAffectations report(&compte, true);
    report.ObeyCommand(kCmdModeMontants + 2);
    Counter counter;
    report.GetTable().AddListener(&counter);
    // The operation starts engagé, so each state in this order differs from the one before and
    // each pass makes a real change.
    for (uint8_t state : {kStatePointe, kStatePrevu, kStateEngage}) {
        SCOPED_TRACE(int(state));
        // A cell is read first so that the change meets a table already in use, and the count is
        // taken after that reading.
        Value(report, 1, 1);
        const int before = counter.changes;
        OperationRecord operation;
        compte.GetOperationAt(split, operation);
        operation.state = state;
        compte.ModifyOperation(split, operation);
        // Three allocations have cells in this operation, but the views must hear of it once.
        EXPECT_EQ(counter.changes, before + 1);
        // Built after the change and not registered, so it leaves the account's slot to the report
        // under test. It gets the same mode by command, since the stored settings hold another.
        TestAffectations fresh(&compte, false);
        fresh.ObeyCommand(kCmdModeMontants + 2);
        // Rows 1 to 5 are A, B, C, Non défini and Total, compared in the March column, where the
        // operation lies.
        for (int16_t row = 1; row <= 5; ++row)
            for (int16_t kind = 1; kind <= 3; ++kind)
                EXPECT_DOUBLE_EQ(Value(report, row, 3, kind), Value(fresh, row, 3, kind))
                    << row << " " << kind;
    }
    // The counter is declared after the report and dies before it, so it is taken off the table
    // while both still exist.
    report.GetTable().RemoveListener(&counter);
}

// A changed operation refills only its allocations' rows (and the Total lines): every cell, in
// every display mode, then matches a report opened afresh, whatever the change moved.
TEST_F(AffectationsTest, RowsRefilledAfterAChangeMatchAFreshReportInEveryMode)
{
    const int16_t a = AddAffectation("A", -1200.0);
    const int16_t b = AddAffectation("B");
    const int16_t c = AddAffectation("C");
    const int32_t split = AddOperation(-90.0, a, 3, 2024);
    AddSplit(split, -30.0, b);
    AddOperation(-40.0, b, 5, 2023);
    AddOperation(25.0, c, 7, 2024, kStatePointe);
    const int32_t other = AddOperation(-15.0, 0, 3, 2024);
    // Objectives are shown, so the comparison also covers the average, objective and gap columns,
    // with A's -1200.0 as a value to find there.
    StorePeriod(1, 2024, 12, 1, true);
    struct Change {
        const char* what;
        int32_t position;
        double amount;
        int16_t affectation;
        uint16_t month, year;
        uint8_t state;
    };
    // The steps build on one another: each entry gives the whole new state of its operation and
    // starts from what the entry before left. The order makes the amounts cross rows, years and
    // the edges of the period.
    const Change changes[] = {
        {"ticked", split, -90.0, a, 3, 2024, kStatePointe},
        {"amount", split, -120.0, a, 3, 2024, kStatePointe},
        {"other allocation", split, -120.0, c, 3, 2024, kStatePointe},
        {"redated to last year", split, -120.0, c, 5, 2023, kStatePrevu},
        {"out of the period", split, -120.0, c, 2, 2022, kStatePrevu},
        {"back in", split, -90.0, a, 12, 2024, kStateEngage},
        {"undefined to B", other, -15.0, b, 3, 2024, kStateEngage},
        {"an allocation without a row", other, -15.0, 99, 3, 2024, kStateEngage},
    };
    // Relies on the mode commands being consecutive. The account is not reset between modes, so
    // from the second mode on the first step moves the split operation from December back to
    // March.
    for (int32_t mode = kCmdModeMontants; mode <= kCmdModePeriodesN2; ++mode) {
        TestAffectations report(&compte, true);
        report.ObeyCommand(mode);
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + " in mode " +
                         std::to_string(mode - kCmdModeMontants + 1));
            // Reads a cell before the change, so that the rows are brought up to date afterwards
            // and not simply filled for the first time.
            Value(report, 1, 1);
            OperationRecord operation;
            compte.GetOperationAt(change.position, operation);
            operation.amount = change.amount;
            operation.affectationId = change.affectation;
            operation.date = StoredDate(MakeDate(10, change.month, change.year));
            operation.month = change.month;
            operation.state = change.state;
            compte.ModifyOperation(change.position, operation);
            TestAffectations fresh(&compte, false);
            // Both reports get their mode by command, so the settings stored by an earlier pass do
            // not decide what is compared.
            fresh.ObeyCommand(mode);
            CPTable& table = report.GetTable();
            // The sizes must agree before the loops below, which take their bounds from the report
            // under test and read the fresh one at the same places.
            ASSERT_EQ(table.CountRows(), fresh.GetTable().CountRows());
            ASSERT_EQ(table.CountColumns(), fresh.GetTable().CountColumns());
            for (int16_t row = 1; row <= table.CountRows(); ++row)
                for (int16_t column = 1; column <= table.CountColumns(); ++column)
                    for (int16_t kind = 1; kind <= 5; ++kind)
                        EXPECT_DOUBLE_EQ(Value(report, row, column, kind), Value(fresh, row, column, kind))
                            << row << " " << column << " " << kind;
        }
    }
}
