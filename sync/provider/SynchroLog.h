#pragma once
// The run's sync log: lines of an indent level (0 the run, 1 a group, 2 a direction, 3 an
// account, a currency line or an operation, 4 a list) and up to six texts, written through the
// engine's log export with the handle the run opened (0 outside a run: the engine drops them).

#include "foundation/Str255.h"

#include <cstdint>
#include <initializer_list>

int32_t& SynchroLogHandle();

// A text of a log line: a program literal (UTF-8 in the sources, Windows-1252 in the line) or a
// Pascal string as the engine gave it.
class LogText {
public:
    LogText(const char* literal) : mText(Str255::FromUtf8(literal)) {}
    LogText(ConstPStr pascal) : mText(pascal) {}
    LogText(const Str255& text) : mText(text) {}
    ConstPStr Get() const { return mText.GetPtr(); }

private:
    Str255 mText;
};

void SynchroLog(int16_t indent, std::initializer_list<LogText> texts);
