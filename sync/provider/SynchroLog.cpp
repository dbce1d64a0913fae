/*
 * Keeps the single table of engine exports that the sync calls go through, and sends log lines
 * through it once SetSynchroExports has filled it.
 */
#include "sync/provider/SynchroLog.h"

#include "sync/provider/SynchroExports.h"

namespace {

SynchroExports gExports;

} // namespace

void SetSynchroExports(const SynchroExports& exports)
{
    gExports = exports;
}

const SynchroExports& Synchro()
{
    return gExports;
}

bool SynchroExportsComplete()
{
    bool complete = true;
// Adds one null test per listed export, so a single missing one makes the answer false.
#define VRL_SYNCHRO_CHECK(name) complete = complete && gExports.name != nullptr;
    VRL_SYNCHRO_EXPORTS(VRL_SYNCHRO_CHECK)
#undef VRL_SYNCHRO_CHECK
    return complete;
}

int32_t& SynchroLogHandle()
{
    static int32_t handle = 0;
    return handle;
}

void SynchroLog(int16_t indent, std::initializer_list<LogText> texts)
{
    if (gExports.VRLSynchroAddLog == nullptr)
        return;
    // Slots without a text stay null: two texts fill t[0] and t[1], and a seventh would be
    // dropped.
    ConstPStr t[6] = {};
    int n = 0;
    for (const LogText& text : texts) {
        if (n < 6)
            t[n++] = text.Get();
    }
    gExports.VRLSynchroAddLog(SynchroLogHandle(), indent, t[0], t[1], t[2], t[3], t[4], t[5]);
}
