#include "web/ScriptSource.h"
#include "foundation/CPException.h"
#include "foundation/CPFilesPack.h"
#include "port/net/Signature.h"
#include "port/sys/ProfileStore.h"
#include "web/CPWebFetchServices.h"
#include "web/SignedWebScripts.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

class ScriptSources : public ScriptFolderTest {};

TEST_F(ScriptSources, FolderScriptRunsAndAMissingOneRaisesTheSystemMessage)
{
    RecordingRunner runner(nullptr, Location());
    Run(runner, "SET\tNAME=A,VALUE=disque\r\n", "Script.txt");
    EXPECT_EQ(runner.Variable("A"), "disque");
    try {
        runner.RunScript(S("absent.txt"));
        FAIL() << "a missing script file must raise";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), 2);
        EXPECT_EQ(Str255(e.GetMessage()).ToUtf8(), "Une erreur est intervenue !");
    }
}

TEST_F(ScriptSources, PackEntryRunsAndAMissingOneRunsNothing)
{
    CPFilesPack pack(FixturePack(), 64);
    RecordingRunner runner(nullptr, ScriptLocation(&pack, 0));
    runner.RunScript(S("main.txt"));
    EXPECT_EQ(runner.Variable("Origine"), "paquet");
    EXPECT_EQ(runner.Variable("Ajout"), "oui");

    runner.RunScript(S("absent.txt"));
    runner.RunScript(S("OUTILS"));
    EXPECT_EQ(runner.GetScriptCounter(), 3);
    EXPECT_TRUE(mUser.Calls().empty());
}

TEST_F(ScriptSources, TwoSourcesOnOnePackEntryShareItAndGiveItBack)
{
    CPFilesPack pack(FixturePack(), 64);
    const ScriptLocation location(&pack, 0);
    {
        ScriptSource first(location, S("MAIN.TXT").GetPtr());
        ScriptSource second(location, S("main.txt").GetPtr());
        auto* a = static_cast<CPHandleStream*>(first.GetStream());
        auto* b = static_cast<CPHandleStream*>(second.GetStream());
        ASSERT_NE(a->GetHandle(), nullptr);
        EXPECT_EQ(a->GetHandle(), b->GetHandle());
        EXPECT_FALSE(pack.FreeCache(1));
    }
    EXPECT_TRUE(pack.FreeCache(1));
}

// A web location whose scripts come from the fetch double.
class WebScripts : public PublisherKeyTest {
protected:
    static constexpr const char* kBase = "https://scripts.example.test/vrl_pc/scripts/2.0.2/";
    static constexpr const char* kScript = "SCRIPT\tVERS=1.0\r\nSET\tNAME=Cours,VALUE=1.25\r\n";

    // Serves the script and its signature at the base address.
    void Publish(const std::string& name, const std::string& text)
    {
        mWeb.Serve(std::string(kBase) + name, text);
        mWeb.Serve(std::string(kBase) + name + ".sig", port::SignDetached(text, mKeys.secretKey));
    }
    // Runs the script from the web; the refusal's message, or "" when none was raised.
    std::string RunFromWeb(RecordingRunner& runner, const std::string& name = "devises.txt")
    {
        try {
            runner.RunScript(S(name));
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kExceptionMessage);
            return Str255(e.GetMessage()).ToUtf8();
        }
        return "";
    }

    CPScriptedWebFetchServices mWeb;
    RecordingRunner mRunner{nullptr, ScriptLocation(S(kBase).GetPtr())};
};

constexpr const char* kNoSignature = "Script refusé : signature absente ou invalide";

TEST_F(WebScripts, SignedHttpsScriptRuns)
{
    Publish("devises.txt", kScript);
    EXPECT_EQ(RunFromWeb(mRunner), "");
    EXPECT_EQ(mRunner.Variable("Cours"), "1.25");
    EXPECT_EQ(mWeb.Requests(), (std::vector<std::string>{std::string(kBase) + "devises.txt",
                                                         std::string(kBase) + "devises.txt.sig"}));

    // The same rule holds for a script that a web script runs with DO, and for any case of
    // the scheme.
    RecordingRunner upper(nullptr, ScriptLocation(S("HTTPS://scripts.example.test/").GetPtr()));
    const std::string text = "DO\tSCRIPT=b.txt\r\n";
    mWeb.Serve("HTTPS://scripts.example.test/a.txt", text);
    mWeb.Serve("HTTPS://scripts.example.test/a.txt.sig", port::SignDetached(text, mKeys.secretKey));
    mWeb.Serve("HTTPS://scripts.example.test/b.txt", kScript);
    EXPECT_EQ(RunFromWeb(upper, "a.txt"), kNoSignature);
    EXPECT_EQ(upper.Variable("Cours"), "(absent)");
}

