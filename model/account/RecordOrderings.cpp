#include "model/account/RecordOrderings.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

namespace {

int32_t Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool IsPresent(CPResourceSet& set, int16_t id)
{
    return id != 0 && set.Exists(id);
}

constexpr uint8_t kTypeCodes[] = {1, 3, 5, 6, 2, 4, 7}; // position 1 to 7 -> account type

struct KindIndex {
    uint8_t kind;
    uint8_t index;
};
constexpr KindIndex kKindIndexes[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {8, 5}, {4, 6}};

} // namespace

int32_t CompareTexts(ConstPStr a, ConstPStr b)
{
    return Sign(port::CompareText(PStringView(a), PStringView(b), false));
}

int32_t CompareAmounts(double a, double b)
{
    const bool aDebit = a < 0.0;
    const bool bDebit = b < 0.0;
    if (aDebit != bDebit) {
        return aDebit ? -1 : 1;
    }
    if (a == b) {
        return 0;
    }
    // Debits nearest zero first, credits ascending.
    return (a < b) == aDebit ? 1 : -1;
}

int32_t CompareItemsByName(CPResourceSet& set1, int16_t id1, CPResourceSet& set2, int16_t id2)
{
    const bool present1 = IsPresent(set1, id1);
    const bool present2 = IsPresent(set2, id2);
    if (!present1 || !present2) {
        return int32_t(present1) - int32_t(present2);
    }
    Str255 name1;
    Str255 name2;
    set1.GetName(id1, name1);
    set2.GetName(id2, name2);
    return CompareTexts(name1.GetPtr(), name2.GetPtr());
}

uint8_t ClampChoice(uint8_t choice)
{
    return choice >= 1 && choice <= 3 ? choice : 0;
}

uint8_t CodeFromIndex(uint8_t index)
{
    return index >= 1 && index <= 7 ? kTypeCodes[index - 1] : 1;
}

uint8_t FindCodeIndex(uint8_t code)
{
    for (uint8_t index = 1; index <= 7; ++index) {
        if (kTypeCodes[index - 1] == code) {
            return index;
        }
    }
    return 1;
}

uint8_t MapKindToIndex(uint8_t kind)
{
    for (const KindIndex& entry : kKindIndexes) {
        if (entry.kind == kind) {
            return entry.index;
        }
    }
    return 2;
}

uint8_t MapCodeToIndex(uint8_t index)
{
    for (const KindIndex& entry : kKindIndexes) {
        if (entry.index == index) {
            return entry.kind;
        }
    }
    return 1;
}
