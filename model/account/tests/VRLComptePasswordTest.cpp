// The password asked when a protected account opens, and the one the group remembers.

#include "foundation/CPErrorCode.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace {

// The group and the dialogs are never passed to the account; they only need to exist while it
// runs. As fixture members they are built before any account in a test.
class VRLComptePassword : public ::testing::Test {
protected:
    // An account file protected by `password`, closed again.
    static void Protect(MemoryCompteFiles& files, std::string_view password)
    {
        // The account is destroyed when this helper returns, so the test's own account opens the
        // files afresh.
        MemoryCompte compte(files);
        compte.Initialise(true);
        compte.SetPassword(true, Str255::FromUtf8(password));
    }
    // An empty result means that the group remembers no password.
    Str255 Remembered() const
    {
        Str255 password;
        return mGroupe.GetLastPassword(password);
    }

    MemoryGroupe mGroupe;
    CPScriptedDialogServices mDialogs;
};

} // namespace

// An empty password counts as none: there is no prompt, and nothing is remembered.
TEST_F(VRLComptePassword, AccountWithoutPasswordOpensUnasked)
{
    MemoryCompteFiles files;
    Protect(files, "");
    MemoryCompte compte(files);
    compte.Initialise(true);
    EXPECT_TRUE(mDialogs.Calls().empty());
    EXPECT_EQ(Remembered().GetLength(), 0);
}

TEST_F(VRLComptePassword, TypedCaseIsIgnoredAndTheStoredPasswordIsRemembered)
{
    MemoryCompteFiles files;
    Protect(files, "Secret");
    mDialogs.AnswerPassword("sECRET");
    MemoryCompte compte(files);
    compte.Initialise(true);

    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskPassword);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Mot de passe pour Courant :");
    // The recorded call does not contain the typed password.
    EXPECT_TRUE(asked[0].answer.empty());
    // The group keeps the spelling stored in the account, not the one that was typed.
    EXPECT_EQ(Remembered().ToUtf8(), "Secret");
}

// The remembered password is compared with case, unlike a typed one. "Secret" opens the first
// account silently, but the one protected by "SECRET" asks, accepts "secret", and its own spelling
// replaces the remembered one.
TEST_F(VRLComptePassword, RememberedPasswordOpensOnlyTheExactSameOne)
{
    mGroupe.SetLastPassword(Str255::FromUtf8("Secret"));
    MemoryCompteFiles same;
    Protect(same, "Secret");
    MemoryCompte silent(same);
    silent.Initialise(true);
    EXPECT_TRUE(mDialogs.Calls().empty());

    MemoryCompteFiles otherCase;
    Protect(otherCase, "SECRET");
    mDialogs.AnswerPassword("secret");
    MemoryCompte asked(otherCase);
    asked.Initialise(true);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskPassword).size(), 1u);
    EXPECT_EQ(Remembered().ToUtf8(), "SECRET");
}

TEST_F(VRLComptePassword, TwoWrongAnswersAlertAndRefuse)
{
    MemoryCompteFiles files;
    Protect(files, "Secret");
    // An empty answer counts as a wrong one, not as a cancel.
    mDialogs.AnswerPassword("faux").AnswerPassword("");
    MemoryCompte compte(files);
    try {
        compte.Initialise(true);
        FAIL() << "the account opened";
    } catch (const CPErrorCode& error) {
        // The refusal is thrown with code 0, and the account must remain uninitialised.
        EXPECT_EQ(error.code, 0);
    }
    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskPassword);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, "Mauvais mot de passe, deuxième essai :");
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    // One alert for both attempts, shown only after the second; the first mistake just changes the
    // prompt's text.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Mot de passe incorrect !");
    EXPECT_EQ(Remembered().GetLength(), 0);
    EXPECT_FALSE(compte.IsInitialised());
}

TEST_F(VRLComptePassword, CancelOnEitherPromptRefusesWithoutAlert)
{
    MemoryCompteFiles files;
    Protect(files, "Secret");
    mDialogs.AnswerPassword("Secret");
    MemoryCompte compte(files);
    compte.Initialise(true);
    // Opening the account made the group remember the password. Without this reset, the calls
    // below could succeed without asking.
    mGroupe.SetLastPassword(Str255());

    mDialogs.Cancel();
    EXPECT_FALSE(compte.AskPassword());
    mDialogs.AnswerPassword("faux").Cancel();
    EXPECT_FALSE(compte.AskPassword());
    // The second attempt ignores case too, so SECRET opens an account protected by Secret.
    mDialogs.AnswerPassword("faux").AnswerPassword("SECRET");
    EXPECT_TRUE(compte.AskPassword());
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    EXPECT_TRUE(mDialogs.ScriptErrors().empty());
}
