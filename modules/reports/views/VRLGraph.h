#pragma once
// The graph window of a report: the graph of the rows or columns selected in a report table
// view, shown by a graph view with a legend list, a legend title and a divider between them.
// The graph's options come from the open group and go back to it when the window closes; the
// graph prints on one page between the report bands. The window layer builds the window and
// the views (each registers itself here) and owns them.

#include "foundation/CPLifeControler.h"
#include "model/account/AccountRecords.h"
#include "ui/views/CPPrintableWindowOwner.h"
#include "ui/views/CPTableGraph.h"

#include <string>

class CPTableView;
class VRLGraphLegendTitleView;
class VRLGraphLegendView;
class VRLGraphView;
class VRLModule;
class VRLGraphViewDivider;

// Options that cannot be the group's (a kind past 5, a flag other than 0 or 1) read as the
// defaults.
GraphOptions& SoundGraphOptions(GraphOptions& options);

class VRLGraph : public CPPrintableWindowOwner, public CPLifeControler, public CPTableGraph {
public:
    // The graph of what `tableView` has selected.
    explicit VRLGraph(CPTableView* tableView);
    ~VRLGraph() override;

    // The view's options and the legend panes from the group's graph options (the defaults
    // without a group).
    virtual void LoadGraphSettings();
    // The view's options and the legend panes into the group's graph options; nothing without
    // a group.
    virtual void SaveGraphSettings();
    // Shows or hides the legend title, the legend and the divider; the graph view takes or gives
    // back their width. Answers the new state.
    virtual bool ShowLegend(bool show);
    virtual bool IsLegendShown() const { return mLegendShown; }

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void BeginPrint(CPPrintDoc* job, CPPrintPage* page) override;
    void EndPrint(CPPrintDoc* job) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // Follows its report's display currency, which the printed page names.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    void SetGraphView(VRLGraphView* view) { mGraphView = view; }
    void SetLegendTitleView(VRLGraphLegendTitleView* view) { mLegendTitle = view; }
    void SetLegendView(VRLGraphLegendView* view) { mLegend = view; }
    void SetDivider(VRLGraphViewDivider* divider) { mDivider = divider; }
    VRLGraphView* GetGraphView() const { return mGraphView; }
    VRLGraphLegendTitleView* GetLegendTitleView() const { return mLegendTitle; }
    VRLGraphLegendView* GetLegendView() const { return mLegend; }
    VRLGraphViewDivider* GetDivider() const { return mDivider; }

private:
    // The currency the report showed its figures in last, when not the one they are kept in
    // (VRLModule::PrintedDeviseNote): the graph outlives its report, which then tells it no more.
    void TakeDeviseNote(VRLModule& module);

    std::string mDeviseNote;
    bool mNamesDevise = false;
    bool mLegendShown = true;
    VRLGraphView* mGraphView = nullptr;
    VRLGraphLegendTitleView* mLegendTitle = nullptr;
    VRLGraphLegendView* mLegend = nullptr;
    VRLGraphViewDivider* mDivider = nullptr;
};
