#pragma once
// A listener for tests: records every message it hears, with a copy of the parameter's
// first bytes taken while the message is delivered (parameters live only that long).

#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct RecordedMessage {
    CPBroadcaster* sender;
    FourCharCode messageClass;
    int32_t message;
    void* parameter;
    std::vector<uint8_t> bytes;

    template <typename T> T ParameterAs() const
    {
        T value{};
        std::memcpy(&value, bytes.data(), std::min(sizeof(T), bytes.size()));
        return value;
    }
};

class MessageRecorder : public CPListener {
public:
    // Copies `parameterBytes` bytes of every parameter that is not null.
    explicit MessageRecorder(CPBroadcaster& broadcaster, size_t parameterBytes = 0)
        : mParameterBytes(parameterBytes)
    {
        broadcaster.AddListener(this);
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        RecordedMessage recorded{sender, messageClass, message, parameter, {}};
        if (parameter != nullptr && mParameterBytes > 0) {
            const auto* bytes = static_cast<const uint8_t*>(parameter);
            recorded.bytes.assign(bytes, bytes + mParameterBytes);
        }
        mMessages.push_back(std::move(recorded));
    }

    const std::vector<RecordedMessage>& Messages() const { return mMessages; }
    // The messages of one class, as (class, number) pairs in order.
    std::vector<int32_t> NumbersOf(FourCharCode messageClass) const
    {
        std::vector<int32_t> numbers;
        for (const RecordedMessage& recorded : mMessages) {
            if (recorded.messageClass == messageClass)
                numbers.push_back(recorded.message);
        }
        return numbers;
    }
    void Clear() { mMessages.clear(); }

private:
    size_t mParameterBytes;
    std::vector<RecordedMessage> mMessages;
};
