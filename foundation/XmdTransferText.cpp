/*
 * Writes and reads records as lines of tagged text, each line being a lone tag or an element with
 * its value between two tags. The writers carry a nesting level that sets the indentation, and the
 * form decides the character set and line ends. The readers all take one line at a time through
 * ReadLine, which puts the stream back when a line does not parse. The header has to be read
 * first, because it yields the form that the later reads need. A record set is a count followed by
 * its records: each is first matched with or added to the set, and then its fields are filled by
 * name.
 */
#include "foundation/XmdTransferText.h"

#include "foundation/CPDataStructure.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/MacWinText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kTagXmd = "XMD";
constexpr std::string_view kTagHeader = "HEADER";
constexpr std::string_view kTagVersion = "VERSION";
constexpr std::string_view kTagCharset = "CHARSET";
constexpr std::string_view kTagCreator = "CREATOR";
constexpr std::string_view kTagContentType = "CONTENT_TYPE";
constexpr std::string_view kTagContentVersion = "CONTENT_VERS";
constexpr std::string_view kTagDate = "DATE";
constexpr std::string_view kTagCount = "COUNT";
constexpr std::string_view kTagResource = "RESOURCE";
constexpr std::string_view kTagId = "ID";
constexpr std::string_view kTagData = "DATA";

constexpr std::string_view kCharsetMac = "MAC";
constexpr std::string_view kCharsetWin = "WIN";
constexpr std::string_view kYes = "YES";
constexpr std::string_view kNo = "NO";
constexpr int32_t kXmdVersion = 1;

constexpr std::string_view kEscapeCR = "<CR>";
constexpr std::string_view kEscapeLF = "<LF>";
constexpr std::string_view kEscapeTab = "<TAB>";

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kTab = '\t';

// Lines are read in windows of 255 bytes. The longest line the writer makes (two tags of 255
// characters around a value of 255 escaped characters) fits in eight.
constexpr int32_t kReadWindow = 255;
// This makes 2040 bytes. The tags take 257 and 258 characters with their marks, and 255 tabs
// written as five characters each take 1275, 1790 together, which leaves 250 for the indentation.
constexpr int32_t kMaxLineLength = 8 * kReadWindow;

Str255 Keyword(std::string_view keyword)
{
    return Str255::FromBytes(keyword);
}

bool SameTag(const Str255& tag, std::string_view keyword)
{
    return port::EqualText(tag.View(), keyword, false);
}

// --- Writing ---

void WriteText(CPStream& stream, std::string_view text)
{
    if (!text.empty())
        stream.WriteBytes(text.data(), int32_t(text.size()));
}

void WriteIndent(CPStream& stream, int16_t level)
{
    for (int16_t i = 0; i < level; ++i)
        stream.WriteChar(kTab);
}

// Both forms have the CR, and the reader splits lines there; the LF is an addition of the Win
// form.
void WriteLineEnd(CPStream& stream, int8_t form)
{
    stream.WriteChar(kCR);
    if (form == kXmdFormWin)
        stream.WriteChar(kLF);
}

// Text in memory is in the Win character set, so only the Mac form needs converting. The work is
// done on a copy because the caller's text must stay as it is.
Str255 InForm(const Str255& text, int8_t form)
{
    Str255 copy = text;
    if (form == kXmdFormMac)
        ConvertWinToMacText(copy);
    return copy;
}

// The value as it stands in the line: every escape is written whole, so the value reads back
// unchanged however many control characters it holds.
std::string EscapedValue(const Str255& value, int8_t form)
{
    // Converted before escaping, so the conversion sees the value alone and not the escape marks.
    // The result is a std::string because escapes lengthen the text: 255 tabs become 1275
    // characters, more than a Str255 holds.
    const Str255 converted = InForm(value, form);
    std::string escaped;
    for (const char c : converted.View()) {
        if (c == kCR)
            escaped += kEscapeCR;
        else if (c == kLF)
            escaped += kEscapeLF;
        else if (c == kTab)
            escaped += kEscapeTab;
        else
            escaped += c;
    }
    return escaped;
}

