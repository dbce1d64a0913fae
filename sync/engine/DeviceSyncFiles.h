#pragma once
// The files of each handheld device in the folder "Virelle Dazodo" of the user's application
// data: the sync-settings file (".MOB", a resource storage: 'PREF' 128 the device's settings,
// a 'FILR' alias per group whose id keys the group's 'USER' months and 'CPTS' chosen accounts)
// and the data-path file (".DAT", created empty). Every operation finds or creates the file,
// holds it exclusively for its own length and closes it; failures of the file raise.

#include "foundation/CPArray.h"
#include "foundation/CPResourceSetArray_T.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/PStringFunctions.h"
#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <cstdint>
#include <vector>

struct CPFileSpec;

constexpr int kDeviceFileNameLength = 27;
constexpr int16_t kDevicePrefsId = 128;
constexpr int32_t kMaxHistoryLength = 120;

using VRLDazodoSynchroPrefsSet = CPResourceSet_T<VRLDazodoSynchroPrefs>;
using VRLDazodoSynchroGroupePrefsSet = CPResourceSet_T<VRLDazodoSynchroGroupePrefs>;
using VRLDazodoSynchroGroupeComptes = CPArray_T<VRLDazodoSynchroGroupeCompte>;

// 'CPTS': a group's header followed by its chosen accounts.
class VRLDazodoDizorodArrayResourceSet
    : public CPResourceSetArray_T<VRLDazodoSynchroGroupeHeader, VRLDazodoSynchroGroupeCompte> {
public:
    using CPResourceSetArray_T::CPResourceSetArray_T;
    using CPResourceSetArray_T::StoreRecord;

    // A header stored alone is the whole record: the accounts stored before it go.
    bool StoreRecord(int16_t id, const Str255& name, const VRLDazodoSynchroGroupeHeader& header) override;
};

bool OpenSyncFolder(CPFileSpec& folder);
// The platform word ("Palm", "PocketPC", "Unknown"), a blank and the device name, whose '\',
// '/', ':' and control characters become '_', the whole cut to 27 characters.
PStr MakeDeviceFileName(uint16_t platform, ConstPStr deviceName, PStr name);
bool GetDeviceSettingsFile(uint16_t platform, ConstPStr deviceName, CPFileSpec& file);
bool GetDeviceDataFile(uint16_t platform, ConstPStr deviceName, CPFileSpec& file);

// Constructor values, then 'PREF' 128 when present.
bool ReadDevicePrefs(uint16_t platform, ConstPStr deviceName, VRLDazodoSynchroPrefs& prefs);
bool WriteDevicePrefs(uint16_t platform, ConstPStr deviceName, const VRLDazodoSynchroPrefs& prefs);
// What the last error is about, in a file of its own beside the settings ("<device>.ERR"): one
// record or more (a loss notice names each account repaired, a long list over several). None
// reads as code 0; ReadDeviceErrorAbout gives the first record.
bool ReadDeviceErrorAbout(uint16_t platform, ConstPStr deviceName, VRLDazodoSynchroErrorAbout& about);
bool ReadDeviceErrorAbouts(uint16_t platform, ConstPStr deviceName,
                           std::vector<VRLDazodoSynchroErrorAbout>& abouts);
// Replaces the file with `about`, or adds it after the records there (`add`; a record already
// there is not added twice).
bool WriteDeviceErrorAbout(uint16_t platform, ConstPStr deviceName, const VRLDazodoSynchroErrorAbout& about,
                           bool add = false);
bool GetDeviceGroupCount(uint16_t platform, ConstPStr deviceName, int32_t& count);
// The id of group n (from 1, ascending ids) and its ".GDC" file; false, nothing written, out of
// range; false with the id written when the group file is gone. Nobody is asked.
bool GetNthDeviceGroup(uint16_t platform, ConstPStr deviceName, int32_t n, CPFileSpec& groupeFile,
                       int16_t& groupeId);
bool ResolveDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId, CPFileSpec& groupeFile);
// 3 months without 'USER'; a stored length is read within 0 to 120 months.
bool ReadDeviceGroupPrefs(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                          VRLDazodoSynchroGroupePrefs& prefs);
// The header and the chosen accounts of 'CPTS' (none for id 0 or without the record); a list
// whose items do not fit raises the plain code 8.
bool ReadDeviceGroupAccounts(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                             VRLDazodoSynchroGroupeHeader& header, VRLDazodoSynchroGroupeComptes& comptes);

// --- The set-up's writers (the desktop program only) ---
// Each answers false when the device's sync-settings file cannot be had; a file held elsewhere
// raises. Records are named after the group file (its name without type).

// Adds an alias to the group file (absolute path) under a new id, given in `groupeId`, never one a
// withdrawn group had. Months and accounts left at that id by a removed group are removed, so the
// new group starts with none.
bool AddDeviceGroup(uint16_t platform, ConstPStr deviceName, const CPFileSpec& groupeFile, int16_t& groupeId);
// Takes the group out of the device's groups (false when it is not among them): its alias moves
// to the withdrawn groups ('FILW', same id), its 'USER' and 'CPTS' records stay, so that a run
// can still write what the handheld holds for it into its files.
bool RemoveDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId);
// The ".GDC" file of a group the device no longer synchronises; false when none was withdrawn
// under that id or its file is gone. Nobody is asked.
bool ResolveWithdrawnDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                                 CPFileSpec& groupeFile);
// Stores 'USER' of the id under the name (added, or rewritten and renamed when the stored name
// differs other than in case).
bool WriteDeviceGroupPrefs(uint16_t platform, ConstPStr deviceName, int16_t groupeId, ConstPStr recordName,
                           const VRLDazodoSynchroGroupePrefs& prefs);
// Stores 'CPTS' of the id: the header, a 16-bit count and the accounts (10 + 520 × n bytes).
bool WriteDeviceGroupAccounts(uint16_t platform, ConstPStr deviceName, int16_t groupeId, ConstPStr recordName,
                              const VRLDazodoSynchroGroupeHeader& header,
                              const VRLDazodoSynchroGroupeComptes& comptes);
