/*
 * Ties the four panes of the graph window to their VRLGraph: each enters itself in its constructor
 * and clears the entry in its destructor, so the window must outlive them. The graph view adds a
 * separating line on screen and saves the options after a command it has handled. The divider
 * moves the legend title whenever a drag changes the legend's width, finding the title through the
 * window.
 */
#include "modules/reports/views/VRLGraphView.h"

#include "modules/reports/views/VRLGraph.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

VRLGraphView::VRLGraphView(VRLGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                           uint32_t childId)
    : CPGraphView(graph, parent, rect, childId), mGraphWindow(graph)
{
    mGraphWindow->SetGraphView(this);
}

VRLGraphView::~VRLGraphView()
{
    // ShowLegend and the printing methods test this entry, so clearing it keeps them from calling
    // a view that is gone.
    mGraphWindow->SetGraphView(nullptr);
}

void VRLGraphView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    // On paper there is no divider to set off, so the graph gets the whole frame and no line.
    if (IsPrinting()) {
        CPGraphView::Draw(env, frame, update);
        return;
    }
    // A line along the right edge, under the divider's first column, separates the graph from
    // it: the graph (the last month's name kept within it) ends a column before that line.
    ResetColors(env);
    // The base class is given a narrower frame below, so the strip at the right must be erased
    // here. With frame.right at 300, the graph's right edge is 298 and the line stands at 299.
    EraseRect(env, frame);
    CPGraphView::Draw(env, Rect{frame.top, frame.left, frame.bottom, int16_t(frame.right - 2)}, update);
    // Drawing the graph may leave other colors set; the line needs the default ones.
    ResetColors(env);
    ::MoveTo(env, int16_t(frame.right - 1), frame.top);
    ::LineTo(env, int16_t(frame.right - 1), frame.bottom);
}

bool VRLGraphView::ObeyCommand(int32_t command)
{
    // A command the base class refuses has changed nothing to save, and false lets the caller know
    // it was not handled.
    if (!CPGraphView::ObeyCommand(command))
        return false;
    mGraphWindow->SaveGraphSettings();
    return true;
}

VRLGraphLegendTitleView::VRLGraphLegendTitleView(VRLGraph* graph, CPGraphView* view, CPGraphLegend* legend,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t childId)
    : CPGraphLegendTitle(view, legend, parent, rect, childId), mGraphWindow(graph)
{
    mGraphWindow->SetLegendTitleView(this);
}

VRLGraphLegendTitleView::~VRLGraphLegendTitleView()
{
    mGraphWindow->SetLegendTitleView(nullptr);
}

VRLGraphLegendView::VRLGraphLegendView(VRLGraph* graph, CPGraphView* view, port::gui::ViewWindow* parent,
                                       const port::gui::DeviceRect& rect, uint32_t childId)
    : CPGraphLegend(view, parent, rect, childId), mGraphWindow(graph)
{
    mGraphWindow->SetLegendView(this);
}

VRLGraphLegendView::~VRLGraphLegendView()
{
    mGraphWindow->SetLegendView(nullptr);
}

VRLGraphViewDivider::VRLGraphViewDivider(VRLGraph* graph, CPPane* graphView, CPPane* legend,
                                         port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                         uint32_t childId)
    : CPViewDivider(false, parent, rect, childId), mGraphWindow(graph), mGraphPane(graphView),
      mLegendPane(legend)
{
    mGraphWindow->SetDivider(this);
}

VRLGraphViewDivider::~VRLGraphViewDivider()
{
    mGraphWindow->SetDivider(nullptr);
}

void VRLGraphViewDivider::SetFirstSize(int32_t size)
{
    // The shift comes from the legend's width before and after the move, not from `size`, so the
    // title follows what the panes really did. Without a legend both widths are 0 and the title
    // stays.
    const int16_t before = mLegendPane != nullptr ? mLegendPane->GetWidth() : int16_t(0);
    CPViewDivider::SetFirstSize(size);
    const int16_t after = mLegendPane != nullptr ? mLegendPane->GetWidth() : int16_t(0);
    CPPane* title = mGraphWindow->GetLegendTitleView();
    if (title == nullptr || before == after)
        return;
    // A legend going from 150 to 120 gives 30: the title becomes 30 narrower and moves 30 to the
    // right, which keeps its right edge in place. A growing legend gives a negative value and the
    // reverse.
    const int16_t moved = int16_t(before - after);
    title->ResizeBy(int16_t(-moved), 0, false);
    title->MoveBy(moved, 0, true);
}
