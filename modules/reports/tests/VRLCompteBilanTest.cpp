/*
 * Checks the category-by-month balance of one account through the calls its window makes. Each
 * test fills the fixture's account with categories, operations and sometimes stored settings,
 * builds a balance over it, then reads back cell values, titles, command states, detail lists,
 * printed texts or scripted dialog calls. Stored settings are written before the balance is built,
 * because its period and mode start from them. Rows, columns and kinds count from 1: the
 * categories come first in the order they were added, then "Non défini" in the general balance,
 * Total and Cumul. Later changes go through the account or the window's commands, and the same
 * open balance is read again.
 */
#include "modules/reports/VRLCompteBilan.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLCompte.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/common/tests/CategorieDialogScript.h"
#include "modules/common/tests/PrintedPageTexts.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/tests/DetailLineAmounts.h"
#include "modules/reports/tests/SplitOperations.h"
#include "ui/views/CPTableSelection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A balance with real views but no window around them. GetTableView hands out the view held here,
// so selections and commands work on it as they would in a window. The base class is a parameter,
// so that the general balance and the one limited to a single type share this set-up.
template <class Base> class TestBilanOf : public Base {
public:
    // The arguments go to the base unchanged. The last one tells whether this balance is the
    // account's recorded one, whose settings are kept when it goes; with false its changes of
    // period and mode leave the stored settings alone.
    template <class... Args> explicit TestBilanOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        // The views are built in the body because they need the table, corner, column and row
        // objects of the finished base.
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        // Has to follow the views: until they exist, GetTableView would go through a null mViews.
        this->SetUpWindow();
    }
    // The views go first, while the base's table and title objects they were built on still exist.
    ~TestBilanOf() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    // There is no currency menu here; tests choose the currency with SetDevise.
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};
using TestBilan = TestBilanOf<VRLCompteBilan>;
using TestSubBilan = TestBilanOf<VRLDizoroDubBilan>;

// The fixture for the balance tests: helpers that fill the account, and others that read a balance
// back as plain numbers and strings. The account holds no category at the start, so the first one
// added is on row 1.
struct BilanTest : AccountModuleTest {
    // Adds a category at the end of the account's set and returns its id, which is not its row:
    // PositionOf gives that. Type 1 is an expense, 2 an income, and 0 a category not typed yet.
    // The objective is a monthly amount in the account's currency, negative for an expense.
    int16_t AddCategorie(const char* name, uint8_t type, double objective = 0.0)
    {
        Categorie record;
        record.kind = type;
        record.objective = objective;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetCategoriesSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Dates the operation on the 10th and books it to the same month, so its date and its budget
    // month agree. Category 0 means none and lands on the "Non défini" row. State 2 is a ticked
    // operation.
    void AddOperation(double amount, int16_t categorie, uint16_t month, uint16_t year, uint8_t state = 2)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.date = StoredDate(MakeDate(10, month, year));
        record.month = month;
        record.state = state;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    // The stored settings: the period from the first of (month, year) over `months` months.
    void StorePeriod(uint16_t month, uint16_t year, int16_t months, int16_t mode = 1, bool objectifs = false)
    {
        // The defaults are filled in first, then what the account already stores is read over
        // them, so the fields not set below keep sensible values.
        VRLCompteBilanPrefs prefs;
        InitModulePeriodPrefs(prefs);
        compte.GetBilanPrefs(0, prefs);
        CPMonthPeriod period;
        period.SetStart(MakeDate(1, month, year));
        // The end is derived from the start and the count: November 2024 over 12 months ends in
        // October 2025.
        period.SetMonthCount(uint32_t(months));
        prefs.periodStart = StoredDate(period.GetStart());
        prefs.periodEnd = StoredDate(period.GetEnd());
        // The field columns holds the display mode, and byte8 whether the Moyenne, Objectif and
        // Ecart columns follow the Total.
        prefs.columns = mode;
        prefs.byte8 = objectifs ? 1 : 0;
        compte.SetBilanPrefs(0, prefs);
    }
    // Reads one cell as a number and drops its color, style and alignment. The kind picks the line
    // inside the cell: in the mode that parts them, 1 is expenses and 2 income; against the year
    // before, 1 is the period's own year and 2 the earlier one.
    static double Value(VRLCompteBilan& bilan, int16_t row, int16_t column, int16_t kind = 1)
    {
        CPRGBColor color{};
        int16_t style = 0;
        uint8_t alignment = 0;
        VRLCompteBilanTable& table = bilan.GetTable();
        // The row is prepared again at each read, so a value read after a change of data or
        // currency does not rest on an earlier preparation.
        table.PrepareRow(row);
        return table.GetCellValue(row, column, kind, color, style, alignment);
    }
    // The title as UTF-8, so that accented months such as "Août" compare with the literals in the
    // tests.
    static std::string ColumnTitle(VRLCompteBilan& bilan, int16_t line)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return bilan.GetColumns().GetLineTitle(line, title, style, color).ToUtf8();
    }
    static std::string RowTitle(VRLCompteBilan& bilan, int16_t line)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return bilan.GetRows().GetLineTitle(line, title, style, color).ToUtf8();
    }
    // Tells whether a command is enabled and, when asked, whether it is ticked. A command the
    // module does not know fails the test, with its number in the message, instead of passing for
    // a disabled one.
    bool Enabled(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &mark)) << command;
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }
    // The operations a cell's detail lists (the detail opened headless and closed again).
    std::vector<double> DetailAmounts(VRLCompteBilan& bilan, int16_t row, int16_t column, int16_t kind)
    {
        std::vector<double> amounts;
        // The table answers with the filter that selects the cell's operations; null means the
        // cell opens no detail, as for an objective, and gives an empty list.
        auto* filter = static_cast<VRLDetailFilter*>(
            static_cast<CPCellViewer*>(bilan.GetTable().GetCellDetail(row, column, kind)));
        if (filter == nullptr)
            return amounts;
        VRLDetail detail(compte, filter, 0, 0, kColorByState, nullptr, true);
        detail.Open();
        // The amounts are copied out while the detail is still open; it is a local and goes on
        // return.
        amounts = DetailLineAmounts(detail);
        return amounts;
    }
};

