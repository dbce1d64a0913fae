/*
 * Passes a rate download to DownloadDevisesCours, with Deliver as the plain function that hands
 * each reported rate on to the caller's callback.
 */
#include "app/devises/VRLWebRatesSource.h"

#include "foundation/ScriptLocation.h"
#include "web/CPDevisesAccess.h"

namespace {

bool Deliver(void* store, const Str255& code, const Str255& name, int32_t date, double rate)
{
    (*static_cast<const VRLCurrencyRateCallback*>(store))(code, name, date, rate);
    // The callback's own result is dropped: the script run gets false for every rate.
    return false;
}

} // namespace

bool VRLWebRatesSource::DownloadCurrencyRates(const std::string& scriptsAddress, const Str255& scriptName,
                                              const Str255& reference, const VRLCurrencyRateCallback& store,
                                              Str255& error, CPStream* log)
{
    const ScriptLocation location(Str255::FromBytes(scriptsAddress).GetPtr());
    // The callback is only read through the pointer.
    void* userData = const_cast<VRLCurrencyRateCallback*>(&store);
    // An empty `store` passes no function, so Deliver never calls an empty callback.
    return DownloadDevisesCours(location, scriptName, reference, store ? &Deliver : nullptr, userData, &error,
                                log);
}
