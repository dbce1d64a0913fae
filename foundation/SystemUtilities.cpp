/*
 * Gives the rest of the program fixed number separators, amount rounding and small byte helpers,
 * and turns what the port layer reports into plain integers and flags. Rounding goes through
 * decimal text rather than binary arithmetic. Nothing here keeps mutable state, so the functions
 * can be called in any order; TicksSince only needs a start value taken from GetTicks.
 */
#include "foundation/SystemUtilities.h"

#include "foundation/CPViewServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "port/sys/Beep.h"
#include "port/sys/Clock.h"
#include "port/sys/SystemQueries.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// Past this many decimals a value is returned as it is.
constexpr int16_t kMaxRoundedDecimals = 10;
// Above this many decimals the digits past the last kept one are only dropped, not rounded.
constexpr int16_t kMaxHalfRoundedDecimals = 4;
// Below this magnitude an amount is zero, whatever the decimals.
constexpr double kZeroAmount = 0.0001;
// Narrower zero bands for 0, 1 and 2 decimals.
constexpr double kZeroBands[] = {0.1, 0.01, 0.001};

// The screen margins that keep a window's title bar reachable.
constexpr int16_t kScreenEdgeMargin = 10;
constexpr int16_t kTopmostWindowV = 44;

constexpr int16_t kNoPosition = -1;

struct CountryIndex {
    int32_t code;
    uint8_t index;
};

constexpr CountryIndex kCountryIndexes[] = {
    {33, kCountryFrance}, {41, kCountrySwitzerland}, {32, kCountryBelgium},
    {2, kCountryCanada},  {1, kCountryUnitedStates},
};

// GetTicks multiplies by 60 before dividing by 1000, so 50 ms gives 3 ticks; dividing first would
// lose every fraction of a second.
constexpr uint64_t kTicksPerSecond = 60;
constexpr uint64_t kMillisecondsPerSecond = 1000;

} // namespace

char GetDateSeparator()
{
    return '/';
}

char GetDecimalSeparator()
{
    return ',';
}

char GetThousandsSeparator()
{
    return ' ';
}

bool UsesThousandsSeparator()
{
    return true;
}

double RoundDecimal(double x, int16_t n)
{
    if (x > -kZeroAmount && x < kZeroAmount)
        return 0;
    // The range test on n comes first because n indexes the table. At 0 decimals 0.05 becomes 0,
    // while from 3 decimals up only the general band applies.
    if (n >= 0 && n < int16_t(std::size(kZeroBands)) && x > -kZeroBands[n] && x < kZeroBands[n])
        return 0;
    // NaN fails every comparison above and leaves here unchanged, as do infinities, so only finite
    // values are formatted.
    if (n < 0 || n >= kMaxRoundedDecimals || !std::isfinite(x))
        return x;
    std::string text = FormatDecimalText(x, n <= kMaxHalfRoundedDecimals ? n : kMaxRoundedDecimals);
    // Cuts the ten-decimal text after n digits: 1.23456789 at 5 decimals keeps "1.23456", not
    // 1.23457.
    if (n > kMaxHalfRoundedDecimals)
        text.resize(text.find('.') + 1 + size_t(n));
    // from_chars leaves its target untouched on failure, so x itself is then the result.
    double rounded = x;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    // No negative zero: it would show as "-0".
    return rounded + 0.0;
}

bool CharInSet(uint8_t character, const void* buffer, int16_t n)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // With n of 0 or less the buffer is never read; a zero byte is compared like any other and
    // does not end the search.
    for (int16_t i = 0; i < n; ++i) {
        if (bytes[i] == character)
            return true;
    }
    return false;
}

PStr ResetPString(PStr text)
{
    // Only the length byte changes; the old characters stay in memory behind it.
    text[0] = 0;
    return text;
}

int32_t GetWindowsVersion()
{
    const std::optional<port::SystemVersion> version = port::GetSystemVersion();
    if (!version)
        return 0;
    // Version 6.1 gives 6 * 65536 + 1 = 393217. The mask keeps a large minor number out of the
    // major half.
    return int32_t((uint32_t(version->major) << 16) + (uint32_t(version->minor) & 0xFFFF));
}

bool GetUserCountryIndex(uint8_t& index)
{
    const std::optional<std::string> code = port::GetUserCountryCode();
    if (!code)
        return false;
    const int32_t number = stored::PStringToInteger(Str255::FromBytes(*code).GetPtr());
    for (const CountryIndex& entry : kCountryIndexes) {
        if (entry.code == number) {
            index = entry.index;
            return true;
        }
    }
    return false;
}

uint16_t GetModifierKeys()
{
    const port::ModifierKeyState keys = port::GetModifierKeyState();
    uint16_t flags = 0;
    if (keys.shift)
        flags |= kModifierShift;
    if (keys.rightButton)
        flags |= kModifierRightButton;
    if (keys.control)
        flags |= kModifierControl;
    return flags;
}

int32_t GetTicks()
{
    // A 64-bit counter never wraps; the tick count wraps only in its low 32 bits, continuously.
    const uint64_t ticks = port::GetMillisecondCounter() * kTicksPerSecond / kMillisecondsPerSecond;
    return int32_t(uint32_t(ticks));
}

uint32_t TicksSince(int32_t start)
{
    // Unsigned subtraction works modulo 2^32: from 2147483647 to -2147483648 is 1 tick. Waits
    // beyond about 828 days would start again from 0.
    return uint32_t(GetTicks()) - uint32_t(start);
}

void Beep()
{
    port::Beep();
}

bool IsFileDropSupported()
{
    return false;
}

WindowPosition& ConstrainWindowPosition(WindowPosition& position)
{
    // Both fields must be -1 to mean no position; a lone v of -1 is clamped to 44.
    if (position.v == kNoPosition && position.h == kNoPosition)
        return position;
    Rect screen;
    GetScreenBounds(screen);
    const int16_t width = screen.right;
    const int16_t height = screen.bottom;
    if (position.h > width - kScreenEdgeMargin)
        position.h = int16_t(width - kScreenEdgeMargin);
    if (position.v < kTopmostWindowV)
        position.v = kTopmostWindowV;
    // Applied after the top limit, so it wins on a very short screen: with height 50, v ends at 40
    // rather than 44.
    if (position.v > height - kScreenEdgeMargin)
        position.v = int16_t(height - kScreenEdgeMargin);
    return position;
}
