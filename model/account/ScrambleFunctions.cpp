#include "model/account/ScrambleFunctions.h"

#include <cstring>

namespace {

constexpr uint16_t kKeystreamSeed = 0x5A3C;
constexpr uint8_t kFirstOffset = 0x4D;

// One step of the 16-bit keystream state: a rotation of its bits, then the complement.
uint16_t NextState(uint16_t state)
{
    const uint16_t rotated = uint16_t((state << 5) | (state >> 11));
    return uint16_t(~rotated);
}

// Copies the source (which may be the destination itself) and empties the destination; true
// when the mode asks for the transformation, after mode 0 has copied the source.
bool BeginMode(ConstPStr original, uint8_t mode, PStr destination, uint8_t* source)
{
    std::memcpy(source, original, size_t(original[0]) + 1);
    destination[0] = 0;
    if (mode == kScrambleCopy)
        std::memmove(destination, source, size_t(source[0]) + 1);
    return mode == kScrambleMode;
}

} // namespace

void ScramblePString(ConstPStr original, uint8_t mode, PStr destination)
{
    uint8_t source[256];
    if (!BeginMode(original, mode, destination, source))
        return;
    const uint8_t length = source[0];
    uint8_t chained[256];
    for (int i = 1; i <= length; ++i)
        chained[i] = uint8_t(i == 1 ? source[1] + kFirstOffset : source[i - 1] + source[i]);
    uint16_t state = kKeystreamSeed;
    for (int i = 1; i <= length; ++i) {
        state = NextState(state);
        destination[i] = uint8_t(~chained[i] ^ uint8_t(state));
    }
    destination[0] = length;
}

void UnscramblePString(ConstPStr original, uint8_t mode, PStr destination)
{
    uint8_t source[256];
    if (!BeginMode(original, mode, destination, source))
        return;
    const uint8_t length = source[0];
    uint8_t plain[256];
    uint16_t state = kKeystreamSeed;
    for (int i = 1; i <= length; ++i) {
        state = NextState(state);
        const uint8_t chained = uint8_t(~source[i] ^ uint8_t(state));
        plain[i] = uint8_t(i == 1 ? chained - kFirstOffset : chained - plain[i - 1]);
    }
    std::memcpy(destination + 1, plain + 1, length);
    destination[0] = length;
}
