#pragma once
// A list of a module toolbar as the modules read it: items counted from 1, 0 for none.

#include "modules/register/VRLCompteList.h"
#include "port/gui/MainFrame.h"

#include <cstdint>

class VRLMFCComboControl : public VRLListMenuControl {
public:
    // The bar is not owned and outlives the control.
    VRLMFCComboControl(port::gui::FrameToolBar& bar, int32_t command) : mBar(bar), mCommand(command) {}

    int32_t GetSelectedItem() override { return mBar.SelectedComboEntry(mCommand) + 1; }
    void SelectItem(int32_t item) override { mBar.SelectComboEntry(mCommand, item >= 1 ? item - 1 : -1); }

private:
    port::gui::FrameToolBar& mBar;
    int32_t mCommand;
};
