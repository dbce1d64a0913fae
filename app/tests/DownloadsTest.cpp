// The downloads of the running program over signed scripts served by a loopback https server:
// command 2021 from the accounts overview, the securities window's 3203, 3204 and 3205, what a
// person reads without a publisher's key, and Escape during a script's WAIT.

#include "app/VRLDesktopScriptWaitServices.h"
#include "app/devises/VRLUserDevisesUpdateAssistant.h"
#include "app/tests/AppFixture.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "modules/common/VRLCompteTitres.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/VirtualKeys.h"
#include "port/net/HttpClient.h"
#include "port/net/Signature.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "port/sys/ProfileStore.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "web/CPHtmlWebSession.h"
#include "web/CPWebFetchServices.h"
#include "web/PublisherScripts.h"
#include "web/SignedWebScripts.h"
#include "web/WebBrowserOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace downloadstest {

namespace {

using port::test::LoopbackHttpServer;

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
// The control after this one carries the second sentence of a failure page, read as kPageText + 1.
constexpr int32_t kPageText = 112;
constexpr int32_t kScriptWaitText = 1000;
constexpr int32_t kGroupPrefs = 2000;
constexpr int16_t kCurrenciesPane = 4;
constexpr const char* kQuoteScript = "titre_cours_script.txt";
// The no-break spaces inside the quotation marks are part of the expected text; plain spaces would
// make the comparisons fail.
constexpr const char* kNoKey = "Téléchargement impossible : aucune clé d'éditeur des scripts "
                               "(réglage «\u00A0ScriptPublisherKey\u00A0», voir le README)";

// Shared by the tests of this process, so SetUp empties it before each one.
std::vector<std::string> sOpened;

// Stands in for the browser: the address is copied, since the view may not outlive the call, and
// true reports it as opened.
bool RecordOpened(std::string_view address)
{
    sOpened.emplace_back(address);
    return true;
}

std::string Shown(int32_t control)
{
    return Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(control)).ToUtf8();
}

// The program started on its example group, a loopback https server that the program trusts
// as the publisher's scripts folder, and the program's alerts recorded.
class Downloads : public AppFixture {
protected:
    // The trusted certificate and the scripts address are set before Start, so the program runs
    // with them from the beginning. The key pair is new for each test, but its public half is not
    // stored here: a test without UseKey is one without a publisher's key.
    void SetUp() override
    {
        AppFixture::SetUp();
        port::SetTestTrustedCertificates(port::test::GetTestCertificates().authorityPem);
        mKeys = port::MakeSignatureKeyPair();
        // ^1 is a placeholder in the configured address; the program asks for /s/2.0.2/, which is
        // where Publish puts the files.
        Profile().SetString(kPublisherKeySection, kScriptsAddressName, mServer.Address("/s/^1/"));
        ASSERT_TRUE(Start());
        SetWebBrowserOpener(RecordOpened);
        sOpened.clear();
    }
    // The recorded dialogs go before the program is stopped, and the test certificate is withdrawn
    // last, so that it does not stay trusted for later tests.
    void TearDown() override
    {
        mDialogs.reset();
        AppFixture::TearDown();
        port::SetTestTrustedCertificates({});
    }
    static port::ProfileStore Profile()
    {
        return port::ProfileStore(kPublisherKeyCompany, kPublisherKeyProgram);
    }
    // Stores only the public key; the secret one stays in the fixture for Publish. It is called
    // after Start, so the key has to be read when a download needs it.
    void UseKey() { Profile().SetBinary(kPublisherKeySection, kPublisherKeyName, mKeys.publicKey); }
    // Serves the text and, under the same name with .sig added, its detached signature, which
    // covers the exact bytes: a changed line ending would need a new signature. For a bad one a
    // single bit is flipped, so it keeps its length and fails only on verification.
    void Publish(const std::string& name, const std::string& text, bool goodSignature = true)
    {
        mServer.Serve("/s/2.0.2/" + name, text);
        std::string signature = port::SignDetached(text, mKeys.secretKey);
        if (!goodSignature)
            signature[0] = char(signature[0] ^ 1);
        mServer.Serve("/s/2.0.2/" + name + ".sig", signature);
    }
    void RecordAlerts() { mDialogs.emplace(); }
    // Needs RecordAlerts first, since it reads the optional without checking that it holds
    // anything.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mDialogs->CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }

