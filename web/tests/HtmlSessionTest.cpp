#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "port/net/HttpClient.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using port::test::LoopbackHttpServer;

std::string T(const HtmlText& text)
{
    return std::string(HtmlTextView(text));
}

std::string HandleText(Handle handle)
{
    if (handle == nullptr)
        return "(none)";
    std::string text(reinterpret_cast<const char*>(LockHandle(handle)), GetHandleSize(handle));
    DisposeHandle(handle);
    return text;
}

void Fill(CPHtmlWebPage& page, std::string_view html, std::string_view url = "http://h/a/b/page.html")
{
    const CPHtmlWebSession session;
    page.SetContent(session, Str255::FromBytes(url), NewHandleFromData(html.data(), uint32_t(html.size())));
    ASSERT_TRUE(page.Parse());
}

TEST(HtmlWebSession, AddressesResolveAgainstTheBase)
{
    struct Case {
        const char* base;
        const char* url;
        const char* resolved;
    };
    const Case cases[] = {
        {"/a/b/", "", "/a/b/"},
        {"/a/b/", "c.html", "/a/b/c.html"},
        {"/a/b/", "?q=1", "/a/b/?q=1"},
        {"/a/b/", "#top", "/a/b/#top"},
        {"/a/b/", "../c.html", "/a/c.html"},
        {"/a/b/", "../../c.html", "/c.html"},
        {"http://h/a/b/", "/c.html", "http://h/c.html"},
        {"http://h/a/b/", "./c.html", "http://h/a/b/c.html"},
        {"http://h/a/b/", "../../../c.html", "http://h/c.html"},
        {"http://h/a/b/", "httpdocs/x", "http://h/a/b/httpdocs/x"},
        {"http://h/a/b/", "HTTPS://k/x?y", "HTTPS://k/x?y"},
        {"http://h/a/b/", "//k/x", "http://k/x"},
        {"http://h", "x.html", "http://h/x.html"},
        {"http://h/a/b/?old=1", "?q=2", "http://h/a/b/?q=2"},
        {"", "c.html", "c.html"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveHtmlAddress(c.base, c.url), c.resolved) << c.base << " + " << c.url;
}

TEST(HtmlWebSession, LinksGiveTheirQueryAsInputsSentAsWritten)
{
    CPHtmlWebPage page;
    Fill(page, "<a href=\"list.asp?a=1&b=x%20y\">l</a><a href=go.asp?>g</a><frame src=\"f.asp?&z=1=2&\">"
               "<a href=plain.htm>p</a><td>");
    const CPHtmlWebSession link(page, 1);
    Str255 url;
    EXPECT_EQ(link.ResolveURL(url).View(), "http://h/a/b/list.asp");
    ASSERT_EQ(link.GetInputs().GetCount(), 2u);
    const CPHtmlInputItem b = link.GetInputs().GetItem(2);
    EXPECT_EQ(b.tag, HtmlInputTag::kInput);
    EXPECT_EQ(b.type, HtmlInputType::kHidden);
    EXPECT_EQ(T(b.value), "x%20y");
    EXPECT_EQ(HandleText(link.BuildFormData()), "a=1&b=x%20y");
    const CPHtmlWebSession empty(page, 2);
    EXPECT_EQ(empty.GetInputs().GetCount(), 0u);
    EXPECT_EQ(HandleText(empty.BuildFormData()), "(none)");
    EXPECT_EQ(HandleText(CPHtmlWebSession(page, 3).BuildFormData()), "=&z=1=2");
    EXPECT_EQ(CPHtmlWebSession(page, 4).ResolveURL(url).View(), "http://h/a/b/plain.htm");
    EXPECT_EQ(CPHtmlWebSession(page, 5).ResolveURL(url).View(), "http://h/a/b/");
    EXPECT_THROW(CPHtmlWebSession(page, 6), CPException);
}

TEST(HtmlWebSession, FormsSendTheirFieldsEncoded)
{
    CPHtmlWebPage page;
    Fill(page,
         "<form action=go.asp?x=1><input name=t value=v><input type=CHECKBOX name=c checked>"
         "<input type=radio name=r value=no><input type=Submit name=s value=OK>"
         "<input type=image name=i src=b.gif><input type=hidden name=h value=k></form>"
         "<form action=two.asp><select name=s1><option>Un</option><option selected>Deux</option></select>"
         "<select name=s2><option value=1>x</option></select><input type=password name=p value=secret>"
         "<input name=q value=\"a b/c\"></form><form action=three><input name=after>");
    CPHtmlWebSession first(page, 1);
    Str255 url;
    EXPECT_EQ(first.ResolveURL(url).View(), "http://h/a/b/go.asp?x=1");
    EXPECT_EQ(HandleText(first.BuildFormData()), "t=v&c=&x=0&y=0&h=k");
    first.SetClickPosition(12, -3);
    EXPECT_EQ(HandleText(first.BuildFormData()), "t=v&c=&x=12&y=-3&h=k");
    CPHtmlWebSession second(page, 8);
    EXPECT_EQ(HandleText(second.BuildFormData()), "s1=Deux&s2=&p=secret&q=a+b%2Fc");
    Str255 trace;
    EXPECT_EQ(second.GetFormDataText(trace).View(), "s1=Deux&s2=&p=****&q=a+b%2Fc");
    // Script values are one field each, whatever they hold; quoted values go as written.
    EXPECT_FALSE(second.SetInput(Str255::FromBytes("w"), Str255::FromBytes("a&b+c")));
    EXPECT_TRUE(second.SetInput(Str255::FromBytes("Q"), Str255::FromBytes("\"x y\"")));
    Str255 value;
    EXPECT_TRUE(second.GetInput(Str255::FromBytes("W"), value));
    EXPECT_EQ(value.View(), "a&b+c");
    EXPECT_FALSE(second.GetInput(Str255::FromBytes("none"), value));
    EXPECT_EQ(HandleText(second.BuildFormData()), "s1=Deux&s2=&p=secret&q=\"x y\"&w=a%26b%2Bc");
}

TEST(HtmlWebSession, SetCookieTextsFillTheJar)
{
    struct Case {
        const char* text;
        std::vector<std::string> cookies; // name=value;path;domain;secure
    };
    const Case cases[] = {
        {"a=b", {"a=b;/;;0"}},
        {"a=\"b c\"; Path=/x", {"a=\"b c\";/x;;0"}},
        {"a=b; c=d; Domain=d1", {"a=b;/;;0", "c=d;/;d1;0"}},
        {"a=b; SECURE", {"a=b;/;;1"}},
        {"$Version=1; a=b", {"a=b;/;;0"}},
        {"a=b; expires=Tue, 01-Jan-2030", {"a=b;/;;0", "expires=Tue, 01-Jan-2030;/;;0"}},
        {"a x=b", {"a=b;/;;0"}},
        {"a=; Path=/x", {"a=;/x;;0"}},
        {"a=b; Max-Age=0", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        CPArray_T<CPHtmlCookie> jar;
        CPHtmlWebSession session;
        session.SetCookieJar(&jar);
        const std::string text(c.text);
        session.ParseSetCookie(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
        std::vector<std::string> got;
        for (uint32_t i = 1; i <= jar.GetCount(); ++i) {
            const CPHtmlCookie cookie = jar.GetItem(i);
            got.push_back(T(cookie.name) + "=" + T(cookie.value) + ";" + T(cookie.path) + ";" +
                          T(cookie.domain) + ";" + std::to_string(cookie.secure));
        }
        EXPECT_EQ(got, c.cookies) << c.text;
    }
    CPArray_T<CPHtmlCookie> jar;
    CPHtmlWebSession session;
    session.SetCookieJar(&jar);
    for (const std::string text : {"a=1", "A=2", "b=3", "a=4; Max-Age=0"})
        session.ParseSetCookie(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
    ASSERT_EQ(jar.GetCount(), 1u);
    EXPECT_EQ(T(jar.GetItem(1).name), "b");
}

TEST(HtmlWebSession, DamagedSetCookieTextsKeepTheJarBounded)
{
    CPArray_T<CPHtmlCookie> jar;
    CPHtmlWebSession session;
    session.SetCookieJar(&jar);
    std::mt19937 random(7);
    const std::string alphabet = "ab=; \"$,Path=Max-Age0\0";
    std::vector<std::string> texts = {"a=\"" + std::string(100000, 'v'), std::string(100000, ';'),
                                      std::string(70000, 'n') + "=v"};
    for (int n = 0; n < 300; ++n) {
        std::string text;
        for (int i = int(random() % 60); i > 0; --i)
            text.push_back(alphabet[random() % alphabet.size()]);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        session.ParseSetCookie(bytes.data(), uint32_t(bytes.size()));
    }
    for (uint32_t i = 1; i <= jar.GetCount(); ++i)
        EXPECT_GT(jar.GetItem(i).name[0], 0);
    Handle header = session.BuildCookieHeader(Str255());
    EXPECT_NE(header, nullptr);
    DisposeHandle(header);
}

TEST(HtmlWebSession, TheJarIsSentAsOneVersionOneHeader)
{
    CPHtmlWebSession session;
    const Str255 address = Str255::FromBytes("http://h/");
    EXPECT_EQ(HandleText(session.BuildRequestHeaders(address)), "(none)");
    CPArray_T<CPHtmlCookie> jar;
    session.SetCookieJar(&jar);
    EXPECT_EQ(HandleText(session.BuildRequestHeaders(address)), "(none)");
    CPHtmlCookie a;
    SetHtmlText(a.name, "a");
    SetHtmlText(a.value, "\"x\"");
    CPHtmlCookie b;
    SetHtmlText(b.name, "b");
    SetHtmlText(b.value, "'y'");
    SetHtmlText(b.path, "/p");
    SetHtmlText(b.domain, "d1");
    CPHtmlCookie c;
    SetHtmlText(c.name, "c");
    c.path[0] = 0;
    session.StoreCookie(a);
    session.StoreCookie(b);
    EXPECT_EQ(HandleText(session.BuildCookieHeader(address)),
              "Cookie:$Version=\"1\";a=\"x\";$Path=/;b='y';$Path=/p;$Domain=d1");
    session.StoreCookie(c);
    Str255 trace;
    EXPECT_EQ(session.GetRequestHeadersText(address, trace).View(),
              "Cookie:$Version=\"1\";a=****;$Path=/;b=****;$Path=/p;$Domain=d1;c=");
}

// The requests, against a server on the loopback interface.
class HtmlWebRequests : public ::testing::Test {
protected:
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }
    Handle Download(const std::string& address)
    {
        CPHtmlWebSession session;
        Handle handle = nullptr;
        session.Download(Str255::FromBytes(address), handle);
        return handle;
    }

    CPScriptedDialogServices mUser;
    LoopbackHttpServer mServer;
};

TEST_F(HtmlWebRequests, PagesAreFetchedWithTheirFormData)
{
    mServer.Serve("/a/page.asp?q=1&n=a+b", "<td>ok</td>");
    mServer.Serve("/a/post.asp", "<td>posted</td>");
    mServer.Serve("/a/missing", "gone", 404);
    CPHtmlWebSession session;
    session.AddInput(Str255::FromBytes("n"), Str255::FromBytes("a b"));
    CPHtmlWebPage page;
    EXPECT_TRUE(session.GetPage(Str255::FromBytes(mServer.Address("/a/page.asp?q=1")), page));
    ASSERT_TRUE(page.Parse());
    EXPECT_EQ(page.GetItemCount(), 1u);
    Str255 url;
    EXPECT_EQ(page.GetURL(url).View(), mServer.Address("/a/page.asp?q=1&n=a+b"));
    EXPECT_TRUE(session.PostPage(Str255::FromBytes(mServer.Address("/a/post.asp")), page));
    EXPECT_EQ(page.GetContent(), "<td>posted</td>");
    EXPECT_TRUE(session.GetPage(Str255::FromBytes(mServer.Address("/a/missing")), page));
    EXPECT_FALSE(page.GetContent().size() > 0);
    ASSERT_TRUE(page.Parse());
    EXPECT_EQ(page.GetItemCount(), 0u);
    const std::vector<std::string> requests = mServer.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].rfind("POST /a/post.asp HTTP/1.0\r\n", 0), 0u);
    EXPECT_EQ(requests[1].substr(requests[1].size() - 5), "n=a+b");
    for (const std::string& request : requests) {
        EXPECT_NE(request.find("\r\nUser-Agent: Virelle\r\n"), std::string::npos);
        EXPECT_EQ(request.find("Cookie"), std::string::npos);
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(HtmlWebRequests, ABrokenAnswerGivesNothingAndTellsTheUser)
{
    mServer.ServeRaw("/cut", "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\npartial");
    mServer.ServeRaw("/reset", "HTTP/1.0 200 OK\r\n\r\n" + std::string(3000, 'r'),
                     LoopbackHttpServer::Ending::kReset);
    mServer.Serve("/big", std::string(17u * 1024u * 1024u, 'b'));
    mServer.Serve("/ok", "body");
    mServer.Serve("/404", "gone", 404);
    EXPECT_EQ(HandleText(Download(mServer.Address("/ok"))), "body");
    EXPECT_EQ(HandleText(Download(mServer.Address("/404"))), "");
    EXPECT_TRUE(Alerts().empty());
    for (const char* path : {"/cut", "/reset", "/big"})
        EXPECT_EQ(Download(mServer.Address(path)), nullptr) << path;
    EXPECT_EQ(Alerts().size(), 3u);
    EXPECT_EQ(Download("file:///etc/passwd"), nullptr);
    EXPECT_EQ(Alerts().size(), 3u); // no address: nothing sent, nothing shown
    CPHtmlWebSession session;
    CPHtmlWebPage page;
    Fill(page, "<td>stale</td>");
    EXPECT_FALSE(session.GetPage(Str255::FromBytes(mServer.Address("/reset")), page));
    EXPECT_TRUE(page.GetContent().empty());
}

TEST_F(HtmlWebRequests, HttpsNeedsATrustedCertificate)
{
    LoopbackHttpServer trusted(LoopbackHttpServer::Security::kTrusted);
    LoopbackHttpServer selfSigned(LoopbackHttpServer::Security::kSelfSigned);
    trusted.Serve("/s", "secure");
    selfSigned.Serve("/s", "secure");
    port::SetTestTrustedCertificates(port::test::GetTestCertificates().authorityPem);
    EXPECT_EQ(HandleText(Download(trusted.Address("/s"))), "secure");
    EXPECT_EQ(Download(selfSigned.Address("/s")), nullptr);
    port::SetTestTrustedCertificates({});
    EXPECT_EQ(Alerts().size(), 1u);
}

} // namespace
