/*
 * Draws a graph as lines, areas, points, bars or pies, and handles its selection, commands, hit
 * tests and value tags. Draw picks the axis or pie path; each path sets mColorContext, computes
 * mLayout and then calls DrawValue for the single values, whose helpers depend on both members.
 * Hit tests on axis graphs compute the layout again from the current frame. Option setters redraw
 * the view, and the changes that a legend must follow are also broadcast. Changes in the graph
 * arrive through ListenToMessage.
 */
#include "ui/views/CPGraphView.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPViewServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

CPGraphView::CPGraphView(CPGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                         uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra), mGraph(graph)
{
    mGraph->AddListener(this, false);
}

CPGraphView::~CPGraphView() = default;

void CPGraphView::SetKind(uint8_t kind)
{
    // The option setters and the graph's changes step this counter, while a new selection does
    // not.
    ++mPrintedState;
    mKind = kind;
    // Setting a kind also resets the colour choice: pies start with automatic colours by category,
    // the other kinds with the graph's own. An earlier SetOwnColors is lost, so it has to be
    // called after SetKind.
    mOwnColors = kind != kGraphPie;
    RefreshNow();
    Broadcast(kGraphViewMessageClass, kGraphViewKindSet, &mKind);
}

bool CPGraphView::SetOwnColors(bool on)
{
    ++mPrintedState;
    mOwnColors = on;
    RefreshNow();
    // This is announced, unlike the grid or the amounts, because the legend's rows take their
    // colours through UseValueColor and must be redrawn too.
    Broadcast(kGraphViewMessageClass, kGraphViewOwnColorsSet, &mOwnColors);
    return on;
}

bool CPGraphView::SetGrid(bool on)
{
    ++mPrintedState;
    mGrid = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetLegend(bool on)
{
    ++mPrintedState;
    mLegend = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetShowAmounts(bool on)
{
    ++mPrintedState;
    mShowAmounts = on;
    RefreshNow();
    return on;
}

bool CPGraphView::SetPercent(bool on)
{
    ++mPrintedState;
    mPercent = on;
    RefreshNow();
    return on;
}

void CPGraphView::SetSelection(int16_t series, int16_t category)
{
    // Choosing the same pair again stops here, so a repeated click causes neither a redraw nor a
    // second message to the listeners.
    if (series == mSelectedSeries && category == mSelectedCategory)
        return;
    ClearSelection();
    mSelectedSeries = series;
    mSelectedCategory = category;
    InvalidateItem(series, category);
    // The array exists only while the broadcast runs; listeners must copy the two numbers.
    int16_t pair[2] = {series, category};
    Broadcast(kGraphViewMessageClass, kGraphViewSelectionSet, pair);
}

// No message goes out from here. SetSelection announces the new pair once it is stored, so
// listeners do not see the state in between.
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

// Both numbers are ignored and the whole view is redrawn. Overrides that redraw less must allow
// for a selected sector moving out of its pie and for selected labels turning bold.
void CPGraphView::InvalidateItem(int16_t, int16_t)
{
    RefreshNow();
}

// Both pointers are written without a test, so neither may be null. The kind commands are
// consecutive, which lets the offset from the first one be compared with the kind.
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
    // A percentage replaces the amount in DrawAmount, so the command is offered only while amounts
    // are shown.
    case kCmdGraphPercent:
        *enabled = ShowsAmounts();
        *checked = ShowsPercent();
        return true;
    default:
        // The enabled flag is already true at this point, so a caller must look at the result
        // before using it.
        return false;
    }
}

// Enabled states are not checked here; KeyDown asks FindCommandStatus first. Options are toggled
// by passing the opposite of their present value, and an unknown command returns false.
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
    // The builder supplies a graphic environment of its own for measuring text, so a layout can
    // also be computed for a hit test, when no drawing is under way. It must live until Compute
    // returns.
    MFCGraphicContextBuilder builder(*this);
    mLayout.Compute(*mGraph, mKind, area, mShadow, MeasureText(*builder.GetGraphicEnv()));
}

bool CPGraphView::HitTest(Point where, int16_t& series, int16_t& category)
{
    Rect frame;
    GetFrame(frame);
    // Pies are tested straight from the frame, because mLayout holds just the cell of the last pie
    // drawn.
    if (mKind == kGraphPie)
        return CPGraphLayout::HitPie(*mGraph, frame, mShadow, true, where, series, category);
    // DrawAxisGraph takes the same strip off the top. The two must agree, or a press would be
    // matched against values at other heights.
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
        // Selecting comes first, so listeners already know the value when it is opened. The method
        // returns false whether or not a value was hit.
        SetSelection(series, category);
        if (kind == 2)
            OpenItem(series, category);
    }
    return false;
}

