#pragma once
// The data of one graph, apart from how it is drawn: series, categories with their labels and
// one coloured value per series and category. Keeps the extremes of the values and the scale
// of the value axis as lazily computed caches and announces every change as 'GRAF'.

#include "foundation/CPArray.h"
#include "foundation/CPBroadcaster.h"
#include "foundation/CPObjectArray.h"
#include "foundation/CPRGBColor.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

class Str255;

constexpr FourCharCode kGraphMessageClass = FourCharHi("GRAF");
constexpr int32_t kGraphSeriesCountSet = 1;
constexpr int32_t kGraphSeriesNameSet = 2;
constexpr int32_t kGraphSeriesColorSet = 3;
constexpr int32_t kGraphValuesCleared = 4;
constexpr int32_t kGraphCategoryLabelSet = 5;
constexpr int32_t kGraphValueChanged = 6;

// Names and labels keep at most this many characters.
constexpr int kGraphNameMax = 32;

// One value of a series.
struct GraphValue {
    double value = 0.0;
    CPRGBColor color;
};

// The parameter of ('GRAF', 6): category 0 when the whole series was emptied.
struct GraphValueAddress {
    int16_t series = 0;
    int16_t category = 0;
};

// A name or label as the graph holds it: length byte and 32 characters.
struct GraphName {
    uint8_t text[kGraphNameMax + 1] = {};
};

struct GraphSeriesInfo {
    GraphName name;
    CPRGBColor color;
};

class CPGraph : public CPBroadcaster {
public:
    explicit CPGraph(int16_t seriesCount);
    ~CPGraph() override;
    CPGraph(const CPGraph&) = delete;
    CPGraph& operator=(const CPGraph&) = delete;

    virtual void Reset();
    virtual void RemoveAllSeries();
    virtual int16_t SetSeriesCount(int16_t count);
    virtual int16_t GetSeriesCount() const;
    virtual const Str255& SetSeriesInfo(int16_t series, const Str255& name, const CPRGBColor& color);
    virtual Str255& GetSeriesName(int16_t series, Str255& name) const;
    virtual CPRGBColor& GetSeriesColor(int16_t series, CPRGBColor& color) const;
    virtual double GetSeriesTotal(int16_t series, bool absolute) const;
    virtual double GetSeriesTotalTo(int16_t series, int16_t category, bool absolute) const;
    virtual void ClearValues();
    virtual void ClearSeriesValues(int16_t series);
    virtual int16_t GetCategoryCount() const;
    virtual const Str255& SetCategoryLabel(int16_t category, const Str255& label);
    virtual Str255& GetCategoryLabel(int16_t category, Str255& label) const;
    virtual double SetValue(int16_t series, int16_t category, double value, const CPRGBColor& color);
    virtual void SetValueKeepColor(int16_t series, int16_t category, double value);
    virtual bool GetValueAndColor(int16_t series, int16_t category, double& value, CPRGBColor& color) const;
    // 1.0 when the value exists, else 0.0 (callers compare with 0).
    virtual double GetValue(int16_t series, int16_t category, double& value) const;
    virtual double GetMin();
    virtual double GetMax();
    virtual double GetScaleMin(int16_t& mantissa, int16_t& exponent);
    virtual double GetScaleMax(int16_t& mantissa, int16_t& exponent);
    // Asked to open what lies behind a value (a double click in a graph view).
    virtual void OpenValue(int16_t /*series*/, int16_t /*category*/) {}
    virtual void ComputeMinMax();
    virtual void ComputeScale();

protected:
    using ValueArray = CPArray_T<GraphValue>;
    // Series s (1-based), or null when s is not a series index.
    ValueArray* GetSeries(int16_t series) const;

private:
    bool IsSeriesIndex(int16_t series) const;

    CPObjectArray mSeries;
    CPArray_T<GraphSeriesInfo> mSeriesInfos;
    int16_t mCategoryCount = 0;
    CPArray_T<GraphName> mCategoryLabels;
    double mMin = -1.0;
    double mMax = 1.0;
    bool mMinMaxCurrent = true;
    int16_t mLowerMantissa = 0;
    int16_t mUpperMantissa = 0;
    int16_t mExponent = 0;
    bool mScaleCurrent = true;
};
