/*
 * Runs tab-separated web scripts through a CPWebAccess against a loopback server and checks the
 * variables, sessions, pages and requests they leave. The fixture serves a page, a 404 and a
 * broken reply, then makes the access on the test folder; RunWeb puts the server's address into a
 * script, stores it and runs it, and Variable reads the results back. Since the access keeps its
 * state between calls, a test can go on to query or release what a run stored.
 */
#include "foundation/CPHandleStream.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"
#include "web/CPWebAccess.h"
#include "web/WebBrowserOpener.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using port::test::LoopbackHttpServer;

// Items: 1 html, 2 table, 3 tr, 4 td A1, 5 td A2, 6 tr, 7 td B1, 8 tr, 9 td C1, 10 a, 11 form,
// 12 input user, 13 input pw.
constexpr std::string_view kPage = "<html><table><tr><td>A1</td><td>A2</td></tr><tr><td>B1</td></tr>"
                                   "<tr><td>C1</td></tr></table><a href=next.htm target=_blank>n</a>"
                                   "<form action=login.asp><input name=user><input type=password name=pw>"
                                   "</form></html>";

// The opener is a plain function with no fixture to write to, so the list lives at namespace scope
// and the test that uses it clears it first.
std::vector<std::string> sOpened;

bool RecordOpen(std::string_view address)
{
    sOpened.emplace_back(address);
    return true;
}

class WebAccessScripts : public ScriptFolderTest {
protected:
    void SetUp() override
    {
        ScriptFolderTest::SetUp();
        mServer.Serve("/p.html", kPage);
        // The status is 200, but the connection is reset after 4000 bytes: a transport error,
        // where /404 is a complete reply with an error status.
        mServer.ServeRaw("/reset", "HTTP/1.0 200 OK\r\n\r\n" + std::string(4000, 'r'),
                         LoopbackHttpServer::Ending::kReset);
        mServer.Serve("/404", "<td>gone</td>", 404);
        // Made here and not in a constructor, because Location needs the folder that the base
        // SetUp prepares.
        mAccess.emplace(nullptr, Location());
    }
    // Runs the script; "<base>" stands for the server's address.
    void RunWeb(std::string text, const std::string& name = "main.txt")
    {
        // Each search restarts at the beginning, which ends only because the address put in does
        // not itself contain the placeholder; 6 is the placeholder's length.
        for (size_t at = text.find("<base>"); at != std::string::npos; at = text.find("<base>"))
            text.replace(at, 6, mServer.Address(""));
        Make(name, text);
        mAccess->RunScript(S(name));
    }
    // Stores a script without running it, for one that another script starts with DO.
    void Write(const std::string& name, std::string text)
    {
        for (size_t at = text.find("<base>"); at != std::string::npos; at = text.find("<base>"))
            text.replace(at, 6, mServer.Address(""));
        Make(name, text);
    }
    // "(absent)" keeps a variable that was never set, or was forgotten, apart from one that holds
    // an empty text.
    std::string Variable(std::string_view name) const
    {
        int32_t number = 0;
        Str255 value;
        return mAccess->GetVariable(S(name), number, value) ? value.ToUtf8() : "(absent)";
    }

    LoopbackHttpServer mServer;
    std::optional<CPWebAccess> mAccess;
};

TEST_F(WebAccessScripts, SessionsAndPagesAreFoundByNameWithoutCase)
{
    RunWeb("DOWNLOAD\tURL=<base>/p.html,SESSION=Main,PAGE=Page\r\n"
           "DOWNLOAD\tSESSION=MAIN,PAGE=PAGE,METHOD=HEAD\r\n"
           "download\tURL=<base>/p.html,SESSION=Other\r\n");
    // The second line differs from the first only in case for its names and adds no session or
    // page. The lower-case download line adds no session either, and the whole script sends one
    // request.
    EXPECT_EQ(mAccess->CountSessions(), 1u);
    EXPECT_EQ(mAccess->CountPages(), 1u);
    int32_t level = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    ASSERT_TRUE(mAccess->FindPage(S("page"), level, page));
    EXPECT_EQ(page->GetItemCount(), 13u);
    EXPECT_EQ(mServer.Requests().size(), 1u);
}

