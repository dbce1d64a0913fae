// The group's allocation report: the accounts' allocations matched by name, case ignored, in
// the reference currency; what the group does not name counted and listed under "Non défini";
// renames through the group.

#include "modules/reports/crosstab/VRLUserAffectations.h"
#include "modules/reports/crosstab/VRLUserBilanCroise.h"

#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "modules/common/tests/CategorieDialogScript.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/crosstab/tests/CrossTabTestViews.h"
#include "ui/views/CPWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestUserAffectations = WithViews<VRLUserAffectations>;
using TestUserBilanCroise = WithViews<VRLUserBilanCroise>;

// Checks the group's allocation report and its cross balance over several accounts, whose records
// are tied to the group's by name while amounts are converted to one currency. The fixture
// prepares a group with a dollar at 0.5, one allocation and a period starting in January 2024; the
// tests then add accounts and operations, all dated February, and open a report on the group.
// Cells and the details behind them are compared side by side, so that a count and its list cannot
// drift apart. Renames, merges and edits go through the report and are checked in the group or
// account sets they must reach.
class UserAffectationsTest : public GroupAccountsTest<> {
protected:
    // The base fixture runs first because it provides the group used by the following lines. The
    // preferences are stored here so that reports built in the tests find their period; the cross
    // balance has preferences of its own, which its tests store themselves.
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        port::gui::EnsureApplication();
        // One dollar is worth 0.5 in the reference currency, so -100 in a dollar account counts as
        // -50.
        mGroupe->AddDevise(2, "USD", 0.5);
        mGroupe->Open(false, false);
        mA = AddAffectation(mGroupe->GetAffectationsSet(), "A");
        AffectationsPrefs prefs;
        InitModulePeriodPrefs(prefs.period);
        prefs.period.periodStart = StoredDate(MakeDate(1, 1, 2024));
        prefs.period.periodEnd = StoredDate(MakeDate(1, 3, 2024));
        mGroupe->SetAffectationsPrefs(prefs);
    }
    // Takes the base set so that the same helper serves the group and the accounts. Each set gives
    // its own id, so an id from one must not be used with another.
    static int16_t AddAffectation(CPResourceSet& set, const char* name)
    {
        Affectation record{};
        return Add(set, name, &record, int32_t(sizeof record));
    }
    // `affectation` and `categorie` are ids of this account's sets, not the group's, and 0 means
    // none. The date is fixed in February, the second month of the period, which is why the
    // allocation report's tests read column 2.
    static void AddOperation(VRLCompte& compte, double amount, int16_t affectation, int16_t categorie = 0)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = amount;
        operation.affectationId = affectation;
        operation.categoryId = categorie;
        operation.date = StoredDate(MakeDate(10, 2, 2024));
        operation.month = 2;
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
    }
    template <class Report> static double Value(Report& report, int16_t row, int16_t column)
    {
        return CellValue(report, row, column);
    }
    // The table hands the detail over as an untyped pointer, which CellFilter turns back into a
    // filter; ListedAmounts then takes it over and runs it across the whole group.
    template <class Report> std::vector<double> DetailAmounts(Report& report, int16_t row, int16_t column)
    {
        return ListedAmounts(*mGroupe, CellFilter(report.GetTable().GetCellDetail(row, column, 1)));
    }

    // The id of "A" in the group's set, valid until a test merges it away.
    int16_t mA = 0;
};

