/*
 * Holds the one installed assistant and forwards requests to it, answering false and leaving both
 * arguments untouched when none is installed.
 */
#include "model/group/VRLNewDizorodService.h"

namespace {

VRLNewDizorodService* sNewDizorodService = nullptr;

} // namespace

void SetNewDizorodService(VRLNewDizorodService* service)
{
    sNewDizorodService = service;
}

bool AskNewDizorod(CPFileSpec& groupFile, NewCompteEntries& entries)
{
    return sNewDizorodService != nullptr && sNewDizorodService->AskNewDizorod(groupFile, entries);
}
