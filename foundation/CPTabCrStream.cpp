#include "foundation/CPTabCrStream.h"

int32_t CPTabCrStream::CountLines(bool restore)
{
    return CountLinesWith(kFieldModeTab, kCharTab, restore);
}

bool CPTabCrStream::GoToLine(int32_t n)
{
    return GoToLineWith(kFieldModeTab, kCharTab, n);
}

int16_t CPTabCrStream::CountFields(bool restore, bool& endOfStream)
{
    return CountFieldsWith(kFieldModeTab, kCharTab, restore, endOfStream);
}

bool CPTabCrStream::SkipFields(int32_t n)
{
    return SkipFieldsWith(kFieldModeTab, kCharTab, n);
}

void CPTabCrStream::WriteField(ConstPStr text, bool endOfLine)
{
    uint8_t bytes[kPStringMax + 2];
    int32_t count = PStringLength(text);
    for (int32_t i = 0; i < count; ++i)
        bytes[i] = text[i + 1];
    if (!endOfLine) {
        bytes[count++] = kCharTab;
    } else {
        bytes[count++] = kCharCR;
        if (!mCrOnly)
            bytes[count++] = kCharLF;
    }
    GetInner().WriteBytes(bytes, count);
}

bool CPTabCrStream::ReadField(PStr text, bool& endOfLine)
{
    return ReadFieldWith(kFieldModeTab, kCharTab, text, endOfLine);
}
