#pragma once
// The desktop layer of the accounts overview: its frame (menu, keys and toolbar 130, no
// currency list), the four views (header, list, corner button, bottom strip) laid out in the
// frame's client area, and the window shown again rather than rebuilt.

#include "app/VRLMFCModuleWindow.h"
#include "app/VRLUserDizorod.h"

#include <memory>

class VRLMFCUserDizorod;

constexpr int16_t kDizorodResourceId = 130;

// The frame: menu, accelerators and toolbar 130; resizing lays the views out again.
class VRLMFCUserDizorodWindow : public VRLMFCModuleWindow {
public:
    explicit VRLMFCUserDizorodWindow(VRLMFCUserDizorod& module);

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    VRLMFCUserDizorod& mModule;
};

class VRLMFCUserDizorod : public VRLUserDizorod {
public:
    // Frame, views, rows, placement, shown. A frame that failed to load raises code 2 (no view is
    // made on it).
    explicit VRLMFCUserDizorod(VRLUserPreferences* groupe);
    ~VRLMFCUserDizorod() override;

    // The four rectangles (left, top, right, bottom) from a client area of width x height.
    struct ViewRects {
        port::gui::DeviceRect header, display, list, bottom;
    };
    static ViewRects ComputeViewRects(int32_t width, int32_t height);
    void LayoutViews();
    VRLMFCUserDizorodWindow* GetFrame() { return mFrame.get(); }
    // A new preview window of the list's pages, placed in the group's window positions.
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

private:
    std::unique_ptr<VRLMFCUserDizorodWindow> mFrame;
    std::unique_ptr<VRLUserDizorodHeaderView> mHeader;
    std::unique_ptr<VRLUserDizorodListView> mList;
    std::unique_ptr<VRLUserDizorodDisplayView> mDisplay;
    std::unique_ptr<VRLUserDizorodBottomView> mBottom;
};
