// The rate and security downloads over signed scripts: the callback lines of the rate script,
// the variables of the security scripts, scripts that bring no text, the missing key, a cancel
// during WAIT, and the same runs over a loopback https server. The browser's address rule.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/net/HttpClient.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "web/CPDevisesAccess.h"
#include "web/CPStockExchangeAccess.h"
#include "web/CPWebFetchServices.h"
#include "web/PublisherScripts.h"
#include "web/WebBrowserOpener.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using port::test::LoopbackHttpServer;

constexpr const char* kFolder = "https://127.0.0.1/s/";

// The arguments of one call of the rate routine, with the texts in UTF-8 so that they compare with
// plain literals.
struct DeliveredRate {
    std::string code, name;
    int32_t date;
    double rate;
};

// The routine handed to the rate download; `data` is the vector passed next to it. Answering false
// lets the script go on, which the tests collecting several rates depend on.
bool Record(void* data, const Str255& code, const Str255& name, int32_t date, double rate)
{
    static_cast<std::vector<DeliveredRate>*>(data)->push_back({code.ToUtf8(), name.ToUtf8(), date, rate});
    return false;
}

int32_t DateOf(const char* text)
{
    int32_t date = 0;
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // that answers one.
    EXPECT_TRUE(stored::PStringToDate(S(text).GetPtr(), date));
    return date;
}

// Signed scripts served from a table under kFolder; the key is made for the test.
class Downloads : public PublisherKeyTest {
protected:
    // The script text as bytes (scripts are 8-bit), served with its signature.
    void Publish(const std::string& name, const std::string& text)
    {
        mServer.Serve(std::string(kFolder) + name, text);
        // Signed over the same bytes as are served, since the check is made on the text exactly as
        // received.
        mServer.Serve(std::string(kFolder) + name + ".sig", port::SignDetached(text, mKeys.secretKey));
    }
    ScriptLocation Scripts() const { return ScriptLocation(S(kFolder).GetPtr()); }

    bool Rates(const std::string& script, std::string& error, CPStream* trace = nullptr)
    {
        Publish("devises.txt", script);
        // The caller's text goes in as well as out, so a test can tell an error left alone from
        // one that was emptied.
        Str255 text = S(error);
        const bool ok =
            DownloadDevisesCours(Scripts(), S("devises.txt"), S("EUR"), Record, &mRates, &text, trace);
        error = text.ToUtf8();
        return ok;
    }
    // Runs the quote script with an error text that starts empty, whatever `error` held before.
    // The default codes are a padded SICOVAM and no ISIN; `rate` goes straight to the download, so
    // a caller's starting value shows whether it was written.
    bool Quote(const std::string& script, std::string& error, double& rate, bool first = true,
               const char* sicovam = "000120", const char* isin = "")
    {
        Publish("titre_cours_script.txt", script);
        Str255 text;
        const bool ok = DownloadTitreCours(Scripts(), S("titre_cours_script.txt"), first, S(sicovam), S(isin),
                                           &rate, &text, nullptr);
        error = text.ToUtf8();
        return ok;
    }
    // As for the quote, the text starts empty and replaces what the caller had in `error`.
    bool Infos(const std::string& script, std::string& error)
    {
        Publish("titre_infos_script.txt", script);
        Str255 text;
        const bool ok =
            RunTitreInfosScript(Scripts(), S("titre_infos_script.txt"), S("000120"), S(""), &text, nullptr);
        error = text.ToUtf8();
        return ok;
    }

    CPScriptedWebFetchServices mServer;
    // Not emptied between two runs of the same test; each test starts with its own fixture object
    // and so with none.
    std::vector<DeliveredRate> mRates;
};

} // namespace

