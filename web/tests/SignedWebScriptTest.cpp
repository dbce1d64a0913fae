/*
 * Serves one small script from loopback servers and checks whether it ran, ran nothing or was
 * refused. Publish puts the script and a detached signature on a server, made with the key pair
 * whose public half the fixture stored in the profile; RunFrom then runs it in a fresh runner and
 * turns the outcome into a string.
 */
#include "foundation/CPException.h"
#include "port/net/HttpClient.h"
#include "port/net/Signature.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "port/sys/ProfileStore.h"
#include "web/CPWebFetchServices.h"
#include "web/SignedWebScripts.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace signedwebscripttest {

namespace {

using port::test::LoopbackHttpServer;

constexpr const char* kScript = "SCRIPT\tVERS=1.0\r\nSET\tNAME=Cours,VALUE=1.25\r\n";

// Scripts served over TLS by a loopback server whose authority the client trusts for the test,
// fetched by the program's own session (the default fetch).
class SignedScriptsOverTls : public TrustedLoopbackTest {
protected:
    // The served and the signed text are separate, so that a test can publish a signature that
    // covers other bytes.
    void Publish(LoopbackHttpServer& server, const std::string& text, const std::string& signedText)
    {
        server.Serve("/s/devises.txt", text);
        server.Serve("/s/devises.txt.sig", port::SignDetached(signedText, mKeys.secretKey));
    }
    // Runs devises.txt from the server's /s/ folder: the refusal, or "ran" / "nothing ran".
    std::string RunFrom(const LoopbackHttpServer& server)
    {
        RecordingRunner runner(nullptr, ScriptLocation(S(server.Address("/s/")).GetPtr()));
        try {
            runner.RunScript(S("devises.txt"));
        } catch (const CPException& e) {
            return Str255(e.GetMessage()).ToUtf8();
        }
        // Cours is set only by the script's SET line, so 1.25 proves that it ran; a run that ends
        // without an exception but without Cours gives "nothing ran".
        return runner.Variable("Cours") == "1.25" ? "ran" : "nothing ran";
    }
};

constexpr const char* kNoSignature = "Script refusé : signature absente ou invalide";

TEST_F(SignedScriptsOverTls, OnlyASignedScriptFromATrustedHttpsServerRuns)
{
    LoopbackHttpServer secure(LoopbackHttpServer::Security::kTrusted);
    Publish(secure, kScript, kScript);
    EXPECT_EQ(RunFrom(secure), "ran");

    LoopbackHttpServer plain;
    Publish(plain, kScript, kScript);
    EXPECT_EQ(RunFrom(plain), "Script refusé : adresse non sécurisée");
    // The refusal comes from the address alone, before any request is sent.
    EXPECT_TRUE(plain.Requests().empty());

    LoopbackHttpServer selfSigned(LoopbackHttpServer::Security::kSelfSigned);
    Publish(selfSigned, kScript, kScript);
    // A failed TLS connection throws nothing out of RunScript, unlike a refusal.
    EXPECT_EQ(RunFrom(selfSigned), "nothing ran");
    EXPECT_EQ(Alerts().size(), 1u); // the session told the user

    LoopbackHttpServer unsigned_(LoopbackHttpServer::Security::kTrusted);
    unsigned_.Serve("/s/devises.txt", kScript);
    EXPECT_EQ(RunFrom(unsigned_), kNoSignature);

    LoopbackHttpServer badSignature(LoopbackHttpServer::Security::kTrusted);
    // The signature itself is genuine, but for a text one line longer than the served one.
    Publish(badSignature, kScript, std::string(kScript) + "SET\tNAME=X,VALUE=1\r\n");
    EXPECT_EQ(RunFrom(badSignature), kNoSignature);
}

TEST_F(SignedScriptsOverTls, ARedirectToHttpIsRefused)
{
    // The plain server holds a good script and signature, so only the redirect to http can cause
    // the refusal.
    LoopbackHttpServer plain;
    Publish(plain, kScript, kScript);
    LoopbackHttpServer secure(LoopbackHttpServer::Security::kTrusted);
    secure.Redirect("/s/devises.txt", plain.Address("/s/devises.txt"));
    secure.Serve("/s/devises.txt.sig", port::SignDetached(kScript, mKeys.secretKey));
    EXPECT_EQ(RunFrom(secure), "Script refusé : adresse non sécurisée");

    // Here the script stays on https and only its signature moves, which counts as no signature
    // rather than as a bad address.
    LoopbackHttpServer signatureMoved(LoopbackHttpServer::Security::kTrusted);
    signatureMoved.Serve("/s/devises.txt", kScript);
    signatureMoved.Redirect("/s/devises.txt.sig", plain.Address("/s/devises.txt.sig"));
    EXPECT_EQ(RunFrom(signatureMoved), kNoSignature);
}

} // namespace

}  // namespace signedwebscripttest
