// The statements that steer a script: SCRIPT (the language version), INCLUDE and DO (another
// script in the middle of this one), LABEL and GOTO.

#include "foundation/CPStream.h"
#include "web/CPSimpleScriptReader.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/ScriptLineParameters.h"
#include "web/ScriptSource.h"

bool CPSimpleScriptRunner::ScriptStatement(int32_t, CPSimpleScriptReader& reader, bool more)
{
    Str255 version;
    const bool atEnd = ReadLineParameter(reader, more, ScriptKeyword::kVers, version);
    if (version.GetLength() == 0)
        return atEnd;
    // Another version ends the run silently.
    return version.View() != ScriptKeyword::kVersion;
}

bool CPSimpleScriptRunner::IncludeStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return RunNamedScriptOfLine(scriptNumber, reader, more, ScriptKeyword::kFile, true);
}

bool CPSimpleScriptRunner::DoStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return RunNamedScriptOfLine(scriptNumber, reader, more, ScriptKeyword::kScript, false);
}

bool CPSimpleScriptRunner::RunNamedScriptOfLine(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more,
                                                std::string_view nameParameter, bool include)
{
    ScriptLocation location = mLocation;
    bool folderOutside = false;
    Str255 file;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& value) {
            if (name.View() == ScriptKeyword::kFolder) {
                // A folder on disk descends one plain name at a time, never outside.
                if (location.GetKind() == ScriptLocation::kFolder &&
                    !ScriptSource::IsPlainFileName(value.View()))
                    folderOutside = true;
                location = ScriptLocation(location, value.GetPtr());
            } else if (name.View() == nameParameter) {
                file = value;
            }
        });
    if (file.GetLength() == 0)
        return atEnd;
    if (folderOutside)
        ScriptSource::ThrowNoSuchFile();
    CheckNesting();
    // What the other script answers ends only its own run.
    ScriptSource source(location, file.GetPtr());
    if (include)
        IncludeSource(source, scriptNumber);
    else
        RunSource(source);
    return atEnd;
}

bool CPSimpleScriptRunner::LabelStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    Str255 label;
    const bool atEnd = ReadLineParameter(reader, more, ScriptKeyword::kName, label);
    if (label.GetLength() > 0)
        SetLabel(scriptNumber, label, reader.GetLineStart());
    return atEnd;
}

bool CPSimpleScriptRunner::GotoStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    Str255 target;
    const bool atEnd = ReadLineParameter(reader, more, ScriptKeyword::kLabel, target);
    return FollowLabel(scriptNumber, reader, target) ? false : atEnd;
}
