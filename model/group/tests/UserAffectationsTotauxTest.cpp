// The group allocation report's cells: which open accounts count, under which group allocation,
// and how they follow the accounts' changes and the "Bilan" flag.

#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserAffectationsTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/totals/VRLTotaux.h"
#include "model/totals/tests/CrossTabCompte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every operation of the fixtures falls in this one month, and the series are asked from it to
// itself, so a total is that of a single month.
constexpr uint16_t kMonth = 5;
constexpr uint16_t kYear = 2024;

// The group starts with one allocation, "Maison", and no account. Tests add accounts with
// AddCompte and name them to SetCompteOfKind by their rank from 1. Group and account have separate
// allocation ids: the totals are read with the group's, the operations are written with the
// account's.
class UserAffectationsTotaux : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        // The base goes first because mGroupe, used just below, comes from it.
        GroupAccountsTest<>::SetUp();
        mGroupe->Open(false, false);
        Affectation record{};
        mMaison = Add(mGroupe->GetAffectationsSet(), "Maison", &record, int32_t(sizeof record));
    }
    // Returns the id in the account, which can't be used to read the group's totals.
    static int16_t AddAffectation(VRLCompte& compte, const char* name)
    {
        Affectation record{};
        return Add(compte.GetAffectationsSet(), name, &record, int32_t(sizeof record));
    }
    static void AddOperation(VRLCompte& compte, double amount, int16_t affectation)
    {
        OperationRecord operation;
        // Sets the whole record first; the fields below are then changed one by one. The month is
        // a field of its own beside the date, and both are set to agree.
        InitOperationForCompte(operation, compte, false);
        operation.amount = amount;
        operation.affectationId = affectation;
        operation.date = StoredDate(MakeDate(10, kMonth, kYear));
        operation.month = kMonth;
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
    }
    // Adds up the amounts of all states, so it suits tests where the state doesn't matter.
    // Resource 0 is the cell of records without a group allocation; the series itself is not
    // looked at.
    static double Cell(VRLUserAffectationsTotaux& totaux, int16_t resource)
    {
        CPArray_T<VRLResTimeTotalItem> series;
        ExtMontantSet total;
        totaux.GetMonthSeries(resource, kMonth, kYear, kMonth, kYear, series, total);
        return total.Total();
    }

    int16_t mMaison = 0;
};

TEST_F(UserAffectationsTotaux, OnlyAccountsTickedForTheBalanceReportsCount)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& epargne = AddCompte("Epargne");
    // Rank 2 is "Epargne", the second account added.
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, false);
    // The account's name differs from the group's by its case only, and the amount must still
    // reach mMaison.
    AddOperation(courant, -40.0, AddAffectation(courant, "maison"));
    AddOperation(epargne, -7.0, AddAffectation(epargne, "Maison"));
    AddOperation(courant, -3.0, 0);

    VRLUserAffectationsTotaux totaux(mGroupe.get());
    EXPECT_EQ(totaux.GetSource(), &mGroupe->GetAffectationsSet());
    EXPECT_EQ(totaux.GetModuleKind(), kCompteKindBilan);
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -40.0);
    // Only the −3 of "Courant" is here: an operation with no allocation is counted under 0, not
    // dropped.
    EXPECT_DOUBLE_EQ(Cell(totaux, 0), -3.0);
    // An account left out is not listened to at all, which is why the operation added next can't
    // move the cell.
    EXPECT_TRUE(totaux.IsFollowing(&courant));
    EXPECT_FALSE(totaux.IsFollowing(&epargne));

    // An operation of an account left out changes nothing.
    AddOperation(epargne, -100.0, 0);
    EXPECT_DOUBLE_EQ(Cell(totaux, 0), -3.0);
}

