#pragma once
// The group's cash-flow window: frame 134 (menu, keys, toolbar with the group buttons, the period
// buttons and the currency list on 9200), the header strip and the scroller holding the ruler and
// the chart, laid out by ComputeUserTresorPaneRects whenever the frame is resized.

#include "modules/treasury/VRLUserTresor.h"

#include <memory>

class VRLMFCResizingFrame;
class VRLMFCComboControl;

class VRLMFCUserTresor : public VRLUserTresor {
public:
    // `owner`: the group's own module (a window opened with Shift is not).
    VRLMFCUserTresor(VRLUserPreferences* groupe, bool owner);
    ~VRLMFCUserTresor() override;

    VRLMFCResizingFrame* GetFrame() { return mFrame.get(); }
    void LayoutPanes(bool redraw) override;
    FourCharCode GetToolbarDevise() override;
    void ShowToolbarDevise(FourCharCode code) override;
    void ShowDefault() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

private:
    std::unique_ptr<VRLMFCResizingFrame> mFrame;
    std::unique_ptr<VRLMFCComboControl> mDevises;
    bool mLayingOut = false;
};