TEST_F(BilanTest, MonthColumnsAreTitledFromThePeriodStart)
{
    // The period crosses a new year: twelve month columns from November 2024, the third being
    // January 2025, then the Total as the 13th.
    StorePeriod(11, 2024, 12);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    EXPECT_EQ(bilan.GetColumns().GetLineCount(), 13);
    EXPECT_EQ(ColumnTitle(bilan, 1), "Novembre 24");
    EXPECT_EQ(ColumnTitle(bilan, 3), "Janvier 25");
    EXPECT_EQ(ColumnTitle(bilan, 12), "Octobre 25");
    EXPECT_EQ(ColumnTitle(bilan, 13), "Total");
    // Switches the objective columns on: Moyenne, Objectif and Ecart come after the Total, 13 + 3
    // = 16.
    bilan.ObeyCommand(kCmdShowObjectifs);
    ASSERT_EQ(bilan.GetColumns().GetLineCount(), 16);
    EXPECT_EQ(ColumnTitle(bilan, 14), "Moyenne");
    EXPECT_EQ(ColumnTitle(bilan, 16), "Ecart");
}

TEST_F(BilanTest, CellsSumTheCategoryMonthsWithTotalsAndCumuls)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    const int16_t salaire = AddCategorie("Salaire", 2);
    AddOperation(-500.0, loyer, 1, 2025);
    AddOperation(-500.0, loyer, 2, 2025);
    AddOperation(2000.0, salaire, 2, 2025);
    // No category, so this amount shows on row 3, "Non défini", and still counts in the Total.
    AddOperation(-30.0, 0, 2, 2025);
    StorePeriod(1, 2025, 3);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    // Loyer, Salaire, Non défini, Total, Cumul.
    ASSERT_EQ(bilan.GetRows().GetLineCount(), 5);
    EXPECT_EQ(RowTitle(bilan, 3), "Non défini");
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 1), -500.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 4), -1000.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 3, 2), -30.0);
    // February alone: -500 + 2000 - 30 = 1470. The Cumul below it adds January's -500, which gives
    // 970.
    EXPECT_DOUBLE_EQ(Value(bilan, 4, 2), 1470.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 5, 2), 970.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 5, 4), 0.0); // no cumul after the months

    // Mode 2: expenses and income apart.
    bilan.ObeyCommand(kCmdModeMontants + 1);
    // The mode commands follow one another, so the one after kCmdModeMontants is mode 2. Each row
    // then has two lines, and the salary of 2000 stands on the second with 0 on the first.
    EXPECT_EQ(bilan.GetTableView()->GetLinesPerRow(), 2);
    EXPECT_DOUBLE_EQ(Value(bilan, 2, 2, 2), 2000.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 2, 2, 1), 0.0);

    // A new operation reaches the table through the totals.
    AddOperation(-100.0, loyer, 3, 2025);
    // The balance was built before this operation; its March cell shows it without being rebuilt
    // or told.
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 3, 1), -100.0);
}