TEST_F(UserAffectationsTotaux, FollowsTheFlagAndTheOperationsOfTheAccounts)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& epargne = AddCompte("Epargne");
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, false);
    const int16_t maison = AddAffectation(epargne, "Maison");
    AddOperation(epargne, -7.0, maison);

    VRLUserAffectationsTotaux totaux(mGroupe.get());
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), 0.0);
    // No recomputation is asked for: ticking the account must bring in the −7 already stored in
    // it.
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, true);
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -7.0);
    AddOperation(epargne, -5.0, maison);
    AddOperation(courant, -2.0, AddAffectation(courant, "Maison"));
    // −7 and −5 from "Epargne" and −2 from "Courant", the last through an allocation created after
    // the totals.
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -14.0);
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, false);
    // Unticking takes back both operations of "Epargne", −12, including the one posted while it
    // was followed.
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -2.0);
    EXPECT_FALSE(totaux.IsFollowing(&epargne));
}

// Keeps the messages of the totals in order of arrival and ignores the other classes, so a test
// can compare the exact list.
class Recorder : public CPListener {
public:
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kMsgClassTotaux)
            messages.push_back(message);
    }
    std::vector<int32_t> messages;
};

// An account in "USD" (two for one euro) with the allocations "MAISON" and "Jardin" (which the
// group learns from the account).
class UserReportDollars : public UserAffectationsTotaux {
protected:
    void SetUp() override
    {
        UserAffectationsTotaux::SetUp();
        // The rate is in place before the account changes currency, as the amounts are converted
        // with it: −100 dollars count as −50 euros.
        mGroupe->AddDevise(2, "USD", 0.5);
        MemoryCompte& compte = AddCompte("Dollars");
        // The code has four characters, hence the space that ends it.
        compte.SetDeviseCode(FourCharLo("USD "));
        mCompte = &compte;
        mMaisonCompte = AddAffectation(compte, "MAISON");
        mJardin = AddAffectation(compte, "Jardin");
        // Zero when the name isn't found, which would make a test read the cell without allocation
        // instead; the tests that could be misled by it assert the id first.
        mJardinGroupe = mGroupe->GetAffectationsSet().IdByName(Str255::FromUtf8("Jardin"));
    }
    // −100 on "Maison" with a split line of −40 on "Jardin", engagé, in May.
    int32_t AddSplitOperation()
    {
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = -100.0;
        operation.affectationId = mMaisonCompte;
        operation.categoryId = AddCategorie(mCompte->GetCategoriesSet(), "Loyer");
        operation.date = StoredDate(MakeDate(10, kMonth, kYear));
        operation.month = kMonth;
        operation.state = kStateEngage;
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
        // The split line is started from the operation as the account stored it, read back at the
        // position AddOperation gave.
        mCompte->GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        // The line is a part of the −100, not an addition to it: −60 stays on "MAISON" and
        // "Loyer", −40 goes to "Jardin" without a category. At 0.5 these become −30 and −20 in the
        // group.
        line.amount = -40.0;
        line.affectationId = mJardin;
        line.categoryId = 0;
        line.month = kMonth;
        int32_t linePosition = 0;
        mCompte->AddSousOperation(position, line, linePosition);
        return position;
    }
    // Returns the amounts by state, where Cell adds them up, so that a move from one state to
    // another can be seen.
    static ExtMontantSet Amounts(VRLUserAffectationsTotaux& totaux, int16_t resource)
    {
        CPArray_T<VRLResTimeTotalItem> series;
        ExtMontantSet total;
        totaux.GetMonthSeries(resource, kMonth, kYear, kMonth, kYear, series, total);
        return total;
    }

    MemoryCompte* mCompte = nullptr;
    int16_t mMaisonCompte = 0;
    int16_t mJardin = 0;
    int16_t mJardinGroupe = 0;
};

TEST_F(UserReportDollars, ConvertsAndMovesSplitLinesWithATick)
{
    VRLUserAffectationsTotaux totaux(mGroupe.get());
    // Added once the totals exist, so the figures below come from following the account and not
    // from the first computation.
    const int32_t position = AddSplitOperation();
    // "MAISON" matches "Maison".
    EXPECT_DOUBLE_EQ(Amounts(totaux, mMaison).first.engage, -30.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.engage, -20.0);

    OperationRecord operation;
    mCompte->GetOperationAt(position, operation);
    // Only the operation is ticked; its split line must change state with it, and its amount must
    // leave the former state.
    operation.state = kStatePointe;
    mCompte->ModifyOperation(position, operation);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mMaison).first.pointe, -30.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.engage, 0.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.pointe, -20.0);

    // The account now kept in euros: the report is computed again, unconverted.
    mCompte->SetDeviseCode(FourCharLo("EUR "));
    // The same −60 and −40, now at one for one.
    EXPECT_DOUBLE_EQ(Amounts(totaux, mMaison).first.pointe, -60.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.pointe, -40.0);
}

