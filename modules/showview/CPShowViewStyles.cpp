#include "modules/showview/CPShowView.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/sys/Collation.h"
#include "ui/views/CPGraphicEnv.h"
#include "web/ScriptLineParameters.h"

#include <array>
#include <string>

namespace {

struct NamedColor {
    std::string_view name;
    ShowViewColor color;
};

constexpr std::array<NamedColor, 9> kNamedColors = {{
    {"BLACK", {0, 0, 0}},
    {"GRAY", {52428, 52428, 52428}},
    {"WHITE", {61166, 61166, 61166}},
    {"YELLOW", {64512, 62333, 1327}},
    {"MAGENTA", {62167, 2134, 34028}},
    {"RED", {56683, 2242, 1698}},
    {"CYAN", {577, 43860, 60159}},
    {"GREEN", {0, 32768, 4528}},
    {"BLUE", {0, 0, 54272}},
}};

bool SameStyleName(std::string_view a, std::string_view b)
{
    return port::EqualText(a, b, true);
}

int32_t StyleNumber(std::string_view text)
{
    return stored::PStringToInteger(Str255::FromBytes(text).GetPtr());
}

// Adds the bold (B), italic (I) and underline (U) bits of the capitals in the value.
template <typename Bits> void AddFaceBits(std::string_view letters, Bits& face)
{
    if (letters.find('B') != std::string_view::npos)
        face = Bits(face | 1);
    if (letters.find('I') != std::string_view::npos)
        face = Bits(face | 4);
    if (letters.find('U') != std::string_view::npos)
        face = Bits(face | 2);
}

// Walks the "NAME=value\t" entries of a stored text, each value expanded now.
template <typename Take> void ForEachEntry(const CPShowView& page, const Str255& text, Take take)
{
    std::string_view rest = text.View();
    while (!rest.empty()) {
        const size_t tab = rest.find('\t');
        const std::string_view entry = rest.substr(0, tab);
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        Str255 value;
        page.ExpandText(Str255::FromBytes(entry.substr(equals + 1)), value);
        take(entry.substr(0, equals), value);
    }
}

} // namespace

// Appends "name=value\t" within 255 characters: each part cut to the room left.
void AppendShowViewEntry(Str255& text, std::string_view name, std::string_view value)
{
    std::string result(text.View());
    auto room = [&result]() { return kPStringMax - result.size(); };
    result += name.substr(0, room());
    if (room() > 0)
        result += '=';
    result += value.substr(0, room());
    if (room() > 0)
        result += '\t';
    text = Str255::FromBytes(result);
}

bool CPShowView::DoStyle(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    Str255 name, variable, text;
    bool hasVariable = false;
    const bool atEnd = ReadLineParameters(reader, more, [&](const Str255& key, const Str255& raw,
                                                            const Str255& value) {
        if (key.View() == "NAME") {
            name = value;
        } else if (key.View() == "VAR") {
            variable = value;
            hasVariable = true;
        } else if (key.GetLength() > 0) {
            AppendShowViewEntry(text, key.View(), raw.View());
        }
    });
    const Str255 stored = ShowViewRecordName(name);
    if (hasVariable)
        SetVariable(scriptNumber, variable, stored);
    if (stored.GetLength() > 0)
        AddStyle(scriptNumber, stored, text);
    return atEnd;
}

bool CPShowView::AddStyle(int32_t scriptNumber, const Str255& name, const Str255& text)
{
    if (const size_t index = FindLastShowViewRecord(mStyles, name, &scriptNumber)) {
        mStyles[index - 1].text = text;
        return true;
    }
    mStyles.push_back({scriptNumber, ShowViewRecordName(name), text});
    return false;
}

bool CPShowView::FindStyle(const Str255& name, int32_t& scriptNumber, Str255& text) const
{
    const size_t index = FindLastShowViewRecord(mStyles, name);
    if (index == 0)
        return false;
    scriptNumber = mStyles[index - 1].scriptNumber;
    text = mStyles[index - 1].text;
    return true;
}

void CPShowView::ApplyTextStyle(const Str255& text, int32_t state, int16_t& font, int16_t& size, int16_t& face,
                                ShowViewColor& color, int16_t& shadow) const
{
    ForEachEntry(*this, text, [&](std::string_view name, const Str255& value) {
        if (SameStyleName(name, "FONT"))
            font = FontIdFromName(value.GetPtr());
        else if (SameStyleName(name, "SIZE"))
            size = int16_t(stored::PStringToInteger(value.GetPtr()));
        else if (name == "FACE")
            AddFaceBits(value.View(), face);
        else if (name == "COLOR" && state == 0)
            ParseColor(value, color);
        else if (SameStyleName(name, "HILITED") && state == 1)
            ParseColor(value, color);
        else if (SameStyleName(name, "PUSHED") && state == 2)
            ParseColor(value, color);
        else if (SameStyleName(name, "SHADOW"))
            shadow = int16_t(stored::PStringToInteger(value.GetPtr()));
    });
}

void CPShowView::ApplyListStyle(const Str255& text, ShowViewListStyle& style) const
{
    ForEachEntry(*this, text, [&](std::string_view name, const Str255& value) {
        const int16_t number = int16_t(stored::PStringToInteger(value.GetPtr()));
        if (SameStyleName(name, "FONT"))
            style.font = FontIdFromName(value.GetPtr());
        else if (SameStyleName(name, "SIZE"))
            style.size = number;
        else if (name == "FACE")
            AddFaceBits(value.View(), style.face);
        else if (name == "COLOR")
            ParseColor(value, style.color);
        else if (name == "HCOLOR")
            ParseColor(value, style.hiliteColor);
        else if (name == "PCOLOR")
            ParseColor(value, style.pushedColor);
        else if (SameStyleName(name, "HPICT"))
            style.hPict = number;
        else if (SameStyleName(name, "VPICT"))
            style.vPict = number;
        else if (SameStyleName(name, "MODE")) {
            if (SameStyleName(value.View(), "NORMAL") || SameStyleName(value.View(), "TRANSPARENT"))
                style.mode = kShowViewModeCopy;
        } else if (SameStyleName(name, "HTEXT"))
            style.hText = number;
        else if (SameStyleName(name, "SPACE"))
            style.space = number;
        else if (SameStyleName(name, "XSPACE"))
            style.xSpace = number;
    });
}

bool CPShowView::ParseColor(const Str255& text, ShowViewColor& color)
{
    for (const NamedColor& named : kNamedColors) {
        if (SameStyleName(text.View(), named.name)) {
            color = named.color;
            return true;
        }
    }
    const std::string_view all = text.View();
    const size_t first = all.find(',');
    if (first == std::string_view::npos)
        return false;
    color.red = StyleNumber(all.substr(0, first)) * 255;
    const size_t second = all.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    color.green = StyleNumber(all.substr(first + 1, second - first - 1)) * 255;
    color.blue = StyleNumber(all.substr(second + 1)) * 255;
    return true;
}
