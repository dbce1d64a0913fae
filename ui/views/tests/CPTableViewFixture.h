#pragma once
// A table view assembled as a report window assembles it: the table with its headers and
// buffer, the table view, then the corner, column header, row header and cells views.

#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeft.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/tests/CPTableTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

namespace tabletest {

// Logs the cells it draws, in the table's terms (row, column).
class LoggingCellsView : public CPTableCellsView {
public:
    using CPTableCellsView::CPTableCellsView;
    using CPTableCellsView::DrawAtPosition;
    void DrawCell(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column, int16_t kind,
                  const Rect& strip, bool colour) override
    {
        mDrawn.emplace_back(row, column);
        CPTableCellsView::DrawCell(env, rowsHeader, row, column, kind, strip, colour);
    }
    std::vector<std::pair<int16_t, int16_t>> mDrawn;
};

// Records the lines it was asked to export instead of asking for a file, and its click hooks.
class RecordingTableView : public CPTableView {
public:
    using CPTableView::CPTableView;
    void ExportLine(int16_t line) override { mExported.push_back(line); }
    void ClickDone() override { ++mClicksDone; }
    std::vector<int16_t> mExported;
    int mClicksDone = 0;
};

// Each 'TABV' message with the first two 16-bit values of its parameter.
struct ViewMessage {
    int32_t message;
    int16_t first;
    int16_t second;
    bool operator==(const ViewMessage&) const = default;
};

class ViewLog : public CPListener {
public:
    ViewLog() = default;
    explicit ViewLog(CPTableView& view) { view.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        if (messageClass != kMsgClassTableView)
            return;
        const int16_t* values = static_cast<const int16_t*>(parameter);
        mMessages.push_back({message, values != nullptr ? values[0] : int16_t(0),
                             values != nullptr && message != kMsgTableViewRowHeaderWidth &&
                                     message != kMsgTableViewColumnHeaderHeight
                                 ? values[1]
                                 : int16_t(0)});
    }
    std::vector<ViewMessage> mMessages;
};

// The view class may be any table view built from (table, parent, rect, child id).
template <class View = RecordingTableView> struct BasicTableViewFixture {
    GridTable table;
    FixedHeader rows;
    FixedHeader columns;
    CPTableTopLeft corner{&table};
    ThreeValueBuffer buffer;
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<View> view;
    std::unique_ptr<CPTableTopLeftView> cornerView;
    std::unique_ptr<CPTableHeaderView> columnHeader;
    std::unique_ptr<CPTableHeaderView> rowHeader;
    std::unique_ptr<LoggingCellsView> cells;

    BasicTableViewFixture(int16_t rowCount, int16_t columnCount, int32_t width = 600, int32_t height = 400)
        : rows(&table, true, rowCount), columns(&table, false, columnCount)
    {
        table.SetBuffer(&buffer);
        top = std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, width, height},
                                                      nullptr);
        const port::gui::DeviceRect all{0, 0, width, height};
        view = std::make_unique<View>(&table, top.get(), all, 1);
        port::gui::ViewWindow* window = &view->GetViewWindow();
        cornerView = std::make_unique<CPTableTopLeftView>(view.get(), &corner, window, all, 2);
        columnHeader = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation, &columns,
                                                           window, all, 3);
        rowHeader =
            std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, &rows, window, all, 4);
        cells = std::make_unique<LoggingCellsView>(&table, view.get(), window, all, 5);
        view->AdjustLayout();
        TableDisplayInfos infos;
        view->GetDisplayInfos(infos);
        view->SetDisplayInfos(infos);
    }
    ~BasicTableViewFixture()
    {
        cells.reset();
        rowHeader.reset();
        columnHeader.reset();
        cornerView.reset();
        view.reset();
    }
};

using TableViewFixture = BasicTableViewFixture<>;

} // namespace tabletest