void WriteTagLine(CPStream& stream, int16_t level, const Str255& tag, bool closing, int8_t form)
{
    WriteIndent(stream, level);
    WriteText(stream, closing ? "</" : "<");
    WriteText(stream, InForm(tag, form).View());
    stream.WriteChar('>');
    WriteLineEnd(stream, form);
}

// --- Reading ---

struct XmdLine {
    // One parsed line. `value` is set for elements alone; when the same XmdLine is reused, a tag
    // line leaves the value of an earlier element in it, so readers look at `isTagLine` first.
    // `atEnd` is filled even when the line could not be read.
    Str255 tag;
    bool isTagLine = false;
    bool isClosing = false;
    Str255 value;
    bool atEnd = false;
};

void AppendLimited(std::string& value, std::string_view text)
{
    // Text past 255 characters is dropped without an error. With 250 already held, a piece of 10
    // gives its first 5. Once the value is full the room is 0 and nothing more is added.
    const size_t room = size_t(kPStringMax) - std::min(value.size(), size_t(kPStringMax));
    value.append(text.substr(0, room));
}

// The counterpart of InForm: brings text of the stream into the Win set used in memory.
Str255 FromForm(std::string_view text, int8_t form)
{
    Str255 converted = Str255::FromBytes(text);
    if (form == kXmdFormMac)
        ConvertMacToWinText(converted);
    return converted;
}

// The LF of a CR LF belongs to the line it ends, so that the stream is at its end after the
// last line in both forms.
void SkipLineFeed(CPStream& stream)
{
    char next = 0;
    // `count` comes back as the number of bytes read. At the end of the stream it is 0 and there
    // is nothing to step back over; a byte other than LF begins the next line and is given back.
    int32_t count = 1;
    stream.Read(&next, count);
    if (count == 1 && next != kLF)
        stream.Seek(stream.GetPos() - 1, kSeekFromStart);
}

// The bytes of the next line without its line end, the stream placed after the line end. False
// when the stream is at its end or the line has no CR within kMaxLineLength bytes (the last line
// of the stream needs none).
bool ReadRawLine(CPStream& stream, std::string& line, bool& atEnd)
{
    const int32_t length = stream.GetLength();
    const int32_t start = stream.GetPos();
    atEnd = length - start <= 0;
    if (atEnd)
        return false;

    line.clear();
    char window[kReadWindow];
    for (;;) {
        // Counted from the line's start and the bytes gathered so far, so the window never asks
        // for more than the stream still has.
        const int32_t rest = length - start - int32_t(line.size());
        int32_t count = std::min(rest, kReadWindow);
        if (count <= 0)
            break; // the last line of the stream
        stream.Read(window, count);
        if (count <= 0)
            return false;
        const std::string_view read(window, size_t(count));
        const size_t cr = read.find(kCR);
        if (cr != std::string_view::npos) {
            line.append(read.substr(0, cr));
            // The window has usually read past the CR, so the stream is set back to just behind
            // it. For a line that starts at 100 and has 20 bytes before its CR, that is 121.
            stream.Seek(start + int32_t(line.size()) + 1, kSeekFromStart);
            SkipLineFeed(stream);
            break;
        }
        line.append(read);
        // Without this limit a stream that has no CR would be gathered whole into memory. When no
        // bytes remain after the limit, the line is the last one and is accepted.
        if (int32_t(line.size()) >= kMaxLineLength && int32_t(line.size()) < length - start)
            return false;
    }
    // Taken after the LF was passed, otherwise a final CR LF would seem to leave one more line.
    atEnd = stream.GetPos() >= length;
    return true;
}

