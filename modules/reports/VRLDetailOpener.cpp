/*
 * Gives the program one place to ask for detail modules, with a stand-by that refuses.
 * GetDetailOpener returns the opener that was set or, while there is none, a static one whose
 * methods end in Refuse with a beep and a null result.
 */
#include "modules/reports/VRLDetailOpener.h"

#include "modules/reports/VRLDetailFilter.h"
#include "port/sys/Beep.h"

namespace {

VRLDetailOpener sHeadless;
VRLDetailOpener* sOpener = nullptr;

} // namespace

// The pointer is kept but not owned: the opener must live as long as it is set, and null brings
// the refusing one back.
void SetDetailOpener(VRLDetailOpener* opener)
{
    sOpener = opener;
}

VRLDetailOpener& GetDetailOpener()
{
    return sOpener != nullptr ? *sOpener : sHeadless;
}

VRLDetail* OpenCellViewer(void* viewer, CPModelObject& parent, FourCharCode devise,
                          FourCharCode displayDevise, VRLPageSetupSet* pageSetups)
{
    if (viewer == nullptr)
        return nullptr;
    // The void pointer must have been made from a CPCellViewer pointer, as a base's address can
    // differ from the filter's own, and the object must really be a VRLDetailFilter.
    auto* filter = static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(viewer));
    // The last argument gives the filter away, so the caller must not use the viewer afterwards.
    return GetDetailOpener().CreateDetailModule(parent, filter, devise, displayDevise, 1, pageSetups, true);
}

// An owned filter is deleted even though nothing opens; otherwise it would leak, as the caller has
// given it up.
VRLDetail* VRLDetailOpener::Refuse(VRLDetailFilter* filter, bool ownsFilter)
{
    if (ownsFilter)
        delete filter;
    port::Beep();
    return nullptr;
}

VRLDetail* VRLDetailOpener::OpenCompteDetailModule(VRLCompte&, VRLDetailFilter* filter, uint8_t,
                                                   VRLPageSetupSet*, bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}

VRLDetail* VRLDetailOpener::CreateCompteDetailModule(VRLCompte&, CPModelObject&, VRLDetailFilter* filter,
                                                     FourCharCode, FourCharCode, uint8_t, VRLPageSetupSet*,
                                                     bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}

VRLDetail* VRLDetailOpener::OpenUserDetailModule(VRLUserPreferences&, VRLDetailFilter* filter, uint8_t,
                                                 VRLPageSetupSet*, bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}

VRLDetail* VRLDetailOpener::CreateUserDetailModule(VRLUserPreferences&, CPModelObject&,
                                                   VRLDetailFilter* filter, FourCharCode, FourCharCode,
                                                   uint8_t, VRLPageSetupSet*, bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}

VRLDetail* VRLDetailOpener::CreateDetailModule(CPModelObject&, VRLDetailFilter* filter, FourCharCode,
                                               FourCharCode, uint8_t, VRLPageSetupSet*, bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}

VRLDetail* VRLDetailOpener::CreateSubDetailModule(VRLDetail&, VRLDetailFilter* filter, FourCharCode,
                                                  FourCharCode, uint8_t, VRLPageSetupSet*, bool ownsFilter)
{
    return Refuse(filter, ownsFilter);
}
