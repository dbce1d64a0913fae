/*
 * Finds, creates, reads and writes the files kept for each handheld in one folder of the user's
 * application data. A platform and device name become a file name, and the file type then picks
 * the settings, data, error or held-numbers file. Settings work goes through WithDeviceStorage,
 * which opens the resource storage, runs one piece of work on it and closes it again. The error
 * and held-numbers files are plain bytes, read whole and replaced whole. Which devices count as
 * set up is told by the settings files present in the folder.
 */
#include "sync/engine/DeviceSyncFiles.h"

#include "sync/engine/DeviceHeldNumbers.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FileAliases.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"
#include "sync/engine/RecordEncodings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr FourCharCode kSettingsFileType = FourCharLo(".MOB");
constexpr FourCharCode kDataFileType = FourCharLo(".DAT");
constexpr FourCharCode kErrorAboutFileType = FourCharLo(".ERR");
constexpr FourCharCode kHeldNumbersFileType = FourCharLo(".HLD");
constexpr FourCharCode kSyncFileCreator = FourCharLo(".VRL");
constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
// The aliases of groups the device no longer synchronises, under their former ids: the handheld
// may still hold entries typed for them, which a run writes into their files.
constexpr FourCharCode kWithdrawnGroupeType = FourCharLo("FILW");

// Holds the same alias records as the live groups but under a resource type of its own, so a
// withdrawn group can keep its id without being counted or listed among the device's groups.
class WithdrawnGroupeSet : public CPResourceSet_T<CPAliasResource> {
public:
    explicit WithdrawnGroupeSet(CPResourceStorage& storage)
        : CPResourceSet_T<CPAliasResource>(storage, kWithdrawnGroupeType)
    {
    }
};

const char* PlatformWord(uint16_t platform)
{
    switch (platform) {
    case kPlatformPalm:
        return "Palm";
    case kPlatformPocketPC:
        return "PocketPC";
    default:
        return "Unknown";
    }
}

// A character the file name cannot hold as it stands: a folder separator, a drive mark or a
// control character would place or name the file elsewhere.
bool IsUnsafeNameChar(uint8_t c)
{
    return c == '\\' || c == '/' || c == ':' || c < 0x20 || c == 0x7F;
}

// With `create` false a missing file answers false and is not made, though OpenSyncFolder may
// still create the folder.
bool GetDeviceFile(uint16_t platform, ConstPStr deviceName, FourCharCode type, CPFileSpec& file,
                   bool create = true)
{
    uint8_t name[kPStringMax + 1];
    MakeDeviceFileName(platform, deviceName, name);
    CPFileSpec folder;
    if (!OpenSyncFolder(folder))
        return false;
    CPFileSpec spec;
    // The spec is filled in even when the file is not there: the creation below relies on it.
    if (!MakeFileSpecInFolder(folder, name, spec, type)) {
        if (!create)
            return false;
        CPFileStream stream(spec);
        stream.Create(kSyncFileCreator, type, false);
    }
    // Looked up afresh, so the answer tells whether the file is there now, after a creation too.
    return MakeFileSpecInFolder(folder, name, file, type);
}

// The device's sync-settings storage, held exclusively while the object lives.
class DeviceSettingsStorage {
public:
    DeviceSettingsStorage(const CPFileSpec& file) : mStream(file)
    {
        mStream.Open(kPermissionReadWrite);
        mStorage = std::make_unique<CPStreamResourceStorage>(mStream);
    }
    CPResourceStorage& Storage() { return *mStorage; }

private:
    // Declared before the storage that uses it: members are destroyed in reverse order, so the
    // storage goes while its stream still exists.
    CPFileStream mStream;
    std::unique_ptr<CPStreamResourceStorage> mStorage;
};

// Runs `work` on the device's storage; false when the file cannot be had.
template <typename Work> bool WithDeviceStorage(uint16_t platform, ConstPStr deviceName, Work&& work)
{
    // The lookup creates the settings file when it is missing, so even a read does, and
    // DeviceSettingsFiles then counts the device as set up. `work` should use the storage it is
    // given and not call functions here that open the same file again.
    CPFileSpec file;
    if (!GetDeviceSettingsFile(platform, deviceName, file))
        return false;
    DeviceSettingsStorage storage(file);
    return work(storage.Storage());
}

