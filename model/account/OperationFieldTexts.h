#pragma once
// Texts shared by the operation, split-line and complement-line descriptors: month and state
// names, and references to the account's categories, affectations, modes and securities that
// read as the record's name and are set by name, creating a missing record.

#include "foundation/DateFunctions.h" // kMonthNameList

#include <cstdint>

class CPResourceSet;
class Str255;

// State names: 35022 "Prévu", 35025 "Engagé", 35028 "Pointé".
constexpr int16_t kStateNameList = 350;

// The name of month 1 to 12; an empty text for any other value.
Str255& MonthNameText(int32_t month, Str255& text);
// The month 1 to 12 whose name equals the text, case ignored; 0 when none does.
uint16_t MonthFromName(const Str255& text);
// A month name, else a whole decimal number from 1 to 12; 0 when the text is neither.
uint16_t MonthFromNameOrNumber(const Str255& text);

// The name of state 0, 1 or 2; an empty text for any other value.
Str255& StateNameText(int32_t state, Str255& text);
// 0, 1 or 2 for a state name (case ignored); 1 (engagé) for every other text.
uint8_t StateFromText(const Str255& text);

// The name of record `id` of the set; an empty text for 0 or an id the set does not hold.
Str255& ReferenceName(CPResourceSet& set, int16_t id, Str255& name);
// The id of the record of that name: 0 for an empty name; a missing name adds a record with the
// set's initial values under that name.
int16_t FindOrCreateReference(CPResourceSet& set, const Str255& name);