TEST_F(WebScripts, InsecureAddressOrMissingKeyIsRefusedBeforeAnyFetch)
{
    RecordingRunner plain(nullptr, ScriptLocation(S("http://scripts.example.test/").GetPtr()));
    mWeb.Serve("http://scripts.example.test/devises.txt", kScript);
    EXPECT_EQ(RunFromWeb(plain), "Script refusé : adresse non sécurisée");

    Publish("devises.txt", kScript);
    for (const std::string& key : {std::string(), mKeys.publicKey.substr(0, 31), mKeys.publicKey + "x"}) {
        SetKey(key);
        EXPECT_EQ(RunFromWeb(mRunner), "Script refusé : aucune clé d'éditeur");
    }
    EXPECT_TRUE(mWeb.Requests().empty());
    EXPECT_EQ(mRunner.Variable("Cours"), "(absent)");
}

TEST_F(WebScripts, BadOrMissingSignatureIsRefused)
{
    const std::string address = std::string(kBase) + "devises.txt";
    const std::string signature = port::SignDetached(kScript, mKeys.secretKey);
    std::string flippedScript = kScript;
    flippedScript[20] ^= 1;
    std::string flippedSignature = signature;
    flippedSignature[0] ^= 1;
    const port::SignatureKeyPair stranger = port::MakeSignatureKeyPair();
    struct Case {
        const char* what;
        std::string script;
        std::optional<std::string> signature;
    };
    const Case cases[] = {
        {"no .sig", kScript, std::nullopt},
        {"63 bytes", kScript, signature.substr(0, 63)},
        {"65 bytes", kScript, signature + "x"},
        {"flipped script", flippedScript, signature},
        {"flipped signature", kScript, flippedSignature},
        {"another publisher", kScript, port::SignDetached(kScript, stranger.secretKey)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPScriptedWebFetchServices web;
        web.Serve(address, c.script);
        if (c.signature)
            web.Serve(address + ".sig", *c.signature);
        RecordingRunner runner(nullptr, ScriptLocation(S(kBase).GetPtr()));
        EXPECT_EQ(RunFromWeb(runner), kNoSignature);
        EXPECT_EQ(runner.Variable("Cours"), "(absent)");
    }
}

TEST_F(WebScripts, FailedFetchRunsNothing)
{
    const std::string address = std::string(kBase) + "devises.txt";
    const std::string signature = port::SignDetached(kScript, mKeys.secretKey);
    struct Case {
        const char* what;
        CPWebFetchResult answer;
    };
    const Case cases[] = {
        {"cut body", {CPWebFetchResult::Outcome::kCut, 200, address, std::string(kScript).substr(0, 20), ""}},
        {"404", {CPWebFetchResult::Outcome::kComplete, 404, address, kScript, ""}},
        {"no answer", {CPWebFetchResult::Outcome::kFailed, 0, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPScriptedWebFetchServices web;
        web.Answer(address, c.answer);
        web.Serve(address + ".sig", signature);
        RecordingRunner runner(nullptr, ScriptLocation(S(kBase).GetPtr()));
        EXPECT_EQ(RunFromWeb(runner), "");
        EXPECT_EQ(runner.Variable("Cours"), "(absent)");
        EXPECT_EQ(web.Requests().size(), 1u);
    }
    // A script that a redirect brought over http is refused as such, its signature not asked.
    {
        CPScriptedWebFetchServices web;
        web.Answer(address,
                   {CPWebFetchResult::Outcome::kComplete, 200, "http://ailleurs.test/x", kScript, ""});
        web.Serve(address + ".sig", signature);
        RecordingRunner runner(nullptr, ScriptLocation(S(kBase).GetPtr()));
        EXPECT_EQ(RunFromWeb(runner), "Script refusé : adresse non sécurisée");
        EXPECT_EQ(web.Requests().size(), 1u);
    }
    // A signature reached only through a redirect to http is no signature.
    CPScriptedWebFetchServices web;
    web.Serve(address, kScript);
    web.Answer(address + ".sig",
               {CPWebFetchResult::Outcome::kComplete, 200, "http://ailleurs.test/s", signature, ""});
    RecordingRunner runner(nullptr, ScriptLocation(S(kBase).GetPtr()));
    EXPECT_EQ(RunFromWeb(runner), kNoSignature);
}

} // namespace