void CPGraphView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*)
{
    // The test depends on the order of the message constants: a new message that changes the
    // picture must be numbered between these two.
    if (sender == mGraph && messageClass == kGraphMessageClass && message >= kGraphSeriesCountSet &&
        message <= kGraphValueChanged) {
        ++mPrintedState;
        RefreshNow();
    }
}

namespace {

constexpr int32_t kButtonFaceColor = 15;
// Degrees to radians with pi taken as 3.1416.
constexpr double kRadiansPerDegree = 0.017453333333333335;
constexpr int16_t kLegendBoxTop = 5;
constexpr int16_t kLegendBoxBottom = 25;
constexpr int16_t kPieTitleHeight = 35;
constexpr int16_t kAmountRoom = 15;
constexpr int16_t kSelectedMarkerSize = 10;
constexpr int16_t kVerticalLabelCharacters = 7;
// In degrees: a sector narrower than 10 of the 360, about 2.8% of the series, gets no text.
constexpr int16_t kMinimumLabelledSector = 10;

Str255 NumberText(double value)
{
    uint8_t text[kPStringMax + 1];
    NumberToPString(value, text, 0, false);
    return Str255(text);
}

void SetBlack(CPGraphicEnv& env)
{
    SetForeColor(env, 0, 0, 0);
}

} // namespace

CPRGBColor& CPGraphView::AutomaticColor(int16_t index, CPRGBColor& color)
{
    // The colour is looked up through a temporary environment, so callers need not have one at
    // hand. The pattern that comes with it is dropped.
    CPGraphicEnv env;
    int16_t pattern = 0;
    GetGraphSerieColor(env, index, true, color, pattern);
    return color;
}

void CPGraphView::UseSeriesColor(CPGraphicEnv& env, bool colour, int16_t series)
{
    // Without colour, or for series 0, the foreground stays as the caller left it, so callers set
    // a base colour beforehand.
    if (series <= 0 || !colour)
        return;
    CPRGBColor color;
    SetForeColor(env, mGraph->GetSeriesColor(series, color));
}

void CPGraphView::UseValueColor(CPGraphicEnv& env, bool colour, int16_t series, int16_t category)
{
    if (!colour)
        return;
    CPRGBColor color;
    double value = 0.0;
    // The graph is asked only when own colours are on. If it has no colour for the value, or
    // automatic colours are on, the category alone decides.
    if (!(HasOwnColors() && mGraph->GetValueAndColor(series, category, value, color)))
        AutomaticColor(category, color);
    SetForeColor(env, color);
}

void CPGraphView::UseFillColor(CPGraphicEnv& env, int16_t series, int16_t category)
{
    // On a context without colour both helpers return at once, and the shape is filled with the
    // foreground already set.
    if (mColorContext || !HasOwnColors())
        UseValueColor(env, mColorContext, series, category);
    else
        UseSeriesColor(env, mColorContext, series);
}

GraphTextMetrics CPGraphView::MeasureText(CPGraphicEnv& env)
{
    SetTextStyle(env, 1, 9, 0, 0);
    GraphTextMetrics metrics;
    metrics.zeroWidth = StringWidth(env, Str255::FromBytes("0").GetPtr());
    metrics.abcWidth = StringWidth(env, Str255::FromBytes("abc").GetPtr());
    int32_t widest = 0;
    for (int16_t c = 1; c <= mGraph->GetCategoryCount(); ++c) {
        Str255 label;
        mGraph->GetCategoryLabel(c, label);
        // The selected label is measured in bold because DrawCategoryLabels draws it so; measured
        // plain, it could come out wider than the layout expects.
        SetTextStyle(env, 1, 9, c == mSelectedCategory ? kTextStyleBold : 0, 0);
        widest = std::max<int32_t>(widest, StringWidth(env, label.GetPtr()));
    }
    // The loop may have ended in bold, so the plain style is restored for the caller.
    SetTextStyle(env, 1, 9, 0, 0);
    // The widest label is held in 32 bits and capped here, so the narrowing cannot wrap to a
    // negative width.
    metrics.labelWidth = int16_t(std::min<int32_t>(widest, INT16_MAX));
    return metrics;
}

