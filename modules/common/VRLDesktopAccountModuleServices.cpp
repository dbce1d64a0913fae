#include "modules/common/VRLDesktopAccountModuleServices.h"

bool VRLDesktopAccountModuleServices::Offers(VRLAccountModule what) const
{
    switch (what) {
    default:
        return false;
    }
}
