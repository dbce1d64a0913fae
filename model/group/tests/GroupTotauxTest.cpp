// The totals of the whole group: which open accounts feed which dimensions, when they are
// rebuilt, and the amounts brought into the reference currency under the group's categories.

#include "foundation/CPDialogServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/group/VRLUserTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace grouptotauxtest {

namespace {

// Operations are dated in this month by default and the cells are read for the same month, so the
// two sides must stay together.
constexpr uint16_t kMonth = 3;
constexpr uint16_t kYear = 2024;
// Currency codes hold four characters, hence the trailing space.
constexpr FourCharCode kUSD = FourCharLo("USD ");

// Sets up a group whose reference currency is EUR and gives the tests short ways to post
// operations and read the totals back. Most tests post some operations, enable a dimension so that
// it sums what is already there, then post more to see the totals follow. Amounts are chosen so
// that an operation missed, counted twice or left unconverted gives a different figure.
class GroupTotaux : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        // At 0.5, an amount of -40 USD counts as -20 in the totals. The id 2 is used again when a
        // test rewrites this currency.
        mGroupe->AddDevise(2, "USD", 0.5);
        mGroupe->Open(false, false);
    }

    VRLUserTotaux& Totaux() { return mGroupe->GetTotaux(); }

    int16_t GroupeCategorie(std::string_view name) { return AddCategorie(mGroupe->GetCategoriesSet(), name); }
    // Gives an engaged operation on 15 March 2024; tests override the fields they are about.
    static OperationRecord Operation(VRLCompte& compte, double amount, int16_t categoryId = 0)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = amount;
        operation.categoryId = categoryId;
        operation.date = StoredDate(MakeDate(15, kMonth, kYear));
        // The month is stored beside the date and nothing here derives one from the other: a test
        // that changes only the date leaves the month at March.
        operation.month = kMonth;
        operation.state = kStateEngage;
        return operation;
    }
    // The record is taken by value, so the caller's copy stays as prepared. The position returned
    // is what later modifies or deletes the operation.
    static int32_t Add(VRLCompte& compte, OperationRecord operation)
    {
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
        return position;
    }
    double Cell(int16_t category)
    {
        ExtMontantSet cell;
        Totaux().GetCategorieCell(category, kMonth, kYear, cell);
        return cell.Total();
    }
    // Rewrites the whole reference record with one flag changed, the flag being picked by a
    // pointer to member. Positions count references from 1 in the order the accounts were added.
    void SetFlag(int16_t position, uint8_t UserCompte::*flag, bool on)
    {
        UserCompte record;
        InitUserCompte(record);
        ASSERT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        record.*flag = on ? 1 : 0;
        mGroupe->WriteCompteRefAt(position, record);
    }
    // Tells whether the totals are registered with the account, not how many times. A double
    // registration has to be caught through the amounts.
    static bool Heard(VRLCompte& compte, VRLUserTotaux& totaux)
    {
        return static_cast<CPBroadcaster&>(compte).HasListener(&totaux);
    }
    static size_t CountOf(const std::vector<int32_t>& numbers, int32_t number)
    {
        return size_t(std::count(numbers.begin(), numbers.end(), number));
    }
};

} // namespace

TEST_F(GroupTotaux, WithoutReferencesARebuildOnlyFinishes)
{
    CPScriptedDialogServices dialogs;
    Totaux().EnableTresor();
    // Attached after EnableTresor, so that only the messages of RebuildAll are counted.
    MessageRecorder recorder(Totaux());
    Totaux().RebuildAll();
    EXPECT_EQ(CountOf(recorder.NumbersOf(kMsgClassTotaux), kMsgTotauxFinished), 1u);
    EXPECT_EQ(CountOf(recorder.NumbersOf(kMsgClassTotaux), kMsgTotauxUpdated), 0u);
    // With no account to read, no progress window may be opened either.
    for (const CPDialogCall& call : dialogs.Calls())
        EXPECT_NE(call.kind, CPDialogCallKind::kProgressOpen);
}

// The account gets an operation while no dimension is enabled, so there is no total to update and
// no reason to listen.
TEST_F(GroupTotaux, NothingEnabledNeitherFeedsNorFollowsAnAccount)
{
    MessageRecorder recorder(Totaux());
    MemoryCompte& courant = AddCompte("Courant");
    Add(courant, Operation(courant, -10.0));
    EXPECT_FALSE(Heard(courant, Totaux()));
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassTotaux).empty());
}

