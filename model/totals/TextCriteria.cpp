/*
 * Builds the label criterion of a mask and applies comparison codes to Pascal texts.
 * AddLabelCriterion stores the pattern under the contains code, whole or split at its separators
 * into a list. CompareText is the matching side: it picks the test from the code, and hands
 * contains to a search that ignores blanks around the pattern.
 */
#include "model/totals/TextCriteria.h"

#include "foundation/TypedValueList.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/Collation.h"

#include <string>
#include <string_view>

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfText = 0x03;

void AppendTextValue(Handle set, std::string_view text)
{
    uint8_t data[kPStringMax + 1];
    SetPString(data, text);
    // The size counts the length byte as well as the characters.
    CPStackHandle value(TypedValueList::NewValue(kCriterionValueText, data, int16_t(data[0] + 1)));
    TypedValueList::AppendValue(set, value.GetHandle());
}

// The alternatives of a pattern that holds separators, as a list value joined by the connector.
Handle NewAlternativesValue(std::string_view pattern, uint8_t labelConnector)
{
    Handle set = TypedValueList::NewSetValue(int8_t(labelConnector));
    std::string alternative;
    auto endAlternative = [&] {
        if (!alternative.empty())
            AppendTextValue(set, alternative);
        alternative.clear();
    };
    for (char c : pattern) {
        const auto byte = uint8_t(c);
        if (byte == kLabelSeparator)
            endAlternative();
        else if (byte != kCarriageReturn && byte != kEndOfText)
            alternative.push_back(c);
    }
    // The last alternative has no separator after it, so it is closed here. A, separator,
    // separator, B gives two texts, the empty one being passed over.
    endAlternative();
    return set;
}

bool IsBlank(char c)
{
    return c == ' ';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The pattern is trimmed here, not when it is stored; the subject keeps its blanks.
bool Contains(std::string_view subject, std::string_view pattern)
{
    uint8_t subjectText[kPStringMax + 1];
    uint8_t patternText[kPStringMax + 1];
    SetPString(subjectText, subject);
    SetPString(patternText, Trimmed(pattern));
    return FindPString(subjectText, patternText, false) != 0;
}

} // namespace

void AddLabelCriterion(Handle list, int8_t connector, int16_t key, ConstPStr pattern, uint8_t labelConnector)
{
    const std::string_view text = PStringView(pattern);
    if (text.empty())
        return;
    // Carriage returns and end-of-text bytes are dropped on the list path only; a pattern without
    // separators is stored byte for byte.
    CPStackHandle value(text.find(char(kLabelSeparator)) == std::string_view::npos
                            ? TypedValueList::NewValue(kCriterionValueText, pattern, int16_t(text.size() + 1))
                            : NewAlternativesValue(text, labelConnector));
    CPStackHandle item(TypedValueList::NewItem(connector, key, 0, kCompareContains, value.GetHandle()));
    TypedValueList::AppendValueData(list, item.GetHandle());
}

bool CompareText(ConstPStr subject, ConstPStr pattern, int8_t comparison)
{
    const std::string_view s = PStringView(subject);
    const std::string_view p = PStringView(pattern);
    switch (comparison) {
    case kCompareEqual:
        return port::CompareText(s, p, true) == 0;
    case kCompareGreater:
        return port::CompareText(s, p, false) > 0;
    case kCompareGreaterOrEqual:
        return port::CompareText(s, p, false) >= 0;
    case kCompareContains:
        return Contains(s, p);
    case kCompareBeginsWith:
        return s.size() >= p.size() && port::CompareText(s.substr(0, p.size()), p, true) == 0;
    case kCompareEndsWith:
        // The size test comes first because the subtraction is unsigned and would wrap for a
        // longer pattern. A 10-byte subject and a 4-byte pattern are compared from offset 6.
        return s.size() >= p.size() && port::CompareText(s.substr(s.size() - p.size()), p, true) == 0;
    default:
        return false;
    }
}
