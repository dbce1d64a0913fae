#pragma once
// How every statement reads the rest of its line: item after item while the last one ended
// with a TAB or a comma and the text goes on.

#include "foundation/Str255.h"
#include "web/CPSimpleScriptReader.h"

#include <string_view>

// `take` receives the name, raw text and value of each item. Answers the end flag of the last
// item read, false when the line has none (`more` false).
template <typename Take> bool ReadLineParameters(CPSimpleScriptReader& reader, bool more, Take take)
{
    bool atEnd = false;
    while (more && !atEnd) {
        Str255 name;
        Str255 rawText;
        Str255 value;
        atEnd = reader.ReadParameter(name, rawText, value, more);
        take(name, rawText, value);
    }
    return atEnd;
}

// Reads the line's items and drops them.
inline bool SkipLineParameters(CPSimpleScriptReader& reader, bool more)
{
    return ReadLineParameters(reader, more, [](const Str255&, const Str255&, const Str255&) {});
}

// Reads the line's items and keeps in `value` the last value of the item named `wanted`
// (compared with case); `value` is left alone when there is none.
inline bool ReadLineParameter(CPSimpleScriptReader& reader, bool more, std::string_view wanted, Str255& value)
{
    return ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& text) {
        if (name.View() == wanted)
            value = text;
    });
}
