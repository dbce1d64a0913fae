#pragma once
// The frame of every module window: a VRLWindow that loads the menu, accelerators and toolbar of
// its resource id, shows them in the main window while it is the active window (with the
// window list rebuilt in its "Fenêtres" menu), sends its toolbar's buttons to its module and,
// where the toolbar has button 9200, puts the group's currency list in its place.

#include "platform/window/VRLWindow.h"
#include "port/gui/MainFrame.h"

#include <cstdint>
#include <memory>
#include <string>

class VRLModule;

constexpr int32_t kCmdDevisesList = 9200;
constexpr int32_t kDevisesListWidth = 120;

class VRLMFCModuleWindow : public VRLWindow {
public:
    // A missing menu or toolbar writes its trace ("Failed to create IDR_<name> menu\n") and
    // raises code 2 with the general text: no view is made on a frame that did not load.
    VRLMFCModuleWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind,
                       int16_t resourceId, const char* traceName);
    ~VRLMFCModuleWindow() override;

    port::gui::FrameMenu& GetMenu() { return *mMenu; }
    port::gui::FrameToolBar& GetToolBar() { return *mToolBar; }
    bool HasDevisesList() const { return mDevisesList; }
    // The group's currency names in its sorted order, each cut to 31 characters.
    void ReloadDevises();
    // The entry of currency `id` (0 stands for 1); nothing changes for an id the group lacks.
    void SelectDevise(int16_t id);
    // The name of the currency chosen in the list; empty without one.
    std::string GetSelectedDeviseName() const;

    void Activated() override;
    void Deactivated() override;

private:
    class Router;

    int16_t mResourceId;
    std::unique_ptr<port::gui::FrameMenu> mMenu;
    std::unique_ptr<port::gui::FrameToolBar> mToolBar;
    std::unique_ptr<Router> mRouter;
    bool mDevisesList = false;
};
