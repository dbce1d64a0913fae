#pragma once
// Conversions between the sync engine's exchange records and the data-file records: ids (16-bit
// desktop record numbers and 32-bit file ids), texts (Pascal strings of the system code page and
// fixed UTF-16 fields) and amounts (doubles and 64-bit fixed point in units of the group's last
// decimal) and dates. A date keeps its bits: both sides hold the desktop's stored form, local
// wall-clock seconds from 1970 read in the window 1 January 1950 to 6 February 2086; the exchange
// records type it (StoredDate), the file's records hold it as a plain u32, and it crosses between
// them only here, by name, so that no caller reads the u32 as a number.

#include "foundation/CPDate.h"
#include "foundation/PStringFunctions.h"

#include <cstddef>
#include <cstdint>

// The decimals of the group being merged (the group record's `decimales`), used by every amount
// conversion of a run.
int32_t AmountDecimals();
void SetAmountDecimals(int32_t decimals);

inline uint32_t ToFileId(int16_t desktopId)
{
    return uint16_t(desktopId);
}
inline int16_t ToDesktopId(uint32_t fileId)
{
    return int16_t(uint16_t(fileId & 0xFFFF));
}

// A date of the exchange records as the handheld file holds it, and back.
inline uint32_t ToFileDate(StoredDate date)
{
    return uint32_t(date.Stored());
}
inline StoredDate FromFileDate(uint32_t fileDate)
{
    return StoredDate(int32_t(fileDate));
}
// The moment a date of the handheld file stands for, in the window's order: record stamps and
// dates are ordered through it, never by their u32 (which puts 1950-1969 after 2038).
inline CPDate FileDateMoment(uint32_t fileDate)
{
    return FromFileDate(fileDate).Date();
}

// The Pascal string into a UTF-16LE field of `fieldUnits` units: at most `capacity` characters,
// every unit after them zero.
void PStringToWide(ConstPStr text, uint8_t* field, size_t fieldUnits, size_t capacity);
template <size_t Bytes> void PStringToWide(ConstPStr text, uint8_t (&field)[Bytes], size_t capacity)
{
    PStringToWide(text, field, Bytes / 2, capacity);
}
// The field's text (up to its first zero unit, or the whole field) as a Pascal string of at
// most 254 characters; characters the code page lacks become '?'.
void WideToPString(const uint8_t* field, size_t fieldUnits, PStr text);
template <size_t Bytes> void WideToPString(const uint8_t (&field)[Bytes], PStr text)
{
    WideToPString(field, Bytes / 2, text);
}

// The magnitude rounded to `decimals` places (an exact half away from zero, magnitudes below
// 0.0000001 as 0) in units of the last decimal, and whether the value is below 0. Magnitudes
// beyond 64 bits are capped.
void AmountToFixed(double value, uint8_t& negative, uint64_t& fixed, int32_t decimals);
// The same keeping the sign in the value.
void SignedAmountToFixed(double value, int64_t& fixed, int32_t decimals);
// fixed / 10^decimals, negated when `negative` is 1.
void FixedToAmount(uint64_t fixed, uint8_t negative, double& value, int32_t decimals);

// The same as values, to store into packed record fields (never bound to a reference).
uint64_t FixedMagnitudeOf(double value, int32_t decimals);
int64_t SignedFixedOf(double value, int32_t decimals);
double AmountOf(uint64_t fixed, uint8_t negative, int32_t decimals);
