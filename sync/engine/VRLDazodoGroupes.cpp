// The groups a device synchronises: their number, each one's id and the date from which its
// operations are sent, and the one open group.

#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/VRLUserPreferences.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/UnchangedFiles.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoContainer.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <cstring>
#include <vector>

extern "C" {

int VRLSynchroGetNbOfGroupes()
{
    return GuardedCall(0, [] {
        int32_t count = 0;
        GetDeviceGroupCount(SyncPlatformCode, SyncDeviceName.GetPtr(), count);
        return int(count);
    });
}

bool VRLSynchroGetNthGroupe(int n, short* groupeId, uint32_t* fromDate)
{
    return GuardedCall(false, [&] {
        CPFileSpec file;
        int16_t id = 0;
        const bool found = GetNthDeviceGroup(SyncPlatformCode, SyncDeviceName.GetPtr(), n, file, id);
        if (id != 0 && groupeId != nullptr)
            *groupeId = id;
        if (!found)
            return false;
        VRLDazodoSynchroGroupePrefs prefs;
        uint32_t date = 0;
        if (ReadDeviceGroupPrefs(SyncPlatformCode, SyncDeviceName.GetPtr(), id, prefs)) {
            const int32_t firstOfMonth = MakeDate(1, uint16_t(GetCurrentMonth()), uint16_t(GetCurrentYear()));
            date = uint32_t(AddPeriods(firstOfMonth, int16_t(-prefs.historyLength), kUnitMonths));
        }
        if (fromDate != nullptr)
            *fromDate = date;
        return true;
    });
}

bool VRLSynchroOpenGroupe(short groupeId, VRLDazodoSynchroGroupe* groupe, int* groupeHandle)
{
    return GuardedCall(false, [&] {
        VRLDazodoContainer* container = EngineContainer();
        if (container == nullptr)
            return false;
        CPFileSpec file;
        // A group the device no longer synchronises still opens, by its withdrawn alias, so that
        // what the handheld holds for it reaches its files.
        if (!ResolveDeviceGroup(SyncPlatformCode, SyncDeviceName.GetPtr(), groupeId, file) &&
            !ResolveWithdrawnDeviceGroup(SyncPlatformCode, SyncDeviceName.GetPtr(), groupeId, file))
            return false;
        if (!container->OpenGroupe(file, false) || CurrentGroupe == nullptr)
            return false;
        // Copies that a kill left during a put-back, beside the group and its accounts, also of
        // accounts the run will not open (taken out of the group since).
        std::vector<CPFileSpec> files{file};
        for (int16_t n = 1; n <= CurrentGroupe->GetCompteCount(); ++n) {
            CPFileSpec compte;
            if (CurrentGroupe->GetCompteRef(n, compte, false))
                files.push_back(compte);
        }
        UnchangedFiles::SweepLeftovers(files);
        const int handle = EngineHandles().Add(VRLDazodoHandles::Kind::kGroupe, CurrentGroupe);
        NoteOpenGroupeId(groupeId);
        if (groupe != nullptr) {
            *groupe = VRLDazodoSynchroGroupe{};
            groupe->groupeId = groupeId;
            std::memcpy(groupe->name, file.name, sizeof file.name);
            groupe->referenceDevise = uint32_t(CurrentGroupe->GetReferenceDeviseCode());
        }
        if (groupeHandle != nullptr)
            *groupeHandle = handle;
        return true;
    });
}

bool VRLSynchroCloseGroupe(int)
{
    return GuardedCall(true, [] {
        if (EngineContainer() != nullptr && CurrentGroupe != nullptr)
            EngineContainer()->CloseGroupe(&CurrentGroupe);
        return true;
    });
}

} // extern "C"
