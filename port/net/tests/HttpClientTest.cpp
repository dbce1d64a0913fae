/*
 * Drives the HTTP client against small servers on the local machine, in http and https. Each test
 * prepares answers by path, sends requests, then checks the response and, where the sent bytes
 * matter, the requests the server recorded. The https tests change the process-wide trusted
 * certificates through a scoped object, so the point where it is declared decides which requests
 * trust the test authority.
 */
#include "port/net/HttpClient.h"
#include "port/net/tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using port::HttpRequest;
using port::HttpResponse;
using port::test::LoopbackHttpServer;
using Outcome = port::HttpResponse::Outcome;

// Trusts the test authority while it lives.
class TrustTestAuthority {
public:
    // The destructor puts the system's authorities back even when an ASSERT leaves the test early,
    // so the next test starts without this trust.
    TrustTestAuthority() { port::SetTestTrustedCertificates(port::test::GetTestCertificates().authorityPem); }
    ~TrustTestAuthority() { port::SetTestTrustedCertificates({}); }
};

HttpResponse Get(const std::string& address, port::HttpCookieStore* cookies = nullptr)
{
    // The request only views the address, which is fine here because the call blocks while the
    // parameter lives.
    HttpRequest request;
    request.address = address;
    request.cookies = cookies;
    return port::PerformHttpRequest(request);
}

TEST(HttpAddress, OnlyHttpAndHttpsAreAddresses)
{
    port::HttpAddress address;
    // One address shows each rule: the scheme is lowered, the host keeps its capitals, the written
    // port wins and the fragment goes.
    ASSERT_TRUE(port::ParseHttpAddress("HTTP://Example.org:8080/a/b?q=1#f", address));
    EXPECT_EQ(address.scheme, "http");
    EXPECT_EQ(address.host, "Example.org");
    EXPECT_EQ(address.port, 8080);
    EXPECT_EQ(address.object, "/a/b?q=1");
    ASSERT_TRUE(port::ParseHttpAddress("https://h", address));
    EXPECT_EQ(address.port, 443);
    EXPECT_EQ(address.object, "/");
    // Covers no text at all, foreign schemes, relative paths and an http address without a host.
    for (const char* refused : {"", "file:/etc/passwd", "file:///etc/passwd", "ftp://h/x", "c.html", "/a/b",
                                "http://", "javascript:alert(1)"})
        EXPECT_FALSE(port::ParseHttpAddress(refused, address)) << refused;
}

TEST(HttpClient, SendsHttp10WithTheProgramsAgentAndNoContentType)
{
    LoopbackHttpServer server;
    server.Serve("/page?a=1", "hello");
    const HttpResponse got = Get(server.Address("/page?a=1"));
    EXPECT_EQ(got.outcome, Outcome::kComplete);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hello");
    HttpRequest post;
    // Named rather than passed as a temporary, since post.address is a view and would outlive the
    // text.
    const std::string address = server.Address("/form");
    post.method = "POST";
    post.address = address;
    post.body = "a=1&b=x+y";
    const HttpResponse posted = port::PerformHttpRequest(post);
    // Nothing is served at this path, hence the 404; the test is about the bytes sent.
    EXPECT_EQ(posted.status, 404);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("GET /page?a=1 HTTP/1.0\r\n", 0), 0u);
    EXPECT_NE(requests[0].find("\r\nUser-Agent: Virelle\r\n"), std::string::npos);
    EXPECT_EQ(requests[0].find("Cookie"), std::string::npos);
    EXPECT_EQ(requests[1].rfind("POST /form HTTP/1.0\r\n", 0), 0u);
    EXPECT_EQ(requests[1].find("Content-Type"), std::string::npos);
    // The form text is 9 characters long, so it must be the very end of the request.
    EXPECT_EQ(requests[1].substr(requests[1].size() - 9), "a=1&b=x+y");
}

TEST(HttpClient, OtherSchemesSendNothing)
{
    // The outcome comes from the address parser, before a curl handle exists.
    EXPECT_EQ(Get("file:///etc/passwd").outcome, Outcome::kNoAddress);
    EXPECT_EQ(Get("ftp://127.0.0.1/x").outcome, Outcome::kNoAddress);
}

