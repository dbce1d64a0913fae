/*
 * Runs the group cash-flow window: a frame with a header strip above a scroller that holds the
 * ruler and the chart. The constructor creates the frame, then the panes, restores the stored
 * position and opens the module. It does not assign the new panes itself; LayoutPanes and the
 * destructor reach them through mHeader, mScroller, mRule and mChart. Resizing recomputes the
 * curve and lays the panes out again, and commands not answered here go to the base class and then
 * to the container.
 */
#include "app/VRLMFCUserTresor.h"

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLModuleLayouts.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/treasury/VRLCompteTresorView.h"

namespace {

constexpr int32_t kUserTresorDefaultWidth = 760;
constexpr int32_t kUserTresorDefaultHeight = 420;

// These are the child numbers given to the panes, counting up from 1 to 4. Header and scroller sit
// on the frame's content, chart and ruler inside the scroller's window.
enum UserTresorPane : uint32_t {
    kPaneHeader = 1,
    kPaneScroller,
    kPaneChart,
    kPaneRule,
};

Rect ToRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

port::gui::DeviceRect Interior(port::gui::ViewWindow& window)
{
    return {0, 0, window.ClientWidth(), window.ClientHeight()};
}

} // namespace

VRLMFCUserTresor::VRLMFCUserTresor(VRLUserPreferences* groupe, bool owner) : VRLUserTresor(groupe, owner)
{
    try {
        mFrame = std::make_unique<VRLMFCResizingFrame>(ModuleFrame::kUserTresor, *this,
                                                     GroupeWindowPlacements(groupe), [this] {
                                                         // The curve is recomputed before the layout, so the
                                                         // redraw that goes with the layout already shows the
                                                         // new one.
                                                         RecomputeCurve();
                                                         LayoutPanes(true);
                                                     });
    } catch (...) {
        // Only the group's own window may clear the slot. A further window that fails to load must
        // leave the registered one in place.
        if (owner && groupe->GetModuleSlot(GroupeModuleSlot::kTresor) == this)
            groupe->SetModuleSlot(GroupeModuleSlot::kTresor, nullptr);
        throw;
    }
    SetWindow(mFrame.get());
    // mDevises stays null when the toolbar has no currency list, and the two toolbar currency
    // methods then pass that null on.
    if (mFrame->GetDevisesComboBox() != nullptr)
        mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    mFrame->MoveWindowTo(0, 0, kUserTresorDefaultWidth, kUserTresorDefaultHeight);
    port::gui::ViewWindow& content = mFrame->GetContent();
    const UserTresorPaneRects rects = ComputeUserTresorPaneRects(Interior(content));
    new VRLUserTresorHeaderView(*groupe, *this, &content, rects.header, kPaneHeader);
    auto* scroller = new VRLUserTresorScrollView(*groupe, *this, &content, rects.scroller, kPaneScroller);
    // The split uses the scroller's own client area, so these rectangles start at 0, 0 inside it.
    // Entry 0 is the ruler and entry 1 the chart.
    const auto inside = SplitTresorScroller(Interior(scroller->GetViewWindow()));
    new VRLUserTresorView(*groupe, *this, &scroller->GetViewWindow(), inside[1], kPaneChart);
    new VRLUserTresorRuleView(*groupe, *this, &scroller->GetViewWindow(), inside[0], kPaneRule);
    // The stored position comes after the default size so that it wins. The panes are then fitted
    // to the resulting size without drawing, and once more with drawing after OpenWindow.
    mFrame->RestorePosition();
    LayoutPanes(false);
    OpenWindow();
    LayoutPanes(true);
    mFrame->ShowAndActivate();
    UpdateMainTitle();
}

VRLMFCUserTresor::~VRLMFCUserTresor()
{
    // Ruler and chart live in the scroller's window, so they go before the scroller, and the frame
    // that carries everything goes last.
    delete mRule;
    delete mChart;
    delete mScroller;
    delete mHeader;
    mDevises.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

void VRLMFCUserTresor::LayoutPanes(bool redraw)
{
    // The mLayingOut flag drops a call that comes back while panes are being moved. Header and
    // scroller must exist, whereas ruler and chart are tested one by one further down.
    if (!mFrame || mHeader == nullptr || mScroller == nullptr || mLayingOut)
        return;
    mLayingOut = true;
    const UserTresorPaneRects rects = ComputeUserTresorPaneRects(Interior(mFrame->GetContent()));
    mHeader->SetFrame(ToRect(rects.header), redraw);
    mScroller->SetFrame(ToRect(rects.scroller), redraw);
    // The scroller is brought up to date before its client area is measured, since the places of
    // ruler and chart depend on that size.
    mScroller->Update();
    const auto inside = SplitTresorScroller(Interior(mScroller->GetViewWindow()));
    if (mRule != nullptr)
        mRule->SetFrame(ToRect(inside[0]), redraw);
    if (mChart != nullptr)
        mChart->SetFrame(ToRect(inside[1]), redraw);
    mLayingOut = false;
}

FourCharCode VRLMFCUserTresor::GetToolbarDevise()
{
    return TresorToolbarDevise(mDevises.get(), GetDevise());
}

void VRLMFCUserTresor::ShowToolbarDevise(FourCharCode code)
{
    ShowTresorToolbarDevise(mDevises.get(), code);
}

void VRLMFCUserTresor::ShowDefault()
{
    // The list is reloaded before the base class step, so a currency shown by that step meets the
    // fresh entries.
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLUserTresor::ShowDefault();
}

// 2011 shows checked while this window is the active one; it goes on to the group.
bool VRLMFCUserTresor::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdOpenUserTresor) {
        if (enabled != nullptr)
            *enabled = true;
        if (checked != nullptr)
            *checked = IsWindowActive();
        return true;
    }
    return VRLUserTresor::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCUserTresor::ObeyCommand(int32_t command)
{
    return VRLUserTresor::ObeyCommand(command) || ContainerObeyCommand(command);
}

CPPrintPreview* VRLMFCUserTresor::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, GroupeWindowPlacements(GetGroupe()));
}