TEST_F(Downloads, RateLinesReachTheRoutineCleanedAndChecked)
{
    std::string error = "unchanged";
    // A rate with a decimal comma is quoted because the comma also separates the parameters. The
    // second line takes its code from the reference currency, EUR, and loses the blank and byte
    // 0xDB after both the name and the rate. In the SEK line the second spelling of CODE replaces
    // XXX. The value of ACTION does keep its case: "devise" ends the script there, so DKK is not
    // delivered either, and the run still counts as a success.
    const bool ok =
        Rates("CALLBACK\tACTION=DEVISE,CODE=USD,DEVISE=Dollar,COURS=\"1,2345\",DATE=15/03/2004\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=<DEVISE_REF>,DEVISE=\"Livre \xDB\",COURS=\"1.2345 \xDB\"\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=EURO,COURS=1\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=US,COURS=1\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=JPY,COURS=0\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=CHF,COURS=1.5,DATE=31/02/2004\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=CAD,COURS=n/d\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=AUD\r\n"
              "CALLBACK\taction=DEVISE,code=XXX,Code=SEK,cours=9\r\n"
              "CALLBACK\tACTION=devise,CODE=NOK,COURS=9\r\n"
              "CALLBACK\tACTION=DEVISE,CODE=DKK,COURS=7\r\n",
              error);
    EXPECT_TRUE(ok);
    EXPECT_EQ(error, "unchanged");
    // ASSERT, because the elements are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(mRates.size(), 3u) << "codes not of 3 letters, rate 0, 31/02, n/d and no rate are skipped; "
                                    "ACTION devise stops";
    EXPECT_EQ(mRates[0].code, "USD");
    EXPECT_EQ(mRates[0].name, "Dollar");
    EXPECT_EQ(mRates[0].date, DateOf("15/03/2004"));
    EXPECT_DOUBLE_EQ(mRates[0].rate, 1.2345);
    EXPECT_EQ(mRates[1].code, "EUR");
    EXPECT_EQ(mRates[1].name, "Livre");
    // A line without DATE is still delivered, with date 0.
    EXPECT_EQ(mRates[1].date, 0);
    EXPECT_DOUBLE_EQ(mRates[1].rate, 1.2345);
    EXPECT_EQ(mRates[2].code, "SEK") << "names without case, a repeated name keeps its last value";
}

TEST_F(Downloads, AnErrorLineStopsTheScriptAndFailsWithItsCleanedMessage)
{
    std::string error;
    // The literal is split after \x8E because a hexadecimal escape takes in all the hex digits
    // that follow, and the "e" of "es" is one. The cleaning drops that byte and the final " !",
    // and the number 12 does not appear in the message. The USD line shows that nothing after the
    // error is run.
    EXPECT_FALSE(Rates("CALLBACK\tACTION=ERREUR,ERREUR=12,MESSAGE=\"Donn\x8E"
                       "es indisponibles !\"\r\n"
                       "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=1\r\n",
                       error));
    EXPECT_EQ(error, "Donnes indisponibles");
    EXPECT_TRUE(mRates.empty());
}

TEST_F(Downloads, TheTraceReceivesTheRunAndTheDateVariablesAreSet)
{
    TextStream trace("");
    std::string error;
    // The script hands <_DATE> straight back as DATE, which checks both that the variable is set
    // and that its format is one the DATE parameter can read.
    EXPECT_TRUE(Rates("CALLBACK\tACTION=DEVISE,CODE=USD,COURS=2,DATE=<_DATE>\r\n", error, &trace));
    ASSERT_EQ(mRates.size(), 1u);
    // Compared by day, as the clock moves on between the run and this check.
    EXPECT_TRUE(SameDay(mRates[0].date, GetCurrentDateTime()));
    EXPECT_NE(trace.Text().find("\r\rSCRIPT: CALLBACK"), std::string::npos);
}

