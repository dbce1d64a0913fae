#pragma once
// A text of at most 255 characters being assembled: characters that would pass the limit are
// dropped. The script reader and the runner build every keyword, name and value this way.

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <cstring>
#include <string_view>

class ScriptTextPiece {
public:
    void Clear() { mLength = 0; }
    void Append(uint8_t c)
    {
        if (mLength < kPStringMax)
            mChars[mLength++] = c;
    }
    void Append(std::string_view text)
    {
        const std::size_t room = std::size_t(kPStringMax - mLength);
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(mChars + mLength, text.data(), n);
        mLength = uint8_t(mLength + n);
    }
    bool IsEmpty() const { return mLength == 0; }
    uint8_t Last() const { return mLength == 0 ? 0 : mChars[mLength - 1]; }
    std::string_view View() const { return {reinterpret_cast<const char*>(mChars), mLength}; }
    Str255 ToStr255() const { return Str255::FromBytes(View()); }

private:
    uint8_t mLength = 0;
    uint8_t mChars[kPStringMax] = {};
};
