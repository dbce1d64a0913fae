#pragma once
// One blocking HTTP request per call, for the web sessions and the script loader: http in
// plain, https with the certificate and the host name always verified, every other scheme
// refused; redirects followed over http and https only, at most 10; the body bounded. The
// answer says how the request ended, so that nothing partial passes for a success.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace port {

inline constexpr uint32_t kHttpMaxBodyBytes = 16u * 1024u * 1024u;
inline constexpr long kHttpMaxRedirects = 10;
inline constexpr long kHttpConnectTimeoutSeconds = 30;
// A transfer slower than this many bytes per second for that long is given up.
inline constexpr long kHttpLowSpeedBytes = 16;
inline constexpr long kHttpLowSpeedSeconds = 60;
// A request with a wait of its own looks for bytes at most this long between two turns of it.
inline constexpr int kHttpTurnMilliseconds = 20;
inline constexpr std::string_view kHttpUserAgent = "Virelle";

// An address taken apart; only http and https addresses are addresses here.
struct HttpAddress {
    std::string scheme; // "http" or "https", in small letters
    std::string host;
    uint16_t port = 0;  // the one written, else the scheme's own
    std::string object; // path and query, at least "/"
};

// False when the text is no http or https address (file:, ftp:, relative, empty, damaged).
bool ParseHttpAddress(std::string_view text, HttpAddress& address);

// The cookies that servers set, kept in memory only (never written to disk) and sent back by
// the requests that share the store, matched by domain, path and Secure.
class HttpCookieStore {
public:
    HttpCookieStore();
    ~HttpCookieStore();
    HttpCookieStore(const HttpCookieStore&) = delete;
    HttpCookieStore& operator=(const HttpCookieStore&) = delete;

    void* GetShareHandle() const { return mShare; }

private:
    void* mShare;
};

struct HttpRequest {
    std::string_view method = "GET"; // "GET" or "POST"
    std::string_view address;
    std::string_view body;              // POST only, sent without a content type
    std::vector<std::string> headers;   // extra header lines, without line ends
    HttpCookieStore* cookies = nullptr; // none: no cookie is kept or sent
    // Called between the turns of the request's wait (at least every kHttpTurnMilliseconds while
    // no byte comes); false stops the request at once (outcome kStopped). None: the request
    // blocks until it ends.
    std::function<bool()> whileWaiting;
};

struct HttpResponse {
    enum class Outcome {
        kComplete,  // the whole answer arrived
        kCut,       // the answer began, then the transfer broke or the length was wrong
        kFailed,    // no usable answer (connection, certificate, redirect, too large, timeout)
        kNoAddress, // the address is no http or https address: nothing was sent
        kStopped,   // the caller's wait stopped it before it ended
    };
    Outcome outcome = Outcome::kFailed;
    int32_t status = 0;
    std::string finalAddress; // after redirects
    std::string errorText;    // for the user, when the outcome is not complete
    std::string headers;      // the final answer's header lines
    std::string body;         // empty unless complete
};

HttpResponse PerformHttpRequest(const HttpRequest& request);

// For tests only: PEM certificates that https requests trust in place of the system's
// authorities (a test's own authority); empty restores the system's.
void SetTestTrustedCertificates(std::string pem);

} // namespace port