void CPGraphView::ComputeLayout(Point topLeft, Point bottomRight)
{
    // A Rect is built as top, left, bottom, right, so the vertical part of each point goes first.
    LayOut({topLeft.v, topLeft.h, bottomRight.v, bottomRight.h});
}

void CPGraphView::GetCellRect(Point topLeft, Point bottomRight, int16_t series, Rect& rect)
{
    CPGraphLayout::GetCellRect({topLeft.v, topLeft.h, bottomRight.v, bottomRight.h}, mGraph->GetSeriesCount(),
                               series, rect);
}

void CPGraphView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    // On screen the view keeps its last picture until drawn again and nothing erases it first:
    // each drawing starts from the white background, so that a new kind or option shows alone.
    if (!IsPrinting()) {
        ResetColors(env);
        EraseRect(env, frame);
    }
    // This relies on the order of the kinds: those numbered up to bars are drawn on axes. A kind
    // beyond pie leaves the area blank.
    if (mKind <= kGraphBars)
        DrawAxisGraph(env, frame, update);
    else if (mKind == kGraphPie)
        DrawPies(env, frame, update);
}

void CPGraphView::AdjustCursor(Point, void*)
{
    SetCursorById(kCursorArrow);
}

// At least one series is needed, since the width is divided by their count; DrawAxisGraph checks
// this before calling.
void CPGraphView::DrawLegendStrip(CPGraphicEnv& env, const Rect& frame)
{
    const int16_t seriesCount = mGraph->GetSeriesCount();
    // The step is cut to whole units and the box is made an exact multiple of it. A frame 400 wide
    // with 4 series gives 390 / 4 = 97, so the box is 388 wide and not 390.
    const auto step = int16_t(((frame.right - 5) - (frame.left + 5)) / seriesCount);
    const Rect box{int16_t(frame.top + kLegendBoxTop), int16_t(frame.left + 5),
                   int16_t(frame.top + kLegendBoxBottom), int16_t(frame.left + 5 + seriesCount * step)};
    ResetGraphicEnv(env);
    FrameRect(env, box);
    // Entries mimic the graph: a filled square where the series appears as filled shapes in its
    // own colour, otherwise a short line.
    const bool filledSwatch =
        mKind == kGraphBars || ((mKind == kGraphPoints || mKind == kGraphLinkedPoints) && HasOwnColors());
    for (int16_t series = 1; series <= seriesCount; ++series) {
        const auto left = int16_t(box.left + (series - 1) * step + 5);
        const Rect swatch{int16_t(box.top + 6), left, int16_t(box.top + 14), int16_t(left + 8)};
        UseSeriesColor(env, mColorContext, series);
        if (filledSwatch) {
            PaintRect(env, swatch);
            SetBlack(env);
            FrameRect(env, swatch);
        } else {
            ::MoveTo(env, swatch.left, int16_t(swatch.top + 4));
            ::LineTo(env, swatch.right, int16_t(swatch.top + 4));
            // Both branches end in black, so the name that follows is not written in the series
            // colour.
            SetBlack(env);
        }
        Str255 name;
        mGraph->GetSeriesName(series, name);
        SetTextStyle(env, 1, 9, kTextStyleBold, 0);
        TruncateEndToWidth(env, name.GetPtr(), int16_t(step - 15), 0, false);
        DrawString(env, int16_t(swatch.left + 15), int16_t(box.top + 14), name.GetPtr());
    }
}

void CPGraphView::DrawScaleLabel(CPGraphicEnv& env, double mantissa, int16_t tick)
{
    const int16_t axisX = mLayout.AxisX();
    // The mantissa counts steps of the scale and may be a fraction. With the zero line at 200, a
    // step height of 40 and exponent 3, mantissa 2.5 lies at 200 - 100 = 100 and is labelled 2500.
    const auto y = int16_t(std::trunc(mLayout.GetZeroLine() - mLayout.GetStepHeight() * mantissa));
    ::MoveTo(env, int16_t(axisX - tick), y);
    ::LineTo(env, axisX, y);
    const Str255 label = NumberText(mantissa * std::pow(10.0, mLayout.GetExponent()));
    DrawStringRight(env, int16_t(axisX - 5), int16_t(y + 4), label.GetPtr());
}

