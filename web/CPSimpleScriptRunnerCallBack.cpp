// The CALLBACK statement: the named values of its line go to CallBack, whose answer says
// whether the run goes on.

#include "web/CPSimpleScriptReader.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/ScriptLineParameters.h"

bool CPSimpleScriptRunner::CallBackStatement(int32_t, CPSimpleScriptReader& reader, bool more)
{
    CPArray_T<CPSimpleScriptCallBackParam> params;
    ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& value) {
        if (name.GetLength() == 0)
            return;
        CPSimpleScriptCallBackParam param{};
        CopyPString(param.name, name.GetPtr());
        CopyPString(param.value, value.GetPtr());
        params.AppendItem(param);
    });
    return CallBack(params);
}
