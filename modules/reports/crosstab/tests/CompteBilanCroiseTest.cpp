// The cross balance of an account: cells by category and allocation over the period and the
// same months before, the title with the period, the cells' details, and the category and
// allocation edits from whole lines.

#include "modules/reports/crosstab/VRLCompteBilanCroise.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/tests/CategorieDialogScript.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/crosstab/tests/CrossTabTestViews.h"
#include "ui/views/CPTableSelection.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TestBilanCroise = WithViews<VRLCompteBilanCroise>;

// Checks an account's cross balance end to end: each test puts operations into the fixture's
// account, stores a period in the account's preferences, then opens a report and compares its
// cells, titles or details with amounts worked out by hand. The order matters, because the report
// takes its period from the stored preferences when it is built. Cells are read through the
// report's table, so a change to the account made while the report is open shows in the next read.
// A small listener counts recalculations of the totals, to tell a mere change of display from a
// real recompute.
class Recorder : public CPListener {
public:
    // Both the class and the message must match, so other broadcasts from the same totals leave
    // the count alone.
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kMsgClassTotaux && message == kMsgTotalizerComputed)
            ++computed;
    }
    // Never reset, so the tests compare it with a running total: 1 after the first period move, 2
    // after the second.
    int computed = 0;
};

struct BilanCroiseTest : AccountModuleTest {
    // Returns the id the set gave the record, which operations refer to. It is not a row number:
    // tests address rows by position and operations by id.
    int16_t AddCategorie(const char* name)
    {
        Categorie record;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetCategoriesSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    int16_t AddAffectation(const char* name)
    {
        Affectation record;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetAffectationsSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Adds one operation dated the 10th of the month and returns its position, which AddSplit and
    // DeleteOperation need. The fields are filled after InitOperationForCompte so that its
    // defaults do not overwrite them. The month is stored apart from the date and both are set
    // from the same argument, so they agree. An id of 0 for category or allocation means none.
    int32_t AddOperation(double amount, int16_t categorie, int16_t affectation, uint16_t month, uint16_t year,
                         uint8_t state = kStateEngage)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.affectationId = affectation;
        record.date = StoredDate(MakeDate(10, month, year));
        record.month = month;
        record.state = state;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    // Adds a split line to the operation at `position`. The operation is read back first because
    // the line is initialised from it; amount, category and allocation are then replaced. The
    // operation keeps its full amount, so what counts on its own category is the remainder: -50
    // with a line of -20 leaves -30.
    void AddSplit(int32_t position, double amount, int16_t categorie, int16_t affectation)
    {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = amount;
        line.categoryId = categorie;
        line.affectationId = affectation;
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition);
    }
    // Must run before the report is built. The period starts on the first of `month` and covers
    // `months` whole months, so (3, 2024, 3) runs from March to May 2024. `months` has to be
    // positive, as it is converted to an unsigned count. `mode` is the display mode the report
    // opens with.
    void StorePeriod(uint16_t month, uint16_t year, int16_t months, int16_t mode = 1)
    {
        VRLCompteBilanCroisePrefs prefs;
        InitModulePeriodPrefs(prefs.period);
        CPMonthPeriod period;
        period.SetStart(MakeDate(1, month, year));
        period.SetMonthCount(uint32_t(months));
        prefs.period.periodStart = StoredDate(period.GetStart());
        prefs.period.periodEnd = StoredDate(period.GetEnd());
        prefs.period.columns = mode;
        compte.SetBilanCroisePrefs(prefs);
    }
    // Rows and columns count from 1, with the total as the last line of each axis. `kind` picks
    // one of the amounts a cell holds in the current display mode, for instance expenses 1 and
    // income 2.
    static double Value(VRLCompteBilanCroise& report, int16_t row, int16_t column, int16_t kind = 1)
    {
        return CellValue(report, row, column, kind);
    }
    // The style and colour are required by the call but dropped here; only the text is compared.
    static std::string Title(CPTableHeader& header, int16_t line)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return header.GetLineTitle(line, title, style, color).ToUtf8();
    }
    // Also expects the module to know the command, so a command it does not handle fails the test
    // instead of passing for a disabled one.
    static bool Enabled(VRLModule& module, int32_t command)
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &checked)) << command;
        return enabled;
    }
    // The amounts a cell's detail lists, sorted, and its description.
    std::vector<double> DetailAmounts(VRLCompteBilanCroise& report, int16_t row, int16_t column, int16_t kind,
                                      std::string* description = nullptr)
    {
        // A cell outside the table gives no filter, in which case the description stays as it was
        // and the list comes back empty.
        VRLDetailFilter* filter = report.GetTable().MakeDetailFilter(row, column, kind);
        // The description has to be read here, before ListedAmounts takes the filter over.
        if (filter != nullptr && description != nullptr) {
            Str255 text;
            *description = filter->GetCriteriaText(text).ToUtf8();
        }
        return ListedAmounts(compte, filter);
    }
};

