// The budget table over the group totals: cell addressing, column titles, the value kinds of
// the display modes, averages and cumul, detail filters, and the budget formula functions.

#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/budget/VRLUserBudget.h"
#include "modules/reports/budget/tests/BudgetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST_F(BudgetFixture, WithoutBudgetLinesOnlyTotalAndCumul)
{
    Open(MakeDate(1, 1, 2024), 12);
    EXPECT_EQ(Table().CountRows(), 2);
    int16_t poste = -1;
    uint16_t month = 0, year = 0;
    EXPECT_TRUE(mBudget->DecodeCell(1, 1, 0, poste, month, year));
    EXPECT_EQ(poste, 0);
    EXPECT_FALSE(mBudget->DecodeCell(2, 1, 0, poste, month, year));
    EXPECT_FALSE(mBudget->DecodeCell(1, 13, 0, poste, month, year)); // Total column
}

TEST_F(BudgetFixture, ColumnsRunAcrossTheYearFromNovember)
{
    Open(MakeDate(1, 11, 2024), 3);
    int16_t poste = 0;
    uint16_t month = 0, year = 0;
    ASSERT_TRUE(mBudget->DecodeCell(1, 2, 0, poste, month, year));
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2024);
    ASSERT_TRUE(mBudget->DecodeCell(1, 3, 0, poste, month, year));
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(ColumnTitle(3), "Janvier 25");
    EXPECT_EQ(ColumnTitle(4), "Total");
    EXPECT_EQ(Table().CountColumns(), 4);
    mBudget->SetAverageShown(true);
    EXPECT_EQ(Table().CountColumns(), 5);
    Str255 average;
    average.InitFromStringTable(374, 71);
    EXPECT_EQ(ColumnTitle(5), average.ToUtf8());
}

TEST_F(BudgetFixture, ModeOneRealisedBudgetedAndDifference)
{
    const int16_t loyer = AddPoste("Logement", "Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, "Loyer", -100.0, 3, 2024, kStatePointe);
    AddOperation(courant, "Loyer", -30.0, 3, 2024, kStateEngage);
    Totaux().SetBudgetAmount(loyer, 3, 2024, -120.0);
    Open(MakeDate(1, 1, 2024), 12);
    mBudget->SetDisplayMode(1);
    EXPECT_DOUBLE_EQ(Value(1, 3, 1), -130.0);
    EXPECT_DOUBLE_EQ(Value(1, 3, 2), -120.0);
    EXPECT_DOUBLE_EQ(Value(1, 3, 3), -10.0);

    // Pointé only: Réalisé is the pointé amount, the budgeted line unchanged.
    mBudget->SetShownStates(false, false, true);
    EXPECT_DOUBLE_EQ(Value(1, 3, 1), -100.0);
    EXPECT_DOUBLE_EQ(Value(1, 3, 2), -120.0);
    EXPECT_DOUBLE_EQ(Value(1, 3, 3), 20.0);
    // The Total column sums the months; the total row sums the lines.
    EXPECT_DOUBLE_EQ(Value(1, 13, 2), -120.0);
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    EXPECT_DOUBLE_EQ(Table().GetTotalValue(3, 2, color, style, alignment), -120.0);
    EXPECT_EQ(style, 1);
}

TEST_F(BudgetFixture, ModesTwoToFourAndTheAverageColumn)
{
    AddPoste("Vie courante", "Courses");
    AddPoste("Revenus", "Salaire");
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, "Salaire", 900.0, 3, 2024, kStatePrevu);
    AddOperation(courant, "Courses", -60.0, 1, 2024, kStatePointe);
    Open(MakeDate(1, 1, 2024), 3);

    mBudget->SetDisplayMode(3);
    EXPECT_DOUBLE_EQ(Value(2, 3, 1), 0.0); // a month of income only: empty Dépense line
    EXPECT_DOUBLE_EQ(Value(2, 3, 2), 900.0);
    mBudget->SetDisplayMode(4);
    EXPECT_DOUBLE_EQ(Value(2, 3, 1), 900.0);
    EXPECT_DOUBLE_EQ(Value(1, 1, 3), -60.0);
    mBudget->SetShownStates(false, true, true);
    EXPECT_DOUBLE_EQ(Value(2, 3, 1), 0.0);

    mBudget->SetShownStates(true, true, true);
    mBudget->SetDisplayMode(2);
    mBudget->SetAverageShown(true);
    EXPECT_DOUBLE_EQ(Value(2, 4, 1), 900.0);
    EXPECT_DOUBLE_EQ(Value(2, 5, 1), 300.0);
    // Cumul: accumulated over the months, empty in the Total and Moyenne columns.
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    EXPECT_DOUBLE_EQ(Table().GetCumulValue(3, 1, color, style, alignment), 840.0);
    EXPECT_DOUBLE_EQ(Table().GetCumulValue(4, 1, color, style, alignment), 0.0);
}

