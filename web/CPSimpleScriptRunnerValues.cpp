// The SET statement: a variable takes a text, cut between two markers and filtered to the
// characters of a number or a date.

#include "port/sys/Collation.h"
#include "web/CPSimpleScriptReader.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/ScriptLineParameters.h"
#include "web/ScriptTextPiece.h"

#include <string>

namespace {

bool NameIs(const Str255& name, std::string_view parameter, bool ignoreCase)
{
    return ignoreCase ? port::EqualText(name.View(), parameter, true) : name.View() == parameter;
}

// From the first occurrence of `from` (kept) to the end.
std::string_view CutFrom(std::string_view value, std::string_view from)
{
    const size_t at = value.find(from);
    return at == std::string_view::npos ? value : value.substr(at);
}

// From the start to the end of the first occurrence of `to` (kept).
std::string_view CutTo(std::string_view value, std::string_view to)
{
    const size_t at = value.find(to);
    return at == std::string_view::npos ? value : value.substr(0, at + to.size());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// NUMBER keeps digits, '-', ',' and '.'; DATE keeps digits and '/'; any other kind keeps all.
Str255 Filter(std::string_view value, const Str255& kind)
{
    const bool number = kind.View() == ScriptKeyword::kNumber;
    const bool date = kind.View() == ScriptKeyword::kDate;
    if (!number && !date)
        return Str255::FromBytes(value);
    ScriptTextPiece kept;
    for (const char c : value) {
        const bool keep = IsDigit(c) || (number && (c == '-' || c == ',' || c == '.')) || (date && c == '/');
        if (keep)
            kept.Append(uint8_t(c));
    }
    return kept.ToStr255();
}

} // namespace

bool CPSimpleScriptRunner::SetStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    Str255 name;
    Str255 value;
    Str255 from;
    Str255 to;
    Str255 kind;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& parameter, const Str255&, const Str255& text) {
            if (NameIs(parameter, ScriptKeyword::kName, false))
                name = text;
            else if (NameIs(parameter, ScriptKeyword::kValue, true))
                value = text;
            else if (NameIs(parameter, ScriptKeyword::kFrom, true))
                from = text;
            else if (NameIs(parameter, ScriptKeyword::kTo, true))
                to = text;
            else if (NameIs(parameter, ScriptKeyword::kAs, true))
                kind = text;
        });
    std::string_view cut = value.View();
    if (from.GetLength() > 0)
        cut = CutFrom(cut, from.View());
    if (to.GetLength() > 0)
        cut = CutTo(cut, to.View());
    if (name.GetLength() > 0)
        SetVariable(scriptNumber, name, Filter(cut, kind));
    return atEnd;
}