TEST_F(BilanCroiseTest, NothingDefinedShowsNonDefiniAndTotals)
{
    // Neither a category nor an allocation is defined in the account, and the operation names
    // none.
    AddOperation(-12.0, 0, 0, 1, 2024);
    StorePeriod(1, 2024, 12);
    TestBilanCroise report(&compte, true);
    // With nothing defined, each axis is left with two lines, the undefined one and the total, so
    // -12 is expected in the cell, in its row's total and in the corner.
    ASSERT_EQ(report.GetRows().GetLineCount(), 2);
    ASSERT_EQ(report.GetColumns().GetLineCount(), 2);
    EXPECT_EQ(Title(report.GetRows(), 1), "Non défini");
    EXPECT_EQ(Title(report.GetColumns(), 2), "Total");
    EXPECT_DOUBLE_EQ(Value(report, 1, 1), -12.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 2), -12.0);
    EXPECT_DOUBLE_EQ(Value(report, 2, 2), -12.0);
}

TEST_F(BilanCroiseTest, SplitLinesCountInTheirOwnCellsAndTheRestOnTheOperations)
{
    const int16_t a = AddCategorie("A"), b = AddCategorie("B");
    const int16_t x = AddAffectation("X"), y = AddAffectation("Y");
    // The inner call runs first and hands its position to AddSplit. A, X keeps -50 - (-20) = -30
    // and B, Y gets -20.
    AddSplit(AddOperation(-50.0, a, x, 3, 2024), -20.0, b, y);
    // The split line is larger than the operation and of the other sign: A, X keeps 10 - (-30) =
    // +40 while B, Y gets -30.
    AddSplit(AddOperation(10.0, a, x, 4, 2024), -30.0, b, y);
    AddOperation(-7.0, a, 0, 5, 2024, kStatePointe);
    // Were this counted, the grand total would be -48 instead of -47.
    AddOperation(-1.0, a, x, 6, 2024); // outside the period
    StorePeriod(3, 2024, 3);
    TestBilanCroise report(&compte, true);
    // Rows A, B, Non défini, Total; columns X, Y, Non défini, Total.
    ASSERT_EQ(report.GetRows().GetLineCount(), 4);
    // The corner equals the operations' own amounts in the period, -50 + 10 - 7 = -47, so
    // splitting moves money between cells without changing the sum. Expenses and income are told
    // apart by the sign of each part: A, X nets to 10 but shows -30 and 40.
    const struct {
        int16_t mode, row, column, kind;
        double value;
    } cases[] = {
        {kModeMontants, 1, 1, 1, 10.0},          // −30 of March, +40 of April
        {kModeMontants, 2, 2, 1, -50.0},         // both split lines
        {kModeMontants, 1, 3, 1, -7.0},          // A without allocation
        {kModeMontants, 1, 4, 1, 3.0},           // A's total
        {kModeMontants, 4, 2, 1, -50.0},         // Y's total
        {kModeMontants, 4, 4, 1, -47.0},         // everything
        {kModeDepensesRecettes, 1, 1, 1, -30.0}, // A, X expenses
        {kModeDepensesRecettes, 1, 1, 2, 40.0},  // A, X income
        {kModeEtats, 1, 3, 2, 0.0},              // engagé of a pointé amount
        {kModeEtats, 1, 3, 3, -7.0},
    };
    // One report serves all the cases, which shows that a mode change takes effect on an open
    // report. The last case leaves it in kModeEtats, which the checks after the loop rely on.
    for (const auto& c : cases) {
        report.SetDisplayMode(c.mode);
        EXPECT_DOUBLE_EQ(Value(report, c.row, c.column, c.kind), c.value)
            << c.mode << ": " << c.row << ", " << c.column << ", " << c.kind;
    }
    // Kind 3 with pointé only: the other lines empty.
    report.SetShownStates(false, false, true);
    // The 10 on A, X comes from engagé operations, now hidden, while the pointé -7 stays in its
    // own kind.
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 3, 3), -7.0);
}

