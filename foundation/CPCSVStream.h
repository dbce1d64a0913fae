#pragma once
// Separator-delimited text with optional double quotes over another stream: the downloaded
// bank statement files (';' and quotes) are read through it.

#include "foundation/CPFormattedStream.h"

class CPCSVStream : public CPFormattedStream {
public:
    CPCSVStream(CPStream& inner, uint8_t separator, bool quoting)
        : CPFormattedStream(inner), mSeparator(separator), mQuoting(quoting)
    {
    }

    void SetSeparator(uint8_t separator) { mSeparator = separator; }

    int32_t CountLines(bool restore) override;
    bool GoToLine(int32_t n) override;
    int16_t CountFields(bool restore, bool& endOfStream) override;
    bool SkipFields(int32_t n) override;
    // With quoting on, a double quote inside the text is written doubled so that it reads back.
    void WriteField(ConstPStr text, bool endOfLine) override;
    bool ReadField(PStr text, bool& endOfLine) override;
    using CPFormattedStream::ReadField;

private:
    uint8_t mSeparator;
    bool mQuoting;
};