TEST_F(Downloads, AScriptWithoutTextIsNotFoundForAllThree)
{
    struct Case {
        const char* what;
        CPWebFetchResult answer;
    };
    // Three ways to bring no text: a complete answer with another status, a 200 that was cut, and
    // a complete 200 without a body. The session's text, the last field, is empty in each, so the
    // download falls back to its own message with the script's name.
    const Case cases[] = {
        {"404", {CPWebFetchResult::Outcome::kComplete, 404, "", "Not found", ""}},
        {"cut", {CPWebFetchResult::Outcome::kCut, 200, "", "", ""}},
        {"empty", {CPWebFetchResult::Outcome::kComplete, 200, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"devises.txt", "titre_cours_script.txt", "titre_infos_script.txt"}) {
            CPWebFetchResult answer = c.answer;
            // The address where the answer ended must be https: the empty 200 would otherwise be
            // refused as insecure before its length is looked at.
            answer.finalAddress = std::string(kFolder) + name;
            mServer.Answer(answer.finalAddress, answer);
            // Needed by the empty case: an empty text is still a fetched text, so its signature is
            // verified before the run finds nothing to read. Without it the error would be the
            // refusal for a missing signature.
            mServer.Serve(answer.finalAddress + ".sig", port::SignDetached("", mKeys.secretKey));
        }
        Str255 error;
        // A starting value no script delivers, to show that a failed quote leaves the caller's
        // rate alone.
        double rate = 7.0;
        EXPECT_FALSE(
            DownloadDevisesCours(Scripts(), S("devises.txt"), S("EUR"), Record, &mRates, &error, nullptr));
        EXPECT_EQ(error.ToUtf8(), "Script introuvable : devises.txt");
        EXPECT_FALSE(DownloadTitreCours(Scripts(), S("titre_cours_script.txt"), true, S("1"), S(""), &rate,
                                        &error, nullptr));
        EXPECT_EQ(error.ToUtf8(), "Script introuvable : titre_cours_script.txt");
        EXPECT_DOUBLE_EQ(rate, 7.0);
        EXPECT_FALSE(
            RunTitreInfosScript(Scripts(), S("titre_infos_script.txt"), S("1"), S(""), &error, nullptr));
        EXPECT_EQ(error.ToUtf8(), "Script introuvable : titre_infos_script.txt");
    }
}

TEST_F(Downloads, AFailedFetchAnswersTheSessionsText)
{
    const std::string address = std::string(kFolder) + "devises.txt";
    // The session's text is in Windows-1252, hence the conversion by S. It travels through the
    // failure text of the script source into `error`. No signature is served because a failed
    // fetch of the script returns before asking for one.
    mServer.Answer(
        address, {CPWebFetchResult::Outcome::kFailed, 0, "", "", std::string(S("Connexion refusée").View())});
    Str255 error;
    EXPECT_FALSE(
        DownloadDevisesCours(Scripts(), S("devises.txt"), S("EUR"), Record, &mRates, &error, nullptr));
    EXPECT_EQ(error.ToUtf8(), "Connexion refusée");
}