TEST(HttpClient, BrokenAnswersAreNeverComplete)
{
    LoopbackHttpServer server;
    // Announces 100 bytes but sends 9, so a status of 200 alone must not count as success.
    server.ServeRaw("/short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    server.ServeRaw("/reset", "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(5000, 'x'),
                    LoopbackHttpServer::Ending::kReset);
    // 17 MiB, one more than the client accepts.
    server.Serve("/huge", std::string(port::kHttpMaxBodyBytes + 1024 * 1024, 'y'));
    // Points to itself, so only the redirect limit ends it.
    server.Redirect("/loop", "/loop");
    server.Redirect("/file", "file:///etc/passwd");
    for (const char* path : {"/short", "/reset", "/huge", "/loop", "/file"}) {
        const HttpResponse got = Get(server.Address(path));
        // Only "not complete" is asked, as these cases end differently: cut for a short body,
        // failed for the size and the redirects.
        EXPECT_NE(got.outcome, Outcome::kComplete) << path;
        EXPECT_TRUE(got.body.empty()) << path;
        EXPECT_FALSE(got.errorText.empty()) << path;
    }
    // Nothing listens on a closed server's port.
    std::string closed;
    {
        // Leaving the block destroys the server but keeps its address, which gives a port that
        // refuses connections.
        LoopbackHttpServer gone;
        closed = gone.Address("/");
    }
    EXPECT_EQ(Get(closed).outcome, Outcome::kFailed);
}

// A server that answers late, over http and https: the caller's wait runs between the turns of
// the request and stops it at once when it says so, the server still holding its answer; a wait
// that goes on gets the whole answer once the server sends it.
TEST(HttpClient, ARequestWithAWaitTurnsUntilItEndsOrIsStopped)
{
    const TrustTestAuthority trust;
    for (const auto security : {LoopbackHttpServer::Security::kPlain, LoopbackHttpServer::Security::kTrusted}) {
        SCOPED_TRACE(security == LoopbackHttpServer::Security::kPlain ? "http" : "https");
        for (const bool stop : {true, false}) {
            LoopbackHttpServer server(security);
            server.ServeLate("/late", "at last");
            const std::string address = server.Address("/late");
            HttpRequest request;
            request.address = address;
            // Counts the calls of the wait, to prove that it ran at least once.
            int turns = 0;
            bool released = false;
            // Called on the thread that performs the request, between its turns. The first calls
            // may come before the server has read anything, so they just go on; acting earlier
            // would not test a request the server already holds.
            request.whileWaiting = [&] {
                ++turns;
                // Once the server holds the request: stopped, or let the answer come.
                if (server.Requests().empty())
                    return true;
                if (stop)
                    return false;
                // The wait may be called again before the answer arrives, so the release is done
                // once.
                if (!released)
                    server.ReleaseLateAnswers();
                released = true;
                return true;
            };
            const HttpResponse got = port::PerformHttpRequest(request);
            EXPECT_GE(turns, 1);
            if (stop) {
                EXPECT_EQ(got.outcome, Outcome::kStopped);
                EXPECT_TRUE(got.body.empty());
            } else {
                EXPECT_EQ(got.outcome, Outcome::kComplete);
                EXPECT_EQ(got.body, "at last");
            }
            // Exactly one request, so turning did not send it again.
            EXPECT_EQ(server.Requests().size(), 1u);
        }
    }
    // The wait of a request that fails at once is the same request's: it fails as without one.
    std::string closed;
    {
        LoopbackHttpServer gone;
        closed = gone.Address("/");
    }
    // A refused connection must give the same outcome and text through the turns as through the
    // blocking call, so the transfer's own code has to come out of the message queue.
    HttpRequest request;
    request.address = closed;
    request.whileWaiting = [] { return true; };
    const HttpResponse got = port::PerformHttpRequest(request);
    EXPECT_EQ(got.outcome, Outcome::kFailed);
    EXPECT_EQ(got.errorText, "Connexion impossible au serveur");
}

TEST(HttpClient, RedirectsAreFollowedAndTheFinalAddressKept)
{
    LoopbackHttpServer server;
    server.Redirect("/old", "/new");
    server.Serve("/new", "moved");
    const HttpResponse got = Get(server.Address("/old"));
    EXPECT_EQ(got.outcome, Outcome::kComplete);
    EXPECT_EQ(got.body, "moved");
    // The address after the redirect, not the one asked for.
    EXPECT_EQ(got.finalAddress, server.Address("/new"));
}

