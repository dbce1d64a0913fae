/*
 * Builds the accounts overview as one frame with four child views, and keeps the views in step
 * with the frame's client area. The constructor makes the frame first, hands it to the module as
 * its window, creates the views on its content, then opens the module and lays everything out. A
 * resize comes back through ContentResized into LayoutViews, which takes its places from
 * ComputeViewRects, as the constructor does for the initial ones. The destructor goes the other
 * way, views before frame.
 */
#include "app/VRLMFCUserDizorod.h"

#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLUserDizorodBottomView.h"
#include "app/VRLUserDizorodDisplayView.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPException.h"
#include "model/group/VRLUserPreferences.h"
#include "resources/MenuResources.h"

#include <cstdio>

namespace {

constexpr int32_t kBandHeight = 16;
constexpr int32_t kCornerWidth = 17;
constexpr int16_t kDizorodFirstTop = 10;
constexpr int16_t kDizorodFirstLeft = 10;
constexpr int16_t kFirstWidth = 760;
constexpr int16_t kFirstHeight = 360;

} // namespace

VRLMFCUserDizorodWindow::VRLMFCUserDizorodWindow(VRLMFCUserDizorod& module)
    : VRLMFCModuleWindow(module, GroupeWindowPlacements(module.GetGroupe()), kDizorodWindowKind,
                         kDizorodResourceId, "USER"),
      mModule(module)
{
    // Throwing here leaves the module's mFrame empty and sends control to the catch block of the
    // module's constructor, which clears the group's slot.
    if (FindAcceleratorTable(kDizorodResourceId) == nullptr) {
        std::fprintf(stderr, "Failed to create user accel table\n");
        CloseWithoutSaving();
        throw CPException(2, kErrorTextList, kTextGeneralError);
    }
}

void VRLMFCUserDizorodWindow::ContentResized(int32_t, int32_t)
{
    // The size arguments are ignored because LayoutViews reads the client area itself. A resize
    // that arrives before the four views exist has no effect.
    mModule.LayoutViews();
}

VRLMFCUserDizorod::ViewRects VRLMFCUserDizorod::ComputeViewRects(int32_t width, int32_t height)
{
    const int32_t left = -1;
    const int32_t top = -1;
    ViewRects rects;
    // For a client area of 760 x 360 the header is (-1, -1, 744, 15), the corner (743, -1, 760,
    // 15), the list (-1, 15, 760, 344) and the bottom strip (-1, 344, 760, 360). The corner
    // overlaps the header by one pixel.
    rects.header = {left, top, width - kBandHeight, top + kBandHeight};
    rects.display = {width - kCornerWidth, top, width, top + kBandHeight};
    rects.list = {left, top + kBandHeight, width, height - kBandHeight};
    rects.bottom = {left, height - kBandHeight, width, height};
    return rects;
}

VRLMFCUserDizorod::VRLMFCUserDizorod(VRLUserPreferences* groupe) : VRLUserDizorod(groupe)
{
    try {
        // A constructor that throws never reaches its own destructor, so the slot has to be
        // cleared in the catch block, or the group would keep a pointer to a destroyed object.
        mFrame = std::make_unique<VRLMFCUserDizorodWindow>(*this);
    } catch (...) {
        // No view on a frame that did not load; the group keeps no half-built overview.
        if (groupe->GetModuleSlot(GroupeModuleSlot::kDizorod) == this)
            groupe->SetModuleSlot(GroupeModuleSlot::kDizorod, nullptr);
        throw;
    }
    SetWindow(mFrame.get());
    // Room for the default columns; a placement stored for the overview replaces it.
    mFrame->MoveWindowTo(kDizorodFirstLeft, kDizorodFirstTop, kFirstWidth, kFirstHeight);
    port::gui::ViewWindow* content = &mFrame->GetContent();
    const ViewRects rects = ComputeViewRects(content->ClientWidth(), content->ClientHeight());
    mHeader = std::make_unique<VRLUserDizorodHeaderView>(*this, content, rects.header, 1);
    mList = std::make_unique<VRLUserDizorodListView>(*this, content, rects.list, 2);
    mDisplay = std::make_unique<VRLUserDizorodDisplayView>(*this, content, rects.display, 3);
    mBottom = std::make_unique<VRLUserDizorodBottomView>(*this, content, rects.bottom, 4);
    Open();
    // The views were created for the default frame size, so they are placed again from the client
    // area the frame has after Open.
    LayoutViews();
    mList->ScrollToTop();
    mFrame->ShowAndActivate();
    // The frame may have become active before it had its title.
    if (TheMainFrame != nullptr)
        TheMainFrame->UpdateTitle();
}

VRLMFCUserDizorod::~VRLMFCUserDizorod()
{
    // The views first (the header stores its layout), then the frame with its placement.
    mBottom.reset();
    mDisplay.reset();
    mList.reset();
    mHeader.reset();
    if (mFrame) {
        // The module lets go of its window first, so it holds no pointer to the frame while that
        // closes and is destroyed.
        SetWindow(nullptr);
        mFrame->Close();
        mFrame.reset();
    }
}

CPPrintPreview* VRLMFCUserDizorod::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, GroupeWindowPlacements(GetGroupe()));
}

void VRLMFCUserDizorod::LayoutViews()
{
    if (!mFrame || !mList || !mHeader || !mDisplay || !mBottom)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const ViewRects rects = ComputeViewRects(content.ClientWidth(), content.ClientHeight());
    auto place = [](CPPane& pane, const port::gui::DeviceRect& rect) {
        // DeviceRect runs left, top, right, bottom, while Rect takes top, left, bottom, right in
        // 16 bits, hence the swapped order and the casts.
        pane.SetFrame(Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)},
                      true);
    };
    place(*mHeader, rects.header);
    place(*mList, rects.list);
    place(*mDisplay, rects.display);
    place(*mBottom, rects.bottom);
    mHeader->FitToWidth();
}
