// What the group answers its accounts: references to their files, the open document of a
// reference, currencies by code, the remembered password and the settings.

#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace vrluserpreferencestest {

namespace {

constexpr FourCharCode kCompteType = FourCharLo(".CPT");

// Each test gets a started container, two account files on disk and a group that has a file but no
// account references yet. A test adds the references it needs, and the accounts themselves run on
// in-memory files with the same specs.
class VRLUserPreferencesAccounts : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        Make("Courant.CPT");
        Make("Epargne.CPT");
        mGroupeFile = File("Famille", FourCharLo(".GDC"));
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &mGroupeFile);
    }
    void TearDown() override
    {
        // The group goes before the folder that holds its file, and while the container, a member
        // of the fixture, still exists.
        mGroupe.reset();
        FileTestFolder::TearDown();
    }

    int16_t Reference(const MemoryCompteFiles& files) { return mGroupe->AddCompteRef(files.spec); }
    // The record is initialised before it is read into, so a failed read gives defaults instead of
    // stray memory.
    UserCompte ReadRef(int16_t position)
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        return record;
    }

    VRLContainer mContainer;
    CPFileSpec mGroupeFile;
    std::unique_ptr<MemoryGroupe> mGroupe;
};

} // namespace

TEST_F(VRLUserPreferencesAccounts, OpenDocumentOfAReferenceIsFoundUntilItCloses)
{
    MemoryCompteFiles courant(File("Courant", kCompteType));
    MemoryCompteFiles epargne(File("Epargne", kCompteType));
    // Adding a reference returns its position, counted from 1.
    EXPECT_EQ(Reference(courant), 1);
    EXPECT_EQ(Reference(epargne), 2);
    EXPECT_EQ(mGroupe->GetCompteCount(), 2);

    MemoryCompte compte(epargne);
    VRLCompte* found = nullptr;
    // Constructing the account does not open it. The group finds the document once it has been
    // initialised and is in the container's list.
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentBySpec(epargne.spec, found));
    compte.Initialise(true);
    ASSERT_TRUE(mGroupe->FindOpenCompteDocumentBySpec(epargne.spec, found));
    EXPECT_EQ(found, &compte);
    int16_t position = 0;
    ASSERT_TRUE(mGroupe->FindCompteRefPosition(compte, position));
    EXPECT_EQ(position, 2);

    compte.Close();
    // The reference at position 2 remains, but no open document answers to it any more. The next
    // check asks for position 3, past the last reference, and is refused.
    EXPECT_FALSE(mGroupe->FindOpenCompteDocument(2, found, false));
    CPFileSpec file;
    EXPECT_FALSE(mGroupe->GetCompteRef(3, file, false));
}

TEST_F(VRLUserPreferencesAccounts, AccountCurrencyIsRecordedAndAddedOnce)
{
    MemoryCompteFiles courant(File("Courant", kCompteType));
    Reference(courant);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    // A new account takes the group's reference currency. Codes are four characters, so
    // three-letter ones end with a space.
    EXPECT_EQ(compte.GetDeviseCode(), FourCharLo("EUR "));

    // The group does not know this code yet, so it adds a currency for it and writes the new id
    // into the account's reference. The stored name loses the space: "USD".
    compte.SetDeviseCode(FourCharLo("USD "));
    const int16_t usd = mGroupe->FindDeviseId(FourCharLo("USD "));
    ASSERT_NE(usd, 0);
    EXPECT_EQ(ReadRef(1).int86, usd);
    Str255 name;
    EXPECT_EQ(mGroupe->GetDevisesSet().GetName(usd, name).ToUtf8(), "USD");
    Devise devise;
    mGroupe->GetDevisesSet().ReadRecord(usd, devise);
    // The group has no rate for a code it just met, so the new currency starts at par.
    EXPECT_EQ(devise.rate, 1.0);
    EXPECT_EQ(devise.base, 1.0);

    // The same code again finds the existing record: the count stays at 2, the euro and the
    // dollar.
    compte.SetDeviseCode(FourCharLo("USD "));
    EXPECT_EQ(mGroupe->GetDevisesSet().Count(), 2);
    // Id 0 names no currency and is recorded as the reference currency.
    mGroupe->SetCompteDocumentDevise(&compte, 0);
    EXPECT_EQ(ReadRef(1).int86, kReferenceDeviseId);
}