// The value after the tag of an element, its escapes undone, up to the end tag that closes the
// line. False when the text runs out before that end tag.
bool ParseElementValue(std::string_view rest, std::string_view endTag, std::string& value)
{
    size_t at = 0;
    while (at < rest.size()) {
        // Text up to the next '<' is plain value. What starts at that '<' is the end tag, an
        // escape or an ordinary character, tried in that order.
        const size_t lt = rest.find('<', at);
        if (lt == std::string_view::npos)
            return false;
        AppendLimited(value, rest.substr(at, lt - at));
        at = lt;
        const std::string_view remaining = rest.substr(at);
        // The end tag counts only when it is all that remains, so a value may contain it. In
        // a</B>b</B> the first </B> is followed by more text and is kept as part of the value
        // a</B>b.
        if (remaining == endTag)
            return true;
        if (remaining.starts_with(kEscapeCR)) {
            AppendLimited(value, "\r");
            at += kEscapeCR.size();
        } else if (remaining.starts_with(kEscapeLF)) {
            AppendLimited(value, "\n");
            at += kEscapeLF.size();
        } else if (remaining.starts_with(kEscapeTab)) {
            AppendLimited(value, "\t");
            at += kEscapeTab.size();
        } else {
            // A '<' that starts neither an escape nor the final end tag belongs to the value.
            // Moving on by one character lets the search find the next '<'.
            AppendLimited(value, "<");
            ++at;
        }
    }
    return false;
}

// Splits a line into a tag line or an element.
bool ParseLine(std::string_view line, int8_t form, XmdLine& parsed)
{
    // An LF can stand here when the stream was placed between the CR and LF of the line before.
    if (!line.empty() && line.front() == kLF)
        line.remove_prefix(1);
    // Indentation is dropped whatever its depth; nesting is judged from the tags alone.
    while (!line.empty() && line.front() == kTab)
        line.remove_prefix(1);
    if (line.empty() || line.front() != '<')
        return false;
    const size_t close = line.find('>');
    if (close == std::string_view::npos)
        return false;

    // Reading line[1] is within the line: it begins with '<' and a '>' was found, so there are at
    // least two characters.
    parsed.isClosing = line[1] == '/';
    const size_t tagStart = parsed.isClosing ? 2 : 1;
    const std::string_view tag = line.substr(tagStart, close - tagStart);
    parsed.tag = FromForm(tag, form);

    const std::string_view rest = line.substr(close + 1);
    // An element with an empty value still has its end tag on the line, so nothing after the first
    // '>' can only mean a lone tag.
    if (rest.empty()) {
        parsed.isTagLine = true;
        return true;
    }
    if (parsed.isClosing)
        return false;
    // Made from the tag's bytes as they stand in the stream, before conversion, because it is
    // compared with unconverted text.
    std::string endTag = "</";
    endTag.append(tag);
    endTag += '>';
    std::string value;
    if (!ParseElementValue(rest, endTag, value))
        return false;
    parsed.isTagLine = false;
    parsed.value = FromForm(value, form);
    return true;
}

// Reads and parses the next line. A line that is not well formed leaves the stream at its start.
bool ReadLine(CPStream& stream, int8_t form, XmdLine& parsed)
{
    const int32_t start = stream.GetPos();
    std::string line;
    const bool read = ReadRawLine(stream, line, parsed.atEnd);
    if (read && ParseLine(line, form, parsed))
        return true;
    // A line that was read but does not parse, or a read that failed part way, is undone so that
    // the caller can try the line another way. `atEnd` is worked out again because it described
    // the position after the line. At the end of the stream nothing moved and it stays true.
    if (read || stream.GetPos() != start) {
        stream.Seek(start, kSeekFromStart);
        parsed.atEnd = start >= stream.GetLength();
    }
    return false;
}

bool IsOpeningTag(const XmdLine& line, std::string_view keyword)
{
    return line.isTagLine && !line.isClosing && SameTag(line.tag, keyword);
}

bool IsClosingTag(const XmdLine& line, std::string_view keyword)
{
    return line.isTagLine && line.isClosing && SameTag(line.tag, keyword);
}

bool IsElement(const XmdLine& line, std::string_view keyword)
{
    return !line.isTagLine && SameTag(line.tag, keyword);
}

// Lets the public readers take a null `atEnd` from callers that do not need it.
void PassAtEnd(bool* atEnd, bool value)
{
    if (atEnd != nullptr)
        *atEnd = value;
}

} // namespace

