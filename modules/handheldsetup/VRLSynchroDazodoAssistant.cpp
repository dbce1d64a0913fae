/*
 * Runs the handheld assistant as numbered pages: RunStep shows one and answers with the control
 * that ended it, while GetNextStep and GetPreviousStep choose the neighbouring page. The
 * constructor finds out which desktop sync software is present. The device page then lists the
 * handhelds, sets the install flags of the chosen one through DetectInstallState and tells the
 * person about the errors its last sync recorded. GetNextStep routes on currentDevice and those
 * flags, so the device page has to be left by the next button before the routing means anything.
 */
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/handheldsetup/ActiveSyncFunctions.h"
#include "modules/handheldsetup/PalmHotSyncFunctions.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The numbers noted beside the text indexes are this list times 100 plus the index: index 7 of
// list 419 is 41907.
constexpr int16_t kAssistantTextsList = 419;
constexpr int16_t kTextAssistantTitle = 1; // 41901
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kSpanPage = 2;
constexpr int16_t kCentred = 1;
constexpr int16_t kBelowCursor = 10;

constexpr FourCharCode kProgramType = FourCharLo(".PRC");
constexpr FourCharCode kLibraryType = FourCharLo(".DLL");
constexpr FourCharCode kInstallerType = FourCharLo(".INI");