// A currency an account is kept in cannot be removed (the pane says « Impossible de supprimer
// USD ! »): the account's amounts would be counted in the reference currency. Its reference says
// so when the account is closed, its own file while it is open; a currency no account uses goes.
TEST_F(VRLUserPreferencesAccounts, ACurrencyAnAccountIsKeptInStays)
{
    MemoryCompteFiles courant(File("Courant", kCompteType));
    Reference(courant);
    // Held by pointer so that the account can be destroyed halfway through the test, when its
    // reference alone must protect the currency.
    auto compte = std::make_unique<MemoryCompte>(courant);
    compte->Initialise(true);
    compte->SetDeviseCode(FourCharLo("USD "));
    const int16_t usd = mGroupe->FindDeviseId(FourCharLo("USD "));
    ASSERT_NE(usd, 0);
    Devise franc;
    Str255 code = Str255::FromUtf8("FRF");
    // Added directly to the set and used by no account, so it is the one currency that may go at
    // both stages.
    const int16_t frf = mGroupe->GetDevisesSet().NewUniqueId();
    mGroupe->GetDevisesSet().AddRecord(frf, code, franc, nullptr);

    VRLUserDevisesSet& devises = mGroupe->GetDevisesSet();
    EXPECT_FALSE(devises.CanRemoveRecord(kReferenceDeviseId));
    EXPECT_FALSE(devises.CanRemoveRecord(usd)); // the open account's own
    EXPECT_TRUE(devises.CanRemoveRecord(frf));
    compte->Close();
    compte.reset();
    EXPECT_FALSE(devises.CanRemoveRecord(usd)); // its reference, the account closed
    EXPECT_TRUE(devises.CanRemoveRecord(frf));
}

TEST_F(VRLUserPreferencesAccounts, AccountOfAnotherGroupRecordsNothing)
{
    // The group gets no reference to this file, so the account is open but foreign to it.
    MemoryCompteFiles autre(File("Epargne", kCompteType));
    MemoryCompte compte(autre);
    compte.Initialise(true);
    int16_t position = 0;
    EXPECT_FALSE(mGroupe->FindCompteRefPosition(compte, position));
    // Must neither fail nor create a reference as a side effect; the count stays at 0.
    mGroupe->SetCompteDocumentDeviseId(&compte, 3);
    EXPECT_EQ(mGroupe->GetCompteCount(), 0);
}

TEST(VRLUserPreferences, CurrencyCodesNamesAndPositions)
{
    MemoryGroupe groupe("EUR");
    groupe.AddDevise(2, "USD");
    groupe.AddDevise(3, "CHF");
    EXPECT_EQ(groupe.GetReferenceDeviseCode(), int32_t(FourCharLo("EUR ")));
    EXPECT_EQ(groupe.GetDeviseCode(2), int32_t(FourCharLo("USD ")));
    // Id 0 and the unknown id 9 both give code 0, so 0 as a code always means that there is none.
    EXPECT_EQ(groupe.GetDeviseCode(0), 0);
    EXPECT_EQ(groupe.GetDeviseCode(9), 0);
    EXPECT_EQ(groupe.GetDevisePosition(FourCharLo("CHF ")), 3);
    // Code 0 stands for the reference currency and gives position 1, while an unknown code gives
    // 0. In a group without currencies even code 0 gives 0, as the end of the test checks.
    EXPECT_EQ(groupe.GetDevisePosition(0), 1);
    EXPECT_EQ(groupe.GetDevisePosition(FourCharLo("XYZ ")), 0);
    EXPECT_EQ(groupe.FindDeviseId(0), 0);

    // One byte more than the longest string, for the length byte in front.
    uint8_t text[kPStringMax + 1];
    EXPECT_EQ(PStringView(VRLUserPreferences::DeviseCodeToPString(FourCharLo("EUR "), text)), "EUR");
    EXPECT_EQ(VRLUserPreferences::PStringToDeviseCode(Str255::FromUtf8("EURO").GetPtr()),
              int32_t(FourCharLo("EURO")));
    // Short codes are filled with spaces up to four characters; the way back, checked above, drops
    // them.
    EXPECT_EQ(VRLUserPreferences::PStringToDeviseCode(Str255::FromUtf8("EU").GetPtr()),
              int32_t(FourCharLo("EU  ")));

    MemoryGroupe empty("");
    EXPECT_EQ(empty.GetReferenceDeviseCode(), 0);
    EXPECT_EQ(empty.GetDevisePosition(0), 0);
}

