#pragma once
// The program's rates source: the rate script is fetched, signed, from the publisher's scripts
// folder and run by the currency-rate download; every rate it reports reaches the assistant.

#include "app/devises/VRLCurrencyRatesSource.h"

class VRLWebRatesSource : public VRLCurrencyRatesSource {
public:
    // Always: without the publisher's key the download says so instead of fetching anything.
    bool IsAvailable() override { return true; }
    bool DownloadCurrencyRates(const std::string& scriptsAddress, const Str255& scriptName,
                               const Str255& reference, const VRLCurrencyRateCallback& store, Str255& error,
                               CPStream* log) override;
};
