/*
 * Runs one HTTP or HTTPS request through libcurl and turns the way it ended into an HttpResponse.
 * The address is parsed first, so another scheme is refused before a transfer is set up. Two
 * callbacks gather body and headers in a Transfer, while the request runs in one blocking call or
 * in turns with the caller's wait. The body is handed over only when curl reports success.
 */
#include "port/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string>

namespace port {
namespace {

// Shared by all requests and read without a lock, so set it while no request runs on another
// thread.
std::string sTestCertificates;

void InitCurlOnce()
{
    // Runs before curl makes its first handle: the address parser and the cookie store both come
    // here first, and a request gets here through the parser.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// What the two callbacks share with PerformHttpRequest. The flag is needed because curl reports a
// refusal by WriteBody as a mere write error.
struct Transfer {
    std::string body;
    std::string headers;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Curl delivers the body in pieces, so the limit is checked against the sum. With 16777000
    // bytes held, a piece of 216 just reaches 16777216 and is kept; one of 217 is refused whole.
    if (transfer->body.size() + bytes > kHttpMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with an error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* context)
{
    // Curl passes one whole header line per call, status line included, so looking at the start of
    // the line is enough to see a new answer begin.
    auto* transfer = static_cast<Transfer*>(context);
    const std::string_view line(data, size * count);
    // A redirect starts the headers of the next answer again.
    if (line.rfind("HTTP/", 0) == 0)
        transfer->headers.clear();
    transfer->headers.append(line);
    return size * count;
}

// What the person is told of a failed transfer: French texts that name the problem, never the
// library's own English ones.
std::string FailureText(CURLcode code)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
        return "Le certificat du serveur n'est pas reconnu : la connexion n'est pas sûre et a été refusée";
    case CURLE_SSL_CONNECT_ERROR:
        return "La connexion sécurisée au serveur a échoué";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Serveur introuvable : vérifiez l'adresse et l'accès à Internet";
    case CURLE_COULDNT_CONNECT:
        return "Connexion impossible au serveur";
    case CURLE_OPERATION_TIMEDOUT:
        return "Le serveur ne répond pas";
    case CURLE_TOO_MANY_REDIRECTS:
        return "Le serveur renvoie vers trop d'adresses successives";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "Le serveur renvoie vers une adresse qui n'est ni http ni https";
    // A broken connection comes under several codes: a partial file is a body shorter than its
    // announced length, "got nothing" a server that closed without answering.
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return "La connexion au serveur a été interrompue";
    default:
        return "La connexion au serveur a échoué (code " + std::to_string(static_cast<int>(code)) + ")";
    }
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The transfer driven in turns, the caller's wait between them; `stopped` when it said stop. The
// easy handle leaves the multi handle however the turns end, the wait's exceptions included.
CURLcode PerformInTurns(CURL* easy, const std::function<bool()>& whileWaiting, bool& stopped)
{
    // Undoes the setup on each way out, in the order curl asks for: the easy handle is removed
    // first, then the multi handle is freed. The easy handle itself stays the caller's.
    struct Multi {
        CURLM* handle;
        CURL* easy;
        bool added = false;
        ~Multi()
        {
            if (added)
                curl_multi_remove_handle(handle, easy);
            if (handle != nullptr)
                curl_multi_cleanup(handle);
        }
    } multi{curl_multi_init(), easy};
    if (multi.handle == nullptr || curl_multi_add_handle(multi.handle, easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    multi.added = true;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.handle, &running) != CURLM_OK)
            return CURLE_RECV_ERROR;
        // No transfer is running any more, so it has ended, well or badly; how it ended is known
        // only from the message queue.
        if (running == 0) {
            CURLcode result = CURLE_OK;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.handle, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            return result;
        }
        // Returns early when the connection has something to do, so 20 ms is the longest pause,
        // not a fixed delay.
        curl_multi_poll(multi.handle, nullptr, 0, kHttpTurnMilliseconds, nullptr);
        // Asked only after a poll: a transfer that ends in the first turn never calls the wait.
        // The code returned here says nothing, so the caller must look at `stopped` first.
        if (!whileWaiting()) {
            stopped = true;
            return CURLE_OK;
        }
    }
}

} // namespace

bool ParseHttpAddress(std::string_view text, HttpAddress& address)
{
    InitCurlOnce();
    // Curl reads a C string and would stop at an embedded NUL, judging a shorter address than the
    // one given.
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return false;
    CURLU* url = curl_url();
    if (url == nullptr)
        return false;
    const std::string copy(text);
    bool ok = curl_url_set(url, CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK;
    // All start null because the chain below stops at the first failure, and the frees at the end
    // run over all five regardless.
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    char* path = nullptr;
    char* query = nullptr;
    ok = ok && curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
         curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
         curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
         curl_url_get(url, CURLUPART_PATH, &path, 0) == CURLUE_OK;
    // A missing query is no failure: the pointer just stays null.
    if (ok)
        curl_url_get(url, CURLUPART_QUERY, &query, 0);
    if (ok) {
        address.scheme = Lower(scheme);
        ok = (address.scheme == "http" || address.scheme == "https") && host[0] != '\0';
    }
    if (ok) {
        address.host = host;
        // Curl has already checked the port, so the text is a number that fits 16 bits.
        address.port = static_cast<uint16_t>(std::stoul(port));
        address.object = path;
        if (address.object.empty())
            address.object = "/";
        if (query != nullptr)
            address.object.append("?").append(query);
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_free(path);
    curl_free(query);
    curl_url_cleanup(url);
    return ok;
}

// Only cookies are shared, not connections. No lock callbacks are set, so one store must not serve
// requests on two threads at once. If curl gives no share, requests run without cookies.
HttpCookieStore::HttpCookieStore() : mShare(nullptr)
{
    InitCurlOnce();
    CURLSH* share = curl_share_init();
    if (share != nullptr)
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    mShare = share;
}

// Curl refuses to free a share still in use, so the store must outlive the requests that use it.
HttpCookieStore::~HttpCookieStore()
{
    if (mShare != nullptr)
        curl_share_cleanup(static_cast<CURLSH*>(mShare));
}

void SetTestTrustedCertificates(std::string pem)
{
    sTestCertificates = std::move(pem);
}

HttpResponse PerformHttpRequest(const HttpRequest& request)
{
    HttpResponse response;
    HttpAddress address;
    if (!ParseHttpAddress(request.address, address)) {
        response.outcome = HttpResponse::Outcome::kNoAddress;
        return response;
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        response.errorText = "Impossible d'accéder à Internet";
        return response;
    }
    CURL* e = easy.get();
    const std::string url(request.address);
    const std::string agent(kHttpUserAgent);
    Transfer transfer;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kHttpMaxRedirects);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // Two separate checks: the first is the certificate's chain, the second, at 2, that it names
    // the host asked for.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kHttpConnectTimeoutSeconds);
    // There is no limit on the total time: a long answer may go on while it keeps above this
    // speed.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kHttpLowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kHttpLowSpeedSeconds);
    // Refuses a too large announced length before the body is read; WriteBody catches bodies whose
    // length was not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    curl_blob trusted{};
    if (!sTestCertificates.empty()) {
        trusted.data = sTestCertificates.data();
        trusted.len = sTestCertificates.size();
        trusted.flags = CURL_BLOB_COPY;
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &trusted);
        // Without this the system's certificate folder could still be trusted beside the test
        // authority.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    if (request.cookies != nullptr && request.cookies->GetShareHandle() != nullptr) {
        curl_easy_setopt(e, CURLOPT_SHARE, request.cookies->GetShareHandle());
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, ""); // the engine on, nothing read from disk
    }
    // No accepted types and no content type, as the pages' servers have always been asked.
    curl_slist* list = curl_slist_append(nullptr, "Accept:");
    // A name with nothing after the colon removes a header curl would add itself, here the form
    // type it gives a POST.
    list = curl_slist_append(list, "Content-Type:");
    for (const std::string& header : request.headers) {
        // A line end inside a header would start another header line, so such an entry is left out
        // and the request goes on.
        if (header.find_first_of("\r\n") == std::string::npos)
            list = curl_slist_append(list, header.c_str());
    }
    // Curl keeps only the pointer to this list, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, ListDeleter> headers(list);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    // Any other method text is sent as a GET and its body ignored. The size is given because the
    // body is a view without a closing NUL; curl does not copy it.
    if (request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    }

