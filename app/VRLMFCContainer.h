#pragma once
// The container as the desktop program has it: it makes the group and account documents with
// windows, opens a file by its type, copies, exchanges and deletes document files together with
// their ".RSC" companion, keeps the window list of the "Fenêtres" menu and answers its commands,
// and closes the group when the main window closes.

#include "platform/win/VRLWinContainer.h"

#include <cstdint>
#include <string>
#include <string_view>

class VRLModuleWindow;
namespace port::gui {
class FrameMenu;
}

// The window-list commands: 9310 names the first listed window, 9311 and on the others.
constexpr int32_t kCmdFirstListedWindow = 9309;

// True when another open of the file (in this program or another) holds it exclusively.
bool IsFileInUse(const CPFileSpec& file);

class VRLMFCContainer : public VRLWinContainer {
public:
    VRLMFCContainer();

    // Refuses a group file in use elsewhere (alert 35119, then code 2).
    VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew) override;
    bool ChooseAndOpenCompte() override;
    // ".GDC" opens as the active group (recorded as last), ".CPT" as an account; any other
    // type (letters of either case) opens nothing.
    virtual bool OpenDocumentFile(const CPFileSpec& file);
    virtual bool OpenCompteFile(const CPFileSpec& file);
    // Opens an account of the open group (opening the last group first when none is); an
    // account already open comes forward and the answer is false.
    virtual bool OpenCompte(const CPFileSpec& file, VRLCompte*& document);
    // A new account file with windows. Refuses the file of an open account and a file in use;
    // replaces both files of an account at that place or neither.
    bool CreateCompteDocument(const CPFileSpec& file, VRLCompte*& document) override;

    // Document files with their ".RSC" companion: both or neither; failures are shown.
    bool CopyGroupeFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName) override;
    bool ExchangeGroupeFiles(const CPFileSpec& first, const CPFileSpec& second) override;
    bool DeleteGroupeFile(const CPFileSpec& file) override;
    bool CopyDocumentFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName) override;
    bool ExchangeDocumentFiles(const CPFileSpec& first, const CPFileSpec& second) override;
    bool DeleteDocumentFile(const CPFileSpec& file) override;

    // The example group: made in "Exemples" with the four default accounts when it is missing,
    // then opened without being recorded as the last group.
    bool OpenExampleGroupe() override;
    // A kind whose folder holds no template says so (35150, the folder named) instead of
    // showing an empty chooser.
    using VRLContainer::ChooseModeleFile;
    bool ChooseModeleFile(ModeleKind kind, CPFileSpec& file, const Str255& title) override;
    virtual void CloseGroupeAtExit();

    void RemoveWindow(VRLModuleWindow* window) override;
    // Rebuilds the window list after item 9310 of the "Fenêtres" pop-up of `menu` and
    // remembers `window` as the checked one.
    void UpdateWindowsMenu(port::gui::FrameMenu* menu, VRLModuleWindow* window);
    // The window list again as the pop-up of `menu` opens, when it is the "Fenêtres" one: each
    // item reads its window's title now (a window is titled after it was listed), the checked
    // window kept.
    void WindowsMenuOpening(port::gui::FrameMenu& menu, int32_t popup);
    // Command 9301, while a group is open: the one euro converter.
    void ShowEuroConverter() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // The publisher's pages of the "?" menu: the profile's strings of section "Web"
    // ("UpdatesAddress", "DeveloperAddress", "OnlineInformationAddress"), empty by default.
    std::string GetPublisherPageAddress(std::string_view setting) override;

private:
    VRLModuleWindow* mCheckedWindow = nullptr;
};