    // The currency USD of the open group, added when the group lacks it.
    int16_t Dollar()
    {
        VRLUserDevisesSet& devises = CurrentGroupe->GetDevisesSet();
        Str255 code = Str255::FromUtf8("USD");
        // A dollar the group already has keeps its own values, so 1.2 for 100 is not guaranteed;
        // tests that expect no change read the record before the run and compare with that.
        if (!devises.NameExists(code)) {
            Devise devise;
            InitDevise(devise);
            devise.rate = 1.2;
            devise.base = 100.0;
            devises.AddRecord(devises.NewUniqueId(), code, devise, nullptr);
        }
        return devises.IdByName(code);
    }
    Devise ReadDevise(int16_t id)
    {
        Devise devise;
        CurrentGroupe->GetDevisesSet().ReadRecord(id, devise);
        return devise;
    }
    // "Suite" twice in the rate update's assistant: the second starts the download.
    port::gui::ScriptedUser& StartRateDownload()
    {
        // Only queues the steps; nothing is downloaded until the command is chosen.
        return mUser.In(kAssistant).Key(port::gui::kKeyReturn).In(kAssistant).Key(port::gui::kKeyReturn);
    }
    // 2021 chosen in the accounts overview's menu; "Suite" twice, then `last` on the last page.
    std::string RunRateUpdate(std::function<void()> last)
    {
        // Filled by a Check that runs while the command is being carried out, which is before this
        // function returns. The result joins the page's title and its text with " | ", so a caller
        // can compare both or cut out one.
        std::string text;
        StartRateDownload()
            .In(kAssistant)
            .Check([&] { text = Shown(CPUserAssistant::kExplanationId) + " | " + Shown(kPageText); });
        // Called before the command is chosen: it has to queue the steps that leave the last page,
        // not carry them out.
        last();
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Dizorod", kCmdDevisesUpdate));
        // An empty queue shows that every expected window came up and that no step holding a
        // reference to the local text is left behind.
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        return text;
    }

    // An account with securities (name, ISIN, SICOVAM) and its securities window open.
    VRLCompteTitres* OpenTitres(const std::vector<std::array<const char*, 3>>& securities)
    {
        EXPECT_TRUE(mApp->CreateCompteDocument(File("Titres.CPT"), mCompte));
        for (const auto& [name, isin, sicovam] : securities) {
            Titre titre;
            InitTitre(titre);
            SetPString(titre.isin, isin);
            SetPString(titre.sicovam, sicovam);
            // Price 10 and date 1234 are known starting values, so a test can tell a stored quote
            // from a security left alone.
            titre.sellPrice = 10.0;
            titre.updated = StoredDate(1234);
            VRLCompteTitresSet& set = mCompte->GetTitresSet();
            Str255 recordName = Str255::FromUtf8(name);
            // Ids are kept in the order of the list given, so mIds[0] is its first security.
            mIds.push_back(set.NewUniqueId());
            set.AddRecord(mIds.back(), recordName, titre, nullptr);
        }
        EXPECT_TRUE(mCompte->ObeyCommand(kCmdPortefeuille));
        VRLCompteTitres* titres = mCompte->GetTitresModule();
        // The Edition commands for a single security work on the selection; the tests expect the
        // first one, Alpha, to be updated and opened.
        titres->GetTableView()->GetSelection()->SelectColumn(1, 0);
        return titres;
    }
    Titre ReadTitre(int16_t id)
    {
        Titre titre;
        InitTitre(titre);
        mCompte->GetTitresSet().ReadRecord(id, titre);
        return titre;
    }
    bool Choose(const char* popup, int32_t command)
    {
        return TheMainFrame->GetFrame().ChooseMenuCommand(popup, command);
    }
    size_t ScriptRequests() const
    {
        const std::vector<std::string> requests = mServer.Requests();
        return size_t(std::count_if(requests.begin(), requests.end(), [](const std::string& request) {
            return request.find(kQuoteScript) != std::string::npos;
        }));
    }