TEST_F(BilanTest, PeriodsNMinusOneShowAndOpenTheYearBefore)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    AddOperation(-400.0, loyer, 3, 2024);
    AddOperation(-450.0, loyer, 3, 2025);
    // The period covers 2025 alone, yet kind 2 of the March cell has to reach the operation of
    // March 2024.
    StorePeriod(1, 2025, 12, kModePeriodesN1);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 3, 1), -450.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 3, 2), -400.0);
    EXPECT_EQ(DetailAmounts(bilan, 1, 3, 2), std::vector<double>{-400.0});
    EXPECT_EQ(DetailAmounts(bilan, 1, 3, 1), std::vector<double>{-450.0});
    // The Total line's month and the Cumul line's running months.
    EXPECT_EQ(DetailAmounts(bilan, 3, 3, 1), std::vector<double>{-450.0});
    // Row 4 is the Cumul (Loyer, Non défini, Total, Cumul). At column 12 its second line runs over
    // the whole of the year before, so December still lists the -400 of March 2024.
    EXPECT_EQ(DetailAmounts(bilan, 4, 12, 2), std::vector<double>{-400.0});
}

TEST_F(BilanTest, ObjectivesShowAtPointeOnTheirSide)
{
    const int16_t loyer = AddCategorie("Loyer", 1, -300.0);
    // One expense of -600 over two months gives an average of -300, equal to the monthly
    // objective, so the Ecart is 0. The objective stands on the expense line, and the income line
    // shows 0.
    AddOperation(-600.0, loyer, 1, 2025);
    StorePeriod(1, 2025, 2, kModeDepensesRecettes, true);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    // Months 1-2, Total 3, Moyenne 4, Objectif 5, Ecart 6.
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5, 1), -300.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 4, 1), -300.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 6, 1), 0.0);
    // With the third state no longer shown the Objectif cell reads 0; the category's record is not
    // what changed.
    bilan.SetShownStates(true, true, false);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5, 1), 0.0);
}

TEST_F(BilanTest, TheObjectifCellAsksAFormula)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    StorePeriod(1, 2025, 2, kModeMontants, true);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    CPScriptedDialogServices dialogs;
    // The first text answers the first question and the second the next one. Once "2*(" is refused
    // the repeated question finds no answer left, and the objective stays at -1000.
    dialogs.AnswerText("-1000").AnswerText("2*(");
    // Months 1-2, Total 3, Moyenne 4, Objectif 5.
    EXPECT_EQ(bilan.GetTable().GetCellDetail(1, 5, 1), nullptr);
    Categorie record;
    compte.GetCategoriesSet().ReadRecord(loyer, record);
    EXPECT_DOUBLE_EQ(record.objective, -1000.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5), -1000.0);
    EXPECT_EQ(bilan.GetTable().GetCellDetail(1, 5, 1), nullptr);
    compte.GetCategoriesSet().ReadRecord(loyer, record);
    EXPECT_DOUBLE_EQ(record.objective, -1000.0);
    // A formula that waits for its operand is refused saying what to type, and asked again.
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
    const auto refused = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text,
              "«\u00A02*(\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi "
              "au besoin d'une devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses "
              "parenthèses).");
    EXPECT_EQ(dialogs.Calls().front().text, "Objectif mensuel pour Loyer (ex: -1000) ?");

    // Read as the operation's amount: a lone sign or an unknown currency is refused saying what
    // to type and asked again as typed; "-1.500" is -1 500.
    dialogs.ClearCalls();
    // One call uses the three answers: two are refused, each with an alert, and the third is kept.
    // The question is thus asked three times, and each repeat proposes the text just refused so
    // that it can be corrected.
    dialogs.AnswerText("-").AnswerText("12,50 XYZ").AnswerText("-1.500");
    EXPECT_EQ(bilan.GetTable().GetCellDetail(1, 5, 1), nullptr);
    compte.GetCategoriesSet().ReadRecord(loyer, record);
    EXPECT_DOUBLE_EQ(record.objective, -1500.0);
    const auto asked = dialogs.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].proposal, "-");
    EXPECT_EQ(asked[2].proposal, "12,50 XYZ");
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    // A position of 0 means the alert opens with these words. In the next one the hint starts at
    // byte 25, the length of "Ce nombre est incorrect. " with its last space.
    EXPECT_EQ(alerts[0].text.rfind("Ce nombre est incorrect. La virgule", 0), 0u);
    EXPECT_EQ(alerts[1].text.find("Après un montant, tapez le symbole d'une devise"), 25u);
}

