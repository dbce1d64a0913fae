// The device library that passes a save or reload request from the desktop to the running
// VRLPocket: one export, called through the remote-call server. The window channel is the
// device's own service, found in the process that loads the library.

#include "port/device/DeviceWindowChannel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int32_t
VRLDazodoSaveLoadData(uint32_t cbInput, uint8_t* input, uint32_t* cbOutput, uint8_t** output,
                      void* /*stream*/)
{
    if (cbInput != 4 || input == nullptr)
        return 0;
    const uint32_t code =
        uint32_t(input[0]) | uint32_t(input[1]) << 8 | uint32_t(input[2]) << 16 | uint32_t(input[3]) << 24;
    // A synchronous send: it returns once VRLPocket has handled the request.
    const auto answer = port::device::DeviceWindowChannel::Send("VRLPocket", code);
    if (!answer)
        return 0; // VRLPocket is not running: nothing is requested, no answer given
    // VRLPocket's answer (a save answers 1 only when the file is on disk) goes back as 4 bytes.
    if (cbOutput != nullptr && output != nullptr) {
        auto* bytes = static_cast<uint8_t*>(std::malloc(4));
        if (bytes != nullptr) {
            const auto value = uint32_t(*answer);
            for (int i = 0; i < 4; ++i)
                bytes[i] = uint8_t(value >> (8 * i));
            *output = bytes;
            *cbOutput = 4;
        }
    }
    return 0;
}
