/*
 * Hands its separator to the separator-mode methods of CPFormattedStream for counting, moving and
 * reading, and composes bytes itself only for writing. mQuoting acts on writing alone here; the
 * read calls do not receive it.
 */
#include "foundation/CPCSVStream.h"

int32_t CPCSVStream::CountLines(bool restore)
{
    return CountLinesWith(kFieldModeSeparator, mSeparator, restore);
}

bool CPCSVStream::GoToLine(int32_t n)
{
    return GoToLineWith(kFieldModeSeparator, mSeparator, n);
}

int16_t CPCSVStream::CountFields(bool restore, bool& endOfStream)
{
    return CountFieldsWith(kFieldModeSeparator, mSeparator, restore, endOfStream);
}

bool CPCSVStream::SkipFields(int32_t n)
{
    return SkipFieldsWith(kFieldModeSeparator, mSeparator, n);
}

void CPCSVStream::WriteField(ConstPStr text, bool endOfLine)
{
    // Room for every character doubled, two quotes and CR LF.
    uint8_t bytes[2 * kPStringMax + 4];
    int32_t count = 0;
    if (mQuoting)
        bytes[count++] = kCharQuote;
    for (int32_t i = 1; i <= PStringLength(text); ++i) {
        bytes[count++] = text[i];
        if (mQuoting && text[i] == kCharQuote)
            bytes[count++] = kCharQuote;
    }
    if (mQuoting)
        bytes[count++] = kCharQuote;
    // With quoting on and ';' as separator, a"b inside a line becomes the seven bytes "a""b"; and
    // at the end of a line CR LF takes the separator's place.
    if (endOfLine) {
        bytes[count++] = kCharCR;
        bytes[count++] = kCharLF;
    } else {
        bytes[count++] = mSeparator != 0 ? mSeparator : uint8_t(';');
    }
    GetInner().WriteBytes(bytes, count);
}

bool CPCSVStream::ReadField(PStr text, bool& endOfLine)
{
    return ReadFieldWith(kFieldModeSeparator, mSeparator, text, endOfLine);
}
