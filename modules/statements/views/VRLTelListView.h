#pragma once
// The operations of the statement window: the module's rows as a standard list coloured by the
// module's mode. A double click opens the note (note column), shows or opens the attached file
// (attachment column, Shift: shows) or edits the operation; the right button offers dating,
// ticking and editing; every change of the selection redraws the bottom pane's totals.

#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/views/VRLTelViewSelection.h"

class VRLCompte;
class VRLCompteTel;

class VRLTelListView : public VRLStdListView {
public:
    VRLTelListView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                   const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelListView() override;

    bool GetRowCompte(int32_t row, VRLCompte*& compte) override;
    bool GetRowRecords(int32_t row, uint8_t& kind, VRLCompte*& compte, OperationRecord& operation,
                       int32_t& operationNumber, SousOperationRecord& sousOperation, int32_t& sousNumber,
                       uint8_t& expanded) override;
    void SelectionChanged() override;
    void ClickCell(int32_t position, int16_t columnId, Point where, bool doubleClick, int32_t flags) override;
    void RightClickRow(int32_t position, Point where) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLCompteTel* mModule;
    VRLTelViewSelection mSelection;
};
