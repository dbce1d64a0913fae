/*
 * Answers quote and information requests from a table keyed by the security's UTF-8 name. Both
 * requests log the name and write the optional trace line before looking up the answer, so failed
 * requests are recorded too. They share the table and the trace counter but treat a missing entry
 * differently.
 */
#include "model/account/VRLScriptedQuoteServices.h"

#include "foundation/CPStream.h"
#include "foundation/Str255.h"

VRLScriptedQuoteServices::VRLScriptedQuoteServices() : mPrevious(SetQuoteServices(this)) {}

VRLScriptedQuoteServices::~VRLScriptedQuoteServices()
{
    SetQuoteServices(mPrevious);
}

void VRLScriptedQuoteServices::TraceCall(CPStream* trace, const std::string& name)
{
    if (trace == nullptr)
        return;
    ++mTracedCalls;
    // The line a script runner writes for a statement.
    const std::string line = "\r\rSCRIPT: SET, NAME=Titre [" + name + "]";
    // For a security named ABC the stream gets two carriage returns, then SCRIPT: SET, NAME=Titre
    // [ABC], with no line end or terminating zero after it.
    trace->WriteBytes(line.data(), int32_t(line.size()));
}

bool VRLScriptedQuoteServices::RetrieveQuote(VRLCompte&, const Str255& name, const Titre&, bool first,
                                             double& quote, Str255& error, CPStream* trace)
{
    const std::string key = name.ToUtf8();
    mQuoteCalls.push_back(key);
    mFirstFlags.push_back(first);
    TraceCall(trace, key);
    const auto found = mAnswers.find(key);
    if (found == mAnswers.end()) {
        // The error is emptied so that no text from an earlier request remains. On both failure
        // paths quote keeps the caller's value.
        error.InitEmpty();
        return false;
    }
    if (!found->second.ok) {
        error = Str255::FromUtf8(found->second.errorUtf8);
        return false;
    }
    quote = found->second.quote;
    return true;
}

bool VRLScriptedQuoteServices::ShowInfos(VRLCompte&, const Str255& name, const Titre&, Str255& error,
                                         CPStream* trace)
{
    const std::string key = name.ToUtf8();
    mInfoCalls.push_back(key);
    TraceCall(trace, key);
    const auto found = mAnswers.find(key);
    // Unlike RetrieveQuote, a security missing from the table succeeds here; only an entry with ok
    // false fails. On success the error text is left untouched.
    if (found != mAnswers.end() && !found->second.ok) {
        error = Str255::FromUtf8(found->second.errorUtf8);
        return false;
    }
    return true;
}
