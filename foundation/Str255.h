#pragma once
// The text type of the whole system: a Pascal string of at most 255 characters with a
// capacity that limits what assignments keep. Handed to Pascal-string functions by GetPtr.

#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"

#include <string>
#include <string_view>

struct CPFileSpec;

class Str255 {
public:
    Str255() = default;
    Str255(ConstPStr source) { InitFromPString(source); }
    Str255(const Str255& other) { InitFromStr255(other); }
    Str255& operator=(const Str255& other) { return AssignStr255(other); }
    Str255& operator=(ConstPStr source) { return AssignPString(source); }

    void InitEmpty();
    void InitFromPString(ConstPStr source);
    void InitFromPStringMax(ConstPStr source, int16_t maximum);
    void InitFromPStringMax(const Str255& source, int16_t maximum);
    void InitFromStr255(const Str255& source);
    void InitFromSubstring(ConstPStr source, int16_t start, int16_t count);
    void InitFromChar(uint8_t character);
    void InitFromFourCharCode(FourCharCode code);
    void InitFromStringTable(int16_t list, int16_t index);
    void InitConcat(const Str255& a, const Str255& b);
    // The full path of the CPFileSpec, type included.
    void InitFromFileSpec(const CPFileSpec& spec);

    // Factories for the forms used as values.
    static Str255 FromStringTable(int16_t list, int16_t index);
    static Str255 FromFourCharCode(FourCharCode code);
    static Str255 FromFileSpec(const CPFileSpec& spec);
    // Raw 8-bit (Windows-1252) characters, cut at 255.
    static Str255 FromBytes(std::string_view characters);
    // Program literals are UTF-8 in the sources; they become Windows-1252 here.
    static Str255 FromUtf8(std::string_view text);

    uint8_t GetLength() const { return mLength; }
    int16_t GetCapacity() const { return mCapacity; }
    PStr GetPtr() { return &mLength; }
    ConstPStr GetPtr() const { return &mLength; }
    uint8_t operator[](int position) const { return mChars[position - 1]; }

    Str255& Assign(ConstPStr source);
    Str255& AssignStr255(const Str255& source) { return Assign(source.GetPtr()); }
    Str255& AssignPString(ConstPStr source) { return Assign(source); }

    FourCharCode ToFourCharCode() const;

    std::string_view View() const { return {reinterpret_cast<const char*>(mChars), mLength}; }
    std::string ToUtf8() const;

    bool operator==(const Str255& other) const { return View() == other.View(); }

private:
    uint8_t mLength = 0;
    uint8_t mChars[kPStringMax] = {};
    int16_t mCapacity = kPStringMax;
};
