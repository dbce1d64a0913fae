#pragma once
// Where the rate-update assistant gets its rates: the download of the publisher's rate script and
// its run, which calls back once per rate. The program installs VRLWebRatesSource; without it
// (the headless default) the download is not available and command 2021 is disabled. Tests
// install a scripted source.

#include "foundation/Str255.h"

#include <cstdint>
#include <functional>
#include <string>

class CPStream;

// One delivered rate: the currency's code and name (Windows-1252), the rate's date, the rate.
using VRLCurrencyRateCallback =
    std::function<void(const Str255& code, const Str255& name, int32_t date, double rate)>;

class VRLCurrencyRatesSource {
public:
    virtual ~VRLCurrencyRatesSource() = default;

    // Whether rates can be downloaded at all (command 2021 follows it).
    virtual bool IsAvailable() = 0;
    // Fetches `scriptName` from `scriptsAddress` and runs it with DEVISE_REF set to `reference`,
    // writing a connection log to `log` when given. True when the run ended; false with the
    // failure's text in `error` (Windows-1252). Rates delivered before a failure stay delivered.
    virtual bool DownloadCurrencyRates(const std::string& scriptsAddress, const Str255& scriptName,
                                       const Str255& reference, const VRLCurrencyRateCallback& store,
                                       Str255& error, CPStream* log) = 0;
};

// The installed source, else the headless one; none restores the headless one.
VRLCurrencyRatesSource& GetCurrencyRatesSource();
void SetCurrencyRatesSource(VRLCurrencyRatesSource* source);