TEST_F(UserReportDollars, ARenamedGroupRecordRecomputes)
{
    // Here the operation precedes the totals, so the first figure checks the computation made at
    // construction.
    AddSplitOperation();
    VRLUserAffectationsTotaux totaux(mGroupe.get());
    // With an id of 0 both cells read below would be the same one, and the test would prove
    // nothing.
    ASSERT_NE(mJardinGroupe, 0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.engage, -20.0);
    // "Jardin" of the account has no group namesake any more: no allocation.
    Str255 name = Str255::FromUtf8("Potager");
    mGroupe->GetAffectationsSet().RenameRecord(mJardinGroupe, name);
    // The group's id still exists but under another name, so the −20 moves to resource 0 rather
    // than vanishing.
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).Total(), 0.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, 0).first.engage, -20.0);
}

TEST_F(UserReportDollars, ARenamedAccountRecordIsMatchedByItsNewName)
{
    AddSplitOperation();
    VRLUserAffectationsTotaux totaux(mGroupe.get());
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).first.engage, -20.0);
    Str255 name = Str255::FromUtf8("Potager");
    // Renaming in the account alone doesn't teach the group the new name, so the line falls under
    // 0 for now.
    mCompte->GetAffectationsSet().RenameRecord(mJardin, name);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).Total(), 0.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, 0).first.engage, -20.0);
    // The group learns "Potager" with the next operation: both split lines go there.
    AddSplitOperation();
    const int16_t potager = mGroupe->GetAffectationsSet().IdByName(name);
    ASSERT_NE(potager, 0);
    // Two lines of −20: the older one has left resource 0 without any change to its own record.
    EXPECT_DOUBLE_EQ(Amounts(totaux, potager).first.engage, -40.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, 0).Total(), 0.0);
    EXPECT_DOUBLE_EQ(Amounts(totaux, mJardinGroupe).Total(), 0.0);
    // The two remainders of −30; the renaming must not have disturbed them or counted them twice.
    EXPECT_DOUBLE_EQ(Amounts(totaux, mMaison).first.engage, -60.0);
}

TEST_F(UserReportDollars, UntickingTheAccountTakesItBackAtOnce)
{
    AddSplitOperation();
    VRLUserAffectationsTotaux totaux(mGroupe.get());
    Recorder recorder;
    totaux.AddListener(&recorder);
    // The only account is rank 1, so nothing must remain in the totals.
    mGroupe->SetCompteOfKind(1, kCompteKindBilan, false);
    // Exactly one message for the whole account, sent during the call and before any cell is read.
    EXPECT_EQ(recorder.messages, (std::vector<int32_t>{kMsgTotalizerCompte}));
    EXPECT_DOUBLE_EQ(Amounts(totaux, mMaison).Total(), 0.0);
    // The recorder is declared after the totals and so goes first; it has to be detached while
    // both exist.
    totaux.RemoveListener(&recorder);
}

TEST_F(UserReportDollars, CrossBalanceKeysByGroupNamesAndPeriod)
{
    const int16_t loyer = AddCategorie(mGroupe->GetCategoriesSet(), "loyer");
    AddSplitOperation();
    VRLUserBilanCroiseTotaux totaux(mGroupe.get());
    // Without a period the cross totals hold no cell, although the account has operations.
    EXPECT_EQ(totaux.GetCells().GetCount(), 0u);
    totaux.SetPeriod(kMonth, kYear, kMonth, kYear);
    ExtMontantSet cell;
    // The cell is found by the group's ids for both keys: the account's "Loyer" meets the group's
    // "loyer" despite the case.
    EXPECT_DOUBLE_EQ(totaux.GetCell(loyer, mMaison, cell).first.engage, -30.0);
    EXPECT_DOUBLE_EQ(totaux.GetCell(0, mJardinGroupe, cell).first.engage, -20.0);

    VRLUserBilanCroiseTotaux before(mGroupe.get());
    // The same month one year earlier: the year counts in the period as well as the month.
    before.SetPeriod(kMonth, kYear - 1, kMonth, kYear - 1);
    EXPECT_EQ(before.GetCells().GetCount(), 0u);
}

