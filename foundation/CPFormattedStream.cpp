/*
 * Cuts a byte stream into fields and builds the counting, skipping and positioning by line on that
 * one cut. ReadDelimitedField reads a window ahead, scans it for the delimiter and seeks back to
 * just behind it. The other methods go by the delimiter it returns: the separator means that the
 * line goes on, CR or LF that it ended, 0 that no delimiter was met. Nothing is kept between
 * calls, so the position of the inner stream is the only state.
 */
#include "foundation/CPFormattedStream.h"

#include "foundation/Str255.h"

#include <algorithm>
#include <cstdint>

namespace {

// As many bytes as a Pascal string holds characters. A field of exactly 255 characters leaves its
// delimiter outside the window; DropOverflow then meets it as its first byte.
constexpr int32_t kWindowSize = kPStringMax;

uint8_t EffectiveSeparator(uint8_t mode, uint8_t separator)
{
    if (separator != 0)
        return separator;
    return mode == kFieldModeTab ? kCharTab : uint8_t(';');
}

bool IsLineEnd(uint8_t delimiter)
{
    return delimiter == kCharCR || delimiter == kCharLF;
}

void AppendChar(PStr text, uint8_t character)
{
    if (text[0] < kPStringMax)
        text[++text[0]] = character;
}

// Scans the window for the end of the field, appending its characters to the text. Answers the
// index of the delimiter in the window, or -1 when the window holds no end of the field.
int32_t ScanWindow(const uint8_t* window, int32_t n, uint8_t mode, uint8_t separator, PStr text)
{
    // Only a quote at the first byte opens a quoted field. Inside it separators and line ends are
    // text, a doubled quote gives one quote and a single one closes: "a""b"; gives a"b and answers
    // index 6. In the tab mode quotes are ordinary characters.
    bool quoted = false;
    bool pairPending = false;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t byte = window[i];
        if (mode == kFieldModeSeparator && byte == kCharQuote) {
            if (i == 0) {
                quoted = true;
            } else if (quoted) {
                if (pairPending) {
                    pairPending = false;
                } else if (i + 1 < n && window[i + 1] == kCharQuote) {
                    AppendChar(text, kCharQuote);
                    pairPending = true;
                } else {
                    quoted = false;
                }
            }
            continue;
        }
        if ((byte == separator || IsLineEnd(byte)) && !quoted)
            return i;
        AppendChar(text, byte);
    }
    return -1;
}

// Drops the rest of a field longer than the window, one byte at a time, up to its delimiter.
void DropOverflow(CPStream& stream, uint8_t separator, int32_t length, uint8_t& delimiter, bool& endOfStream)
{
    for (;;) {
        uint8_t byte = 0;
        int32_t count = 1;
        stream.Read(&byte, count);
        endOfStream = stream.GetPos() >= length;
        if (count != 1)
            return;
        if (byte == separator || IsLineEnd(byte)) {
            delimiter = byte;
            return;
        }
        // The stream ended before a delimiter came: `delimiter` keeps the 0 the caller set.
        if (endOfStream)
            return;
    }
}

// A CR may be followed by the LF of a CR LF pair, which belongs to the same line end.
void ConsumeLineFeed(CPStream& stream, int32_t length, bool& endOfStream)
{
    // Looks one byte ahead and steps back when it is no LF, since it then opens the next line.
    // Without this a CR LF pair would count as two line ends.
    uint8_t byte = 0;
    int32_t count = 1;
    stream.Read(&byte, count);
    if (count != 1)
        return;
    if (byte == kCharLF)
        endOfStream = stream.GetPos() >= length;
    else
        stream.Seek(stream.GetPos() - 1, kSeekFromStart);
}

} // namespace

void ReadDelimitedField(CPStream& stream, PStr text, uint8_t& delimiter, bool& endOfStream, uint8_t mode,
                        uint8_t separator)
{
    separator = EffectiveSeparator(mode, separator);
    text[0] = 0;
    delimiter = 0;
    const int32_t length = stream.GetLength();
    const int32_t start = stream.GetPos();
    int32_t n = std::clamp(length - start, 0, kWindowSize);
    endOfStream = n == 0;
    if (n == 0)
        return;

    uint8_t window[kWindowSize];
    stream.Read(window, n);
    // Read writes back the count it delivered; the clamp keeps the scan within the window.
    n = std::clamp(n, 0, kWindowSize);
    const int32_t end = ScanWindow(window, n, mode, separator, text);
    if (end >= 0) {
        delimiter = window[end];
        // Gives back what was read beyond the delimiter: with start 100 and the delimiter at index
        // 4 the next field begins at 105.
        stream.Seek(start + end + 1, kSeekFromStart);
        endOfStream = stream.GetPos() >= length;
    } else if (n == kWindowSize && stream.GetPos() < length) {
        DropOverflow(stream, separator, length, delimiter, endOfStream);
    }
    if (!endOfStream && delimiter == kCharCR)
        ConsumeLineFeed(stream, length, endOfStream);
}