TEST_F(GroupTotaux, EnablingCategoriesFeedsBalanceAccountsOnlyAndFollowsEachOnce)
{
    const int16_t alimentation = GroupeCategorie("Alimentation");
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& epargne = AddCompte("Epargne");
    // Epargne is the second reference. Its -7 must stay out of the cell, which would otherwise
    // read -17.
    SetFlag(2, &UserCompte::bilan, false);
    Add(courant, Operation(courant, -10.0, AddCategorie(courant.GetCategoriesSet(), "Alimentation")));
    Add(epargne, Operation(epargne, -7.0, AddCategorie(epargne.GetCategoriesSet(), "Alimentation")));

    // Both operations were posted before this call, so the first figure comes from summing
    // existing records, not from following changes.
    Totaux().EnableCategories();
    EXPECT_DOUBLE_EQ(Cell(alimentation), -10.0);
    EXPECT_TRUE(Heard(courant, Totaux()));
    // Following does not depend on the balance flag: the account left out of the balances is
    // listened to as well.
    EXPECT_TRUE(Heard(epargne, Totaux()));

    // A flag set again for an account already followed: one registration, counted once.
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, false));
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, true));
    Add(courant,
        Operation(courant, -5.0, courant.GetCategoriesSet().IdByName(Str255::FromUtf8("Alimentation"))));
    // -10 and -5 make -15; an account registered twice would post the -5 twice and give -20.
    EXPECT_DOUBLE_EQ(Cell(alimentation), -15.0);
}

