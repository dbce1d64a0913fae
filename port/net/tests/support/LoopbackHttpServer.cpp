/*
 * Runs a scripted HTTP server on one background thread, which serves one connection at a time. The
 * constructor prepares TLS if asked, binds a loopback port, then starts Run, which polls the
 * listening socket together with a stop pipe. Each accepted socket goes to HandleConnection, which
 * reads the request, records it, looks up the answer by target and writes it before closing. The
 * test's threads script answers and read the recorded requests under mMutex, which the server
 * thread also takes. The destructor wakes whichever wait the thread is in, joins it, and only then
 * releases what it used.
 */
#include "port/net/tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace port::test {
namespace {

// Takes a SIGPIPE that a write to a gone client left pending on this thread.
void DiscardPendingPipeSignal()
{
    // The zero timeout makes sigtimedwait answer at once, so the loop ends as soon as nothing is
    // pending. The signal must already be blocked in this thread, as Run does; otherwise it would
    // be delivered instead of waiting here.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
    }
}

// Lets a unique_ptr own the OpenSSL object, so it is released even when a later Require throws.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

// Turns a failed setup step into an exception, so a test stops at the step that failed rather than
// at a puzzling connection error later.
void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    // The context tells OpenSSL which certificates the extension text refers to: "hash", for one,
    // is computed from the subject's public key, so the key must be set before this is called.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    // X509_add_ext stores a copy, at the end of the list for -1, so the extension made here is
    // still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `subjectKey` named `commonName`, signed by `issuerKey` (itself when null).
