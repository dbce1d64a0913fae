// The group allocation report's cells: which open accounts count, under which group allocation,
// and how they follow the accounts' changes and the "Bilan" flag.

#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserAffectationsTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kMonth = 5;
constexpr uint16_t kYear = 2024;

class UserAffectationsTotaux : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        mGroupe->Open(false, false);
        Affectation record{};
        mMaison = Add(mGroupe->GetAffectationsSet(), "Maison", &record, int32_t(sizeof record));
    }
    static int16_t AddAffectation(VRLCompte& compte, const char* name)
    {
        Affectation record{};
        return Add(compte.GetAffectationsSet(), name, &record, int32_t(sizeof record));
    }
    static void AddOperation(VRLCompte& compte, double amount, int16_t affectation)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = amount;
        operation.affectationId = affectation;
        operation.date = MakeDate(10, kMonth, kYear);
        operation.month = kMonth;
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
    }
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
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, false);
    AddOperation(courant, -40.0, AddAffectation(courant, "maison"));
    AddOperation(epargne, -7.0, AddAffectation(epargne, "Maison"));
    AddOperation(courant, -3.0, 0);

    VRLUserAffectationsTotaux totaux(mGroupe.get());
    EXPECT_EQ(totaux.GetSource(), &mGroupe->GetAffectationsSet());
    EXPECT_EQ(totaux.GetModuleKind(), kCompteKindBilan);
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -40.0);
    EXPECT_DOUBLE_EQ(Cell(totaux, 0), -3.0);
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
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, true);
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -7.0);
    AddOperation(epargne, -5.0, maison);
    AddOperation(courant, -2.0, AddAffectation(courant, "Maison"));
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -14.0);
    mGroupe->SetCompteOfKind(2, kCompteKindBilan, false);
    EXPECT_DOUBLE_EQ(Cell(totaux, mMaison), -2.0);
    EXPECT_FALSE(totaux.IsFollowing(&epargne));
}

} // namespace