    bool stopped = false;
    const CURLcode code = request.whileWaiting ? PerformInTurns(e, request.whileWaiting, stopped)
                                               : curl_easy_perform(e);
    if (stopped) {
        response.outcome = HttpResponse::Outcome::kStopped;
        return response;
    }
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &effective);
    response.status = static_cast<int32_t>(status);
    response.finalAddress = effective != nullptr ? effective : url;
    response.headers = std::move(transfer.headers);
    // Complete speaks of the transfer, not of the HTTP status: a 404 page that arrived whole ends
    // here too.
    if (code == CURLE_OK) {
        response.outcome = HttpResponse::Outcome::kComplete;
        response.body = std::move(transfer.body);
        return response;
    }
    // Must come before the choice below, where a status already received would make it a cut
    // answer.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpResponse::Outcome::kFailed;
        response.errorText = "Réponse trop volumineuse";
        return response;
    }
    // Status 200 with 9 of 100 announced bytes is a cut; a refused connection has status 0 and
    // failed. An endless redirect has a status too, but no usable answer, hence the two
    // exceptions.
    response.outcome = status > 0 && code != CURLE_TOO_MANY_REDIRECTS && code != CURLE_UNSUPPORTED_PROTOCOL
                           ? HttpResponse::Outcome::kCut
                           : HttpResponse::Outcome::kFailed;
    response.errorText = FailureText(code);
    return response;
}

} // namespace port
