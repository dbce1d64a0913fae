/*
 * Runs one synchronisation over the device link, in the order Connect, PullDataFile, Synchronise,
 * PushDataFile, Finish. The device's file is copied to a desktop working copy, merged there and
 * sent back. Each step sets a flag that the next one tests, so after a failure the later transfer
 * steps return without doing anything and the caller can still go through the whole sequence.
 * Several failures are also stored as an error code through ReportSyncError. Finish closes the
 * link, and the destructor calls it in case nobody did.
 */
#include "sync/provider/CSyncSession.h"

#include "foundation/Str255.h"
#include "port/device/DeviceRapi.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"
#include "sync/provider/CDazodoDataFile.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroExports.h"
#include "sync/provider/datafile/DazodoRenumbered.h"

#include <vector>

namespace rapi = port::device;

namespace {

// One sink serves the whole process. Returning a reference lets the setter and SyncTrace share the
// same static; while it is null, trace lines are dropped.
SyncTraceSink& TraceSink()
{
    static SyncTraceSink sink = nullptr;
    return sink;
}

constexpr std::u16string_view kUserKey = u"Software\\Ostrel Editions\\Virelle Dazodo";
constexpr std::u16string_view kMachineKey = u"SOFTWARE\\Apps\\Ostrel Editions VRLPocket";
constexpr size_t kBlock = 4096;

// A whole copy under a temporary name first; the file is replaced only by the rename.
bool PushWhole(const std::string& bytes, const std::u16string& path)
{
    const std::u16string temporary = path + u".tmp";
    const rapi::RapiFile device = rapi::CeCreateFile(temporary, rapi::kRapiWrite, 1, rapi::kRapiCreateAlways);
    bool written = device != rapi::kRapiInvalidFile;
    // A write that takes fewer bytes than asked counts as a failure. 10000 bytes go out as 4096,
    // 4096 and 1808; an empty string skips the loop and still leaves an empty file to rename.
    for (size_t at = 0; written && at < bytes.size(); at += kBlock) {
        const uint32_t count = uint32_t(std::min(kBlock, bytes.size() - at));
        uint32_t done = 0;
        written = rapi::CeWriteFile(device, bytes.data() + at, count, done) && done == count;
    }
    if (device != rapi::kRapiInvalidFile) {
        // The calls stand to the left of && so that they run even after a failed write: the handle
        // gets closed either way, and a failure of either one prevents the rename.
        written = rapi::CeFlushFileBuffers(device) && written;
        written = rapi::CeCloseHandle(device) && written;
    }
    // The rename waits for a complete, closed copy. On failure the temporary is removed and the
    // push reports false.
    if (!written || !rapi::CeMoveFileReplace(temporary, path)) {
        rapi::CeDeleteFile(temporary);
        return false;
    }
    return true;
}

// A registry string into a buffer of `bytes` bytes; nullopt when missing or too long.
std::optional<std::u16string> ReadRegistryString(uint32_t hive, std::u16string_view key,
                                                 std::u16string_view name, uint32_t bytes)
{
    uint32_t handle = 0;
    if (rapi::CeRegOpenKeyEx(hive, key, handle) != 0)
        return std::nullopt;
    std::vector<uint8_t> buffer(bytes, 0);
    uint32_t size = bytes;
    uint32_t type = 0;
    const uint32_t error = rapi::CeRegQueryValueEx(handle, name, &type, buffer.data(), &size);
    // Closed before the error is tested, so both outcomes release the key.
    rapi::CeRegCloseKey(handle);
    if (error != 0)
        return std::nullopt;
    std::u16string text;
    // Joins byte pairs, low byte first, up to a null or the end of the data, so a value stored
    // without a terminator is read too. An odd last byte is ignored: a size of 5 gives at most two
    // characters.
    for (size_t i = 0; i + 1 < size && i + 1 < buffer.size(); i += 2) {
        const char16_t c = char16_t(buffer[i] | buffer[i + 1] << 8);
        if (c == u'\0')
            break;
        text += c;
    }
    return text;
}

std::string ToAnsi(std::u16string_view text)
{
    return port::Utf16ToWin1252(text);
}

} // namespace

