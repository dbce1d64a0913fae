/*
 * Fills and draws the legend's rows and keeps them in step with the view and the graph, listening
 * to both. A click travels through the view: ClickRow calls SetSelection, the view broadcasts the
 * pair, and ListenToMessage then switches the series and selects the row. Of what is drawn, only
 * the series number is kept here; amounts, labels and colours are fetched at each drawing.
 * Selection positions count from 0, while drawn rows and categories count from 1.
 */
#include "ui/views/CPGraphLegend.h"

#include "foundation/CPRGBColor.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

#include <cmath>
#include <string>

namespace {

constexpr int16_t kBaseline = 10;
constexpr int16_t kMargin = 3;
constexpr int16_t kPercentDigits = 5;

} // namespace

CPGraphLegend::CPGraphLegend(CPGraphView* view, port::gui::ViewWindow* parent,
                             const port::gui::DeviceRect& frame, uint32_t controlId, int32_t extra)
    : CPListView(parent, frame, controlId, extra), mGraph(view->GetGraph()), mView(view)
{
    InsertRows(mGraph->GetCategoryCount(), 0);
    mView->AddListener(this, false);
    // The rows follow the graph's categories, which a refill may change.
    mGraph->AddListener(this, false);
}

CPGraphLegend::~CPGraphLegend() = default;

void CPGraphLegend::SetSeries(int16_t series)
{
    if (series == mSeries || series > mGraph->GetSeriesCount())
        return;
    mSeries = series;
    RefreshNow();
}

int16_t CPGraphLegend::GetSelectedCategory()
{
    int32_t position = 0;
    // Position 2 is category 3, which leaves 0 free to mean that no row is selected.
    return GetFirstSelected(position) ? int16_t(position + 1) : int16_t(0);
}

void CPGraphLegend::SelectItem(int16_t series, int16_t category)
{
    SetSeries(series);
    SelectOnly(int16_t(category - 1));
}

void CPGraphLegend::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    if (sender == static_cast<CPBroadcaster*>(mView) && messageClass == kGraphViewMessageClass) {
        if (message == kGraphViewKindSet || message == kGraphViewOwnColorsSet) {
            RefreshNow();
        } else if (message == kGraphViewSelectionSet && parameter) {
            // The pair, series then category, lives on the stack of the view's SetSelection, so it
            // must be read during this call and not kept.
            const auto* pair = static_cast<const int16_t*>(parameter);
            SelectItem(pair[0], pair[1]);
        }
        return;
    }
    if (sender == static_cast<CPBroadcaster*>(mGraph) && messageClass == kGraphMessageClass) {
        // Rows are added or removed only when the category count really differs; the other graph
        // messages need just the redraw.
        if ((message == kGraphValuesCleared || message == kGraphValueChanged) &&
            GetRowCount() != mGraph->GetCategoryCount())
            SetRowCount(mGraph->GetCategoryCount());
        RefreshNow();
        return;
    }
    CPListView::ListenToMessage(sender, messageClass, message, parameter);
}

void CPGraphLegend::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    const bool colour = IsColorContext(env);
    const double total = mGraph->GetSeriesTotal(mSeries, true);
    int16_t mantissa = 0, exponent = 0;
    mGraph->GetScaleMax(mantissa, exponent);
    auto width = int16_t(rect.right - rect.left - kMargin);

    SetTextStyle(env, 1, 9, 0, 0);
    double value = 0.0;
    CPRGBColor color;
    // Only the amount is used from this call. The colour comes from UseValueColor, which also
    // knows whether automatic colours are on.
    if (!mGraph->GetValueAndColor(mSeries, row, value, color))
        value = 0.0;
    mView->UseValueColor(env, colour, mSeries, row);
    if (HasFullRowSelection() && selected)
        SetForeColor(env, 65535, 65535, 65535);

    uint8_t text[kPStringMax + 1];
    if (total != 0.0) {
        // The sign is dropped and the share truncated: -45 in a total of 200 gives 22.5, shown as
        // 22%. The test for a zero total keeps the division defined.
        auto percent = int32_t(std::trunc(std::abs(value) * 100 / total));
        // A small value never reads as nothing.
        if (percent == 0 && value != 0.0)
            percent = 1;
        // The share is copied out of the buffer because the amount below is written into the same
        // one.
        const Str255 shown =
            Str255::FromBytes(std::string(PStringView(IntegerToPString(percent, text))) + "%");
        DrawStringRight(env, int16_t(rect.left + width), int16_t(rect.top + kBaseline), shown.GetPtr());
    }
    const int16_t zero = StringWidth(env, Str255::FromBytes("0").GetPtr());
    // Five digit widths and a margin stay reserved even when no share is drawn, so the amounts
    // line up. With a zero 6 wide that is 33.
    width = int16_t(width - (zero * kPercentDigits + kMargin));
    DrawStringRight(env, int16_t(rect.left + width), int16_t(rect.top + kBaseline),
                    NumberToPString(value, text, 0, false));
    // The amount's column grows with the scale: exponent 4 and a zero 6 wide take 36 from the
    // label's room.
    width = int16_t(width - zero * (exponent + 2));
    Str255 label;
    mGraph->GetCategoryLabel(row, label);
    TruncateEndToWidth(env, label.GetPtr(), int16_t(width - kMargin), 0, false);
    DrawString(env, int16_t(rect.left + kMargin), int16_t(rect.top + kBaseline), label.GetPtr());
}

void CPGraphLegend::ClickRow(int32_t position, Point, bool doubleClick, int32_t)
{
    mView->SetSelection(mSeries, int16_t(position + 1));
    if (doubleClick)
        mView->OpenItem(mSeries, int16_t(position + 1));
}
