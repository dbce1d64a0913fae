// VRLDAZODOSYNC: the desktop sync provider as a loadable library over the engine library
// VRLDazodo. Loading it points the provider's calls at that engine.

#include "sync/provider/SynchroEngineExports.h"

namespace {

const bool gEngineInstalled = (SetSynchroExports(EngineExports()), true);

} // namespace