bool ResolveGroupeAlias(CPResourceStorage& storage, int16_t groupeId, CPFileSpec& groupeFile)
{
    const Str255 prompt = Str255::FromUtf8("Groupe de comptes :");
    return ResolveFileAlias(storage, groupeId, false, &prompt, &kGroupeFileType, 1, nullptr, groupeFile);
}

// The storages keep the engine's own form, so what they read passes the conversions with the
// default descriptor, which leave it as it is.
template <class R> void DecodeStored(FourCharCode type, int16_t id, R& record)
{
    DecodeRecord(StoredDocument::kDevice, type, id, reinterpret_cast<uint8_t*>(&record), sizeof record,
                 PlatformEncoding{});
}

void DecodeComptes(VRLDazodoSynchroGroupeHeader& header, VRLDazodoSynchroGroupeComptes& comptes)
{
    const PlatformEncoding encoding;
    Decode(header, encoding);
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    // The array counts from 1 and fills a local copy, so each decoded account has to be set back
    // in its place.
    for (int32_t i = 1; i <= int32_t(comptes.GetCount()); ++i) {
        VRLDazodoSynchroGroupeCompte compte;
        comptes.GetItemAt(i, compte);
        Decode(compte, encoding);
        comptes.SetItemAt(i, compte);
    }
}

} // namespace

// Calls the base CPResourceSet directly to write the header's bytes alone, without an account list
// after them. Any exception becomes a false answer here instead of reaching the caller.
bool VRLDazodoDizorodArrayResourceSet::StoreRecord(int16_t id, const Str255& name,
                                                   const VRLDazodoSynchroGroupeHeader& header)
{
    try {
        Str255 newName = name;
        if (!Exists(id)) {
            CPResourceSet::AddRecord(id, newName, &header, sizeof header, nullptr);
            return true;
        }
        CPResourceSet::WriteRecord(id, &header, sizeof header);
        Str255 stored;
        GetName(id, stored);
        // Compared without regard to case, so a name that differs only in capitals is not renamed.
        if (!port::EqualText(stored.View(), name.View(), true))
            RenameRecord(id, newName);
        return true;
    } catch (...) {
        return false;
    }
}

bool OpenSyncFolder(CPFileSpec& folder)
{
    CPFileSpec appData;
    if (!GetAppDataFolder(appData))
        return false;
    const Str255 name = Str255::FromUtf8("Virelle Dazodo");
    CPFileSpec spec;
    if (!MakeSubfolderSpec(appData, name.GetPtr(), spec))
        CreateFolderSpec(appData, name.GetPtr(), spec);
    // Asked again after a possible creation, so the answer reflects whether the folder really
    // exists now.
    return MakeSubfolderSpec(appData, name.GetPtr(), folder);
}

namespace {

// The devices' settings files in the sync folder, none when it is not there (no device was ever
// set up).
std::vector<CPFileSpec> DeviceSettingsFiles()
{
    std::vector<CPFileSpec> files;
    CPFileSpec appData;
    CPFileSpec folder;
    // Does not go through OpenSyncFolder, which would create the folder merely to look into it.
    if (!GetAppDataFolder(appData) ||
        !MakeSubfolderSpec(appData, Str255::FromUtf8("Virelle Dazodo").GetPtr(), folder))
        return files;
    CPFileSpec spec;
    bool isFolder = false;
    // Entries are numbered from 1, and the bound stops the 16-bit index before it could pass its
    // maximum.
    for (int16_t n = 1; n < INT16_MAX && FindNthFileInFolder(folder, n, spec, &isFolder); ++n)
        if (!isFolder && spec.type == kSettingsFileType)
            files.push_back(spec);
    return files;
}

} // namespace

// `name` must have room for a length byte and 27 characters. The other functions find a device's
// files by this name, so a change to the rule would leave the existing files unfound.
PStr MakeDeviceFileName(uint16_t platform, ConstPStr deviceName, PStr name)
{
    std::string device(PStringView(deviceName));
    // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would be negative
    // there, count as below 0x20 and be replaced. A device called "A/B" becomes "A_B".
    std::replace_if(
        device.begin(), device.end(), [](char c) { return IsUnsafeNameChar(uint8_t(c)); }, '_');
    std::string text = std::string(PlatformWord(platform)) + " " + device;
    // The cut counts the platform word: "PocketPC" and the blank take 9 of the 27 characters and
    // leave 18 for the device name, "Palm" leaves 22.
    text.resize(std::min<size_t>(text.size(), kDeviceFileNameLength));
    return SetPString(name, text);
}

