#pragma once
// A report module shown as its window shows it: the five views of a table in a 1024 x 768
// offscreen window, and the first paint drawn into the views' image.

#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/TableDisplayInfos.h"

#include <cstdlib>
#include <memory>
#include <utility>

class VRLListMenuControl;

namespace bench {

constexpr int32_t kTableViewWidth = 1024;
constexpr int32_t kTableViewHeight = 768;

// The five views of a report window over a table.
struct TableViews {
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<CPTableView> view;
    std::unique_ptr<CPTableTopLeftView> corner;
    std::unique_ptr<CPTableHeaderView> columns;
    std::unique_ptr<CPTableHeaderView> rows;
    std::unique_ptr<CPTableCellsView> cells;

    TableViews(CPTable& table, CPTableTopLeft& topLeft, CPTableHeader& columnHeader, CPTableHeader& rowHeader)
    {
        // Drawn into the views' image, with or without a display.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        port::gui::EnsureApplication();
        const port::gui::DeviceRect all{0, 0, kTableViewWidth, kTableViewHeight};
        top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        view = std::make_unique<CPTableView>(&table, top.get(), all, 1);
        port::gui::ViewWindow* window = &view->GetViewWindow();
        corner = std::make_unique<CPTableTopLeftView>(view.get(), &topLeft, window, all, 2);
        columns = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation, &columnHeader,
                                                      window, all, 3);
        rows = std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, &rowHeader, window, all,
                                                   4);
        cells = std::make_unique<CPTableCellsView>(&table, view.get(), window, all, 5);
        view->AdjustLayout();
    }
    ~TableViews()
    {
        cells.reset();
        rows.reset();
        columns.reset();
        corner.reset();
        view.reset();
    }
    void Paint()
    {
        TableDisplayInfos infos;
        view->GetDisplayInfos(infos);
        view->SetDisplayInfos(infos);
        corner->PaintNow();
        columns->PaintNow();
        rows->PaintNow();
        cells->PaintNow();
    }
};

// A report module with its views, started as its window would start it (`SetUpWindow`).
template <class Module> class ShownReport : public Module {
public:
    template <class... Args> explicit ShownReport(Args&&... args) : Module(std::forward<Args>(args)...)
    {
        mViews = std::make_unique<TableViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                              this->GetRows());
    }
    ~ShownReport() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews ? mViews->view.get() : nullptr; }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }
    TableViews& GetViews() { return *mViews; }

private:
    std::unique_ptr<TableViews> mViews;
};

} // namespace bench