TEST_F(GroupTotaux, SameNamedCategoriesShareACellAndZeroNeverPosts)
{
    const int16_t loyer = GroupeCategorie("Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& joint = AddCompte("Joint");
    // Different ids for the same name in the two accounts: with the clock stopped, each storage
    // gives the same first id, so the one taken by "Autre" moves joint's "Loyer" to the next.
    port::SetFrozenMillisecondCounter(4242);
    AddCategorie(joint.GetCategoriesSet(), "Autre");
    const int16_t courantLoyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    const int16_t jointLoyer = AddCategorie(joint.GetCategoriesSet(), "Loyer");
    const int16_t inconnue = AddCategorie(joint.GetCategoriesSet(), "Inconnue");
    port::SetFrozenMillisecondCounter(std::nullopt);
    // Guards the premise: with equal ids, matching by id would pass as well as matching by name.
    ASSERT_NE(courantLoyer, jointLoyer);
    Totaux().EnableCategories();

    Add(courant, Operation(courant, -100.0, courantLoyer));
    Add(joint, Operation(joint, -50.0, jointLoyer));
    Add(joint, Operation(joint, -3.0, inconnue));
    // -100 from one account and -50 from the other meet under the group's id for "Loyer", although
    // each operation carries its own account's id.
    EXPECT_DOUBLE_EQ(Cell(loyer), -150.0);
    // A category the group lacked was merged into its list when the account added it.
    CPResourceSet& groupe = mGroupe->GetCategoriesSet();
    ASSERT_TRUE(groupe.NameExists(Str255::FromUtf8("Inconnue")));
    EXPECT_DOUBLE_EQ(Cell(groupe.IdByName(Str255::FromUtf8("Inconnue"))), -3.0);
    // Each operation so far has a category that the group knows by name, so nothing falls under id
    // 0.
    EXPECT_DOUBLE_EQ(Cell(0), 0.0);

    MessageRecorder recorder(Totaux());
    Add(joint, Operation(joint, 0.0, jointLoyer));
    EXPECT_EQ(CountOf(recorder.NumbersOf(kMsgClassTotaux), kMsgTotauxCategorie), 0u);
    // Only an exact zero is skipped: an amount far below a cent is still posted and announced
    // once.
    Add(joint, Operation(joint, 0.00001, jointLoyer));
    EXPECT_EQ(CountOf(recorder.NumbersOf(kMsgClassTotaux), kMsgTotauxCategorie), 1u);
    EXPECT_DOUBLE_EQ(Cell(loyer), -150.0 + 0.00001);
}

TEST_F(GroupTotaux, AmountsOfAnotherCurrencyReachTheTotalsConverted)
{
    const int16_t voyage = GroupeCategorie("Voyage");
    MemoryCompte& dollars = AddCompte("Dollars");
    dollars.SetDeviseCode(kUSD);
    OperationRecord operation = Operation(dollars, -40.0, AddCategorie(dollars.GetCategoriesSet(), "Voyage"));
    operation.entryAmount = -40.0;
    Add(dollars, operation);
    // Add worked on a copy, so this still holds the values prepared above, for comparison with the
    // record read back.
    const OperationRecord stored = operation;

    Totaux().EnableCategories();
    Totaux().EnableTresor();
    EXPECT_DOUBLE_EQ(Cell(voyage), -20.0);
    EXPECT_DOUBLE_EQ(Totaux().GetTresorCumul().GetOpening(), 0.0);
    double balance = 0.0;
    int32_t index = 0;
    // The end of the year lies after the only operation, so the balance read there includes it:
    // -40 at 0.5 gives -20.
    Totaux().GetTresorCumul().FindDateIndex(MakeDate(31, 12, kYear), index);
    ASSERT_TRUE(Totaux().GetTresorCumul().GetCumulAt(index, balance));
    EXPECT_DOUBLE_EQ(balance, -20.0);
    // The account's own record is untouched.
    OperationRecord reread;
    int32_t position = 0;
    ASSERT_TRUE(dollars.GetFirstOperation(reread, position));
    EXPECT_DOUBLE_EQ(reread.amount, -40.0);
    EXPECT_DOUBLE_EQ(reread.entryAmount, stored.entryAmount);

    // Opening balances of every cash-flow account, converted, on any account's change.
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& hors = AddCompte("Hors");
    // Hors is the third reference, after Dollars and Courant.
    SetFlag(3, &UserCompte::tresorerie, false);
    MontantSet report;
    report.Set(0.0, 0.0, 100.0);
    hors.SetReport(report);
    dollars.SetReport(report);
    report.Set(0.0, 0.0, 10.0);
    courant.SetReport(report);
    // 100 USD at 0.5 plus 10 from Courant make 60. The 100 of Hors would bring it to 160 if the
    // cash-flow flag were ignored.
    EXPECT_DOUBLE_EQ(Totaux().GetTresorCumul().GetOpening(), 60.0);
    EXPECT_DOUBLE_EQ(Totaux().GetBankCumul().GetOpening(), 60.0);
}

TEST_F(GroupTotaux, ACurrencyWrittenRebuildsEverythingOneAddedNothing)
{
    const int16_t voyage = GroupeCategorie("Voyage");
    MemoryCompte& dollars = AddCompte("Dollars");
    dollars.SetDeviseCode(kUSD);
    Add(dollars, Operation(dollars, -40.0, AddCategorie(dollars.GetCategoriesSet(), "Voyage")));
    Totaux().EnableCategories();
    ASSERT_DOUBLE_EQ(Cell(voyage), -20.0);

    MessageRecorder recorder(Totaux());
    // No account is kept in this currency, so adding it can change no amount and must send
    // nothing.
    mGroupe->AddDevise(3, "CHF", 2.0);
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassTotaux).empty());

    Devise usd;
    InitDevise(usd);
    usd.rate = 0.25;
    usd.base = 1.0;
    // Overwrites the USD record in place: at 0.25 the same -40 counts as -10.
    mGroupe->GetDevisesSet().WriteRecord(2, usd);
    EXPECT_DOUBLE_EQ(Cell(voyage), -10.0);
    const std::vector<int32_t> numbers = recorder.NumbersOf(kMsgClassTotaux);
    // Must stop the test here, as front and back are undefined on an empty vector.
    ASSERT_FALSE(numbers.empty());
    // Listeners see the reset first and the finish last, so a rebuild can be taken as one
    // bracketed update.
    EXPECT_EQ(numbers.front(), kMsgTotauxReset);
    EXPECT_EQ(numbers.back(), kMsgTotauxFinished);

    // The account's own currency changed: everything is summed again.
    dollars.SetDeviseCode(FourCharLo("EUR "));
    // The stored -40 is not recomputed when the account changes currency; it is simply read as an
    // amount in the reference currency.
    EXPECT_DOUBLE_EQ(Cell(voyage), -40.0);
}

