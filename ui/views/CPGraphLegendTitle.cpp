/*
 * Paints the series name beside a popup mark and turns a press on the mark into a selection in the
 * view. It keeps no series of its own: Draw and ChooseSeries ask the legend. A choice goes to the
 * view's SetSelection, whose broadcast moves the legend to the new series and makes this caption
 * redraw, so the legend must have taken the series by the time the caption is drawn.
 */
#include "ui/views/CPGraphLegendTitle.h"

#include "foundation/Str255.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphLegend.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextStyle.h"

namespace {

constexpr int16_t kMarkWidth = 15;

} // namespace

CPGraphLegendTitle::CPGraphLegendTitle(CPGraphView* view, CPGraphLegend* legend,
                                       port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                       uint32_t childId, int32_t extra)
    : CPPlacardView(parent, rect, childId, extra), mGraph(view->GetGraph()), mView(view), mLegend(legend)
{
    mView->AddListener(this, false);
}

CPGraphLegendTitle::~CPGraphLegendTitle() = default;

void CPGraphLegendTitle::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    const bool colour = IsColorContext(env);
    const int16_t series = mLegend->GetSeries();
    Rect body = frame;
    body.right = int16_t(body.right - kMarkWidth);
    CPPlacardView::Draw(env, body, update);
    SetTextStyle(env, 1, 9, kTextStyleBold, 0);
    Str255 name;
    // A series below 1 shows the first series' name; UseSeriesColor then leaves the foreground
    // colour as it is.
    mGraph->GetSeriesName(series < 1 ? int16_t(1) : series, name);
    // In a frame 200 wide the name gets 200 - 15 - 21 = 164, starting 5 from the left.
    TruncateEndToWidth(env, name.GetPtr(), int16_t((frame.right - kMarkWidth - frame.left) - 21), 0, false);
    mView->UseSeriesColor(env, colour, series);
    DrawString(env, int16_t(frame.left + 5), int16_t(frame.top + 11), name.GetPtr());
    if (IsPrinting())
        return;
    // The series colour is still set here and would otherwise tint the mark.
    ResetColors(env);
    // The mark's box starts 16 from the right while the body ends 15 from it, so the two overlap
    // by one and share an edge.
    CPPlacardView::Draw(env, {frame.top, int16_t(frame.right - 16), frame.bottom, frame.right}, update);
    DrawDownTriangle(env, int16_t(frame.right - 12), int16_t(frame.top + 6), 7);
}

int16_t CPGraphLegendTitle::ChooseSeries(Point where)
{
    Rect frame;
    GetFrame(frame);
    // A press left of the mark opens no menu, and Click then returns false.
    if (where.h <= frame.right - kMarkWidth)
        return 0;
    CPMenu menu;
    // Items are added in series order from 1, so the item number returned by the popup is the
    // series number.
    for (int16_t series = 1; series <= mGraph->GetSeriesCount(); ++series) {
        Str255 name;
        mGraph->GetSeriesName(series, name);
        menu.AppendItem(name, true, series == mLegend->GetSeries());
    }
    const int16_t chosen =
        menu.PopUp(0, this, Point{frame.bottom, int16_t(frame.right - kMarkWidth)}, nullptr, nullptr);
    // The category is carried over from the legend, so the same row stays selected under the new
    // series.
    if (chosen > 0)
        mView->SetSelection(chosen, mLegend->GetSelectedCategory());
    return chosen;
}

bool CPGraphLegendTitle::Click(CPGraphicEnv&, Point where, int16_t, int16_t, int32_t)
{
    return ChooseSeries(where) > 0;
}

void CPGraphLegendTitle::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    if (sender == static_cast<CPBroadcaster*>(mView) && messageClass == kGraphViewMessageClass &&
        message == kGraphViewSelectionSet)
        RefreshNow();
}
