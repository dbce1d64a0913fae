#pragma once
// The handheld sync assistant of the accounts overview (command 2029): the person picks a handheld
// known to the desktop's sync software, installs or updates what it lacks (the handheld program,
// the Palm conduit or the Pocket PC sync module), then chooses the groups and accounts it
// synchronises, with their short names and the months of operations it keeps. Files by concern:
// the run and page 1 here, the install pages in …InstallPages.cpp, the group pages and the
// account choice in …GroupPages.cpp.

#include "foundation/CPArray.h"
#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "modules/handheldsetup/VRLSynchroDazodoLists.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLUserPreferences;

// One handheld known on this computer, kept in memory only.
#pragma pack(push, 1)
struct VRLSynchroDazodoPDA {
    uint8_t platform = 0; // kPlatformPalm or kPlatformPocketPC
    uint8_t name[kPStringMax + 1] = {};
};
#pragma pack(pop)
static_assert(sizeof(VRLSynchroDazodoPDA) == 257);

class VRLSynchroDazodoAssistant : public CPUserAssistant {
public:
    // The steps of the run.
    static constexpr int16_t kDeviceStep = 1;
    static constexpr int16_t kPalmProgramInstallStep = 7;
    static constexpr int16_t kPalmProgramUpdateStep = 8;
    static constexpr int16_t kPalmConduitInstallStep = 9;
    static constexpr int16_t kPalmConduitUpdateStep = 10;
    static constexpr int16_t kPocketProgramInstallStep = 11;
    static constexpr int16_t kPocketProgramUpdateStep = 12;
    static constexpr int16_t kPocketModuleInstallStep = 13;
    static constexpr int16_t kPocketModuleUpdateStep = 14;
    static constexpr int16_t kGroupesStep = 15;
    static constexpr int16_t kGroupOptionsStep = 16;

    explicit VRLSynchroDazodoAssistant(VRLUserPreferences& groupe);
    // Stores the device chosen last in the group, however the run ended.
    ~VRLSynchroDazodoAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    // Page 1, the choice of the handheld.
    int16_t RunDeviceChoiceStep();
    // Pages 7 to 14.
    int16_t RunPalmProgramInstallStep();
    int16_t RunPalmProgramUpdateStep();
    int16_t RunPalmConduitInstallStep();
    int16_t RunPalmConduitUpdateStep();
    int16_t RunPocketPCProgramInstallStep();
    int16_t RunPocketPCProgramUpdateStep();
    int16_t RunPocketPCModuleInstallStep();
    int16_t RunPocketPCModuleUpdateStep();
    // Page 15, the groups the handheld synchronises; page 16, the open group's options.
    int16_t RunGroupesStep();
    int16_t RunGroupOptionsPage();

    // The handhelds: HotSync users, then ActiveSync partnerships.
    void BuildDeviceList();
    // The four install flags of the device's platform.
    void DetectInstallState(const VRLSynchroDazodoPDA& device, bool firstUse, bool forceModuleUpdate);
    // The dates of the files shipped in the program's "Virelle Dazodo" folder; 0 when absent.
    uint32_t GetShippedPalmProgramDate();
    uint32_t GetShippedConduitDate();
    uint32_t GetShippedPocketProgramDate();
    uint32_t GetShippedSyncModuleDate();

    // The account choice of page 16.
    void ResetAccountChoice();
    void LoadAccountChoice();
    void RefreshAccountLists();
    bool MoveToSyncList(int16_t row);
    bool MoveToNoSyncList(int16_t row);
    // The synchronised list's row moved from `from` to `to` (0-based): its account follows.
    void MoveSyncAccount(int16_t from, int16_t to);

    // The platform code of every device operation: 1 for a Palm device, else 2.
    uint16_t DevicePlatform() const;

    VRLUserPreferences& groupe;
    CPFileSpec groupeFile;
    int32_t lastDeviceIndex = 1;
    int16_t groupeId = 0;
    VRLDazodoSynchroGroupeHeader GroupeHeader;
    CPArray_T<VRLSynchroDazodoPDA> deviceList;
    VRLSynchroDazodoPDA currentDevice;
    uint8_t groupeAction = 0;
    VRLDazodoSynchroGroupeComptes SyncDizorod;
    VRLDazodoSynchroGroupeComptes NoSyncDizorod;
    bool ShowShortNames = true;
    bool forceProgram = false;
    bool forceModule = false;
    bool HotSyncPresent = false;
    bool PalmProgramInstalled = false;
    bool PalmProgramCurrent = false;
    bool ConduitInstalled = false;
    bool ConduitCurrent = false;
    bool ActiveSyncPresent = false;
    bool PocketProgramInstalled = false;
    bool PocketProgramCurrent = false;
    bool SyncModuleInstalled = false;
    bool SyncModuleCurrent = false;
    VRLSynchroDazodoSyncList* SyncListItem = nullptr;
    VRLSynchroDazodoNoSyncList* NoSyncListItem = nullptr;

    // What tells the install pages apart (…InstallPages.cpp).
    struct InstallPage;

private:
    // Whether page 16 was left by "Retour" for this group of this handheld: its choice is kept
    // while the run lasts, so the page shown again shows it instead of the stored one.
    bool HoldsChoiceForGroup() const;

    int16_t RunInstallPage(const InstallPage& page);
    const char* PressInstallButton(const InstallPage& page);
    bool MoveBetweenLists(int16_t row, bool toSync);
    int16_t WaitForPageEnd();

    int16_t mChoiceGroupeId = 0; // 0: no choice kept
    Str255 mChoiceDevice;
    int32_t mChoiceMonths = -1;
};

// The entry of command 2029: loads the HotSync libraries, runs the assistant for the group and
// answers whether it finished.
bool RunSynchroDazodoAssistant(VRLUserPreferences& groupe);