void CPGraphView::DrawScale(CPGraphicEnv& env)
{
    const int16_t lower = mLayout.GetLowerMantissa(), upper = mLayout.GetUpperMantissa();
    const int16_t step = mLayout.GetStepHeight();
    for (int16_t m = lower; m <= upper; ++m)
        DrawScaleLabel(env, m, 2);
    // Finer labels appear only when there is room: a step of 30 adds the halves, a step of 70 the
    // quarters as well. These loops stop before the upper mantissa, as a fraction above it would
    // leave the axis.
    if (step > 20)
        for (int16_t m = lower; m < upper; ++m)
            DrawScaleLabel(env, m + 0.5, 2);
    if (step > 60)
        for (int16_t m = lower; m < upper; ++m) {
            DrawScaleLabel(env, m + 0.25, 1);
            DrawScaleLabel(env, m + 0.75, 1);
        }
}

void CPGraphView::DrawCategoryLabels(CPGraphicEnv& env)
{
    const int16_t axisX = mLayout.AxisX(), slot = mLayout.GetSlotWidth();
    // This must match the axis bottom computed in DrawAxisGraph, or the ticks would come away from
    // the axis.
    const auto axisBottom = int16_t(mLayout.GetPlot().top + 5 + mLayout.GetAxisHeight());
    for (int16_t c = 1; c <= mGraph->GetCategoryCount(); ++c) {
        SetBlack(env);
        const auto right = int16_t(axisX + slot * c);
        ::MoveTo(env, right, axisBottom);
        ::LineTo(env, right, int16_t(axisBottom + 2));
        SetTextStyle(env, 1, 9, c == mSelectedCategory ? kTextStyleBold : 0, 0);
        // Series 0 is enough here: with automatic colours UseValueColor looks only at the
        // category.
        if (mColorContext && !HasOwnColors())
            UseValueColor(env, true, 0, c);
        Str255 label;
        mGraph->GetCategoryLabel(c, label);
        const auto left = int16_t(axisX + slot * (c - 1));
        if (!mLayout.HasVerticalLabels()) {
            // On staggered lines a label has the room of as many slots as there are lines; it is
            // centred on its slot and kept within the graph's frame.
            const int16_t lines = mLayout.GetLabelLines();
            // With 2 lines, categories 1 and 3 go on the first and 2 on the second, 11 lower. A
            // slot 40 wide then allows a label 40 * 2 - 2 = 78 wide.
            const auto line = int16_t((c - 1) % lines);
            TruncateEndToWidth(env, label.GetPtr(), int16_t(slot * lines - 2), 0, false);
            const int32_t width = StringWidth(env, label.GetPtr());
            const int32_t lowest = mLayout.GetPlot().left - kGraphShadowDepth - 1;
            const int32_t highest = mLayout.GetPlot().right + kGraphShadowDepth + 1 - width;
            // The left limit is applied last, so a label wider than the frame starts at the left
            // edge and runs over on the right.
            const int32_t start = std::max(lowest, std::min<int32_t>(highest, (left + right - width) / 2));
            DrawStringCentered(env, int16_t(start), int16_t(start + width),
                               int16_t(mLayout.GetPlot().top + mLayout.GetAxisHeight() + 17 + 11 * line),
                               label.GetPtr());
            continue;
        }
        const std::string_view text = label.View();
        // Counting from 1 puts the first character at 6 + 11 = 17 below the axis height, the same
        // baseline as the first line of horizontal labels.
        for (size_t k = 1; k <= std::min<size_t>(text.size(), kVerticalLabelCharacters); ++k) {
            const Str255 character = Str255::FromBytes(std::string(1, text[k - 1]));
            DrawStringCentered(env, left, right,
                               int16_t(mLayout.GetPlot().top + mLayout.GetAxisHeight() + 6 + 11 * int(k)),
                               character.GetPtr());
        }
    }
}

