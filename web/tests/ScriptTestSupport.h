#pragma once
// What the script tests share: a script text in memory, a runner whose CallBack records its
// values, and a folder of script files with a scripted user and a counted beep.

#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/MemoryHandles.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "port/net/HttpClient.h"
#include "port/net/Signature.h"
#include "port/net/tests/support/LoopbackHttpServer.h"
#include "port/sys/Beep.h"
#include "port/sys/ProfileStore.h"
#include "web/CPScriptWaitServices.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/CPWebFetchServices.h"
#include "web/SignedWebScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A memory stream holding the text.
class TextStream : public CPHandleStream {
public:
    explicit TextStream(std::string_view text)
        : CPHandleStream(NewHandleFromData(text.data(), uint32_t(text.size())), true)
    {
    }
    std::string Text() const
    {
        HandleLock lock(GetHandle());
        return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(GetHandle()));
    }
};

inline Str255 S(std::string_view utf8)
{
    return Str255::FromUtf8(utf8);
}

// A runner that records each CALLBACK line's values and answers `mStopAtCallBack`.
class RecordingRunner : public CPSimpleScriptRunner {
public:
    using CPSimpleScriptRunner::CPSimpleScriptRunner;

    bool CallBack(CPArray_T<CPSimpleScriptCallBackParam>& params) override
    {
        std::vector<std::pair<std::string, std::string>> line;
        for (uint32_t i = 1; i <= params.GetCount(); ++i) {
            const CPSimpleScriptCallBackParam param = params.GetItem(i);
            line.emplace_back(std::string(PStringView(param.name)), std::string(PStringView(param.value)));
        }
        mCallBacks.push_back(std::move(line));
        return mStopAtCallBack;
    }
    // The variable's value, or "(absent)".
    std::string Variable(std::string_view name) const
    {
        int32_t number = 0;
        Str255 value;
        return GetVariable(S(name), number, value) ? value.ToUtf8() : "(absent)";
    }

    std::vector<std::vector<std::pair<std::string, std::string>>> mCallBacks;
    bool mStopAtCallBack = false;
};

// A test folder of script files, a scripted user, a wait service that records and beeps that
// are counted.
class ScriptFolderTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::SetBeepHook([this] { ++mBeeps; });
    }
    void TearDown() override
    {
        port::SetBeepHook({});
        FileTestFolder::TearDown();
    }

    ScriptLocation Location() const { return ScriptLocation(Folder()); }
    // A runner on the test folder, made at first use (once the folder exists).
    RecordingRunner& Runner()
    {
        if (!mRunner)
            mRunner.emplace(nullptr, Location());
        return *mRunner;
    }
    // A copy, in the test folder, of the files pack in tests/data (a pack is opened for one
    // reader at a time): MAIN.TXT sets Origine, then includes OUTILS\AJOUT.TXT, which sets
    // Ajout; SELF.TXT and SELFDO.TXT each add an x to N, then include or run themselves.
    CPFileSpec FixturePack() const
    {
        std::filesystem::copy_file(std::filesystem::path(VIRELLE_TEST_DATA) / "Scripts.SVP",
                                   Disk("Scripts.SVP"), std::filesystem::copy_options::overwrite_existing);
        return File("Scripts", FourCharLo(".SVP"));
    }
    // Writes the script (UTF-8 in the test, stored as written) and runs it as the first script.
    void Run(RecordingRunner& runner, const std::string& text, const std::string& name = "main.txt")
    {
        Make(name, text);
        runner.RunScript(S(name));
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }

    std::optional<RecordingRunner> mRunner;
    CPScriptedDialogServices mUser;
    CPScriptedWaitServices mWaits;
    int mBeeps = 0;
};

// A script folder with a publisher's key pair, its public key in a profile under a temporary
// configuration folder.
class PublisherKeyTest : public ScriptFolderTest {
protected:
    void SetUp() override
    {
        ScriptFolderTest::SetUp();
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr)
            mPreviousConfig = previous;
        ::setenv("XDG_CONFIG_HOME", Disk("config").string().c_str(), 1);
        mKeys = port::MakeSignatureKeyPair();
        SetKey(mKeys.publicKey);
    }
    void TearDown() override
    {
        if (mPreviousConfig)
            ::setenv("XDG_CONFIG_HOME", mPreviousConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        ScriptFolderTest::TearDown();
    }
    void SetKey(const std::string& key)
    {
        port::ProfileStore(kPublisherKeyCompany, kPublisherKeyProgram)
            .SetBinary(kPublisherKeySection, kPublisherKeyName, key);
    }

    port::SignatureKeyPair mKeys;
    std::optional<std::string> mPreviousConfig;
};

// A publisher's key and the program's own session (the default fetch), trusting the authority
// of the loopback servers' certificates for the test.
class TrustedLoopbackTest : public PublisherKeyTest {
protected:
    void SetUp() override
    {
        PublisherKeyTest::SetUp();
        port::SetTestTrustedCertificates(port::test::GetTestCertificates().authorityPem);
        mPreviousFetch = SetWebFetchServices(nullptr);
    }
    void TearDown() override
    {
        SetWebFetchServices(mPreviousFetch);
        port::SetTestTrustedCertificates({});
        PublisherKeyTest::TearDown();
    }

    CPWebFetchServices* mPreviousFetch = nullptr;
};
