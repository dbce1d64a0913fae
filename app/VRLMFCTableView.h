#pragma once
// The report table view of the desktop program: its graphs open in a graph window of their own,
// and a cell's detail in a detail window over the report.

#include "modules/reports/views/VRLTableView.h"

class VRLMFCTableView : public VRLTableView {
public:
    using VRLTableView::VRLTableView;

    // A new graph window (it lives until it is closed) on what the view has selected.
    void MakeGraph(void* owner, uint8_t orientation, uint8_t kind, const Str255& title) override;
};
