#pragma once
// How the script sources reach the web: one HTTP GET of an address, answering how it ended, the
// status, the address finally reached after redirects and the whole body. The default is a web
// session's download (certificates and host names verified, redirects over http and https only,
// its own report of a failure to the user); tests install CPScriptedWebFetchServices.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CPWebFetchResult {
    enum class Outcome {
        kComplete, // the whole answer arrived
        kCut,      // the connection ended before the whole body
        kFailed,   // no answer (connection, certificate, refused redirect)
    };
    Outcome outcome = Outcome::kFailed;
    int32_t status = 0;       // the HTTP status of the answer
    std::string finalAddress; // where the answer came from
    std::string body;
    std::string errorText; // a cut or failed answer: what the user was told (Windows-1252)
};

class CPWebFetchServices {
public:
    virtual ~CPWebFetchServices() = default;

    // The address is 8-bit text as the scripts hold it.
    virtual CPWebFetchResult Fetch(std::string_view address) = 0;
};

// Not owned; none restores the default, a web session's download (CPHtmlSessionFetchServices).
// Answers the services installed before.
CPWebFetchServices* SetWebFetchServices(CPWebFetchServices* services);
CPWebFetchServices& GetWebFetchServices();

// The test double: answers from a table of addresses (an address it does not know answers 404)
// and records every address asked. Installs itself while it lives.
class CPScriptedWebFetchServices : public CPWebFetchServices {
public:
    CPScriptedWebFetchServices();
    ~CPScriptedWebFetchServices() override;
    CPScriptedWebFetchServices(const CPScriptedWebFetchServices&) = delete;
    CPScriptedWebFetchServices& operator=(const CPScriptedWebFetchServices&) = delete;

    // A complete answer with that status, from the address itself.
    void Serve(std::string_view address, std::string_view body, int32_t status = 200);
    // Any answer, as the session would give it.
    void Answer(std::string_view address, CPWebFetchResult result);

    CPWebFetchResult Fetch(std::string_view address) override;

    const std::vector<std::string>& Requests() const { return mRequests; }

private:
    std::map<std::string, CPWebFetchResult, std::less<>> mAnswers;
    std::vector<std::string> mRequests;
    CPWebFetchServices* mPrevious;
};
