#pragma once
// The cash-flow window of an account: frame 145 (menu, keys, toolbar with the period buttons and
// the currency list on 9200) and the ten panes of the module, laid out by ComputeTresorViewRects
// whenever the frame is resized, the simulations are shown or hidden or the divider moves.

#include "modules/treasury/VRLCompteTresor.h"

#include <memory>

class VRLMFCResizingFrame;
class VRLMFCComboControl;

// The currency chosen in a cash-flow window's toolbar list (`fallback` without a list or a group;
// 0 for no choice), and the list showing a currency.
FourCharCode TresorToolbarDevise(VRLMFCComboControl* list, FourCharCode fallback);
void ShowTresorToolbarDevise(VRLMFCComboControl* list, FourCharCode code);

class VRLMFCCompteTresor : public VRLCompteTresor {
public:
    // Builds the frame and the panes, then opens the window. `owner`: the account's own module.
    VRLMFCCompteTresor(VRLCompte* compte, bool owner);
    ~VRLMFCCompteTresor() override;

    VRLMFCResizingFrame* GetFrame() { return mFrame.get(); }
    void LayoutPanes(bool redraw) override;
    FourCharCode GetToolbarDevise() override;
    void ShowToolbarDevise(FourCharCode code) override;
    void ShowDefault() override;
    bool Close() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

private:
    void BuildPanes();
    void DeletePanes();

    std::unique_ptr<VRLMFCResizingFrame> mFrame;
    std::unique_ptr<VRLMFCComboControl> mDevises;
    bool mClosed = false;
    bool mLayingOut = false;
};
