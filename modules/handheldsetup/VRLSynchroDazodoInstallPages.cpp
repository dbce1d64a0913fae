// Pages 7 to 14 of the handheld assistant: one button that installs or updates a piece of the
// handheld link, records the shipped file's date in the device's settings and shows the result.
// The eight pages differ only by their texts, the flag that disables their button and the piece.

#include "foundation/CPDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/handheldsetup/ActiveSyncFunctions.h"
#include "modules/handheldsetup/PalmHotSyncFunctions.h"
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kSpanPage = 2;
constexpr int16_t kCentred = 1;
constexpr int16_t kBelowCursor = 10;

// Shared by the Palm and the Pocket PC program; the conduit and the module have alerts of their
// own.
constexpr const char* kProgramNotFound =
    "Impossible de trouver l'application à installer. Veuillez installer à nouveau l'application Virelle.";

Str255 Text(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// The file of the "Virelle Dazodo" folder, or the alert when it is not there.
bool FindShipped(const char* name, FourCharCode type, const char* missingAlert, CPFileSpec& file)
{
    // Without a container the file counts as not found, so the caller gets the same alert and the
    // same false answer. Callers can simply stop, since the user has already been told.
    if (TheContainer != nullptr && TheContainer->GetDazodoFile(Text(name).GetPtr(), type, file))
        return true;
    ShowAlert(Text(missingAlert));
    return false;
}

} // namespace

// Everything that sets one install page apart, so that RunInstallPage and PressInstallButton serve
// all eight. The pages fill it by position: the field order must match their initialisers, and
// since most fields are plain strings, two of them swapped would still compile and show the wrong
// text.
struct VRLSynchroDazodoAssistant::InstallPage {
    // Selects the branch twice in PressInstallButton, first for the file and the installer, then
    // for the date and the force flag. A new value needs a case in both switches.
    enum class Piece { kPalmProgram, kPalmConduit, kPocketProgram, kPocketModule };
    Piece piece;
    // Read only for kPocketProgram, where it brings up the warning about unsynchronised changes.
    // For the other pieces, installing and updating follow the same path.
    bool update;
    const char* title;
    const char* description;
    const char* instruction;
    int16_t instructionGap;
    int16_t instructionHeight;
    const char* button;
    int16_t buttonWidth;
    // Shown in the result line when the press went through; `refusal` goes in an alert when the
    // installer answers false.
    const char* success;
    const char* refusal;
    // The flag that disables the button; none: always enabled.
    bool VRLSynchroDazodoAssistant::*done;
};

using Piece = VRLSynchroDazodoAssistant::InstallPage::Piece;

// Shows one page and stays on it until Back or an exit hit. A press of the button is handled
// inside the loop and never leaves the page, so the user can read the outcome, or try again after
// a failure.
int16_t VRLSynchroDazodoAssistant::RunInstallPage(const InstallPage& page)
{
    GetTitleItem().SetText(Text(page.title));
    GetExplanationItem().SetText(Text(page.description));
    auto instruction = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, page.instructionGap, page.instructionHeight},
        Text(page.instruction));
    auto button = std::make_unique<CPUserAssistButton>(
        this, CPAssistPlacement{kCentred, 0, page.buttonWidth, kBelowCursor, 10, 20}, Text(page.button));
    auto result = std::make_unique<CPUserAssistStaticText>(this,
                                                           CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30});
    int32_t hit = 0;
    for (;;) {
        // Evaluated on each pass, as a press recomputes the flags. After a successful Palm
        // installation, for example, PalmProgramInstalled can turn true and the button is then
        // disabled on the next pass, while the result line stays visible.
        button->SetEnabled(page.done == nullptr || !(this->*page.done));
        hit = WaitItemHit();
        if (hit == button->GetControlId()) {
            // Each press shows its own outcome only.
            result->SetText(Str255());
            try {
                // A null answer leaves the line blank: the press has stopped, for instance after
                // an alert or because the user declined to continue.
                if (const char* text = PressInstallButton(page))
                    result->SetText(Text(text));
            } catch (...) {
                // An exception during the press ends that press only. It is reported and the loop
                // goes on with the page still open.
                ShowCaughtFailure(true);
            }
        }
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    result.reset();
    button.reset();
    instruction.reset();
    return int16_t(hit);
}

