// Bank information, its RIB and IBAN texts, the contact letters go to, and the holder identity.

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace vrlcomptebanktest {

namespace {

// Gives each test a bank record in its initial state and an account over files kept in memory. The
// files are declared first, so they outlive the account, and a second account built on them reads
// what the first one stored.
class VRLCompteBank : public ::testing::Test {
protected:
    void SetUp() override { InitBankInfo(mInfo); }
    // Overwrites the five parts in the fixture's record, then hands the whole record to the
    // account, so an empty text clears what an earlier case left.
    void SetParts(std::string_view prefix, std::string_view bank, std::string_view branch,
                  std::string_view number, std::string_view key)
    {
        SetPString(mInfo.ibanPrefix, prefix);
        SetPString(mInfo.bankCode, bank);
        SetPString(mInfo.branchCode, branch);
        SetPString(mInfo.accountNumber, number);
        SetPString(mInfo.key, key);
        mCompte.SetBankInfo(mInfo);
    }
    std::string Rib()
    {
        // The view is copied into a std::string before the local buffer goes out of scope.
        Str255 text;
        return std::string(mCompte.GetRIBText(text).View());
    }
    std::string Iban()
    {
        Str255 text;
        return std::string(mCompte.GetIBANText(text).View());
    }

    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    BankInfo mInfo{};
};

} // namespace

TEST_F(VRLCompteBank, RibAndIbanTextsFromTheAccountNumberParts)
{
    struct Case {
        const char* prefix;
        const char* bank;
        const char* branch;
        const char* number;
        const char* key;
        const char* rib;
        const char* iban;
    };
    // The RIB text keeps its three separating blanks even when parts are empty, while the IBAN
    // text joins the parts and cuts the result into groups of four: 30004 alone gives "3000 4".
    const Case cases[] = {
        {"", "", "", "", "", "   ", ""},
        {"", "30004", "", "", "", "30004   ", "3000 4"},
        {"FR76", "", "", "", "", "   ", "FR76"},
        {"FR76", "30004", "00823", "00010139858", "52", "30004 00823 00010139858 52",
         "FR76 3000 4008 2300 0101 3985 852"},
    };
    for (const Case& c : cases) {
        SetParts(c.prefix, c.bank, c.branch, c.number, c.key);
        EXPECT_EQ(Rib(), c.rib);
        EXPECT_EQ(Iban(), c.iban);
    }
    // These read the state left by the last case, so the full account number must stay last. RIB:
    // 5 + 5 + 11 + 2 characters and 3 blanks make 26. IBAN: 27 characters and 6 blanks make 33.
    EXPECT_EQ(Rib().size(), 26u);
    EXPECT_EQ(Iban().size(), 33u);
}

TEST_F(VRLCompteBank, EverySetAnnouncesAndReservedTextsTravel)
{
    MessageRecorder messages(mCompte);
    SetPString(mInfo.reserved296, "réservé");
    mCompte.SetBankInfo(mInfo);
    mCompte.SetBankInfo(mInfo);
    // The second call passes an identical record and is still announced: the account does not
    // compare before sending.
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte),
              (std::vector<int32_t>{kMsgCompteBankInfoChanged, kMsgCompteBankInfoChanged}));
    BankInfo read{};
    InitBankInfo(read);
    EXPECT_EQ(PStringView(mCompte.GetBankInfo(read).reserved296), PStringView(mInfo.reserved296));
}

TEST_F(VRLCompteBank, ContactChooserListsThreeRowsAndKeepsTheChoice)
{
    MemoryGroupe groupe;
    CPScriptedDialogServices dialogs;
    SetPString(mInfo.contacts[1].name, "Mme Durand");
    mCompte.SetBankInfo(mInfo);

    dialogs.AnswerRow(2);
    ASSERT_TRUE(mCompte.ChooseContact());
    EXPECT_EQ(mCompte.GetChosenContact(), 2);
    const auto asked = dialogs.CallsOf(CPDialogCallKind::kChooseListRow);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Sélectionnez un contact...");
    // A contact without a name keeps its row, showing the label alone, so row positions match
    // contact positions.
    EXPECT_EQ(asked[0].rows,
              (std::vector<std::string>{"Contact 1 :", "Contact 2 :Mme Durand", "Contact 3 :"}));
    EXPECT_EQ(asked[0].value, 2);

    // Cancelling returns false and leaves the earlier choice, 2, in place.
    dialogs.Cancel();
    EXPECT_FALSE(mCompte.ChooseContact());
    EXPECT_EQ(mCompte.GetChosenContact(), 2);

    // The choice is not stored with the account.
    mCompte.Initialise(true);
    MemoryCompte reopened(mFiles);
    EXPECT_EQ(reopened.GetChosenContact(), 0);
}

TEST_F(VRLCompteBank, HolderIdentitySurvivesReopeningAndIsAnnouncedEachTime)
{
    mCompte.Initialise(true);
    VRLOwnerAddress address{};
    ClearAddressLines(address);
    // The texts of 31 and 62 characters must come back whole, so a field that is cut on storing or
    // reading fails the test.
    SetPString(address.lines[0], std::string(31, 'S'));
    SetPString(address.email, std::string(62, 'e'));
    MessageRecorder messages(mCompte);
    mCompte.SetOwnerAddress(address);
    mCompte.SetOwnerAddress(address);
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte),
              (std::vector<int32_t>{kMsgCompteOwnerChanged, kMsgCompteOwnerChanged}));
    // The preference records are stored by an explicit call after closing; the second account then
    // reads them from the same files.
    mCompte.Close();
    mCompte.StorePrefsRecords(mCompte.GetPreferencesSet());

    MemoryCompte reopened(mFiles);
    reopened.Initialise(true);
    VRLOwnerAddress read{};
    reopened.GetOwnerAddress(read);
    EXPECT_FALSE(IsOwnerAddressEmpty(read));
    EXPECT_EQ(PStringView(read.lines[0]), std::string(31, 'S'));
    EXPECT_EQ(PStringView(read.email), std::string(62, 'e'));
}

}  // namespace vrlcomptebanktest