TEST_F(Downloads, WithoutAKeyNothingIsFetched)
{
    SetKey("");
    // This is the text of the check made before the script source is built, not the shorter
    // refusal that FetchSignedWebScript raises for the same cause.
    const std::string noKey = "Téléchargement impossible : aucune clé d'éditeur des scripts "
                              "(réglage «\u00A0ScriptPublisherKey\u00A0», voir le README)";
    Str255 error;
    double rate = 0.0;
    EXPECT_FALSE(
        DownloadDevisesCours(Scripts(), S("devises.txt"), S("EUR"), Record, &mRates, &error, nullptr));
    EXPECT_EQ(error.ToUtf8(), noKey);
    EXPECT_FALSE(DownloadTitreCours(Scripts(), S("titre_cours_script.txt"), true, S("1"), S(""), &rate,
                                    &error, nullptr));
    EXPECT_EQ(error.ToUtf8(), noKey);
    EXPECT_FALSE(RunTitreInfosScript(Scripts(), S("titre_infos_script.txt"), S("1"), S(""), &error, nullptr));
    EXPECT_EQ(error.ToUtf8(), noKey);
    // Looked at after all three downloads, so it covers each of them.
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(Downloads, ACancelDuringWaitEndsTheDownloadKeepingTheRatesBefore)
{
    // Armed before the run, which does not return until the script has ended.
    mWaits.CancelDuringNextWait();
    std::string error;
    EXPECT_FALSE(Rates("CALLBACK\tACTION=DEVISE,CODE=USD,COURS=2\r\nWAIT\tTIME=10\r\n"
                       "CALLBACK\tACTION=DEVISE,CODE=CHF,COURS=3\r\n",
                       error));
    // The cancel reaches the download as the silent exception, which carries no message to show,
    // so the download gives its own text. USD was delivered before the WAIT and is not taken back;
    // CHF comes after it and is not reached.
    EXPECT_EQ(error, "Téléchargement annulé");
    ASSERT_EQ(mRates.size(), 1u);
    EXPECT_EQ(mRates[0].code, "USD");
    EXPECT_EQ(mWaits.Waits(), std::vector<int32_t>{10});
}

TEST_F(Downloads, SecurityScriptsKnowTheCodes)
{
    // Puts the variables into ERROR, whose value comes back as the error text. No RATE is set, so
    // each of these quotes fails and the text can be compared whole.
    const std::string echo =
        "SET\tNAME=ERROR,VALUE=<START>|<SICOVAM>|<SICOVAM-NLZ>|<ISIN>|<CODE>|<CODE-NLZ>\r\n";
    struct Case {
        bool first;
        const char* sicovam;
        const char* isin;
        const char* seen;
    };
    // CODE is the ISIN when there is one, else the SICOVAM. The NLZ forms drop leading zeros:
    // "000120" gives "120", and "000" leaves nothing, which is why the last row ends with a bar.
    const Case cases[] = {
        {true, "000120", "", "FIRST|000120|120||000120|120"},
        {false, "000120", "FR0000120271", "ALL|000120|120|FR0000120271|FR0000120271|FR0000120271"},
        {true, "000", "", "FIRST|000|||000|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sicovam);
        std::string error;
        double rate = 0.0;
        EXPECT_FALSE(Quote(echo, error, rate, c.first, c.sicovam, c.isin));
        EXPECT_EQ(error, c.seen);
    }
}

TEST_F(Downloads, TheQuoteIsReadFromRateWhichWinsOverError)
{
    struct Case {
        const char* script;
        bool ok;
        double rate;
        const char* error;
    };
    // The second row loses its minus sign, giving 12.5, and its ERROR is ignored because a rate
    // was read. With "n/d" or no RATE at all the quote fails without a message. On failure the
    // rate keeps the -1 it started with.
    const Case cases[] = {
        {"SET\tNAME=RATE,VALUE=\"45,30 \xDB\"\r\n", true, 45.3, ""},
        {"SET\tNAME=RATE,VALUE=\"-12.5 EUR\"\r\nSET\tNAME=ERROR,VALUE=Non\r\n", true, 12.5, ""},
        {"SET\tNAME=RATE,VALUE=n/d\r\n", false, -1.0, ""},
        {"SET\tNAME=Autre,VALUE=1\r\n", false, -1.0, ""},
        {"SET\tNAME=ERROR,VALUE=\"Cours indisponible\"\r\n", false, -1.0, "Cours indisponible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error = "before";
        double rate = -1.0;
        EXPECT_EQ(Quote(c.script, error, rate), c.ok);
        EXPECT_DOUBLE_EQ(rate, c.rate);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Downloads, TheInformationScriptFailsOnlyWhenItLeavesError)
{
    std::string error = "before";
    EXPECT_TRUE(Infos("SET\tNAME=Vu,VALUE=<CODE-NLZ>\r\n", error));
    EXPECT_EQ(error, "");
    // Setting ERROR is what fails the script, not what it holds: an empty value still answers
    // false, with an empty message.
    EXPECT_FALSE(Infos("SET\tNAME=ERROR,VALUE=\"\"\r\n", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Infos("SET\tNAME=ERROR,VALUE=Inconnu\r\n", error));
    EXPECT_EQ(error, "Inconnu");
}

TEST_F(Downloads, TheScriptsAddressComesFromTheProfileWhenSet)
{
    EXPECT_EQ(PublisherScriptsAddress(), "https://www.ostrel-editions.fr/vrl_pc/scripts/2.0.2/");
    // The ^1 in the setting is replaced by the version, 2.0.2 here. The setting is written between
    // two calls, so this also shows that the address is not kept from the first one.
    port::ProfileStore(kPublisherKeyCompany, kPublisherKeyProgram)
        .SetString(kPublisherKeySection, kScriptsAddressName, "https://127.0.0.1:8443/v/^1/");
    EXPECT_EQ(PublisherScriptsAddress(), "https://127.0.0.1:8443/v/2.0.2/");
}

namespace {

// The downloads over the program's own session and a loopback server whose authority the
// client trusts for the test.
class DownloadsOverTls : public TrustedLoopbackTest {
protected:
    // Downloads the rates from the server and answers "ok" or the error, so that one comparison
    // covers both the result and its reason. A given scheme replaces the address's own, up to the
    // first colon, which is the one that ends the scheme and not the one before the port.
    std::string Download(const LoopbackHttpServer& server, const char* scheme = nullptr)
    {
        std::string address = server.Address("/s/");
        if (scheme != nullptr)
            address.replace(0, address.find(':'), scheme);
        Str255 error;
        const bool ok = DownloadDevisesCours(ScriptLocation(S(address).GetPtr()), S("devises.txt"), S("EUR"),
                                             Record, &mRates, &error, nullptr);
        return ok ? "ok" : error.ToUtf8();
    }

    std::vector<DeliveredRate> mRates;
};

constexpr const char* kRateScript = "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=1.08\r\n";

} // namespace

TEST_F(DownloadsOverTls, OnlyTheSignedScriptOfAnHttpsServerRuns)
{
    LoopbackHttpServer server(LoopbackHttpServer::Security::kTrusted);
    server.Serve("/s/devises.txt", kRateScript);
    std::string signature = port::SignDetached(kRateScript, mKeys.secretKey);
    server.Serve("/s/devises.txt.sig", signature);
    EXPECT_EQ(Download(server), "ok");
    ASSERT_EQ(mRates.size(), 1u);
    EXPECT_DOUBLE_EQ(mRates[0].rate, 1.08);

    // One bit is changed and the length kept, so the signature passes the size test and is refused
    // by the verification itself.
    signature[5] = char(signature[5] ^ 1);
    server.Serve("/s/devises.txt.sig", signature);
    mRates.clear();
    EXPECT_EQ(Download(server), "Script refusé : signature absente ou invalide");
    EXPECT_TRUE(mRates.empty());

    LoopbackHttpServer plain;
    EXPECT_EQ(Download(plain, "http"), "Script refusé : adresse non sécurisée");
    // The scheme is checked before the first request, so the server sees none.
    EXPECT_TRUE(plain.Requests().empty());

    // The session tells the user why a certificate is refused; the download answers the same.
    LoopbackHttpServer selfSigned(LoopbackHttpServer::Security::kSelfSigned);
    // No signature is needed: the connection fails while the script itself is being fetched.
    selfSigned.Serve("/s/devises.txt", kRateScript);
    const std::string refused = Download(selfSigned);
    // The list covers the whole test, so this also shows that the two refusals above raised no
    // alert. ASSERT guards the index below.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(refused, Alerts()[0]);
    EXPECT_EQ(refused,
              "Le certificat du serveur n'est pas reconnu : la connexion n'est pas sûre et a été refusée");
    EXPECT_TRUE(mRates.empty());
}

// A server that answers late, for the script or for a page the script downloads: each request
// is waited for through the wait services, and the person's stop during it ends the download as
// their cancel, the rates delivered before kept and the late answer never read; a wait that goes
// on gets the answer when it comes.
TEST_F(DownloadsOverTls, ARequestToALateServerIsWaitedForAndCanBeStopped)
{
    for (const bool lateScript : {true, false}) {
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(std::string(lateScript ? "the script" : "a page") + (stop ? ", stopped" : ", waited for"));
            LoopbackHttpServer server(LoopbackHttpServer::Security::kTrusted);
            // USD comes before the page and CHF after it, so the delivered codes tell how far the
            // script got.
            const std::string page = "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=1.08\r\nDOWNLOAD\tURL=" +
                                     server.Address("/page") +
                                     ",SESSION=S,PAGE=P\r\nCALLBACK\tACTION=DEVISE,CODE=CHF,COURS=0.95\r\n";
            const std::string script = lateScript ? kRateScript : page;
            if (lateScript)
                server.ServeLate("/s/devises.txt", script);
            else
                server.Serve("/s/devises.txt", script);
            // Answered at once even when the script is late, so that a single request is held back
            // in each run.
            server.Serve("/s/devises.txt.sig", port::SignDetached(script, mKeys.secretKey));
            server.ServeLate("/page", "<html></html>");
            // The blank after the path keeps the request for "/s/devises.txt.sig" from matching.
            const std::string late = lateScript ? "GET /s/devises.txt " : "GET /page ";
            const auto held = [&] {
                for (const std::string& request : server.Requests())
                    if (request.starts_with(late))
                        return true;
                return false;
            };
            const int32_t before = mWaits.Transfers();
            // Asked while a transfer is waited for. It answers false until the held request has
            // reached the server, so that the stop falls in the wait for that answer and not in an
            // earlier request. When the run is to go on, the answer is released here, since
            // nothing else in the test would let it out.
            mWaits.StopTransfersWhen([&] {
                if (!held())
                    return false;
                if (!stop)
                    server.ReleaseLateAnswers();
                return stop;
            });
            mRates.clear();
            EXPECT_EQ(Download(server), stop ? "Téléchargement annulé" : "ok");
            // The routine refers to this pass's server and flags, so it must be gone before they
            // are.
            mWaits.StopTransfersWhen(nullptr);
            // The count runs on over the four passes, so it is compared with its value before this
            // one.
            EXPECT_GT(mWaits.Transfers(), before);
            std::vector<std::string> codes;
            for (const DeliveredRate& rate : mRates)
                codes.push_back(rate.code);
            // A late script that is stopped delivers nothing, and USD once it has come. With a
            // late page USD is already delivered at the stop, and CHF follows only when the wait
            // goes on.
            EXPECT_EQ(codes, lateScript ? (stop ? std::vector<std::string>{} : std::vector<std::string>{"USD"})
                                        : (stop ? std::vector<std::string>{"USD"}
                                                : std::vector<std::string>{"USD", "CHF"}));
            // The streamed text is evaluated only when the check fails, that is when there is a
            // first alert to show.
            EXPECT_TRUE(Alerts().empty()) << Alerts()[0];
        }
    }
}

namespace {

// Global because the opener is a plain function pointer, with no place for a test's own data.
std::vector<std::string> sOpened;

bool RecordOpened(std::string_view address)
{
    // Copied, since the view is only lent for the call.
    sOpened.emplace_back(address);
    return true;
}

} // namespace

TEST(BrowserOpener, OnlyPlainWebAddressesReachTheOpener)
{
    sOpened.clear();
    SetWebBrowserOpener(RecordOpened);
    EXPECT_TRUE(OpenURLInBrowser("http://h/x"));
    // "file:", "-x" and the empty address hold no blank or control character, so it is the address
    // parser that turns them away; the others begin as valid https addresses and are stopped by
    // the line break, the blank or the tab.
    for (const char* refused :
         {"file:/etc/passwd", "https://h/a\r\nb", "https://h/a b", "-x", "https://h/\tx", ""})
        EXPECT_FALSE(OpenURLInBrowser(refused)) << refused;
    EXPECT_FALSE(OpenMailInClient("moi@example.org"));
    // Puts the default back, so that later tests in the same process do not reach the recorder.
    SetWebBrowserOpener(nullptr);
    EXPECT_EQ(sOpened, std::vector<std::string>{"http://h/x"});
}
