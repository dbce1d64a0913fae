#include "web/CPWebFetchServices.h"

#include "web/CPHtmlWebSession.h"
#include "web/ServiceSlot.h"

namespace {

// Scripts are fetched by a web session's download.
CPHtmlSessionFetchServices sSessionFetch;
ServiceSlot<CPWebFetchServices> sSlot(sSessionFetch);

} // namespace

CPWebFetchServices* SetWebFetchServices(CPWebFetchServices* services)
{
    return sSlot.Install(services);
}

CPWebFetchServices& GetWebFetchServices()
{
    return sSlot.Get();
}

CPScriptedWebFetchServices::CPScriptedWebFetchServices() : mPrevious(SetWebFetchServices(this)) {}

CPScriptedWebFetchServices::~CPScriptedWebFetchServices()
{
    SetWebFetchServices(mPrevious);
}

void CPScriptedWebFetchServices::Serve(std::string_view address, std::string_view body, int32_t status)
{
    Answer(address,
           {CPWebFetchResult::Outcome::kComplete, status, std::string(address), std::string(body), {}});
}

void CPScriptedWebFetchServices::Answer(std::string_view address, CPWebFetchResult result)
{
    mAnswers.insert_or_assign(std::string(address), std::move(result));
}

CPWebFetchResult CPScriptedWebFetchServices::Fetch(std::string_view address)
{
    mRequests.emplace_back(address);
    const auto found = mAnswers.find(address);
    if (found != mAnswers.end())
        return found->second;
    return {CPWebFetchResult::Outcome::kComplete, 404, std::string(address), "Not found", {}};
}