Str255 Text(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// The date of a file shipped in the program's "Virelle Dazodo" folder; 0 when it is not there.
uint32_t ShippedDate(const char* name, FourCharCode type)
{
    CPFileSpec file;
    // Without a container the date is 0 too, the same answer as for a file that is not there.
    if (TheContainer == nullptr || !TheContainer->GetDazodoFile(Text(name).GetPtr(), type, file))
        return 0;
    CPFileStream stream(file);
    return uint32_t(stream.GetModificationDate());
}

// The last sync's error codes that the person is told about, with their causes.
const char* SyncErrorCause(int32_t code)
{
    switch (code) {
    case kSynchroErrorDataFileUnreadable:
        return "impossible de lire le fichier de données.";
    case kSynchroErrorDataFileVersion:
        return "la version du fichier de données ne correspond pas à cette version de VRLPocket.";
    case kSynchroErrorNothingToSync:
        return "aucun groupe de comptes ni de comptes à synchroniser.";
    case kSynchroErrorDataFileDamaged:
        return "le fichier de données de l'assistant est endommagé.";
    case kSynchroErrorGroupeSkipped:
        return "un groupe de comptes n'a pas pu être ouvert.";
    case kSynchroErrorCompteSkipped:
        return "un compte n'a pas pu être ouvert.";
    case kSynchroErrorSaveFailed:
        return "VRLPocket n'a pas enregistré ses données.";
    case kSynchroErrorWorkingCopy:
    case kSynchroErrorPushFailed:
        return "le fichier de données n'a pas pu être copié.";
    case kSynchroErrorCompteLeft:
        return "un compte qui n'est plus synchronisé n'a pas pu être ouvert : les opérations saisies pour "
               "lui restent sur l'assistant personnel.";
    case kSynchroErrorGroupeLeft:
        return "un groupe de comptes qui n'est plus synchronisé n'a pas pu être ouvert : les opérations "
               "saisies pour ses comptes restent sur l'assistant personnel.";
    case kSynchroErrorNotStored:
        return "des saisies de l'assistant personnel n'ont pas pu être enregistrées : elles y restent.";
    case kSynchroErrorSyncFile:
        return "un fichier de la synchronisation n'a pas pu être lu ou écrit : les saisies de l'assistant "
               "personnel y restent pour la prochaine synchronisation.";
    case kSynchroErrorChangeNotMade:
        return "des modifications faites sur l'assistant personnel n'ont pas été reportées : l'opération "
               "n'était plus dans son compte.";
    case kSynchroErrorCompteRepaired:
        return "un compte était endommagé et a été réparé : ce que l'assistant personnel en gardait y a été "
               "remis ; les opérations saisies sur l'ordinateur dans la partie perdue n'ont pas pu être "
               "retrouvées.";
    default:
        // For a code without a cause the device page adds no general alert.
        return nullptr;
    }
}

// Texts of the last sync's errors that name their account.
constexpr int16_t kTextCompteSkipped = 2;      // 41902
constexpr int16_t kTextCompteDamaged = 3;      // 41903
constexpr int16_t kTextCompteHeld = 4;         // 41904
constexpr int16_t kTextCompteGone = 5;         // 41905
constexpr int16_t kTextComptePassword = 6;     // 41906
constexpr int16_t kTextCompteError = 7;        // 41907
constexpr int16_t kTextCompteRepaired = 8;     // 41908
constexpr int16_t kTextVirementsLeftAlone = 9; // 41909
constexpr int16_t kTextNotWrittenBack = 10;    // 41910
constexpr int16_t kTextNotStored = 11;         // 41911
constexpr int16_t kTextDiskFull = 12;          // 41912
constexpr int16_t kTextNoNumberLeft = 13;      // 41913
constexpr int16_t kTextNotStoredLeft = 14;     // 41914
constexpr int16_t kTextSyncFileFailed = 15;    // 41915
constexpr int16_t kTextChangeNotMade = 16;     // 41916
// 112 and 32 are the Windows codes ERROR_DISK_FULL and ERROR_SHARING_VIOLATION.
constexpr int32_t kErrorDiskFull = 112;
constexpr int32_t kErrorFileHeld = 32;
constexpr int32_t kErrorCompteUnreadable = 35112;
constexpr int32_t kErrorCompteVersion = 35111;

Str255 WithArguments(int16_t index, std::initializer_list<ConstPStr> arguments)
{
    Str255 text = Str255::FromStringTable(kAssistantTextsList, index);
    int digit = 1;
    // Placeholders are numbered from 1 in the order of the arguments, so callers must list them as
    // the table's text expects: for a skipped account, the account is 1, its group 2 and the
    // reason 3.
    for (ConstPStr argument : arguments)
        ReplacePlaceholder(text.GetPtr(), digit++, argument);
    return text;
}

// Why an account could not be opened, as the sync found it.
Str255 SkipReason(int32_t reason)
{
    switch (reason) {
    case kErrorCompteUnreadable:
    case kErrorCompteVersion:
        return Str255::FromStringTable(kAssistantTextsList, kTextCompteDamaged);
    case kErrorFileHeld:
        return Str255::FromStringTable(kAssistantTextsList, kTextCompteHeld);
    case kSynchroReasonGone:
        return Str255::FromStringTable(kAssistantTextsList, kTextCompteGone);
    // Zero does not mean "no reason" here: it selects the password text.
    case 0:
        return Str255::FromStringTable(kAssistantTextsList, kTextComptePassword);
    // A code without a text of its own is shown as its number: reason 5 puts "5" into the general
    // error text.
    default: {
        Str255 number;
        IntegerToPString(reason, number.GetPtr());
        return WithArguments(kTextCompteError, {number.GetPtr()});
    }
    }
}

// The alert of an error that names its account, when the sync said which; empty otherwise.
Str255 NamedSyncErrorAlert(int32_t code, const VRLDazodoSynchroErrorAbout& about)
{
    // A file of the sync's own, named in `left`.
    if (code == kSynchroErrorSyncFile && about.code == code && about.left[0] != 0) {
        // A full disk is tested before SkipReason, which has no text for it and would show the
        // bare number 112.
        const Str255 reason = about.reason == kErrorDiskFull
                                  ? Str255::FromStringTable(kAssistantTextsList, kTextDiskFull)
                                  : SkipReason(about.reason);
        return WithArguments(kTextSyncFileFailed, {about.left, reason.GetPtr()});
    }
    // Records of another code and records without an account name give no named alert. A sync file
    // error also ends here when `left` names no file, even if an account is filled in.
    if (about.code != code || about.compte[0] == 0 || code == kSynchroErrorSyncFile)
        return Str255();
    if (code == kSynchroErrorCompteSkipped) {
        const Str255 reason = SkipReason(about.reason);
        return WithArguments(kTextCompteSkipped, {about.compte, about.groupe, reason.GetPtr()});
    }
    if (code == kSynchroErrorCompteRepaired)
        return WithArguments(kTextCompteRepaired, {about.compte, about.groupe});
    // `left` is part of this text, which is why the device page makes no separate alert of it for
    // this code.
    if (code == kSynchroErrorChangeNotMade)
        return WithArguments(kTextChangeNotMade, {about.compte, about.groupe, about.left});
    if (code == kSynchroErrorNotStored) {
        // Two reasons have texts that SkipReason does not know, the full disk and the lack of a
        // free number; the others go through it.
        const Str255 reason = about.reason == kErrorDiskFull ? Str255::FromStringTable(kAssistantTextsList, kTextDiskFull)
                              : about.reason == kSynchroReasonNoNumberLeft
                                  ? Str255::FromStringTable(kAssistantTextsList, kTextNoNumberLeft)
                                  : SkipReason(about.reason);
        return WithArguments(kTextNotStored, {about.compte, about.groupe, reason.GetPtr()});
    }
    return Str255();
}

} // namespace

