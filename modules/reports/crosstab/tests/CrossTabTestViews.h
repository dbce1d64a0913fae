#pragma once
// What the cross-tab reports' tests share: a report with its table views and no window, a
// cell's value as the views read it, and the amounts a detail filter lists.

#include "foundation/CPRGBColor.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/tests/DetailLineAmounts.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class Report> class WithViews : public Report {
public:
    template <class... Args> explicit WithViews(Args&&... args) : Report(std::forward<Args>(args)...)
    {
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        this->SetUpWindow();
    }
    ~WithViews() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

template <class Report> double CellValue(Report& report, int16_t row, int16_t column, int16_t kind = 1)
{
    CPRGBColor color{};
    int16_t style = 0;
    uint8_t alignment = 0;
    report.GetTable().PrepareRow(row);
    return report.GetTable().GetCellValue(row, column, kind, color, style, alignment);
}

// The amounts the detail of `filter` (taken over) lists over `document`, sorted.
template <class Document> std::vector<double> ListedAmounts(Document& document, VRLDetailFilter* filter)
{
    std::vector<double> amounts;
    if (filter == nullptr)
        return amounts;
    VRLDetail detail(document, filter, 0, 0, kColorByState, nullptr, true);
    detail.Open();
    amounts = DetailLineAmounts(detail);
    std::sort(amounts.begin(), amounts.end());
    return amounts;
}

// The detail filter a cell's detail opens (the table's CPCellViewer part).
inline VRLDetailFilter* CellFilter(void* viewer)
{
    return static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(viewer));
}
