/*
 * Fills and converts a length byte with its characters, which lie next to each other so that
 * GetPtr can hand both to the Pascal-string functions as one buffer. Assign is the path that
 * respects the capacity; what writes through GetPtr does not look at it, so those initializers set
 * it to 255 first.
 */
#include "foundation/Str255.h"

#include "foundation/CPFileSpec.h"
#include "foundation/NumberDateTexts.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstring>

void Str255::InitEmpty()
{
    mCapacity = kPStringMax;
    // The old characters stay in the buffer; comparison and View read only up to the length.
    mLength = 0;
}

void Str255::InitFromPString(ConstPStr source)
{
    mCapacity = kPStringMax;
    Assign(source);
}

void Str255::InitFromPStringMax(ConstPStr source, int16_t maximum)
{
    // The limit outlasts this call: later assignments to the object are cut to it too.
    mCapacity = std::clamp<int16_t>(maximum, 0, kPStringMax);
    Assign(source);
}

void Str255::InitFromPStringMax(const Str255& source, int16_t maximum)
{
    InitFromPStringMax(source.GetPtr(), maximum);
}

void Str255::InitFromStr255(const Str255& source)
{
    // The copy gets capacity 255, not the source's, whereas assignment keeps the target's own.
    InitFromPString(source.GetPtr());
}

void Str255::InitFromSubstring(ConstPStr source, int16_t start, int16_t count)
{
    mCapacity = std::clamp<int16_t>(count, 0, kPStringMax);
    mLength = 0;
    const int n = source[0];
    if (start < 1 || start > n || count <= 0)
        return;
    // From "ABCDE", start 4 and count 5 take the 2 characters "DE", with capacity 5.
    const int taken = std::min<int>(count, n - start + 1);
    std::memcpy(mChars, source + start, taken);
    mLength = uint8_t(taken);
}

void Str255::InitFromChar(uint8_t character)
{
    mCapacity = kPStringMax;
    mChars[0] = character;
    mLength = 1;
}

void Str255::InitFromFourCharCode(FourCharCode code)
{
    mCapacity = 4;
    for (int i = 0; i < 4; ++i)
        mChars[i] = uint8_t(code >> (8 * i));
    mLength = 4;
}

void Str255::InitFromStringTable(int16_t list, int16_t index)
{
    mCapacity = kPStringMax;
    GetStringTableText(GetPtr(), list, index);
}

void Str255::InitConcat(const Str255& a, const Str255& b)
{
    InitFromStr255(a);
    // `a` is kept whole and `b` gives way: lengths 200 and 100 keep 55 characters of `b`.
    const int taken = std::min<int>(b.mLength, kPStringMax - mLength);
    std::memcpy(mChars + mLength, b.mChars, taken);
    mLength = uint8_t(mLength + taken);
}

Str255 Str255::FromStringTable(int16_t list, int16_t index)
{
    Str255 s;
    s.InitFromStringTable(list, index);
    return s;
}

Str255 Str255::FromFourCharCode(FourCharCode code)
{
    Str255 s;
    s.InitFromFourCharCode(code);
    return s;
}

void Str255::InitFromFileSpec(const CPFileSpec& spec)
{
    mCapacity = kPStringMax;
    FileSpecToPath(spec, GetPtr());
}

Str255 Str255::FromFileSpec(const CPFileSpec& spec)
{
    Str255 s;
    s.InitFromFileSpec(spec);
    return s;
}

Str255 Str255::FromBytes(std::string_view characters)
{
    Str255 s;
    SetPString(s.GetPtr(), characters);
    return s;
}

Str255 Str255::FromUtf8(std::string_view text)
{
    // Converted before the cut, so the 255 limit counts Windows-1252 characters, not UTF-8 bytes.
    return FromBytes(port::Utf8ToWin1252(text));
}

Str255& Str255::Assign(ConstPStr source)
{
    const int taken = std::min<int>(source[0], mCapacity);
    // memmove, since the source may be this object's own buffer.
    std::memmove(mChars, source + 1, taken);
    mLength = uint8_t(taken);
    return *this;
}

FourCharCode Str255::ToFourCharCode() const
{
    FourCharCode code = 0;
    for (int i = 0; i < 4; ++i) {
        // Short texts are padded with blanks: "AB" gives 0x20204241. Characters after the fourth
        // are ignored.
        const uint8_t c = i < mLength ? mChars[i] : uint8_t(' ');
        code |= FourCharCode(c) << (8 * i);
    }
    return code;
}

std::string Str255::ToUtf8() const
{
    return port::Win1252ToUtf8(View());
}
