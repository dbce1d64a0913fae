/*
 * Turns amounts and texts of the exchange records into the file's fixed point and UTF-16 fields,
 * and back. Amounts going to fixed point pass through RoundedMagnitude, which formats a decimal
 * text and reads its digits again: 0.125 at 2 decimals becomes "0.13", then 13. The sign travels
 * apart, as a byte, or is put back on the result. The decimals come from the caller.
 */
#include "sync/provider/RecordConversions.h"

#include "foundation/NumberDateTexts.h"
#include "sync/provider/datafile/DazodoData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Shared by the whole process and unguarded: it keeps the last group's value until the next one is
// set.
int32_t gAmountDecimals = 2;

// The digits of a rounded magnitude text ("1234.50" gives 123450), capped at the 64-bit range.
uint64_t DigitsValue(const std::string& text)
{
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            continue;
        const uint64_t digit = uint64_t(c - '0');
        // Tested before the multiplication, which would otherwise wrap round to a small number.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return std::numeric_limits<uint64_t>::max();
        value = value * 10 + digit;
    }
    return value;
}

uint64_t RoundedMagnitude(double value, int32_t decimals)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        return std::isnan(magnitude) ? 0 : std::numeric_limits<uint64_t>::max();
    if (magnitude < 0.0000001)
        return 0;
    // The decimal text rounds an exact half away from zero (the C library would round it to even).
    return DigitsValue(FormatDecimalText(magnitude, std::max(decimals, 0)));
}

} // namespace

int32_t AmountDecimals()
{
    return gAmountDecimals;
}

void SetAmountDecimals(int32_t decimals)
{
    gAmountDecimals = decimals;
}

void PStringToWide(ConstPStr text, uint8_t* field, size_t fieldUnits, size_t capacity)
{
    // A capacity below the field's leaves at least one zero unit after the text.
    DazodoTextSet(field, fieldUnits, PStringView(text), capacity < fieldUnits);
}

void WideToPString(const uint8_t* field, size_t fieldUnits, PStr text)
{
    const std::string ansi = DazodoTextGet(field, fieldUnits);
    // The caller's buffer needs 255 bytes: the length byte and up to 254 characters.
    const size_t kept = std::min<size_t>(ansi.size(), 254);
    text[0] = uint8_t(kept);
    std::memcpy(text + 1, ansi.data(), kept);
}

uint64_t FixedMagnitudeOf(double value, int32_t decimals)
{
    return RoundedMagnitude(value, decimals);
}

int64_t SignedFixedOf(double value, int32_t decimals)
{
    // The magnitude may reach 2^64 - 1; cut to 2^63 - 1, it can be cast and negated without
    // overflow.
    const uint64_t magnitude =
        std::min<uint64_t>(RoundedMagnitude(value, decimals), uint64_t(std::numeric_limits<int64_t>::max()));
    return value < 0 ? -int64_t(magnitude) : int64_t(magnitude);
}

double AmountOf(uint64_t fixed, uint8_t negative, int32_t decimals)
{
    double value = double(fixed);
    if (decimals > 0)
        value /= std::pow(10.0, decimals);
    return negative == 1 ? -value : value;
}

void AmountToFixed(double value, uint8_t& negative, uint64_t& fixed, int32_t decimals)
{
    negative = value < 0 ? 1 : 0;
    fixed = FixedMagnitudeOf(value, decimals);
}

void SignedAmountToFixed(double value, int64_t& fixed, int32_t decimals)
{
    fixed = SignedFixedOf(value, decimals);
}

void FixedToAmount(uint64_t fixed, uint8_t negative, double& value, int32_t decimals)
{
    value = AmountOf(fixed, negative, decimals);
}
