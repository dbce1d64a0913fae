/*
 * Computes where the panes of the module windows go, as plain arithmetic on a client rectangle
 * with no stored state. Callers pass the current client area, plus a divider place or a visibility
 * flag where the layout needs one, and apply the returned rectangles themselves. Several layouts
 * start one pixel outside the client area at the left and top, and share HeaderRow for a header
 * with its corner box. Small helpers limit divider moves and decide which budget entry commands
 * are enabled.
 */
#include "app/VRLModuleLayouts.h"

#include <algorithm>

namespace {

constexpr int32_t kStrip = 16;        // bottom strips, detail header
constexpr int32_t kHeaderRow = 17;    // list header rows of the cash flow and the statements
constexpr int32_t kCorner = 17;       // corner boxes at the right of a header row
constexpr int32_t kDividerHeight = 4; // horizontal and vertical dividers
constexpr int32_t kTresorHeader = 37; // cash-flow header strip
constexpr int32_t kTelSoldes = 50;    // balance band of the statements
constexpr int32_t kDetailTotaux = 29; // detail totals
constexpr int32_t kLegendTitle = 15;  // graph legend title

// A header row of `height` from `top` that stops 16 short of `right`, and its corner box, which
// overlaps it by one pixel.
void HeaderRow(int32_t left, int32_t top, int32_t right, int32_t height, DeviceRect& header,
               DeviceRect& corner)
{
    // With right at 760 the header ends at 744 and the corner runs from 743 to 760, which makes it
    // 17 wide.
    header = {left, top, right - kStrip, top + height};
    corner = {header.right - 1, header.top, right, header.bottom};
}

} // namespace

DetailViewRects ComputeDetailViewRects(const DeviceRect& client, bool totauxShown)
{
    DetailViewRects rects;
    const int32_t left = client.left - 1;
    rects.totaux = {left, client.top - 1, client.right, client.top - 1 + kDetailTotaux};
    // With the client top at 0 the totals run from -1 to 28. When they are shown, the header
    // overlaps them by one pixel, from 27 to 43, and the list starts at 43; when hidden, the
    // header moves up to -1 and the list to 15. The totals rectangle is filled in either way.
    const int32_t top = totauxShown ? rects.totaux.bottom - 1 : client.top - 1;
    rects.header = {left, top, client.right - kStrip, top + kStrip};
    rects.display = {client.right - kCorner, top, client.right, top + kStrip};
    rects.list = {client.left, top + kStrip, client.right, client.bottom - kStrip};
    rects.bottom = {left, client.bottom - kStrip, client.right, client.bottom};
    return rects;
}

TresorViewRects ComputeTresorViewRects(const DeviceRect& client, int16_t divider, bool simulationsShown)
{
    TresorViewRects rects;
    const int32_t left = client.left - 1;
    rects.header = {left, client.top - 1, client.right, client.top - 1 + kTresorHeader};
    rects.bottom = {left, client.bottom - kStrip, client.right, client.bottom};
    rects.scroller = {left, rects.header.bottom, client.right, client.bottom};
    // The simulation list keeps its minimum below the divider (half the room when the window is
    // shorter than both minima), whatever the divider's stored place.
    const int32_t room = rects.bottom.top - (rects.header.bottom + kDividerHeight + kHeaderRow - 1);
    // With a room of 48 and a minimum above 24, least is 24 and the divider can only sit at 24. A
    // negative room gives 0 for both bounds. The std::max keeps the upper bound from falling below
    // the lower one, which std::clamp requires.
    const int32_t least = std::clamp<int32_t>(room / 2, 0, kTresorPaneMinimum);
    divider = int16_t(std::clamp<int32_t>(divider, least, std::max(least, room - least)));
    // The divider cuts the scroller short only when the simulations are shown; otherwise it keeps
    // the client's bottom edge. This must be settled before ruler and graph copy the rectangle.
    if (simulationsShown)
        rects.scroller.bottom = rects.header.bottom + divider;
    rects.rule = rects.scroller;
    rects.rule.right = rects.scroller.left + kTresorRuleWidth;
    rects.graph = rects.scroller;
    rects.graph.left = rects.rule.right;
    // An empty rectangle above and left of a client area that starts at 0, so the filler covers
    // nothing there.
    rects.filler = {-10, -10, -10, -10};
    rects.divider = {left, rects.header.bottom + divider, client.right,
                     rects.header.bottom + divider + kDividerHeight};
    HeaderRow(left, rects.divider.bottom - 1, client.right, kHeaderRow, rects.simuHeader, rects.simuDisplay);
    rects.simuList = {client.left, rects.simuHeader.bottom, client.right, rects.bottom.top};
    return rects;
}

