// The group totals kept change by change equal a rebuild over the group's accounts, in every
// dimension and every state, for accounts in the reference currency and in another one.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "model/totals/tests/RandomOperations.h"
#include "model/totals/tests/TotalsImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test changes operations through the accounts and lets the group's totals follow, then
// compares them with totals rebuilt from scratch. SetUp gives the group categories, budget lines
// and filters, attaches one account in the reference currency and one in dollars, and turns on the
// dimensions to compare.
class GroupIncrementalTotaux : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        // At this rate a dollar amount counts for half in the group, so a missed conversion cannot
        // go unnoticed.
        mGroupe->AddDevise(2, "USD", 0.5);
        mGroupe->Open(false, false);
        // The order fixes the indexes the tests use: 0 is Loyer, 1 Courses, 2 Salaire.
        for (const char* name : {"Loyer", "Courses", "Salaire"})
            mGroupeCategories.push_back(AddCategorie(mGroupe->GetCategoriesSet(), name));
        // Loyer and Courses each get a budget line and Salaire gets none, so categories with and
        // without one both occur.
        ASSERT_TRUE(
            mGroupe->SetCategoriePoste(Str255::FromUtf8("Loyer"), Str255::FromUtf8("Logement"), true));
        ASSERT_TRUE(mGroupe->SetCategoriePoste(Str255::FromUtf8("Courses"), Str255::FromUtf8("Vie"), true));
        // Three filters are stored: the default mask, one limited to the category Loyer, and one
        // without planned and committed operations. The last changes its result when an operation
        // merely changes state.
        VRLSelectionMask loyer;
        loyer.categories = IdList({mGroupeCategories[0]});
        loyer.splitLines = 1;
        VRLSelectionMask pointe;
        pointe.planned = 0;
        pointe.committed = 0;
        pointe.splitLines = 1;
        Str255 name = Str255::FromUtf8("Tout");
        mGroupe->GetRecordSets()->filters->AddRecord(4, name, VRLSelectionMask(), nullptr);
        name = Str255::FromUtf8("Loyer");
        mGroupe->GetRecordSets()->filters->AddRecord(5, name, loyer, nullptr);
        name = Str255::FromUtf8("Pointé");
        mGroupe->GetRecordSets()->filters->AddRecord(6, name, pointe, nullptr);

        for (const char* account : {"Courant", "Dollars"}) {
            MemoryCompte& compte = AddCompte(account);
            RandomOperations::Options options;
            // The accounts number the group's categories their own way.
            options.categories.push_back(AddCategorie(compte.GetCategoriesSet(), "Divers"));
            // The order is the reverse of the group's, after "Divers", which SetUp does not add to
            // the group. In the options, index 1 is Salaire, 2 Courses and 3 Loyer, so a total
            // filed under the account's own id would land on the wrong category.
            for (const char* category : {"Salaire", "Courses", "Loyer"})
                options.categories.push_back(AddCategorie(compte.GetCategoriesSet(), category));
            mOptions.push_back(options);
        }
        mComptes[1]->SetDeviseCode(FourCharLo("USD "));
        for (int16_t position = 1; position <= 2; ++position)
            for (uint8_t UserCompte::*flag :
                 {&UserCompte::bilan, &UserCompte::filtres, &UserCompte::tresorerie, &UserCompte::budget})
                SetFlag(position, flag);
        // The dimensions are turned on last, once the lists, filters, accounts and flags they draw
        // on are in place.
        Totaux().EnableCategories();
        Totaux().EnablePostes();
        Totaux().EnableFiltres();
        Totaux().EnableTresor();
    }

    VRLUserTotaux& Totaux() { return mGroupe->GetTotaux(); }
    // Reads the whole reference, changes one flag and writes it back, so flags set by earlier
    // calls are kept. The ASSERT leaves only this helper, not SetUp.
    void SetFlag(int16_t position, uint8_t UserCompte::*flag)
    {
        UserCompte record;
        InitUserCompte(record);
        ASSERT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        record.*flag = 1;
        mGroupe->WriteCompteRefAt(position, record);
    }
    // The totals kept so far against a rebuild, which they then become.
    std::string DifferencesFromRebuild()
    {
        // The kept totals must be captured before ResetAll wipes them. Since the rebuilt ones then
        // stay in place, each call checks only the changes made since the previous one.
        const TotalsImage kept = CaptureTotals(Totaux());
        Totaux().ResetAll();
        Totaux().RebuildAll();
        return TotalsDifferences(kept, CaptureTotals(Totaux()));
    }

    CPScriptedDialogServices mDialogs;
    std::vector<int16_t> mGroupeCategories;
    // Runs parallel to mComptes: an account's entry holds that account's own category ids.
    std::vector<RandomOperations::Options> mOptions;
};

} // namespace

