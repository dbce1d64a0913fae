/*
 * Converts the stored numbers of months, states and references to text and back. Both directions
 * read the same string tables, so a name that was shown is recognised when it is typed in again.
 * References go through the resource set given by the caller, and setting one by name can add a
 * record to that set.
 */
#include "model/account/OperationFieldTexts.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <vector>

namespace {

// Indexed by the state value: 0, 1 and 2 give entries 22, 25 and 28 of the list, so the order must
// follow the state values.
constexpr int16_t kStateTextIndex[] = {22, 25, 28};

// A text that is only decimal digits, within blanks, and fits in a month number.
bool ReadSmallNumber(const Str255& text, int32_t& number)
{
    std::string_view view = text.View();
    while (!view.empty() && view.front() == ' ')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    // Four digits at most keep the sum small: "0012" reads as 12, "00012" is refused. The month
    // range is left to the caller.
    if (view.empty() || view.size() > 4)
        return false;
    number = 0;
    for (const char c : view) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

} // namespace

Str255& MonthNameText(int32_t month, Str255& text)
{
    text.InitEmpty();
    if (month >= 1 && month <= 12)
        text.InitFromStringTable(kMonthNameList, int16_t(month));
    return text;
}

uint16_t MonthFromName(const Str255& text)
{
    for (int16_t month = 1; month <= 12; ++month) {
        const Str255 name = Str255::FromStringTable(kMonthNameList, month);
        if (port::EqualText(text.View(), name.View(), true))
            return uint16_t(month);
    }
    return 0;
}

uint16_t MonthFromNameOrNumber(const Str255& text)
{
    if (const uint16_t month = MonthFromName(text))
        return month;
    int32_t number = 0;
    // " 7 " gives 7, while "0" and "13" fall through to 0.
    if (ReadSmallNumber(text, number) && number >= 1 && number <= 12)
        return uint16_t(number);
    return 0;
}

Str255& StateNameText(int32_t state, Str255& text)
{
    text.InitEmpty();
    if (state >= 0 && state <= 2)
        text.InitFromStringTable(kStateNameList, kStateTextIndex[state]);
    return text;
}

uint8_t StateFromText(const Str255& text)
{
    for (uint8_t state = 0; state <= 2; ++state) {
        const Str255 name = Str255::FromStringTable(kStateNameList, kStateTextIndex[state]);
        if (port::EqualText(text.View(), name.View(), true))
            return state;
    }
    return 1;
}

Str255& ReferenceName(CPResourceSet& set, int16_t id, Str255& name)
{
    name.InitEmpty();
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

int16_t FindOrCreateReference(CPResourceSet& set, const Str255& name)
{
    // An empty name clears the reference and must not create a nameless record.
    if (name.GetLength() == 0)
        return 0;
    if (set.NameExists(name))
        return set.IdByName(name);
    const int16_t id = set.NewUniqueId();
    // At least one byte, so that data() points to real storage even when the set reports a block
    // size of 0.
    std::vector<uint8_t> data(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 1)), 0);
    set.InitRecord(id, data.data());
    Str255 newName = name;
    set.AddRecord(id, newName, data.data(), int32_t(data.size()), nullptr);
    return id;
}