bool GetDeviceSettingsFile(uint16_t platform, ConstPStr deviceName, CPFileSpec& file)
{
    return GetDeviceFile(platform, deviceName, kSettingsFileType, file);
}

bool GetDeviceDataFile(uint16_t platform, ConstPStr deviceName, CPFileSpec& file)
{
    return GetDeviceFile(platform, deviceName, kDataFileType, file);
}

// True without a stored record as well, with the constructor values in `prefs`; false only says
// that the settings file could not be had.
bool ReadDevicePrefs(uint16_t platform, ConstPStr deviceName, VRLDazodoSynchroPrefs& prefs)
{
    prefs = VRLDazodoSynchroPrefs{};
    return WithDeviceStorage(platform, deviceName, [&prefs](CPResourceStorage& storage) {
        VRLDazodoSynchroPrefsSet set(storage);
        if (set.ReadRecordIfExists(kDevicePrefsId, prefs))
            DecodeStored(VRLDazodoSynchroPrefs::kResourceType, kDevicePrefsId, prefs);
        return true;
    });
}

bool WriteDevicePrefs(uint16_t platform, ConstPStr deviceName, const VRLDazodoSynchroPrefs& prefs)
{
    return WithDeviceStorage(platform, deviceName, [&prefs](CPResourceStorage& storage) {
        VRLDazodoSynchroPrefsSet set(storage);
        return set.StoreRecord(kDevicePrefsId, Str255::FromUtf8("Préférences"), prefs);
    });
}

// What the last error is about lives in a file of its own beside the settings, replaced whole:
// a run stopped while it stores it never touches the settings file (its groups and chosen
// accounts), and a reader meets the old record or the new one.
bool DeviceErrorAboutPath(uint16_t platform, ConstPStr deviceName, std::string& path, bool create)
{
    CPFileSpec spec;
    if (!GetDeviceFile(platform, deviceName, kErrorAboutFileType, spec, create))
        return false;
    uint8_t text[kPStringMax + 1];
    FileSpecToPath(spec, text);
    path = std::string(PStringView(text));
    return true;
}

