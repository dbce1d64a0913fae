#pragma once
// A field layer over another byte stream: forwards the byte operations to the inner stream and
// declares the field operations that the tab-separated and separator-delimited layers give.
// ReadDelimitedField is the one field reader both layers rest on.

#include "foundation/CPStream.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>

class Str255;

constexpr uint8_t kCharTab = 9;
constexpr uint8_t kCharLF = 10;
constexpr uint8_t kCharCR = 13;
constexpr uint8_t kCharQuote = 34;

// Reading modes of ReadDelimitedField.
constexpr uint8_t kFieldModeTab = 1;       // tab-separated text
constexpr uint8_t kFieldModeSeparator = 2; // separator-delimited text with optional double quotes

// Reads one field (at most 255 characters, the rest dropped) at the stream's position. A separator
// of 0 is TAB in the tab mode and ';' in the separator mode. `delimiter` receives the character
// that ended the field (the separator, CR or LF) or 0; a CR LF pair is consumed whole.
void ReadDelimitedField(CPStream& stream, PStr text, uint8_t& delimiter, bool& endOfStream, uint8_t mode,
                        uint8_t separator);
void ReadDelimitedField(CPStream& stream, Str255& text, uint8_t& delimiter, bool& endOfStream, uint8_t mode,
                        uint8_t separator);

class CPFormattedStream : public CPStream {
public:
    // The inner stream is not owned and must outlive this layer.
    explicit CPFormattedStream(CPStream& inner) : mInner(inner) {}

    void Seek(int32_t offset, uint8_t mode) override { mInner.Seek(offset, mode); }
    int32_t GetPos() override { return mInner.GetPos(); }
    void SetLength(int32_t length) override { mInner.SetLength(length); }
    int32_t GetLength() override { return mInner.GetLength(); }
    void Write(const void* bytes, int32_t& count) override { mInner.Write(bytes, count); }
    void Read(void* bytes, int32_t& count) override { mInner.Read(bytes, count); }

    // Lines of the whole stream; an empty stream counts 1.
    virtual int32_t CountLines(bool restore) = 0;
    // Places the stream at the start of line n (from 1); false when the text has fewer lines.
    virtual bool GoToLine(int32_t n) = 0;
    // Fields from the position to the end of the line.
    virtual int16_t CountFields(bool restore, bool& endOfStream) = 0;
    // Skips n - 1 fields of the current line; false when the line or the stream ends first.
    virtual bool SkipFields(int32_t n) = 0;
    virtual void WriteField(ConstPStr text, bool endOfLine) = 0;
    // Answers whether the end of the stream was reached.
    virtual bool ReadField(PStr text, bool& endOfLine) = 0;

    bool ReadField(Str255& text, bool& endOfLine);
    // Reads the rest of the current line, leaving the stream at the start of the next one;
    // false when the stream ended first.
    bool SkipLine();

protected:
    CPStream& GetInner() { return mInner; }

    // The field algorithms shared by the layers, for the reading mode and separator of each.
    int32_t CountLinesWith(uint8_t mode, uint8_t separator, bool restore);
    bool GoToLineWith(uint8_t mode, uint8_t separator, int32_t n);
    int16_t CountFieldsWith(uint8_t mode, uint8_t separator, bool restore, bool& endOfStream);
    bool SkipFieldsWith(uint8_t mode, uint8_t separator, int32_t n);
    bool ReadFieldWith(uint8_t mode, uint8_t separator, PStr text, bool& endOfLine);

private:
    // Reads the fields of one line from the position on; gives the last delimiter and the
    // end-of-stream flag, and answers the number of fields read.
    int32_t ReadLineFields(uint8_t mode, uint8_t separator, uint8_t& delimiter, bool& endOfStream);

    CPStream& mInner;
};
