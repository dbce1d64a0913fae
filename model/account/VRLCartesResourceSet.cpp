/*
 * Decides which payment modes the two card views keep: the type must be a card type, and the
 * narrower view also wants separateStatement set.
 */
#include "model/account/VRLCartesResourceSet.h"

bool IsCarteMode(const Mode& mode)
{
    return mode.type == kModeTypeCarteCredit || mode.type == kModeTypeCarteMagasin;
}

bool IsCarteSepareeMode(const Mode& mode)
{
    return IsCarteMode(mode) && mode.separateStatement != 0;
}

bool VRLCartesResourceSet::AcceptRecord(const Str255&, const Mode& mode)
{
    return IsCarteMode(mode);
}

bool VRLCartesSepareesResourceSet::AcceptRecord(const Str255&, const Mode& mode)
{
    return IsCarteSepareeMode(mode);
}
