#pragma once
// The list with header the view and print benchmarks draw: 8 columns in a 1024 x 768 window,
// each cell naming its row and column.

#include "foundation/Str255.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPListWithHeaderView.h"

#include <string>

namespace bench {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kHeaderHeight = 20;
constexpr int16_t kColumns = 8;

class BenchList : public CPListWithHeaderView {
public:
    BenchList(port::gui::ViewWindow* parent, CPListHeaderView* header)
        : CPListWithHeaderView(parent, {0, kHeaderHeight, kWidth, kHeight}, 2), mHeader(header)
    {
    }
    CPListHeaderView* GetHeaderView() override { return mHeader; }
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override
    {
        text = Str255::FromBytes("Ligne " + std::to_string(row) + " / " + std::to_string(columnId));
        return text;
    }

private:
    CPListHeaderView* mHeader;
};

} // namespace bench