TEST(HttpClient, HttpsNeedsATrustedCertificateForTheHost)
{
    LoopbackHttpServer trusted(LoopbackHttpServer::Security::kTrusted);
    trusted.Serve("/s", "secret");
    LoopbackHttpServer selfSigned(LoopbackHttpServer::Security::kSelfSigned);
    selfSigned.Serve("/s", "secret");
    // Must stay ahead of the trust object below: the same server and path fail here and succeed
    // after it.
    EXPECT_EQ(Get(trusted.Address("/s")).outcome, Outcome::kFailed); // the system does not know the test CA
    const TrustTestAuthority trust;
    const HttpResponse got = Get(trusted.Address("/s"));
    EXPECT_EQ(got.outcome, Outcome::kComplete);
    EXPECT_EQ(got.body, "secret");
    // Trusting the test authority must not open the door to a certificate that it did not sign.
    EXPECT_EQ(Get(selfSigned.Address("/s")).outcome, Outcome::kFailed);
}

TEST(HttpClient, FailuresAreToldInFrench)
{
    // An untrusted certificate says so, in the person's language, never in the library's.
    LoopbackHttpServer selfSigned(LoopbackHttpServer::Security::kSelfSigned);
    selfSigned.Serve("/s", "secret");
    const HttpResponse untrusted = Get(selfSigned.Address("/s"));
    EXPECT_EQ(untrusted.outcome, Outcome::kFailed);
    // The text is checked in two parts around the verb's subject, so that both the thing at fault
    // and the reason are named.
    EXPECT_NE(untrusted.errorText.find("certificat du serveur"), std::string::npos) << untrusted.errorText;
    EXPECT_NE(untrusted.errorText.find("n'est pas reconnu"), std::string::npos) << untrusted.errorText;
    // Curl's own messages often speak of SSL; finding it would mean that one came through.
    EXPECT_EQ(untrusted.errorText.find("SSL"), std::string::npos) << untrusted.errorText;

    std::string closed;
    {
        LoopbackHttpServer gone;
        closed = gone.Address("/");
    }
    const HttpResponse refused = Get(closed);
    EXPECT_NE(refused.errorText.find("Connexion impossible"), std::string::npos) << refused.errorText;
}

TEST(HttpClient, TheTlsServerOutlivesClientsThatAbandonALargeBody)
{
    // Each of the 20 clients gives up because 17 MiB is over the limit, closing the connection
    // while the server may still be writing. The small page fetched last shows that the server
    // kept working.
    LoopbackHttpServer server(LoopbackHttpServer::Security::kTrusted);
    server.Serve("/huge", std::string(port::kHttpMaxBodyBytes + 1024 * 1024, 'y'));
    server.Serve("/s", "still here");
    const TrustTestAuthority trust;
    for (int run = 0; run < 20; ++run)
        EXPECT_NE(Get(server.Address("/huge")).outcome, Outcome::kComplete) << run;
    EXPECT_EQ(Get(server.Address("/s")).body, "still here");
}

TEST(HttpCookieStore, CookiesGoBackToTheirHostOnly)
{
    LoopbackHttpServer server;
    server.Serve("/set", "ok", 200, {"Set-Cookie: sid=abc; Path=/"});
    server.Serve("/next", "ok");
    // The same server under another host name: cookies follow host names, not ports.
    std::string otherHost = server.Address("/next");
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
    port::HttpCookieStore store;
    Get(server.Address("/set"), &store);
    Get(server.Address("/next"), &store);
    Get(otherHost, &store);
    Get(server.Address("/next")); // no store: nothing kept or sent
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Requests are in sending order: 0 received the cookie, 1 must return it, 2 went to the other
    // host name and 3 had no store.
    EXPECT_NE(requests[1].find("\r\nCookie: sid=abc\r\n"), std::string::npos);
    EXPECT_EQ(requests[2].find("Cookie"), std::string::npos);
    EXPECT_EQ(requests[3].find("Cookie"), std::string::npos);
}

} // namespace