TEST_F(GroupIncrementalTotaux, PointingAndRedatingAnOperationWithASplitLineEqualARebuild)
{
    MemoryCompte& compte = *mComptes[1];
    OperationRecord operation;
    InitOperationForCompte(operation, compte, false);
    operation.amount = -100.0;
    operation.categoryId = mOptions[1].categories[3]; // Loyer
    operation.date = StoredDate(MakeDate(15, 3, 2024));
    // The month is a field of its own, so it is set by hand together with the date, here and when
    // the operation is redated.
    operation.month = 3;
    operation.state = kStateEngage;
    int32_t position = 0;
    compte.AddOperation(operation, position, false);
    SousOperationRecord line;
    // The line is initialised from the operation, so the operation's fields must be filled first.
    InitSousOperationOf(line, operation);
    line.amount = -30.0;
    line.categoryId = mOptions[1].categories[2]; // Courses
    line.month = 3;
    int32_t linePosition = 0;
    compte.AddSousOperation(position, line, linePosition);
    ASSERT_EQ(DifferencesFromRebuild(), "");

    compte.GetOperationAt(position, operation);
    operation.state = kStatePointe;
    compte.ModifyOperation(position, operation);
    ExtMontantSet cell;
    // The cell is read before the next rebuild, so it shows the total kept by increments. The line
    // of -30 in Courses counts for -30 × 0.5 = -15, and pointing the operation alone has moved it
    // out of the committed column.
    Totaux().GetCategorieCell(mGroupeCategories[1], 3, 2024, cell);
    EXPECT_DOUBLE_EQ(cell.first.pointe, -15.0); // in the reference currency
    EXPECT_DOUBLE_EQ(cell.first.engage, 0.0);
    EXPECT_EQ(DifferencesFromRebuild(), "");

    // Both year and month change, so the amounts must leave March 2024 and enter January 2025.
    operation.date = StoredDate(MakeDate(15, 1, 2025));
    operation.month = 1;
    compte.ModifyOperation(position, operation);
    EXPECT_EQ(DifferencesFromRebuild(), "");

    // The line is read again so that the deletion starts from its stored state after the two
    // changes to its operation.
    compte.GetSousOperationAt(linePosition, line);
    line.header.flag = kBlockDeleted;
    compte.ModifySousOperation(position, line, linePosition);
    EXPECT_EQ(DifferencesFromRebuild(), "");
}

TEST_F(GroupIncrementalTotaux, RandomChangesEqualARebuild)
{
    // The fixed seed repeats the same sequence on every run, so a reported step can be replayed.
    RandomOperations random(31);
    for (int step = 1; step <= 300; ++step) {
        const size_t account = size_t(random.Below(2));
        const std::string done = random.Step(*mComptes[account], mOptions[account]);
        // Stops at the first difference: comparing after each of the 300 steps pins a fault to the
        // single change named in the message.
        ASSERT_EQ(DifferencesFromRebuild(), "")
            << "after step " << step << " of account " << account << ": " << done;
    }
}