TEST_F(BilanTest, TypedBalancesShowTheirCategoriesAndTypeOldOnes)
{
    AddCategorie("Loyer", 1);
    const int16_t salaire = AddCategorie("Salaire", 2);
    const int16_t vieille = AddCategorie("Ancienne", 0);
    const int16_t vide = AddCategorie("Vide", 0);
    int16_t year = 0, month = 0;
    // The operation is dated in the current month, since no period is stored here and its year
    // cannot be fixed in advance.
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    AddOperation(-20.0, vieille, uint16_t(month), uint16_t(year));
    {
        // Building the general balance is what types the categories left at 0, and it writes the
        // type to their records: "Ancienne", with an expense, and "Vide", with no operation, both
        // become 1. Its seven rows are the four categories, Non défini, Total and Cumul.
        TestBilan general(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
        EXPECT_EQ(general.GetRows().GetLineCount(), 7);
    }
    Categorie record;
    compte.GetCategoriesSet().ReadRecord(vieille, record);
    EXPECT_EQ(record.kind, 1);
    compte.GetCategoriesSet().ReadRecord(vide, record);
    EXPECT_EQ(record.kind, 1);

    // Built after the general balance, so the two categories just typed as expenses are among its
    // rows; "Salaire", of type 2, is not.
    TestSubBilan depenses(&compte, kBilanDepenses, true);
    // Loyer, Ancienne, Vide; Total, Cumul; no "Non défini".
    EXPECT_EQ(depenses.GetRows().GetLineCount(), 5);
    EXPECT_EQ(RowTitle(depenses, 1), "Loyer");
    // A category whose type changes leaves the window.
    compte.GetCategoriesSet().ReadRecord(salaire, record);
    compte.GetCategoriesSet().ReadRecord(vide, record);
    record.kind = 2;
    compte.GetCategoriesSet().WriteRecord(vide, record);
    // The change of type reached the open balance through the set: five rows become four.
    EXPECT_EQ(depenses.GetRows().GetLineCount(), 4);
}

TEST_F(BilanTest, CategoryCommandsNeedWholeLinesAndRenameAsksBeforeMerging)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    const int16_t salaire = AddCategorie("Salaire", 2);
    AddOperation(-10.0, loyer, 1, 2025);
    TestSubBilan depenses(&compte, kBilanDepenses, true);
    CPTableSelection& selection = *depenses.GetTableView()->GetSelection();
    // A single cell is not enough to act on a category; the same commands open up once the whole
    // row is selected.
    selection.SelectCell(1, 1, 0);
    for (int32_t command : {kCmdBilanEdit, kCmdBilanRename, kCmdBilanMerge, kCmdClear})
        EXPECT_FALSE(Enabled(depenses, command)) << command;
    selection.SelectRow(1, 0);
    for (int32_t command : {kCmdBilanEdit, kCmdBilanRename, kCmdBilanMerge, kCmdClear})
        EXPECT_TRUE(Enabled(depenses, command)) << command;

    CPScriptedDialogServices dialogs;
    // "Salaire" already exists, so renaming "Loyer" to it would merge the two and a confirmation
    // is asked. Cancelling it leaves both categories as they were.
    dialogs.AnswerText("Salaire").Cancel();
    depenses.ObeyCommand(kCmdBilanRename);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_TRUE(compte.GetCategoriesSet().Exists(loyer));
    dialogs.AnswerText("Salaire").AnswerYes();
    depenses.ObeyCommand(kCmdBilanRename);
    // Once confirmed, "Loyer" is gone and no operation refers to it any more, while the category
    // it was merged into keeps its id.
    EXPECT_FALSE(compte.GetCategoriesSet().Exists(loyer));
    EXPECT_TRUE(compte.GetCategoriesSet().Exists(salaire));
    EXPECT_FALSE(compte.IsCategorieUsed(loyer));
}