// The group is kept by reference and written to by the destructor, so it must outlive the
// assistant.
VRLSynchroDazodoAssistant::VRLSynchroDazodoAssistant(VRLUserPreferences& groupe)
    : CPUserAssistant(Str255::FromStringTable(kAssistantTextsList, kTextAssistantTitle), kFontMSSansSerif,
                      kSizeEightPoints),
      groupe(groupe)
{
    groupe.GetFileSpec(groupeFile);
    groupe.GetSynchroDazodoPrefs(lastDeviceIndex);
    // Has to come before the conduit test, which reaches the conduit manager through the libraries
    // loaded here.
    HotSyncPresent = LoadHotSyncLibraries();
    // These are first values only; DetectInstallState works them out again for the handheld chosen
    // on the device page.
    ConduitInstalled = HotSyncPresent && IsPalmConduitInstalled(Text("VRLDazodoCond").GetPtr());
    ActiveSyncPresent = IsActiveSyncInstalled();
    SyncModuleInstalled = ActiveSyncPresent && IsPocketSyncModuleInstalled(Text(kAutoStartSyncValue).GetPtr(),
                                                                           Text("VRLDazodo").GetPtr());
}

VRLSynchroDazodoAssistant::~VRLSynchroDazodoAssistant()
{
    try {
        groupe.SetSynchroDazodoPrefs(lastDeviceIndex);
    } catch (...) {
        // A destructor never lets a failure out; the next run starts on the first device.
    }
}

uint16_t VRLSynchroDazodoAssistant::DevicePlatform() const
{
    // Anything that is not a Palm counts as Pocket PC, including the platform 0 of a device not
    // chosen yet.
    return currentDevice.platform == kPlatformPalm ? kPlatformPalm : kPlatformPocketPC;
}

int16_t VRLSynchroDazodoAssistant::RunStep(int16_t step)
{
    switch (step) {
    case kDeviceStep:
        return RunDeviceChoiceStep();
    case kPalmProgramInstallStep:
        return RunPalmProgramInstallStep();
    case kPalmProgramUpdateStep:
        return RunPalmProgramUpdateStep();
    case kPalmConduitInstallStep:
        return RunPalmConduitInstallStep();
    case kPalmConduitUpdateStep:
        return RunPalmConduitUpdateStep();
    case kPocketProgramInstallStep:
        return RunPocketPCProgramInstallStep();
    case kPocketProgramUpdateStep:
        return RunPocketPCProgramUpdateStep();
    case kPocketModuleInstallStep:
        return RunPocketPCModuleInstallStep();
    case kPocketModuleUpdateStep:
        return RunPocketPCModuleUpdateStep();
    case kGroupesStep:
        return RunGroupesStep();
    case kGroupOptionsStep:
        return RunGroupOptionsPage();
    default:
        // A number without a page answers as if the person had quit.
        return kQuitId;
    }
}

