#include "web/CPSimpleScriptReader.h"

#include "foundation/CPStream.h"
#include "foundation/Str255.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/ScriptTextPiece.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kComma = ',';
constexpr uint8_t kQuote = '"';
constexpr uint8_t kBackslash = '\\';
constexpr uint8_t kBlank = ' ';
constexpr int32_t kWindowSize = kPStringMax;

bool EndsLine(uint8_t c)
{
    return c == kReturn || c == kLineFeed;
}

// A quote or '<' opens a string or reference unless the piece collected last ends with a
// backslash.
bool MayOpen(const ScriptTextPiece& collected)
{
    return collected.IsEmpty() || collected.Last() != kBackslash;
}

} // namespace

CPSimpleScriptReader::CPSimpleScriptReader(CPSimpleScriptRunner* variableSource, CPStream& stream)
    : mVariableSource(variableSource), mStream(stream)
{
}

int32_t CPSimpleScriptReader::ReadWindow(uint8_t* window, int32_t& length, int32_t& position)
{
    length = mStream.GetLength();
    position = mStream.GetPos();
    // A stream standing past its end (a jump recorded for a longer text) reads nothing.
    int32_t n = int32_t(std::clamp<int64_t>(int64_t(length) - position, 0, kWindowSize));
    if (n > 0)
        mStream.Read(window, n);
    return std::clamp(n, 0, kWindowSize);
}

bool CPSimpleScriptReader::AtEnd(int32_t length)
{
    return mStream.GetPos() >= length;
}

bool CPSimpleScriptReader::ReadKeyword(Str255& field, bool& endedByTab)
{
    uint8_t window[kWindowSize];
    int32_t length = 0;
    int32_t position = 0;
    const int32_t n = ReadWindow(window, length, position);
    endedByTab = false;
    mLineStart = position;
    int32_t kept = n;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = window[i];
        if (c == kTab || EndsLine(c)) {
            mStream.Seek(position + i + 1, kSeekFromStart);
            endedByTab = c == kTab;
            kept = i;
            break;
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(window), size_t(kept));
    field = Str255::FromBytes(text);
    if (mTraceStream != nullptr && kept > 0)
        TraceBytes(std::string("\r\rSCRIPT: ").append(text));
    return AtEnd(length);
}

bool CPSimpleScriptReader::ReadParameter(Str255& name, Str255& rawText, Str255& value, bool& more)
{
    uint8_t window[kWindowSize];
    int32_t length = 0;
    int32_t position = 0;
    const int32_t n = ReadWindow(window, length, position);
    ScriptTextPiece namePiece;
    ScriptTextPiece rawPiece;
    ScriptTextPiece valuePiece;
    ScriptTextPiece collected; // a string's contents or a reference's name
    bool inName = true;
    bool inString = false;
    bool inReference = false;
    more = false;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = window[i];
        const bool outside = !inString && !inReference;
        if (outside && (c == kTab || c == kComma || EndsLine(c))) {
            mStream.Seek(position + i + 1, kSeekFromStart);
            more = !EndsLine(c);
            break;
        }
        if (inName) {
            if (c == '=')
                inName = false;
            else if (c != kBlank)
                namePiece.Append(c);
            continue;
        }
        rawPiece.Append(c);
        if (outside && c == kQuote && MayOpen(collected)) {
            inString = true;
            collected.Clear();
        } else if (inString && c == kQuote && MayOpen(collected)) {
            inString = false;
            valuePiece.Append(collected.View());
        } else if (outside && c == '<' && MayOpen(collected)) {
            inReference = true;
            collected.Clear();
        } else if (inReference && c == '>') {
            inReference = false;
            int32_t number = 0;
            Str255 variable;
            if (mVariableSource != nullptr &&
                mVariableSource->GetVariable(collected.ToStr255(), number, variable))
                valuePiece.Append(variable.View());
        } else if (outside) {
            valuePiece.Append(c);
        } else {
            collected.Append(c);
        }
    }
    name = namePiece.ToStr255();
    rawText = rawPiece.ToStr255();
    value = valuePiece.ToStr255();
    if (mTraceStream != nullptr && !namePiece.IsEmpty()) {
        std::string line(", ");
        line.append(namePiece.View()).append("=").append(rawPiece.View());
        line.append(" [").append(valuePiece.View()).append("]");
        TraceBytes(line);
    }
    return AtEnd(length);
}

bool CPSimpleScriptReader::SetPosition(int32_t position)
{
    // Seeking a memory stream past its end would lengthen the text (a files-pack entry is
    // shared): stop at the end instead.
    const int32_t target = std::clamp(position, 0, mStream.GetLength());
    mStream.Seek(target, kSeekFromStart);
    return mStream.GetPos() == position;
}

void CPSimpleScriptReader::Trace(ConstPStr text)
{
    TraceBytes(PStringView(text));
}

void CPSimpleScriptReader::TraceBytes(std::string_view text)
{
    if (mTraceStream != nullptr && !text.empty())
        mTraceStream->WriteBytes(text.data(), int32_t(text.size()));
}