// The press: the piece installed, its date recorded, the flags recomputed. Answers the text of
// the result line, none when the press stopped.
const char* VRLSynchroDazodoAssistant::PressInstallButton(const InstallPage& page)
{
    // The work runs in three stages: find the shipped file and install it, record its date,
    // recompute the flags. A file not found or an installer that refuses returns before the second
    // stage, so the settings do not claim an installation that did not happen.
    CPFileSpec file;
    switch (page.piece) {
    case Piece::kPalmProgram:
        if (!FindShipped("VRLDazodo", FourCharLo(".PRC"), kProgramNotFound, file))
            return nullptr;
        if (!InstallPalmFile(currentDevice.name, file)) {
            ShowAlert(Text(page.refusal));
            return nullptr;
        }
        break;
    // The conduit needs two libraries, and both must be found before anything is registered. The
    // test stops at the first one not found, so the user gets one alert, not two. The braces keep
    // `engine` local to this case.
    case Piece::kPalmConduit: {
        CPFileSpec engine;
        if (!FindShipped("VRLDazodoCond", FourCharLo(".DLL"),
                         "Impossible de trouver la conduite à installer. Veuillez installer à nouveau "
                         "l'application Virelle.",
                         file) ||
            !FindShipped("VRLDazodo", FourCharLo(".DLL"),
                         "Impossible de trouver le fichier VRLDazodo.dll. Veuillez installer à nouveau "
                         "l'application Virelle.",
                         engine))
            return nullptr;
        if (!RegisterPalmConduit(file, &engine, nullptr)) {
            ShowAlert(Text(page.refusal));
            return nullptr;
        }
        break;
    }
    case Piece::kPocketProgram:
        // Asked only on the update page, and before any file is looked for. Answering no ends the
        // press with nothing installed and no further alert.
        if (page.update && !AskYesNo(Text("Si vous avez modifié vos comptes sur votre Pocket PC, vous devez les "
                                          "synchroniser avant sinon les modifications seront perdues, continuer ?")))
            return nullptr;
        if (!FindShipped("VRLDazodo", FourCharLo(".INI"), kProgramNotFound, file))
            return nullptr;
        if (!RunActiveSyncInstaller(file)) {
            ShowAlert(Text(page.refusal));
            return nullptr;
        }
        break;
    case Piece::kPocketModule:
        if (!FindShipped("VRLDazodo", FourCharLo(".DLL"),
                         "Impossible de trouver le module à installer. Veuillez installer à nouveau "
                         "l'application Virelle.",
                         file))
            return nullptr;
        if (!InstallPocketSyncModule(Text(kAutoStartSyncValue).GetPtr(), file)) {
            ShowAlert(Text(page.refusal));
            return nullptr;
        }
        break;
    }
    // The settings are read whole, one date is changed and they are written back, so the device's
    // other settings are preserved.
    VRLDazodoSynchroPrefs prefs;
    if (!ReadDevicePrefs(currentDevice.platform, currentDevice.name, prefs))
        return nullptr;
    switch (page.piece) {
    case Piece::kPalmProgram:
        // The force flag of the piece just installed is cleared before DetectInstallState receives
        // it, or the piece would still be passed on as one to be installed by force. The other
        // piece's flag is left alone.
        forceProgram = false;
        prefs.programDate = GetShippedPalmProgramDate();
        break;
    case Piece::kPalmConduit:
        forceModule = false;
        // The conduit and the Pocket PC module share syncModuleDate, as the two programs share
        // programDate. Each case must take the date of its own shipped file.
        prefs.syncModuleDate = GetShippedConduitDate();
        break;
    case Piece::kPocketProgram:
        forceProgram = false;
        prefs.programDate = GetShippedPocketProgramDate();
        break;
    case Piece::kPocketModule:
        forceModule = false;
        prefs.syncModuleDate = GetShippedSyncModuleDate();
        break;
    }
    WriteDevicePrefs(currentDevice.platform, currentDevice.name, prefs);
    // Comes after the date is written and the force flag cleared, so the flags that RunInstallPage
    // reads on its next pass are computed with this press taken into account.
    DetectInstallState(currentDevice, forceProgram, forceModule);
    // The module is started by the sync software only when its auto-start entry names it.
    if (page.piece == Piece::kPocketModule && !SyncModuleInstalled) {
        ShowAlert(Text("Le module VRLPocket n'est pas inscrit auprès d'ActiveSync : l'entrée « OstrelVRLDazodo » "
                       "de son lancement automatique manque."));
        return nullptr;
    }
    // Points to a string literal held by the page's static data, so it stays valid after the
    // return.
    return page.success;
}