bool VRLSynchroDazodoAssistant::GetNextStep(int16_t& step)
{
    const bool palm = currentDevice.platform == kPlatformPalm;
    // The link pages come after the program pages; after a link page the groups.
    const auto linkStep = [&]() -> int16_t {
        // An absent module leads to its install page, an outdated one to its update page, a
        // current one straight to the groups. A Palm with a current program and an outdated
        // conduit goes from step 1 to 10 and then to 15.
        if (palm)
            return !ConduitInstalled ? kPalmConduitInstallStep
                   : !ConduitCurrent ? kPalmConduitUpdateStep
                                     : kGroupesStep;
        return !SyncModuleInstalled ? kPocketModuleInstallStep
               : !SyncModuleCurrent ? kPocketModuleUpdateStep
                                    : kGroupesStep;
    };
    switch (step) {
    case kDeviceStep:
        if (palm)
            step = !PalmProgramInstalled ? kPalmProgramInstallStep
                   : !PalmProgramCurrent ? kPalmProgramUpdateStep
                                         : linkStep();
        else
            step = !PocketProgramInstalled ? kPocketProgramInstallStep
                   : !PocketProgramCurrent ? kPocketProgramUpdateStep
                                           : linkStep();
        return true;
    case kPalmProgramInstallStep:
    case kPalmProgramUpdateStep:
    case kPocketProgramInstallStep:
    case kPocketProgramUpdateStep:
        // The program has had its page, so only the conduit or sync module flags decide from here.
        step = linkStep();
        return true;
    case kPalmConduitInstallStep:
    case kPalmConduitUpdateStep:
    case kPocketModuleInstallStep:
    case kPocketModuleUpdateStep:
        step = kGroupesStep;
        return true;
    case kGroupesStep:
        // Action 3 shows the groups page again; any other value opens the options of the group.
        step = groupeAction == 3 ? kGroupesStep : kGroupOptionsStep;
        return true;
    default:
        return false;
    }
}

bool VRLSynchroDazodoAssistant::GetPreviousStep(int16_t& step)
{
    // Back from an install page or the groups page leads to the device choice, not to the page
    // shown before it, so the handheld and its flags are settled afresh. The test relies on steps
    // 7 to 15 being consecutive; a new step numbered in that range falls under it as well.
    if (step >= kPalmProgramInstallStep && step <= kGroupesStep) {
        step = kDeviceStep;
        return true;
    }
    if (step == kGroupOptionsStep) {
        step = kGroupesStep;
        return true;
    }
    return false;
}