// Paints from back to front: shadows, axes and scale, grid, zero line, labels, and the values
// last, so that nothing covers them. The layout must be computed before the first of these steps.
void CPGraphView::DrawAxisGraph(CPGraphicEnv& env, Rect frame, Rect)
{
    mColorContext = IsColorContext(env);
    const int16_t seriesCount = mGraph->GetSeriesCount(), categoryCount = mGraph->GetCategoryCount();
    Rect area = frame;
    if (HasLegend() && seriesCount >= 1) {
        DrawLegendStrip(env, frame);
        area.top = int16_t(area.top + kGraphLegendHeight);
    }
    ComputeLayout({area.top, area.left}, {area.bottom, area.right});
    // A graph without series or categories ends here, with at most its legend strip drawn.
    if (seriesCount <= 0 || categoryCount <= 0)
        return;
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);
    // The shadows get a full pass of their own; drawn together with the bars, the shadow of one
    // bar would fall on the bar before it.
    if (HasShadow() && mColorContext)
        for (int16_t s = 1; s <= seriesCount; ++s)
            for (int16_t c = 1; c <= categoryCount; ++c)
                DrawValue(env, s, c, true);

    ResetColors(env);
    const int16_t axisX = mLayout.AxisX();
    const auto axisTop = int16_t(mLayout.GetPlot().top + 5);
    const auto axisBottom = int16_t(axisTop + mLayout.GetAxisHeight());
    const auto plotRight = int16_t(axisX + mLayout.GetSlotWidth() * categoryCount);
    ::MoveTo(env, axisX, axisTop);
    ::LineTo(env, axisX, axisBottom);
    ::LineTo(env, plotRight, axisBottom);
    SetTextStyle(env, 1, 9, 0, 0);
    DrawScale(env);

    if (HasGrid()) {
        ResetColors(env);
        if (mColorContext)
            SetForeToSystemColor(env, kButtonFaceColor);
        // The grid starts one step above the lower end, where the bottom axis already runs.
        for (int16_t m = int16_t(mLayout.GetLowerMantissa() + 1); m <= mLayout.GetUpperMantissa(); ++m) {
            const auto y = int16_t(mLayout.GetZeroLine() - mLayout.GetStepHeight() * m);
            ::MoveTo(env, axisX, y);
            ::LineTo(env, plotRight, y);
        }
    }
    // The zero line is drawn after the grid and in the reset colours, so a grey grid line at 0
    // does not hide it.
    ResetColors(env);
    ::MoveTo(env, axisX, mLayout.GetZeroLine());
    ::LineTo(env, plotRight, mLayout.GetZeroLine());
    DrawCategoryLabels(env);
    for (int16_t s = 1; s <= seriesCount; ++s)
        for (int16_t c = 1; c <= categoryCount; ++c)
            DrawValue(env, s, c, false);
    // Reached only by a complete axis drawing; pies and empty graphs leave the flag unchanged.
    mHasLayout = true;
}

void CPGraphView::DrawPies(CPGraphicEnv& env, Rect frame, Rect)
{
    mColorContext = IsColorContext(env);
    const int16_t seriesCount = mGraph->GetSeriesCount(), categoryCount = mGraph->GetCategoryCount();
    for (int16_t s = 1; s <= seriesCount; ++s) {
        Rect cell;
        GetCellRect({frame.top, frame.left}, {frame.bottom, frame.right}, s, cell);
        ResetGraphicEnv(env);
        SetTextStyle(env, 1, 10, kTextStyleBold | kTextStyleUnderline, 0);
        UseSeriesColor(env, mColorContext, s);
        Str255 name;
        mGraph->GetSeriesName(s, name);
        DrawStringCentered(env, cell.left, cell.right, int16_t(cell.top + 15), name.GetPtr());
        // Each pie has its own layout, computed below its title: in a cell whose top is 0 the
        // name's baseline is at 15 and the pie's area starts at 35. DrawSector reads this layout,
        // so both passes must finish before the next series.
        ComputeLayout({int16_t(cell.top + kPieTitleHeight), cell.left}, {cell.bottom, cell.right});
        // All shadows of the pie come before its sectors, so that none falls on a neighbouring
        // sector.
        for (int16_t c = 1; c <= categoryCount; ++c)
            DrawValue(env, s, c, true);
        for (int16_t c = 1; c <= categoryCount; ++c)
            DrawValue(env, s, c, false);
    }
}

void CPGraphView::DrawValue(CPGraphicEnv& env, int16_t series, int16_t category, bool shadowPass)
{
    // Colours are reset before each value, so the colour of the last one cannot carry over to a
    // context where the colour helpers do nothing.
    ResetColors(env);
    double value = 0.0;
    // GetValue both returns the amount and stores it in value. A zero amount draws no shape,
    // marker or text.
    if (mGraph->GetValue(series, category, value) == 0.0)
        return;
    switch (mKind) {
    case kGraphBars:
        DrawBar(env, series, category, value, shadowPass);
        break;
    case kGraphPie:
        DrawSector(env, series, category, value, shadowPass);
        break;
    default:
        DrawLineValue(env, series, category, value);
        break;
    }
}

