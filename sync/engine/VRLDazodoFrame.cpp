// The frame of the engine library: initialisation and close, the sync log, the test entry and
// the two exports over a device's files that need no initialisation.

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"
#include "port/sys/Beep.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoContainer.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr uint16_t kTestBeepPlatform = 329;

// The desktop shell is not there: no built-in list entries, no file-type descriptions.
class VRLDazodoShellServices : public CPDesktopShellServices {
public:
    bool GetIndexedString(int16_t, int16_t, Str255&) override { return false; }
    bool GetFileTypeFilterText(FourCharCode, Str255&) override { return false; }
};

VRLDazodoShellServices sShellServices;

// A run of the engine has no one to hear a sound: a beep (a stored record that no conversion
// knows) becomes a line on the standard error, beside the error lines.
void WriteBeepLine()
{
    std::fputs("Bip\n", stderr);
}
std::unique_ptr<VRLDazodoContainer> sContainer;

void DeleteContainer()
{
    if (!sContainer)
        return;
    try {
        sContainer.reset();
    } catch (...) {
        sContainer.release();
        ReportEngineFailure();
    }
    SetDesktopShellServices(nullptr);
}

} // namespace

VRLDazodoContainer* EngineContainer()
{
    return sContainer.get();
}

void NoteCompteChanged(VRLCompte& compte)
{
    ForgetStoredNumbers(compte);
    if (sContainer)
        sContainer->NoteChanged(compte);
}

namespace {

// The error the records written since the run began are about (none before the first).
int32_t& RunAboutCode()
{
    static int32_t code = kSynchroErrorNone;
    return code;
}

} // namespace

extern "C" {

bool VRLTest(uint16_t platform, const uint8_t*, int*)
{
    if (platform == kTestBeepPlatform)
        port::Beep();
    return false;
}

bool VRLSynchroInitLog(uint16_t, const uint8_t*, int* logHandle)
{
    if (logHandle != nullptr)
        *logHandle = 0;
    return true;
}

void VRLSynchroAddLog(int logHandle, short indent, const uint8_t* text1, const uint8_t* text2,
                      const uint8_t* text3, const uint8_t* text4, const uint8_t* text5, const uint8_t* text6)
{
    GuardedCall(0, [&] {
        CPStream* stream = FindLogStream(logHandle);
        if (stream == nullptr)
            return 0;
        static const uint8_t kEmpty[1] = {0};
        CPTabCrStream line(*stream, false);
        for (int level = 0; level < indent; ++level)
            line.WriteField(kEmpty, false);
        const uint8_t* texts[6] = {text1 != nullptr ? text1 : kEmpty, text2, text3, text4, text5, text6};
        for (int i = 0; i < 6; ++i) {
            if (texts[i] == nullptr)
                continue;
            line.WriteField(texts[i], i == 5 || texts[i + 1] == nullptr);
        }
        return 0;
    });
}

void VRLSynchroCloseLog(int logHandle)
{
    GuardedCall(0, [&] {
        CloseLogStream(logHandle);
        return 0;
    });
}

bool VRLSynchroInit(uint16_t platform, const uint8_t* deviceName, VRLDazodoSynchroPrefs* prefs,
                    VRLDazodoSynchroData*)
{
    return GuardedCall(false, [&] {
        RunAboutCode() = kSynchroErrorNone;
        SyncPlatformCode = platform;
        if (deviceName != nullptr && deviceName[0] > 0)
            SyncDeviceName = Str255(deviceName);
        // The device's settings as stored (its last error among them), for the provider; a
        // damaged settings file leaves the defaults, as the calls that need it find out.
        if (prefs != nullptr && deviceName != nullptr) {
            try {
                ReadDevicePrefs(platform, deviceName, *prefs);
            } catch (...) {
                *prefs = VRLDazodoSynchroPrefs{};
            }
        }
        ForgetRunMends();
        ForgetRunComptes();
        // A container left by an earlier run would keep its files locked for good.
        DeleteContainer();
        sContainer.reset(new (std::nothrow) VRLDazodoContainer());
        if (!sContainer)
            return false;
        SetDesktopShellServices(&sShellServices);
        port::SetBeepHook(WriteBeepLine);
        sContainer->Start();
        return true;
    });
}

bool VRLSynchroClose(const VRLDazodoSynchroPrefs&, const VRLDazodoSynchroData&)
{
    DeleteContainer();
    port::SetBeepHook({});
    return true;
}

bool VRLSynchroGetDataPath(uint16_t platform, const uint8_t* deviceName, uint8_t* path)
{
    return GuardedCall(false, [&] {
        static const uint8_t kEmpty[1] = {0};
        CPFileSpec file;
        if (path == nullptr ||
            !GetDeviceDataFile(platform, deviceName != nullptr ? deviceName : kEmpty, file))
            return false;
        FileSpecToPath(file, path);
        return true;
    });
}

void VRLSynchroError(uint16_t platform, const uint8_t* deviceName, int errorCode)
{
    GuardedCall(0, [&] {
        static const uint8_t kEmpty[1] = {0};
        const uint8_t* device = deviceName != nullptr ? deviceName : kEmpty;
        VRLDazodoSynchroPrefs prefs;
        ReadDevicePrefs(platform, device, prefs);
        // A notice that entries were lost, or that a handheld change was not made, stays until
        // the set-up has shown it: a later run, clean or not, does not put another code over it.
        if (SynchroNoticeStays(prefs.lastError, errorCode))
            return 0;
        prefs.lastError = errorCode;
        WriteDevicePrefs(platform, device, prefs);
        return 0;
    });
}

void VRLSynchroErrorAbout(uint16_t platform, const uint8_t* deviceName,
                          const VRLDazodoSynchroErrorAbout* about)
{
    GuardedCall(0, [&] {
        static const uint8_t kEmpty[1] = {0};
        if (about == nullptr)
            return 0;
        const uint8_t* device = deviceName != nullptr ? deviceName : kEmpty;
        VRLDazodoSynchroErrorAbout stored = *about;
        if (stored.code == kSynchroErrorCompteSkipped && stored.reason == kSynchroReasonNone)
            stored.reason = LastCompteOpenFailure();
        stored.guard = kSynchroGuardWord;
        // Beside a notice not yet shown, a record of its kind is added and anything else waits
        // (a loss notice replaces a change not made).
        VRLDazodoSynchroPrefs prefs;
        VRLDazodoSynchroErrorAbout first;
        const bool notice = ReadDevicePrefs(platform, device, prefs) &&
                            SynchroNoticeStays(prefs.lastError, kSynchroErrorNone) &&
                            ReadDeviceErrorAbout(platform, device, first) && first.code == prefs.lastError;
        if (notice && SynchroNoticeStays(prefs.lastError, stored.code))
            return 0;
        // The records of one run about one error go together (a long list spans several); a new
        // run's replace an older run's.
        const bool sameRun = RunAboutCode() == stored.code;
        WriteDeviceErrorAbout(platform, device, stored, (notice && stored.code == prefs.lastError) || sameRun);
        RunAboutCode() = stored.code;
        return 0;
    });
}

} // extern "C"