    LoopbackHttpServer mServer{LoopbackHttpServer::Security::kTrusted};
    port::SignatureKeyPair mKeys;
    // Empty until RecordAlerts, so the rate update tests run without it and a test chooses from
    // which point alerts are recorded.
    std::optional<CPScriptedDialogServices> mDialogs;
    VRLCompte* mCompte = nullptr;
    std::vector<int16_t> mIds;
};

} // namespace

TEST_F(Downloads, RateUpdateWritesTheServedRateAndOpensTheCurrencies)
{
    UseKey();
    // The rate is quoted because its decimal comma would otherwise end the field: "1,0825" has to
    // be stored as 1.0825, with the base set to 1.
    Publish("devises.txt", "CALLBACK\tACTION=DEVISE,CODE=USD,DEVISE=Dollar,COURS=\"1,0825\"\r\n");
    const int16_t dollar = Dollar();
    int16_t pane = 0;
    const std::string page = RunRateUpdate([&] {
        // Return on the last page ends the assistant with a true answer, which opens the group's
        // preferences. The pane is read there, while that window is still up.
        mUser.Key(port::gui::kKeyReturn).In(kGroupPrefs).Check([&] {
            pane = CurrentGroupe->GetPreferencesPane();
        });
        mUser.Hit(2);
    });
    EXPECT_EQ(page.substr(0, page.find(" | ")), "Mise à jour terminée...");
    EXPECT_EQ(pane, kCurrenciesPane);
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).rate, 1.0825);
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).base, 1.0);
}

TEST_F(Downloads, ABadSignatureEndsTheRateUpdateOnItsRefusal)
{
    UseKey();
    // The script itself is valid and would set the rate to 3; only the signature stands in its
    // way, so unchanged values show that it was checked before the script ran.
    Publish("devises.txt", "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=3\r\n", false);
    const int16_t dollar = Dollar();
    const Devise before = ReadDevise(dollar);
    const std::string page = RunRateUpdate([&] { mUser.Key(port::gui::kKeyReturn); });
    EXPECT_EQ(page, "Un problème est intervenu lors de la mise à jour de vos devises : | "
                    "Script refusé : signature absente ou invalide");
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).rate, before.rate);
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).base, before.base);
}

TEST_F(Downloads, EscapeDuringWaitCancelsTheRateUpdate)
{
    UseKey();
    // The first rate is reported before the wait and the second comes after it. Escape falls
    // between them, so neither 3 nor 4 may reach the group.
    Publish("devises.txt", "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=3\r\nWAIT\tTIME=10\r\n"
                           "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=4\r\n");
    const int16_t dollar = Dollar();
    const Devise before = ReadDevise(dollar);
    std::string page;
    std::string unchanged;
    // Queued by hand instead of through RunRateUpdate, because the wait window comes between the
    // second "Suite" and the last page.
    StartRateDownload()
        .In(kScriptWaitTemplate)
        .Key(port::gui::kKeyEscape)
        .In(kAssistant)
        .Check([&] {
            page = Shown(kPageText);
            unchanged = Shown(kPageText + 1);
        })
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(Choose("Dizorod", kCmdDevisesUpdate));
    EXPECT_EQ(page, "Téléchargement annulé");
    EXPECT_EQ(unchanged, "Aucun cours n'a été modifié.");
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).rate, before.rate) << "a stopped update keeps none of its rates";
}

