#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the web code: it records every raw request,
// serves scripted answers by path (status, headers, body, redirects, answers cut short or reset
// mid-body) in plain or over TLS with a certificate made at test time. Starts in its constructor
// on a free port and stops in its destructor.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace port::test {

// PEM texts made at test time: an authority, a server certificate that it signed for 127.0.0.1
// and localhost, and a self-signed certificate for the same names.
struct TestCertificates {
    std::string authorityPem;
    std::string serverCertificatePem;
    std::string serverKeyPem;
    std::string selfSignedCertificatePem;
    std::string selfSignedKeyPem;
};

// Made once per test program.
const TestCertificates& GetTestCertificates();

class LoopbackHttpServer {
public:
    enum class Security { kPlain, kTrusted, kSelfSigned };
    enum class Ending {
        kClose, // the whole answer, then the connection closes
        kReset, // the connection is reset right after the answer's bytes
    };

    explicit LoopbackHttpServer(Security security = Security::kPlain);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t GetPort() const { return mPort; }
    // "http://127.0.0.1:port" or "https://..." followed by the path.
    std::string Address(std::string_view path) const;

    // Answers for a request target (path and query); a target with no answer gets 404.
    void Serve(std::string_view target, std::string_view body, int status = 200,
               std::vector<std::string> headers = {});
    void Redirect(std::string_view target, std::string_view location, int status = 302);
    // The bytes as given (status line, headers and body), ended as asked.
    void ServeRaw(std::string_view target, std::string raw, Ending ending = Ending::kClose);

    // An answer that waits, its request recorded, until the next ReleaseLateAnswers or the
    // server's end: a server that answers late. Meanwhile no other connection is served.
    void ServeLate(std::string_view target, std::string_view body);
    void ReleaseLateAnswers();

    std::vector<std::string> Requests() const;

private:
    struct Answer {
        std::string raw;
        Ending ending = Ending::kClose;
        bool late = false;
    };
    void Run();
    void HandleConnection(int socket);

    Security mSecurity;
    int mListenSocket = -1;
    int mStopPipe[2] = {-1, -1};
    uint16_t mPort = 0;
    void* mTlsContext = nullptr;
    mutable std::mutex mMutex;
    std::map<std::string, Answer, std::less<>> mAnswers;
    std::vector<std::string> mRequests;
    std::condition_variable mLateReleased;
    uint32_t mReleases = 0;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace port::test
