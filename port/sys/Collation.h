#pragma once
// Locale-aware comparison of Windows-1252 texts: French collation, with or without case.

#include <string>
#include <string_view>

namespace port {

// Below 0, 0 or above 0 as `a` sorts before, with or after `b`. Ignoring case still tells
// accented letters apart, as the platform's comparison does.
int CompareText(std::string_view a, std::string_view b, bool ignoreCase);

inline bool EqualText(std::string_view a, std::string_view b, bool ignoreCase)
{
    return CompareText(a, b, ignoreCase) == 0;
}

// A key of the text under the same rules: two texts compare equal exactly when their keys are
// the same bytes, so that names can be looked up in a map.
std::string CollationKey(std::string_view text, bool ignoreCase);

} // namespace port
