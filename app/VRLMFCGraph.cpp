/*
 * Assembles a report graph window from a frame, the graph, its legend, the legend title and the
 * divider. The constructor creates them in order of dependence, loads the settings, restores the
 * position and shows the window; the destructor saves the settings and undoes this in reverse.
 * Resizes and legend changes are settled in LayoutViews, which shares the client width between
 * graph and legend through mLegendWidth.
 */
#include "app/VRLMFCGraph.h"

#include "app/VRLMFCPrintPreview.h"
#include "app/VRLModuleLayouts.h"
#include "foundation/Str255.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPWindow.h"

#include <algorithm>

namespace {

constexpr uint32_t kGraphViewId = 1;
constexpr uint32_t kLegendId = 2;
constexpr uint32_t kLegendTitleId = 3;
constexpr uint32_t kDividerId = 4;
// The legend's width is the layout's width less the divider's overlap.
constexpr int32_t kLegendLayoutExtra = 3;
constexpr int32_t kGraphDefaultWidth = 640;
constexpr int32_t kGraphDefaultHeight = 420;

Rect ToFrame(const DeviceRect& r)
{
    return Rect{int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right)};
}

} // namespace

// The values table is the window's legend, so the request goes to the graph window, and
// HasValueTable reads the same state back.
bool VRLMFCGraphView::SetValueTable(bool on)
{
    return GetGraphWindow()->ShowLegend(on);
}

bool VRLMFCGraphView::HasValueTable() const
{
    return GetGraphWindow()->IsLegendShown();
}

VRLMFCGraphWindow_T::VRLMFCGraphWindow_T(VRLMFCGraph& graph,
                                         CPResourceSet_T<WindowPlacementRecord>* positions)
    : VRLMFCModuleFrame(ModuleFrame::kGraph, graph, positions), mGraph(graph)
{
}

void VRLMFCGraphWindow_T::ContentResized(int32_t, int32_t)
{
    // The sizes passed in are not used, as LayoutViews reads the client area itself. It may be
    // called before the views exist and then returns at once.
    mGraph.LayoutViews();
}

VRLMFCGraph::VRLMFCGraph(CPTableView* tableView, const Str255& title)
    : VRLGraph(tableView), mLegendWidth(kGraphLegendWidth)
{
    mFrame = std::make_unique<VRLMFCGraphWindow_T>(*this, GroupeWindowPlacements(CurrentGroupe));
    SetWindow(mFrame.get());
    mFrame->SetTitle(title);
    // Room for the graph and its legend before any stored place.
    mFrame->MoveWindowTo(0, 0, kGraphDefaultWidth, kGraphDefaultHeight);
    port::gui::ViewWindow& content = mFrame->GetContent();
    const DeviceRect client{0, 0, content.ClientWidth(), content.ClientHeight()};
    const GraphLayout layout = ComputeGraphLayout(client, mLegendWidth, true);
    // The legend, the title and the divider take plain pointers to views made earlier, so the
    // graph view comes first and the destructor frees it last.
    mView = std::make_unique<VRLMFCGraphView>(this, &content, layout.graph, kGraphViewId);
    mLegendView = std::make_unique<VRLGraphLegendView>(this, mView.get(), &content, layout.legend, kLegendId);
    mTitleView = std::make_unique<VRLGraphLegendTitleView>(this, mView.get(), mLegendView.get(), &content,
                                                           layout.legendTitle, kLegendTitleId);
    mDividerView = std::make_unique<VRLGraphViewDivider>(this, mView.get(), mLegendView.get(), &content,
                                                         layout.divider, kDividerId);
    LoadGraphSettings();
    mFrame->RestorePosition();
    LayoutViews();
    mFrame->ShowAndActivate();
}

VRLMFCGraph::~VRLMFCGraph()
{
    // Saved while the views still exist, as the settings were loaded only after they were made.
    SaveGraphSettings();
    // Its previews go first; then the views, each clearing itself from the graph, then the frame.
    DeleteAllDependants();
    mDividerView.reset();
    mTitleView.reset();
    mLegendView.reset();
    mView.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
}

void VRLMFCGraph::LayoutViews()
{
    if (!mFrame || !mView)
        return;
    // Takes over the legend's present width, for instance after the divider has moved it. A view
    // 157 wide gives 160 with the overlap added. While the legend is hidden the last width is
    // kept.
    if (IsLegendShown() && mLegendView->GetWidth() > 0)
        mLegendWidth = mLegendView->GetWidth() + kLegendLayoutExtra;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const DeviceRect client{0, 0, content.ClientWidth(), content.ClientHeight()};
    // The graph keeps its 200 pixels before the legend keeps its width.
    const int32_t room = client.Width() - VRLGraphViewDivider::kGraphMinimum;
    // The legend minimum is applied last and so wins in a narrow window. With a client width of
    // 640 the room is 440: a wish of 500 becomes 440, and one of 160 stays.
    const int32_t legendWidth =
        std::max<int32_t>(std::min(mLegendWidth, room), VRLGraphViewDivider::kLegendMinimum);
    const GraphLayout layout = ComputeGraphLayout(client, legendWidth, IsLegendShown());
    mView->SetFrame(ToFrame(layout.graph), true);
    mLegendView->SetFrame(ToFrame(layout.legend), true);
    mTitleView->SetFrame(ToFrame(layout.legendTitle), true);
    mDividerView->SetFrame(ToFrame(layout.divider), true);
}

bool VRLMFCGraph::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The view is asked first, then the graph, then the container, and the first to answer ends
    // the search. ObeyCommand keeps the same order.
    return (mView && mView->FindCommandStatus(command, enabled, checked)) ||
           VRLGraph::FindCommandStatus(command, enabled, checked) ||
           (TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCGraph::ObeyCommand(int32_t command)
{
    return (mView && mView->ObeyCommand(command)) || VRLGraph::ObeyCommand(command) ||
           (TheContainer != nullptr && TheContainer->ObeyCommand(command));
}

CPPrintPreview* VRLMFCGraph::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    Str255 title;
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    // The format is dereferenced, so it must not be null.
    return new VRLMFCPrintPreview(this, this, printable, *format, title,
                                  GroupeWindowPlacements(CurrentGroupe));
}
