/*
 * Ties a module window's menu and toolbar to its activation. The constructor loads both or raises,
 * Activated hands them to the main frame, and Deactivated and the destructor give the frame its
 * own back. The main frame holds plain pointers to what this window owns, so they must be
 * withdrawn before the window goes.
 */
#include "app/VRLMFCModuleWindow.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/CPException.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/VRLModule.h"
#include "port/gui/MainFrame.h"
#include "resources/MenuResources.h"

#include <cstdio>
#include <string>

namespace {

// Does not return. For "VRL_DETAIL" and "menu" the trace reads "Failed to create IDR_VRL_DETAIL
// menu".
[[noreturn]] void FailToCreate(const char* traceName, const char* what)
{
    std::fprintf(stderr, "%s",
                 (std::string("Failed to create IDR_") + traceName + " " + what + "\n").c_str());
    throw CPException(2, kErrorTextList, kTextGeneralError);
}

} // namespace

CPResourceSet_T<WindowPlacementRecord>* GroupeWindowPlacements(VRLUserPreferences* groupe)
{
    // A missing group, missing sets or a missing placement set all come out as null.
    VRLUserRecordSets* sets = groupe != nullptr ? groupe->GetRecordSets() : nullptr;
    return sets != nullptr ? sets->windowPlacements.get() : nullptr;
}

VRLMFCModuleWindow::VRLMFCModuleWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions,
                                       int16_t kind, int16_t resourceId, const char* traceName)
    : VRLMFCModuleWindow(static_cast<CPWindowOwner&>(module), positions, kind, resourceId, traceName, true)
{
}

VRLMFCModuleWindow::VRLMFCModuleWindow(CPWindowOwner& owner,
                                       CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind,
                                       int16_t resourceId, const char* traceName, bool withToolBar,
                                       int16_t menuId)
    : VRLWindow(&owner, positions, kind), mResourceId(resourceId), mMenuId(menuId != 0 ? menuId : resourceId)
{
    const MenuResource* menu = FindMenuResource(mMenuId);
    if (menu == nullptr) {
        // The exception leaves a constructor, so this class's destructor will not run; the window
        // is closed here first.
        CloseWithoutSaving();
        FailToCreate(traceName, "menu");
    }
    mMenu = std::make_unique<port::gui::FrameMenu>(*menu);
    if (!withToolBar)
        return;
    // The toolbar follows the resource id, not the menu id: with resource 300 and menu 149, bar
    // 300 is shown with menu and keys 149. Windows that returned above have no bar, so callers
    // check HasToolBar before GetToolBar.
    mToolBar = VRLMFCToolBar::Make(resourceId, owner);
    if (!mToolBar) {
        CloseWithoutSaving();
        FailToCreate(traceName, "toolbar");
    }
    mDevises = mToolBar->MakeDevisesComboBox();
}

VRLMFCModuleWindow::~VRLMFCModuleWindow()
{
    // The window's own menu leaves the main window before it goes.
    if (TheMainFrame != nullptr && mMenu && TheMainFrame->GetFrame().GetMenu() == mMenu.get())
        TheMainFrame->ShowDefaultMenu();
}

void VRLMFCModuleWindow::Activated()
{
    VRLWindow::Activated();
    // The window list is rebuilt before the menu is shown.
    if (TheApp != nullptr)
        TheApp->UpdateWindowsMenu(mMenu.get(), this);
    if (TheMainFrame != nullptr) {
        TheMainFrame->ShowModuleMenu(mMenu.get(), mMenuId);
        if (mToolBar)
            TheMainFrame->ShowToolBar(&mToolBar->GetBar());
        else
            TheMainFrame->ShowDefaultToolBar();
        TheMainFrame->UpdateTitle();
    }
}

bool VRLMFCModuleWindow::ShowsOwnMenu() const
{
    return TheMainFrame != nullptr && TheMainFrame->GetFrame().GetMenu() == mMenu.get();
}

void VRLMFCModuleWindow::Deactivated()
{
    // Remembered before the defaults are put back, because ShowsOwnMenu would answer false
    // afterwards and the title below would stay stale. When another window has already shown its
    // menu, this is false and that window's menu, bar and title are left alone.
    const bool shown = TheMainFrame != nullptr && ShowsOwnMenu();
    if (shown) {
        TheMainFrame->ShowDefaultToolBar();
        TheMainFrame->ShowDefaultMenu();
    }
    VRLWindow::Deactivated();
    if (shown)
        TheMainFrame->UpdateTitle();
}
