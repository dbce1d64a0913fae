#pragma once
// How a report, a register pane or a document opens a detail window: the six openings the
// program installs at start (each makes a new window over a new detail module). Headless, an
// opening shows nothing: the filter is deleted and the user hears a beep.

#include "foundation/FourCharCode.h"

#include <cstdint>

class CPModelObject;
class VRLCompte;
class VRLDetail;
class VRLDetailFilter;
class VRLPageSetupSet;
class VRLUserPreferences;

class VRLDetailOpener {
public:
    virtual ~VRLDetailOpener() = default;

    // The account's own detail (a selection, a statement): its node, currency and page setups.
    virtual VRLDetail* OpenCompteDetailModule(VRLCompte& compte, VRLDetailFilter* filter, uint8_t kind,
                                              VRLPageSetupSet* pageSetups, bool ownsFilter);
    // The detail behind a figure of an account window (register panes, cash flow, statements).
    virtual VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent,
                                                VRLDetailFilter* filter, FourCharCode devise,
                                                FourCharCode displayDevise, uint8_t kind,
                                                VRLPageSetupSet* pageSetups, bool ownsFilter);
    // The group's own detail ("Détail global...", the group search).
    virtual VRLDetail* OpenUserDetailModule(VRLUserPreferences& groupe, VRLDetailFilter* filter, uint8_t kind,
                                            VRLPageSetupSet* pageSetups, bool ownsFilter);
    virtual VRLDetail* CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent,
                                              VRLDetailFilter* filter, FourCharCode devise,
                                              FourCharCode displayDevise, uint8_t kind,
                                              VRLPageSetupSet* pageSetups, bool ownsFilter);
    // A report cell's detail (a plain detail window).
    virtual VRLDetail* CreateDetailModule(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                                          FourCharCode displayDevise, uint8_t kind,
                                          VRLPageSetupSet* pageSetups, bool ownsFilter);
    // The detail of one of a detail's totals.
    virtual VRLDetail* CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter, FourCharCode devise,
                                             FourCharCode displayDevise, uint8_t kind,
                                             VRLPageSetupSet* pageSetups, bool ownsFilter);

protected:
    // What every headless opening does.
    static VRLDetail* Refuse(VRLDetailFilter* filter, bool ownsFilter);
};

// What a report table view does with the viewer of an opened cell (a table's GetCellDetail):
// the filter behind it opens in a plain detail window, which owns it. Nothing for none.
VRLDetail* OpenCellViewer(void* viewer, CPModelObject& parent, FourCharCode devise,
                          FourCharCode displayDevise, VRLPageSetupSet* pageSetups);

// The installed openings (the headless ones when none is installed); installing nullptr goes
// back to them. The installer keeps the object.
void SetDetailOpener(VRLDetailOpener* opener);
VRLDetailOpener& GetDetailOpener();
