/*
 * Runs a group copy through the base maker and widens its resource step with two sets taken
 * straight from the two groups' storages: the file aliases and the accounts' former files.
 */
#include "platform/win/VRLWinUserPrefsCopyMaker.h"

#include "foundation/CPResourceSet_T.h"
#include "foundation/FileAliases.h"
#include "model/account/VRLCompteCopyMaker.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"

VRLWinUserPrefsCopyMaker::VRLWinUserPrefsCopyMaker(VRLUserPreferences& source, CPDialDialog& progress)
    : VRLUserPrefsCopyMaker(source, progress)
{
}

void VRLWinUserPrefsCopyMaker::Copy(VRLUserPreferences& destination, int32_t currency, int32_t /*unused*/)
{
    Run(destination, currency);
}

// mDestination is a pointer and must be set before this step. Group files must be open on both
// sides, as their GetStorage throws CPException code 2 before that.
void VRLWinUserPrefsCopyMaker::CopyResourceSets()
{
    VRLUserPrefsCopyMaker::CopyResourceSets();
    CPResourceSet_T<CPAliasResource> sourceAliases(mSource.GetStorage());
    CPResourceSet_T<CPAliasResource> targetAliases(mDestination->GetStorage());
    // The source set comes first, here and below; swapped, the call would copy from the new group
    // into the one being copied.
    CopyResourceSetOrFail(sourceAliases, targetAliases);
    // The files the group's accounts were kept in before a conversion, with the aliases above.
    FormerCompteFilesSet sourceFormers(mSource.GetStorage());
    FormerCompteFilesSet targetFormers(mDestination->GetStorage());
    CopyResourceSetOrFail(sourceFormers, targetFormers);
}
