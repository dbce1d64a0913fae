/*
 * Keeps one process-wide pointer that callers swap and read; it starts null and nothing here
 * deletes it.
 */
#include "model/account/VRLQuoteServices.h"

namespace {

VRLQuoteServices* sInstalled = nullptr;

} // namespace

VRLQuoteServices* SetQuoteServices(VRLQuoteServices* services)
{
    VRLQuoteServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

VRLQuoteServices* GetQuoteServices()
{
    return sInstalled;
}