// --- Writers ---

void WriteXmdHeader(CPStream& stream, const Str255& creator, const Str255& contentType,
                    const Str255& contentVersion, int8_t form)
{
    // The level is local and ends at 1, since XMD stays open while HEADER is closed again. Content
    // written next should therefore start at level 1, the level from which WriteXmdEnd closes XMD.
    int16_t level = 0;
    WriteXmdOpenTag(stream, level, Keyword(kTagXmd), form);
    WriteXmdOpenTag(stream, level, Keyword(kTagHeader), form);
    WriteXmdIntElement(stream, level, Keyword(kTagVersion), kXmdVersion, form);
    // Tells ReadXmdHeader which form the rest of the text is in.
    WriteXmdElement(stream, level, Keyword(kTagCharset),
                    Keyword(form == kXmdFormMac ? kCharsetMac : kCharsetWin), form);
    WriteXmdElement(stream, level, Keyword(kTagCreator), creator, form);
    WriteXmdElement(stream, level, Keyword(kTagContentType), contentType, form);
    WriteXmdElement(stream, level, Keyword(kTagContentVersion), contentVersion, form);
    Str255 date;
    DateToPString(GetCurrentDateTime(), date.GetPtr());
    WriteXmdElement(stream, level, Keyword(kTagDate), date, form);
    WriteXmdCloseTag(stream, level, Keyword(kTagHeader), form);
}

void WriteXmdEnd(CPStream& stream, int8_t form)
{
    int16_t level = 1;
    WriteXmdCloseTag(stream, level, Keyword(kTagXmd), form);
}

// The tag is written at the current level and the level raised afterwards, so what follows is
// indented one deeper. Every call needs a WriteXmdCloseTag with the same level variable.
void WriteXmdOpenTag(CPStream& stream, int16_t& level, const Str255& tag, int8_t form)
{
    WriteTagLine(stream, level, tag, false, form);
    ++level;
}

void WriteXmdCloseTag(CPStream& stream, int16_t& level, const Str255& tag, int8_t form)
{
    // Lowered before writing, so the closing tag stands at the depth of its opening one.
    --level;
    WriteTagLine(stream, level, tag, true, form);
}

void WriteXmdOpenTagWithCount(CPStream& stream, int16_t& level, const Str255& tag, int32_t count, int8_t form)
{
    WriteXmdOpenTag(stream, level, tag, form);
    // The count comes directly after the opening tag, where ReadXmdCount expects it as the next
    // line.
    WriteXmdIntElement(stream, level, Keyword(kTagCount), count, form);
}

void WriteXmdElement(CPStream& stream, int16_t level, const Str255& tag, const Str255& value, int8_t form)
{
    // Both tags are written from this one converted text, because the parser compares them byte
    // for byte.
    const Str255 formTag = InForm(tag, form);
    WriteIndent(stream, level);
    stream.WriteChar('<');
    WriteText(stream, formTag.View());
    stream.WriteChar('>');
    WriteText(stream, EscapedValue(value, form));
    WriteText(stream, "</");
    WriteText(stream, formTag.View());
    stream.WriteChar('>');
    WriteLineEnd(stream, form);
}

void WriteXmdIntElement(CPStream& stream, int16_t level, const Str255& tag, int32_t value, int8_t form)
{
    Str255 text;
    IntegerToPString(value, text.GetPtr());
    WriteXmdElement(stream, level, tag, text, form);
}

void WriteXmdNumberElement(CPStream& stream, int16_t level, const Str255& tag, double value, int16_t decimals,
                           int8_t form)
{
    Str255 text;
    // A negative number of decimals is taken as 0, as the cast to uint16_t would otherwise make it
    // a very large one.
    NumberToPString(value, text.GetPtr(), uint16_t(std::max<int16_t>(decimals, 0)), false);
    WriteXmdElement(stream, level, tag, text, form);
}