TEST_F(BudgetFixture, PeriodsOneYearBackInModeFive)
{
    AddPoste("Vie courante", "Courses");
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, "Courses", -45.0, 3, 2023, kStatePointe);
    AddOperation(courant, "Courses", -70.0, 3, 2024, kStatePointe);
    Open(MakeDate(1, 3, 2024), 12);
    mBudget->SetDisplayMode(5);
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), -70.0);
    EXPECT_DOUBLE_EQ(Value(1, 1, 2), -45.0);
    int16_t poste = 0;
    uint16_t month = 0, year = 0;
    ASSERT_TRUE(mBudget->DecodeCell(1, 1, 1, poste, month, year));
    EXPECT_EQ(month, 3);
    EXPECT_EQ(year, 2023);
    // The N-1 line's detail lists March 2023.
    EXPECT_DOUBLE_EQ(DetailTotal(1, 1, 2), -45.0);
    EXPECT_DOUBLE_EQ(DetailTotal(1, 1, 1), -70.0);
    EXPECT_EQ(Table().GetCellDetail(3, 13, 0), nullptr); // Cumul in the Total column
}

// Filing a category under a budget line, or under another one, moves its realised amounts to
// that line at once, with the budget open.
TEST_F(BudgetFixture, RealisedFollowsTheCategoriesFiledUnderABudgetLine)
{
    const int16_t courses = AddPoste("Courses", "Boulangerie");
    const Str255 supermarche = Str255::FromUtf8("Supermarché");
    AddCategorie(mGroupe->GetCategoriesSet(), "Supermarché");
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, "Supermarché", -80.0, 1, 2024, kStatePointe);
    AddOperation(courant, "Boulangerie", -5.0, 1, 2024, kStatePointe);
    Open(MakeDate(1, 1, 2024), 12);
    mBudget->SetDisplayMode(1);
    ASSERT_EQ(Table().CountRows(), 3);
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), -5.0);

    // Under a new line: the new row shows the category's amounts.
    ASSERT_TRUE(mGroupe->SetCategoriePoste(supermarche, Str255::FromUtf8("Alimentation"), true));
    ASSERT_EQ(Table().CountRows(), 4);
    EXPECT_DOUBLE_EQ(Value(2, 1, 1), -80.0);
    EXPECT_DOUBLE_EQ(Value(2, 13, 1), -80.0);
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), -5.0);

    // Moved under an existing line, as the category dialog files it; then under none.
    const int16_t id = mGroupe->GetCategoriesSet().IdByName(supermarche);
    ASSERT_TRUE(mGroupe->GetPostesSet().MoveUnder(id, courses));
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), -85.0);
    EXPECT_DOUBLE_EQ(Value(2, 1, 1), 0.0);
    ASSERT_TRUE(mGroupe->SetCategoriePoste(supermarche, Str255(), false));
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), -5.0);
    EXPECT_DOUBLE_EQ(Value(2, 1, 1), 0.0);
}

