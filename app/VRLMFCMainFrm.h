#pragma once
// The one main window of the desktop program: the multiple-document frame with the menu,
// accelerators and toolbar of resource 128. It shows either its own toolbar and menu or those
// of the active module window, passes every command to the active module window, then the
// container, then the application, keeps its placement in the profile ("2.0", "App_Window")
// and closes the documents when it closes.

#include "port/gui/MainFrame.h"

#include <cstdint>
#include <memory>
#include <string>

class VRLMFCApp;
class CPMenuBar;

constexpr int16_t kMainFrameResource = 128;
constexpr int32_t kLastFrameCommand = 57644;

class VRLMFCMainFrm : public port::gui::CommandRouter {
public:
    explicit VRLMFCMainFrm(VRLMFCApp& app);
    ~VRLMFCMainFrm() override;
    VRLMFCMainFrm(const VRLMFCMainFrm&) = delete;
    VRLMFCMainFrm& operator=(const VRLMFCMainFrm&) = delete;

    // Loads menu, accelerators and toolbar 128 and the title; false when one is missing.
    bool LoadFrame();
    port::gui::MainFrame& GetFrame() { return *mFrame; }
    port::gui::FrameMenu& GetOwnMenu() { return *mMenu; }

    // The toolbar shown in place of the one shown before; the frame's own one again.
    void ShowToolBar(port::gui::FrameToolBar* bar);
    void ShowDefaultToolBar();
    // The menu and keys of the active module window; the frame's own ones again.
    void ShowModuleMenu(port::gui::FrameMenu* menu, int16_t accelerators);
    void ShowDefaultMenu();
    // String 128, then " - " and the active window's title when there is one.
    void UpdateTitle();

    // The 44-byte placement in the profile; RestorePlacement answers false (and changes
    // nothing) for a missing value, a shorter one or one whose length word is not 44.
    void SavePlacement();
    bool RestorePlacement();
    // Closes every account, then the group, stores the placement and ends the program's loop.
    void OnClose();

    bool CommandStatus(int32_t command, bool& enabled, bool& checked) override;
    void ObeyCommand(int32_t command) override;
    bool CommandToolTip(int32_t command, std::string& text) override;

private:
    VRLMFCApp& mApp;
    std::unique_ptr<port::gui::MainFrame> mFrame;
    std::unique_ptr<port::gui::FrameMenu> mMenu;
    std::unique_ptr<port::gui::FrameToolBar> mToolBar;
    std::unique_ptr<CPMenuBar> mMenuBar;
    bool mClosed = false;
};

// The main window; none before the application makes it.
extern VRLMFCMainFrm* TheMainFrame;