TEST_F(BilanTest, DeleteRefusesAUsedCategory)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    const int16_t libre = AddCategorie("Libre", 1);
    AddOperation(-10.0, loyer, 1, 2025);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    CPScriptedDialogServices dialogs;
    // Row 1 is "Loyer", which has an operation: the command answers with one alert and the
    // category stays.
    bilan.GetTableView()->GetSelection()->SelectRow(1, 0);
    bilan.ObeyCommand(kCmdClear);
    EXPECT_TRUE(compte.GetCategoriesSet().Exists(loyer));
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    // "Libre", on row 2, has no operation; it goes once the question is answered with Yes.
    dialogs.AnswerYes();
    bilan.GetTableView()->GetSelection()->SelectRow(2, 0);
    bilan.ObeyCommand(kCmdClear);
    EXPECT_FALSE(compte.GetCategoriesSet().Exists(libre));
}

TEST_F(BilanTest, PeriodCommandsAndSettingsStoredByTheRecordedWindowOnly)
{
    StorePeriod(3, 2025, 6);
    {
        TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
        // Moves on by the whole length of the period: March to August 2025 becomes September 2025
        // to February 2026.
        bilan.ObeyCommand(kCmdBilanNext);
        uint16_t month = 0, year = 0;
        bilan.GetPeriod().GetStartMonth(month, year);
        EXPECT_EQ(month, 9);
        bilan.GetPeriod().GetEndMonth(month, year);
        EXPECT_EQ(month, 2);
        EXPECT_EQ(year, 2026);
        bool checked = false;
        // The entry after the three-month one stands for six months; it stays ticked because
        // moving the period keeps its length.
        Enabled(bilan, kCmdMonths3 + 1, &checked);
        EXPECT_TRUE(checked);

        CPScriptedDialogServices dialogs;
        // A day inside a month stands for that month: the 15th of March starts the period in
        // March, and the six months run to August.
        dialogs.AnswerText("15/03/25");
        bilan.ObeyCommand(kCmdAskPeriodStart);
        EXPECT_EQ(ColumnTitle(bilan, 1), "Mars 25");
        EXPECT_EQ(ColumnTitle(bilan, 6), "Août 25");
        // Both 0 and 121 are out of range, each bringing an alert and a new question; 4 is taken.
        dialogs.AnswerLong(0).AnswerLong(121).AnswerLong(4);
        bilan.ObeyCommand(kCmdAskMonthCount);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
        EXPECT_EQ(bilan.GetPeriod().GetMonthCount(), 4);
        bilan.ObeyCommand(kCmdModePeriodesN2);

        // A second balance on the same account, not the recorded one. Its 24 months and its mode
        // must not show in the settings read below.
        TestBilan shifted(&compte, kBilanGeneral, compte.GetCategoriesSet(), false);
        shifted.ObeyCommand(kCmdMonths24);
        shifted.ObeyCommand(kCmdModeMontants + 1);
    }
    // Read after the block, when both balances are gone: the stored settings are the recorded
    // one's four months and its mode, and the account no longer holds a balance in that place.
    VRLCompteBilanPrefs prefs;
    compte.GetBilanPrefs(0, prefs);
    CPMonthPeriod period;
    period.SetStart(prefs.periodStart.Stored());
    period.SetEnd(prefs.periodEnd.Stored());
    EXPECT_EQ(period.GetMonthCount(), 4);
    EXPECT_EQ(prefs.columns, kModePeriodesN2);
    EXPECT_EQ(compte.GetBilanModule(0), nullptr);
}

TEST_F(BilanTest, ADamagedRecordShowsTheDefaults)
{
    VRLCompteBilanPrefs prefs;
    InitModulePeriodPrefs(prefs);
    // Two faults at once: a mode that does not exist and an end before the start. The balance
    // falls back to plain amounts over 12 months instead of refusing to open.
    prefs.columns = 9;
    prefs.periodStart = StoredDate(MakeDate(1, 6, 2025));
    prefs.periodEnd = StoredDate(MakeDate(1, 2, 2025));
    compte.SetBilanPrefs(0, prefs);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), false);
    EXPECT_EQ(bilan.GetDisplayMode(), kModeMontants);
    EXPECT_EQ(bilan.GetPeriod().GetMonthCount(), 12);
}