// Cross totals recomputed together (one walk of each account) hold what each recomputed alone
// holds, converted, and follow the accounts' changes as each would.
TEST_F(UserReportDollars, CrossTotalsRecomputedTogetherFollowTheAccounts)
{
    const int16_t loyer = AddCategorie(mGroupe->GetCategoriesSet(), "loyer");
    const int32_t position = AddSplitOperation();
    VRLUserBilanCroiseTotaux n(mGroupe.get()), n1(mGroupe.get()), none(mGroupe.get());
    // Periods are given to n and n1 only. The third has none, and must come through the shared
    // computation empty and following no account.
    EXPECT_TRUE(n.ChangePeriod(kMonth, kYear, kMonth, kYear));
    EXPECT_TRUE(n1.ChangePeriod(kMonth, kYear - 1, kMonth, kYear - 1));
    VRLUserBilanCroiseTotaux::Layer* all[] = {&n, &n1, &none};
    VRLUserBilanCroiseTotaux::Layer::RecomputeTogether(all);
    ExtMontantSet cell;
    EXPECT_DOUBLE_EQ(n.GetCell(loyer, mMaison, cell).first.engage, -30.0);
    EXPECT_DOUBLE_EQ(n.GetCell(0, mJardinGroupe, cell).first.engage, -20.0);
    EXPECT_EQ(n1.GetCells().GetCount(), 0u);
    EXPECT_EQ(none.GetCells().GetCount(), 0u);
    EXPECT_TRUE(n.IsFollowing(mCompte));
    EXPECT_FALSE(none.IsFollowing(mCompte));

    OperationRecord operation;
    mCompte->GetOperationAt(position, operation);
    operation.state = kStatePointe;
    // The change comes after the shared computation: n has to follow it by itself, while the
    // totals built next start from the changed records.
    mCompte->ModifyOperation(position, operation);
    VRLUserBilanCroiseTotaux alone(mGroupe.get());
    alone.SetPeriod(kMonth, kYear, kMonth, kYear);
    // Asserted, because the loop reads both lists with the same index, starting from 1.
    ASSERT_EQ(n.GetCells().GetCount(), alone.GetCells().GetCount());
    for (uint32_t i = 1; i <= n.GetCells().GetCount(); ++i) {
        const VRL2ResTotalItem a = n.GetCells().GetItem(i), b = alone.GetCells().GetItem(i);
        // Compares every byte, so keys, amounts and the order of the cells must all be the same,
        // with no tolerance for rounding.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "cell " << i;
    }
    EXPECT_DOUBLE_EQ(n.GetCell(0, mJardinGroupe, cell).first.pointe, -20.0);
}

// The group's totals posting each record through the handlers, as without the indexing.
class PlainUserAffectations : public VRLUserAffectationsTotaux {
public:
    using VRLUserAffectationsTotaux::VRLUserAffectationsTotaux;

protected:
    // Refusing here sends each record through the handlers. The base constructor can't see this
    // override, since a virtual call made there stays in the base.
    bool KeysFollowAffectations(VRLCompte&) override { return false; }
};

