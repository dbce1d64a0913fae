#pragma once
// The column header of the statement window's operations: the standard list's 28 columns, kept
// with the list's font and size in the account's preferences (record 10002); a damaged record
// gives the default columns.

#include "modules/reports/views/VRLStdListHeaderView.h"

class VRLCompte;
class VRLCompteTel;

constexpr int16_t kTelColumnsRecord = 10002;

class VRLTelHeaderView : public VRLStdListHeaderView {
public:
    VRLTelHeaderView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                     const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelHeaderView() override;

    // Stores the layout in the account's record 10002 now.
    void StoreColumns() override;

private:
    VRLCompte* mCompte;
};