TEST_F(GroupTotaux, BudgetLinesTakeTheLineOfTheGroupsCategory)
{
    GroupeCategorie("Loyer");
    // The budget line belongs to the group's category. The accounts only supply the category name
    // that leads to it.
    ASSERT_TRUE(mGroupe->SetCategoriePoste(Str255::FromUtf8("Loyer"), Str255::FromUtf8("Logement"), true));
    int16_t logement = 0;
    ASSERT_TRUE(mGroupe->GetCategoriePosteId(Str255::FromUtf8("Loyer"), logement));
    MemoryCompte& courant = AddCompte("Courant");
    AddCategorie(courant.GetCategoriesSet(), "Divers");
    const int16_t loyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    Add(courant, Operation(courant, -100.0, loyer));
    // This operation has no category, so it belongs to no budget line: the cell reads -100 and not
    // -109.
    Add(courant, Operation(courant, -9.0));

    Totaux().EnablePostes();
    ExtMontantSet cell;
    Totaux().GetPosteCell(logement, kMonth, kYear, cell);
    EXPECT_DOUBLE_EQ(cell.Total(), -100.0);
    // The first figure came from the build and this one comes from following the account, so both
    // paths must find the same line.
    Add(courant, Operation(courant, -20.0, loyer));
    Totaux().GetPosteCell(logement, kMonth, kYear, cell);
    EXPECT_DOUBLE_EQ(cell.Total(), -120.0);
}

TEST_F(GroupTotaux, ClosingAnAccountTakesItOut)
{
    const int16_t loyer = GroupeCategorie("Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& joint = AddCompte("Joint");
    Add(courant, Operation(courant, -100.0, AddCategorie(courant.GetCategoriesSet(), "Loyer")));
    Add(joint, Operation(joint, -50.0, AddCategorie(joint.GetCategoriesSet(), "Loyer")));
    Totaux().EnableCategories();
    ASSERT_DOUBLE_EQ(Cell(loyer), -150.0);

    joint.Close();
    EXPECT_DOUBLE_EQ(Cell(loyer), -100.0);
    // The fixture still owns the account object after Close, so it can be asked whether anyone is
    // listening.
    EXPECT_FALSE(Heard(joint, Totaux()));

    // While the program quits, a closing account clears its dimensions without a rebuild.
    mContainer.SetQuitting();
    courant.Close();
    EXPECT_DOUBLE_EQ(Cell(loyer), 0.0);
}

TEST_F(GroupTotaux, ClearingAFlagRebuildsThatDimensionAndKeepsFollowingForTheOthers)
{
    const int16_t loyer = GroupeCategorie("Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    const int16_t courantLoyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    Add(courant, Operation(courant, -100.0, courantLoyer));
    Totaux().EnableCategories();

    // Out of the budget (not enabled): the balances still follow the account.
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindBudget, false));
    EXPECT_TRUE(Heard(courant, Totaux()));
    Add(courant, Operation(courant, -1.0, courantLoyer));
    EXPECT_DOUBLE_EQ(Cell(loyer), -101.0);

    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindBilan, false));
    EXPECT_DOUBLE_EQ(Cell(loyer), 0.0);
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindBilan, true));
    // The account's operations are read again when the flag returns, including the -1 that was
    // posted one by one: -100 and -1 give -101.
    EXPECT_DOUBLE_EQ(Cell(loyer), -101.0);

    // Cash flow: out, then in again, the curve holds the account's operations once.
    Totaux().EnableTresor();
    // Reads the curve at the end of the year, after every operation here. The balance starts at
    // 0.0 and the result of GetCumulAt is not checked, so the starting value stands where no
    // balance is written.
    auto finalBalance = [this] {
        int32_t index = 0;
        double balance = 0.0;
        Totaux().GetTresorCumul().FindDateIndex(MakeDate(31, 12, kYear), index);
        Totaux().GetTresorCumul().GetCumulAt(index, balance);
        return balance;
    };
    ASSERT_DOUBLE_EQ(finalBalance(), -101.0);
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, false));
    EXPECT_DOUBLE_EQ(finalBalance(), 0.0);
    ASSERT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, true));
    // An account added to the curve without first being taken out would show -202 here.
    EXPECT_DOUBLE_EQ(finalBalance(), -101.0);
}

