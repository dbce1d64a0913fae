#include "foundation/ForeignText.h"

#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "foundation/Str255.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// 25821 "Caractère U+^1 à la ligne ^2 (« ^3 ») : il n'existe pas dans les textes du programme…"
constexpr int16_t kTextForeignCharacter = 21;
// 25822 "Ce fichier est en ^1, un codage que le programme ne lit pas…"
constexpr int16_t kTextWideEncoding = 22;
// What is shown of a refused line at most, and of it before the refused character.
constexpr size_t kShownLine = 40;
constexpr size_t kShownBefore = 25;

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

// UTF-16 or UTF-32, whose characters take two or four bytes, by its byte-order mark, or without
// one by the zero bytes its Latin characters put in every other place (every place but one of
// four): Windows-1252 and UTF-8 texts never hold zeros in such numbers. Empty for any other bytes.
std::string_view WideEncoding(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv))
        return "UTF-32";
    if (bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv))
        return "UTF-16";
    if (bytes.find('\0') == std::string_view::npos)
        return {};
    // The zeros at each place of four, against the bytes there: more than half makes it a place
    // of zeros (a place no byte reaches, in a text of less than four, is taken both ways).
    size_t zeros[4] = {};
    for (size_t i = 0; i < bytes.size(); ++i)
        zeros[i % 4] += bytes[i] == '\0' ? 1 : 0;
    const auto places = [&](size_t k) { return (bytes.size() + 3 - k) / 4; };
    const auto ofZeros = [&](size_t k) { return 2 * zeros[k] > places(k) || places(k) == 0; };
    const auto ofCharacters = [&](size_t k) { return 2 * zeros[k] <= places(k); };
    if ((ofZeros(1) && ofZeros(3) && ofCharacters(0) && ofCharacters(2)) ||
        (ofZeros(0) && ofZeros(2) && ofCharacters(1) && ofCharacters(3)))
        return "UTF-16";
    if ((ofCharacters(0) && ofZeros(1) && ofZeros(2) && ofZeros(3)) ||
        (ofZeros(0) && ofZeros(1) && ofZeros(2) && ofCharacters(3)))
        return "UTF-32";
    return {};
}

[[noreturn]] void RefuseWideText(std::string_view encoding)
{
    Str255 message = Str255::FromStringTable(kErrorTextList, kTextWideEncoding);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(encoding).GetPtr());
    throw CPException(message.GetPtr());
}

size_t LineStartBefore(std::string_view text, size_t offset)
{
    size_t lineStart = offset;
    while (lineStart > 0 && text[lineStart - 1] != '\r' && text[lineStart - 1] != '\n')
        --lineStart;
    return lineStart;
}

int32_t LineNumberAt(std::string_view text, size_t lineStart)
{
    int32_t line = 1;
    for (size_t i = 0; i < lineStart; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// `shown` is what the message shows of the line, in Windows-1252.
[[noreturn]] void RefuseShownLine(const std::string& shown, int32_t line, char32_t codePoint)
{
    char code[16];
    std::snprintf(code, sizeof code, "%04X", unsigned(codePoint));
    Str255 message = Str255::FromStringTable(kErrorTextList, kTextForeignCharacter);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(code).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(std::to_string(line)).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(shown).GetPtr());
    throw CPException(message.GetPtr());
}

size_t LineEndAfter(std::string_view text, size_t offset)
{
    const size_t end = text.find_first_of("\r\n", offset);
    return end == std::string_view::npos ? text.size() : end;
}

// What the refusal shows of a line, in Windows-1252 with '?' for each character it lacks: the
// line whole, or a long one's part around the refused character (at `at`), cut where "..." says.
std::string ShownLine(std::string_view line, size_t at)
{
    const size_t start = at > kShownBefore ? at - kShownBefore : 0;
    const size_t end = std::min(line.size(), start + kShownLine);
    std::string shown(line.substr(start, end - start));
    std::replace(shown.begin(), shown.end(), '\0', '?');
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    return (start > 0 ? "..." : "") + shown + (end < line.size() ? "..." : "");
}

// The line of the character Windows-1252 lacks, shown whole as read (UTF-8), '?' in the place of
// each character it lacks.
[[noreturn]] void RefuseCharacter(std::string_view utf8, size_t offset, char32_t codePoint)
{
    const size_t lineStart = LineStartBefore(utf8, offset);
    const size_t lineEnd = LineEndAfter(utf8, offset);
    const std::string line = port::Utf8ToWin1252(utf8.substr(lineStart, lineEnd - lineStart));
    const size_t at = port::Utf8ToWin1252(utf8.substr(lineStart, offset - lineStart)).size();
    RefuseShownLine(ShownLine(line, at), LineNumberAt(utf8, lineStart), codePoint);
}

// No text of the program holds a zero byte: a label would end there, an amount or a date be read
// short. The line is shown whole, '?' in the place of each zero, up to the cut of a long line.
void RefuseZeroBytes(std::string_view text)
{
    const size_t zero = text.find('\0');
    if (zero == std::string_view::npos)
        return;
    const size_t lineStart = LineStartBefore(text, zero);
    const size_t lineEnd = LineEndAfter(text, zero);
    RefuseShownLine(ShownLine(text.substr(lineStart, lineEnd - lineStart), zero - lineStart),
                    LineNumberAt(text, lineStart), 0);
}

} // namespace

bool IsTextAsRead(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.starts_with(kByteOrderMark) || bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv) ||
        bytes.find('\0') != std::string_view::npos)
        return false;
    // The bytes' high bits at once, a loop the compiler runs over many bytes a step.
    uint8_t high = 0;
    for (const char c : bytes)
        high |= uint8_t(c);
    return (high & 0x80) == 0 || !port::IsUtf8Text(bytes);
}

std::string ReadForeignText(std::string_view bytes)
{
    return ReadForeignText(std::string(bytes));
}

std::string ReadForeignText(std::string&& bytes)
{
    if (IsTextAsRead(bytes))
        return std::move(bytes);
    if (const std::string_view wide = WideEncoding(bytes); !wide.empty())
        RefuseWideText(wide);
    const size_t mark = std::string_view(bytes).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (!port::IsUtf8Text(std::string_view(bytes).substr(mark))) {
        bytes.erase(0, mark);
        RefuseZeroBytes(bytes);
        return std::move(bytes);
    }
    const std::string utf8 = WithPlainGroupBlanks(std::string_view(bytes).substr(mark));
    std::string text;
    size_t failedAt = 0;
    char32_t codePoint = 0;
    if (!port::Utf8ToWin1252Whole(utf8, text, failedAt, codePoint)) {
        // Without a mark that says UTF-8, Windows-1252 bytes that only look like it are read as
        // what they are rather than refused for a character they do not hold.
        if (mark == 0 && port::IsWin1252ShapedLikeUtf8(bytes)) {
            RefuseZeroBytes(bytes);
            return std::move(bytes);
        }
        RefuseCharacter(utf8, failedAt, codePoint);
    }
    RefuseZeroBytes(text);
    return text;
}

void ReadForeignStream(CPStream& bytes, CPStream& text)
{
    std::string data(size_t(std::max<int32_t>(bytes.GetLength(), 0)), '\0');
    int32_t count = int32_t(data.size());
    bytes.Seek(0, kSeekFromStart);
    if (count > 0)
        bytes.Read(data.data(), count);
    data.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(data.size()))));
    const std::string read = ReadForeignText(std::move(data));
    count = int32_t(read.size());
    if (count > 0)
        text.Write(read.data(), count);
    text.Seek(0, kSeekFromStart);
}