void SetSyncTraceSink(SyncTraceSink sink)
{
    TraceSink() = sink;
}

void SyncTrace(std::string_view line)
{
    // The view may lack a terminator, hence the temporary string. It is gone when the call
    // returns, so a sink that keeps the text must copy it.
    if (TraceSink() != nullptr)
        TraceSink()(std::string(line).c_str());
}

// Replaces separators, colons, control characters and double dots one for one, so the length does
// not change.
std::string SafeDeviceName(std::string_view name)
{
    std::string safe(name);
    // Without the cast, letters above 0x7F would be negative where char is signed, and would pass
    // for control characters.
    for (char& c : safe)
        if (uint8_t(c) < 0x20 || c == '\\' || c == '/' || c == ':' || c == 0x7F)
            c = '_';
    // Searches again from the start after each replacement: "a...b" becomes "a__.b". Single dots
    // stay, and no replacement adds a dot, so the loop ends.
    for (size_t at; (at = safe.find("..")) != std::string::npos;)
        safe.replace(at, 2, "__");
    return safe;
}

int32_t WaitForDevice(uint32_t limitMs)
{
    rapi::RapiInit init;
    int32_t result = rapi::CeRapiInitEx(init);
    if (result >= 0) {
        // Starting the link only begins the connection; its real result is in hrRapiInit once the
        // event is signalled. Any other outcome of the wait is reported as a timeout.
        result = rapi::WaitForRapiEvent(init, limitMs) == 0 ? init.hrRapiInit : rapi::kRapiTimeout;
    }
    // Every failure, a timeout included, undoes the initialisation here. After a success the link
    // stays open for the caller to close.
    if (result < 0)
        rapi::CeRapiUninit();
    return result;
}

