#pragma once
// A detail window for the benchmarks: the module with its views in a 1024 x 768 offscreen window,
// as the program lays them out.

#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailBottomView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailTotauxView.h"
#include "port/gui/ViewWindow.h"

#include <memory>

namespace bench {

struct DetailWindow {
    DetailWindow(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise)
    {
        detail = std::make_unique<VRLDetail>(parent, filter, devise, devise, kColorByState, nullptr, true);
        top =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 1024, 768}, nullptr);
        totaux = std::make_unique<VRLDetailTotauxView>(*detail, top.get(),
                                                       port::gui::DeviceRect{-1, -1, 1024, 28}, 1);
        list = std::make_unique<VRLDetailListView>(*detail, top.get(),
                                                   port::gui::DeviceRect{0, 43, 1024, 752}, 2);
        header = std::make_unique<VRLDetailHeaderView>(*detail, top.get(),
                                                       port::gui::DeviceRect{-1, 27, 1008, 43}, 3);
        bottom = std::make_unique<VRLDetailBottomView>(*detail, top.get(),
                                                       port::gui::DeviceRect{-1, 752, 1024, 768}, 5);
    }
    ~DetailWindow()
    {
        bottom.reset();
        header.reset();
        list.reset();
        totaux.reset();
        detail.reset();
    }
    // The window's paint: the totals strip, the column titles, the list and the bottom strip
    // (each is drawn at the window's paint, not when it is made).
    void Paint()
    {
        totaux->GetPlatformWindow()->PaintNow(true);
        header->GetPlatformWindow()->PaintNow(true);
        list->PaintNow();
        bottom->GetPlatformWindow()->PaintNow(true);
    }
    std::unique_ptr<VRLDetail> detail;
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLDetailTotauxView> totaux;
    std::unique_ptr<VRLDetailListView> list;
    std::unique_ptr<VRLDetailHeaderView> header;
    std::unique_ptr<VRLDetailBottomView> bottom;
};

} // namespace bench
