#pragma once
// The desktop layer of a report graph window: the frame (kind 1004, menu, keys and toolbar 301)
// titled as the table view said, the graph view, the legend, the legend title and the divider
// laid out over the client area, the options read from the group once the views exist and
// stored back when the window goes. Commands go to the graph view, then to the graph, then to
// the container. Made with `new`: closing the window deletes it, and its print preview with it.

#include "app/VRLMFCModuleFrames.h"
#include "modules/reports/views/VRLGraph.h"
#include "modules/reports/views/VRLGraphView.h"

#include <memory>

class Str255;

// The graph view of the window: its values table is the legend panes.
class VRLMFCGraphView : public VRLGraphView {
public:
    using VRLGraphView::VRLGraphView;
    bool SetValueTable(bool on) override;
    bool HasValueTable() const override;
};

class VRLMFCGraph;

class VRLMFCGraphWindow_T : public VRLMFCModuleFrame {
public:
    VRLMFCGraphWindow_T(VRLMFCGraph& graph, CPResourceSet_T<WindowPlacementRecord>* positions);

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    VRLMFCGraph& mGraph;
};

class VRLMFCGraph : public VRLGraph {
public:
    // The graph of what `tableView` has selected, in a window titled `title`, shown at once.
    VRLMFCGraph(CPTableView* tableView, const Str255& title);
    ~VRLMFCGraph() override;

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;

    // The four views over the client area; the legend keeps the width it was given.
    void LayoutViews();
    VRLMFCGraphWindow_T* GetFrame() { return mFrame.get(); }

private:
    std::unique_ptr<VRLMFCGraphWindow_T> mFrame;
    std::unique_ptr<VRLMFCGraphView> mView;
    std::unique_ptr<VRLGraphLegendView> mLegendView;
    std::unique_ptr<VRLGraphLegendTitleView> mTitleView;
    std::unique_ptr<VRLGraphViewDivider> mDividerView;
    int32_t mLegendWidth;
};