std::optional<uint32_t> InvokeSaveLoadHelper(std::u16string_view libraryPath, uint32_t code)
{
    // Finish calls this whenever the link came up, even if ReadDeviceRegistry gave up before it
    // set the library path.
    if (libraryPath.empty())
        return std::nullopt;
    // The code travels as four bytes, lowest first, and the answer comes back the same way: 258 is
    // sent as 2, 1, 0, 0.
    const char input[4] = {char(code & 0xFF), char(code >> 8 & 0xFF), char(code >> 16 & 0xFF),
                           char(code >> 24)};
    std::string output;
    const int32_t result = rapi::CeRapiInvoke(libraryPath, kDeviceSaveLoadFunction, {input, 4}, &output);
    if (result < 0) {
        SyncTrace("request " + std::to_string(code) + ": device library not callable");
        return std::nullopt;
    }
    // No usable answer gives nullopt, which callers must keep apart from an answer of 0: Connect
    // takes 0 as a failed save.
    if (output.size() != 4) {
        SyncTrace("request " + std::to_string(code) + ": VRLPocket not running");
        return std::nullopt;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(output.data());
    const uint32_t answer =
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    SyncTrace("request " + std::to_string(code) + ": answer " + std::to_string(answer));
    return answer;
}

bool GetDeviceDataPath(uint16_t platform, std::string_view deviceName, std::string& path)
{
    path.clear();
    if (Synchro().VRLSynchroGetDataPath == nullptr)
        return false;
    const Str255 name = Str255::FromBytes(deviceName.substr(0, 255));
    uint8_t out[256] = {};
    if (!Synchro().VRLSynchroGetDataPath(platform, name.GetPtr(), out))
        return false;
    // The buffer is a length byte followed by up to 255 characters: 3, 'a', 'b', 'c' gives "abc".
    // A length of 0 leaves the path empty and counts as failure.
    path.assign(reinterpret_cast<const char*>(out + 1), out[0]);
    return !path.empty();
}

void ReportSyncError(uint16_t platform, std::string_view deviceName, int16_t code)
{
    // A loss notice, or a change not made, is not cleared by a clean run: the set-up clears it
    // once it has shown it.
    if (code == kSynchroErrorNone && SynchroNoticeStays(SynchroStoredLastError(), code))
        SyncTrace("last error " + std::to_string(SynchroStoredLastError()) + " kept: " +
                  (SynchroStoredLastError() == kSynchroErrorCompteRepaired ? "the loss notice"
                                                                           : "the notice of a change not made") +
                  " stays until the set-up has shown it");
    else
        SyncTrace(code == kSynchroErrorNone ? std::string("last error cleared")
                                            : "error " + std::to_string(code) + " stored");
    // The branches above choose only the trace line; the code is handed on in either case.
    const Str255 name = Str255::FromBytes(deviceName.substr(0, 255));
    StoreSynchroError(platform, name.GetPtr(), code);
}

CSyncSession::~CSyncSession()
{
    try {
        Finish();
    } catch (...) {
        // An exception that left a destructor would end the program, so it stops here, and the
        // link is still closed.
        rapi::CeRapiUninit();
    }
}

bool CSyncSession::ReadDeviceRegistry()
{
    // The user's own setting comes first; the installation folder with the fixed file name serves
    // only when that value cannot be read.
    if (auto path = ReadRegistryString(rapi::kHkeyCurrentUser, kUserKey, u"Data_FilePath", 512)) {
        mDeviceDataPath = *path;
    } else if (auto folder = ReadRegistryString(rapi::kHkeyLocalMachine, kMachineKey, u"InstlDir", 512)) {
        mDeviceDataPath = (*folder + u"\\" + u"VRLDazodoData.vrl").substr(0, 255);
    } else {
        SyncTrace("no data-file path in the device registry");
        return false;
    }
    // Set before the name is read, so that Finish can still send the reload request when the name
    // is missing.
    mDeviceLibraryPath = kDeviceSyncLibrary;
    const auto name = ReadRegistryString(rapi::kHkeyLocalMachine, u"Ident", u"Name", 48);
    if (!name || name->empty()) {
        SyncTrace("no readable device name");
        return false;
    }
    mDeviceName = SafeDeviceName(ToAnsi(*name));
    return true;
}

void CSyncSession::Connect()
{
    // Taken before this run can store an error; PushDataFile compares against it to tell whether
    // the run stayed clean.
    mErrorsAtStart = SynchroErrorsStored();
    const int32_t link = WaitForDevice(kDeviceWaitLimit);
    if (link < 0) {
        SyncTrace("link not up");
        return;
    }
    mLinkUp = true;
    SyncTrace("link up");
    if (!ReadDeviceRegistry())
        return;
    const std::optional<uint32_t> saved = InvokeSaveLoadHelper(mDeviceLibraryPath, kSaveRequest);
    // Only an explicit 0 stops the run. With no answer, as when VRLPocket is not running, it goes
    // on with the file as it lies on the device.
    if (saved && *saved == 0) {
        // VRLPocket runs and could not save: its data file is not what it shows.
        mSaveFailed = true;
        ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorSaveFailed);
        return;
    }
    if (!GetDeviceDataPath(kSyncPlatformPocketPC, mDeviceName, mWorkingCopy)) {
        SyncTrace("no working copy");
        return;
    }
    // Reached only with the link, the registry values and the working copy's path all in hand,
    // which the later steps rely on.
    mConnected = true;
}

