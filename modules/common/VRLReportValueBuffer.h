#pragma once
// The value buffer of the account reports: three doubles per cell (value kinds 1 to 3).

#include "ui/views/CPTableBuffer.h"

#include <algorithm>
#include <cstdint>

class CPTableView;

// Widens the row header of a report view to its longest title; never narrows it.
void WidenRowTitles(CPTableView& view);

struct VRLReportValues {
    double value[3] = {};
};

// The empty and work items live in a base built before the buffer that points at them.
struct VRLReportValueItems {
    VRLReportValues mEmpty;
    VRLReportValues mWork;
};

class VRLReportValueBuffer : private VRLReportValueItems, public CPTableBuffer {
public:
    // A table whose kinds all hold the same value keeps one (1 to 3).
    explicit VRLReportValueBuffer(int16_t kinds = 3)
        : CPTableBuffer(sizeof(VRLReportValues), &mEmpty, &mWork), mKinds(kinds)
    {
    }

    int16_t CountValueKinds() const override { return mKinds; }
    double GetItemValue(const void* item, int16_t kind) const override
    {
        return kind >= 1 && kind <= 3 ? static_cast<const VRLReportValues*>(item)->value[kind - 1] : 0.0;
    }
    void SetItemValue(void* item, int16_t kind, double value) override
    {
        if (kind >= 1 && kind <= 3)
            static_cast<VRLReportValues*>(item)->value[kind - 1] = value;
    }
    void GetItemValues(const void* item, int16_t kinds, double* values) const override
    {
        const auto& stored = static_cast<const VRLReportValues*>(item)->value;
        for (int16_t kind = 1; kind <= kinds; ++kind)
            values[kind - 1] = kind <= 3 ? stored[kind - 1] : 0.0;
    }
    void SetItemValues(void* item, int16_t kinds, const double* values) override
    {
        auto& stored = static_cast<VRLReportValues*>(item)->value;
        for (int16_t kind = 1; kind <= std::min<int16_t>(kinds, 3); ++kind)
            stored[kind - 1] = values[kind - 1];
    }

private:
    int16_t mKinds;
};
