#pragma once
// The window of an account's register: a module frame of kind 1000 with menu, keys and toolbar
// 141 (menu and keys 142 for a securities account), the currency list and the quick-search
// field on its toolbar, and the register's six panes laid out over its client area.

#include "app/VRLMFCModuleWindow.h"
#include "modules/register/VRLWinCompteList.h"
#include "port/gui/ViewWindow.h"

#include <array>
#include <memory>
#include <vector>

class CPPane;
namespace port::gui {
class FrameMenu;
}

constexpr int16_t kCompteListResource = 141;
constexpr int16_t kCompteListTitresResource = 142;
constexpr int32_t kQuickSearchWidth = 100;

// Pane numbers and the order of their rectangles.
enum CompteListPane { kPaneSoldes, kPaneList, kPaneHeader, kPaneDisplay, kPaneTotaux, kPaneBottom };

// The six rectangles of a client area W x H, as (left, top, right, bottom).
std::array<port::gui::DeviceRect, 6> ComputeCompteListRects(int32_t width, int32_t height, bool soldesShown,
                                                            bool totauxShown);

class VRLMFCCompteListWindow : public VRLMFCModuleWindow {
public:
    VRLMFCCompteListWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions, bool titres);
    ~VRLMFCCompteListWindow() override;

    void Activated() override;
    // The "Liste" menu of a securities account (142) or of another (141); the keys stay.
    void SelectModuleMenu(bool titres);
    port::gui::FrameMenu& GetShownMenu();
    int16_t GetAccelerators() const { return mAccelerators; }

protected:
    bool ShowsOwnMenu() const override;

private:
    std::unique_ptr<port::gui::FrameMenu> mTitresMenu;
    bool mTitresShown = false;
    int16_t mAccelerators;
};

class VRLMFCCompteList : public VRLWinCompteList, private port::gui::WindowHandler {
public:
    explicit VRLMFCCompteList(VRLCompte* compte);
    ~VRLMFCCompteList() override;

    void OpenWindow() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void ShowDefault() override;
    VRLListMenuControl* GetDeviseMenuControl() override;
    // The register's pages in a preview window of their own.
    bool CanShowPrintPreview() override { return true; }
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

    VRLMFCCompteListWindow& GetFrame() { return *mFrame; }
    const std::array<port::gui::DeviceRect, 6>& GetPaneRects() const { return mRects; }
    void ComputeViewRects();
    void LayoutViews();
    // The quick search of the toolbar's field.
    void QuickSearch();

protected:
    void PanesChanged() override;

private:
    void Resized(int32_t width, int32_t height) override;

    std::unique_ptr<VRLMFCCompteListWindow> mFrame;
    std::vector<std::unique_ptr<CPPane>> mPanes;
    std::unique_ptr<VRLListMenuControl> mDevises;
    std::array<port::gui::DeviceRect, 6> mRects{};
    bool mStoredChoices = false;
};
