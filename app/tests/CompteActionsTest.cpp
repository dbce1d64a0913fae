// The account's actions in the running shell, over real account files: the backup copy and the
// history-date change, which closes the account with its register and opens it again.

#include "app/tests/AppFixture.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedAccountModuleServices.h"

namespace {

// Every test starts with one open account, Courant.CPT, holding one operation of -42, which is why
// the document and operation counts below are 1.
class CompteActions : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // A failed ASSERT here leaves SetUp and gtest skips the test body, so the tests use
        // mCompte without a null check.
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        // Set after the initialisation, which fills the record and could otherwise overwrite the
        // amount.
        record.amount = -42.0;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    std::string Path(const std::string& name) const { return Str255::FromFileSpec(File(name)).ToUtf8(); }
    bool OnDisk(const std::string& name) const { return std::filesystem::exists(Disk("files/" + name)); }

    // Not owned here. The history-date command closes this document, so fetch the account again
    // from mApp afterwards.
    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(CompteActions, BackupWritesACopyBesideTheAccountAndNeverOverIt)
{
    CPScriptedDialogServices dialogs;
    // The answer is queued before the command, which asks for the file while it runs.
    dialogs.AnswerFile(Path("Courant - Copie.CPT"));
    mCompte->ProcessCommand(VRLCompte::kCmdSauvegarder);
    EXPECT_TRUE(OnDisk("Courant - Copie.CPT"));
    EXPECT_TRUE(OnDisk("Courant - Copie.RSC"));
    // The copy is written to disk but not opened as a second document.
    EXPECT_EQ(mApp->CountDocuments(), 1);

    // Choosing the account's own path must raise one alert and leave both the file size and the
    // operation in memory as they were.
    const auto before = std::filesystem::file_size(Disk("files/Courant.CPT"));
    dialogs.AnswerFile(Path("Courant.CPT"));
    mCompte->ProcessCommand(VRLCompte::kCmdSauvegarder);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(Disk("files/Courant.CPT")), before);
    EXPECT_EQ(mCompte->GetOperationCount(), 1);
}

TEST_F(CompteActions, HistoryDateReopensTheRewrittenAccount)
{
    VRLScriptedAccountModuleServices assistants;
    assistants.answer = true;
    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("01/01/24");
    mCompte->ProcessCommand(VRLCompte::kCmdHistoryDate);

    ASSERT_EQ(mApp->CountDocuments(), 1);
    // Documents count from 1. mCompte is not used from here on.
    VRLCompte* reopened = mApp->GetNthDocument(1);
    int32_t expected = 0;
    // Parsing the typed text gives the expected date in the same stored form that GetHistoryDate
    // returns.
    ASSERT_TRUE(stored::PStringToDate(Str255::FromUtf8("01/01/24").GetPtr(), expected));
    EXPECT_EQ(reopened->GetHistoryDate(), expected);
    EXPECT_NE(reopened->GetListModule(), nullptr);
    EXPECT_FALSE(OnDisk("Courant [Temp].CPT"));
    EXPECT_FALSE(OnDisk("Courant [Temp].RSC"));
    const auto messages = dialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "La date d'historique a été modifiée au 01/01/24.");
}