void WriteXmdBoolElement(CPStream& stream, int16_t level, const Str255& tag, bool value, int8_t form)
{
    WriteXmdElement(stream, level, tag, Keyword(value ? kYes : kNo), form);
}

void WriteXmdData(CPStream& stream, int16_t& level, const void* record, const CPDataStructure& description,
                  int8_t form)
{
    WriteXmdOpenTag(stream, level, Keyword(kTagData), form);
    const int16_t count = description.GetFieldCount();
    // Fields are numbered from 1. Each becomes an element named after the field, which is how
    // ReadXmdData finds it again, so the order of fields may differ between writing and reading.
    for (int16_t index = 1; index <= count; ++index) {
        Str255 name;
        Str255 text;
        description.GetFieldName(index, name);
        description.GetFieldText(record, index, text);
        WriteXmdElement(stream, level, name, text, form);
    }
    WriteXmdCloseTag(stream, level, Keyword(kTagData), form);
}

void WriteXmdResourceSet(CPStream& stream, int16_t& level, uint32_t recordType,
                         const CPResourceStructure& description, int8_t form)
{
    CPResourceSet& set = description.GetResourceSet();
    const Str255 typeTag = Str255::FromFourCharCode(recordType);
    const int16_t count = set.Count();
    WriteXmdOpenTagWithCount(stream, level, typeTag, count, form);
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = set.IdAt(position, true);
        WriteXmdOpenTag(stream, level, Keyword(kTagResource), form);
        WriteXmdIntElement(stream, level, Keyword(kTagId), id, form);
        // The record handed to the description is the address of its id, not the record's bytes;
        // ReadXmdResourceSet does the same when it sets fields.
        WriteXmdData(stream, level, &id, description, form);
        WriteXmdCloseTag(stream, level, Keyword(kTagResource), form);
    }
    WriteXmdCloseTag(stream, level, typeTag, form);
}

// --- Readers ---

bool ReadXmdToken(CPStream& stream, int8_t form, Str255* tag, bool* isTagLine, bool* isClosing, Str255* value,
                  bool* atEnd)
{
    XmdLine line;
    const bool read = ReadLine(stream, form, line);
    // Given even when the read fails, so that a caller can tell the end of the text from a line
    // that does not parse. The other results are then left untouched, and `value` also for a tag
    // line.
    PassAtEnd(atEnd, line.atEnd);
    if (!read)
        return false;
    if (tag != nullptr)
        *tag = line.tag;
    if (isTagLine != nullptr)
        *isTagLine = line.isTagLine;
    if (isClosing != nullptr)
        *isClosing = line.isClosing;
    if (value != nullptr && !line.isTagLine)
        *value = line.value;
    return true;
}

bool ReadXmdHeader(CPStream& stream, Str255& creator, Str255& contentType, Str255& contentVersion,
                   int8_t& form, int32_t& date)
{
    XmdLine line;
    // The header is read in the Win form because its CHARSET line is still ahead. A text that ends
    // right after either opening tag is refused.
    if (!ReadLine(stream, kXmdFormWin, line) || line.atEnd || !IsOpeningTag(line, kTagXmd))
        return false;
    if (!ReadLine(stream, kXmdFormWin, line) || line.atEnd || !IsOpeningTag(line, kTagHeader))
        return false;

    // Defaults for elements that may be missing: no creator, the Win form, date 0. The content
    // type and version keep the caller's values when the header has none.
    creator.InitEmpty();
    form = kXmdFormWin;
    date = 0;
    for (;;) {
        // The end of the text, or a line that does not parse, closes the header as its end tag
        // would, and the result is still true. The stream then stands at that line.
        if (line.atEnd || !ReadLine(stream, kXmdFormWin, line))
            return true;
        if (IsClosingTag(line, kTagHeader))
            return true;
        if (line.isTagLine)
            continue;
        if (SameTag(line.tag, kTagVersion)) {
            // Another version refuses the text, but a header without a VERSION element is
            // accepted.
            if (stored::PStringToInteger(line.value.GetPtr()) != kXmdVersion)
                return false;
        } else if (SameTag(line.tag, kTagCharset)) {
            // A charset that is neither of the two leaves the form as it was.
            if (SameTag(line.value, kCharsetWin))
                form = kXmdFormWin;
            else if (SameTag(line.value, kCharsetMac))
                form = kXmdFormMac;
        } else if (SameTag(line.tag, kTagCreator)) {
            creator = line.value;
        } else if (SameTag(line.tag, kTagContentType)) {
            contentType = line.value;
        } else if (SameTag(line.tag, kTagContentVersion)) {
            contentVersion = line.value;
        } else if (SameTag(line.tag, kTagDate)) {
            int32_t read = 0;
            // The date goes through a local so that an unreadable one does not disturb `date`.
            if (stored::PStringToDate(line.value.GetPtr(), read))
                date = read;
        }
    }
}

