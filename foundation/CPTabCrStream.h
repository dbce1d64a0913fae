#pragma once
// Tab-separated text over another stream, as the application's text import and export write
// it: fields separated by TAB, lines ended by CR LF (or CR alone on request).

#include "foundation/CPFormattedStream.h"

class CPTabCrStream : public CPFormattedStream {
public:
    CPTabCrStream(CPStream& inner, bool crOnly) : CPFormattedStream(inner), mCrOnly(crOnly) {}

    int32_t CountLines(bool restore) override;
    bool GoToLine(int32_t n) override;
    int16_t CountFields(bool restore, bool& endOfStream) override;
    bool SkipFields(int32_t n) override;
    void WriteField(ConstPStr text, bool endOfLine) override;
    bool ReadField(PStr text, bool& endOfLine) override;
    using CPFormattedStream::ReadField;

private:
    bool mCrOnly;
};