// A script that reports a rate, then ends on its own error: the error is shown and the rate it
// reported first is not kept.
TEST_F(Downloads, AScriptEndingOnItsErrorKeepsNoneOfItsRates)
{
    UseKey();
    // The error stands between two rates: the 3 before it has to be dropped and the 4 after it
    // must not be stored either.
    Publish("devises.txt", "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=3\r\n"
                           "CALLBACK\tACTION=ERREUR,ERREUR=12,MESSAGE=Donnees indisponibles\r\n"
                           "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=4\r\n");
    const int16_t dollar = Dollar();
    const Devise before = ReadDevise(dollar);
    const std::string page = RunRateUpdate([&] { mUser.Key(port::gui::kKeyReturn); });
    EXPECT_EQ(page,
              "Un problème est intervenu lors de la mise à jour de vos devises : | Donnees indisponibles");
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).rate, before.rate);
    EXPECT_DOUBLE_EQ(ReadDevise(dollar).base, before.base);
}

// A server that answers late: after a second the download shows its window, whose events run
// meanwhile, saying what it waits for; Escape or "Annuler" stops the request at once, the rates
// as they were and the assistant saying so.
TEST_F(Downloads, ALateServerShowsTheDownloadWindowWhichStopsIt)
{
    UseKey();
    const std::string script = "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=3\r\n";
    const int16_t dollar = Dollar();
    const Devise before = ReadDevise(dollar);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Annuler");
        // Set up again in each round, since the held answer of the previous round has been
        // released. Only the script is late; its signature is served normally.
        mServer.ServeLate("/s/2.0.2/devises.txt", script);
        mServer.Serve("/s/2.0.2/devises.txt.sig", port::SignDetached(script, mKeys.secretKey));
        std::string waiting;
        std::string page;
        StartRateDownload().In(kScriptWaitTemplate).Check([&] { waiting = Shown(kScriptWaitText); });
        if (escape)
            mUser.In(kScriptWaitTemplate).Key(port::gui::kKeyEscape);
        else
            mUser.In(kScriptWaitTemplate).Click(CPDialog::kCancelId);
        mUser.In(kAssistant).Check([&] { page = Shown(kPageText); }).Key(port::gui::kKeyReturn);
        EXPECT_TRUE(Choose("Dizorod", kCmdDevisesUpdate));
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        // Released only after the command has returned, which shows that the cancel did not need
        // the server's answer.
        mServer.ReleaseLateAnswers();
        EXPECT_EQ(waiting, "Le téléchargement attend la réponse du serveur...");
        EXPECT_EQ(page, "Téléchargement annulé");
        EXPECT_DOUBLE_EQ(ReadDevise(dollar).rate, before.rate);
    }
}

