/*
 * Runs the cash-flow window of an account, from its frame and panes to its toolbar currency list.
 * The constructor makes the frame, hangs ten panes in it and lays them out; later resizes come
 * back through the frame's callback to LayoutPanes, which computes the rectangles anew from the
 * client size, the divider position and whether the simulations are shown. Commands go to the
 * module first and to the container when it does not take them. Teardown goes inwards out: window
 * closed, panes deleted, frame released last.
 */
#include "app/VRLMFCCompteTresor.h"

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLModuleLayouts.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorSimuViews.h"

namespace {

constexpr int32_t kCompteTresorDefaultWidth = 760;
constexpr int32_t kCompteTresorDefaultHeight = 520;

enum TresorPane : uint32_t {
    kPaneHeader = 1,
    kPaneScroller,
    kPaneChart,
    kPaneRule,
    kPaneFiller,
    kPaneDivider,
    kPaneSimuHeader,
    kPaneSimuDisplay,
    kPaneSimuList,
    kPaneBottom,
};

// The sides are reordered as well as narrowed to 16 bits: left 0, top 10, right 760, bottom 50
// becomes {10, 0, 50, 760}.
Rect ToRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

port::gui::DeviceRect Interior(port::gui::ViewWindow& window)
{
    return {0, 0, window.ClientWidth(), window.ClientHeight()};
}

} // namespace

VRLMFCCompteTresor::VRLMFCCompteTresor(VRLCompte* compte, bool owner) : VRLCompteTresor(compte, owner)
{
    // The curve is recomputed before the panes are placed, so the chart redraws with current data.
    // A callback that comes before the panes exist places nothing, as LayoutPanes returns early.
    mFrame = std::make_unique<VRLMFCResizingFrame>(ModuleFrame::kCompteTresor, *this,
                                                 &AccountPlacements(*compte), [this] {
                                                     RecomputeCurve();
                                                     LayoutPanes(true);
                                                 });
    // The module gets a plain pointer; mFrame keeps the ownership, so the destructor has to clear
    // this pointer before it releases the frame.
    SetWindow(mFrame.get());
    // Without a currency list in the toolbar mDevises stays null, which the two toolbar functions
    // below accept.
    if (mFrame->GetDevisesComboBox() != nullptr)
        mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    // The frame is sized before BuildPanes because the first rectangles are computed from its
    // client area. RestorePosition can change that area, hence the second layout, without redraw,
    // before the window opens.
    mFrame->MoveWindowTo(0, 0, kCompteTresorDefaultWidth, kCompteTresorDefaultHeight);
    BuildPanes();
    mFrame->RestorePosition();
    LayoutPanes(false);
    OpenWindow();
    LayoutPanes(true);
    mFrame->ShowAndActivate();
    UpdateMainTitle();
}

