#include "model/account/VRLScriptedQuoteServices.h"

#include "foundation/Str255.h"

VRLScriptedQuoteServices::VRLScriptedQuoteServices() : mPrevious(SetQuoteServices(this)) {}

VRLScriptedQuoteServices::~VRLScriptedQuoteServices()
{
    SetQuoteServices(mPrevious);
}

bool VRLScriptedQuoteServices::RetrieveQuote(VRLCompte&, const Str255& name, const Titre&, double& quote,
                                             Str255& error)
{
    const std::string key = name.ToUtf8();
    mQuoteCalls.push_back(key);
    const auto found = mAnswers.find(key);
    if (found == mAnswers.end()) {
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

bool VRLScriptedQuoteServices::ShowInfos(VRLCompte&, const Str255& name, const Titre&)
{
    mInfoCalls.push_back(name.ToUtf8());
    return true;
}