// Accounts in euros (walked by the store itself) and in dollars (converted through the handlers),
// with allocations named as the group's, unknown to it or colliding in their ids' low byte, and
// split lines: the group's cells end as posting every record through the handlers leaves them.
TEST_F(UserReportDollars, WalkedAccountsEndAsThroughTheHandlers)
{
    MemoryCompte& euros = AddCompte("Euros");
    // Index 0 holds the ids of the account in euros, 1 those of the account in dollars: an id
    // means something only in its own account.
    std::vector<int16_t> ids[2];
    for (MemoryCompte* compte : {&euros, mCompte}) {
        std::vector<int16_t>& own = ids[compte == mCompte ? 1 : 0];
        Affectation record{};
        for (const char* name : {"Maison", "Jardin", "Voyages", "Sport"})
            own.push_back(Add(compte->GetAffectationsSet(), name, &record, int32_t(sizeof record)));
        // 300 is 256 + 44, so it shares its low byte with 44, and −1 tries a negative id. An id
        // already taken in the account is left as it is.
        for (int16_t id : {int16_t(300), int16_t(44), int16_t(-1)}) {
            Str255 name = Str255::FromUtf8("Divers " + std::to_string(id));
            if (!compte->GetAffectationsSet().Exists(id)) {
                compte->GetAffectationsSet().AddRecord(id, name, &record, int32_t(sizeof record), nullptr);
                own.push_back(id);
            }
        }
        // Zero joins the list so that records without an allocation can be drawn too.
        own.push_back(0);
    }
    CrossTabFill fill;
    fill.affectations = ids[0];
    FillCrossTabCompte(euros, 5, 600, fill);
    // The list is replaced before the second account is filled, as the first one's ids don't
    // belong to it.
    fill.affectations = ids[1];
    FillCrossTabCompte(*mCompte, 6, 300, fill);
    VRLUserAffectationsTotaux walked(mGroupe.get());
    PlainUserAffectations plain(mGroupe.get());
    // Computed again once it is the plain class (its base computed at construction).
    plain.Recompute();
    // Guards against a comparison of two nearly empty lists, which would pass without testing
    // much.
    ASSERT_GT(walked.GetCells().GetCount(), 100u);
    ASSERT_EQ(walked.GetCells().GetCount(), plain.GetCells().GetCount());
    for (uint32_t i = 1; i <= walked.GetCells().GetCount(); ++i) {
        const VRLResTimeTotalItem a = walked.GetCells().GetItem(i), b = plain.GetCells().GetItem(i);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "cell " << i;
    }
}

} // namespace

// The kept namesakes answer as the plain lookup, whatever the sign and size of either side's ids
// (record ids are drawn from the clock: half of them are negative), and again once kept.
TEST_F(UserAffectationsTotaux, KeptNamesakesAnswerAsTheLookupForAnyIds)
{
    // Both sets are filled with chosen ids instead of drawn ones, to reach the limits of int16:
    // −32768 and 32767.
    VRLCompte& compte = AddCompte("Courant");
    CPResourceSet& groupe = mGroupe->GetAffectationsSet();
    CPResourceSet& own = compte.GetAffectationsSet();
    struct Case {
        int16_t ownId;
        int16_t groupeId; // 0: no namesake in the group
        const char* name;
    };
    // Some values serve on both sides with different meanings: −1 is the account's "Voiture" and
    // the group's "Ecole", 4096 the account's "Sport" and the group's "Jardin". Mixing up the two
    // sides would give a wrong namesake.
    const Case cases[] = {
        {3, -20000, "Vacances"}, {-1, 7, "Voiture"},    {-32768, -1, "Ecole"}, {4095, 4096, "Jardin"},
        {4096, 32767, "Sport"},  {32767, 0, "Cadeaux"}, {12, 0, "Dons"},
    };
    Affectation record{};
    // The group is filled first, so its records already exist with these ids when the account's
    // are added under the same names.
    for (const Case& c : cases) {
        Str255 name = Str255::FromUtf8(c.name);
        if (c.groupeId != 0)
            groupe.AddRecord(c.groupeId, name, &record, int32_t(sizeof record), nullptr);
    }
    for (const Case& c : cases) {
        Str255 name = Str255::FromUtf8(c.name);
        own.AddRecord(c.ownId, name, &record, int32_t(sizeof record), nullptr);
    }
    // Starts empty: the first pass makes it look each name up, the second asks again for ids it
    // has already met, with all the others met in between.
    UserTotalizer::NamesakeMap kept;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // For the names not given to the group no id is stated; the map must only agree with
            // the lookup, whatever that answers.
            if (c.groupeId != 0) {
                EXPECT_EQ(GroupeNamesake(&groupe, own, c.ownId), c.groupeId);
            }
            EXPECT_EQ(kept.Find(&groupe, own, c.ownId), GroupeNamesake(&groupe, own, c.ownId));
        }
}