namespace {

constexpr uint32_t kHeldNumbersMagic = 0x444C4856; // "VHLD"

std::string DeviceFilePath(const CPFileSpec& spec)
{
    uint8_t text[kPStringMax + 1];
    FileSpecToPath(spec, text);
    return std::string(PStringView(text));
}

// Writes the value's bytes as they lie in memory, so T must be a plain copyable type. TakeValue
// reads them back with the same size and order: a change to the layout of CompteIdentity changes
// the file format.
template <typename T> void AppendValue(std::string& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// On false neither `bytes` nor `value` has changed; on true the view has moved past the value.
template <typename T> bool TakeValue(std::string_view& bytes, T& value)
{
    if (bytes.size() < sizeof value)
        return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return true;
}

// Reads the fields in the order WriteDeviceHeldNumbers appends them: magic, flags, account count,
// accounts, number count, numbers. A false answer can come after the accounts were filled in, so
// `held` means nothing then.
bool ReadHeldNumbersFile(const CPFileSpec& spec, DeviceHeldNumbers& held)
{
    held = DeviceHeldNumbers{};
    std::string contents;
    if (port::ReadFileContents(DeviceFilePath(spec), contents) != port::kErrorNone)
        return false;
    std::string_view bytes = contents;
    uint32_t magic = 0;
    uint32_t flags = 0;
    uint32_t count = 0;
    // The count is held against the bytes that remain before anything is resized, so a damaged
    // count cannot ask for a huge allocation. It also lets the loop below ignore TakeValue's
    // answers.
    if (!TakeValue(bytes, magic) || magic != kHeldNumbersMagic || !TakeValue(bytes, flags) ||
        !TakeValue(bytes, count) || count > bytes.size() / sizeof(CompteIdentity))
        return false;
    held.anyCompte = (flags & 1) != 0;
    held.comptes.resize(count);
    for (CompteIdentity& identity : held.comptes)
        TakeValue(bytes, identity);
    // The numbers must fill the rest of the file exactly. With 7 bytes left and a count of 3, the
    // division gives 3 and agrees, but the remainder of 1 rejects the file.
    if (!TakeValue(bytes, count) || count != bytes.size() / sizeof(uint16_t) ||
        bytes.size() % sizeof(uint16_t) != 0)
        return false;
    held.numbers.resize(count);
    for (uint16_t& number : held.numbers)
        TakeValue(bytes, number);
    return true;
}

} // namespace

bool WriteDeviceHeldNumbers(uint16_t platform, ConstPStr deviceName, const DeviceHeldNumbers& held)
{
    std::string bytes;
    AppendValue(bytes, kHeldNumbersMagic);
    // The casts fix these fields at four bytes, the width the reader takes; a size_t written as it
    // is would be eight bytes on a 64-bit build.
    AppendValue(bytes, uint32_t(held.anyCompte ? 1 : 0));
    AppendValue(bytes, uint32_t(held.comptes.size()));
    for (const CompteIdentity& identity : held.comptes)
        AppendValue(bytes, identity);
    AppendValue(bytes, uint32_t(held.numbers.size()));
    for (const uint16_t number : held.numbers)
        AppendValue(bytes, number);
    // Made by the replace itself: a kill leaves the record before or after, never an empty one.
    CPFileSpec folder;
    if (!OpenSyncFolder(folder))
        return false;
    uint8_t name[kPStringMax + 1];
    MakeDeviceFileName(platform, deviceName, name);
    CPFileSpec spec;
    // The answer is not needed: the file may well be missing before the first write, and only the
    // spec is used.
    MakeFileSpecInFolder(folder, name, spec, kHeldNumbersFileType);
    return port::ReplaceFileContents(DeviceFilePath(spec), bytes) == port::kErrorNone;
}

bool ReadDeviceHeldNumbers(uint16_t platform, ConstPStr deviceName, DeviceHeldNumbers& held)
{
    CPFileSpec spec;
    // Cleared before the lookup, so a device without the file gives an empty record along with
    // false.
    held = DeviceHeldNumbers{};
    return GetDeviceFile(platform, deviceName, kHeldNumbersFileType, spec, false) &&
           ReadHeldNumbersFile(spec, held);
}

// False may come after some devices were already added, so `held` is then incomplete and the
// caller has to take every number as possibly held. With no device to look at the answer is true
// and no number is marked, even for an account without identity.
bool NumbersHandheldsMayHold(const CompteIdentity& compte, std::vector<bool>& held, DeviceName except)
{
    // One entry for each 16-bit value, 65536 in all, so any number read from a file is a valid
    // index.
    held.assign(size_t(UINT16_MAX) + 1, false);
    uint8_t exceptName[kPStringMax + 1] = {};
    if (except.name != nullptr)
        MakeDeviceFileName(except.platform, except.name, exceptName);
    for (const CPFileSpec& settings : DeviceSettingsFiles()) {
        // Devices are told apart by file name, so the excepted one goes through the same replacing
        // and cutting as the names in the folder.
        if (except.name != nullptr && PStringView(settings.name) == PStringView(exceptName))
            continue;
        // The held-numbers file has the settings file's name and differs only in type.
        CPFileSpec spec = settings;
        spec.type = kHeldNumbersFileType;
        DeviceHeldNumbers device;
        // A device that kept no record (set up, or synchronised by older code) may hold anything;
        // so may any device hold an account whose file tells not which it is.
        if (!ReadHeldNumbersFile(spec, device) || compte.IsNone())
            return false;
        // A device that lists its accounts without this one adds nothing. If one device lists the
        // account with numbers 5 and 9, and another holds only other accounts with number 7, the
        // result marks 5 and 9.
        if (!device.anyCompte &&
            std::find(device.comptes.begin(), device.comptes.end(), compte) == device.comptes.end())
            continue;
        // The record does not say which account a number belongs to, so all of the device's
        // numbers count for each account it held.
        for (const uint16_t number : device.numbers)
            held[number] = true;
    }
    return true;
}

bool ReadDeviceErrorAbouts(uint16_t platform, ConstPStr deviceName,
                           std::vector<VRLDazodoSynchroErrorAbout>& abouts)
{
    abouts.clear();
    std::string path;
    std::string bytes;
    if (!DeviceErrorAboutPath(platform, deviceName, path, false) ||
        port::ReadFileContents(path, bytes) != port::kErrorNone)
        return false;
    // Takes whole records only, so a shorter tail is ignored. The first record without the guard
    // word ends the list, and the records before it are kept.
    for (size_t offset = 0; offset + sizeof(VRLDazodoSynchroErrorAbout) <= bytes.size();
         offset += sizeof(VRLDazodoSynchroErrorAbout)) {
        VRLDazodoSynchroErrorAbout about;
        std::memcpy(&about, bytes.data() + offset, sizeof about);
        if (about.guard != kSynchroGuardWord)
            break;
        abouts.push_back(about);
    }
    return true;
}

bool ReadDeviceErrorAbout(uint16_t platform, ConstPStr deviceName, VRLDazodoSynchroErrorAbout& about)
{
    about = VRLDazodoSynchroErrorAbout{};
    std::vector<VRLDazodoSynchroErrorAbout> abouts;
    if (!ReadDeviceErrorAbouts(platform, deviceName, abouts))
        return false;
    // A file with no usable record still answers true and leaves the cleared value in `about`.
    if (!abouts.empty())
        about = abouts.front();
    return true;
}

// `about` must carry the guard word, or the reader will stop at it and give neither it nor what
// follows.
bool WriteDeviceErrorAbout(uint16_t platform, ConstPStr deviceName, const VRLDazodoSynchroErrorAbout& about,
                           bool add)
{
    std::vector<VRLDazodoSynchroErrorAbout> abouts;
    // A failed read leaves the list empty, so the new record then stands alone. Only the records
    // the reader accepted are written back.
    if (add)
        ReadDeviceErrorAbouts(platform, deviceName, abouts);
    const auto same = [&](const VRLDazodoSynchroErrorAbout& kept) {
        return std::memcmp(&kept, &about, sizeof about) == 0;
    };
    // Without `add` the list is empty and the record always goes in. A duplicate is one whose
    // bytes are all equal; the file is then rewritten with the same records.
    if (std::none_of(abouts.begin(), abouts.end(), same))
        abouts.push_back(about);
    std::string path;
    return DeviceErrorAboutPath(platform, deviceName, path, true) &&
           port::ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(abouts.data()),
                                                            abouts.size() * sizeof about)) == port::kErrorNone;
}

