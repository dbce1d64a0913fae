#pragma once
// The three-page assistant that leads the user through loading a statement downloaded from the
// bank's site: the site's address and the user's identifier (a reminder, with a button that
// opens the site), the file's format, then the file. It reads and writes only the caller's
// settings and file. Only http and https addresses are opened; any other gets an alert.

#include "foundation/CPFileSpec.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

struct VRLInternetSettings;

class VRLCompteLoadInternetDataAssistant : public CPUserAssistant {
public:
    VRLCompteLoadInternetDataAssistant(VRLInternetSettings& settings, CPFileSpec& file);
    ~VRLCompteLoadInternetDataAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    static constexpr uint8_t kFormatUsual = 0;
    static constexpr uint8_t kFormatQifMonthFirst = 2;

protected:
    virtual int16_t RunSitePage();
    virtual int16_t RunFormatPage();
    virtual int16_t RunFilePage();

private:
    VRLInternetSettings& mSettings;
    CPFileSpec& mFile;
};

// True when the user went through the pages and chose a file; each "Suite" has already written
// its page into `settings`, also when the run ends with false.
bool RunCompteLoadInternetDataAssistant(VRLInternetSettings& settings, CPFileSpec& file);

// Whether the address is one the site button may open: http:// or https:// (letter case free)
// followed by a host.
bool IsWebSiteAddress(const Str255& address);