void CSyncSession::PullDataFile()
{
    if (!mConnected)
        return;
    const rapi::RapiFile device =
        rapi::CeCreateFile(mDeviceDataPath, rapi::kRapiRead, 1, rapi::kRapiOpenExisting);
    std::string bytes;
    if (device == rapi::kRapiInvalidFile) {
        // Only a file that does not exist may pass as a first run. Any other failure has to stop
        // here, or the merge would take an unreadable file for an empty one.
        if (rapi::CeGetLastError() != rapi::kRapiErrorFileNotFound) {
            SyncTrace("device file not readable");
            ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorDataFileUnreadable);
            return;
        }
        SyncTrace("no device file: first run");
    } else {
        char block[kBlock];
        bool whole = true;
        for (;;) {
            uint32_t done = 0;
            if (!rapi::CeReadFile(device, block, kBlock, done)) {
                whole = false;
                break;
            }
            // A read that succeeds with 0 bytes marks the end of the file; a failed read leaves
            // through the branch above.
            if (done == 0)
                break;
            bytes.append(block, done);
        }
        rapi::CeCloseHandle(device);
        // A partial read is dropped before the working copy is touched.
        if (!whole) {
            SyncTrace("device file read failed");
            ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorDataFileUnreadable);
            return;
        }
        SyncTrace("pulled " + std::to_string(bytes.size()) + " bytes");
    }
    // Done on a first run as well, with no bytes, so that the merge does not start from an earlier
    // run's copy.
    if (const uint32_t error = port::ReplaceFileContents(mWorkingCopy, bytes); error != port::kErrorNone) {
        SyncTrace("working copy not writable (" + SynchroFailureText(int32_t(error)) + ")");
        ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorWorkingCopy);
        return;
    }
    mPulled = true;
}

void CSyncSession::Synchronise()
{
    // Being connected is not enough: without a completed pull, the working copy could date from an
    // earlier run.
    if (!mConnected || !mPulled)
        return;
    // The merge refuses (and stores why) a file that is short, of another version or not whole.
    mMerged = SynchroniseDataFile(kSyncPlatformPocketPC, mDeviceName, mWorkingCopy);
    rapi::CountFaultPoint(); // between the working copy's save and the push
    SyncTrace(mMerged ? "merged" : "merge refused");
}

void CSyncSession::PushDataFile()
{
    if (!mConnected || !mMerged)
        return;
    std::string bytes;
    if (port::ReadFileContents(mWorkingCopy, bytes) != port::kErrorNone) {
        ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorPushFailed);
        return;
    }
    if (!PushWhole(bytes, mDeviceDataPath)) {
        SyncTrace("push failed");
        ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorPushFailed);
        return;
    }
    SyncTrace("pushed " + std::to_string(bytes.size()) + " bytes");
    // Reached only after the data file was replaced on the device; a failed push returns earlier
    // and leaves the journal in place.
    ClearSynchroJournal(kSyncPlatformPocketPC, mDeviceName);
    // The desktop numbers the handheld's entries took, for VRLPocket's reload; without them it
    // finds those entries by what they look like.
    std::string renumbered;
    // Sent after the data file it belongs to. A failure here is only traced and does not make the
    // run count as failed.
    if (port::ReadFileContents(DazodoRenumberedPath(mWorkingCopy), renumbered) == port::kErrorNone &&
        !PushWhole(renumbered, mDeviceDataPath + std::u16string(kDazodoRenumberedSuffix.begin(),
                                                                kDazodoRenumberedSuffix.end())))
        SyncTrace("the handheld entries' desktop numbers were not pushed");
    // A run that completes clean clears what an earlier one left as the last error.
    if (SynchroErrorsStored() == mErrorsAtStart && SynchroStoredLastError() != kSynchroErrorNone)
        ReportSyncError(kSyncPlatformPocketPC, mDeviceName, kSynchroErrorNone);
}

void CSyncSession::Finish()
{
    if (mFinished)
        return;
    // Set before the calls below, so a second call, such as the destructor's, does nothing even if
    // the first one threw.
    mFinished = true;
    // Asked for even when nothing was pushed, but not after a failed save: VRLPocket then shows
    // entries that its file lacks, and a reload would read that file.
    if (mLinkUp && !mSaveFailed)
        InvokeSaveLoadHelper(mDeviceLibraryPath, kReloadRequest);
    // Has to follow the reload request, which needs the link.
    rapi::CeRapiUninit();
    mLinkUp = false;
    SyncTrace("link closed");
}
