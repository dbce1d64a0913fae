#pragma once
// The three-byte descriptor of a platform's form of stored records (byte order, text encoding,
// date epoch) and its converters. The default {1, 2, 2} is the engine's own form: converting
// with it changes nothing, and it is the only descriptor the storages report.

#include "foundation/PStringFunctions.h"

#include <cstdint>

constexpr uint8_t kByteOrderLittle = 1;
constexpr uint8_t kTextMacRoman = 1;
constexpr uint8_t kTextWindows = 2;
constexpr uint8_t kTextUtf8 = 3;
constexpr uint8_t kTextUtf16 = 4;
constexpr uint8_t kEpoch1904 = 1;
constexpr uint8_t kEpoch1970 = 2;
// Seconds from 1 January 1904 to 1 January 1970.
constexpr uint32_t kEpochShift = 2082844800u;

struct PlatformEncoding {
    uint8_t byteOrder = kByteOrderLittle;
    uint8_t textEncoding = kTextWindows;
    uint8_t dateEpoch = kEpoch1970;

    // A text of at most 255 characters in a buffer of 256 bytes, converted in place; a
    // conversion that would pass 255 bytes stops there. Pairs not handled leave it unchanged.
    static PStr ConvertText(PStr text, uint8_t from, uint8_t to);
    static PStr EncodeText(PStr text, const PlatformEncoding& encoding);
    static PStr DecodeText(PStr text, const PlatformEncoding& encoding);
    static uint8_t ConvertChar(uint8_t character, uint8_t from, uint8_t to);
    static uint8_t EncodeChar(uint8_t character, const PlatformEncoding& encoding);
    static uint8_t DecodeChar(uint8_t character, const PlatformEncoding& encoding);
    // 0 (no date) stays 0; shifts wrap modulo 2^32.
    static int32_t ShiftDate(int32_t date, uint8_t from, uint8_t to);
    static int32_t EncodeDate(int32_t date, const PlatformEncoding& encoding);
    static int32_t DecodeDate(int32_t date, const PlatformEncoding& encoding);
    static bool NeedsSwap(uint8_t byteOrder) { return byteOrder != 0 && byteOrder != kByteOrderLittle; }
    static bool NeedsSwap(const PlatformEncoding& encoding) { return NeedsSwap(encoding.byteOrder); }
    static bool Differs(const PlatformEncoding& a, const PlatformEncoding& b);
    static bool NeedsConversion(const PlatformEncoding& encoding);
};
static_assert(sizeof(PlatformEncoding) == 3);

// Byte reversal of a number lying anywhere in a record (no alignment asked).
void SwapBytesAt(uint8_t* bytes, int width);

// The Pascal text of a stored field of `room` bytes (length byte included), converted on a
// copy and stored back cut to what the field holds, so a longer form never spills into the
// next field. A stored length above the room is taken as the room.
void EncodeTextField(uint8_t* field, int room, const PlatformEncoding& encoding);
void DecodeTextField(uint8_t* field, int room, const PlatformEncoding& encoding);
// The int32 date at `field`, read and written without alignment.
void EncodeDateField(uint8_t* field, const PlatformEncoding& encoding);
void DecodeDateField(uint8_t* field, const PlatformEncoding& encoding);
// A date as a stream holds it: encoding shifts it, then turns it when the byte orders differ;
// decoding turns it first, then shifts it.
void EncodeStreamDate(uint8_t* date, const PlatformEncoding& encoding);
void DecodeStreamDate(uint8_t* date, const PlatformEncoding& encoding);
