// Loading a bank's statement in the running program, from Internet > "Chargement du relevé
// Internet...": a statement of another account, year and currency asks before it stores
// anything and never replaces a newer balance; a file that brings nothing says so.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteTel.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

std::string Ofx(const std::string& currency, const std::string& accountId, const std::string& posted,
                const std::string& balance, const std::string& asOf)
{
    return "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
           "<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>" +
           currency + "\r\n<BANKACCTFROM>\r\n<ACCTID>" + accountId +
           "\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>" + posted +
           "\r\n<TRNAMT>-12.50\r\n<FITID>" + accountId + posted +
           "\r\n<NAME>Boulangerie\r\n</STMTTRN>\r\n"
           "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" +
           balance + "\r\n<DTASOF>" + asOf +
           "\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

class StatementLoading : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        VRLTelPrefs prefs;
        mCompte->GetTelPrefs(prefs);
        prefs.askBalance = 0;
        mCompte->SetTelPrefs(prefs);
        ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
        mTel = static_cast<VRLMFCCompteTel*>(mCompte->GetTelModule());
        ASSERT_NE(mTel, nullptr);
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    // Internet > "Chargement du relevé Internet..." with Shift: the file asked at once, then
    // the steps `answers` queues for the dialogs that follow.
    void Load(
        const std::string& name, const std::string& bytes, const std::function<void()>& answers = [] {})
    {
        std::ofstream(Disk("files/" + name), std::ios::binary) << bytes;
        mUser.ChooseFile(Disk("files/" + name).string());
        answers();
        HoldShift(true);
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelLoadInternet));
        HoldShift(false);
    }
    std::string Kept()
    {
        std::ifstream in(Disk("files/Courant.TEL"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        VRLTelPrefs prefs;
        mCompte->GetTelPrefs(prefs);
        return text.str() + std::string(reinterpret_cast<const char*>(&prefs), sizeof prefs);
    }
    // What the statement file keeps of the lines and the balance, without the record each loaded file
    // leaves of the days and the account it spoke of.
    std::string KeptLines()
    {
        std::string kept = Kept();
        for (size_t at = kept.find("DREL\t"); at != std::string::npos; at = kept.find("DREL\t", at))
            kept.erase(at, kept.find("\r\n", at) + 2 - at);
        return kept;
    }
    double Balance()
    {
        VRLTelPrefs prefs;
        return mCompte->GetTelPrefs(prefs).balance;
    }
    // The text of the message the next step plays in.
    port::gui::ScriptedUser& ReadMessage(std::string& text)
    {
        return mUser.In(kMessageTemplate).Check([&text] {
            text = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId);
        });
    }

    VRLCompte* mCompte = nullptr;
    VRLMFCCompteTel* mTel = nullptr;
};

} // namespace

TEST_F(StatementLoading, AnOldStatementInAnotherCurrencyAsksAndKeepsTheBalance)
{
    Load("mars.ofx", Ofx("EUR", "1", "20260310", "1234.56", "20260311"));
    ASSERT_EQ(mTel->GetShownLines().GetCount(), 1u);
    ASSERT_EQ(Balance(), 1234.56);
    const std::string before = Kept();
    const std::string beforeLines = KeptLines();

    // In dollars: asked first; "Non" stores nothing.
    // Of the account the first file named: a file of another account is refused before any question.
    const std::string old = Ofx("USD", "1", "20011201", "93.21", "20011231");
    Load("ancien.qfx", old, [&] { mUser.In(port::gui::kMessageBoxTemplateId).Click(kNoId); });
    EXPECT_EQ(Kept(), before);

    // "Oui": no line is newer and the 2001 balance is older than the stored one: both kept, and
    // the person is told that its line was left out by the date filter, and from which day.
    std::string message;
    Load("ancien.qfx", old, [&] {
        mUser.In(port::gui::kMessageBoxTemplateId).Click(kYesId);
        ReadMessage(message).Click(1);
    });
    EXPECT_TRUE(message.starts_with("1 ")) << message;
    EXPECT_NE(message.find(" du 01/12/01 au 01/12/01 non reprise(s) "), std::string::npos) << message;
    EXPECT_EQ(KeptLines(), beforeLines);
    EXPECT_EQ(Balance(), 1234.56);
    EXPECT_EQ(mTel->GetShownLines().GetCount(), 1u);
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}