TEST_F(GroupTotaux, SecuritiesAreKeyedByGroupPositionAndValuedInTheReference)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& bourse = AddCompte("Bourse");
    bourse.SetDeviseCode(kUSD);
    // Keeps the three opening fields consistent: the balance is the quantity, 10, times the
    // average price.
    auto addTitre = [](VRLCompte& compte, std::string_view name, double average) {
        Titre titre;
        titre.initialQuantity = 10.0;
        titre.initialAverage = average;
        titre.initialBalance = 10.0 * average;
        Str255 recordName = Str255::FromUtf8(name);
        const int16_t id = compte.GetTitresSet().NewUniqueId();
        compte.GetTitresSet().AddRecord(id, recordName, titre, nullptr);
        return id;
    };
    addTitre(courant, "Action", 1.0);
    // Placed before "Obligation" so that its account position, second, differs from its group
    // position, third. Its average of 7 would show in the figures if the wrong security were read.
    addTitre(bourse, "Leurre", 7.0);
    const int16_t obligation = addTitre(bourse, "Obligation", 4.0);
    // The second security of the account holds the account's id 1 in the group's order.
    OperationRecord achat = Operation(bourse, 200.0);
    achat.isTitre = 1;
    // The operation names the security by the account's own id, whereas the totals are asked for
    // it by group position.
    achat.titreId = obligation;
    achat.quantity = 5.0;
    achat.date = StoredDate(MakeDate(10, 1, kYear));
    // Buys 5 for 200 USD on 10 January, on top of the opening 10 worth 40 USD.
    Add(bourse, achat);

    int16_t position = 0;
    ASSERT_TRUE(mGroupe->GetTitresSet().FindItem(&bourse, obligation, position));
    ASSERT_EQ(position, 3);
    EXPECT_EQ(Totaux().GetTitreDevise(position), kUSD);
    // A position past the last item has no currency and answers 0.
    EXPECT_EQ(Totaux().GetTitreDevise(9), 0u);

    const CPPeriod year(MakeDate(1, 1, kYear), MakeDate(31, 12, kYear));
    TitreTotalItem halves{};
    Totaux().GetTitreTotals(year, position, halves);
    EXPECT_EQ(halves.id, position);
    EXPECT_DOUBLE_EQ(halves.b[0].Total(), 10.0); // quantities are never converted
    EXPECT_DOUBLE_EQ(halves.b[1].Total(), 20.0); // 40 USD
    EXPECT_DOUBLE_EQ(halves.b[2].Total(), 5.0);
    // The purchase of 200 USD at 0.5. The first two entries hold the opening quantity and value,
    // the last two what the year added.
    EXPECT_DOUBLE_EQ(halves.b[3].Total(), 100.0);

    // Starting from -1 shows that each output is really written, the zero gain included.
    double gain = -1.0;
    double start = -1.0;
    double end = -1.0;
    Totaux().ComputeTitreFiscData(year, position, gain, start, end, true, true, true);
    // Nothing was sold during the year, so there is no gain.
    EXPECT_DOUBLE_EQ(gain, 0.0);
    EXPECT_DOUBLE_EQ(start, 2.0); // 4 USD, the account's own security
    // The average over 15 units is 16 USD, hence 8 in the reference currency.
    EXPECT_DOUBLE_EQ(end, 8.0);   // (40 + 200) / 15 USD
    // Ticked again for the securities: the refill rebuilds them; the account is not fed twice.
    ASSERT_TRUE(mGroupe->SetCompteOfKind(2, kCompteKindTitres, false));
    ASSERT_TRUE(mGroupe->SetCompteOfKind(2, kCompteKindTitres, true));
    // Only 5 units were bought in the whole group; feeding Bourse a second time would give 10.
    EXPECT_DOUBLE_EQ(Totaux().GetTitresTotal().b[2].Total(), 5.0);

    // A security added to an account: the group set refills and the securities are rebuilt once.
    MessageRecorder recorder(Totaux());
    addTitre(courant, "Nouvelle", 2.0);
    // The new security joins the end of Courant, ahead of those of Bourse, so "Obligation" moves
    // from position 3 to 4. The local variable position is out of date from here on.
    EXPECT_EQ(mGroupe->GetTitresSet().Count(), 4);
    // Two causes meet, the account's change and the refill of the group set, but listeners must
    // see a single reset.
    EXPECT_EQ(CountOf(recorder.NumbersOf(kMsgClassTotaux), kMsgTotauxReset), 1u);

    TitreTotalItem untouched{};
    // A marker: position 9 is past the four items, so the caller's item must come back as it was.
    untouched.id = 77;
    Totaux().GetTitreTotals(year, 9, untouched);
    EXPECT_EQ(untouched.id, 77);
}