TEST(BudgetKinds, SelectKindAmountsByMode)
{
    ExtMontantSet sides;
    sides.first.Set(-1.0, -2.0, -4.0);
    sides.second.Set(10.0, 20.0, 40.0);
    struct Case {
        int16_t mode, kind;
        MontantSet expected;
    };
    const MontantSet untouched{7.0, 7.0, 7.0};
    const Case cases[] = {
        {3, 1, {-1.0, -2.0, -4.0}}, {3, 2, {10.0, 20.0, 40.0}}, {3, 3, untouched},
        {4, 1, {9.0, 0.0, 0.0}},    {4, 2, {0.0, 18.0, 0.0}},    {4, 3, {0.0, 0.0, 36.0}},
        {2, 1, {9.0, 18.0, 36.0}},  {6, 3, {9.0, 18.0, 36.0}},   {9, 1, untouched},
    };
    for (const Case& c : cases) {
        MontantSet amounts = untouched;
        BudgetFixture::SelectKind(c.mode, c.kind, sides, amounts);
        EXPECT_DOUBLE_EQ(amounts.prevu, c.expected.prevu) << c.mode << "/" << c.kind;
        EXPECT_DOUBLE_EQ(amounts.engage, c.expected.engage) << c.mode << "/" << c.kind;
        EXPECT_DOUBLE_EQ(amounts.pointe, c.expected.pointe) << c.mode << "/" << c.kind;
    }
}

TEST_F(BudgetFixture, ValueColoursAndKindTitles)
{
    Open(MakeDate(1, 1, 2024), 12);
    CPRGBColor expense, income, budget, none{1, 2, 3};
    mGroupe->GetColor(1, expense);
    mGroupe->GetColor(2, income);
    mGroupe->GetColor(6, budget);
    mBudget->SetDisplayMode(1);
    CPRGBColor color = none;
    Table().GetValueColor(3, -5.0, color);
    EXPECT_EQ(color, expense);
    Table().GetValueColor(2, -5.0, color);
    EXPECT_EQ(color, budget);
    Str255 title;
    EXPECT_EQ(Table().GetValueKindTitle(3, title, color).ToUtf8(), "Ecart");
    EXPECT_EQ(Table().HasValueKindTitle(3, color), 'D');
    // Mode 2 colours every kind by sign; mode 3 leaves a kind it does not show alone.
    mBudget->SetDisplayMode(2);
    color = none;
    Table().GetValueColor(3, 5.0, color);
    EXPECT_EQ(color, income);
    mBudget->SetDisplayMode(3);
    color = none;
    Table().GetValueColor(3, 5.0, color);
    EXPECT_EQ(color, none);
}

TEST_F(BudgetFixture, StoredModeOutsideTheRangeShowsAsModeTwo)
{
    BudgetPrefs prefs;
    mGroupe->GetBudgetPrefs(prefs);
    prefs.columns = 9;
    mGroupe->SetBudgetPrefs(prefs);
    Open(MakeDate(1, 1, 2024), 12);
    EXPECT_EQ(mBudget->GetDisplayMode(), 2);
    EXPECT_EQ(VRLUserBudget::LinesOfMode(9), 1);
}

// Shown in dollars, each month is the euro cell converted on its own: Total and Moyenne are the
// sum of the months printed beside them and that sum shared out, for Réalisé, Budgété and Ecart
// (twelve -850,00 € of rent at 0,9 are -944,44 $ a month, -11 333,28 $ in all, where the year
// converted whole is -11 333,33 $), before and after a new rate.
TEST_F(BudgetFixture, ShownInAnotherCurrencyTheTotalIsTheSumOfTheMonthsShown)
{
    mGroupe->AddDevise(2, "USD", 0.9);
    const int16_t loyer = AddPoste("Logement", "Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    for (uint16_t month = 1; month <= 12; ++month) {
        AddOperation(courant, "Loyer", -850.0, month, 2024, kStatePointe);
        Totaux().SetBudgetAmount(loyer, month, 2024, -833.33);
    }
    Open(MakeDate(1, 1, 2024), 12);
    mBudget->SetAverageShown(true);
    mBudget->SetDevise(FourCharCode(mGroupe->GetDeviseCode(2)));
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    for (const double rate : {0.9, 0.95}) {
        SCOPED_TRACE(rate);
        Devise dollar;
        mGroupe->GetDevisesSet().ReadRecord(2, &dollar, int32_t(sizeof dollar));
        dollar.rate = rate;
        mGroupe->GetDevisesSet().WriteRecord(2, &dollar, int32_t(sizeof dollar));
        for (const int16_t mode : {1, 2}) {
            mBudget->SetDisplayMode(mode);
            for (int16_t kind = 1; kind <= (mode == 1 ? 3 : 1); ++kind) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", kind " + std::to_string(kind));
                double months = 0.0, totalRow = 0.0;
                for (int16_t column = 1; column <= 12; ++column) {
                    months += Value(1, column, kind);
                    totalRow += Table().GetTotalValue(column, kind, color, style, alignment);
                }
                months = RoundDecimal(months, 2);
                EXPECT_NEAR(Value(1, 13, kind), months, 1e-9);
                EXPECT_NEAR(Value(1, 14, kind), RoundDecimal(months / 12.0, 2), 1e-9);
                EXPECT_NEAR(Table().GetTotalValue(13, kind, color, style, alignment),
                            RoundDecimal(totalRow, 2), 1e-9);
            }
        }
    }
}