TEST_F(BilanCroiseTest, PeriodsBeforeFollowAtOnceAndOnlyThePeriodRecomputes)
{
    const int16_t a = AddCategorie("A");
    const int16_t x = AddAffectation("X");
    // In April of the year before, this falls in the same months as the stored March to May 2024
    // period and so belongs to kind 2.
    AddOperation(-5.0, a, x, 4, 2023);
    AddOperation(-9.0, a, x, 4, 2024);
    StorePeriod(3, 2024, 3, kModePeriodesN1);
    TestBilanCroise report(&compte, true);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 1), -9.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 2), -5.0);
    // A change of last year's months shows at once.
    AddOperation(-2.0, a, x, 5, 2023);
    // May 2023 lies in the earlier period: -5 - 2 = -7, read from the same report without
    // reopening it or changing its period.
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 2), -7.0);
    std::string description;
    // The detail follows the kind: kind 2 lists last year's operations and names last year's
    // months, kind 1 the current ones. The amounts come sorted, so -5 precedes -2 whatever the
    // order of entry.
    EXPECT_EQ(DetailAmounts(report, 1, 1, 2, &description), (std::vector<double>{-5.0, -2.0}));
    EXPECT_EQ(description, "A, X, Mars 23..Mai 23");
    EXPECT_EQ(DetailAmounts(report, 1, 1, 1, &description), std::vector<double>{-9.0});
    EXPECT_EQ(description, "A, X, Mars 24..Mai 24");

    // Attached only now, so computations made while opening the report and reading the cells above
    // are not counted.
    Recorder recorder;
    report.GetCroiseTotaux(0).AddListener(&recorder);
    report.ObeyCommand(kCmdModeMontants + 4);
    report.SetShownStates(true, false, true);
    report.SetShownStates(true, true, true);
    // The mode and the shown states only select among totals already held, so changing them must
    // not start a computation.
    EXPECT_EQ(recorder.computed, 0);
    // Moves the period past April 2024, so the -9 drops out of the cell. This is the first action
    // since the listener was attached that needs new totals.
    report.ObeyCommand(kCmdBilanNext);
    EXPECT_EQ(recorder.computed, 1);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 1), 0.0);
    // Going back restores both the current amount and last year's -7, at the cost of exactly one
    // more computation.
    report.ObeyCommand(kCmdBilanPrevious);
    EXPECT_EQ(recorder.computed, 2);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 1), -9.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 2), -7.0);
}

TEST_F(BilanCroiseTest, TheTitleNamesThePeriod)
{
    // The year is written once when both ends share it and twice when the period crosses into
    // another year: October 2023 plus six months ends in March 2024. A single month still shows
    // both ends, as Mars/Mars.
    const struct {
        uint16_t month, year;
        int16_t months;
        const char* tail;
    } cases[] = {
        {1, 2024, 12, " - Janvier/Décembre 2024"},
        {10, 2023, 6, " - Octobre 2023/Mars 2024"},
        {3, 2024, 1, " - Mars/Mars 2024"},
    };
    // A new report is built for each case so that it picks up the period just stored.
    for (const auto& c : cases) {
        StorePeriod(c.month, c.year, c.months);
        TestBilanCroise report(&compte, false);
        EXPECT_EQ(report.MakeTitle().ToUtf8(), std::string("Courant (Bilan croisé)") + c.tail);
    }
}