TEST_F(WebAccessScripts, ASessionStoredByTwoRunsIsSharedAndReleasedOnce)
{
    Write("sub.txt", "DOWNLOAD\tURL=<base>/p.html,SESSION=Main\r\n");
    RunWeb("NEWSESSION\tNAME=Main\r\nDO\tSCRIPT=sub.txt\r\n");
    // The main script stores Main at level 1 and sub.txt stores the same session again at level 2,
    // so there are two entries for one object. The level 2 entry outlives the normal end of
    // sub.txt, and the search returns it first until ForgetScript(2) drops it.
    ASSERT_EQ(mAccess->CountSessions(), 2u);
    int32_t level = 0;
    std::shared_ptr<CPHtmlWebSession> last;
    ASSERT_TRUE(mAccess->FindSession(S("main"), level, last));
    EXPECT_EQ(level, 2);
    mAccess->ForgetScript(2);
    std::shared_ptr<CPHtmlWebSession> first;
    ASSERT_TRUE(mAccess->FindSession(S("Main"), level, first));
    EXPECT_EQ(first, last);
    mAccess.reset(); // the destructor releases the one session once
}

TEST_F(WebAccessScripts, FindNextWalksTheItemsAndReadsThem)
{
    RunWeb("DOWNLOAD\tURL=<base>/p.html,PAGE=P\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEROW,INDEX=1\r\n"
           "GETMARKER\tPAGE=P,MARKER=Row1\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEROW,INDEX=1\r\n"
           "GETMARKER\tPAGE=P,MARKER=Row2\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,LEVEL=SUB,VAR=Cell\r\n"
           "SETMARKER\tPAGE=P,ACTION=SET,MARKER=Row1\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,INDEX=2,VAR=Again\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,VALUE=c,TEST=BEGINSWITH,VAR=C\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=LINK,VAR=Link\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=INPUT,NAME=PW,VAR=Pw\r\n");
    // The marker moves from item to item: row 3, row 6, then cell 7 (B1). Set back to 3, INDEX=2
    // passes cell 4 and stops at 5 (A2); the search for "c" then skips 7 and stops at 9 (C1),
    // ignoring case. A link reads as its address, # and its target. Pw is empty, not absent: input
    // 13 was found and has no value.
    EXPECT_EQ(Variable("Row1"), "3");
    EXPECT_EQ(Variable("Row2"), "6");
    EXPECT_EQ(Variable("Cell"), "B1");
    EXPECT_EQ(Variable("Again"), "A2");
    EXPECT_EQ(Variable("C"), "C1");
    EXPECT_EQ(Variable("Link"), "next.htm#_blank");
    EXPECT_EQ(Variable("Pw"), "");
}

TEST_F(WebAccessScripts, NothingFoundTakesTheErrorPath)
{
    // Marker 99999 lies past the page's 13 items, so the row search fails and jumps to Lost.
    // Result tells the paths apart: "found" if the first search succeeded, "went on" if RETURN did
    // not end the run.
    RunWeb("DOWNLOAD\tURL=<base>/p.html,PAGE=P\r\n"
           "SET\tNAME=Far,VALUE=99999\r\n"
           "SETMARKER\tPAGE=P,ACTION=SET,MARKER=Far\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEROW,ONERROR=Lost\r\n"
           "SET\tNAME=Result,VALUE=found\r\n"
           "GOTO\tLABEL=End\r\n"
           "LABEL\tNAME=Lost\r\n"
           "SET\tNAME=Result,VALUE=lost\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=NOTHING,ONERROR=RETURN\r\n"
           "SET\tNAME=Result,VALUE=went on\r\n"
           "LABEL\tNAME=End\r\n");
    EXPECT_EQ(Variable("Result"), "(absent)"); // RETURN forgot the run's variables and its page
    EXPECT_EQ(mAccess->CountPages(), 0u);
}

