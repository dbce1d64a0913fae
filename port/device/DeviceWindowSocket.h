#pragma once
// The copy-data requests between processes of one emulated device: a window registered in one
// program (VRLPocket) answers a request sent from another (the sync host and the device
// libraries it loads). Each titled window listens on a local socket "<title>.sock" in a folder
// of the user's run-time folder named after the device folder, closed to other users; a request
// is its code and its bytes, the answer whether a window took it and its value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace port::device {

class DeviceWindowListener {
public:
    // Answers one request on the user-interface thread (or on the listening thread when the
    // program has no application object); nullopt when the window is gone.
    using Answer = std::function<std::optional<intptr_t>(uint32_t code, const std::string& data)>;

    // Listens for the window of that title unless a live window of another program already
    // does (then this one answers only its own program's requests).
    DeviceWindowListener(const std::string& title, Answer answer);
    ~DeviceWindowListener();
    DeviceWindowListener(const DeviceWindowListener&) = delete;
    DeviceWindowListener& operator=(const DeviceWindowListener&) = delete;

    bool Listening() const;

    struct State;

private:
    std::shared_ptr<State> mState;
};

// How long a request waits for the window's answer, in milliseconds.
constexpr int32_t kWindowAnswerLimitMs = 30000;

// Sends a request to the window of that title in another program of the device; nullopt when
// none listens. A window that took the request but gives no answer within the limit (its program
// hung) answers 0, as a send with a time limit does: a save request it did not make then stops
// the sync rather than holding it for good.
std::optional<intptr_t> SendToDeviceWindow(std::string_view title, uint32_t code, std::string_view data,
                                           int32_t answerLimitMs = kWindowAnswerLimitMs);

// Requests carry at most this many bytes; a longer one is refused unread.
constexpr uint32_t kMaxWindowRequestBytes = 65536;

} // namespace port::device