TelViewRects ComputeTelViewRects(const DeviceRect& client, int16_t divider)
{
    TelViewRects rects;
    const int32_t left = client.left - 1;
    rects.soldes = {left, client.top - 1, client.right, client.top - 1 + kTelSoldes};
    rects.bottom = {left, client.bottom - kStrip, client.right, client.bottom};
    HeaderRow(left, rects.soldes.bottom - 1, client.right, kHeaderRow, rects.dataHeader, rects.dataDisplay);
    // The divider counts from the bottom of the upper header row and is not clamped here, so it
    // has to be limited beforehand. With the client top at 0 and a divider of 100, the balance
    // band ends at 49, the upper header runs from 48 to 65, the divider from 165 to 169 and the
    // lower header from 168 to 185.
    const int32_t dividerTop = rects.dataHeader.bottom + divider;
    rects.divider = {left, dividerTop, client.right, dividerTop + kDividerHeight};
    rects.dataList = {client.left, rects.dataHeader.bottom, client.right, rects.divider.top};
    HeaderRow(left, rects.divider.bottom - 1, client.right, kHeaderRow, rects.header, rects.display);
    rects.list = {client.left, rects.header.bottom, client.right, rects.bottom.top};
    return rects;
}

int16_t DividerPosition(int16_t reported, int16_t fallback)
{
    // Zero and negative positions count as not set and give the fallback.
    return reported <= 0 ? fallback : reported;
}

int32_t LimitDividerMove(int32_t first, int32_t second, int32_t move, int32_t minimum)
{
    // With panes of 100 and 80 and a minimum of 50, a move of 60 is cut to 30 and one of -80 to
    // -50. When both panes are too small the second step wins: for 40 and 40 a move of 0 becomes
    // 10, which brings the first pane up to its minimum.
    move = std::min(move, second - minimum);
    return std::max(move, minimum - first);
}

BudgetViewRects ComputeBudgetViewRects(const DeviceRect& client)
{
    return {{client.left, client.top, client.right, client.top + kBudgetBandHeight},
            {client.left, client.top + kBudgetBandHeight, client.right, client.bottom}};
}

UserTresorPaneRects ComputeUserTresorPaneRects(const DeviceRect& client)
{
    const DeviceRect outer{client.left - 1, client.top - 1, client.right, client.bottom};
    // Both panes start as the whole outer rectangle, then share one edge, so they meet without gap
    // or overlap.
    UserTresorPaneRects rects{outer, outer};
    rects.header.bottom = outer.top + kUserTresorHeaderHeight;
    rects.scroller.top = rects.header.bottom;
    return rects;
}

std::array<DeviceRect, 2> SplitTresorScroller(const DeviceRect& interior)
{
    DeviceRect rule = interior, graph = interior;
    rule.right = interior.left + kTresorRuleWidth;
    graph.left = rule.right;
    return {rule, graph};
}

GraphLayout ComputeGraphLayout(const DeviceRect& client, int32_t legendWidth, bool legendShown)
{
    GraphLayout layout;
    const int32_t top = client.top - 1;
    layout.graph = {client.left - 1, top, client.right, client.bottom};
    // For a client width of 800 and a legend of 200, the graph ends at 600, the divider runs from
    // 599 to 603, the legend starts at 603 and its title at 602. With the legend hidden, the other
    // rectangles are still computed but lie at or past the right edge, so only the graph's is of
    // use.
    if (legendShown)
        layout.graph.right = client.right - legendWidth;
    layout.divider = {layout.graph.right - 1, top, layout.graph.right - 1 + kDividerHeight, client.bottom};
    layout.legend = {layout.divider.right, top + kLegendTitle, client.right, client.bottom};
    layout.legendTitle = {layout.divider.right - 1, top, client.right, top + kLegendTitle};
    return layout;
}

int32_t GraphLegendWidthAt(const DeviceRect& client, int32_t h)
{
    // The inverse of the graph's right edge above: an edge at 600 in a client area ending at 800
    // gives a legend width of 200.
    return client.right - h;
}

bool IsBudgetEntryCommandEnabled(int32_t command, const BudgetEntryField* field)
{
    // Without a focused field no command is enabled. With one, 3700 and 3701 are enabled whatever
    // it holds, while 3702 also needs it to have content.
    if (field == nullptr || !field->focused)
        return false;
    switch (command) {
    case 3700:
    case 3701:
        return true;
    case 3702:
        return !field->empty;
    default:
        return false;
    }
}