bool GetDeviceGroupCount(uint16_t platform, ConstPStr deviceName, int32_t& count)
{
    return WithDeviceStorage(platform, deviceName, [&count](CPResourceStorage& storage) {
        // Counts the live aliases only; withdrawn groups are stored under another type.
        CPAliasResourceSet aliases(storage);
        count = aliases.Count();
        return true;
    });
}

bool GetNthDeviceGroup(uint16_t platform, ConstPStr deviceName, int32_t n, CPFileSpec& groupeFile,
                       int16_t& groupeId)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        CPAliasResourceSet aliases(storage);
        if (n < 1 || n > aliases.Count())
            return false;
        // Set before the alias is resolved, so the caller knows which group it was even when its
        // file is gone.
        groupeId = aliases.IdAt(int16_t(n), false);
        return ResolveGroupeAlias(storage, groupeId, groupeFile);
    });
}

bool ResolveDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId, CPFileSpec& groupeFile)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        return ResolveGroupeAlias(storage, groupeId, groupeFile);
    });
}

bool ReadDeviceGroupPrefs(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                          VRLDazodoSynchroGroupePrefs& prefs)
{
    prefs = VRLDazodoSynchroGroupePrefs{};
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        VRLDazodoSynchroGroupePrefsSet set(storage);
        if (set.ReadRecordIfExists(groupeId, prefs))
            DecodeStored(VRLDazodoSynchroGroupePrefs::kResourceType, groupeId, prefs);
        // Applies to the default as well as to a stored value: a stored 500 is read as 120 and a
        // stored -4 as 0. The record in the file is not changed.
        prefs.historyLength = std::clamp(prefs.historyLength, int32_t(0), kMaxHistoryLength);
        return true;
    });
}

