/*
 * Holds the one installed rates source and falls back to a source that refuses each download with
 * a message. The installed pointer is not owned: its object must stay alive until another source,
 * or null, is set.
 */
#include "app/devises/VRLCurrencyRatesSource.h"

namespace {

class HeadlessRatesSource : public VRLCurrencyRatesSource {
public:
    bool IsAvailable() override { return false; }
    bool DownloadCurrencyRates(const std::string&, const Str255&, const Str255&,
                               const VRLCurrencyRateCallback&, Str255& error, CPStream*) override
    {
        error = Str255::FromUtf8("Le téléchargement des cours n'est pas disponible dans cette version.");
        return false;
    }
};

HeadlessRatesSource sHeadless;
VRLCurrencyRatesSource* sSource = nullptr;

} // namespace

VRLCurrencyRatesSource& GetCurrencyRatesSource()
{
    return sSource != nullptr ? *sSource : sHeadless;
}

void SetCurrencyRatesSource(VRLCurrencyRatesSource* source)
{
    sSource = source;
}
