/*
 * Answers the container's menu commands: whether a command is enabled or checked, and what runs
 * when it is chosen. One table, kCommands, serves both questions, so FindCommandStatus and
 * ObeyCommand apply the same enabling rule through IsEnabled. The state behind the rules is
 * shared: CurrentGroupe, TheShowView and the container's document count. The commands lead on to
 * the dialogs that make or open a group, to the making of an account, or to the documentation and
 * web pages. When a page or its address is not found, an alert from ShowMissing takes the place of
 * opening it.
 */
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

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr FourCharCode kOpenGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kManualFileType = FourCharLo(".PDF");
constexpr int16_t kNamesList = 358;
constexpr int16_t kTextMesComptes = 1; // 35801
constexpr int16_t kCommandTitlesList = 406;
constexpr int16_t kTitleNewGroupe = 1;  // 40601
constexpr int16_t kTitleOpenGroupe = 2; // 40602

// The "?" menu's alerts: what is missing when a page cannot be opened.
constexpr int16_t kHelpMessagesList = 351;
constexpr int16_t kTextNoManual = 56;      // 35156 "Le manuel d'utilisation est introuvable…"
constexpr int16_t kTextNoLocalPages = 57;  // 35157 "La documentation HTML est introuvable…"
constexpr int16_t kTextNoPageAddress = 58; // 35158 "Aucune adresse web n'est réglée…"
constexpr int16_t kTextNoPageStyle = 59;   // 35159 "Le style des pages … est vide…"
// The settings that hold the publisher's pages ("^1" of the colour pages takes their style).
constexpr const char* kUpdatesAddressSetting = "UpdatesAddress";
constexpr const char* kDeveloperAddressSetting = "DeveloperAddress";
constexpr const char* kColourPagesAddressSetting = "OnlineInformationAddress";
constexpr const char* kManualName = "Manuel Virelle";
constexpr const char* kLocalPagesTemplate = "couleurs\\^1\\index.html";
constexpr const char* kDefaultStyle = "Indigo";

// Null until SetNewCompteAssistant is called; NewCompte then falls back on its other ways.
NewCompteAssistant sNewCompteAssistant = nullptr;

// IsEnabled works the condition out anew at each call, so nothing has to be refreshed when a
// group, a document or the view comes or goes.
enum class Enabling : uint8_t { kAlways, kWithGroupe, kWithDocuments, kWithShowView, kNever };

struct ContainerCommand {
    int32_t command;
    Enabling enabling;
    // What ObeyCommand returns for this command. The last, start and example group entries do run,
    // yet report false, so their caller sees them as not handled.
    bool handledOnObey;
    // May be null: obeying then does nothing, but handledOnObey is still returned.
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
         // TheShowView needs no null test in these three entries, because kWithShowView lets
         // ObeyCommand call them only while the view exists and is ready. Another enabling value
         // here would take that protection away.
         if (TheShowView->IsActive())
             TheShowView->Hide();
         else
             TheShowView->Show();
     }},
    // The documentation and the publisher's pages: always enabled; what is missing is told.
    {kCmdUpdates, Enabling::kAlways, true,
     [](VRLContainer& c) { c.OpenPublisherPage(kUpdatesAddressSetting); }},
    {kCmdDeveloperSite, Enabling::kAlways, true,
     [](VRLContainer& c) { c.OpenPublisherPage(kDeveloperAddressSetting); }},
    {kCmdUserManual, Enabling::kAlways, true, [](VRLContainer& c) { c.OpenUserManual(); }},
    {kCmdHTMLDocumentation, Enabling::kAlways, true, [](VRLContainer& c) { c.OpenHTMLDocumentation(); }},
    {kCmdOnlineInformation, Enabling::kAlways, true, [](VRLContainer& c) { c.OpenOnlineInformation(); }},
    {kCmdNewCompte, Enabling::kWithGroupe, true, [](VRLContainer& c) { c.NewCompte(); }},
    {kCmdOpenCompte, Enabling::kWithGroupe, true, [](VRLContainer& c) { c.ChooseAndOpenCompte(); }},
    {kCmdAbout, Enabling::kAlways, true, [](VRLContainer& c) { c.ShowAboutBox(); }},
    {kCmdQuit, Enabling::kAlways, false, nullptr},
};

