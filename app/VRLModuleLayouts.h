#pragma once
// The pane layouts of the module windows whose modules come later, as plain functions of the
// frame's client rectangle (left, top, right, bottom; right and bottom exclusive): the detail,
// the cash flow of an account and of the group, the downloaded statements, the budget and the
// report graph. Dividers store the height of their upper pane; drags keep both panes above
// their minimum.

#include "port/gui/DrawContext.h"

#include <array>
#include <cstdint>

using port::gui::DeviceRect;

// Detail window: totals (29 high, under the top edge), column header (16) with its 17-pixel
// corner box, list, bottom strip (16). Hidden totals put the header at the top edge.
struct DetailViewRects {
    DeviceRect totaux, header, display, list, bottom;
};
DetailViewRects ComputeDetailViewRects(const DeviceRect& client, bool totauxShown);

// Cash flow of an account: header strip (37), scroller with the 66-pixel scale and the graph,
// a placard kept out of sight, the divider (4) and the simulation list with its header (17),
// corner box and bottom strip (16). `divider` is the scroller's height while the simulations
// show; hidden, the scroller reaches the bottom.
struct TresorViewRects {
    DeviceRect header, scroller, graph, rule, filler, divider, simuHeader, simuDisplay, simuList, bottom;
};
TresorViewRects ComputeTresorViewRects(const DeviceRect& client, int16_t divider, bool simulationsShown);
constexpr int16_t kTresorDefaultDivider = 200;
constexpr int16_t kTresorPaneMinimum = 100;
constexpr int32_t kTresorRuleWidth = 66;

// Downloaded statements: balance band (50), first header row (17) and the downloaded lines
// exactly `divider` high, the divider (4), the second header row and the account's operations,
// bottom strip (16).
struct TelViewRects {
    DeviceRect soldes, divider, bottom, dataHeader, dataList, dataDisplay, header, display, list;
};
TelViewRects ComputeTelViewRects(const DeviceRect& client, int16_t divider);
constexpr int16_t kTelDefaultDivider = 150;
constexpr int16_t kTelPaneMinimum = 50;

// A divider position reported by a drag or read from the settings: 0 or less gives `fallback`.
int16_t DividerPosition(int16_t reported, int16_t fallback);
// A drag of `move` pixels from panes `first` and `second` high at its start: cut first so that
// the second keeps `minimum`, then so that the first does (the first's minimum wins).
int32_t LimitDividerMove(int32_t first, int32_t second, int32_t move, int32_t minimum);

// Budget: the band of the local toolbar (30) and the table below it.
struct BudgetViewRects {
    DeviceRect band, views;
};
BudgetViewRects ComputeBudgetViewRects(const DeviceRect& client);
constexpr int32_t kBudgetBandHeight = 30;

// Group cash flow: header strip (37, its top row under the frame's edge) and the scroller below;
// inside the scroller's interior the 66-pixel scale and the drawing.
struct UserTresorPaneRects {
    DeviceRect header, scroller;
};
UserTresorPaneRects ComputeUserTresorPaneRects(const DeviceRect& client);
constexpr int32_t kUserTresorHeaderHeight = 37;
// The scale (rule) and the drawing (graph) in a scroller's interior.
std::array<DeviceRect, 2> SplitTresorScroller(const DeviceRect& interior);

// Report graph window: graph, divider (4), legend title (15 from the row above the client) and
// legend; the panel's areas are computed also while it is hidden.
struct GraphLayout {
    DeviceRect graph, divider, legend, legendTitle;
};
GraphLayout ComputeGraphLayout(const DeviceRect& client, int32_t legendWidth, bool legendShown);
constexpr int32_t kGraphLegendWidth = 150;
// The legend width a divider drag to client position `h` gives.
int32_t GraphLegendWidthAt(const DeviceRect& client, int32_t h);

// The budget's entry commands 3700 to 3702: enabled only while the entry field exists and has
// the focus, 3702 also not empty; a window without the field answers them disabled.
struct BudgetEntryField {
    bool focused = false;
    bool empty = true;
};
bool IsBudgetEntryCommandEnabled(int32_t command, const BudgetEntryField* field);
