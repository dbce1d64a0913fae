/*
 * Narrows the account's modes to those whose separateStatement flag is not zero, one record at a
 * time.
 */
#include "modules/common/VRLCompteRelevesSeparesModes.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"

VRLCompteRelevesSeparesModes::VRLCompteRelevesSeparesModes(VRLCompte& account)
    : CPSubResourceSet_T<Mode>(account.GetModesSet())
{
}

bool VRLCompteRelevesSeparesModes::AcceptRecord(const Str255&, const Mode& record)
{
    return record.separateStatement != 0;
}