TEST_F(GroupTotaux, GroupFiltersMatchEachAccountsCategoriesByName)
{
    GroupeCategorie("Autre");
    const int16_t loyer = GroupeCategorie("Loyer");
    MemoryCompte& courant = AddCompte("Courant");
    // The account numbers its categories the other way round.
    const int16_t courantLoyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    const int16_t courantAutre = AddCategorie(courant.GetCategoriesSet(), "Autre");
    Add(courant, Operation(courant, -100.0, courantLoyer));
    Add(courant, Operation(courant, -7.0, courantAutre));

    VRLSelectionMask onlyLoyer;
    // The filter holds a group category id. It has to be turned into each account's own id by name
    // before operations are tested against it.
    onlyLoyer.categories = IdList({loyer});
    Str255 name = Str255::FromUtf8("Logement");
    // The 4 is the id under which the filter's cells are read below.
    mGroupe->GetRecordSets()->filters->AddRecord(4, name, onlyLoyer, nullptr);
    Totaux().EnableFiltres();
    ExtMontantSet cell;
    Totaux().GetFiltreCell(4, kMonth, kYear, cell);
    // Matching the group's id directly against the account's could pick "Autre", whose only
    // operation is -7.
    EXPECT_DOUBLE_EQ(cell.Total(), -100.0);

    Add(courant, Operation(courant, -1.0, courantLoyer));
    Totaux().GetFiltreCell(4, kMonth, kYear, cell);
    // Operations posted later pass through the same translation as those read by the build.
    EXPECT_DOUBLE_EQ(cell.Total(), -101.0);
}

// An account's reference position is kept from one change to the next: it follows the references
// removed before it, and once its reference is aimed at another file (a converted copy takes it
// over) the document of the file left feeds nothing more and its amounts leave the totals with it
// (the converted account, not open, counts nothing yet).
TEST_F(GroupTotaux, ChangesFollowTheAccountsReferenceWhileTheReferencesChange)
{
    const int16_t loyer = GroupeCategorie("Loyer");
    AddCompte("Courant");
    MemoryCompte& joint = AddCompte("Joint");
    const int16_t jointLoyer = AddCategorie(joint.GetCategoriesSet(), "Loyer");
    Totaux().EnableCategories();
    Add(joint, Operation(joint, -10.0, jointLoyer));
    ASSERT_DOUBLE_EQ(Cell(loyer), -10.0);

    // Joint moves from position 2 to 1. Its next operation must be looked up under the new
    // position, or it would be lost or judged by another account's flags.
    mGroupe->RemoveCompteRef(1);
    Add(joint, Operation(joint, -5.0, jointLoyer));
    EXPECT_DOUBLE_EQ(Cell(loyer), -15.0);

    Make("Comptes/Joint converti.CPT");
    // Position 1 is now Joint's own reference, so this takes the reference away from a document
    // that is still open.
    mGroupe->SetCompteRefFile(1, Placed("Joint converti", FourCharLo(".CPT")));
    EXPECT_DOUBLE_EQ(Cell(loyer), 0.0);
    // Joint still accepts operations, but no reference names its file any more, so the -1 reaches
    // no total.
    Add(joint, Operation(joint, -1.0, jointLoyer));
    EXPECT_DOUBLE_EQ(Cell(loyer), 0.0);
}

namespace {

// One account of the table: its currency and its operations (day of March, amount, state).
struct RoundingCompte {
    const char* name;
    FourCharCode devise; // 0 for the reference currency
    MontantSet report;
    std::vector<std::tuple<uint16_t, double, uint8_t>> operations;
};

} // namespace