TEST_F(UserAffectationsTest, AccountsAllocationsMeetByNameAndTheRestIsNonDefini)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& dollars = AddCompte("Dollars");
    // The account's amounts are now in dollars and have to be converted before they join the other
    // account's.
    dollars.SetDeviseCode(FourCharLo("USD "));
    AddOperation(courant, -40.0, AddAffectation(courant.GetAffectationsSet(), "a"));
    AddOperation(dollars, -100.0, AddAffectation(dollars.GetAffectationsSet(), "A"));
    AddOperation(courant, -3.0, 0);
    // An allocation the group no longer names.
    AddOperation(courant, -8.0, AddAffectation(courant.GetAffectationsSet(), "Z"));
    CPResourceSet& groupSet = mGroupe->GetAffectationsSet();
    // Only the group's record goes; the account keeps its own "Z" and the operation on it, which
    // must then count as undefined.
    groupSet.RemoveRecordById(groupSet.IdByName(Str255::FromUtf8("Z")));

    TestUserAffectations report(mGroupe.get(), true);
    // An open report registers itself in the group's slot.
    EXPECT_EQ(mGroupe->GetModuleSlot(GroupeModuleSlot::kAffectations), &report);
    // A, Non défini, Total, Cumul.
    ASSERT_EQ(report.GetRows().GetLineCount(), 4);
    // "a" and "A" both match the group's A: -40 + -100 × 0.5 = -90.
    EXPECT_DOUBLE_EQ(Value(report, 1, 2), -90.0);
    // Two causes end in the same row: no allocation at all, -3, and a name the group lacks, -8.
    EXPECT_DOUBLE_EQ(Value(report, 2, 2), -11.0);
    // The detail lists amounts already converted, so its lines add up to the cell.
    EXPECT_EQ(DetailAmounts(report, 1, 2), (std::vector<double>{-50.0, -40.0}));
    EXPECT_EQ(DetailAmounts(report, 2, 2), (std::vector<double>{-8.0, -3.0}));

    // A new group name reaches the open accounts' allocation of that name.
    report.RenameCategorie(mA, Str255::FromUtf8("Maison"));
    // Both accounts must follow, including the one that spelled the name in lower case. The match
    // is by name, so an account left behind would drop out of the row and the -90 below would not
    // hold.
    EXPECT_TRUE(courant.GetAffectationsSet().NameExists(Str255::FromUtf8("Maison")));
    EXPECT_TRUE(dollars.GetAffectationsSet().NameExists(Str255::FromUtf8("Maison")));
    EXPECT_DOUBLE_EQ(Value(report, 1, 2), -90.0);
    EXPECT_EQ(DetailAmounts(report, 1, 2), (std::vector<double>{-50.0, -40.0}));
}

TEST_F(UserAffectationsTest, MergingKeepsTheTargetAndTheSettingsGoBackToTheGroup)
{
    MemoryCompte& courant = AddCompte("Courant");
    const int16_t b = AddAffectation(mGroupe->GetAffectationsSet(), "B");
    AddOperation(courant, -5.0, AddAffectation(courant.GetAffectationsSet(), "A"));
    AddOperation(courant, -6.0, AddAffectation(courant.GetAffectationsSet(), "B"));
    {
        // The inner scope closes the report before the preferences are read, since its settings go
        // back to the group on closing.
        TestUserAffectations report(mGroupe.get(), true);
        // The target is itself among the merged ids and must be kept. Its row becomes the first
        // and takes both amounts, -5 - 6 = -11.
        report.MergeCategories({mA, b}, b);
        EXPECT_FALSE(mGroupe->GetAffectationsSet().Exists(mA));
        EXPECT_TRUE(mGroupe->GetAffectationsSet().Exists(b));
        // B, the undefined row, Total and Cumul remain; A's row has gone.
        ASSERT_EQ(report.GetRows().GetLineCount(), 4);
        EXPECT_DOUBLE_EQ(Value(report, 1, 2), -11.0);
        report.ObeyCommand(kCmdModeMontants + 1);
    }
    AffectationsPrefs prefs;
    mGroupe->GetAffectationsPrefs(prefs);
    // The mode chosen by the command just before closing is what the group now holds, and the slot
    // no longer points to the destroyed report.
    EXPECT_EQ(prefs.period.columns, kModeDepensesRecettes);
    EXPECT_EQ(mGroupe->GetModuleSlot(GroupeModuleSlot::kAffectations), nullptr);
}