// While the balance shows another currency than the account's, an objective is asked and typed in
// the shown currency, which the question names, and kept in the account's: shown again, it reads
// as typed.
TEST_F(BilanTest, AnObjectiveIsAskedAndTypedInTheShownCurrency)
{
    // A rate is the worth of one unit in the reference currency: at 0.5 the objective of -300
    // shows as -600 dollars, and -2000 typed in dollars is kept as -1000.
    groupe.AddDevise(2, "USD", 0.5);
    Devise usd;
    groupe.GetDevisesSet().ReadRecord(2, &usd, int32_t(sizeof usd));
    // The question uses the currency's name and not its code, so the record is given one.
    SetPString(usd.name, "Dollar");
    groupe.GetDevisesSet().WriteRecord(2, &usd, int32_t(sizeof usd));
    const int16_t loyer = AddCategorie("Loyer", 1, -300.0);
    StorePeriod(1, 2025, 2, kModeMontants, true);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    bilan.SetDevise(FourCharCode(groupe.GetDeviseCode(2)));
    // Months 1-2, Total 3, Moyenne 4, Objectif 5.
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5), -600.0);
    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("-2000");
    EXPECT_EQ(bilan.GetTable().GetCellDetail(1, 5, 1), nullptr);
    const auto asked = dialogs.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].proposal, "-600,00");
    EXPECT_EQ(asked[0].text, "Objectif mensuel pour Loyer (Dollar) (ex: -1000) ?");
    Categorie record;
    compte.GetCategoriesSet().ReadRecord(loyer, record);
    EXPECT_DOUBLE_EQ(record.objective, -1000.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 1, 5), -2000.0);

    // In the account's own currency, as it stands.
    bilan.SetDevise(0);
    dialogs.ClearCalls();
    dialogs.AnswerText("-250");
    EXPECT_EQ(bilan.GetTable().GetCellDetail(1, 5, 1), nullptr);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText).at(0).proposal, "-1000,00");
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskText).at(0).text,
              "Objectif mensuel pour Loyer (ex: -1000) ?");
    compte.GetCategoriesSet().ReadRecord(loyer, record);
    EXPECT_DOUBLE_EQ(record.objective, -250.0);
}

// Edition > Editer... on a category's row opens its dialog with the objective in the currency the
// balance shows, named in the title, and reads what is typed there in it: the account's own
// currency, the group's reference and another one, for an account in euros and one in francs.
TEST_F(BilanTest, TheCategoryDialogAsksTheObjectiveInTheCurrencyTheBalanceShows)
{
    // Francs for one euro; the rate stored for the franc is the inverse, its worth in euros.
    constexpr double kFranc = 6.55957;
    groupe.AddDevise(2, "FRF", 1.0 / kFranc);
    for (const int16_t id : {int16_t(1), int16_t(2)}) {
        Devise devise;
        groupe.GetDevisesSet().ReadRecord(id, &devise, int32_t(sizeof devise));
        SetPString(devise.name, id == 1 ? "Euro" : "Franc");
        groupe.GetDevisesSet().WriteRecord(id, &devise, int32_t(sizeof devise));
    }
    const FourCharCode euro = FourCharCode(groupe.GetDeviseCode(1));
    const FourCharCode franc = FourCharCode(groupe.GetDeviseCode(2));
    VRLDesktopEditDialogServices desktop;
    // The services in place are put back at the end, since desktop is a local and must not stay
    // installed after the test.
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    // Each case gives the account's currency, the one shown, the objective kept, what the dialog
    // must show, what is typed and what must be stored. For -152.45 € shown in francs, 152.45 ×
    // 6.55957 = 1000.006, hence "-1000,01". The title names the currency when it differs from the
    // account's, so the reference is named for an account in francs.
    const struct {
        FourCharCode account;
        FourCharCode shown; // 0: the reference
        double kept;
        const char* title;
        const char* opened;
        const char* typed; // "" leaves the field as shown
        double stored;
    } cases[] = {
        {euro, franc, -152.45, "Catégorie (Franc)", "-1000,01", "-2000", -2000.0 / kFranc},
        {euro, franc, -152.45, "Catégorie (Franc)", "-1000,01", "", -152.45},
        {euro, 0, -152.45, "Catégorie", "-152,45", "-200", -200.0},
        {franc, 0, -1000.0, "Catégorie (Euro)", "-152,45", "-200", -200.0 * kFranc},
        {franc, franc, -1000.0, "Catégorie", "-1000,00", "-2000", -2000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " typed " + c.typed);
        compte.SetDeviseCode(c.account);
        const int16_t alimentation = AddCategorie("Alimentation", 1, c.kept);
        TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), false);
        bilan.SetDevise(c.shown);
        bilan.GetTableView()->GetSelection()->SelectRow(1, 0);
        std::string title, opened;
        port::gui::ScriptedUser user;
        // The answers are prepared before the command, which opens the dialog and returns once it
        // is closed. The title and the amount first shown are filled in meanwhile, so both strings
        // have to outlive the command.
        AnswerCategorieDialog(user, title, opened, c.typed);
        bilan.ObeyCommand(kCmdBilanEdit);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(opened, c.opened);
        Categorie record;
        compte.GetCategoriesSet().ReadRecord(alimentation, record);
        EXPECT_NEAR(+record.objective, c.stored, 0.005);
        // An untouched field must leave the objective exactly as it was: "-1000,01" converted back
        // gives about -152.4505, close enough for the check above but not for this one.
        if (*c.typed == 0) {
            EXPECT_DOUBLE_EQ(+record.objective, c.kept);
        }
        // Removed so that the next case finds its own category on row 1.
        compte.GetCategoriesSet().RemoveRecordById(alimentation);
    }
    SetEditDialogServices(previous);
}

