#pragma once
// Number separators, decimal rounding of amounts and the few questions the system puts to the
// operating system: its version, the user's country, the modifier keys, ticks, the beep and
// keeping a remembered window position on the screen.

#include "foundation/PStringFunctions.h"

#include <cstdint>

// Modifier-key flags of GetModifierKeys.
constexpr uint16_t kModifierRightButton = 2;
constexpr uint16_t kModifierShift = 4;
constexpr uint16_t kModifierControl = 8;

// Answers of GetUserCountryIndex.
constexpr uint8_t kCountryFrance = 1;
constexpr uint8_t kCountrySwitzerland = 2;
constexpr uint8_t kCountryBelgium = 3;
constexpr uint8_t kCountryCanada = 4;
constexpr uint8_t kCountryUnitedStates = 5;

// A remembered top-left window position; (-1, -1) means none is remembered.
struct WindowPosition {
    int16_t v;
    int16_t h;
};

// The fixed separators of the system (they do not follow the regional settings).
char GetDateSeparator();
char GetDecimalSeparator();
char GetThousandsSeparator();
bool UsesThousandsSeparator();

// x rounded half away from zero at n decimals (0 to 4), decided on its ten-decimal text; at 5 to 9
// decimals the further digits are only dropped. Values within the zero band (|x| < 0.0001, and
// narrower n-dependent bands) give 0. n of 10 or more leaves x.
double RoundDecimal(double x, int16_t n);

// True when `character` is one of the first n bytes of `buffer`; false for n <= 0.
bool CharInSet(uint8_t character, const void* buffer, int16_t n);

// Empties the string and returns it.
PStr ResetPString(PStr text);

// (major << 16) + minor of the system version; 0 when unknown.
int32_t GetWindowsVersion();

// The index of the user's country (kCountryFrance ...); false, leaving `index` alone, for any
// other country.
bool GetUserCountryIndex(uint8_t& index);

// kModifierShift | kModifierControl | kModifierRightButton as held now.
uint16_t GetModifierKeys();

// A clock in 1/60 second. It runs on through every counter overflow: measure waits by the
// difference of two readings (TicksSince), which stays right when the int32 value wraps.
int32_t GetTicks();
// Ticks elapsed since a reading of GetTicks.
uint32_t TicksSince(int32_t start);

void Beep();
bool IsFileDropSupported();

// Pulls a remembered position inside the screen: h at most width - 10, v at least 44 and at
// most height - 10. (-1, -1) is returned untouched.
WindowPosition& ConstrainWindowPosition(WindowPosition& position);