TEST_F(UserAffectationsTest, TheGroupCrossBalanceMatchesNamesAndListsWhatItsNonDefiniCounts)
{
    const int16_t loyer = AddCategorie(mGroupe->GetCategoriesSet(), "Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& dollars = AddCompte("Dollars");
    dollars.SetDeviseCode(FourCharLo("USD "));
    AddOperation(courant, -40.0, AddAffectation(courant.GetAffectationsSet(), "a"),
                 AddCategorie(courant.GetCategoriesSet(), "LOYER"));
    AddOperation(dollars, -100.0, AddAffectation(dollars.GetAffectationsSet(), "A"),
                 AddCategorie(dollars.GetCategoriesSet(), "Loyer"));
    // A category the group no longer names, on A.
    AddOperation(courant, -8.0, courant.GetAffectationsSet().IdByName(Str255::FromUtf8("a")),
                 AddCategorie(courant.GetCategoriesSet(), "Vieux"));
    CPResourceSet& groupCategories = mGroupe->GetCategoriesSet();
    // As with allocations, the name leaves the group while the account's operation keeps its
    // category.
    groupCategories.RemoveRecordById(groupCategories.IdByName(Str255::FromUtf8("Vieux")));
    AffectationsPrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    prefs.period.periodStart = StoredDate(MakeDate(1, 1, 2024));
    prefs.period.periodEnd = StoredDate(MakeDate(1, 3, 2024));
    mGroupe->SetBilanCroisePrefs(prefs);

    TestUserBilanCroise report(mGroupe.get(), true);
    EXPECT_EQ(mGroupe->GetModuleSlot(GroupeModuleSlot::kBilanCroise), &report);
    // Lines are found by the group's id, so the test does not depend on how they are sorted.
    const int16_t row = report.GetRows().FindLineOfId(loyer);
    // The undefined row comes right after the categories, so it is counted after the removal
    // above.
    const int16_t undefinedRow = int16_t(groupCategories.Count() + 1);
    const int16_t column = report.GetColumns().FindLineOfId(mA);
    EXPECT_DOUBLE_EQ(Value(report, row, column), -90.0);
    // Undefined on one axis only: the amount stays in A's column although its category has no row.
    EXPECT_DOUBLE_EQ(Value(report, undefinedRow, column), -8.0);
    EXPECT_EQ(DetailAmounts(report, row, column), (std::vector<double>{-50.0, -40.0}));
    EXPECT_EQ(DetailAmounts(report, undefinedRow, column), std::vector<double>{-8.0});

    // The panes of the group's preferences: categories 6, allocations 7.
    const std::pair<int32_t, int16_t> panes[] = {{kCmdUserBilanCroiseCategories, 6},
                                                 {kCmdUserBilanCroiseAffectations, 7}};
    // Each command must be accepted and leave the group's preferences set to its own pane.
    for (const auto& [command, pane] : panes) {
        EXPECT_TRUE(report.ObeyCommand(command));
        EXPECT_EQ(mGroupe->GetPreferencesPane(), pane) << command;
    }
}

// The group's categories and allocations keep their objectives in the reference currency;
// Edition > Editer... on a row or a column of the group's cross balance asks one in the currency
// the balance shows, named in the title.
TEST_F(UserAffectationsTest, TheGroupCrossBalanceAsksObjectivesInTheCurrencyItShows)
{
    Devise devise;
    mGroupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    // The dialog titles print the currency's name, so the dollar needs one.
    SetPString(devise.name, "Dollar");
    mGroupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    const int16_t loyer = AddCategorie(mGroupe->GetCategoriesSet(), "Loyer");
    Categorie categorie;
    mGroupe->GetCategoriesSet().ReadRecord(loyer, &categorie, sizeof categorie);
    // Stored in the reference currency. Shown in dollars it is -100 / 0.5 = -200, the text both
    // dialogs must open with.
    categorie.objective = -100.0;
    mGroupe->GetCategoriesSet().WriteRecord(loyer, &categorie, sizeof categorie);
    Affectation affectation;
    mGroupe->GetAffectationsSet().ReadRecord(mA, &affectation, sizeof affectation);
    affectation.objective = -100.0;
    mGroupe->GetAffectationsSet().WriteRecord(mA, &affectation, sizeof affectation);
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, -40.0, AddAffectation(courant.GetAffectationsSet(), "A"),
                 AddCategorie(courant.GetCategoriesSet(), "Loyer"));
    AffectationsPrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    prefs.period.periodStart = StoredDate(MakeDate(1, 1, 2024));
    prefs.period.periodEnd = StoredDate(MakeDate(1, 3, 2024));
    mGroupe->SetBilanCroisePrefs(prefs);
    VRLDesktopEditDialogServices desktop;
    // Kept so that it can be restored after the second dialog, as the services set here end with
    // the test.
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    TestUserBilanCroise report(mGroupe.get(), true);
    report.SetDevise(FourCharLo("USD "));
    std::string title, opened;
    {
        // The line is looked up by id and selected whole. The user's answers are prepared before
        // the command, because the dialog runs inside it.
        report.GetTableView()->GetSelection()->SelectRow(report.GetRows().FindLineOfId(loyer), 0);
        port::gui::ScriptedUser user;
        AnswerCategorieDialog(user, title, opened, "-300");
        report.ObeyCommand(kCmdUserBilanCroiseEdit);
    }
    EXPECT_EQ(title, "Catégorie (Dollar)");
    EXPECT_EQ(opened, "-200,00");
    // The local record is stale by now, since the edit went to the set, so it is read again.
    mGroupe->GetCategoriesSet().ReadRecord(loyer, &categorie, sizeof categorie);
    // The -300 typed in dollars comes back as -300 × 0.5 = -150. The unary plus passes the field's
    // value instead of the field itself.
    EXPECT_DOUBLE_EQ(+categorie.objective, -150.0);
    {
        // A column stands for an allocation, so the same command now opens the other dialog, with
        // the same conversion both ways.
        report.GetTableView()->GetSelection()->SelectColumn(report.GetColumns().FindLineOfId(mA), 0);
        port::gui::ScriptedUser user;
        AnswerAffectationDialog(user, title, opened, "-300");
        report.ObeyCommand(kCmdUserBilanCroiseEdit);
    }
    SetEditDialogServices(previous);
    EXPECT_EQ(title, "Affectation (Dollar)");
    EXPECT_EQ(opened, "-200,00");
    mGroupe->GetAffectationsSet().ReadRecord(mA, &affectation, sizeof affectation);
    EXPECT_DOUBLE_EQ(+affectation.objective, -150.0);
}

} // namespace