void CPGraphView::DrawLineValue(CPGraphicEnv& env, int16_t series, int16_t category, double value)
{
    double previous = 0.0;
    // Each value draws the segment that leads to it. A zero or missing predecessor leaves a gap,
    // and after it the value stands alone with its marker.
    if (category > 1 && mGraph->GetValue(series, int16_t(category - 1), previous) != 0.0) {
        const int16_t x0 = mLayout.CategoryX(int16_t(category - 1)), x1 = mLayout.CategoryX(category);
        const int16_t y0 = mLayout.ValueY(previous), y1 = mLayout.ValueY(value);
        UseSeriesColor(env, mColorContext, series);
        if (mKind == kGraphLines) {
            ::MoveTo(env, x0, y0);
            ::LineTo(env, x1, y1);
        } else if (mKind == kGraphAreas) {
            // The quadrilateral down to the zero line, filled column by column.
            for (int16_t x = x0; x <= x1; ++x) {
                // Heights are interpolated in whole numbers: from (100, 50) to (140, 90), column
                // 110 starts at 50 + 40 * 10 / 40 = 60. The test for x1 == x0 prevents a division
                // by zero when slots are too narrow to differ.
                const auto top = int16_t(x1 == x0 ? y1 : y0 + (y1 - y0) * (x - x0) / (x1 - x0));
                ::MoveTo(env, x, top);
                ::LineTo(env, x, mLayout.GetZeroLine());
            }
        } else if (mKind == kGraphLinkedPoints) {
            // With own colours the points carry the colour and the link is black; with automatic
            // colours the link keeps the series colour.
            if (HasOwnColors())
                SetBlack(env);
            ::MoveTo(env, x0, y0);
            ::LineTo(env, x1, y1);
        }
        // The earlier marker is drawn again because the new segment or area has just painted over
        // it.
        DrawMarker(env, series, int16_t(category - 1), &previous);
    }
    DrawMarker(env, series, category, &value);
}

void CPGraphView::DrawBar(CPGraphicEnv& env, int16_t series, int16_t category, double value, bool shadowPass)
{
    Rect bar = mLayout.BarRect(series, category, value);
    if (shadowPass) {
        // The shadow is the same rectangle moved up and to the right by the depth; the bar painted
        // later covers the rest of it.
        bar = {int16_t(bar.top - mShadowDepth), int16_t(bar.left + mShadowDepth),
               int16_t(bar.bottom - mShadowDepth), int16_t(bar.right + mShadowDepth)};
        SetForeToSystemColor(env, kButtonFaceColor);
        PaintRect(env, bar);
        SetBlack(env);
        return;
    }
    UseFillColor(env, series, category);
    PaintRect(env, bar);
    ResetColors(env);
    FrameRect(env, bar);
    // The amount is anchored to the bar's outer end: the top for a positive value, the bottom for
    // a negative one.
    DrawAmount(env, series, category, int16_t((bar.left + bar.right) / 2), value > 0 ? bar.top : bar.bottom,
               &value);
}