TEST_F(BilanCroiseTest, DetailsOfTotalsTakeOneAxisOrNone)
{
    const int16_t a = AddCategorie("A"), b = AddCategorie("B");
    const int16_t x = AddAffectation("X");
    // Leaves -30 on A, X and puts -20 on B without an allocation, so the undefined column has
    // something to list.
    AddSplit(AddOperation(-50.0, a, x, 3, 2024), -20.0, b, 0);
    AddOperation(-4.0, 0, x, 3, 2024);
    StorePeriod(3, 2024, 1);
    TestBilanCroise report(&compte, true);
    // Rows A, B, Non défini, Total; columns X, Non défini, Total.
    const struct {
        // A total line drops the condition of its axis: row 4 with column 1 keeps only X and lists
        // -30 and -4, while row 4 with column 3 has no condition and lists all three parts.
        int16_t row, column;
        std::vector<double> amounts;
    } cases[] = {
        {1, 1, {-30.0}},              // A, X
        {3, 1, {-4.0}},               // Non défini, X
        {2, 2, {-20.0}},              // B, Non défini
        {1, 3, {-30.0}},              // A, Total
        {4, 1, {-30.0, -4.0}},        // Total, X
        {4, 3, {-30.0, -20.0, -4.0}}, // the corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetailAmounts(report, c.row, c.column, 0), c.amounts) << c.row << ", " << c.column;
    // Row 5 is past the total in row 4. The filter is tested directly because DetailAmounts would
    // return the same empty list for a valid cell with nothing in it.
    EXPECT_EQ(report.GetTable().MakeDetailFilter(5, 1, 0), nullptr);
}

TEST_F(BilanCroiseTest, EditsActOnCategoryRowsAndAllocationColumns)
{
    const int16_t a = AddCategorie("A"), b = AddCategorie("B"), c = AddCategorie("C");
    const int16_t x = AddAffectation("X");
    // Only A and C carry operations; B has none, so deleting it further down changes no amount.
    AddOperation(-10.0, a, x, 1, 2024);
    AddOperation(-4.0, c, x, 1, 2024);
    StorePeriod(1, 2024, 12);
    TestBilanCroise report(&compte, true);
    CPTableSelection& selection = *report.GetTableView()->GetSelection();
    // These four commands share one condition, a whole line that stands for a category or an
    // allocation, so they are checked together.
    const int32_t edits[] = {kCmdCompteBilanCroiseEdit, kCmdCompteBilanCroiseRename,
                             kCmdCompteBilanCroiseMerge, kCmdClear};
    // A single cell belongs to a category and an allocation at once, so it selects neither for
    // editing.
    selection.SelectCell(1, 1, 0);
    for (int32_t command : edits)
        EXPECT_FALSE(Enabled(report, command)) << command;
    // Non défini first, then a category: the first line decides.
    selection.SelectRow(4, 0);
    // The control modifier adds row 1 to the selection instead of replacing row 4, as the count of
    // 2 confirms.
    selection.SelectRow(1, kModifierControl);
    ASSERT_EQ(selection.GetCount(), 2u);
    for (int32_t command : edits)
        EXPECT_FALSE(Enabled(report, command)) << command;
    // Without a modifier this replaces the two rows. A column gives an allocation and no category,
    // so the two getters must disagree.
    selection.SelectColumn(1, 0);
    int16_t id = 0;
    EXPECT_TRUE(report.GetSelectedAffectation(id));
    EXPECT_EQ(id, x);
    EXPECT_FALSE(report.GetSelectedCategorie(id));

    CPScriptedDialogServices dialogs;
    // Answers are queued in the order the command asks: the new name first, then the confirmation.
    dialogs.AnswerText("X").AnswerYes();
    report.ObeyCommand(kCmdCompteBilanCroiseRename);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_EQ(dialogs.Calls().front().text, "Nouveau nom pour l'affectation ?");
    // Renaming keeps the record's id, so operations that refer to it stay attached.
    EXPECT_TRUE(compte.GetAffectationsSet().Exists(x));

    // Swapped, whole columns stand for the categories.
    report.GetTableView()->SwapRowsAndColumns();
    // Column 2 is now the second category, B. What a line stands for depends on the table's
    // orientation, not on whether it is a row or a column.
    report.GetTableView()->GetSelection()->SelectColumn(2, 0);
    EXPECT_TRUE(report.GetSelectedCategorie(id));
    EXPECT_EQ(id, b);
    dialogs.AnswerYes();
    report.ObeyCommand(kCmdClear);
    EXPECT_FALSE(compte.GetCategoriesSet().Exists(b));

    // `true` selects categories. The target is in the list of merged ids and must survive; A's
    // operation moves to it, giving -10 - 4 = -14 in the first row now that C is the only category
    // left.
    report.MergeRecords(true, {a, c}, c);
    EXPECT_FALSE(compte.GetCategoriesSet().Exists(a));
    EXPECT_TRUE(compte.GetCategoriesSet().Exists(c));
    EXPECT_DOUBLE_EQ(Value(report, 1, 1), -14.0);
}

// Edition > Editer... on a category's row or an allocation's column opens its dialog with the
// objective in the currency the cross balance shows, named in the title, and reads what is typed
// there in it: for an account in euros and one in dollars, shown in its own, the reference or another.
TEST_F(BilanCroiseTest, TheRecordDialogsAskTheObjectiveInTheCurrencyTheBalanceShows)
{
    // Francs for one euro. AddDevise takes the value of one unit in the reference currency, hence
    // the inverse for the franc, and 0.9 for a dollar worth 0.9 euro.
    constexpr double kFranc = 6.55957;
    groupe.AddDevise(2, "FRF", 1.0 / kFranc, "Franc");
    groupe.AddDevise(3, "USD", 0.9, "Dollar");
    // The reference currency gets a name because the dialog titles of the dollar account print it,
    // as in "Catégorie (Euro)".
    Devise reference;
    groupe.GetDevisesSet().ReadRecord(1, &reference, int32_t(sizeof reference));
    SetPString(reference.name, "Euro");
    groupe.GetDevisesSet().WriteRecord(1, &reference, int32_t(sizeof reference));
    const FourCharCode euro = FourCharCode(groupe.GetDeviseCode(1));
    const FourCharCode franc = FourCharCode(groupe.GetDeviseCode(2));
    const FourCharCode dollar = FourCharCode(groupe.GetDeviseCode(3));
    VRLDesktopEditDialogServices desktop;
    // The services live on the stack of this test, so the previous ones must be put back before it
    // returns.
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    const struct {
        bool categories;
        FourCharCode account;
        FourCharCode shown; // 0: the reference
        // The objective as stored, in the account's currency. `opened` is the same amount in the
        // shown currency: -152.45 × 6.55957 = -1000.006, displayed as -1000,01.
        double kept;
        const char* title;
        const char* opened;
        const char* typed; // "" leaves the field as shown
        // What the record must hold afterwards, again in the account's currency: -100 typed in
        // euros for a dollar account becomes -100 / 0.9 = -111.11. The title names a currency only
        // when the one shown differs from the account's.
        double stored;
    } cases[] = {
        {true, euro, franc, -152.45, "Catégorie (Franc)", "-1000,01", "-2000", -2000.0 / kFranc},
        {true, euro, franc, -152.45, "Catégorie (Franc)", "-1000,01", "", -152.45},
        {true, euro, 0, -152.45, "Catégorie", "-152,45", "-200", -200.0},
        {true, dollar, 0, -100.0, "Catégorie (Euro)", "-90,00", "-100", -100.0 / 0.9},
        {true, dollar, dollar, -100.0, "Catégorie", "-100,00", "-200", -200.0},
        {false, euro, franc, -152.45, "Affectation (Franc)", "-1000,01", "-2000", -2000.0 / kFranc},
        {false, dollar, 0, -100.0, "Affectation (Euro)", "-90,00", "-100", -100.0 / 0.9},
        {false, dollar, 0, -100.0, "Affectation (Euro)", "-90,00", "", -100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " typed " + c.typed);
        compte.SetDeviseCode(c.account);
        const int16_t categorie = AddCategorie("Alimentation");
        const int16_t affectation = AddAffectation("Maison");
        // The common base lets both kinds share the calls that read, write and remove by id; only
        // the record type differs.
        CPResourceSet& set = c.categories ? static_cast<CPResourceSet&>(compte.GetCategoriesSet())
                                          : static_cast<CPResourceSet&>(compte.GetAffectationsSet());
        const int16_t id = c.categories ? categorie : affectation;
        double objective = c.kept;
        if (c.categories) {
            // The record is read before it is written so that only the objective changes.
            Categorie record;
            set.ReadRecord(id, &record, int32_t(sizeof record));
            record.objective = objective;
            set.WriteRecord(id, &record, int32_t(sizeof record));
        } else {
            Affectation record;
            set.ReadRecord(id, &record, int32_t(sizeof record));
            record.objective = objective;
            set.WriteRecord(id, &record, int32_t(sizeof record));
        }
        const int32_t operation = AddOperation(-10.0, categorie, affectation, 1, 2024);
        StorePeriod(1, 2024, 12);
        TestBilanCroise report(&compte, true);
        report.SetDevise(c.shown);
        // Editing needs a whole line: the category is row 1 and the allocation column 1, each
        // being the only one of its set.
        if (c.categories)
            report.GetTableView()->GetSelection()->SelectRow(1, 0);
        else
            report.GetTableView()->GetSelection()->SelectColumn(1, 0);
        std::string title, opened;
        // The answers must be in place before the command runs, because the dialog opens and
        // closes inside it; `title` and `opened` are filled meanwhile.
        port::gui::ScriptedUser user;
        if (c.categories)
            AnswerCategorieDialog(user, title, opened, c.typed);
        else
            AnswerAffectationDialog(user, title, opened, c.typed);
        report.ObeyCommand(kCmdCompteBilanCroiseEdit);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(opened, c.opened);
        if (c.categories) {
            Categorie record;
            set.ReadRecord(id, &record, int32_t(sizeof record));
            objective = record.objective;
        } else {
            Affectation record;
            set.ReadRecord(id, &record, int32_t(sizeof record));
            objective = record.objective;
        }
        EXPECT_NEAR(objective, c.stored, 0.005);
        // An untouched field must leave the objective exactly as it was. Converting the displayed
        // text back would give 1000.01 / 6.55957 = 152.4505, within the tolerance above but no
        // longer 152.45.
        if (*c.typed == 0) {
            EXPECT_DOUBLE_EQ(objective, c.kept);
        }
        // The account is shared by all cases. Records left behind would add lines to the next
        // report, and row 1 or column 1 might then be the wrong one.
        compte.DeleteOperation(operation);
        compte.GetCategoriesSet().RemoveRecordById(categorie);
        compte.GetAffectationsSet().RemoveRecordById(affectation);
    }
    SetEditDialogServices(previous);
}

// Shown in another currency than the account's, each cell is the sum of its operations converted
// once each, as the group's cross balance counts them: expenses of 9,55 $ at 0,9 land on half a
// cent each. The cells follow a new operation, a new rate and the account's own currency again.
TEST_F(BilanCroiseTest, ACellShownInAnotherCurrencySumsItsLinesConvertedOnceEach)
{
    groupe.AddDevise(2, "USD", 0.9, "Dollar");
    const FourCharCode euro = FourCharCode(groupe.GetDeviseCode(1));
    const FourCharCode dollar = FourCharCode(groupe.GetDeviseCode(2));
    compte.SetDeviseCode(dollar);
    const int16_t a = AddCategorie("Courses");
    const int16_t x = AddAffectation("Maison");
    std::vector<double> stored;
    // Records the amount for the expected sum and enters it in the account, alternating between
    // February and January by the number stored so far, so each cell adds up several months.
    const auto add = [&](double amount) {
        stored.push_back(amount);
        AddOperation(amount, a, x, uint16_t(1 + stored.size() % 2), 2025);
    };
    // Twelve amounts of -9.55 and eight of -0.05, chosen so that rounding each line gives another
    // total than rounding once.
    for (int i = 0; i < 20; ++i)
        add(i < 12 ? -9.55 : -0.05);
    StorePeriod(1, 2025, 12);
    TestBilanCroise report(&compte, true);
    ASSERT_EQ(report.GetRows().GetLineCount(), 3);
    ASSERT_EQ(report.GetColumns().GetLineCount(), 3);
    // Recomputed at each call from the amounts and the rate of the moment, so the same check works
    // after a new operation or rate. At 0.9, 9.55 gives 8.595, rounded to 8.60, and 0.05 gives
    // 0.045, rounded to 0.05: 12 × 8.60 + 8 × 0.05 = 103.60.
    const auto converted = [&] {
        double sum = 0.0;
        for (double amount : stored)
            sum += groupe.ConvertToReference(int32_t(dollar), amount);
        return RoundDecimal(sum, 2);
    };
    // The category by the allocation, its row's and its column's totals, the grand total.
    const auto expectCells = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [row, column] : {std::pair<int16_t, int16_t>{1, 1}, {1, 3}, {3, 1}, {3, 3}})
            EXPECT_NEAR(Value(report, row, column), converted(), 1e-9) << row << "," << column;
    };
    report.SetDevise(euro);
    // The lines converted give -103,60 €, their sum converted -103,50 €.
    EXPECT_NEAR(converted(), -103.60, 1e-9);
    expectCells("in euros");

    // SetDevise is not called again: the open report has to add this line itself, another -8.60.
    add(-9.55);
    expectCells("after a new operation");

    Devise usd;
    groupe.GetDevisesSet().ReadRecord(2, &usd, int32_t(sizeof usd));
    usd.rate = 0.7;
    groupe.GetDevisesSet().WriteRecord(2, &usd, int32_t(sizeof usd));
    // The currency is set again after the rate is written, and the cells must then use 0.7 for the
    // old lines too.
    report.SetDevise(euro);
    expectCells("after a new rate");

    report.SetDevise(dollar);
    // In the account's own currency nothing is converted: 13 × -9.55 and 8 × -0.05 make -124.55.
    EXPECT_NEAR(Value(report, 3, 3), -9.55 * 13 - 0.05 * 8, 1e-9);
}

} // namespace