// A printed page names the currency its amounts are shown in when it is not the account's, after
// the header's title; in the account's own currency the header is as it was.
TEST_F(BilanTest, APrintedPageNamesTheCurrencyItsAmountsAreShownIn)
{
    groupe.AddDevise(2, "FRF", 1.0 / 6.55957, "Franc");
    const FourCharCode own = compte.GetDeviseCode();
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), false);
    // The same balance is printed twice, in francs first, so the second pass also shows that the
    // name goes away again.
    for (const auto& [shown, named] :
         {std::pair<FourCharCode, bool>{FourCharCode(groupe.GetDeviseCode(2)), true}, {own, false}}) {
        bilan.SetDevise(shown);
        bool found = false;
        for (const std::string& text : PrintedPageTexts(bilan))
            found = found || text.ends_with(" [Franc]");
        EXPECT_EQ(found, named);
    }
}

// Shown in another currency than the account's, each cell is the sum of its operations converted
// once each, as the group's reports and the ledger count them: twenty expenses of 9,55 $ at 0,9
// land on half a cent each (8,595 €, 8,60 € each: 172,00 €, where 191,00 $ converted is 171,90 €).
// The cells follow a new operation and a new rate.
TEST_F(BilanTest, ACellShownInAnotherCurrencySumsItsLinesConvertedOnceEach)
{
    groupe.AddDevise(2, "USD", 0.9, "Dollar");
    const FourCharCode euro = FourCharCode(groupe.GetDeviseCode(1));
    const FourCharCode dollar = FourCharCode(groupe.GetDeviseCode(2));
    compte.SetDeviseCode(dollar);
    const int16_t courses = AddCategorie("Courses", 1);
    // Keeps each amount and month as entered, so that the expected figures are worked out apart
    // from the balance.
    std::vector<std::pair<double, uint16_t>> stored;
    const auto add = [&](double amount, uint16_t month) {
        stored.emplace_back(amount, month);
        AddOperation(amount, courses, month, 2025);
    };
    // Twelve amounts of -9.55 and eight of -0.05, alternating between January and February. Each
    // month gets six and four: -51.60 - 0.20 = -51.80 € once converted one by one.
    for (int i = 0; i < 20; ++i)
        add(i < 12 ? -9.55 : -0.05, uint16_t(1 + i % 2));
    StorePeriod(1, 2025, 2, kModeMontants, true);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    // The expected figure: each amount converted on its own, then added; month 0 takes both
    // months. The last rounding clears what adding doubles leaves behind.
    const auto converted = [&](int month) {
        double sum = 0.0;
        for (const auto& [amount, at] : stored)
            if (month == 0 || at == month)
                sum += groupe.ConvertToReference(int32_t(dollar), amount);
        return RoundDecimal(sum, 2);
    };
    // The categories, Non défini, Total, Cumul; months 1-2, Total 3, Moyenne 4.
    const int16_t row = int16_t(compte.GetCategoriesSet().PositionOf(courses));
    // After the categories comes "Non défini", at the count plus 1, so the Total is at the count
    // plus 2 and the Cumul just below.
    const int16_t total = int16_t(compte.GetCategoriesSet().Count() + 2);
    const auto expectCells = [&](const char* when) {
        SCOPED_TRACE(when);
        const struct {
            int16_t row, column;
            int month;
        } cells[] = {{row, 1, 1},   {row, 2, 2},   {row, 3, 0},
                     {total, 1, 1}, {total, 3, 0}, {int16_t(total + 1), 2, 0}};
        for (const auto& c : cells)
            EXPECT_NEAR(Value(bilan, c.row, c.column), converted(c.month), 1e-9) << c.row << "," << c.column;
        // The average is taken from the converted total and not from converted averages: -103.60
        // over two months is -51.80.
        EXPECT_NEAR(Value(bilan, row, 4), RoundDecimal(converted(0) / 2.0, 2), 1e-9);
    };
    bilan.SetDevise(euro);
    // The lines converted give -103,60 €, their sum converted -103,50 €.
    EXPECT_NEAR(converted(0), -103.60, 1e-9);
    expectCells("in euros");

    // The lambda notes the amount as well as booking it, so the expected sums follow: 8.60 € more
    // of expense in February and in the total.
    add(-9.55, 2);
    expectCells("after a new operation");

    Devise usd;
    groupe.GetDevisesSet().ReadRecord(2, &usd, int32_t(sizeof usd));
    usd.rate = 0.7;
    groupe.GetDevisesSet().WriteRecord(2, &usd, int32_t(sizeof usd));
    // A rate belongs to the group and not to the account's operations, so the table is told that
    // its figures have changed before it is read again.
    bilan.GetTable().FiguresChanged();
    expectCells("after a new rate");

    // In the account's own currency the cells are its amounts as they stand.
    bilan.SetDevise(dollar);
    // Thirteen expenses of 9.55 and eight of 0.05 make 124.55 dollars, with no conversion and so
    // no rounding for each line.
    EXPECT_NEAR(Value(bilan, row, 3), -9.55 * 13 - 0.05 * 8, 1e-9);
}

