#pragma once
// The bar between the statement lines and the operations: a drag shares the window's height
// between them, each keeping 50 pixels. The divider's position is the module's (the height of
// the lines list, 150 when none is stored); the window lays its panes out from it, so that the
// position stored is the one shown, at every drag and every opening.

#include "ui/views/CPViewDivider.h"

class VRLCompteTel;

constexpr int16_t kTelDividerDefault = 150;
constexpr int32_t kTelDividerMinimum = 50;

class VRLTelViewDivider : public CPViewDivider {
public:
    VRLTelViewDivider(VRLCompteTel* module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                      uint32_t childId);
    ~VRLTelViewDivider() override;

    CPPane* GetFirstPane() override;
    CPPane* GetSecondPane() override;
    int32_t GetFirstMinimum() override { return kTelDividerMinimum; }
    int32_t GetSecondMinimum() override { return kTelDividerMinimum; }
    // The module's position (0 or less reads 150).
    int32_t GetFirstSize() override;
    // Stores the position in the module, then lays the panes out (PositionChanged); without a
    // window to do it, the panes move as any divider moves them.
    void SetFirstSize(int32_t size) override;

protected:
    // The window lays its panes out again; false: nobody did, the divider moves the panes.
    virtual bool PositionChanged() { return false; }

private:
    VRLCompteTel* mModule;
};
