#pragma once
// The frame of every module window: a VRLWindow that loads the menu, accelerators and toolbar of
// its resource id, shows them in the main window while it is the active window (with the
// window list rebuilt in its "Fenêtres" menu), sends its toolbar's buttons to its module and,
// where the toolbar has button 9200, puts the group's currency list in its place.

#include "platform/window/VRLWindow.h"

#include <cstdint>
#include <memory>

class VRLMFCDevisesComboBox;
class VRLUserPreferences;
class VRLMFCToolBar;
class VRLModule;
namespace port::gui {
class FrameMenu;
}

// The group's window placements (WPOS), where the group's windows keep their places; none before
// the group's sets exist.
CPResourceSet_T<WindowPlacementRecord>* GroupeWindowPlacements(VRLUserPreferences* groupe);

class VRLMFCModuleWindow : public VRLWindow {
public:
    // A missing menu or toolbar writes its trace ("Failed to create IDR_<name> menu\n") and
    // raises code 2 with the general text: no view is made on a frame that did not load.
    VRLMFCModuleWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind,
                       int16_t resourceId, const char* traceName);
    // The same for any owner (a print preview, a small note, a graph): `withToolBar` false gives
    // menu and keys only; `menuId` (0: the resource id) names menu and keys apart from the toolbar.
    VRLMFCModuleWindow(CPWindowOwner& owner, CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind,
                       int16_t resourceId, const char* traceName, bool withToolBar, int16_t menuId = 0);
    ~VRLMFCModuleWindow() override;

    port::gui::FrameMenu& GetMenu() { return *mMenu; }
    VRLMFCToolBar& GetToolBar() { return *mToolBar; }
    bool HasToolBar() const { return mToolBar != nullptr; }
    int16_t GetResourceId() const { return mResourceId; }
    int16_t GetMenuId() const { return mMenuId; }
    // The currency list on the toolbar's button 9200; none without the button.
    VRLMFCDevisesComboBox* GetDevisesComboBox() { return mDevises.get(); }

    void Activated() override;
    void Deactivated() override;

protected:
    // Whether the main window shows a menu of this window's now. Another window activated
    // before this one is told it is no longer active keeps its menu.
    virtual bool ShowsOwnMenu() const;

private:
    int16_t mResourceId;
    int16_t mMenuId;
    std::unique_ptr<port::gui::FrameMenu> mMenu;
    std::unique_ptr<VRLMFCToolBar> mToolBar;
    std::unique_ptr<VRLMFCDevisesComboBox> mDevises;
};