// Accepts every stream and form without reading anything.
bool IsXmdSourceAccepted(CPStream&, int8_t)
{
    return true;
}

bool ReadXmdCount(CPStream& stream, int8_t form, int32_t& count, bool* atEnd)
{
    XmdLine line;
    const bool read = ReadLine(stream, form, line);
    PassAtEnd(atEnd, line.atEnd);
    if (!read || !IsElement(line, kTagCount))
        return false;
    // Set only when the next line is a COUNT element; otherwise the caller's number stays.
    count = stored::PStringToInteger(line.value.GetPtr());
    return true;
}

bool ReadXmdData(CPStream& stream, void* record, const CPDataStructure& description, int8_t form, bool* atEnd)
{
    XmdLine line;
    const bool read = ReadLine(stream, form, line);
    PassAtEnd(atEnd, line.atEnd);
    if (!read || !IsOpeningTag(line, kTagData))
        return false;

    // The block's fields are one change: a record stored in an encoded form is stored once,
    // whole, and never read back from a half-set state.
    CPFieldChanges changes(description, record);
    // Elements whose tag names no field are passed over. The loop also stops at a line that cannot
    // be read: the fields set so far are committed, the result is true and the stream stands at
    // that line, for the caller's next read to judge.
    while (ReadLine(stream, form, line) && !IsClosingTag(line, kTagData)) {
        // Tag lines carry no value: only elements set fields.
        int16_t index = 0;
        if (!line.isTagLine && description.FindFieldByName(line.tag, index))
            description.SetFieldFromText(record, index, line.value);
    }
    changes.Commit();
    PassAtEnd(atEnd, line.atEnd);
    return true;
}

namespace {

// The name a record's "DATA" block gives (its last element of the name field), read from the
// block's opening line to its closing one; the stream is left after the block. False for a block
// that does not open or close.
bool ReadDataName(CPStream& stream, const CPResourceStructure& description, int8_t form, Str255& name,
                  bool& end)
{
    XmdLine line;
    const bool opened = ReadLine(stream, form, line);
    end = line.atEnd;
    if (!opened || !IsOpeningTag(line, kTagData))
        return false;
    // Emptied first, so a block without a name element gives an empty name, which PlaceRecord does
    // not look for in the set.
    name = Str255();
    for (;;) {
        const bool read = ReadLine(stream, form, line);
        end = line.atEnd;
        if (!read)
            return false;
        if (IsClosingTag(line, kTagData))
            return true;
        int16_t index = 0;
        if (!line.isTagLine && description.FindFieldByName(line.tag, index) && index == kNameFieldIndex)
            name = line.value;
    }
}

// Sets `id` (the text's id of the record) to the id the record takes in the set, adding it there
// when missing, or to 0 when the set's record of its name stands for it (the record's "DATA" block
// then passed over); otherwise the stream is left at that block. False for a block that does not
// open or close.
bool PlaceRecord(CPStream& stream, const CPResourceStructure& description, int8_t form, XmdRecordMatch match,
                 int16_t& id, bool& end)
{
    CPResourceSet& set = description.GetResourceSet();
    Str255 name;
    if (match == XmdRecordMatch::kByName) {
        // Reading the name uses up the whole block, so its start is kept to return to when the
        // record turns out to be new.
        const int32_t data = stream.GetPos();
        if (!ReadDataName(stream, description, form, name, end))
            return false;
        if (name.GetLength() > 0 && set.NameExists(name)) {
            // An id of 0 can mark this case because ParseXmdRecordId refuses 0. The stream is
            // already past the block, so the caller must not read it again.
            id = 0;
            return true;
        }
        stream.Seek(data, kSeekFromStart);
        end = data >= stream.GetLength();
        // The name is new but the id is taken by another record, so a fresh id keeps that one from
        // being overwritten. If the text has record 128 under a new name and the set has its own
        // 128, the text's record gets another number.
        if (set.Exists(id))
            id = set.NewUniqueId();
    }
    // When matching by id, a record that exists is kept and its fields are overwritten by the data
    // block. A missing one is added under a provisional name first, because ReadXmdData needs a
    // record to set fields in.
    if (!set.Exists(id)) {
        set.GetUntitledName(name);
        // The block a record takes in memory: a set whose records are objects (selection
        // masks) reads more than their stored size.
        const int32_t size = set.GetRecordBlockSize();
        CPStackPtr block{uint32_t(size)};
        set.AddRecord(id, name, block.GetPointer(), size, nullptr);
    }
    return true;
}

} // namespace

