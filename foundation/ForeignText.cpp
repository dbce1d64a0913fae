#include "foundation/ForeignText.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// 25821 "Caractère U+^1 à la ligne ^2 (« ^3 ») : il n'existe pas dans les textes du programme…"
constexpr int16_t kTextForeignCharacter = 21;
// What is shown of the refused character's line.
constexpr size_t kShownLine = 40;

// Blanks between groups of digits: the narrow no-break, thin and figure spaces.
constexpr std::string_view kGroupBlanks[] = {"\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"};
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

std::string WithPlainGroupBlanks(std::string_view text)
{
    std::string plain(text);
    for (const std::string_view blank : kGroupBlanks) {
        for (size_t at = plain.find(blank); at != std::string::npos; at = plain.find(blank, at))
            plain.replace(at, blank.size(), kNoBreakSpace);
    }
    return plain;
}

[[noreturn]] void RefuseCharacter(std::string_view utf8, size_t offset, char32_t codePoint)
{
    size_t lineStart = offset;
    while (lineStart > 0 && utf8[lineStart - 1] != '\r' && utf8[lineStart - 1] != '\n')
        --lineStart;
    int32_t line = 1;
    for (size_t i = 0; i < lineStart; ++i) {
        if (utf8[i] == '\n' || (utf8[i] == '\r' && (i + 1 >= utf8.size() || utf8[i + 1] != '\n')))
            ++line;
    }
    // The line up to the character, '?' in its place: enough to find it in the file.
    std::string shown = port::Utf8ToWin1252(utf8.substr(lineStart, offset - lineStart)) + "?";
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    if (shown.size() > kShownLine)
        shown = "..." + shown.substr(shown.size() - kShownLine);
    char code[16];
    std::snprintf(code, sizeof code, "%04X", unsigned(codePoint));
    Str255 message = Str255::FromStringTable(kErrorTextList, kTextForeignCharacter);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(code).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(std::to_string(line)).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(shown).GetPtr());
    throw CPException(message.GetPtr());
}

} // namespace

std::string ReadForeignText(std::string_view bytes)
{
    return ReadForeignText(std::string(bytes));
}

std::string ReadForeignText(std::string&& bytes)
{
    const size_t mark = std::string_view(bytes).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (!port::IsUtf8Text(std::string_view(bytes).substr(mark))) {
        bytes.erase(0, mark);
        return std::move(bytes);
    }
    const std::string utf8 = WithPlainGroupBlanks(std::string_view(bytes).substr(mark));
    std::string text;
    size_t failedAt = 0;
    char32_t codePoint = 0;
    if (!port::Utf8ToWin1252Whole(utf8, text, failedAt, codePoint))
        RefuseCharacter(utf8, failedAt, codePoint);
    return text;
}
