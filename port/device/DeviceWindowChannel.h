#pragma once
// The copy-data requests of the device: a window registers itself by its title; another part
// of the device (the sync library) sends it a request and waits while the window answers it
// on the user-interface thread. A send from the user-interface thread runs the handler at once.
// A window is also reached from the device's other programs (DeviceWindowSocket.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace port::device {

class DeviceWindowListener;

class DeviceWindowChannel {
public:
    // Answers a request: its code (the copy-data dwData) and its bytes.
    using Handler = std::function<intptr_t(uint32_t code, std::string_view data)>;

    // Registers the window of that title for the life of this object; of two windows with one
    // title, the first registered gets the requests.
    DeviceWindowChannel(std::string title, Handler handler);
    ~DeviceWindowChannel();
    DeviceWindowChannel(const DeviceWindowChannel&) = delete;
    DeviceWindowChannel& operator=(const DeviceWindowChannel&) = delete;

    // Sends a request to the window of that title and waits for its answer; nullopt when no
    // such window is registered here or in another program of the device. Callable from any
    // thread once the application object exists.
    static std::optional<intptr_t> Send(std::string_view title, uint32_t code, std::string_view data = {});

private:
    std::string mTitle;
    std::unique_ptr<DeviceWindowListener> mListener;
};

} // namespace port::device