// Each Part of the group converts amounts its own way (the cash flow each operation, the balances
// table and the overview each account's balance), but a day's balance is one figure: each
// account's balance on the day, converted and rounded once, summed. The amounts are chosen so
// that rounding each converted operation drifts by cents.
TEST_F(GroupTotaux, ADaysCashFlowBalanceIsEachAccountsBalanceConvertedOnce)
{
    // Must match the two decimals used for rounding in the expected figures below.
    mGroupe->SetAmountDecimals(2);
    mGroupe->AddDevise(3, "GBP", 1.15);
    mGroupe->AddDevise(4, "CHF", 0.9513);
    // Francs shows the drift. On 3 March its planned balance is 0.05 three times, 0.15, which
    // converts to 0.142695 and rounds to 0.14; converting each part gives 0.05 three times, or
    // 0.15. The second dollar account checks that rounding is done per account and not per
    // currency.
    const std::vector<RoundingCompte> table = {
        {"Courant", 0, {0.0, 0.0, 1000.10}, {{2, -12.34, kStatePointe}, {9, 250.00, kStateEngage}}},
        {"Dollars",
         kUSD,
         {0.0, 0.0, 0.01},
         {{1, 10.01, kStatePointe},
          {1, 20.03, kStatePointe},
          {3, -5.05, kStateEngage},
          {3, 7.07, kStatePrevu},
          {4, 0.01, kStatePointe},
          {4, 0.03, kStatePointe},
          {8, 1.11, kStateEngage},
          {8, 3.33, kStatePointe}}},
        {"Livres",
         FourCharLo("GBP "),
         {0.03, 0.0, 0.07},
         {{2, 3.33, kStatePointe},
          {2, 3.33, kStatePointe},
          {5, 1.03, kStateEngage},
          {5, -0.07, kStatePointe}}},
        {"Francs",
         FourCharLo("CHF "),
         {0.0, 0.05, 0.0},
         {{3, 0.05, kStatePointe},
          {3, 0.05, kStatePointe},
          {6, 0.05, kStateEngage},
          {7, 12.55, kStatePrevu}}},
        {"Dollars 2", kUSD, {0.0, 0.0, 0.0}, {{1, 0.01, kStatePointe}, {4, 0.05, kStateEngage}}},
    };
    // Plain pointers are enough: the fixture owns each account through a unique_ptr, so the
    // objects stay put while its vector grows.
    std::vector<MemoryCompte*> comptes;
    for (const RoundingCompte& row : table) {
        MemoryCompte& compte = AddCompte(row.name);
        if (row.devise != 0)
            compte.SetDeviseCode(row.devise);
        compte.SetReport(row.report);
        for (const auto& [day, amount, state] : row.operations) {
            OperationRecord operation = Operation(compte, amount);
            operation.date = StoredDate(MakeDate(day, kMonth, kYear));
            operation.state = state;
            Add(compte, operation);
        }
        comptes.push_back(&compte);
    }
    // What the balances table shows: each account's cumulated balances on the day, converted
    // and rounded once.
    const auto expected = [&](int32_t date) {
        MontantSet sum;
        for (MemoryCompte* compte : comptes) {
            MontantSet report;
            compte->GetReport(report);
            MontantSet own;
            // Each balance includes the stricter ones: planned takes in all three opening amounts,
            // engaged takes two, ticked only its own.
            own.Set(report.prevu + report.engage + report.pointe, report.engage + report.pointe,
                    report.pointe);
            OperationRecord operation;
            int32_t position = 0;
            for (bool more = compte->GetFirstOperation(operation, position); more;
                 more = compte->GetNextOperation(operation, position)) {
                // Skips the operation and carries on rather than stopping, so the sum does not
                // depend on records being kept in date order.
                if (GetOperationEffectiveDate(operation) > CPDate::FromStored(date))
                    continue;
                // The three tests nest. On 3 March the dollar account has -5.05 engaged and 7.07
                // planned, which moves planned by 2.02, engaged by -5.05 and ticked by nothing.
                own.prevu += operation.amount;
                if (operation.state != kStatePrevu)
                    own.engage += operation.amount;
                if (operation.state == kStatePointe)
                    own.pointe += operation.amount;
            }
            // The only rounding in the calculation, applied to a whole balance and not to its
            // parts.
            const auto once = [&](double amount) {
                return RoundDecimal(mGroupe->ConvertToReference(int32_t(compte->GetDeviseCode()), amount), 2);
            };
            sum = MontantSet::Sum(sum, {once(own.prevu), once(own.engage), once(own.pointe)});
        }
        return sum;
    };
    // Days 1 to 10 span every operation in the table, the last being on the 9th, so day 10 also
    // checks that the balance carries on unchanged.
    const auto check = [&](const char* step) {
        for (uint16_t day = 1; day <= 10; ++day) {
            SCOPED_TRACE(std::string(step) + ", day " + std::to_string(day));
            const int32_t date = MakeDate(day, kMonth, kYear) + 86399;
            MontantSet shown;
            Totaux().GetCumulsAt(date, shown);
            const MontantSet wanted = expected(date);
            // The tolerance absorbs floating-point noise but is a hundred times smaller than a
            // cent, so a single cent of drift fails.
            EXPECT_NEAR(shown.prevu, wanted.prevu, 0.0001);
            EXPECT_NEAR(shown.engage, wanted.engage, 0.0001);
            EXPECT_NEAR(shown.pointe, wanted.pointe, 0.0001);
        }
    };
    Totaux().EnableTresor();
    check("built");
    // The overview's figure: each account's whole balance, converted once.
    MontantSet whole;
    for (MemoryCompte* compte : comptes) {
        MontantSet balance;
        compte->GetCumulativeBalance(balance);
        whole.prevu +=
            RoundDecimal(mGroupe->ConvertToReference(int32_t(compte->GetDeviseCode()), balance.prevu), 2);
    }
    MontantSet last;
    // The account balances have no date limit, so they are compared with the end of the year, when
    // every March operation has counted.
    EXPECT_NEAR(Totaux().GetCumulsAt(MakeDate(31, 12, kYear), last).prevu, whole.prevu, 0.0001);

    // Followed change by change: an added operation, a changed amount, state and date, a removal,
    // a new opening balance.
    MemoryCompte& dollars = *comptes[1];
    // 0.07 USD is worth 0.035, not a whole number of cents, so the added operation exercises the
    // rounding again.
    OperationRecord added = Operation(dollars, 0.07);
    added.date = StoredDate(MakeDate(2, kMonth, kYear));
    added.state = kStatePointe;
    const int32_t position = Add(dollars, added);
    check("added");
    OperationRecord changed;
    dollars.GetOperationAt(position, changed);
    changed.amount = 5.55;
    changed.state = kStateEngage;
    changed.date = StoredDate(MakeDate(5, kMonth, kYear));
    // Changes amount, state and date together: the old 0.07 must leave from 2 March and the new
    // 5.55 count from 5 March, and no longer as ticked.
    dollars.ModifyOperation(position, changed);
    check("changed");
    dollars.DeleteOperation(position);
    check("removed");
    MontantSet report;
    report.Set(0.01, 0.03, 0.05);
    // Livres goes from opening balances of 0.10, 0.07 and 0.07 to 0.09, 0.08 and 0.05, which
    // shifts every day of the curve.
    comptes[2]->SetReport(report);
    check("opening balances");
}

