/*
 * Stores a graph's values per series and derives from them the totals, extremes and axis scale
 * that a view needs. Series, categories and labels are numbered from 1, and mSeries and
 * mSeriesInfos run in parallel, so both must grow and shrink together. Setters update the arrays,
 * mark the cached extremes or scale as stale where needed, and then broadcast. The caches are
 * refilled on demand: the scale getters call ComputeScale, which in turn asks for the extremes
 * through ComputeMinMax.
 */
#include "ui/views/CPGraph.h"

#include "foundation/Str255.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

GraphName MakeName(const Str255& text)
{
    GraphName name;
    // A 40-character text is cut to 32, which keeps the copy inside the 33-byte buffer; the length
    // byte records the cut length.
    const auto length = std::min<size_t>(text.GetLength(), kGraphNameMax);
    name.text[0] = uint8_t(length);
    std::memcpy(name.text + 1, text.GetPtr() + 1, length);
    return name;
}

} // namespace

CPGraph::CPGraph(int16_t seriesCount)
{
    SetSeriesCount(seriesCount);
}

CPGraph::~CPGraph()
{
    // The value arrays are held as plain pointers, so they have to be deleted explicitly before
    // the object array goes away.
    CPGraph::Reset();
}

CPGraph::ValueArray* CPGraph::GetSeries(int16_t series) const
{
    if (!IsSeriesIndex(series))
        return nullptr;
    return static_cast<ValueArray*>(mSeries.GetObjectAt(uint32_t(series)));
}

// Index 0 is not refused here: it reaches the array, which raises its index error.
bool CPGraph::IsSeriesIndex(int16_t series) const
{
    // The cast also refuses negative indexes: -1 becomes 65535, far above a normal count.
    return uint16_t(series) <= mSeries.GetCount();
}

void CPGraph::Reset()
{
    RemoveAllSeries();
    mCategoryLabels.RemoveAll();
    mCategoryCount = 0;
    mMin = 0.0;
    mMax = 0.0;
    mMinMaxCurrent = true;
    mScaleCurrent = true;
}

void CPGraph::RemoveAllSeries()
{
    while (mSeries.GetCount() > 0) {
        auto* series = static_cast<ValueArray*>(mSeries.GetObjectAt(1));
        // Taken out of the list before it is deleted, so the list never holds a pointer to a freed
        // array.
        mSeries.RemoveObjectAt(1);
        delete series;
    }
    mSeriesInfos.RemoveAll();
}

// Grows by appending empty series with default infos, or shrinks from the end. Going from 2 to 4
// appends series 3 and 4; existing series keep their values either way. A negative count removes
// everything, but is returned and broadcast as given.
int16_t CPGraph::SetSeriesCount(int16_t count)
{
    const int32_t current = int32_t(mSeries.GetCount());
    if (current < count) {
        for (int32_t s = current + 1; s <= count; ++s) {
            mSeries.AddObject(new ValueArray);
            mSeriesInfos.AppendItem(GraphSeriesInfo{});
        }
    } else {
        while (int32_t(mSeries.GetCount()) > std::max<int16_t>(count, 0)) {
            // The index stays at count + 1 because later series move down after each removal:
            // going from 5 to 2 removes index 3 three times.
            const uint32_t index = uint32_t(std::max<int16_t>(count, 0)) + 1;
            auto* series = static_cast<ValueArray*>(mSeries.GetObjectAt(index));
            mSeries.RemoveObjectAt(index);
            mSeriesInfos.RemoveItemAt(index);
            delete series;
        }
    }
    Broadcast(kGraphMessageClass, kGraphSeriesCountSet, &count);
    return count;
}

int16_t CPGraph::GetSeriesCount() const
{
    return int16_t(mSeries.GetCount());
}

const Str255& CPGraph::SetSeriesInfo(int16_t series, const Str255& name, const CPRGBColor& color)
{
    if (IsSeriesIndex(series))
        mSeriesInfos.SetItemAt(uint32_t(series), GraphSeriesInfo{MakeName(name), color});
    // Listeners get the address of the parameter, which is valid only until this method returns.
    Broadcast(kGraphMessageClass, kGraphSeriesNameSet, &series);
    Broadcast(kGraphMessageClass, kGraphSeriesColorSet, &series);
    return name;
}

