#include "ui/views/CPGraphView.h"

#include "foundation/Str255.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/TextDrawing.h"

CPGraphView::CPGraphView(CPGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                         uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra), mGraph(graph)
{
    mGraph->AddListener(this, false);
}

CPGraphView::~CPGraphView() = default;

void CPGraphView::SetKind(uint8_t kind)
{
    mKind = kind;
    mOwnColors = kind != kGraphPie;
    RefreshNow();
    Broadcast(kGraphViewMessageClass, kGraphViewKindSet, &mKind);
}

bool CPGraphView::SetOwnColors(bool on)
{
    mOwnColors = on;
    RefreshNow();
    Broadcast(kGraphViewMessageClass, kGraphViewOwnColorsSet, &mOwnColors);
    return on;
}

bool CPGraphView::SetGrid(bool on)
{
    mGrid = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetLegend(bool on)
{
    mLegend = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetShowAmounts(bool on)
{
    mShowAmounts = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetPercent(bool on)
{
    mPercent = on;
    RefreshNow();
    return on;
}

void CPGraphView::SetSelection(int16_t series, int16_t category)
{
    if (series == mSelectedSeries && category == mSelectedCategory)
        return;
    ClearSelection();
    mSelectedSeries = series;
    mSelectedCategory = category;
    InvalidateItem(series, category);
    int16_t pair[2] = {series, category};
    Broadcast(kGraphViewMessageClass, kGraphViewSelectionSet, pair);
}

void CPGraphView::ClearSelection()
{
    InvalidateItem(mSelectedSeries, mSelectedCategory);
    mSelectedSeries = 0;
    mSelectedCategory = 0;
}

void CPGraphView::OpenItem(int16_t series, int16_t category)
{
    mGraph->OpenValue(series, category);
}

void CPGraphView::InvalidateItem(int16_t, int16_t)
{
    RefreshNow();
}

bool CPGraphView::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command >= kCmdGraphLines && command <= kCmdGraphPie) {
        *enabled = true;
        *checked = GetKind() == command - kCmdGraphLines;
        return true;
    }
    *enabled = true;
    switch (command) {
    case kCmdGraphGrid:
        *checked = HasGrid();
        return true;
    case kCmdGraphLegend:
        *checked = HasLegend();
        return true;
    case kCmdGraphValueTable:
        *checked = HasValueTable();
        return true;
    case kCmdGraphAutomaticColors:
        *checked = !HasOwnColors();
        return true;
    case kCmdGraphShowAmounts:
        *checked = ShowsAmounts();
        return true;
    case kCmdGraphPercent:
        *enabled = ShowsAmounts();
        *checked = ShowsPercent();
        return true;
    default:
        return false;
    }
}

bool CPGraphView::ObeyCommand(int32_t command)
{
    if (command >= kCmdGraphLines && command <= kCmdGraphPie) {
        SetKind(uint8_t(command - kCmdGraphLines));
        return true;
    }
    switch (command) {
    case kCmdGraphGrid:
        SetGrid(!HasGrid());
        return true;
    case kCmdGraphLegend:
        SetLegend(!HasLegend());
        return true;
    case kCmdGraphValueTable:
        SetValueTable(!HasValueTable());
        return true;
    case kCmdGraphAutomaticColors:
        SetOwnColors(!HasOwnColors());
        return true;
    case kCmdGraphShowAmounts:
        SetShowAmounts(!ShowsAmounts());
        return true;
    case kCmdGraphPercent:
        SetPercent(!ShowsPercent());
        return true;
    default:
        return false;
    }
}

void CPGraphView::LayOut(const Rect& area)
{
    MFCGraphicContextBuilder builder(*this);
    CPGraphicEnv& env = *builder.GetGraphicEnv();
    SetTextStyle(env, 1, 9, 0, 0);
    GraphTextMetrics metrics;
    metrics.zeroWidth = StringWidth(env, Str255::FromBytes("0").GetPtr());
    metrics.abcWidth = StringWidth(env, Str255::FromBytes("abc").GetPtr());
    mLayout.Compute(*mGraph, mKind, area, mShadow, metrics);
}

bool CPGraphView::HitTest(Point where, int16_t& series, int16_t& category)
{
    Rect frame;
    GetFrame(frame);
    if (mKind == kGraphPie)
        return CPGraphLayout::HitPie(*mGraph, frame, mShadow, true, where, series, category);
    if (mLegend)
        frame.top = int16_t(frame.top + kGraphLegendHeight);
    LayOut(frame);
    return mLayout.HitAxis(*mGraph, mKind, where, series, category);
}

bool CPGraphView::Click(CPGraphicEnv&, Point where, int16_t kind, int16_t, int32_t)
{
    int16_t series = 0;
    int16_t category = 0;
    if (HitTest(where, series, category)) {
        SetSelection(series, category);
        if (kind == 2)
            OpenItem(series, category);
    }
    return false;
}

void CPGraphView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*)
{
    if (sender == mGraph && messageClass == kGraphMessageClass && message >= kGraphSeriesCountSet &&
        message <= kGraphValueChanged)
        RefreshNow();
}