// Searches in table order, so if a command were listed twice only its first entry would count.
// Null means that the command is not in the table.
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
    case Enabling::kAlways:
        return true;
    case Enabling::kWithGroupe:
        return CurrentGroupe != nullptr;
    case Enabling::kWithDocuments:
        return container.CountDocuments() > 0;
    case Enabling::kWithShowView:
        // The null test has to come first, as IsReady is called through the pointer.
        return TheShowView != nullptr && TheShowView->IsReady();
    case Enabling::kNever:
        return false;
    }
    // Reached only by a value outside the enumerators, which counts as disabled.
    return false;
}

// The style of the colour pages, its first letter lowered; empty when there is none.
Str255 PageStyle()
{
    std::string style(Str255::FromUtf8(kDefaultStyle).View());
    // Only plain A to Z is lowered, whatever the locale: "Indigo" becomes "indigo". An empty style
    // stays empty, and the callers test its length before building a path or an address.
    if (!style.empty() && style[0] >= 'A' && style[0] <= 'Z')
        style[0] = char(style[0] - 'A' + 'a');
    return Str255::FromBytes(style);
}

// The template with its first "^1" replaced by the style, within 255 characters.
Str255 ExpandStyle(const char* pattern, const Str255& style)
{
    Str255 text = Str255::FromUtf8(pattern);
    // The replacement is made in place in the Str255 buffer, which is why it works on a local copy
    // and not on the pattern.
    ReplacePlaceholder(text.GetPtr(), 1, style.GetPtr());
    return text;
}

// Only a web address goes to the browser: a setting that names a file or a program opens nothing.
bool IsWebPageAddress(std::string_view address)
{
    const auto startsWith = [&](std::string_view scheme) {
        if (address.size() <= scheme.size())
            return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            const char c = address[i];
            if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != scheme[i])
                return false;
        }
        return true;
    };
    for (const char c : address) {
        // Refuses spaces, tabs and line ends anywhere in the address. Without the cast, bytes from
        // 0x80 up would be negative where char is signed and would be refused as well.
        if (uint8_t(c) <= ' ')
            return false;
    }
    // An empty address gets through the loop above and is refused here.
    return startsWith("http://") || startsWith("https://");
}

// The alert of `index` with its "^1" (and "^2") replaced.
void ShowMissing(int16_t index, std::string_view first, std::string_view second = {})
{
    Str255 message = Str255::FromStringTable(kHelpMessagesList, index);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(first).GetPtr());
    // Done even when second is empty, so that a "^2" in the text is replaced by nothing.
    ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(second).GetPtr());
    ShowAlert(message);
}

// A folder as the user's file manager shows it.
std::string ShownPath(const CPFileSpec& folder)
{
    Str255 path;
    FileSpecToPath(folder, path.GetPtr());
    std::string shown(path.View());
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

} // namespace

void SetNewCompteAssistant(NewCompteAssistant assistant)
{
    sNewCompteAssistant = assistant;
}

// True means that the command is in the table, not that it is enabled. Either pointer may be null
// when the caller does not want that answer.
bool VRLContainer::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const ContainerCommand* entry = FindContainerCommand(command);
    if (entry == nullptr)
        return false;
    if (enabled != nullptr)
        *enabled = IsEnabled(*this, entry->enabling);
    // Written only for the three commands of the graphic page. For other commands *checked keeps
    // the value it had, so the caller should set it beforehand.
    if (checked != nullptr &&
        (command == kCmdShowEnvGraph || command == kCmdHideEnvGraph || command == kCmdToggleEnvGraph))
        *checked = TheShowView != nullptr && TheShowView->IsReady() && TheShowView->IsActive();
    return true;
}