Str255& CPGraph::GetSeriesName(int16_t series, Str255& name) const
{
    if (IsSeriesIndex(series))
        name = mSeriesInfos.GetItem(uint32_t(series)).name.text;
    return name;
}

CPRGBColor& CPGraph::GetSeriesColor(int16_t series, CPRGBColor& color) const
{
    if (IsSeriesIndex(series))
        color = mSeriesInfos.GetItem(uint32_t(series)).color;
    return color;
}

double CPGraph::GetSeriesTotal(int16_t series, bool absolute) const
{
    // The largest category number is cut to the series' length, so this sums the whole series.
    return GetSeriesTotalTo(series, INT16_MAX, absolute);
}

double CPGraph::GetSeriesTotalTo(int16_t series, int16_t category, bool absolute) const
{
    const ValueArray* values = GetSeries(series);
    if (values == nullptr || category < 1)
        return 0.0;
    // A series may hold fewer values than the graph has categories, so the sum stops at its own
    // end. With values 3, -2, 5 and category 2 the result is 1, or 5 when absolute.
    const uint32_t last = std::min<uint32_t>(uint32_t(category), values->GetCount());
    double total = 0.0;
    for (uint32_t c = 1; c <= last; ++c) {
        const double value = values->GetItem(c).value;
        total += (absolute && value < 0.0) ? -value : value;
    }
    return total;
}

void CPGraph::ClearValues()
{
    for (uint32_t s = 1; s <= mSeries.GetCount(); ++s)
        static_cast<ValueArray*>(mSeries.GetObjectAt(s))->RemoveAll();
    mCategoryCount = 0;
    mMin = 0.0;
    mMax = 0.0;
    mMinMaxCurrent = true;
    mScaleCurrent = true;
    Broadcast(kGraphMessageClass, kGraphValuesCleared, &mCategoryCount);
}

void CPGraph::ClearSeriesValues(int16_t series)
{
    if (ValueArray* values = GetSeries(series))
        values->RemoveAll();
    // The removed values may have held an extreme, so both caches must be rebuilt. The category
    // count stays, since other series can still reach that far.
    mMinMaxCurrent = false;
    mScaleCurrent = false;
    GraphValueAddress address{series, 0};
    Broadcast(kGraphMessageClass, kGraphValueChanged, &address);
}

int16_t CPGraph::GetCategoryCount() const
{
    return mCategoryCount;
}

const Str255& CPGraph::SetCategoryLabel(int16_t category, const Str255& label)
{
    const GraphName name = MakeName(label);
    if (category > int16_t(mCategoryLabels.GetCount())) {
        // Fills the gap with empty labels so that positions match category numbers: setting label
        // 5 when two exist appends blanks for 3 and 4 first.
        while (int32_t(mCategoryLabels.GetCount()) < category - 1)
            mCategoryLabels.AppendItem(GraphName{});
        mCategoryLabels.AppendItem(name);
    } else {
        mCategoryLabels.SetItemAt(uint32_t(category), name);
    }
    // Passes the caller's full text, not the shortened copy that was stored.
    Broadcast(kGraphMessageClass, kGraphCategoryLabelSet, const_cast<uint8_t*>(label.GetPtr()));
    return label;
}

Str255& CPGraph::GetCategoryLabel(int16_t category, Str255& label) const
{
    // Categories without a label read as empty, so labels need not cover all categories.
    if (category > int16_t(mCategoryLabels.GetCount()))
        label.InitEmpty();
    else
        label = mCategoryLabels.GetItem(uint32_t(category)).text;
    return label;
}

double CPGraph::SetValue(int16_t series, int16_t category, double value, const CPRGBColor& color)
{
    const GraphValue record{value, color};
    if (ValueArray* values = GetSeries(series)) {
        const int32_t count = int32_t(values->GetCount());
        if (count < category) {
            // Missing categories before this one are filled with zero values in the default
            // colour, keeping the position equal to the category number.
            for (int32_t c = count + 1; c < category; ++c)
                values->AppendItem(GraphValue{});
            values->AppendItem(record);
            mCategoryCount = std::max(mCategoryCount, category);
            // An appended value can only widen the range, so the extremes are adjusted in place.
            // Replacing one can narrow it: when 9 in the values 4 and 9 becomes 2, the maximum
            // drops to 4, which only a full rescan finds.
            mMin = std::min(mMin, value);
            mMax = std::max(mMax, value);
        } else {
            values->SetItemAt(uint32_t(category), record);
            mMinMaxCurrent = false;
        }
        mScaleCurrent = false;
    }
    GraphValueAddress address{series, category};
    Broadcast(kGraphMessageClass, kGraphValueChanged, &address);
    return value;
}