TEST(VRLUserPreferences, SettingsPasswordAndOwnerVariables)
{
    // Dialog positions are program-wide: start from the program's first value.
    VRLUserPreferences::ResetDialogPositions();
    MemoryGroupe groupe;
    EXPECT_EQ(CurrentGroupe, &groupe);
    // Listens from here on, so it collects one message per changed setting, in the order of the
    // calls.
    MessageRecorder messages(groupe);
    EXPECT_EQ(groupe.GetAmountDecimals(), 2);
    groupe.SetAmountDecimals(3);
    groupe.SetUseThousandsSeparator(true);
    EXPECT_EQ(groupe.GetAmountDecimals(), 3);
    EXPECT_TRUE(groupe.GetUseThousandsSeparator());
    EXPECT_EQ(messages.NumbersOf(kMsgClassGroupe),
              (std::vector<int32_t>{kMsgGroupeDecimalsChanged, kMsgGroupeThousandsChanged}));

    Str255 password;
    // Before any password is remembered the answer is an empty string.
    EXPECT_EQ(groupe.GetLastPassword(password).GetLength(), 0);
    groupe.SetLastPassword(Str255::FromUtf8("Secret"));
    EXPECT_EQ(groupe.GetLastPassword(password).ToUtf8(), "Secret");
    // -1 is the value after the reset and marks a position that has not been set.
    EXPECT_EQ(groupe.GetWindowPosition1()->v, -1);
    *groupe.GetWindowPosition2() = {10, 5000};
    // The values 10 and 5000 were written straight through the pointer, so the correction can only
    // come from asking for the position again: it reads back as 44 and 1014.
    const WindowPosition inside = *groupe.GetWindowPosition2();
    EXPECT_EQ(inside.v, 44);
    EXPECT_EQ(inside.h, 1014);

    VRLOwnerAddress address{};
    ClearAddressLines(address);
    SetPString(address.lines[2], "Marie");
    groupe.SetAdresse(address);
    Str255 value;
    // The owner's address lines are offered as named variables; the line at index 2 answers to
    // this name.
    ASSERT_TRUE(groupe.GetValue(Str255::FromUtf8("Prénom").GetPtr(), false, value));
    EXPECT_EQ(value.ToUtf8(), "Marie");
    // The qualified name picks the count of the variables, 10 in number, from that base class.
    EXPECT_EQ(groupe.CPVariablesProvider::Count(), 10);
}

TEST(VRLUserPreferences, ActiveGroupPointerIsEmptiedWithTheGroup)
{
    {
        MemoryGroupe groupe;
        // The group makes itself current when built. Its end has to empty the pointer again, or
        // later code would reach a destroyed group.
        EXPECT_EQ(CurrentGroupe, &groupe);
    }
    EXPECT_EQ(CurrentGroupe, nullptr);
}

}  // namespace vrluserpreferencestest
