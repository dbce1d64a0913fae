#pragma once
// The desktop layer of the group schedule: its frame (menu, keys and toolbar 155, no currency
// list, placement record 1029 in the group) and the calendar view over the whole client area.

#include "app/VRLMFCModuleWindow.h"
#include "app/calendar/VRLUserEcheancier.h"
#include "app/calendar/VRLUserEcheancierView.h"

#include <memory>

class VRLMFCUserEcheancier;

constexpr int16_t kEcheancierResourceId = 155;
constexpr int32_t kCmdEcheancier = 2009;

class VRLMFCUserEcheancierWindow : public VRLMFCModuleWindow {
public:
    explicit VRLMFCUserEcheancierWindow(VRLMFCUserEcheancier& module);

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    VRLMFCUserEcheancier& mModule;
};

class VRLMFCUserEcheancier : public VRLUserEcheancier {
public:
    // Frame, view, items, title, placement, shown. A frame that failed to load raises code 2 and
    // the group keeps no half-built schedule.
    VRLMFCUserEcheancier(VRLUserPreferences* groupe, bool registered);
    ~VRLMFCUserEcheancier() override;

    VRLMFCUserEcheancierWindow* GetFrame() { return mFrame.get(); }
    VRLUserEcheancierView* GetCalendarView() { return mView.get(); }
    // The calendar over the frame's whole client area.
    void LayoutViews();
    // The window lists and the main window's title follow the new title.
    void UpdateTitle() override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

private:
    std::unique_ptr<VRLMFCUserEcheancierWindow> mFrame;
    std::unique_ptr<VRLUserEcheancierView> mView;
};
