#include "web/CPSimpleScriptRunner.h"

#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "port/sys/Beep.h"
#include "port/sys/Collation.h"
#include "web/CPScriptWaitServices.h"
#include "web/CPSimpleScriptReader.h"
#include "web/ScriptLineParameters.h"
#include "web/ScriptSource.h"
#include "web/ScriptTextPiece.h"

#include <string>

namespace {

// Variable and label names compare in the user's collation, case ignored.
bool SameName(ConstPStr stored, const Str255& name)
{
    return port::EqualText(PStringView(stored), name.View(), true);
}

bool IsKeyword(const Str255& field, std::string_view keyword)
{
    return field.View() == keyword;
}

// Counts one run in progress for as long as it lives.
class NestingScope {
public:
    explicit NestingScope(int32_t& nesting) : mNesting(nesting) { ++mNesting; }
    ~NestingScope() { --mNesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int32_t& mNesting;
};

} // namespace

const CPSimpleScriptRunner::StatementEntry CPSimpleScriptRunner::kStatements[] = {
    {ScriptKeyword::kScript, &CPSimpleScriptRunner::ScriptStatement},
    {ScriptKeyword::kInclude, &CPSimpleScriptRunner::IncludeStatement},
    {ScriptKeyword::kDo, &CPSimpleScriptRunner::DoStatement},
    {ScriptKeyword::kSet, &CPSimpleScriptRunner::SetStatement},
    {ScriptKeyword::kWait, &CPSimpleScriptRunner::WaitStatement},
    {ScriptKeyword::kAlert, &CPSimpleScriptRunner::AlertStatement},
    {ScriptKeyword::kConfirm, &CPSimpleScriptRunner::ConfirmStatement},
    {ScriptKeyword::kYesOrNot, &CPSimpleScriptRunner::YesOrNotStatement},
    {ScriptKeyword::kAsk, &CPSimpleScriptRunner::AskStatement},
    {ScriptKeyword::kGoto, &CPSimpleScriptRunner::GotoStatement},
    {ScriptKeyword::kCallBack, &CPSimpleScriptRunner::CallBackStatement},
};

CPSimpleScriptRunner::CPSimpleScriptRunner(CPCommandHandler* owner, const ScriptLocation& location)
    : mOwner(owner), mLocation(location)
{
}

CPSimpleScriptRunner::~CPSimpleScriptRunner() = default;

void CPSimpleScriptRunner::RunScript(ConstPStr name)
{
    CheckNesting();
    ScriptSource source(mLocation, name);
    RunSource(source);
}

void CPSimpleScriptRunner::RunSource(ScriptSource& source)
{
    ++mScriptCounter;
    if (CPStream* stream = source.GetStream())
        RunStream(*stream, mScriptCounter);
}

void CPSimpleScriptRunner::IncludeSource(ScriptSource& source, int32_t scriptNumber)
{
    if (CPStream* stream = source.GetStream())
        RunStream(*stream, scriptNumber);
}

void CPSimpleScriptRunner::CheckNesting() const
{
    if (mNesting < kMaxScriptNesting)
        return;
    const std::string message = "Script arrêté : INCLUDE et DO imbriqués au-delà de " +
                                std::to_string(kMaxScriptNesting) + " niveaux";
    throw CPException(Str255::FromUtf8(message).GetPtr());
}

void CPSimpleScriptRunner::RunStream(CPStream& stream, int32_t scriptNumber)
{
    CheckNesting();
    NestingScope scope(mNesting);
    CPSimpleScriptReader reader(this, stream);
    FirstPass(reader, scriptNumber);
    reader.SetPosition(0);
    if (mTraceStream != nullptr)
        reader.SetTraceStream(mTraceStream);
    SecondPass(reader, scriptNumber);
}

void CPSimpleScriptRunner::FirstPass(CPSimpleScriptReader& reader, int32_t scriptNumber)
{
    bool stop = false;
    while (!stop) {
        Str255 field;
        bool more = false;
        stop = reader.ReadKeyword(field, more);
        if (field.GetLength() == 0 && !more)
            continue;
        if (IsKeyword(field, ScriptKeyword::kLabel))
            stop = LabelStatement(scriptNumber, reader, more);
        else if (more)
            stop = SkipLineParameters(reader, more);
    }
}

void CPSimpleScriptRunner::SecondPass(CPSimpleScriptReader& reader, int32_t scriptNumber)
{
    bool stop = false;
    while (!stop) {
        if (GetScriptWaitServices().IsCancelRequested())
            ThrowScriptCancelled();
        Str255 field;
        bool more = false;
        stop = reader.ReadKeyword(field, more);
        if (field.GetLength() == 0 && !more)
            continue;
        if (CustomStatement(scriptNumber, reader, field, more, stop))
            continue;
        if (IsKeyword(field, ScriptKeyword::kBeep)) {
            port::Beep();
            continue;
        }
        if (IsKeyword(field, ScriptKeyword::kBreak))
            continue;
        if (IsKeyword(field, ScriptKeyword::kRem)) {
            // REM reads one item whatever ended its keyword.
            bool itemMore = true;
            stop = SkipLineParameters(reader, itemMore);
            continue;
        }
        const StatementEntry* found = nullptr;
        for (const StatementEntry& entry : kStatements) {
            if (IsKeyword(field, entry.keyword)) {
                found = &entry;
                break;
            }
        }
        if (found != nullptr)
            stop = (this->*found->statement)(scriptNumber, reader, more);
        else if (more)
            stop = SkipLineParameters(reader, more);
    }
}

bool CPSimpleScriptRunner::CustomStatement(int32_t, CPSimpleScriptReader&, const Str255&, bool, bool&)
{
    return false;
}

bool CPSimpleScriptRunner::SetVariable(int32_t scriptNumber, const Str255& name, const Str255& value)
{
    const uint32_t index =
        mVariables.FindLast([&](const CPSimpleScriptVar& variable) { return SameName(variable.name, name); });
    if (index > 0) {
        mVariables.EditItemAt(index, [&](CPSimpleScriptVar& variable) {
            CopyPString(variable.value, value.GetPtr());
            return true;
        });
        return true;
    }
    CPSimpleScriptVar variable{};
    variable.scriptNumber = scriptNumber;
    CopyPString(variable.name, name.GetPtr());
    CopyPString(variable.value, value.GetPtr());
    mVariables.AppendItem(variable);
    return false;
}

bool CPSimpleScriptRunner::GetVariable(const Str255& name, int32_t& scriptNumber, Str255& value) const
{
    const uint32_t index =
        mVariables.FindLast([&](const CPSimpleScriptVar& variable) { return SameName(variable.name, name); });
    if (index == 0)
        return false;
    const CPSimpleScriptVar variable = mVariables.GetItem(index);
    scriptNumber = variable.scriptNumber;
    value = variable.value;
    return true;
}

bool CPSimpleScriptRunner::SetLabel(int32_t scriptNumber, const Str255& name, int32_t position)
{
    const uint32_t index = mLabels.FindLast([&](const CPSimpleScriptLabel& label) {
        return label.scriptNumber == scriptNumber && SameName(label.name, name);
    });
    if (index > 0) {
        mLabels.EditItemAt(index, [&](CPSimpleScriptLabel& label) {
            label.position = position;
            return true;
        });
        return true;
    }
    CPSimpleScriptLabel label{};
    label.scriptNumber = scriptNumber;
    CopyPString(label.name, name.GetPtr());
    label.position = position;
    mLabels.AppendItem(label);
    return false;
}

bool CPSimpleScriptRunner::FindLabel(const Str255& name, int32_t scriptNumber, int32_t& position) const
{
    const uint32_t index = mLabels.FindLast([&](const CPSimpleScriptLabel& label) {
        return label.scriptNumber == scriptNumber && SameName(label.name, name);
    });
    if (index == 0)
        return false;
    position = mLabels.GetItem(index).position;
    return true;
}

bool CPSimpleScriptRunner::FollowLabel(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& name)
{
    int32_t position = 0;
    if (name.GetLength() == 0 || !FindLabel(name, scriptNumber, position))
        return false;
    reader.SetPosition(position);
    return true;
}

bool CPSimpleScriptRunner::ForgetScript(int32_t scriptNumber)
{
    mLabels.RemoveAllOf([&](const CPSimpleScriptLabel& label) { return label.scriptNumber == scriptNumber; });
    mVariables.RemoveAllOf(
        [&](const CPSimpleScriptVar& variable) { return variable.scriptNumber == scriptNumber; });
    return true;
}

Str255& CPSimpleScriptRunner::ExpandText(const Str255& text, Str255& expanded) const
{
    const std::string_view input = text.View();
    ScriptTextPiece output;
    // Collects up to `close`, the end, or the character after a backslash (the backslash is
    // kept, the character after it skipped).
    auto collect = [&](size_t& i, uint8_t close) {
        ScriptTextPiece piece;
        while (i < input.size()) {
            const uint8_t c = uint8_t(input[i++]);
            if (c == close)
                break;
            piece.Append(c);
            if (c == '\\') {
                ++i;
                break;
            }
        }
        return piece;
    };
    for (size_t i = 0; i < input.size();) {
        const uint8_t c = uint8_t(input[i++]);
        if (c == '<') {
            const ScriptTextPiece name = collect(i, '>');
            int32_t number = 0;
            Str255 value;
            if (GetVariable(name.ToStr255(), number, value)) {
                output.Append(value.View());
            } else {
                output.Append('<');
                output.Append(name.View());
                output.Append('>');
            }
        } else if (c == '"') {
            output.Append(collect(i, '"').View());
        } else {
            output.Append(c);
        }
    }
    expanded = output.ToStr255();
    return expanded;
}

bool CPSimpleScriptRunner::CallBack(CPArray_T<CPSimpleScriptCallBackParam>&)
{
    return true;
}

void CPSimpleScriptRunner::Trace(ConstPStr text)
{
    if (mTraceStream != nullptr && PStringLength(text) > 0)
        mTraceStream->WriteBytes(text + 1, PStringLength(text));
}
