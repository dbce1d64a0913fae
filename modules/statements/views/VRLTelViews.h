#pragma once
// The nine panes of the statement window over its module, built in their pane order (1 balances,
// 2 divider, 3 bottom strip, 4 lines' header, 5 lines, 6 lines' button, 7 operations' header,
// 8 its button, 9 operations) and destroyed in the reverse order. The window, the tests and the
// benchmark build them here.

#include "port/gui/DrawContext.h"

#include <functional>
#include <memory>

class VRLCompte;
class VRLCompteTel;
class VRLStdListDisplayView;
class VRLTelBottomView;
class VRLTelDataDisplayView;
class VRLTelDataHeaderView;
class VRLTelDataListView;
class VRLTelHeaderView;
class VRLTelListView;
class VRLTelSoldesView;
class VRLTelViewDivider;
namespace port::gui {
class ViewWindow;
}

struct VRLTelPaneFrames {
    port::gui::DeviceRect soldes, divider, bottom, dataHeader, dataList, dataDisplay, header, display, list;
};

class VRLTelViews {
public:
    // Makes the divider (the window gives one that lays the panes out); none: a plain divider.
    using DividerMaker = std::function<std::unique_ptr<VRLTelViewDivider>(
        VRLCompteTel* module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame)>;

    VRLTelViews(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                const VRLTelPaneFrames& frames, const DividerMaker& makeDivider = nullptr);
    ~VRLTelViews();
    VRLTelViews(const VRLTelViews&) = delete;
    VRLTelViews& operator=(const VRLTelViews&) = delete;

    // Both headers' columns, once the module is open.
    void DefineColumns();
    void SetFrames(const VRLTelPaneFrames& frames);
    // Both lists draw their visible rows now.
    void PaintLists();

    std::unique_ptr<VRLTelSoldesView> soldes;
    std::unique_ptr<VRLTelViewDivider> divider;
    std::unique_ptr<VRLTelBottomView> bottom;
    std::unique_ptr<VRLTelDataHeaderView> dataHeader;
    std::unique_ptr<VRLTelDataListView> dataList;
    std::unique_ptr<VRLTelDataDisplayView> dataDisplay;
    std::unique_ptr<VRLTelHeaderView> header;
    std::unique_ptr<VRLStdListDisplayView> display;
    std::unique_ptr<VRLTelListView> list;
};