Certificate NewCertificate(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                           bool authority, long serial)
{
    Certificate certificate(X509_new());
    X509* c = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Valid from one hour ago until seven days ahead, so a small step back of the clock does not
    // make a new certificate "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 7L * 24 * 3600);
    X509_set_pubkey(c, subjectKey);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // The issuer name is copied, so a self-signed certificate needs its own subject name complete
    // before this line.
    X509_set_issuer_name(c, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : c;
    if (authority) {
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        // Clients match the address they connect to against these names, and an IP address needs
        // an IP entry of its own.
        AddExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
    }
    AddExtension(c, signer, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all the fields above; a change after it
    // would break verification. X509_sign answers the signature's size, hence the test for above
    // 0.
    Require(X509_sign(c, issuerKey != nullptr ? issuerKey : subjectKey, EVP_sha256()) > 0, "sign");
    return certificate;
}

std::string CertificatePem(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    // The data pointer leads into the BIO's own memory, so the text is copied into the string
    // before the BIO is freed.
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

std::string KeyPem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted and NewServerContext can read it back
    // without a password.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

// Makes three keys and three certificates. A client that trusts authorityPem accepts the server
// certificate through its signature; the self-signed one has the same name but no link to that
// authority, so the same client refuses it.
TestCertificates MakeTestCertificates()
{
    TestCertificates made;
    const Key authorityKey = NewKey();
    const Certificate authority =
        NewCertificate(authorityKey.get(), "Virelle test authority", nullptr, nullptr, true, 1);
    const Key serverKey = NewKey();
    const Certificate server =
        NewCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(), false, 2);
    const Key selfKey = NewKey();
    const Certificate self = NewCertificate(selfKey.get(), "127.0.0.1", nullptr, nullptr, false, 3);
    made.authorityPem = CertificatePem(authority.get());
    made.serverCertificatePem = CertificatePem(server.get());
    made.serverKeyPem = KeyPem(serverKey.get());
    made.selfSignedCertificatePem = CertificatePem(self.get());
    made.selfSignedKeyPem = KeyPem(selfKey.get());
    return made;
}

SSL_CTX* NewServerContext(const std::string& certificatePem, const std::string& keyPem)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    Require(context != nullptr, "context");
    // The BIO reads straight from the string without copying it, so it is freed before the string
    // can go away.
    BIO* certificateBio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
    X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    BIO_free(certificateBio);
    BIO* keyBio = BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    Require(certificate != nullptr && key != nullptr, "read");
    Require(SSL_CTX_use_certificate(context, certificate) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1,
            "use");
    // The context holds its own references to the certificate and key by now, so the local ones
    // are given up here.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

// One connection, plain or TLS, read and written whole.
class Connection {
public:
    // Does the TLS handshake at once when a context is given; a failed one only sets mBroken,
    // which the caller must check before reading or writing. The socket is borrowed:
    // HandleConnection closes it after this object is gone.
    Connection(int socket, SSL_CTX* context) : mSocket(socket)
    {
        if (context == nullptr)
            return;
        mSsl = SSL_new(context);
        SSL_set_fd(mSsl, socket);
        if (SSL_accept(mSsl) != 1)
            mBroken = true;
    }
    ~Connection()
    {
        if (mSsl != nullptr) {
            // SSL_shutdown sends the TLS closing notice. It must not follow a failed handshake,
            // and it is left out before a reset so that the client sees the stream cut rather than
            // properly ended.
            if (!mBroken && !mReset)
                SSL_shutdown(mSsl);
            SSL_free(mSsl);
        }
    }
    bool IsBroken() const { return mBroken; }
    // Answers the bytes read, or 0 or less at the end of the stream, on an error or on a timeout,
    // for plain and TLS alike.
    long Read(char* buffer, size_t size)
    {
        if (mSsl != nullptr)
            return SSL_read(mSsl, buffer, static_cast<int>(size));
        return ::recv(mSocket, buffer, size, 0);
    }
    void Write(std::string_view bytes)
    {
        // One call may take only part of the bytes, so the loop drops what was sent and goes on
        // with the rest.
        while (!bytes.empty()) {
            const long written = mSsl != nullptr
                                     ? SSL_write(mSsl, bytes.data(), static_cast<int>(bytes.size()))
                                     : ::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (written <= 0) {
                // The client has gone: the rest of the answer is dropped, and the signal a TLS
                // write may have raised is taken so that it does not stay pending.
                DiscardPendingPipeSignal();
                return;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }
    void MarkReset() { mReset = true; }

private:
    int mSocket;
    SSL* mSsl = nullptr;
    bool mBroken = false;
    bool mReset = false;
};

// The request's head and as much body as its Content-Length announces.
std::string ReadRequest(Connection& connection)
{
    std::string request;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    // Each turn first looks for the end of the head, then checks whether enough bytes are there,
    // and only then reads more. With a head of 60 bytes and a Content-Length of 5, it returns once
    // 65 bytes have arrived; without that header, as soon as the head is complete.
    for (;;) {
        if (headEnd == std::string::npos) {
            headEnd = request.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                headEnd += 4;
                // Header names may come in any letter case, so the search uses a lowered copy; the
                // recorded request keeps its own spelling.
                std::string lower = request.substr(0, headEnd);
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // The leading line break keeps the search from matching the tail of a longer
                // header name. The whole pattern is 17 characters, the offset at which the number
                // is then read; stoul skips the space before it.
                const size_t length = lower.find("\r\ncontent-length:");
                if (length != std::string::npos)
                    wanted = std::stoul(lower.substr(length + 17));
            }
        }
        if (headEnd != std::string::npos && request.size() >= headEnd + wanted)
            return request;
        const long got = connection.Read(buffer, sizeof buffer);
        // When the client closes, fails or stays silent too long, what has arrived so far is
        // returned and still gets recorded.
        if (got <= 0)
            return request;
        request.append(buffer, static_cast<size_t>(got));
    }
}

std::string RequestTarget(const std::string& request)
{
    // The target stands between the first two spaces: "GET /a?b=1 HTTP/1.1" has them at 3 and 10,
    // which gives the six characters "/a?b=1". With fewer than two spaces the target is empty.
    const size_t first = request.find(' ');
    const size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    if (second == std::string::npos)
        return {};
    return request.substr(first + 1, second - first - 1);
}

const char* ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Content-Length is added after the given headers and counts the body's bytes, so callers need not
// pass it. HTTP/1.0 fits a server that closes the connection after one answer.
std::string MakeAnswer(int status, std::string_view body, const std::vector<std::string>& headers)
{
    std::string raw = "HTTP/1.0 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
    for (const std::string& header : headers)
        raw.append(header).append("\r\n");
    raw.append("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n");
    raw.append(body);
    return raw;
}

} // namespace

const TestCertificates& GetTestCertificates()
{
    // A function static is made on first use, once even if several threads ask together, so all
    // servers of the program share one authority.
    static const TestCertificates certificates = MakeTestCertificates();
    return certificates;
}

LoopbackHttpServer::LoopbackHttpServer(Security security) : mSecurity(security)
{
    if (security != Security::kPlain) {
        const TestCertificates& certificates = GetTestCertificates();
        mTlsContext =
            security == Security::kTrusted
                ? NewServerContext(certificates.serverCertificatePem, certificates.serverKeyPem)
                : NewServerContext(certificates.selfSignedCertificatePem, certificates.selfSignedKeyPem);
    }
    mListenSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    Require(mListenSocket >= 0, "socket");
    const int yes = 1;
    ::setsockopt(mListenSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below for Address
    // and GetPort.
    address.sin_port = 0;
    Require(::bind(mListenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    Require(::listen(mListenSocket, 16) == 0, "listen");
    socklen_t length = sizeof address;
    ::getsockname(mListenSocket, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    Require(::pipe(mStopPipe) == 0, "pipe");
    // The thread starts last because Run uses the listening socket, the stop pipe and the TLS
    // context without a lock.
    mThread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // Set under the mutex so that a late answer's wait cannot miss it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mLateReleased.notify_all();
    // The thread may be in one of two waits: the notification ends a late answer's, and this byte
    // ends the poll in Run.
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = ::write(mStopPipe[1], &stop, 1);
    // The join must come before the descriptors are closed and the context is freed, since the
    // thread uses them until it returns.
    mThread.join();
    ::close(mListenSocket);
    ::close(mStopPipe[0]);
    ::close(mStopPipe[1]);
    if (mTlsContext != nullptr)
        SSL_CTX_free(static_cast<SSL_CTX*>(mTlsContext));
}

std::string LoopbackHttpServer::Address(std::string_view path) const
{
    std::string address = mSecurity == Security::kPlain ? "http://" : "https://";
    address.append("127.0.0.1:").append(std::to_string(mPort)).append(path);
    return address;
}

void LoopbackHttpServer::Serve(std::string_view target, std::string_view body, int status,
                               std::vector<std::string> headers)
{
    ServeRaw(target, MakeAnswer(status, body, headers));
}

void LoopbackHttpServer::Redirect(std::string_view target, std::string_view location, int status)
{
    ServeRaw(target, MakeAnswer(status, "", {"Location: " + std::string(location)}));
}

void LoopbackHttpServer::ServeRaw(std::string_view target, std::string raw, Ending ending)
{
    const std::lock_guard lock(mMutex);
    // A second answer for the same target replaces the first, so a test can change what a path
    // gives between two requests.
    mAnswers.insert_or_assign(std::string(target), Answer{std::move(raw), ending});
}

void LoopbackHttpServer::ServeLate(std::string_view target, std::string_view body)
{
    const std::lock_guard lock(mMutex);
    mAnswers.insert_or_assign(std::string(target), Answer{MakeAnswer(200, body, {}), Ending::kClose, true});
}

void LoopbackHttpServer::ReleaseLateAnswers()
{
    {
        const std::lock_guard lock(mMutex);
        // A count rather than a flag: it frees the answer waiting now, while a late request that
        // arrives afterwards waits for the next release.
        ++mReleases;
    }
    mLateReleased.notify_all();
}

std::vector<std::string> LoopbackHttpServer::Requests() const
{
    // The list is copied under the lock, so the caller can walk it while the server goes on
    // recording.
    const std::lock_guard lock(mMutex);
    return mRequests;
}

void LoopbackHttpServer::Run()
{
    // TLS writes go through write(), which raises SIGPIPE when a client has gone; the plain path
    // sends with MSG_NOSIGNAL. Blocked in this thread, the signal stays pending here and the
    // write answers an error instead of ending the test program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        pollfd waits[2] = {{mListenSocket, POLLIN, 0}, {mStopPipe[0], POLLIN, 0}};
        // A poll interrupted by a signal is simply started again.
        if (::poll(waits, 2, -1) < 0)
            continue;
        // The stop is tested before accepting, so a connection still in the queue does not delay
        // the server's end.
        if ((waits[1].revents & POLLIN) != 0)
            return;
        if ((waits[0].revents & POLLIN) == 0)
            continue;
        const int socket = ::accept(mListenSocket, nullptr, nullptr);
        if (socket < 0)
            continue;
        // Reads give up after five seconds; a client that connects and sends nothing would
        // otherwise hold the only serving thread, and the destructor's join with it.
        timeval timeout{5, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        HandleConnection(socket);
    }
}

void LoopbackHttpServer::HandleConnection(int socket)
{
    Answer answer;
    bool reset = false;
    {
        // This inner block ends the Connection, and with it the TLS session, before the socket is
        // reset or closed below.
        Connection connection(socket, static_cast<SSL_CTX*>(mTlsContext));
        if (!connection.IsBroken()) {
            const std::string request = ReadRequest(connection);
            {
                std::unique_lock lock(mMutex);
                // Recorded before any waiting, so a test can see in Requests that a late request
                // has arrived and then release it.
                mRequests.push_back(request);
                const auto found = mAnswers.find(RequestTarget(request));
                // The answer is copied, so it can be written after the lock is dropped even if the
                // test replaces the script meanwhile.
                answer = found != mAnswers.end() ? found->second : Answer{MakeAnswer(404, "Not found", {})};
                if (answer.late) {
                    // Waiting gives the mutex up, so ReleaseLateAnswers can take it. If the count
                    // is 2 on arrival, the wait ends when it reaches 3, or when the server stops.
                    const uint32_t releases = mReleases;
                    mLateReleased.wait(lock, [&] { return mReleases != releases || mStopping; });
                }
            }
            connection.Write(answer.raw);
            reset = answer.ending == Ending::kReset;
            if (reset)
                connection.MarkReset();
        }
    }
    if (reset) {
        // Lingering switched on with a time of zero makes close send a reset instead of the normal
        // end of the stream.
        const linger hard{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    } else {
        ::shutdown(socket, SHUT_WR);
    }
    ::close(socket);
}

} // namespace port::test
