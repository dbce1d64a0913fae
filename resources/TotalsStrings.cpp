#include "resources/StringTable.h"

// No text yet: the area's texts join here in ascending order of number, as a constexpr table.
std::span<const StringTableEntry> TotalsStrings()
{
    return {};
}
