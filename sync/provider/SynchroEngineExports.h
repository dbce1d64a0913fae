#pragma once
// The export table filled from the sync engine this program links (VRLDazodo or its static
// library). Only code that links the engine includes this header.

#include "sync/engine/VRLDazodo.h"
#include "sync/provider/SynchroExports.h"

inline SynchroExports EngineExports()
{
    SynchroExports exports;
#define VRL_SYNCHRO_FILL(name) exports.name = &::name;
    VRL_SYNCHRO_EXPORTS(VRL_SYNCHRO_FILL)
#undef VRL_SYNCHRO_FILL
    return exports;
}