bool ReadDeviceGroupAccounts(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                             VRLDazodoSynchroGroupeHeader& header, VRLDazodoSynchroGroupeComptes& comptes)
{
    // Both results are emptied first, so a group without a record answers true with no accounts
    // and nothing left over from an earlier call.
    header = VRLDazodoSynchroGroupeHeader{};
    comptes.RemoveAll();
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        if (set.ReadRecordIfExists(groupeId, header, comptes))
            DecodeComptes(header, comptes);
        return true;
    });
}

bool AddDeviceGroup(uint16_t platform, ConstPStr deviceName, const CPFileSpec& groupeFile, int16_t& groupeId)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        // An id a withdrawn group had is never given again: the handheld may still hold that
        // group's records, which must not be taken for the new group's.
        CPAliasResourceSet aliases(storage);
        WithdrawnGroupeSet withdrawn(storage);
        int16_t id = aliases.NewUniqueId();
        // Steps through the ids as unsigned 16-bit values, so 32767 is followed by -32768 and -1
        // by 0, which is passed over. 65536 steps are enough to meet every id once.
        for (int tried = 0; tried < 65536 && (id == 0 || aliases.Exists(id) || withdrawn.Exists(id)); ++tried)
            id = int16_t(uint16_t(id) + 1);
        // Tested again because the loop also ends when no id is free. The alias is written last in
        // the condition, so nothing is stored unless the id is usable.
        if (id == 0 || aliases.Exists(id) || withdrawn.Exists(id) ||
            !UpdateFileAlias(nullptr, groupeFile, storage, id))
            return false;
        // Settings and accounts can outlast the group they were made for, because taking a group
        // out leaves them in place; without this the new group would inherit them.
        VRLDazodoSynchroGroupePrefsSet prefs(storage);
        if (prefs.Exists(id))
            prefs.RemoveRecordById(id);
        VRLDazodoDizorodArrayResourceSet comptes(storage);
        if (comptes.Exists(id))
            comptes.RemoveRecordById(id);
        groupeId = id;
        return true;
    });
}

bool RemoveDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId)
{
    return WithDeviceStorage(platform, deviceName, [groupeId](CPResourceStorage& storage) {
        CPAliasResourceSet aliases(storage);
        if (!aliases.Exists(groupeId))
            return false;
        CPAliasResource alias;
        aliases.ReadRecord(groupeId, alias);
        Str255 name;
        aliases.GetName(groupeId, name);
        WithdrawnGroupeSet withdrawn(storage);
        // The alias is stored among the withdrawn groups before it leaves the live ones. The other
        // way round, a failure between the two steps would lose track of the group's file, and its
        // id could be given out again.
        if (withdrawn.Exists(groupeId))
            withdrawn.WriteRecord(groupeId, alias);
        else
            withdrawn.AddRecord(groupeId, name, alias, nullptr);
        return RemoveFileAlias(storage, groupeId);
    });
}

bool ResolveWithdrawnDeviceGroup(uint16_t platform, ConstPStr deviceName, int16_t groupeId,
                                 CPFileSpec& groupeFile)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        WithdrawnGroupeSet withdrawn(storage);
        CPAliasResource alias;
        if (!withdrawn.ReadRecordIfExists(groupeId, alias))
            return false;
        // Uses the path stored in the alias directly and then checks that the file exists.
        // `groupeFile` is written only on success.
        const CPFileSpec found = alias.target;
        if (!CPFileStream(found).Exists())
            return false;
        groupeFile = found;
        return true;
    });
}

bool WriteDeviceGroupPrefs(uint16_t platform, ConstPStr deviceName, int16_t groupeId, ConstPStr recordName,
                           const VRLDazodoSynchroGroupePrefs& prefs)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        VRLDazodoSynchroGroupePrefsSet set(storage);
        return set.StoreRecord(groupeId, Str255(recordName), prefs);
    });
}

bool WriteDeviceGroupAccounts(uint16_t platform, ConstPStr deviceName, int16_t groupeId, ConstPStr recordName,
                              const VRLDazodoSynchroGroupeHeader& header,
                              const VRLDazodoSynchroGroupeComptes& comptes)
{
    return WithDeviceStorage(platform, deviceName, [&](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        // The accounts must be passed along here: the overload that takes the header alone would
        // replace the record and drop them.
        return set.StoreRecord(groupeId, Str255(recordName), header, comptes);
    });
}