// A split operation converts its own line (what its split lines leave) and each split line once,
// as every report counts them, and a modified amount moves them so: 19,10 $ with a line of 9,55 $
// at 0,9 is 8,60 € for the line and 8,60 € for the operation's own 9,55 $ (17,20 €, where the
// amount converted whole is 17,19 €); 28,65 $ leaves 19,10 $ to its own line, 17,19 €.
TEST_F(BilanTest, ASplitOperationShownInAnotherCurrencyConvertsItsPartsOnTheirOwn)
{
    groupe.AddDevise(2, "USD", 0.9, "Dollar");
    compte.SetDeviseCode(FourCharCode(groupe.GetDeviseCode(2)));
    const int16_t courses = AddCategorie("Courses", 1);
    const int16_t loisirs = AddCategorie("Loisirs", 1);
    // The amount given is the whole operation, its split line included: 19.10 less 9.55 leaves
    // 9.55 to "Courses", and "Loisirs" gets the other 9.55.
    const int32_t position = AddSplitOperation(compte, -19.10, courses, 1, {{-9.55, loisirs}});
    StorePeriod(1, 2025, 1);
    TestBilan bilan(&compte, kBilanGeneral, compte.GetCategoriesSet(), true);
    bilan.SetDevise(FourCharCode(groupe.GetDeviseCode(1)));
    const int16_t rowCourses = int16_t(compte.GetCategoriesSet().PositionOf(courses));
    const int16_t rowLoisirs = int16_t(compte.GetCategoriesSet().PositionOf(loisirs));
    EXPECT_NEAR(Value(bilan, rowCourses, 1), -8.60, 1e-9);
    EXPECT_NEAR(Value(bilan, rowLoisirs, 1), -8.60, 1e-9);

    // The stored record is read back and its amount alone is changed, so the date, category and
    // state stay as they were. The split line keeps its 9.55, and the whole difference falls on
    // the operation's own line.
    OperationRecord record;
    compte.GetOperationAt(position, record);
    record.amount = -28.65;
    compte.ModifyOperation(position, record);
    EXPECT_NEAR(Value(bilan, rowCourses, 1), -17.19, 1e-9);
    EXPECT_NEAR(Value(bilan, rowLoisirs, 1), -8.60, 1e-9);
}

} // namespace