void CPGraph::SetValueKeepColor(int16_t series, int16_t category, double value)
{
    double old = 0.0;
    CPRGBColor color;
    // When there is no value yet the lookup leaves the colour untouched, and the new value gets
    // the default one.
    GetValueAndColor(series, category, old, color);
    SetValue(series, category, value, color);
}

bool CPGraph::GetValueAndColor(int16_t series, int16_t category, double& value, CPRGBColor& color) const
{
    const ValueArray* values = GetSeries(series);
    // On failure neither output is written, so callers keep what they had put there.
    if (values == nullptr || category < 1 || uint32_t(category) > values->GetCount())
        return false;
    const GraphValue record = values->GetItem(uint32_t(category));
    value = record.value;
    color = record.color;
    return true;
}

double CPGraph::GetValue(int16_t series, int16_t category, double& value) const
{
    CPRGBColor color;
    return GetValueAndColor(series, category, value, color) ? 1.0 : 0.0;
}

double CPGraph::GetMin()
{
    ComputeMinMax();
    return mMin;
}

double CPGraph::GetMax()
{
    ComputeMinMax();
    return mMax;
}

double CPGraph::GetScaleMin(int16_t& mantissa, int16_t& exponent)
{
    // Must run before the mantissa and exponent are read. A mantissa of -1 with exponent 2 gives
    // -100.
    ComputeScale();
    mantissa = mLowerMantissa;
    exponent = mExponent;
    return mLowerMantissa * std::pow(10.0, mExponent);
}

double CPGraph::GetScaleMax(int16_t& mantissa, int16_t& exponent)
{
    ComputeScale();
    mantissa = mUpperMantissa;
    exponent = mExponent;
    return mUpperMantissa * std::pow(10.0, mExponent);
}

void CPGraph::ComputeMinMax()
{
    if (mMinMaxCurrent)
        return;
    // Both extremes start at zero, so the range includes the zero line: values from 3 to 8 give 0
    // and 8.
    mMin = 0.0;
    mMax = 0.0;
    for (uint32_t s = 1; s <= mSeries.GetCount(); ++s) {
        const auto* values = static_cast<const ValueArray*>(mSeries.GetObjectAt(s));
        for (uint32_t c = 1; c <= values->GetCount(); ++c) {
            const double value = values->GetItem(c).value;
            mMax = std::max(mMax, value);
            mMin = std::min(mMin, value);
        }
    }
    mMinMaxCurrent = true;
}

// One significant digit at the coarser of the two powers of ten.
void CPGraph::ComputeScale()
{
    if (mScaleCurrent)
        return;
    double lo = GetMin();
    double hi = GetMax();
    int16_t lowExponent = 0;
    int16_t highExponent = 0;
    // Each side is reduced to one digit before the point while its powers of ten are counted: -30
    // becomes -3 with exponent 1, and 450 becomes 4.5 with exponent 2.
    while (lo <= -10.0) {
        lo /= 10.0;
        ++lowExponent;
    }
    while (hi >= 10.0) {
        hi /= 10.0;
        ++highExponent;
    }
    // Rounding goes outwards so that the scale encloses the values; 4.5 becomes 5.
    mLowerMantissa = int16_t(std::floor(lo));
    mUpperMantissa = int16_t(std::ceil(hi));
    if (lowExponent == highExponent) {
        mExponent = highExponent;
    } else if (lowExponent < highExponent) {
        mExponent = highExponent;
        // Both ends share one exponent, so the side with the smaller one is restated as a single
        // step of the larger. The range -30 to 450 thus gets the scale -100 to 500.
        mLowerMantissa = -1;
    } else {
        mExponent = lowExponent;
        mUpperMantissa = 1;
    }
    mScaleCurrent = true;
}
