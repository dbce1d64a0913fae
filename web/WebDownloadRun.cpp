#include "web/WebDownloadRun.h"

#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"
#include "web/CPWebAccess.h"
#include "web/PublisherScripts.h"
#include "web/ScriptSource.h"

#include <string>

namespace {

Str255 NotFoundText(const Str255& scriptName)
{
    std::string text(Str255::FromUtf8("Script introuvable : ").View());
    text.append(scriptName.View());
    return Str255::FromBytes(text);
}

} // namespace

bool RunDownloadScript(CPWebAccess& access, const Str255& scriptName, Str255& error)
{
    try {
        if (access.GetLocation().GetKind() == ScriptLocation::kWebAddress && !HasScriptPublisherKey()) {
            error = Str255::FromBytes(NoPublisherKeyText());
            return false;
        }
        ScriptSource source(access.GetLocation(), scriptName.GetPtr());
        // A page not found, a cut answer or an empty file brings nothing to run: that is no
        // download.
        CPStream* stream = source.GetStream();
        if (stream == nullptr || stream->GetLength() <= 0) {
            const std::string& failure = source.GetFailureText();
            error = failure.empty() ? NotFoundText(scriptName) : Str255::FromBytes(failure);
            return false;
        }
        access.RunSource(source);
    } catch (const CPException& failure) {
        // The only silent error of a run is the user's cancel.
        error = failure.GetCode() == kExceptionSilent ? Str255::FromUtf8("Téléchargement annulé")
                                                      : Str255(failure.GetMessage());
        return false;
    }
    return true;
}
