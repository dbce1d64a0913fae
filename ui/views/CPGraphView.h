#pragma once
// A view showing one graph in one of six kinds, with its display options and its selected
// value. Answers the graph commands 910 to 925, follows its graph ('GRAF') and announces its
// own changes as 'GRFV' so that a legend and its title follow the kind, colours and selection.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"
#include "ui/views/CPGraphLayout.h"
#include "ui/views/CPView.h"

#include <cstdint>

class CPGraph;

constexpr FourCharCode kGraphViewMessageClass = FourCharHi("GRFV");
constexpr int32_t kGraphViewKindSet = 1;
constexpr int32_t kGraphViewOwnColorsSet = 2;
constexpr int32_t kGraphViewSelectionSet = 3;

constexpr int32_t kCmdGraphLines = 910;
constexpr int32_t kCmdGraphPie = 915;
constexpr int32_t kCmdGraphGrid = 920;
constexpr int32_t kCmdGraphLegend = 921;
constexpr int32_t kCmdGraphValueTable = 922;
constexpr int32_t kCmdGraphAutomaticColors = 923;
constexpr int32_t kCmdGraphShowAmounts = 924;
constexpr int32_t kCmdGraphPercent = 925;

class CPGraphView : public CPView, public CPListener, public CPBroadcaster {
public:
    CPGraphView(CPGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                uint32_t childId, int32_t extra = 0);
    ~CPGraphView() override;

    virtual CPGraph* GetGraph() const { return mGraph; }
    virtual void SetKind(uint8_t kind);
    virtual uint8_t GetKind() const { return mKind; }
    virtual bool SetOwnColors(bool on);
    virtual bool HasOwnColors() const { return mOwnColors; }
    virtual bool SetGrid(bool on);
    virtual bool HasGrid() const { return mGrid; }
    virtual bool SetLegend(bool on);
    virtual bool HasLegend() const { return mLegend; }
    // A subclass that shows a table of values keeps the flag.
    virtual bool SetValueTable(bool on) { return on; }
    virtual bool HasValueTable() const { return false; }
    virtual bool SetShowAmounts(bool on);
    virtual bool ShowsAmounts() const { return mShowAmounts; }
    virtual bool SetPercent(bool on);
    virtual bool ShowsPercent() const { return mPercent; }
    virtual void SetSelection(int16_t series, int16_t category);
    virtual void ClearSelection();
    virtual void OpenItem(int16_t series, int16_t category);
    virtual bool FindCommandStatus(int32_t command, bool* enabled, bool* checked);
    virtual bool ObeyCommand(int32_t command);
    virtual void InvalidateItem(int16_t series, int16_t category);
    // The value under a point of the view on the current frame.
    virtual bool HitTest(Point where, int16_t& series, int16_t& category);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

    int16_t GetSelectedSeries() const { return mSelectedSeries; }
    int16_t GetSelectedCategory() const { return mSelectedCategory; }
    bool HasShadow() const { return mShadow; }
    const CPGraphLayout& GetLayout() const { return mLayout; }

protected:
    // Lays out the frame (below the legend strip for the axis kinds) with the view's text widths.
    void LayOut(const Rect& area);

    CPGraph* mGraph;
    uint8_t mKind = kGraphBars;
    bool mOwnColors = true;
    bool mLegend = true;
    bool mShowAmounts = true;
    bool mPercent = false;
    bool mShadow = true;
    int16_t mShadowDepth = kGraphShadowDepth;
    bool mGrid = true;
    int16_t mSelectedSeries = 0;
    int16_t mSelectedCategory = 0;
    CPGraphLayout mLayout;
};