// The button is enabled until PalmProgramInstalled is true. The success text speaks of the next
// synchronisation, as the press itself does not put the program on the handheld.
int16_t VRLSynchroDazodoAssistant::RunPalmProgramInstallStep()
{
    // Built on the first visit and reused after that. It holds only literals and a pointer to a
    // member, so nothing in it depends on the current device; RunInstallPage applies that pointer
    // to the assistant it runs on.
    static const InstallPage page{
        Piece::kPalmProgram, false, "Application VRLPocket pour Palm",
        "Pour synchroniser vos comptes avec votre PDA Palm OS, vous devez installer l'application VRLPocket sur "
        "votre PDA.",
        "Pour installer l'application VRLPocket, cliquez sur le bouton ci-dessous :", 10, 30, "Installer VRLPocket",
        200, "L'application VRLPocket sera installée lors de la prochaine synchronisation.",
        "Impossible d'installer l'application VRLPocket sur votre Palm !",
        &VRLSynchroDazodoAssistant::PalmProgramInstalled};
    return RunInstallPage(page);
}

// Installs the same shipped file by the same call as the first installation. What differs is the
// text and the flag: PalmProgramCurrent disables the button here, not the mere presence of the
// program.
int16_t VRLSynchroDazodoAssistant::RunPalmProgramUpdateStep()
{
    static const InstallPage page{
        Piece::kPalmProgram, true, "Mise à jour de VRLPocket pour Palm",
        "Pour gérer vos comptes avec votre Palm, vous devez mettre à jour l'application VRLPocket sur votre PDA.",
        "Pour mettre à jour l'application VRLPocket, cliquez sur le bouton ci-dessous :", 10, 30,
        "Mettre à jour VRLPocket", 200,
        "L'application VRLPocket sera mise à jour lors de la prochaine synchronisation.",
        "Impossible de mettre à jour l'application VRLPocket sur votre Palm !",
        &VRLSynchroDazodoAssistant::PalmProgramCurrent};
    return RunInstallPage(page);
}

// RegisterPalmConduit is not given the device's name, unlike InstallPalmFile, but the date is
// still recorded in the settings of the current device alone.
int16_t VRLSynchroDazodoAssistant::RunPalmConduitInstallStep()
{
    static const InstallPage page{
        Piece::kPalmConduit, false, "Conduite de synchronisation VRLPocket pour Palm",
        "Pour synchroniser vos comptes avec votre Palm, vous devez installer la conduite VRLPocket.",
        "Pour installer la conduite, cliquez sur le bouton ci-dessous :", 10, 30, "Installer la conduite", 200,
        "La conduite VRLPocket a été installée avec succès.", "Impossible d'installer la conduite Palm !",
        &VRLSynchroDazodoAssistant::ConduitInstalled};
    return RunInstallPage(page);
}

