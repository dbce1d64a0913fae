/*
 * Keeps the engine's shared state: one table that turns small integers into object pointers, the
 * streams behind log handles, and the last failure codes. The lookups for groups, accounts and
 * logs go through that table with the kind they expect, so a number of another kind gives null.
 * The table owns nothing; only log streams are owned here, in a map under the same number.
 * Failures reach the stored code through GuardedCall, which clears it before the body runs.
 */
#include "sync/engine/VRLDazodoEngine.h"

#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoContainer.h"

#include <map>

uint16_t SyncPlatformCode = 0;
// Keeps its previous value when VRLSynchroInit is given a null or empty name.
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
    for (size_t n = 0; n < mEntries.size(); ++n) {
        if (mEntries[n].kind == kind && mEntries[n].object == object)
            return int(n + 1);
    }
    // Numbers are not given twice, so a handle kept after its close names nothing.
    mEntries.push_back(Entry{kind, object});
    // The size after the push is the handle: the third entry, at index 2, is handle 3. Closed
    // entries stay in place, since erasing one would renumber those after it.
    return int(mEntries.size());
}

void* VRLDazodoHandles::Find(Kind kind, int handle) const
{
    if (handle < 1 || size_t(handle) > mEntries.size() || mEntries[size_t(handle) - 1].kind != kind)
        return nullptr;
    return mEntries[size_t(handle) - 1].object;
}

void VRLDazodoHandles::Remove(int handle)
{
    if (handle >= 1 && size_t(handle) <= mEntries.size())
        mEntries[size_t(handle) - 1].object = nullptr;
}

void VRLDazodoHandles::RemoveObject(const void* object)
{
    for (Entry& entry : mEntries) {
        if (entry.object == object)
            entry.object = nullptr;
    }
}

void VRLDazodoHandles::RemoveKind(Kind kind)
{
    for (Entry& entry : mEntries) {
        if (entry.kind == kind)
            entry.object = nullptr;
    }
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
    // A live entry is not enough: the group must also still be the current one.
    return groupe != nullptr && groupe == CurrentGroupe ? groupe : nullptr;
}

VRLCompte* FindCompte(int compteHandle)
{
    return static_cast<VRLCompte*>(EngineHandles().Find(VRLDazodoHandles::Kind::kCompte, compteHandle));
}

int OpenLogStream(std::unique_ptr<CPStream> stream)
{
    // Taken before the move below, which leaves `stream` empty.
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
    // Also stops a group or account number passed here from clearing that entry.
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

namespace {
// Apart from the code below, so that ClearEngineFailure, run as each guarded call starts, leaves
// it for VRLSynchroErrorAbout to read.
int32_t sLastCompteOpenFailure = 0;
int32_t sLastFailure = 0;
} // namespace

void NoteEngineFailure()
{
    try {
        // Rethrows the exception being handled to sort it by type, so this must be called from
        // within a catch block; with none active, the program terminates.
        throw;
    } catch (const CPException& failure) {
        // An account whose every operation number is taken says so in a message.
        const bool full = failure.GetCode() == kExceptionMessage &&
                          Str255(failure.GetMessage()) ==
                              Str255::FromStringTable(kWinCompteFilesList, kTextCompteFull);
        // A write-back the file cannot place is a refusal with a word of its own, not a write.
        sLastFailure = full                                                  ? kSynchroReasonNoNumberLeft
                       : failure.GetCode() == VRLWinCompte::kWriteBackUnplaced ? kSynchroReasonNotWrittenBack
                                                                             : failure.GetCode();
    } catch (...) {
        sLastFailure = kSynchroReasonRefused;
    }
}

void ClearEngineFailure()
{
    sLastFailure = kSynchroReasonNone;
}

extern "C" int VRLSynchroGetLastFailure()
{
    // Read without GuardedCall, which would clear the code first.
    return sLastFailure;
}

int32_t LastCompteOpenFailure()
{
    return sLastCompteOpenFailure;
}

void SetLastCompteOpenFailure(int32_t reason)
{
    sLastCompteOpenFailure = reason;
}
