/*
 * Feeds the standard list from the module's row array and turns clicks and keys back into module
 * commands. The base list asks for a row's account and records by a number counted from 1, and
 * both answers are read from the module at each call, so no copy of the rows is kept here. The
 * module in turn reaches the list's selection through the adapter registered by the constructor,
 * which is why the module must outlive the view.
 */
#include "modules/statements/views/VRLTelListView.h"

#include "foundation/SystemUtilities.h"
#include "model/account/VRLCompte.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/views/VRLTelDataListView.h"

#include <iterator>

namespace {

constexpr int16_t kColumnNote = 4;
constexpr int16_t kColumnEnclosure = 5;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyBackspace = 8;
constexpr int32_t kOperationCommands[] = {kCmdTelDater, kCmdTelPointer, kCmdTelEdit};

} // namespace

VRLTelListView::VRLTelListView(VRLCompte*, VRLCompteTel* module, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLStdListView(module, parent, frame, childId), mModule(module), mSelection(*this)
{
    mModule->SetRowsSelection(&mSelection);
    static_cast<VRLModule*>(mModule)->AddListener(this, false);
    SetArray(&mModule->GetRows());
    // Return and Backspace are the module's (date or tick, erase) before any accelerator.
    GetControl().Window().SetKeysBeforeAccelerators({kKeyReturn, kKeyBackspace});
}

VRLTelListView::~VRLTelListView()
{
    // The module holds a bare pointer to mSelection, a member of this view; it is cleared before
    // the member goes.
    mModule->SetRowsSelection(nullptr);
}

bool VRLTelListView::GetRowCompte(int32_t row, VRLCompte*& compte)
{
    // Rows count from 1: with 10 rows, 1 to 10 are accepted, while 0 and 11 return false and leave
    // the account untouched.
    if (row < 1 || row > int32_t(mModule->GetRows().GetCount()))
        return false;
    compte = mModule->GetCompte();
    return true;
}

bool VRLTelListView::GetRowRecords(int32_t row, uint8_t& kind, VRLCompte*& compte, OperationRecord& operation,
                                   int32_t& operationNumber, SousOperationRecord&, int32_t& sousNumber,
                                   uint8_t& expanded)
{
    if (row < 1 || row > int32_t(mModule->GetRows().GetCount()))
        return false;
    const VRLStdListData data = mModule->GetRows().GetItem(uint32_t(row));
    // Rows of another kind carry no operation to show; nothing has been written to the outputs
    // yet, so the caller's values stay as they were.
    if (data.kind != kStdRowOperation)
        return false;
    kind = data.kind;
    compte = mModule->GetCompte();
    operationNumber = data.operationNumber;
    // These rows stand for whole operations: the sub-operation number is 0, the row is not
    // expanded, and the sub-operation record is left unfilled.
    sousNumber = 0;
    expanded = 0;
    compte->GetOperationAt(data.operationNumber, operation);
    return true;
}

void VRLTelListView::SelectionChanged()
{
    mModule->RefreshBottomView();
}

void VRLTelListView::ClickCell(int32_t, int16_t columnId, Point, bool doubleClick, int32_t)
{
    // A single click does nothing more here; the commands below act on the module's selection and
    // are not given the clicked row.
    if (!doubleClick)
        return;
    if (columnId == kColumnNote)
        mModule->ProcessCommand(kCmdTelShowNote);
    else if (columnId == kColumnEnclosure)
        mModule->ProcessCommand((GetModifierKeys() & kModifierShift) != 0 ? kCmdTelShowEnclosure
                                                                          : kCmdTelOpenEnclosure);
    else
        mModule->EditSelectedOperation();
}

void VRLTelListView::RightClickRow(int32_t, Point where)
{
    PopUpModuleCommands(*this, *mModule, kOperationCommands, std::size(kOperationCommands), where);
}

bool VRLTelListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // These three keys go to the module alone, and its answer is returned as it is: a key it
    // refuses is not offered to the standard list afterwards.
    if (key == kKeyEnter || key == kKeyReturn || key == kKeyBackspace)
        return mModule->HandleKeyPress(key, int16_t(modifiers));
    return VRLStdListView::HandleKeyDown(key, modifiers);
}

void VRLTelListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                     void* parameter)
{
    if (messageClass == kMsgClassTel) {
        // A colour change arriving while the list prints is ignored, so that no screen redraw
        // mixes with the page being drawn.
        if (message == kMsgTelColorMode && !IsPrinting())
            RefreshNow();
        // The module's own message class stops here, handled or not; the other classes go on to
        // the standard list.
        return;
    }
    VRLStdListView::ListenToMessage(sender, messageClass, message, parameter);
}