void CPGraphView::DrawSector(CPGraphicEnv& env, int16_t series, int16_t category, double value,
                             bool shadowPass)
{
    if (value == 0.0)
        return;
    const double total = mGraph->GetSeriesTotal(series, true);
    if (total <= 0.0)
        return;
    const double before = mGraph->GetSeriesTotalTo(series, int16_t(category - 1), true);
    // Both angles come from running sums and not from the sector's own width, so truncation does
    // not add up around the pie. With a total of 200, 50 before and a value of -30, the sector
    // runs from 90 to 80 * 360 / 200 = 144 degrees.
    const auto start = int16_t(std::trunc(before * 360 / total));
    const auto end = int16_t(std::trunc((before + std::abs(value)) * 360 / total));
    const double middle = (start + end) * kRadiansPerDegree / 2;
    int16_t dx = 0, dy = 0;
    // The selected sector is pushed out along its middle. Angles run clockwise from the top, hence
    // the sine for the horizontal part and the negative cosine for the vertical: a middle near 90
    // degrees moves it right.
    if (series == mSelectedSeries && category == mSelectedCategory) {
        dx = int16_t(std::trunc(kGraphExplodeDistance * std::sin(middle)));
        dy = int16_t(std::trunc(-kGraphExplodeDistance * std::cos(middle)));
    }
    if (shadowPass) {
        // The depth is added to the push, so the shadow of a selected sector moves out with it.
        dx = int16_t(dx + mShadowDepth);
        dy = int16_t(dy - mShadowDepth);
        SetForeToSystemColor(env, kButtonFaceColor);
    } else {
        UseFillColor(env, series, category);
    }
    const Rect& plot = mLayout.GetPlot();
    const Rect square{int16_t(plot.top + dy), int16_t(plot.left + dx), int16_t(plot.bottom + dy),
                      int16_t(plot.right + dx)};
    const auto centerH = int16_t(mLayout.GetCenterH() + dx), centerV = int16_t(mLayout.GetCenterV() + dy);
    const int16_t radius = mLayout.GetRadius();
    // The last argument is the extent and not the end angle: 144 - 90 = 54.
    PaintArc(env, square, start, int16_t(end - start));
    ResetColors(env);
    if (shadowPass)
        return;
    // Finds the point at a fraction of the radius. Despite its name the first parameter is in
    // radians, so angles in degrees must be converted by the caller; middle already is.
    auto edge = [&](double degrees, double fraction, int16_t& h, int16_t& v) {
        h = int16_t(std::trunc(centerH + fraction * radius * std::sin(degrees)));
        v = int16_t(std::trunc(centerV - fraction * radius * std::cos(degrees)));
    };
    int16_t h = 0, v = 0;
    edge(start * kRadiansPerDegree, 1.0, h, v);
    ::MoveTo(env, h, v);
    FrameArc(env, square, start, int16_t(end - start));
    for (const int16_t angle : {start, end}) {
        edge(angle * kRadiansPerDegree, 1.0, h, v);
        ::MoveTo(env, centerH, centerV);
        ::LineTo(env, h, v);
    }
    if (end - start >= kMinimumLabelledSector) {
        // The text sits at four fifths of the radius, where a sector is wider than near the
        // centre.
        edge(middle, 0.8, h, v);
        DrawAmount(env, series, category, h, v, &value);
    }
}

void CPGraphView::DrawMarker(CPGraphicEnv& env, int16_t series, int16_t category, const double* value)
{
    const int16_t h = mLayout.CategoryX(category), v = mLayout.ValueY(*value);
    const bool selected = series == mSelectedSeries && category == mSelectedCategory;
    // Lines and areas mark only the selected value, with a dot, while the point kinds mark every
    // value they draw and enlarge the selected one.
    if (mKind == kGraphLines || mKind == kGraphAreas) {
        if (selected) {
            ResetColors(env);
            const int16_t half = kGraphMarkerSize / 2;
            PaintOval(env, {int16_t(v - half), int16_t(h - half), int16_t(v + half), int16_t(h + half)});
        }
    } else {
        const int16_t half = (selected ? kSelectedMarkerSize : kGraphMarkerSize) / 2;
        // Half the size is taken on both sides, so a selected marker of 10 reaches 5 each way from
        // its point.
        const Rect square{int16_t(v - half), int16_t(h - half), int16_t(v + half), int16_t(h + half)};
        UseFillColor(env, series, category);
        PaintRect(env, square);
        ResetColors(env);
        FrameRect(env, square);
    }
    DrawAmount(env, series, category, h, v, value);
}

