/*
 * Delivers a request to the handler registered under a window title, first within this process and
 * then through a socket to another program. The first channel of a title also opens a listener,
 * whose requests return to Deliver by title. When an application object exists, handlers run on
 * its thread. One mutex guards the process-wide list of windows.
 */
#include "port/device/DeviceWindowChannel.h"

#include "port/device/DeviceWindowSocket.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <vector>

namespace port::device {

namespace {

std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

struct Window {
    const DeviceWindowChannel* owner;
    std::string title;
    DeviceWindowChannel::Handler handler;
};

// In the order of registration: a search by title finds the first window registered.
std::vector<Window>& Registry()
{
    static std::vector<Window> windows;
    return windows;
}

std::optional<intptr_t> Deliver(const std::string& title, uint32_t code, const std::string& data)
{
    DeviceWindowChannel::Handler handler;
    {
        std::lock_guard guard(RegistryLock());
        const auto found = std::find_if(Registry().begin(), Registry().end(),
                                        [&](const Window& w) { return w.title == title; });
        if (found == Registry().end())
            return std::nullopt;
        // Copied under the lock but called after its release: a handler may itself send a request
        // or create or destroy a channel, and these take the same non-recursive lock.
        handler = found->handler;
    }
    return handler(code, data);
}

} // namespace

DeviceWindowChannel::DeviceWindowChannel(std::string title, Handler handler) : mTitle(std::move(title))
{
    bool first = false;
    {
        std::lock_guard guard(RegistryLock());
        first = std::none_of(Registry().begin(), Registry().end(),
                             [&](const Window& w) { return w.title == mTitle; });
        Registry().push_back({this, mTitle, std::move(handler)});
    }
    if (first)
        mListener = std::make_unique<DeviceWindowListener>(
            mTitle,
            [title = mTitle](uint32_t code, const std::string& data) { return Deliver(title, code, data); });
}

DeviceWindowChannel::~DeviceWindowChannel()
{
    // The listener goes first and without the lock held. Its destructor waits for its thread,
    // which can be inside Deliver waiting for that lock.
    mListener.reset();
    std::lock_guard guard(RegistryLock());
    std::erase_if(Registry(), [this](const Window& w) { return w.owner == this; });
}

std::optional<intptr_t> DeviceWindowChannel::Send(std::string_view title, uint32_t code,
                                                  std::string_view data)
{
    const std::string key(title);
    const std::string bytes(data);
    QCoreApplication* app = QCoreApplication::instance();
    std::optional<intptr_t> answer;
    // A blocking queued call from the application's own thread would wait for itself, so that case
    // calls directly.
    if (app == nullptr || QThread::currentThread() == app->thread())
        answer = Deliver(key, code, bytes);
    else // another thread: the handler runs on the user-interface thread while this one waits
        QMetaObject::invokeMethod(
            app, [&] { answer = Deliver(key, code, bytes); }, Qt::BlockingQueuedConnection);
    // An answer of 0 is still an answer; only the lack of a local window leads to the socket.
    return answer ? answer : SendToDeviceWindow(key, code, bytes);
}

} // namespace port::device
