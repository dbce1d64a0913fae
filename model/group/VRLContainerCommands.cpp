#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/MacWinText.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLShowView.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Shell.h"

#include <string>

namespace {

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kManualFileType = FourCharLo(".PDF");
constexpr int16_t kNamesList = 358;
constexpr int16_t kTextMesComptes = 1; // 35801
constexpr int16_t kDialogTitlesList = 406;
constexpr int16_t kTextNewGroupe = 1;  // 40601
constexpr int16_t kTextOpenGroupe = 2; // 40602

// The pages of the publisher ("^1" takes the style of the colour pages): none yet, so their
// commands show disabled.
constexpr const char* kUpdatesAddress = "";
constexpr const char* kDeveloperAddress = "";
constexpr const char* kColourPagesAddress = "";
constexpr const char* kManualName = "Manuel Virelle";
constexpr const char* kLocalPagesTemplate = "couleurs\\^1\\index.html";
constexpr const char* kDefaultStyle = "Indigo";

NewCompteAssistant sNewCompteAssistant = nullptr;

enum class Enabling : uint8_t {
    kAlways,
    kWithGroupe,
    kWithDocuments,
    kWithUpdatesAddress,
    kWithDeveloperAddress,
    kWithColourPages,
    kWithManual,
    kWithLocalPages,
    kWithShowView,
    kNever
};

struct ContainerCommand {
    int32_t command;
    Enabling enabling;
    bool handledOnObey;
    void (*run)(VRLContainer&);
};

// The commands whose windows are not made yet (loans, the euro converter, the graphic
// environment) show disabled.
constexpr ContainerCommand kCommands[] = {
    {kCmdNewGroupe, Enabling::kAlways, true, [](VRLContainer& c) { c.NewGroupe(); }},
    {kCmdOpenGroupe, Enabling::kAlways, true, [](VRLContainer& c) { c.ChooseAndOpenGroupe(); }},
    {kCmdPlacementsEmprunts, Enabling::kNever, true, nullptr},
    {kCmdNewGroupeWithDizorod, Enabling::kAlways, true, [](VRLContainer& c) { c.NewGroupeWithDizorod(); }},
    {kCmdNewPlacement, Enabling::kNever, true, nullptr},
    {kCmdNewEmprunt, Enabling::kNever, true, nullptr},
    {kCmdCloseDocuments, Enabling::kWithDocuments, true, [](VRLContainer& c) { c.CloseAllDocuments(); }},
    {kCmdOpenLastGroupe, Enabling::kAlways, false, [](VRLContainer& c) { c.OpenLastGroupe(); }},
    {kCmdOpenGroupeAtStart, Enabling::kAlways, false, [](VRLContainer& c) { c.OpenGroupeAtStart(); }},
    {kCmdOpenExampleGroupe, Enabling::kAlways, false, [](VRLContainer& c) { c.OpenExampleGroupe(); }},
    {kCmdEuroConverter, Enabling::kNever, true, nullptr},
    {kCmdHook9302, Enabling::kWithGroupe, true, nullptr},
    {kCmdGroupeWindow, Enabling::kWithGroupe, true, [](VRLContainer& c) { c.ShowGroupeWindow(); }},
    // The graphic environment's page: shown, hidden or flipped while there is a ready one.
    {kCmdShowEnvGraph, Enabling::kWithShowView, true, [](VRLContainer&) { TheShowView->Show(); }},
    {kCmdHideEnvGraph, Enabling::kWithShowView, true, [](VRLContainer&) { TheShowView->Hide(); }},
    {kCmdToggleEnvGraph, Enabling::kWithShowView, true,
     [](VRLContainer&) {
         if (TheShowView->IsActive())
             TheShowView->Hide();
         else
             TheShowView->Show();
     }},
    {kCmdUpdates, Enabling::kWithUpdatesAddress, true,
     [](VRLContainer&) { port::ShellOpen(kUpdatesAddress); }},
    {kCmdDeveloperSite, Enabling::kWithDeveloperAddress, true,
     [](VRLContainer&) { port::ShellOpen(kDeveloperAddress); }},
    {kCmdUserManual, Enabling::kWithManual, true, [](VRLContainer& c) { c.OpenUserManual(); }},
    {kCmdHTMLDocumentation, Enabling::kWithLocalPages, true,
     [](VRLContainer& c) { c.OpenHTMLDocumentation(); }},
    {kCmdOnlineInformation, Enabling::kWithColourPages, true,
     [](VRLContainer& c) { c.OpenOnlineInformation(); }},
    {kCmdNewCompte, Enabling::kWithGroupe, true, [](VRLContainer& c) { c.NewCompte(); }},
    {kCmdOpenCompte, Enabling::kWithGroupe, true, [](VRLContainer& c) { c.ChooseAndOpenCompte(); }},
    {kCmdAbout, Enabling::kAlways, true, [](VRLContainer& c) { c.ShowAboutBox(); }},
    {kCmdQuit, Enabling::kAlways, false, nullptr},
};

const ContainerCommand* FindContainerCommand(int32_t command)
{
    for (const ContainerCommand& entry : kCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

bool IsEnabled(VRLContainer& container, Enabling enabling)
{
    switch (enabling) {
    case Enabling::kWithUpdatesAddress:
        return kUpdatesAddress[0] != 0;
    case Enabling::kWithDeveloperAddress:
        return kDeveloperAddress[0] != 0;
    case Enabling::kWithColourPages:
        return kColourPagesAddress[0] != 0;
    case Enabling::kWithManual: {
        CPFileSpec manual;
        return container.FindUserManual(manual);
    }
    case Enabling::kWithLocalPages: {
        CPFileSpec page;
        return container.FindHTMLDocumentation(page);
    }
    case Enabling::kAlways:
        return true;
    case Enabling::kWithGroupe:
        return CurrentGroupe != nullptr;
    case Enabling::kWithDocuments:
        return container.CountDocuments() > 0;
    case Enabling::kWithShowView:
        return TheShowView != nullptr && TheShowView->IsReady();
    case Enabling::kNever:
        return false;
    }
    return false;
}

// The style of the colour pages, its first letter lowered; empty when there is none.
Str255 PageStyle()
{
    std::string style(Str255::FromUtf8(kDefaultStyle).View());
    if (!style.empty() && style[0] >= 'A' && style[0] <= 'Z')
        style[0] = char(style[0] - 'A' + 'a');
    return Str255::FromBytes(style);
}

// The template with its first "^1" replaced by the style, within 255 characters.
Str255 ExpandStyle(const char* pattern, const Str255& style)
{
    Str255 text = Str255::FromUtf8(pattern);
    ReplacePlaceholder(text.GetPtr(), 1, style.GetPtr());
    return text;
}

} // namespace

void SetNewCompteAssistant(NewCompteAssistant assistant)
{
    sNewCompteAssistant = assistant;
}

bool VRLContainer::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const ContainerCommand* entry = FindContainerCommand(command);
    if (entry == nullptr)
        return false;
    if (enabled != nullptr)
        *enabled = IsEnabled(*this, entry->enabling);
    if (checked != nullptr &&
        (command == kCmdShowEnvGraph || command == kCmdHideEnvGraph || command == kCmdToggleEnvGraph))
        *checked = TheShowView != nullptr && TheShowView->IsReady() && TheShowView->IsActive();
    return true;
}

bool VRLContainer::ObeyCommand(int32_t command)
{
    const ContainerCommand* entry = FindContainerCommand(command);
    if (entry == nullptr)
        return false;
    // A group command sent without asking its status finds no group: nothing happens.
    if (entry->run != nullptr && IsEnabled(*this, entry->enabling))
        entry->run(*this);
    return entry->handledOnObey;
}

void VRLContainer::ShowGroupeWindow()
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->ShowUserDizorod();
}

