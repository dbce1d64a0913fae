#pragma once
// The views of a report graph window, each tied to its VRLGraph (it registers itself there and
// clears its entry when it goes): the graph view (a line along its right edge on screen), the
// legend title, the legend, and the divider between the graph and the legend, which keeps 200
// pixels for the graph and 100 for the legend.

#include "ui/views/CPGraphLegend.h"
#include "ui/views/CPGraphLegendTitle.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPViewDivider.h"

class VRLGraph;

class VRLGraphView : public CPGraphView {
public:
    VRLGraphView(VRLGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                 uint32_t childId);
    ~VRLGraphView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    // A command of the graph (kind, legend, amounts, percentages...) changes the group's graph
    // options: they are handed to the group at once.
    bool ObeyCommand(int32_t command) override;
    VRLGraph* GetGraphWindow() const { return mGraphWindow; }

private:
    VRLGraph* mGraphWindow;
};

class VRLGraphLegendTitleView : public CPGraphLegendTitle {
public:
    VRLGraphLegendTitleView(VRLGraph* graph, CPGraphView* view, CPGraphLegend* legend,
                            port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                            uint32_t childId);
    ~VRLGraphLegendTitleView() override;

private:
    VRLGraph* mGraphWindow;
};

class VRLGraphLegendView : public CPGraphLegend {
public:
    VRLGraphLegendView(VRLGraph* graph, CPGraphView* view, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& rect, uint32_t childId);
    ~VRLGraphLegendView() override;

private:
    VRLGraph* mGraphWindow;
};

class VRLGraphViewDivider : public CPViewDivider {
public:
    static constexpr int32_t kGraphMinimum = 200;
    static constexpr int32_t kLegendMinimum = 100;

    VRLGraphViewDivider(VRLGraph* graph, CPPane* graphView, CPPane* legend, port::gui::ViewWindow* parent,
                        const port::gui::DeviceRect& rect, uint32_t childId);
    ~VRLGraphViewDivider() override;

    CPPane* GetFirstPane() override { return mGraphPane; }
    CPPane* GetSecondPane() override { return mLegendPane; }
    int32_t GetFirstMinimum() override { return kGraphMinimum; }
    int32_t GetSecondMinimum() override { return kLegendMinimum; }
    // The legend title follows the legend.
    void SetFirstSize(int32_t size) override;

private:
    VRLGraph* mGraphWindow;
    CPPane* mGraphPane;
    CPPane* mLegendPane;
};
