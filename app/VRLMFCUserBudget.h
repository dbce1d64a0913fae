#pragma once
// The budget window of the group: a module frame of kind 1010 with menu, keys and toolbar 137
// (period buttons, copies along a line, the cell notes, the currency list on 9200), a band 30
// pixels high at the top of its client area holding the local buttons 3700 to 3702 and the entry
// field, and the budget's table views below the band.

#include "app/VRLMFCModuleFrames.h"
#include "app/VRLMFCReportViews.h"
#include "modules/reports/budget/VRLUserBudget.h"
#include "modules/reports/budget/VRLUserBudgetEditField.h"
#include "port/gui/ViewWindow.h"

#include <functional>
#include <memory>

constexpr int16_t kUserBudgetResource = 137;
constexpr int16_t kUserBudgetLocalResource = 138;

// The entry field of the band: 336 by 18 pixels, the control's own font. `changed` runs when
// it takes or drops the focus and when a character is typed (the local buttons follow).
class VRLMFCUserBudgetEditField : public VRLUserBudgetEditField {
public:
    VRLMFCUserBudgetEditField(VRLUserBudget& module, port::gui::ViewWindow* parent,
                              std::function<void()> changed);

    ~VRLMFCUserBudgetEditField() override;

    CPFocusHandler* TakeFocus() override;
    CPFocusHandler* DropFocus() override;
    // A character the field put in itself (the decimal comma) counts as typed.
    bool AcceptKey(uint8_t character, int32_t modifiers) override;

private:
    class ReturnKey;
    std::function<void()> mChanged;
    std::unique_ptr<ReturnKey> mReturnKey;
};

class VRLMFCUserBudget : public VRLUserBudget {
public:
    // `registered`: the group has no budget window yet; this one stores its settings.
    VRLMFCUserBudget(VRLUserPreferences* groupe, bool registered);
    ~VRLMFCUserBudget() override;

    VRLMFCResizingFrame& GetFrame() { return *mFrame; }
    VRLMFCUserBudgetEditField* GetEntryField() { return mField.get(); }
    // The band's window, where the local buttons are drawn and clicked.
    port::gui::ViewWindow& GetBand() { return *mBand; }
    // Where the local button of a command lies in the band (3700 to 3702).
    static port::gui::DeviceRect LocalButtonRect(int32_t command);

    VRLListMenuControl* GetDevisePopup() override { return mDevises.get(); }
    void ShowDefault() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

private:
    class LocalBar;
    // The band and the views area after a resize.
    void LayoutViews();

    CPResourceSet_T<WindowPlacementRecord>* mPlacements = nullptr;
    std::unique_ptr<VRLMFCResizingFrame> mFrame;
    std::unique_ptr<VRLMFCComboControl> mDevises;
    std::unique_ptr<LocalBar> mLocalBar;
    std::unique_ptr<port::gui::ViewWindow> mBand;
    std::unique_ptr<port::gui::ViewWindow> mViewsArea;
    std::unique_ptr<VRLMFCUserBudgetEditField> mField;
    std::unique_ptr<VRLMFCReportViews> mViews;
};