void ReadDelimitedField(CPStream& stream, Str255& text, uint8_t& delimiter, bool& endOfStream, uint8_t mode,
                        uint8_t separator)
{
    uint8_t buffer[kPStringMax + 1];
    ReadDelimitedField(stream, buffer, delimiter, endOfStream, mode, separator);
    text.Assign(buffer);
}

bool CPFormattedStream::ReadField(Str255& text, bool& endOfLine)
{
    uint8_t buffer[kPStringMax + 1];
    const bool endOfStream = ReadField(buffer, endOfLine);
    text.Assign(buffer);
    return endOfStream;
}

int32_t CPFormattedStream::ReadLineFields(uint8_t mode, uint8_t separator, uint8_t& delimiter,
                                          bool& endOfStream)
{
    // Resolved before the loop, which compares the delimiter with it: an unresolved 0 would match
    // the 0 that stands for no delimiter. Resolving it again in ReadDelimitedField changes
    // nothing.
    separator = EffectiveSeparator(mode, separator);
    uint8_t field[kPStringMax + 1];
    int32_t count = 0;
    do {
        ReadDelimitedField(mInner, field, delimiter, endOfStream, mode, separator);
        ++count;
    } while (delimiter == separator && !endOfStream);
    return count;
}

bool CPFormattedStream::SkipLine()
{
    uint8_t field[kPStringMax + 1];
    bool endOfLine = false;
    bool endOfStream = false;
    // Goes through the virtual ReadField, so the mode and separator of the derived layer decide
    // where the line ends.
    while (!endOfLine && !endOfStream) {
        endOfStream = ReadField(field, endOfLine);
    }
    return !endOfStream;
}

int32_t CPFormattedStream::CountLinesWith(uint8_t mode, uint8_t separator, bool restore)
{
    const int32_t remembered = mInner.GetPos();
    mInner.Seek(0, kSeekFromStart);
    int32_t lines = 0;
    uint8_t delimiter = 0;
    bool endOfStream = false;
    // Walks field by field, because a quoted field may contain line ends that do not end the line.
    // A line end that closes the stream opens no further line: a CR b and a CR b CR both count 2.
    do {
        ++lines;
        ReadLineFields(mode, separator, delimiter, endOfStream);
    } while (IsLineEnd(delimiter) && !endOfStream);
    if (restore)
        mInner.Seek(remembered, kSeekFromStart);
    return lines;
}

bool CPFormattedStream::GoToLineWith(uint8_t mode, uint8_t separator, int32_t n)
{
    mInner.Seek(0, kSeekFromStart);
    uint8_t delimiter = 0;
    bool endOfStream = false;
    // Reads n - 1 whole lines, so n = 1 only rewinds. A line end with nothing behind it answers
    // false, in step with CountLinesWith; the stream then stays where the reading stopped.
    for (int32_t line = 1; line < n; ++line) {
        ReadLineFields(mode, separator, delimiter, endOfStream);
        if (!IsLineEnd(delimiter) || endOfStream)
            return false;
    }
    return true;
}

int16_t CPFormattedStream::CountFieldsWith(uint8_t mode, uint8_t separator, bool restore, bool& endOfStream)
{
    const int32_t remembered = mInner.GetPos();
    uint8_t delimiter = 0;
    const int32_t fields = ReadLineFields(mode, separator, delimiter, endOfStream);
    // Only the position goes back; `endOfStream` still tells what the counting met.
    if (restore)
        mInner.Seek(remembered, kSeekFromStart);
    return int16_t(std::min<int32_t>(fields, INT16_MAX));
}

bool CPFormattedStream::SkipFieldsWith(uint8_t mode, uint8_t separator, int32_t n)
{
    separator = EffectiveSeparator(mode, separator);
    uint8_t field[kPStringMax + 1];
    uint8_t delimiter = 0;
    bool endOfStream = false;
    // With n = 3 on a;b;c this reads a and b and stops before c. On a;b CR the second read meets
    // the CR, so the answer is false and the stream is already on the next line.
    for (int32_t i = 1; i < n; ++i) {
        ReadDelimitedField(mInner, field, delimiter, endOfStream, mode, separator);
        if (delimiter != separator || endOfStream)
            return false;
    }
    return true;
}

bool CPFormattedStream::ReadFieldWith(uint8_t mode, uint8_t separator, PStr text, bool& endOfLine)
{
    uint8_t delimiter = 0;
    bool endOfStream = false;
    ReadDelimitedField(mInner, text, delimiter, endOfStream, mode, separator);
    endOfLine = endOfStream || IsLineEnd(delimiter);
    return endOfStream;
}
