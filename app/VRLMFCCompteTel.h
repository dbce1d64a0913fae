#pragma once
// The downloaded-statement window of an account: the frame of kind 1006 with menu, keys and
// toolbar 146 (the cards list on 9202) and the nine panes laid out by ComputeTelViewRects from
// the module's divider position.

#include "app/VRLMFCModuleFrames.h"
#include "app/VRLModuleLayouts.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/views/VRLTelViewDivider.h"

#include <functional>
#include <memory>

class VRLMFCComboControl;
class VRLTelBottomView;
class VRLTelDataListView;
class VRLTelListView;
class VRLTelSoldesView;
class VRLTelViews;

// The divider of the window: a new position lays the window's panes out.
class VRLMFCCompteTelViewDivider : public VRLTelViewDivider {
public:
    VRLMFCCompteTelViewDivider(VRLCompteTel* module, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& frame, uint32_t childId,
                               std::function<void()> layout)
        : VRLTelViewDivider(module, parent, frame, childId), mLayout(std::move(layout))
    {
    }

protected:
    bool PositionChanged() override
    {
        if (!mLayout)
            return false;
        mLayout();
        return true;
    }

private:
    std::function<void()> mLayout;
};

class VRLMFCCompteTel : public VRLCompteTel {
public:
    // Builds the frame and the panes, opens the module and shows the window.
    explicit VRLMFCCompteTel(VRLCompte* compte);
    // Settles and stores the module, then the panes and the frame go.
    ~VRLMFCCompteTel() override;

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;
    void UpdateCardPopup() override;
    // The cards list on the toolbar shows in the card modes only.
    void ShowCardPopup(bool show) override;
    int16_t GetChosenCardPosition() override;

    void LayoutViews();
    VRLMFCResizingFrame& GetFrame() { return *mFrame; }
    const TelViewRects& GetViewRects() const { return mRects; }
    VRLTelDataListView* GetDataList();
    VRLTelListView* GetOperationsList();
    VRLTelBottomView* GetBottom();
    VRLTelSoldesView* GetSoldes();
    VRLTelViewDivider* GetDivider();
    VRLTelViews& GetViews() { return *mViews; }

private:
    std::unique_ptr<VRLMFCResizingFrame> mFrame;
    std::unique_ptr<VRLMFCComboControl> mCards;
    std::unique_ptr<VRLTelViews> mViews;
    TelViewRects mRects;
    bool mOpened = false;
};