// The result tells whether the command counts as handled, not whether something ran.
// kCmdNewPlacement is never enabled yet returns true, while kCmdQuit is enabled, runs nothing and
// returns false.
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
    const Str255 title = Str255::FromStringTable(kCommandTitlesList, kTitleNewGroupe);
    CPFileSpec chosen;
    bool exists = false;
    // Leaving the dialog without a choice ends here, before a file is touched.
    if (!AskSaveFileSpec(title, proposed, nullptr, kOpenGroupeFileType, chosen, exists))
        return false;
    // The dialog's answer is checked against the disk, so DeleteGroupeFile is not called for a
    // file that is no longer there.
    if (exists && CPFileStream(chosen).Exists())
        TheContainer->DeleteGroupeFile(chosen);
    // A group really made anew is set up at once, as the active group; a file that could not be
    // replaced opens as it was.
    const bool made = !CPFileStream(chosen).Exists();
    // made has to be read after the deletion and before OpenGroupe: once the group is open, the
    // presence of its file no longer tells a new group from an old one.
    if (OpenGroupe(chosen, true) && made && CurrentGroupe != nullptr)
        GetAccountModuleServices().RunGroupSetupAssistant();
    return false;
}

bool VRLContainer::ChooseAndOpenGroupe()
{
    const Str255 title = Str255::FromStringTable(kCommandTitlesList, kTitleOpenGroupe);
    const FourCharCode types[] = {kOpenGroupeFileType};
    CPFileSpec chosen;
    // The 1 is the number of entries in types; the two must change together.
    if (!AskOpenFileSpec(title, nullptr, types, 1, chosen))
        return false;
    return OpenGroupe(chosen, true);
}

// Tries three ways in order and takes the first available: the installed assistant, the account
// module if it offers kNewCompte, then the plain file dialog. The document pointer is only there
// to receive a result and is not read afterwards.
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
    // An empty folder name means there is no documentation folder, and the lookup is then skipped.
    // kManualName has no extension: the type is passed separately, and OpenUserManual adds ".pdf"
    // itself for its alert.
    return folder.name[0] != 0 && MakeFileSpecInFolder(folder, name.GetPtr(), manual, kManualFileType);
}

// False has several causes: no style, no HTML folder, or no page for that style.
// OpenHTMLDocumentation sorts them out for its message.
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
    if (FindUserManual(manual)) {
        OpenWithShell(manual);
        return;
    }
    CPFileSpec folder;
    GetDocumentationFolder(folder);
    ShowMissing(kTextNoManual, std::string(Str255::FromUtf8(kManualName).View()) + ".pdf", ShownPath(folder));
}

void VRLContainer::OpenHTMLDocumentation()
{
    CPFileSpec page;
    if (FindHTMLDocumentation(page)) {
        OpenWithShell(page);
        return;
    }
    // The style is read again to choose the alert: an empty one gets its own text, and otherwise
    // the message names the page and the folder searched.
    const Str255 style = PageStyle();
    if (style.GetLength() == 0) {
        ShowMissing(kTextNoPageStyle, {});
        return;
    }
    CPFileSpec folder;
    GetDocumentationHTMLFolder(folder);
    std::string relative(ExpandStyle(kLocalPagesTemplate, style).View());
    // Gives the page the same slashes as ShownPath gives the folder, so both parts of the message
    // read alike.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    ShowMissing(kTextNoLocalPages, relative, ShownPath(folder));
}

void VRLContainer::OpenOnlineInformation()
{
    const Str255 style = PageStyle();
    if (style.GetLength() == 0) {
        ShowMissing(kTextNoPageStyle, {});
        return;
    }
    const std::string address = GetPublisherPageAddress(kColourPagesAddressSetting);
    // The check is made on the address as set, with its "^1" still in place; the style goes in
    // only afterwards.
    if (!IsWebPageAddress(address)) {
        ShowMissing(kTextNoPageAddress, kColourPagesAddressSetting);
        return;
    }
    port::ShellOpenAddress(std::string(ExpandStyle(address.c_str(), style).View()));
}

// Unlike OpenOnlineInformation, this opens the address as it stands, with no style put in.
void VRLContainer::OpenPublisherPage(std::string_view setting)
{
    const std::string address = GetPublisherPageAddress(setting);
    if (!IsWebPageAddress(address)) {
        ShowMissing(kTextNoPageAddress, setting);
        return;
    }
    port::ShellOpenAddress(address);
}

std::string VRLContainer::GetPublisherPageAddress(std::string_view)
{
    // An empty address fails IsWebPageAddress, so the callers show the alert that names the
    // setting.
    return {};
}