int16_t VRLSynchroDazodoAssistant::WaitForPageEnd()
{
    int32_t hit = 0;
    do {
        // Hits on other controls are dropped, so this suits pages whose items need no handling of
        // their own.
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    return int16_t(hit);
}

void VRLSynchroDazodoAssistant::BuildDeviceList()
{
    // The order built here matters beyond the display: lastDeviceIndex is a row of this list. With
    // two HotSync users, row 3 is the first Pocket PC partnership.
    deviceList.RemoveAll();
    const auto add = [this](uint8_t platform, const Str255& name) {
        VRLSynchroDazodoPDA device;
        device.platform = platform;
        CopyPString(device.name, name.GetPtr());
        deviceList.AppendItem(device);
    };
    Str255 name;
    // The lookup ends the loop by answering false one past the last user; with HotSync absent it
    // is not called at all.
    for (int16_t n = 1; HotSyncPresent && GetNthPalmUserName(n, name); ++n)
        add(kPlatformPalm, name);
    for (int16_t n = 1; ActiveSyncPresent && GetNthPocketPartner(n, name); ++n)
        add(kPlatformPocketPC, name);
}

void VRLSynchroDazodoAssistant::DetectInstallState(const VRLSynchroDazodoPDA& device, bool firstUse,
                                                   bool forceModuleUpdate)
{
    // An unknown platform leaves all flags as they were. For a known one only that platform's four
    // flags change.
    if (device.platform != kPlatformPalm && device.platform != kPlatformPocketPC)
        return;
    VRLDazodoSynchroPrefs prefs;
    bool read = false;
    // On a first use the stored record is ignored, so the program counts as not installed and gets
    // its install page rather than the update page.
    if (!firstUse) {
        // A settings file that cannot be read counts as recording nothing.
        try {
            read = ReadDevicePrefs(device.platform, device.name, prefs);
        } catch (...) {
            read = false;
            // The read may have filled part of the record before it failed, and syncModuleDate is
            // compared below whether or not the read succeeded.
            prefs = VRLDazodoSynchroPrefs{};
        }
    }
    // The handheld itself is not asked: its program counts as installed when the record on this
    // computer holds a date for it.
    const bool programInstalled = read && prefs.programDate != 0;
    if (device.platform == kPlatformPalm) {
        PalmProgramInstalled = programInstalled;
        // The dates are compared for equality, not for age. With 100 recorded, a shipped file
        // dated 200 or 50 both lead to the update page, and so does a missing file, whose date is
        // 0.
        PalmProgramCurrent = programInstalled && prefs.programDate == GetShippedPalmProgramDate();
        // Unlike the program, the conduit is looked for on this computer, so it can be found
        // installed with nothing recorded for this handheld.
        ConduitInstalled = HotSyncPresent && IsPalmConduitInstalled(Text("VRLDazodoCond").GetPtr());
        // Forcing makes an installed conduit count as outdated, not as absent: its update page is
        // shown, not its install page.
        ConduitCurrent =
            !forceModuleUpdate && ConduitInstalled && prefs.syncModuleDate == GetShippedConduitDate();
    } else {
        PocketProgramInstalled = programInstalled;
        PocketProgramCurrent = programInstalled && prefs.programDate == GetShippedPocketProgramDate();
        SyncModuleInstalled =
            ActiveSyncPresent &&
            IsPocketSyncModuleInstalled(Text(kAutoStartSyncValue).GetPtr(), Text("VRLDazodo").GetPtr());
        SyncModuleCurrent =
            !forceModuleUpdate && SyncModuleInstalled && prefs.syncModuleDate == GetShippedSyncModuleDate();
    }
}

uint32_t VRLSynchroDazodoAssistant::GetShippedPalmProgramDate()
{
    return ShippedDate("VRLDazodo", kProgramType);
}

uint32_t VRLSynchroDazodoAssistant::GetShippedConduitDate()
{
    return ShippedDate("VRLDazodoCond", kLibraryType);
}

uint32_t VRLSynchroDazodoAssistant::GetShippedPocketProgramDate()
{
    // The date of the .INI file stands for the version of the Pocket PC program.
    return ShippedDate("VRLDazodo", kInstallerType);
}

uint32_t VRLSynchroDazodoAssistant::GetShippedSyncModuleDate()
{
    // The sync module shares its name with the Palm program and the .INI file; only the type tells
    // the three apart.
    return ShippedDate("VRLDazodo", kLibraryType);
}

int16_t VRLSynchroDazodoAssistant::RunDeviceChoiceStep()
{
    GetTitleItem().SetText(Text("Option de synchronisation avec votre assistant personnel."));
    GetExplanationItem().SetText(Text("Consultez vos comptes et saisissez vos opérations sur votre assistant "
                                      "personnel, compatible Palm OS ou Pocket PC."));
    auto manualText = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Text("Pour consulter le manuel d'utilisation de ce module, cliquez sur le bouton suivant :"));
    auto manual = std::make_unique<CPUserAssistButton>(
        this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 10, 20}, Text("Documentation"));
    auto choose = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 15},
        Text("Choisissez votre assistant personnel :"));
    auto devices =
        std::make_unique<CPUserAssistPopUp>(this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 5, 20});
    auto firstUse = std::make_unique<CPUserAssistCheckBox>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 20},
        Text("J'utilise VRLPocket pour la première fois sur cet assistant"), false);

    // Rebuilt each time the page is shown, so coming back to it picks up handhelds added in the
    // meantime.
    BuildDeviceList();
    for (int32_t n = 1; n <= int32_t(deviceList.GetCount()); ++n) {
        VRLSynchroDazodoPDA device;
        // Entries go into the pop-up in list order and both count from 1, so a selection can be
        // used directly as a row of deviceList.
        deviceList.GetItemAt(n, device);
        std::string entry(PStringView(device.name));
        // The platform is added for the display only; it also tells apart a Palm and a Pocket PC
        // of the same name. The device's own name stays as it was.
        entry += device.platform == kPlatformPalm ? " (Palm)" : " (Pocket PC)";
        const Str255 text = Str255::FromBytes(entry);
        devices->AppendItem(&text);
    }
    // The stored row may be out of range when handhelds have gone since: row 3 of a list of two is
    // ignored.
    if (lastDeviceIndex >= 1 && lastDeviceIndex <= int32_t(deviceList.GetCount()))
        devices->SetSelection(int16_t(lastDeviceIndex));

    int32_t hit = devices->GetControlId(); // the first pass reads the selection
    for (;;) {
        // Worked out again on every pass, so the next button is enabled only while a handheld is
        // selected.
        EnableControl(kNextId, deviceList.GetCount() > 0 && devices->GetSelection() >= 1);
        if (hit == devices->GetControlId()) {
            if (devices->GetSelection() >= 1) {
                VRLSynchroDazodoPDA device;
                deviceList.GetItemAt(devices->GetSelection(), device);
                // Looks at the recorded state without forcing anything, just to propose the check
                // box below; the state that steers the run is detected again after the next
                // button.
                DetectInstallState(device, false, false);
                // Picking a handheld sets the box anew, replacing what the person had ticked for
                // the one before.
                firstUse->SetChecked(device.platform == kPlatformPalm ? !PalmProgramInstalled
                                                                      : !PocketProgramInstalled);
            }
        } else if (hit == manual->GetControlId()) {
            CPFileSpec folder;
            CPFileSpec file;
            TheContainer->GetDocumentationFolder(folder);
            // When the manual is not found the click does nothing and the page goes on.
            if (MakeFileSpecInFolder(folder, Text("Manuel VRLPocket").GetPtr(), file, FourCharLo(".pdf")))
                OpenWithShell(file);
        }
        hit = WaitItemHit();
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    if (hit == kNextId) {
        // Stored only on the next button, so leaving the page otherwise keeps the earlier choice
        // for the destructor to save.
        lastDeviceIndex = devices->GetSelection();
        // One tick forces both. For a Palm whose conduit is already installed, the run then goes
        // from step 1 to 7 (program install), 10 (conduit update) and 15 (groups).
        forceProgram = forceModule = firstUse->IsChecked();
        deviceList.GetItemAt(lastDeviceIndex, currentDevice);
        DetectInstallState(currentDevice, forceProgram, forceModule);
        VRLDazodoSynchroPrefs prefs;
        if (ReadDevicePrefs(currentDevice.platform, currentDevice.name, prefs) && prefs.lastError != 0) {
            std::vector<VRLDazodoSynchroErrorAbout> abouts;
            ReadDeviceErrorAbouts(currentDevice.platform, currentDevice.name, abouts);
            // Only records about the error being reported are kept; those of other codes would
            // bring up texts that do not belong to it.
            std::erase_if(abouts, [&](const VRLDazodoSynchroErrorAbout& about) {
                return about.code != prefs.lastError;
            });
            if (abouts.empty())
                abouts.emplace_back();
            // Each account the error is about is named once; each record's operations left
            // without the other side of their transfer (a long list spans several) in its alert.
            std::vector<Str255> named;
            // Kept apart from `named` because it also takes the lists of operations, while `named`
            // serves to spot repeats and to decide whether the general text is needed. Two records
            // of one unsaved account with the same reason but different lists give three alerts:
            // the account once, then each list.
            std::vector<Str255> alerts;
            for (const VRLDazodoSynchroErrorAbout& about : abouts) {
                const Str255 alert = NamedSyncErrorAlert(prefs.lastError, about);
                // The whole text is compared, so one account appears twice when its reasons
                // differ.
                if (alert.GetLength() > 0 && std::find(named.begin(), named.end(), alert) == named.end()) {
                    alerts.push_back(alert);
                    named.push_back(alert);
                }
                // The two codes left out already carry `left` in their named alert, and it would
                // be shown twice.
                if (about.code == prefs.lastError && about.left[0] != 0 &&
                    about.code != kSynchroErrorSyncFile && about.code != kSynchroErrorChangeNotMade)
                    alerts.push_back(WithArguments(about.code == kSynchroErrorNotStored ? kTextNotStoredLeft
                                                   : about.reason == kSynchroReasonNotWrittenBack
                                                       ? kTextNotWrittenBack
                                                       : kTextVirementsLeftAlone,
                                                   {about.compte, about.left}));
            }
            if (named.empty())
                if (const char* cause = SyncErrorCause(prefs.lastError))
                    alerts.insert(alerts.begin(),
                                  Text((std::string("Une erreur est intervenue lors de la dernière synchronisation, ") +
                                        cause)
                                           .c_str()));
            for (const Str255& alert : alerts)
                ShowAlert(alert);
            // Cleared after the alerts, so the same error is not announced on the next run; the
            // other recorded values are written back as they were read.
            prefs.lastError = 0;
            WriteDevicePrefs(currentDevice.platform, currentDevice.name, prefs);
        }
    }
    // The items go in the reverse order of their creation. The selection and the check box have
    // been read by now, and nothing after this may use them.
    firstUse.reset();
    devices.reset();
    choose.reset();
    manual.reset();
    manualText.reset();
    return int16_t(hit);
}

bool RunSynchroDazodoAssistant(VRLUserPreferences& groupe)
{
    // The constructor asks again and gets the answer remembered from this call, without a second
    // load.
    LoadHotSyncLibraries();
    VRLSynchroDazodoAssistant assistant(groupe);
    return assistant.Run();
}
