// What the group holds for a closed account comes from the account's files: after a kill left
// the reference as the last close wrote it, and when the account is added to the group again,
// the balances and the outstanding deferred card spending are the files', read back from disk.

#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/tests/FilesLeftOpenFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kCarteId = 1;

class ClosedCompteFigures : public FilesLeftOpenFixture {
protected:
    void SetUp() override
    {
        FilesLeftOpenFixture::SetUp();
        MakeGroup();
        CloseAll();
        Reopen("Choix\\Famille");
    }

    // "Carte de crédit": a credit card whose debit is deferred.
    void AddDeferredCard()
    {
        Mode mode;
        mode.type = 2;
        mode.debit.enabled = 1;
        mode.debit.kind = 2;
        Str255 name = Str255::FromUtf8("Carte de crédit");
        mCompte->GetModesSet().AddRecord(kCarteId, name, mode, nullptr);
    }
    void AddCardExpense(double amount)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = -amount;
        record.state = kStateEngage;
        record.modeId = kCarteId;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    UserCompte Reference()
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(CurrentGroupe->ReadCompteRefAt(1, record));
        return record;
    }
    static double Engage(const UserCompte& record)
    {
        const MontantSet sums = record.amounts38;
        return sums.engage;
    }
};

} // namespace

TEST_F(ClosedCompteFigures, TheCardSpendingIsTheFilesAfterAKillAndWhenTheAccountIsAddedAgain)
{
    AddDeferredCard();
    AddCardExpense(50.0);
    mCompte.reset(); // closed: the reference takes the account's figures
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 50.0);

    // Opened again, another card expense, and the program killed: the group file still holds 50,
    // the account file 80. The group opened from those files takes the account file's.
    CloseAll();
    Reopen("Choix\\Famille");
    AddCardExpense(30.0);
    ReopenAsAKillLeavesThem();
    EXPECT_DOUBLE_EQ(Engage(Reference()), -80.0);
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 80.0);

    // Taken out of the group and added again while closed: the file's figures at once.
    mCompte.reset();
    CPFileSpec file;
    ASSERT_TRUE(CurrentGroupe->GetCompteRef(1, file, false));
    CurrentGroupe->RemoveCompteRef(1);
    ASSERT_EQ(CurrentGroupe->GetCompteCount(), 0);
    ASSERT_EQ(CurrentGroupe->AddCompteRef(file), 1);
    EXPECT_DOUBLE_EQ(Engage(Reference()), -80.0);
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 80.0);
}
