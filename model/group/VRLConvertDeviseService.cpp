/*
 * Holds one assistant pointer and forwards the question to it; with none installed, code and
 * useConverted stay untouched.
 */
#include "model/group/VRLConvertDeviseService.h"

namespace {

VRLConvertDeviseService* sConvertDeviseService = nullptr;

} // namespace

void SetConvertDeviseService(VRLConvertDeviseService* service)
{
    sConvertDeviseService = service;
}

bool AskConvertDevise(int32_t& code, bool& useConverted)
{
    return sConvertDeviseService != nullptr && sConvertDeviseService->AskConvertDevise(code, useConverted);
}
