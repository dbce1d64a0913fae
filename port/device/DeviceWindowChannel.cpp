#include "port/device/DeviceWindowChannel.h"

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
        handler = found->handler;
    }
    return handler(code, data);
}

} // namespace

DeviceWindowChannel::DeviceWindowChannel(std::string title, Handler handler) : mTitle(std::move(title))
{
    std::lock_guard guard(RegistryLock());
    Registry().push_back({this, mTitle, std::move(handler)});
}

DeviceWindowChannel::~DeviceWindowChannel()
{
    std::lock_guard guard(RegistryLock());
    std::erase_if(Registry(), [this](const Window& w) { return w.owner == this; });
}

std::optional<intptr_t> DeviceWindowChannel::Send(std::string_view title, uint32_t code,
                                                  std::string_view data)
{
    const std::string key(title);
    const std::string bytes(data);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread())
        return Deliver(key, code, bytes);
    // Another thread: the handler runs on the user-interface thread while this one waits.
    std::optional<intptr_t> answer;
    QMetaObject::invokeMethod(
        app, [&] { answer = Deliver(key, code, bytes); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace port::device
