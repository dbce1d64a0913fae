// The statements that speak to the user while a script runs: ALERT, CONFIRM, YESORNOT, ASK and
// WAIT.

#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "web/CPScriptWaitServices.h"
#include "web/CPSimpleScriptReader.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/ScriptLineParameters.h"

namespace {

// The parameters of the question statements; names compare with case.
struct QuestionLine {
    Str255 message;
    Str255 ok;
    Str255 cancel;
    Str255 variable;
    Str255 answer;
    Str255 time;
    bool atEnd = false;

    void Read(CPSimpleScriptReader& reader, bool more)
    {
        atEnd = ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& value) {
            const std::string_view n = name.View();
            if (n == ScriptKeyword::kMessage)
                message = value;
            else if (n == ScriptKeyword::kOk)
                ok = value;
            else if (n == ScriptKeyword::kCancel)
                cancel = value;
            else if (n == ScriptKeyword::kVar)
                variable = value;
            else if (n == ScriptKeyword::kDefault)
                answer = value;
            else if (n == ScriptKeyword::kTime)
                time = value;
        });
    }
};

// Asks the line's question when it has a message and follows the label of the answer: OK on
// true, CANCEL on false. A jump goes on, even from the last line of the text.
template <typename Ask>
bool AskAndFollow(CPSimpleScriptRunner& runner, int32_t scriptNumber, CPSimpleScriptReader& reader, bool more,
                  Ask ask)
{
    QuestionLine line;
    line.Read(reader, more);
    if (line.message.GetLength() == 0)
        return line.atEnd;
    const bool positive = ask(line);
    return runner.FollowLabel(scriptNumber, reader, positive ? line.ok : line.cancel) ? false : line.atEnd;
}

} // namespace

bool CPSimpleScriptRunner::AlertStatement(int32_t, CPSimpleScriptReader& reader, bool more)
{
    QuestionLine line;
    line.Read(reader, more);
    if (line.message.GetLength() > 0)
        ShowAlert(line.message);
    return line.atEnd;
}

bool CPSimpleScriptRunner::ConfirmStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return AskAndFollow(*this, scriptNumber, reader, more,
                        [](const QuestionLine& line) { return AskConfirm(line.message); });
}

bool CPSimpleScriptRunner::YesOrNotStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return AskAndFollow(*this, scriptNumber, reader, more,
                        [](const QuestionLine& line) { return AskYesNo(line.message); });
}

bool CPSimpleScriptRunner::AskStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return AskAndFollow(*this, scriptNumber, reader, more, [&](QuestionLine& line) {
        // The field starts with DEFAULT; a cancel stores nothing.
        const bool ok = AskText(line.message, line.answer);
        if (ok && line.variable.GetLength() > 0)
            SetVariable(scriptNumber, line.variable, line.answer);
        return ok;
    });
}

bool CPSimpleScriptRunner::WaitStatement(int32_t, CPSimpleScriptReader& reader, bool more)
{
    QuestionLine line;
    line.Read(reader, more);
    const int32_t seconds = stored::PStringToInteger(line.time.GetPtr());
    if (seconds > 0 && !GetScriptWaitServices().Wait(seconds))
        ThrowScriptCancelled();
    return line.atEnd;
}