// The gap of mode 1 is the realised less the budgeted as the grid shows them, in every column
// (months, Total, Moyenne) and in the Total row, whatever currency the grid shows and after a
// new rate: a budget line over three categories whose months convert to odd cents.
TEST_F(BudgetFixture, TheGapIsTheRealisedLessTheBudgetedShownBesideIt)
{
    mGroupe->AddDevise(2, "USD", 0.9);
    const int16_t courses = AddPoste("Courses", "Alimentation");
    AddPoste("Courses", "Boulangerie");
    AddPoste("Courses", "Marché");
    const int16_t loyer = AddPoste("Logement", "Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    for (uint16_t month = 1; month <= 12; ++month) {
        AddOperation(courant, "Alimentation", -61.37 - month * 0.07, month, 2024, kStatePointe);
        AddOperation(courant, "Boulangerie", -17.29 - month * 0.13, month, 2024, kStatePointe);
        AddOperation(courant, "Marché", -82.11 - month * 0.03, month, 2024, kStatePointe);
        AddOperation(courant, "Loyer", -850.0, month, 2024, kStatePointe);
        Totaux().SetBudgetAmount(courses, month, 2024, -160.77 - month * 0.11);
        Totaux().SetBudgetAmount(loyer, month, 2024, -833.33);
    }
    Open(MakeDate(1, 1, 2024), 12);
    mBudget->SetAverageShown(true);
    mBudget->SetDisplayMode(1);
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    const auto cents = [](double value) { return std::llround(value * 100.0); };
    struct Case {
        const char* what;
        int16_t devise; // 0: the reference
        double rate;
    };
    const Case cases[] = {{"in euros", 0, 0.9}, {"in dollars", 2, 0.9}, {"in dollars, a new rate", 2, 0.93}};
    int16_t unequal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Devise dollar;
        mGroupe->GetDevisesSet().ReadRecord(2, &dollar, int32_t(sizeof dollar));
        dollar.rate = c.rate;
        mGroupe->GetDevisesSet().WriteRecord(2, &dollar, int32_t(sizeof dollar));
        mBudget->SetDevise(c.devise != 0 ? FourCharCode(mGroupe->GetDeviseCode(c.devise)) : 0);
        const int16_t rows = int16_t(Table().GetRowsHeader()->CountItems());
        for (int16_t column = 1; column <= 14; ++column) {
            SCOPED_TRACE("column " + std::to_string(column));
            for (int16_t row = 1; row <= rows; ++row) {
                const double gap = Value(row, column, 3);
                if (cents(gap) != cents(Value(row, column, 1)) - cents(Value(row, column, 2)))
                    ++unequal;
                EXPECT_EQ(cents(gap), cents(Value(row, column, 1)) - cents(Value(row, column, 2))) << "row " << row;
            }
            const auto total = [&](int16_t kind) {
                return cents(Table().GetTotalValue(column, kind, color, style, alignment));
            };
            EXPECT_EQ(total(3), total(1) - total(2));
        }
    }
    EXPECT_EQ(unequal, 0);
}