// The conduit is registered again with both shipped libraries, just as on the install page, and
// ConduitCurrent then decides whether the button stays enabled.
int16_t VRLSynchroDazodoAssistant::RunPalmConduitUpdateStep()
{
    static const InstallPage page{
        Piece::kPalmConduit, true, "Conduite de synchronisation VRLPocket",
        "Pour synchroniser vos comptes avec votre Palm, vous devez mettre à jour la conduite VRLPocket.",
        "Pour mettre à jour la conduite, cliquez sur le bouton ci-dessous :", 10, 15, "Mettre à jour la conduite",
        200, "La conduite VRLPocket a été mise à jour avec succès.", "Impossible d'installer la conduite Palm !",
        &VRLSynchroDazodoAssistant::ConduitCurrent};
    return RunInstallPage(page);
}

// The one page with no flag: its button is never disabled, so the installer can be started again
// as often as needed, even after a success.
int16_t VRLSynchroDazodoAssistant::RunPocketPCProgramInstallStep()
{
    static const InstallPage page{
        Piece::kPocketProgram, false, "Application VRLPocket sur Pocket PC",
        "Pour gérer vos comptes avec votre Pocket PC, vous devez installer l'application VRLPocket sur votre PDA.",
        "Pour installer l'application VRLPocket, cliquez sur le bouton ci-dessous :", 20, 30, "Installer VRLPocket",
        200, "L'application VRLPocket sera installée lors de la prochaine synchronisation.",
        "Impossible d'installer l'application VRLPocket sur votre Pocket PC !", nullptr};
    return RunInstallPage(page);
}

// The one page where `update` changes the course of a press: the user must first confirm that
// changes made on the Pocket PC may be lost.
int16_t VRLSynchroDazodoAssistant::RunPocketPCProgramUpdateStep()
{
    static const InstallPage page{
        Piece::kPocketProgram, true, "Mise à jour de VRLPocket sur Pocket PC",
        "Pour gérer vos comptes avec votre Pocket PC, vous devez mettre à jour l'application VRLPocket sur votre "
        "PDA.",
        "Vous devez mettre à jour l'application VRLPocket sur votre Pocket PC :", 20, 15, "Mettre à jour VRLPocket",
        200, "L'application VRLPocket sera mise à jour lors de la prochaine synchronisation.",
        "Impossible d'installer l'application VRLPocket sur votre Pocket PC !",
        &VRLSynchroDazodoAssistant::PocketProgramCurrent};
    return RunInstallPage(page);
}

// SyncModuleInstalled serves twice here. PressInstallButton needs it true before it answers the
// success text, and the button is disabled by the same flag. If the auto-start entry is not there,
// the alert shows and the button remains enabled for another try.
int16_t VRLSynchroDazodoAssistant::RunPocketPCModuleInstallStep()
{
    static const InstallPage page{
        Piece::kPocketModule, false, "Module de synchronisation VRLPocket pour Pocket PC",
        "Pour synchroniser vos comptes avec votre Pocket PC, vous devez installer le module de synchronisation "
        "VRLPocket.",
        "Pour installer le module de synchronisation, cliquez sur le bouton ci-dessous :", 10, 30,
        "Installer le module", 160, "Le module VRLPocket a été installé avec succès.",
        "Impossible d'installer le module Pocket PC !", &VRLSynchroDazodoAssistant::SyncModuleInstalled};
    return RunInstallPage(page);
}

// SyncModuleCurrent disables the button, but the press still checks SyncModuleInstalled, so an
// update also ends in the alert when the auto-start entry is absent.
int16_t VRLSynchroDazodoAssistant::RunPocketPCModuleUpdateStep()
{
    static const InstallPage page{
        Piece::kPocketModule, true, "Module de synchronisation VRLPocket pour Pocket PC",
        "Pour synchroniser vos comptes avec votre Pocket PC, vous devez mettre à jour le module de synchronisation "
        "VRLPocket.",
        "Pour mettre à jour le module de synchronisation, cliquez sur le bouton ci-dessous :", 10, 30,
        "Installer le module", 160, "Le module VRLPocket a été mis à jour avec succès.",
        "Impossible d'installer le module Pocket PC !", &VRLSynchroDazodoAssistant::SyncModuleCurrent};
    return RunInstallPage(page);
}
