// What the group holds for a closed account comes from the account's files: after a kill left
// the reference as the last close wrote it, and when the account is added to the group again,
// the balances and the outstanding deferred card spending are the files', read back from disk.

#include "foundation/CPFileStream.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/tests/FilesLeftOpenFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>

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

namespace {

// "Courant" and "Epargne" in the group, both closed, each file as the group last knew it.
class RestoredClosedCompte : public ClosedCompteFigures {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        const CPFileSpec chosen = StartWithShippedModels();
        ScriptedNewDizorod assistant;
        assistant.Answer(chosen, {ScriptedNewDizorod::Account{"Courant", 10.0},
                                  ScriptedNewDizorod::Account{"Epargne", 4500.0}});
        ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
        CloseAll();
        Reopen("Choix\\Famille");
        mCompte.reset();
    }
    // The reference's place of the account of that name.
    static int16_t PositionOf(std::string_view name)
    {
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position) {
            CPFileSpec file;
            if (CurrentGroupe->GetCompteRef(position, file, false) && PStringView(file.name) == name)
                return position;
        }
        ADD_FAILURE() << name << " not in the group";
        return 0;
    }
    static CPFileSpec File(int16_t position)
    {
        CPFileSpec file;
        EXPECT_TRUE(CurrentGroupe->GetCompteRef(position, file, false));
        return file;
    }
    CPFileSpec Epargne() const { return File(PositionOf("Epargne")); }
    std::unique_ptr<VRLWinCompte> OpenCompte(const CPFileSpec& file)
    {
        auto compte = std::make_unique<VRLWinCompte>(nullptr, file, false);
        compte->Initialise(false, true);
        return compte;
    }
    std::string PairFile(const char* type) const { return "Choix/Famille/Epargne" + std::string(type); }
    // The group's figures for Epargne, and its file's.
    double Shown()
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(CurrentGroupe->ReadCompteRefAt(PositionOf("Epargne"), record));
        const MontantSet report = record.amounts14, sommes = record.amounts38;
        return report.Total() + sommes.Total();
    }
    double Held()
    {
        CompteFileHeader header;
        CPFileStream stream(Epargne());
        EXPECT_TRUE(ReadCompteFileHeader(stream, kPermissionRead, header));
        const MontantSet report = header.report, sommes = header.sommes;
        return report.Total() + sommes.Total();
    }
    // Epargne opened: the counterpart of the transfer `link` made from its event, as its opening
    // carries it out; closed again.
    void CarryOut(int32_t link, double amount)
    {
        auto epargne = OpenCompte(Epargne());
        const CompteCommandScope command(*epargne);
        OperationRecord counterpart;
        InitOperationForCompte(counterpart, *epargne, false);
        counterpart.amount = amount;
        counterpart.counterpartNumber = link;
        int32_t position = 0;
        epargne->AddOperation(counterpart, position, false);
    }
    // A transfer of `amount` from Courant to Epargne, entered in Courant while Epargne is closed:
    // its counterpart waits in Epargne's file as an event.
    void TransferToClosed(VRLWinCompte& courant, const std::string& label, double amount, int32_t link)
    {
        const CompteCommandScope command(courant);
        OperationRecord transfer;
        InitOperationForCompte(transfer, courant, false);
        transfer.amount = -amount;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(transfer.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        transfer.targetId = 1;
        transfer.transferLink = link;
        int32_t position = 0;
        courant.AddOperation(transfer, position, false);
        courant.PostCreationEvent(Epargne(), transfer, true);
    }
};

} // namespace

// Epargne's pair put back from last night's copy (cp) under the running program, after a transfer
// into it was carried out there: the group shows what the files hold as soon as it meets them (a
// transfer into the closed account), and Epargne's next opening names the transfer whose
// counterpart its files no longer hold, as a repair names one, never the one whose counterpart
// still waits as an event.
TEST_F(RestoredClosedCompte, ATransferWhoseOtherHalfTheRestoreTookIsSaidAndTheGroupShowsTheFiles)
{
    const std::map<std::string, std::string> lastNight{{".CPT", Contents(PairFile(".CPT"))},
                                                       {".RSC", Contents(PairFile(".RSC"))}};
    mCompte = OpenCompte(File(PositionOf("Courant")));
    TransferToClosed(*mCompte, "T VIR", 100.0, 5101);
    CarryOut(5101, 100.0);
    const double today = Held();
    EXPECT_NEAR(Shown(), today, 1e-6);
    for (const auto& [type, bytes] : lastNight)
        std::ofstream(Disk(PairFile(type.c_str())), std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_NEAR(Held(), today - 100.0, 1e-6);

    // Met by a transfer into it: the group takes the files' figures and names the transfer left
    // alone, not the new one whose counterpart waits as an event.
    mUser.ClearCalls();
    TransferToClosed(*mCompte, "U VIR", 7.0, 5102);
    EXPECT_NEAR(Shown(), Held(), 1e-6) << "the group shows figures the files do not hold";
    const auto alerts = [this] {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        mUser.ClearCalls();
        return texts;
    };
    std::vector<std::string> said = alerts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("T VIR"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("U VIR"), std::string::npos) << said[0];
    // Said once: its opening then finds the files as the group knows them.
    CarryOut(5102, 7.0);
    EXPECT_TRUE(alerts().empty());

    // Put back again and met first by its opening: both transfers' counterparts are gone now.
    for (const auto& [type, bytes] : lastNight)
        std::ofstream(Disk(PairFile(type.c_str())), std::ios::binary | std::ios::trunc) << bytes;
    auto epargne = OpenCompte(Epargne());
    said = alerts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("T VIR"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("U VIR"), std::string::npos) << said[0];
    epargne.reset();
    EXPECT_NEAR(Shown(), Held(), 1e-6);
}