TEST_F(WebAccessScripts, ReturnReleasesTheFailingRunsPagesOnly)
{
    Write("sub.txt", "DOWNLOAD\tURL=<base>/p.html,PAGE=Sub\r\n"
                     "DOWNLOAD\tURL=<base>/404,PAGE=Empty\r\n"
                     "SET\tNAME=NotFound,VALUE=done\r\n"
                     "DOWNLOAD\tURL=<base>/reset,PAGE=Sub,ONERROR=RETURN\r\n"
                     "SET\tNAME=After,VALUE=1\r\n");
    RunWeb("DOWNLOAD\tURL=<base>/p.html,PAGE=Keep\r\n"
           "DO\tSCRIPT=sub.txt\r\n"
           "SET\tNAME=Back,VALUE=1\r\n");
    // RETURN ends sub.txt only: the main script goes on to set Back, and of the three pages just
    // Keep is left. The 404 and the reset raise one alert between them.
    EXPECT_EQ(Variable("After"), "(absent)");
    EXPECT_EQ(Variable("Back"), "1");
    EXPECT_EQ(mAccess->CountPages(), 1u);
    int32_t level = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    EXPECT_TRUE(mAccess->FindPage(S("Keep"), level, page));
    EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(WebAccessScripts, ATransportErrorFollowsItsLabelWithAnEmptyPage)
{
    RunWeb("DOWNLOAD\tURL=<base>/p.html,PAGE=P\r\n"
           "DOWNLOAD\tURL=<base>/404,PAGE=P,ONERROR=Failed\r\n"
           "SET\tNAME=NotFound,VALUE=done\r\n"
           "DOWNLOAD\tURL=<base>/reset,PAGE=P,ONERROR=Failed\r\n"
           "SET\tNAME=Result,VALUE=went on\r\n"
           "LABEL\tNAME=Failed\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,ONERROR=NoCell\r\n"
           "SET\tNAME=Cell,VALUE=found\r\n"
           "LABEL\tNAME=NoCell\r\n");
    // A 404 does not follow ONERROR, so NotFound is set; the reset does, so Result is not. Cell
    // stays absent although both earlier contents of P had a td, which shows that the failed
    // download left P empty.
    EXPECT_EQ(Variable("NotFound"), "done");
    EXPECT_EQ(Variable("Result"), "(absent)");
    EXPECT_EQ(Variable("Cell"), "(absent)");
    EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(WebAccessScripts, CookiesGoToTheNextSessionOfTheSameAccessOnly)
{
    mServer.Serve("/set", "ok", 200, {"Set-Cookie: sid=abc; Path=/"});
    mServer.Serve("/next", "ok");
    std::string otherHost = mServer.Address("");
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
    RunWeb("DOWNLOAD\tURL=<base>/set,SESSION=A\r\n"
           "DOWNLOAD\tURL=<base>/next,SESSION=B\r\n"
           "DOWNLOAD\tURL=" +
           otherHost + "/next\r\n");
    CPWebAccess another(nullptr, Location());
    Make("other.txt", "DOWNLOAD\tURL=" + mServer.Address("/next") + "\r\n");
    another.RunScript(S("other.txt"));
    const std::vector<std::string> requests = mServer.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // In order: /set, /next from session B, /next on localhost, and /next from the second access.
    // Only B's request carries the cookie, so cookies pass between the sessions of one access but
    // not between accesses.
    EXPECT_EQ(requests[0].find("Cookie"), std::string::npos);
    EXPECT_NE(requests[1].find("\r\nCookie: sid=abc\r\n"), std::string::npos);
    EXPECT_EQ(requests[2].find("Cookie"), std::string::npos);
    EXPECT_EQ(requests[3].find("Cookie"), std::string::npos);
}

TEST_F(WebAccessScripts, FormsAreFilledAndSentWithTheirSecretsMaskedInTheTrace)
{
    mServer.Serve("/login.asp", "<html><td>Bienvenue</td>");
    CPHandleStream trace(true, true);
    mAccess->SetTraceStream(&trace);
    RunWeb("DOWNLOAD\tURL=<base>/p.html,PAGE=P\r\n"
           "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=FORM\r\n"
           "NEWSESSION\tNAME=Login,PAGE=P\r\n"
           "SETINPUT\tSESSION=Login,NAME=user,VALUE=moi\r\n"
           "SETINPUT\tSESSION=Login,NAME=pw,VALUE=s3cret\r\n"
           "GETINPUT\tSESSION=Login,NAME=user,VAR=Who\r\n"
           "NEWSESSION\tNAME=Copy\r\n"
           "SETINPUT\tSESSION=Copy,from=Login\r\n"
           "DOWNLOAD\tSESSION=Copy,METHOD=post,PAGE=Answer\r\n"
           "DOWNLOAD\tSESSION=Login,METHOD=post,PAGE=Answer\r\n"
           "SETMARKER\tPAGE=Answer,ACTION=FINDNEXT,TARGET=TABLEDATA,VAR=Reply\r\n");
    // The trace is a local that dies before the fixture's access, so it is detached before the
    // test ends.
    mAccess->SetTraceStream(nullptr);
    EXPECT_EQ(Variable("Who"), "moi");
    EXPECT_EQ(Variable("Reply"), "Bienvenue");
    const std::vector<std::string> requests = mServer.Requests();
    // The page and a single POST, although the script has two post lines.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].rfind("POST /login.asp HTTP/1.0\r\n", 0), 0u);
    // The body ends the request and is 18 characters long: 8 for user=moi, 1 for &, 9 for
    // pw=s3cret.
    EXPECT_EQ(requests[1].substr(requests[1].size() - 18), "user=moi&pw=s3cret");
    HandleLock lock(trace.GetHandle());
    const std::string text(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(trace.GetHandle()));
    // The server receives the real password, while the trace masks it both in the SETINPUT line
    // and in the body; user stays readable. Marker=11 is the form's item number.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_NE(text.find(", VALUE=**** [****]"), std::string::npos);
    EXPECT_NE(text.find("\rBODY: user=moi&pw=****"), std::string::npos);
    EXPECT_NE(text.find("\rURL: " + mServer.Address("/login.asp")), std::string::npos);
    EXPECT_NE(text.find("\rRESULT: Marker=11"), std::string::npos);
}

TEST_F(WebAccessScripts, TheBrowserOpensWebAddressesOnly)
{
    sOpened.clear();
    EXPECT_EQ(SetWebBrowserOpener(RecordOpen), nullptr);
    RunWeb("BROWSER\tURL=file:/x\r\nBROWSER\tURL=javascript:alert(1)\r\nBROWSER\tURL=https://h/doc.html\r\n"
           "CALLBACK\tA=1\r\nSET\tNAME=After,VALUE=1\r\n");
    // The opener is shared by the whole process, so it is put back to null; with none set,
    // OpenURLInBrowser returns false even for a web address.
    SetWebBrowserOpener(nullptr);
    EXPECT_EQ(sOpened, std::vector<std::string>{"https://h/doc.html"});
    EXPECT_EQ(Variable("After"), "1"); // CALLBACK goes on
    EXPECT_FALSE(OpenURLInBrowser("https://h/doc.html"));
}

TEST_F(WebAccessScripts, DateVariablesAreSetOnceAndRefreshed)
{
    mAccess->SetDateVariables();
    const uint32_t count = mAccess->CountVariables();
    mAccess->SetDateVariables();
    // The second call must update the variables in place; adding them again would raise the count.
    EXPECT_EQ(mAccess->CountVariables(), count);
    EXPECT_EQ(Variable("_DATE").size(), 8u);
    EXPECT_EQ(Variable("_ANNEE").size(), 4u);
    // If the variable were missing, stoi would throw on "(absent)" and the test would still fail.
    EXPECT_GE(std::stoi(Variable("_MOIS")), 1);
    EXPECT_LE(std::stoi(Variable("_JOUR")), 31);
}

} // namespace
