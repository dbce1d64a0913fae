#pragma once
// One running program per user: the first instance holds a lock and listens on a local socket,
// both in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the user's own under
// the temporary folder). A later start hands its message (a file to open) to the first and
// ends. The system drops the lock of an instance that dies, so the next start takes over.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace port::gui {

class InstanceChannel {
public:
    explicit InstanceChannel(std::string name);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when this process is now the first instance: it holds the lock and listens.
    bool BecomeFirst();
    bool IsFirst() const { return mFirst; }
    // Hands a UTF-8 message to the first instance; true once it has taken it.
    bool SendToFirst(const std::string& message, int32_t timeoutMilliseconds = 5000);
    // What the first instance does with each message it takes: from the program's loop, once no
    // command runs and no modal window is open (RunBetweenCommands).
    void SetReceiver(std::function<void(const std::string&)> receiver) { mReceiver = std::move(receiver); }
    // Releases the lock and stops listening.
    void Release();

    const std::string& LockPath() const { return mLockPath; }
    const std::string& SocketPath() const { return mSocketPath; }

private:
    std::string mLockPath;
    std::string mSocketPath;
    int mLockFd = -1;
    bool mFirst = false;
    std::unique_ptr<QLocalServer> mServer;
    std::function<void(const std::string&)> mReceiver;
};

} // namespace port::gui