TEST_F(Downloads, WithoutAKeyEveryDownloadSaysSoAndNothingIsFetched)
{
    const std::string page = RunRateUpdate([&] { mUser.Key(port::gui::kKeyReturn); });
    EXPECT_EQ(page.substr(page.find(" | ") + 3), kNoKey);

    // One security has only an ISIN and the other only a SICOVAM, so the missing key is reported
    // for both kinds of code.
    OpenTitres({{{"Alpha", "FR0000120271", ""}}, {{"Beta", "", "000120"}}});
    RecordAlerts();
    EXPECT_TRUE(Choose("Edition", kCmdUpdateTitreQuote));
    EXPECT_TRUE(Choose("Portefeuille", kCmdUpdateFromInternet));
    EXPECT_TRUE(Choose("Edition", kCmdQuoteTitre));
    // One alert per command, in the order chosen. The text around the cause differs: one failed
    // quote is said in the singular, the two failures of the whole portfolio are gathered into one
    // alert, and the last command shows the cause alone.
    EXPECT_EQ(Alerts(), (std::vector<std::string>{
                            std::string("Une erreur est intervenue (") + kNoKey + ")",
                            std::string("Plusieurs erreurs sont intervenues dont : ") + kNoKey, kNoKey}));
    // The key is checked before anything is sent: not even a request for a script or its signature
    // reached the server.
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(Downloads, TheSecuritiesWindowStoresQuotesAndReportsAMissingScript)
{
    UseKey();
    // <CODE-NLZ> is the code without its leading zeros, so 000120 gives "120.5" and 140 gives
    // "140.5". The byte after the space must not keep the value from being read as a number.
    const std::string quote = "SET\tNAME=RATE,VALUE=<CODE-NLZ>.5 \xDB\r\n";
    Publish(kQuoteScript, quote);
    Publish("titre_infos_script.txt", "BROWSER\tURL=https://127.0.0.1/fiche?code=<CODE>\r\n");
    VRLCompteTitres* titres =
        OpenTitres({{{"Alpha", "", "000120"}}, {{"Beta", "", "000130"}}, {{"Gamma", "", "140"}}});
    ASSERT_NE(titres, nullptr);
    RecordAlerts();

    EXPECT_TRUE(Choose("Edition", kCmdUpdateTitreQuote));
    EXPECT_DOUBLE_EQ(+ReadTitre(mIds[0]).sellPrice, 120.5);
    EXPECT_TRUE(SameDay(ReadTitre(mIds[0]).updated.Stored(), GetCurrentDateTime()));
    EXPECT_TRUE(Alerts().empty());

    // The second security's request finds no script.
    class SecondMissing : public CPWebFetchServices {
    public:
        SecondMissing(LoopbackHttpServer& server, std::string script)
            : mServer(server), mScript(std::move(script))
        {
        }
        // Counts only requests for the script, since a signature's address ends in .sig, which
        // makes one count per security. The server's answer is set just before the real fetch: 200
        // for the first, 404 for the second and 200 again for the third.
        CPWebFetchResult Fetch(std::string_view address) override
        {
            if (address.ends_with(kQuoteScript)) {
                const bool missing = ++mCount == 2;
                mServer.Serve(std::string("/s/2.0.2/") + kQuoteScript, missing ? "" : mScript,
                              missing ? 404 : 200);
            }
            return mSession.Fetch(address);
        }

    private:
        LoopbackHttpServer& mServer;
        std::string mScript;
        int mCount = 0;
        CPHtmlSessionFetchServices mSession;
    } fetch(mServer, quote);
    // The previous services are put back right after the command, because this object is local to
    // the test and must not stay registered once it is gone.
    CPWebFetchServices* previous = SetWebFetchServices(&fetch);
    EXPECT_TRUE(Choose("Portefeuille", kCmdUpdateFromInternet));
    SetWebFetchServices(previous);
    // Only one of the three securities failed, so the update of the whole portfolio uses the
    // singular text here.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Une erreur est intervenue (Script introuvable : " +
                                                 std::string(kQuoteScript) + ")"});
    // A failed quote keeps the old price but sets the update date to 0, no longer 1234. The third
    // security still gets its quote, so one failure does not end the run.
    EXPECT_DOUBLE_EQ(+ReadTitre(mIds[1]).sellPrice, 10.0);
    EXPECT_EQ(ReadTitre(mIds[1]).updated, 0);
    EXPECT_DOUBLE_EQ(+ReadTitre(mIds[2]).sellPrice, 140.5);

    EXPECT_TRUE(Choose("Edition", kCmdQuoteTitre));
    // <CODE> keeps the leading zeros that <CODE-NLZ> drops, and the selection is still on Alpha
    // after the portfolio update.
    EXPECT_EQ(sOpened, std::vector<std::string>{"https://127.0.0.1/fiche?code=000120"});
    // Still the single alert of the portfolio update: opening the page added none.
    EXPECT_EQ(Alerts().size(), 1u);
}

}  // namespace downloadstest