bool VRLContainer::NewGroupe()
{
    const Str255 proposed = Str255::FromStringTable(kNamesList, kTextMesComptes);
    const Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextNewGroupe);
    CPFileSpec chosen;
    bool exists = false;
    if (!AskSaveFileSpec(title, proposed, nullptr, kGroupeFileType, chosen, exists))
        return false;
    if (exists && CPFileStream(chosen).Exists())
        TheContainer->DeleteGroupeFile(chosen);
    // A group really made anew is set up at once, as the active group; a file that could not be
    // replaced opens as it was.
    const bool made = !CPFileStream(chosen).Exists();
    if (OpenGroupe(chosen, true) && made && CurrentGroupe != nullptr)
        GetAccountModuleServices().RunGroupSetupAssistant();
    return false;
}

bool VRLContainer::ChooseAndOpenGroupe()
{
    const Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextOpenGroupe);
    const FourCharCode types[] = {kGroupeFileType};
    CPFileSpec chosen;
    if (!AskOpenFileSpec(title, nullptr, types, 1, chosen))
        return false;
    return OpenGroupe(chosen, true);
}

void VRLContainer::NewCompte()
{
    VRLCompte* document = nullptr;
    if (sNewCompteAssistant != nullptr)
        sNewCompteAssistant(document);
    else if (GetAccountModuleServices().Offers(VRLAccountModule::kNewCompte))
        GetAccountModuleServices().RunNewCompteAssistant(document);
    else
        AskNewCompteFile(document);
}

bool VRLContainer::FindUserManual(CPFileSpec& manual)
{
    CPFileSpec folder;
    GetDocumentationFolder(folder);
    const Str255 name = Str255::FromUtf8(kManualName);
    return folder.name[0] != 0 && MakeFileSpecInFolder(folder, name.GetPtr(), manual, kManualFileType);
}

bool VRLContainer::FindHTMLDocumentation(CPFileSpec& page)
{
    const Str255 style = PageStyle();
    CPFileSpec folder;
    if (style.GetLength() == 0 || !GetDocumentationHTMLFolder(folder))
        return false;
    const Str255 relative = ExpandStyle(kLocalPagesTemplate, style);
    return MakeFileSpecInFolder(folder, relative.GetPtr(), page, 0);
}

void VRLContainer::OpenUserManual()
{
    CPFileSpec manual;
    if (FindUserManual(manual))
        OpenWithShell(manual);
}

void VRLContainer::OpenHTMLDocumentation()
{
    CPFileSpec page;
    if (FindHTMLDocumentation(page))
        OpenWithShell(page);
}

void VRLContainer::OpenOnlineInformation()
{
    const Str255 style = PageStyle();
    if (style.GetLength() == 0 || kColourPagesAddress[0] == 0)
        return;
    port::ShellOpen(std::string(ExpandStyle(kColourPagesAddress, style).View()));
}
