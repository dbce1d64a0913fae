#pragma once
// The program's detail windows, counted, the last one kept: what the report windows' tests
// install to see a cell open its detail.

#include "app/VRLMFCDetail.h"

struct CountingDetailOpener : VRLMFCDetailOpener {
    VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                        FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                        VRLPageSetupSet* pageSetups, bool ownsFilter) override
    {
        last = VRLMFCDetailOpener::CreateCompteDetailModule(compte, parent, filter, devise, displayDevise, kind,
                                                            pageSetups, ownsFilter);
        ++count;
        return last;
    }
    int count = 0;
    VRLDetail* last = nullptr;
};