// An operation of an account changed while the group's report is open refills only the rows of
// the group allocations it leaves and joins: every cell then matches a report opened afresh,
// whether the allocation is the group's, one the group does not name, or none.
TEST_F(UserAffectationsTest, RowsRefilledAfterAnAccountsChangeMatchAFreshReport)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& dollars = AddCompte("Dollars");
    dollars.SetDeviseCode(FourCharLo("USD "));
    const int16_t a = AddAffectation(courant.GetAffectationsSet(), "a");
    const int16_t z = AddAffectation(courant.GetAffectationsSet(), "Z");
    AddOperation(courant, -40.0, a);
    AddOperation(dollars, -100.0, AddAffectation(dollars.GetAffectationsSet(), "A"));
    AddOperation(courant, -3.0, 0);
    // B exists in the group and in the account, so an operation can move between two rows the
    // group names.
    AddAffectation(mGroupe->GetAffectationsSet(), "B");
    const int16_t b = AddAffectation(courant.GetAffectationsSet(), "B");
    // Stays open through all the changes, so an error left by one refill would still show in the
    // later comparisons.
    TestUserAffectations report(mGroupe.get(), true);
    struct Change {
        int16_t affectation;
        double amount;
        uint8_t state;
    };
    // Applied in turn without going back, so each case starts from what the last one left.
    // Together they cover a new state, another named allocation, one entered only in the account,
    // none at all, and a return to the first with a new amount.
    const Change changes[] = {{a, -40.0, kStatePointe},
                              {b, -40.0, kStatePointe},
                              {z, -55.0, kStatePrevu},
                              {0, -55.0, kStateEngage},
                              {a, -70.0, kStateEngage}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.affectation);
        // The value is not used: reading a cell before the change makes the report prepare its
        // rows, so the comparison below tests the refill and not a first fill.
        Value(report, 1, 1);
        OperationRecord operation;
        int32_t position = 0;
        // Fetched again for each case, so the position given to ModifyOperation is current and the
        // fields not listed in the case are kept.
        ASSERT_TRUE(courant.GetFirstOperation(operation, position));
        operation.affectationId = change.affectation;
        operation.amount = change.amount;
        operation.state = change.state;
        courant.ModifyOperation(position, operation);
        // Built after the change, so it calculates everything from the accounts as they now stand
        // and serves as the reference.
        TestUserAffectations fresh(mGroupe.get(), false);
        CPTable& table = report.GetTable();
        // The loops run over the open report's size, so a different row count must stop the test
        // before cells are compared.
        ASSERT_EQ(table.CountRows(), fresh.GetTable().CountRows());
        // Cells count from 1, and the bounds include the totals, where a row refilled wrongly
        // would also show.
        for (int16_t row = 1; row <= table.CountRows(); ++row)
            for (int16_t column = 1; column <= table.CountColumns(); ++column)
                EXPECT_DOUBLE_EQ(Value(report, row, column), Value(fresh, row, column))
                    << row << " " << column;
    }
}