VRLMFCCompteTresor::~VRLMFCCompteTresor()
{
    // Close may already have closed the window; mClosed keeps this from happening twice.
    if (!mClosed)
        CloseWindow();
    // The panes live in the frame's windows, so they go while the frame still exists.
    DeletePanes();
    mDevises.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

// The new panes are not stored here: the other methods reach them through the module's own
// pointers, such as mHeader and mChart.
void VRLMFCCompteTresor::BuildPanes()
{
    VRLCompte& compte = *GetCompte();
    port::gui::ViewWindow& content = mFrame->GetContent();
    const TresorViewRects rects =
        ComputeTresorViewRects(Interior(content), GetDividerPosition(), AreSimulationsShown());
    new VRLCompteTresorHeaderView(compte, *this, &content, rects.header, kPaneHeader);
    auto* scroller = new VRLCompteTresorScrollView(compte, *this, &content, rects.scroller, kPaneScroller);
    // The ruler and the chart are children of the scroller, so their rectangles are relative to
    // its interior, not to the frame's content: inside[0] is the ruler, inside[1] the chart.
    const auto inside = SplitTresorScroller(Interior(scroller->GetViewWindow()));
    new VRLCompteTresorView(compte, *this, &scroller->GetViewWindow(), inside[1], kPaneChart);
    new VRLCompteTresorRuleView(compte, *this, &scroller->GetViewWindow(), inside[0], kPaneRule);
    new VRLCompteTresorFillerView(*this, &content, rects.filler, kPaneFiller);
    new VRLCompteTresorViewDivider(*this, &content, rects.divider, kPaneDivider);
    new VRLTresorSimuHeaderView(compte, *this, &content, rects.simuHeader, kPaneSimuHeader);
    new VRLTresorSimuDisplayView(compte, *this, &content, rects.simuDisplay, kPaneSimuDisplay);
    new VRLTresorSimuListView(compte, *this, &content, rects.simuList, kPaneSimuList);
    new VRLTresorSimuBottomView(compte, *this, &content, rects.bottom, kPaneBottom);
}

// Each pane's destructor clears the module's pointer to it; the scroller's children go first.
void VRLMFCCompteTresor::DeletePanes()
{
    delete mSimuBottom;
    delete mSimuList;
    delete mSimuDisplay;
    delete mSimuHeader;
    delete mDivider;
    delete mFiller;
    delete mRule;
    delete mChart;
    delete mScroller;
    delete mHeader;
}

void VRLMFCCompteTresor::LayoutPanes(bool redraw)
{
    // mLayingOut stops a nested call, should placing a pane or updating the scroller's bars lead
    // back here.
    if (!mFrame || mHeader == nullptr || mScroller == nullptr || mLayingOut)
        return;
    mLayingOut = true;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const bool shown = AreSimulationsShown();
    const TresorViewRects rects = ComputeTresorViewRects(Interior(content), GetDividerPosition(), shown);
    mHeader->SetFrame(ToRect(rects.header), redraw);
    mScroller->SetFrame(ToRect(rects.scroller), redraw);
    // The bars first: ruler and chart share what they leave.
    mScroller->Update();
    const auto inside = SplitTresorScroller(Interior(mScroller->GetViewWindow()));
    if (mRule != nullptr)
        mRule->SetFrame(ToRect(inside[0]), redraw);
    if (mChart != nullptr)
        mChart->SetFrame(ToRect(inside[1]), redraw);
    // The two arrays run in parallel: a pane and its rectangle must keep the same index.
    CPPane* simulationPanes[] = {mDivider, mSimuHeader, mSimuDisplay, mSimuList, mSimuBottom};
    const port::gui::DeviceRect* simulationRects[] = {&rects.divider, &rects.simuHeader, &rects.simuDisplay,
                                                      &rects.simuList, &rects.bottom};
    for (size_t i = 0; i < std::size(simulationPanes); ++i) {
        if (simulationPanes[i] == nullptr)
            continue;
        // Hidden simulation panes keep their last frame; they are placed again when they are next
        // shown.
        simulationPanes[i]->SetVisible(shown);
        if (shown)
            simulationPanes[i]->SetFrame(ToRect(*simulationRects[i]), redraw);
    }
    // The filler follows the layout but is never left visible by it.
    if (mFiller != nullptr) {
        mFiller->SetFrame(ToRect(rects.filler), false);
        mFiller->SetVisible(false);
    }
    // Fitting comes after the loop, once the header has its new frame.
    if (shown && mSimuHeader != nullptr)
        mSimuHeader->FitToWidth();
    mLayingOut = false;
}

FourCharCode TresorToolbarDevise(VRLMFCComboControl* list, FourCharCode fallback)
{
    if (list == nullptr || CurrentGroupe == nullptr)
        return fallback;
    const int32_t position = list->GetSelectedItem();
    // Positions count from 1. With three currencies, position 2 gives the second code, while 0 and
    // 4 give 0, no choice.
    if (position < 1 || position > CurrentGroupe->GetDevisesSet().Count())
        return 0;
    return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(position)));
}

void ShowTresorToolbarDevise(VRLMFCComboControl* list, FourCharCode code)
{
    if (list != nullptr && CurrentGroupe != nullptr)
        list->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
}

FourCharCode VRLMFCCompteTresor::GetToolbarDevise()
{
    return TresorToolbarDevise(mDevises.get(), GetDevise());
}

void VRLMFCCompteTresor::ShowToolbarDevise(FourCharCode code)
{
    ShowTresorToolbarDevise(mDevises.get(), code);
}

void VRLMFCCompteTresor::ShowDefault()
{
    // The list is reloaded first, so a currency selected during the base call is looked for among
    // fresh entries.
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLCompteTresor::ShowDefault();
}

bool VRLMFCCompteTresor::Close()
{
    if (!mClosed) {
        // Set before CloseWindow, so neither a nested call nor the destructor closes the window
        // again.
        mClosed = true;
        CloseWindow();
    }
    return VRLCompteTresor::Close();
}

bool VRLMFCCompteTresor::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The container is asked only when the module does not know the command; ObeyCommand keeps the
    // same order, so status and action come from the same place.
    return VRLCompteTresor::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCCompteTresor::ObeyCommand(int32_t command)
{
    return VRLCompteTresor::ObeyCommand(command) || ContainerObeyCommand(command);
}

CPPrintPreview* VRLMFCCompteTresor::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, &AccountPlacements(*GetCompte()));
}
