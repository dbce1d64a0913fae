/*
 * Carries window requests between the programs of one device over Unix stream sockets, one socket
 * file for each title. A request is two 32-bit numbers, code and size, followed by the bytes; the
 * reply is two 64-bit numbers, an answered flag and the value, in the machine's own byte order.
 * The listener's thread serves one client at a time and hands the request to the application's
 * thread, then waits for the result. Both sides compute the socket path from the title and the
 * device folder, so path and message layout must change together.
 */
#include "port/device/DeviceWindowSocket.h"

#include "port/device/DeviceSettings.h"
#include "port/sys/Files.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace port::device {

namespace {

// A title names a file: only plain characters.
bool SafeTitle(std::string_view title)
{
    // With no dots or slashes allowed, a title cannot name a file outside the socket folder.
    if (title.empty() || title.size() > 64)
        return false;
    for (char c : title)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_'))
            return false;
    return true;
}

// The sockets of one device folder live in a folder of the user's run-time folder named after
// the device folder, so that the device folder itself holds files only.
std::optional<std::string> SocketPath(std::string_view title, bool create)
{
    if (!SafeTitle(title))
        return std::nullopt;
    const std::string device = port::ToSystemPath(DeviceFolder());
    // The hash gives a device folder a short name of fixed length, however long its path is.
    // Sender and listener must compute it alike to meet at the same socket.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : device)
        hash = (hash ^ c) * 1099511628211ull;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    char name[64];
    // At most 16 + 10 + 1 + 16 = 43 characters, which fits the buffer with its terminator.
    std::snprintf(name, sizeof(name), "/virelle-device-%u-%016llx", unsigned(::getuid()),
                  static_cast<unsigned long long>(hash));
    const std::string folder = std::string(runtime && *runtime ? runtime : "/tmp") + name;
    // The result is ignored because the folder may already exist; the check below decides in both
    // cases.
    if (create)
        ::mkdir(folder.c_str(), 0700);
    // Only a folder of this user, closed to others, is trusted with the requests.
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused. So is a
    // mode such as 0750, because 0750 & 0077 leaves 0050.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 0077) != 0)
        return std::nullopt;
    std::string path = folder + "/" + std::string(title) + ".sock";
    // An equal length is refused too, which leaves room for the terminator.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path))
        return std::nullopt;
    return path;
}

// The path must be shorter than sun_path, as SocketPath ensures; the zeroed structure supplies the
// terminator.
sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        // MSG_NOSIGNAL turns a vanished peer into an error here instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A peer that closes before the last byte is a failure. A size of 0 succeeds without touching the
// socket, as for a request without data.
bool ReadAll(int fd, void* bytes, size_t size)
{
    char* p = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::recv(fd, p, size, 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

int Connect(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const sockaddr_un address = AddressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// Shared by the listener object, its thread and the calls queued on the application's thread, so a
// queued call that runs late still finds it alive. The lock guards `closing` and the pending
// results.
struct DeviceWindowListener::State {
    Answer answer;
    std::string path;
    int fd = -1;
    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    bool closing = false;

    // The window's answer, on the user-interface thread while this thread waits; a closing
    // window stops the wait.
    std::optional<intptr_t> Ask(const std::shared_ptr<State>& self, uint32_t code, const std::string& data)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr)
            return answer(code, data);
        struct Pending {
            bool done = false;
            std::optional<intptr_t> value;
        };
        // Shared as well, because the waiting side may give up on closing while the queued call is
        // still running and about to store its result.
        auto pending = std::make_shared<Pending>();
        QMetaObject::invokeMethod(app, [self, pending, code, data] {
            std::optional<intptr_t> value;
            {
                std::lock_guard guard(self->lock);
                if (self->closing)
                    return;
            }
            // The handler runs without the lock, so it can destroy its own window: the destructor
            // needs the lock to set `closing`.
            value = self->answer(code, data);
            std::lock_guard guard(self->lock);
            pending->value = value;
            pending->done = true;
            self->changed.notify_all();
        });
        std::unique_lock guard(lock);
        // When closing ends the wait first, the value is normally still empty and the client is
        // told that no window answered.
        changed.wait(guard, [&] { return pending->done || closing; });
        return pending->value;
    }

    void Serve(const std::shared_ptr<State>& self, int client)
    {
        uint32_t header[2] = {};
        // The size is checked before the buffer is allocated. A request that is too large or
        // incomplete gets no reply, only a closed connection.
        if (!ReadAll(client, header, sizeof(header)) || header[1] > kMaxWindowRequestBytes)
            return;
        std::string data(header[1], '\0');
        if (!ReadAll(client, data.data(), data.size()))
            return;
        const std::optional<intptr_t> value = Ask(self, header[0], data);
        // The separate flag lets the sender tell an answer of 0 from no answer.
        const int64_t reply[2] = {value.has_value() ? 1 : 0, value.value_or(0)};
        WriteAll(client, reply, sizeof(reply));
    }
};

// Each early return leaves `fd` at -1 and starts no thread: the object stays valid, but the window
// cannot be reached from other programs through it.
DeviceWindowListener::DeviceWindowListener(const std::string& title, Answer answer)
    : mState(std::make_shared<State>())
{
    mState->answer = std::move(answer);
    const std::optional<std::string> path = SocketPath(title, true);
    if (!path)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const sockaddr_un address = AddressOf(*path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // A live window of another program keeps its socket; a stale one is replaced.
        if (const int other = Connect(*path); other >= 0) {
            ::close(other);
            ::close(fd);
            return;
        }
        ::unlink(path->c_str());
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return;
        }
    }
    ::chmod(path->c_str(), 0600);
    if (::listen(fd, 4) != 0) {
        ::close(fd);
        ::unlink(path->c_str());
        return;
    }
    // Set before the thread starts, since the thread reads `fd` without the lock.
    mState->fd = fd;
    mState->path = *path;
    mState->thread = std::thread([state = mState] {
        for (;;) {
            const int client = ::accept4(state->fd, nullptr, nullptr, SOCK_CLOEXEC);
            // The destructor's shutdown makes accept4 fail; `closing` tells that apart from other
            // failures, after which the loop tries again.
            if (client < 0) {
                std::lock_guard guard(state->lock);
                if (state->closing)
                    return;
                continue;
            }
            // A peer that stops half-way cannot hold the window's listener.
            const timeval limit{5, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
            state->Serve(state, client);
            ::close(client);
        }
    });
}

DeviceWindowListener::~DeviceWindowListener()
{
    if (mState->fd < 0)
        return;
    {
        std::lock_guard guard(mState->lock);
        // Set before the shutdown, so the thread finds it when accept4 fails. The notification
        // also ends a wait in Ask, which could not finish if this destructor occupies the
        // application's thread.
        mState->closing = true;
        mState->changed.notify_all();
    }
    ::shutdown(mState->fd, SHUT_RDWR);
    // The descriptor is closed only after the join, so its number cannot be reused while the
    // thread may still accept on it.
    mState->thread.join();
    ::close(mState->fd);
    ::unlink(mState->path.c_str());
    // The device's socket folder goes with its last socket (rmdir leaves a folder still in use).
    if (const size_t slash = mState->path.rfind('/'); slash != std::string::npos && slash > 0)
        ::rmdir(mState->path.substr(0, slash).c_str());
}

bool DeviceWindowListener::Listening() const
{
    return mState->fd >= 0;
}

std::optional<intptr_t> SendToDeviceWindow(std::string_view title, uint32_t code, std::string_view data,
                                           int32_t answerLimitMs)
{
    if (data.size() > kMaxWindowRequestBytes)
        return std::nullopt;
    const std::optional<std::string> path = SocketPath(title, false);
    if (!path)
        return std::nullopt;
    const int fd = Connect(*path);
    if (fd < 0)
        return std::nullopt;
    // 1500 ms becomes 1 s and 500000 µs. The limit applies to each single send or receive, not to
    // the whole exchange.
    const timeval limit{answerLimitMs / 1000, (answerLimitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    const uint32_t header[2] = {code, uint32_t(data.size())};
    int64_t reply[2] = {};
    // A receive that returns 0 on a closed connection does not set errno, so an old EAGAIN would
    // make it look like a stall.
    errno = 0;
    const bool answered = WriteAll(fd, header, sizeof(header)) && WriteAll(fd, data.data(), data.size()) &&
                          ReadAll(fd, reply, sizeof(reply));
    // A window that went away closes the connection; one that holds it past the limit stalls.
    const bool stalled = !answered && (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);
    // A window that exists but does not answer in time gives 0, whereas nullopt tells the caller
    // that no window took the request.
    if (stalled)
        return intptr_t(0);
    if (!answered || reply[0] == 0)
        return std::nullopt;
    return intptr_t(reply[1]);
}

} // namespace port::device
