#pragma once
// Cuts a script text into its pieces: the keyword field of a line, then its NAME=value items,
// with double-quoted strings and <variable> references answered by the runner. Reads straight
// from the stream, one window of at most 255 bytes per call, and can copy what it reads to a
// trace stream. Built on the stack for one reading job by the runner and the show views.

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <string_view>

class CPSimpleScriptRunner;
class CPStream;
class Str255;

class CPSimpleScriptReader {
public:
    // The runner answers the variable references (none: every reference reads as unknown).
    CPSimpleScriptReader(CPSimpleScriptRunner* variableSource, CPStream& stream);
    virtual ~CPSimpleScriptReader() = default;
    CPSimpleScriptReader(const CPSimpleScriptReader&) = delete;
    CPSimpleScriptReader& operator=(const CPSimpleScriptReader&) = delete;

    // The next field up to a TAB, CR or LF (at most 255 characters; the rest of a longer field
    // comes back next). Answers whether the stream then stands at (or past) its end.
    virtual bool ReadKeyword(Str255& field, bool& endedByTab);
    // The next NAME=value item up to a TAB, comma, CR or LF outside strings and references;
    // `more` is true when a TAB or comma ended it. Answers the same end flag.
    virtual bool ReadParameter(Str255& name, Str255& rawText, Str255& value, bool& more);
    // Where the last ReadKeyword began.
    virtual int32_t GetLineStart() const { return mLineStart; }
    // Moves to `position` from the start; a position past the end stops at the end (the next
    // read then gives an empty field at the end). True when the stream stands at `position`.
    virtual bool SetPosition(int32_t position);
    // Writes the characters to the trace stream, when one is set.
    virtual void Trace(ConstPStr text);

    void SetTraceStream(CPStream* stream) { mTraceStream = stream; }
    CPStream* GetTraceStream() const { return mTraceStream; }

private:
    // Reads the next window into `window`; `length` and `position` are the stream's before it.
    int32_t ReadWindow(uint8_t* window, int32_t& length, int32_t& position);
    bool AtEnd(int32_t length);
    void TraceBytes(std::string_view text);

    CPSimpleScriptRunner* mVariableSource;
    CPStream& mStream;
    int32_t mLineStart = 0;
    CPStream* mTraceStream = nullptr;
};
