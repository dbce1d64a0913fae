#include "sync/engine/VRLDazodoEngine.h"

#include "foundation/CPStream.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "sync/engine/VRLDazodoContainer.h"

#include <climits>

uint16_t SyncPlatformCode = 0;
Str255 SyncDeviceName;

namespace {

std::map<int, std::unique_ptr<CPStream>>& LogStreams()
{
    static std::map<int, std::unique_ptr<CPStream>> streams;
    return streams;
}

} // namespace

int VRLDazodoHandles::Add(Kind kind, void* object)
{
    for (const auto& [handle, entry] : mEntries) {
        if (entry.kind == kind && entry.object == object)
            return handle;
    }
    // Numbers are not given twice, so a handle kept after its close names nothing.
    do {
        mLast = mLast == INT_MAX ? 1 : mLast + 1;
    } while (mEntries.count(mLast) != 0);
    mEntries[mLast] = Entry{kind, object};
    return mLast;
}

void* VRLDazodoHandles::Find(Kind kind, int handle) const
{
    const auto found = mEntries.find(handle);
    if (found == mEntries.end() || found->second.kind != kind)
        return nullptr;
    return found->second.object;
}

void VRLDazodoHandles::Remove(int handle)
{
    mEntries.erase(handle);
}

void VRLDazodoHandles::RemoveObject(const void* object)
{
    std::erase_if(mEntries, [object](const auto& item) { return item.second.object == object; });
}

void VRLDazodoHandles::RemoveKind(Kind kind)
{
    std::erase_if(mEntries, [kind](const auto& item) { return item.second.kind == kind; });
}

VRLDazodoHandles& EngineHandles()
{
    static VRLDazodoHandles handles;
    return handles;
}

VRLUserPreferences* FindGroupe(int groupeHandle)
{
    auto* groupe =
        static_cast<VRLUserPreferences*>(EngineHandles().Find(VRLDazodoHandles::Kind::kGroupe, groupeHandle));
    return groupe != nullptr && groupe == CurrentGroupe ? groupe : nullptr;
}

VRLCompte* FindCompte(int compteHandle)
{
    return static_cast<VRLCompte*>(EngineHandles().Find(VRLDazodoHandles::Kind::kCompte, compteHandle));
}

int OpenLogStream(std::unique_ptr<CPStream> stream)
{
    CPStream* raw = stream.get();
    const int handle = EngineHandles().Add(VRLDazodoHandles::Kind::kLog, raw);
    LogStreams()[handle] = std::move(stream);
    return handle;
}

CPStream* FindLogStream(int logHandle)
{
    return static_cast<CPStream*>(EngineHandles().Find(VRLDazodoHandles::Kind::kLog, logHandle));
}

void CloseLogStream(int logHandle)
{
    if (FindLogStream(logHandle) == nullptr)
        return;
    EngineHandles().Remove(logHandle);
    LogStreams().erase(logHandle);
}

void ReportEngineFailure()
{
    try {
        ShowCaughtFailure(false);
    } catch (...) {
        // Showing must never take the caller down.
    }
}