// Writes the amount or its share at a point given by the caller: centred in a pie's sector, or
// above or below the end of a bar or the marker of a line. A series total of zero or less
// suppresses the text, even for plain amounts.
void CPGraphView::DrawAmount(CPGraphicEnv& env, int16_t series, int16_t category, int16_t h, int16_t v,
                             const double* value)
{
    if (!ShowsAmounts())
        return;
    const double total = mGraph->GetSeriesTotal(series, true);
    if (total <= 0.0)
        return;
    SetTextStyle(env, 1, 9, kTextStyleBold, 0);
    Str255 text = NumberText(*value);
    if (ShowsPercent()) {
        // The share is truncated like the legend's but not raised to 1: a value of 1 in a total of
        // 300 gives 0 here.
        text = NumberText(std::trunc(std::abs(*value) * 100 / total));
        // A Pascal string holds at most 255 characters, so the sign is added only if one is free.
        if (text.GetLength() < 255)
            text = Str255::FromBytes(std::string(text.View()) + "%");
    }
    if (mKind == kGraphPie) {
        SetBlack(env);
        Str255 label;
        mGraph->GetCategoryLabel(category, label);
        // Without colour, text laid over the filled sector would be hard to read, so a cleared and
        // framed box goes under it. It fits the wider of the two lines: widths 40 and 30 give 22
        // on each side.
        if (!mColorContext) {
            const int16_t half =
                int16_t(std::max(StringWidth(env, text.GetPtr()), StringWidth(env, label.GetPtr())) / 2 + 2);
            const Rect box{int16_t(v - 15), int16_t(h - half), int16_t(v + 10), int16_t(h + half)};
            EraseRect(env, box);
            FrameRect(env, box);
        }
        DrawStringCentered(env, h, h, int16_t(v + 6), text.GetPtr());
        DrawStringCentered(env, h, h, int16_t(v - 6), label.GetPtr());
        return;
    }
    if (*value == 0.0)
        return;
    // With own colours the text keeps the foreground that the calling method has left.
    if (!HasOwnColors())
        UseSeriesColor(env, mColorContext, series);
    const double scale = std::pow(10.0, mLayout.GetExponent());
    const double perUnit = mLayout.GetPixelsPerUnit();
    // Distances in the drawing from the value to both ends of the scale. With an upper end of 500,
    // a value of 480 and 0.4 per unit, 8 remain above.
    const double roomAbove = (mLayout.GetUpperMantissa() * scale - *value) * perUnit;
    const double roomBelow = (*value - mLayout.GetLowerMantissa() * scale) * perUnit;
    const double height = std::trunc(*value * perUnit);
    int16_t baseline = 0;
    // The text goes beyond the value if more than 15 is free there, otherwise back inside if the
    // value is tall enough, and beyond it again if neither fits. In the example 8 is too little
    // and the height of 192 suffices, so the baseline is v + 15. Negative values mirror this.
    if (*value > 0)
        baseline = roomAbove > kAmountRoom ? int16_t(v - 10)
                   : height >= kAmountRoom ? int16_t(v + 15)
                                           : int16_t(v - 10);
    else
        baseline = roomBelow > kAmountRoom  ? int16_t(v + 15)
                   : height <= -kAmountRoom ? int16_t(v - 10)
                                            : int16_t(v + 15);
    DrawStringCentered(env, h, h, baseline, text.GetPtr());
}

// Returns true in every case; without a hit or a value, text and area stay as the caller passed
// them, so the caller must set them beforehand.
bool CPGraphView::GetTextAt(Point where, Str255& text, Rect& area)
{
    int16_t series = 0, category = 0;
    if (!HitTest(where, series, category))
        return true;
    double value = 0.0;
    // A slot without a value (past the last category, or an empty cell) shows no tag.
    if (mGraph->GetValue(series, category, value) == 0.0)
        return true;
    Str255 name, label;
    mGraph->GetSeriesName(series, name);
    mGraph->GetCategoryLabel(category, label);
    // The text comes from a string table and its placeholders are filled by number: 1 the series,
    // 2 the category, 3 the amount.
    text = Str255::FromStringTable(kGraphTextList, kTextGraphValueTag);
    ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, label.GetPtr());
    ReplacePlaceholder(text.GetPtr(), 3, NumberText(value).GetPtr());
    Rect frame;
    GetFrame(frame);
    if (mKind == kGraphPie) {
        // A sector has no simple rectangle, so the area is a square of 10 around the pointer.
        area = {int16_t(where.v - 5), int16_t(where.h - 5), int16_t(where.v + 5), int16_t(where.h + 5)};
    } else {
        // The area is the category's whole column. With the plot at 20, a scale label width of 30
        // and slots of 40, category 3 runs from 130 to 170. HitTest has just recomputed mLayout,
        // so these numbers fit the current frame.
        const auto left = int16_t(mLayout.GetPlot().left + mLayout.GetValueLabelWidth() +
                                  (category - 1) * mLayout.GetSlotWidth());
        area = {frame.top, left, frame.bottom, int16_t(left + mLayout.GetSlotWidth())};
    }
    return true;
}

bool CPGraphView::GetTextAtEx(Point where, Str255& text, Rect& area, int32_t)
{
    return GetTextAt(where, text, area);
}

void CPGraphView::KeyDown(uint8_t key, int32_t keyData)
{
    const int32_t command = FindAcceleratorCommand(kGraphMenuId, key, GetModifierKeys());
    bool enabled = false, checked = false;
    // A key whose command is unknown or disabled, such as the percentage while amounts are hidden,
    // goes on to the base class and is not swallowed.
    if (command != 0 && FindCommandStatus(command, &enabled, &checked) && enabled) {
        ObeyCommand(command);
        return;
    }
    CPView::KeyDown(key, keyData);
}