// The group's cash-flow balance of a day, read at its midnight, holds every account's operations
// of that day whatever time of day they carry, built and followed change by change, converted
// accounts too.
TEST_F(GroupTotaux, ADaysGroupBalanceHoldsEveryTimeOfThatDay)
{
    mGroupe->SetAmountDecimals(2);
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& dollars = AddCompte("Dollars");
    dollars.SetDeviseCode(kUSD);
    const int32_t day = MakeDate(5, kMonth, kYear);
    const auto at = [day](int64_t seconds) { return SecondsToDate(DateToSeconds(day) + seconds); };
    // A planned operation carries the tested day in its own date. The others are dated 1 March and
    // carry that day in pointedDate, so counting them by their own date would put them in the
    // balance of the day before.
    const auto post = [&](MemoryCompte& compte, int64_t seconds, double amount, uint8_t state) {
        OperationRecord operation = Operation(compte, amount);
        operation.state = state;
        operation.date = StoredDate(state == kStatePrevu ? at(seconds) : MakeDate(1, kMonth, kYear));
        operation.pointedDate = StoredDate(state == kStatePrevu ? 0 : at(seconds));
        Add(compte, operation);
    };
    // Each account gets one operation at midnight, one at noon and one in the last second of the
    // day, in the three states. Cumulated, they make 70 planned, 60 engaged and 40 ticked.
    for (MemoryCompte* compte : {&courant, &dollars}) {
        post(*compte, 0, 10.0, kStatePrevu);
        post(*compte, 12 * 3600, 20.0, kStateEngage);
        post(*compte, 86399, 40.0, kStatePointe);
    }
    // Taken from the group's own conversion; with USD at 0.5, the two accounts together weigh 1.5
    // times one of them.
    const double rate = mGroupe->ConvertToReference(int32_t(kUSD), 1.0);
    const auto check = [&](double each, double engaged, double ticked, const char* step) {
        SCOPED_TRACE(step);
        MontantSet shown, eve;
        // The date passed is the day's midnight, yet the operations at noon and at 23:59:59 must
        // be included.
        Totaux().GetCumulsAt(day, shown);
        Totaux().GetCumulsAt(AddDays(day, -1), eve);
        EXPECT_NEAR(shown.prevu, each * (1.0 + rate), 0.01);
        EXPECT_NEAR(shown.engage, engaged * (1.0 + rate), 0.01);
        EXPECT_NEAR(shown.pointe, ticked * (1.0 + rate), 0.01);
        // Compared exactly, because nothing at all may have been posted to the day before.
        EXPECT_EQ(eve.prevu, 0.0);
    };
    Totaux().EnableTresor();
    // For the planned balance this expects 70 times 1.5, or 105.
    check(70.0, 60.0, 40.0, "built");
    // Posted after the build and at the last second, so these reach the day's balance only by
    // following. Being engaged, they raise the planned and engaged figures by 5 per account and
    // leave the ticked one at 40.
    post(courant, 86399, 5.0, kStateEngage);
    post(dollars, 86399, 5.0, kStateEngage);
    check(75.0, 65.0, 40.0, "followed");
}

}  // namespace grouptotauxtest