bool ReadXmdResourceSet(CPStream& stream, const CPResourceStructure& description, int8_t form, bool* atEnd,
                        XmdRecordMatch match)
{
    CPResourceSet& set = description.GetResourceSet();
    int32_t count = 0;
    bool end = false;
    if (!ReadXmdCount(stream, form, count, &end)) {
        PassAtEnd(atEnd, end);
        return false;
    }

    CPOrderChanges orderChanges(set);
    // A count of 0 or less reads no records and succeeds. The closing tag of the whole set is not
    // read here; the stream is left in front of it.
    for (int32_t i = 1; i <= count; ++i) {
        XmdLine line;
        // If the text has already ended, no opening tag is looked for; the ID read below then
        // fails, so a count larger than the records present gives false.
        if (!end) {
            const bool read = ReadLine(stream, form, line);
            end = line.atEnd;
            if (!read || !IsOpeningTag(line, kTagResource)) {
                PassAtEnd(atEnd, end);
                return false;
            }
        }
        const bool read = ReadLine(stream, form, line);
        end = line.atEnd;
        int16_t id = 0;
        if (!read || !IsElement(line, kTagId) || !ParseXmdRecordId(line.value, id)) {
            PassAtEnd(atEnd, end);
            return false;
        }
        if (!PlaceRecord(stream, description, form, match, id, end)) {
            PassAtEnd(atEnd, end);
            return false;
        }
        // With id 0 the set's own record stands for this one and its block has been passed, so
        // just the closing RESOURCE tag remains.
        if (id != 0 && !ReadXmdData(stream, &id, description, form, &end)) {
            PassAtEnd(atEnd, end);
            return false;
        }
        // The closing tag may be missing only where the text ends right after the data block.
        if (!end) {
            const bool closed = ReadLine(stream, form, line);
            end = line.atEnd;
            if (!closed || !IsClosingTag(line, kTagResource)) {
                PassAtEnd(atEnd, end);
                return false;
            }
        }
    }
    orderChanges.End();
    PassAtEnd(atEnd, end);
    return true;
}

bool ParseXmdRecordId(const Str255& text, int16_t& id)
{
    // Accepts an optional '-' and decimal digits, nothing else: a blank, a '+' or an empty text is
    // refused. `id` changes only on success.
    std::string_view digits = text.View();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    int32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the value cannot overflow: at most 32768 is carried on,
        // and the next step reaches 327689 at the highest. 32768 itself passes here because -32768
        // is a valid id.
        if (value > INT16_MAX + 1)
            return false;
    }
    if (negative)
        value = -value;
    // Refuses 32768 without a sign, let through above, and 0 in any spelling, such as -0 or 000.
    if (value == 0 || value > INT16_MAX)
        return false;
    id = int16_t(value);
    return true;
}
