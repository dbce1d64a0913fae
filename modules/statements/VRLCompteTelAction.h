#pragma once
// The undoable commands of the downloaded-statement module: an account action that also hides
// statement lines (its line log) and keeps the selections of both lists as they were when the
// command was made. Undo shows the lines again and gives the lists their selections back; redo
// hides the same lines again. Ticked amounts of a card statement follow undo and redo. A
// failure inside a command takes back what it had done before going on.

#include "foundation/CPArray.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/reports/views/VRLStdListOwner.h"
#include "modules/statements/VRLCompteTel.h"

#include <cstdint>
#include <memory>

struct CPFileSpec;
struct OperationRecord;
class VRLCompteOperationDialog;

struct VRLCompteTelActionItem {
    static constexpr int16_t kLineTaken = 1;
    int16_t kind = kLineTaken;
    // After Do and redo the line's index in all lines; after undo its shown position.
    int16_t index = 0;
};

class VRLCompteTelAction : public VRLCompteAction {
public:
    VRLCompteTelAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                       VRLCompteTel* module);
    ~VRLCompteTelAction() override;

    // Runs DoAction; on a failure the lines hidden and the account changes made are taken
    // back before the failure goes on.
    bool DoCommand() override;
    bool Undo() override;
    bool Redo() override;

    // Hides one line in the module's current mode and logs it: taken into `operation` (the
    // account's, as it now stands), or, with none, deleted from the statement.
    void MarkLineProcessed(const InternetDataItem* line, const OperationRecord* operation = nullptr);
    // Adds to what the current card statement has ticked, and remembers it for undo and redo.
    void AddCardTaken(double amount);

    const CPArray_T<InternetDataItem>& GetSelectedLines() const { return mSelectedLines; }
    const CPArray_T<VRLStdListData>& GetSelectedRows() const { return mSelectedRows; }
    const CPArray_T<VRLCompteTelActionItem>& GetLineLog() const { return mLineLog; }

protected:
    virtual bool DoAction() = 0;
    VRLCompteTel* mModule;
    CPArray_T<VRLCompteTelActionItem> mLineLog;
    CPArray_T<InternetDataItem> mSelectedLines;
    CPArray_T<VRLStdListData> mSelectedRows;

private:
    void RestoreLines();
    void RestoreSelections();
    double mCardTaken = 0.0;
};

// 3400: each selected line becomes an operation through the operation dialog, until Cancel.
class VRLTelAddDataAction : public VRLCompteTelAction {
public:
    explicit VRLTelAddDataAction(VRLCompteTel* module);
    ~VRLTelAddDataAction() override;

protected:
    bool DoAction() override;
    // One run of the dialog on a new operation (a test answers it itself).
    virtual bool RunDialog(std::unique_ptr<VRLCompteOperationDialog>& dialog, OperationRecord& record);
};

// 57632: hides the selected lines.
class VRLTelDeleteDataAction : public VRLCompteTelAction {
public:
    explicit VRLTelDeleteDataAction(VRLCompteTel* module);

protected:
    bool DoAction() override;
};

// 3402 and 3401: the selected operations ticked or dated from the selected lines, once the
// sums agree (or the user accepts the lines' sum as the amount).
class VRLTelValidateAction : public VRLCompteTelAction {
public:
    VRLTelValidateAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                         VRLCompteTel* module, bool tick);

protected:
    bool DoAction() override;

private:
    bool mTick;
};

class VRLTelPointerAction : public VRLTelValidateAction {
public:
    explicit VRLTelPointerAction(VRLCompteTel* module);
};

class VRLTelDaterAction : public VRLTelValidateAction {
public:
    explicit VRLTelDaterAction(VRLCompteTel* module);
};

// 3417, 3415, 3416: the notes and attached files of the selected rows; never kept for undo.
class VRLTelRowsAction : public VRLCompteTelAction {
public:
    explicit VRLTelRowsAction(VRLCompteTel* module) : VRLCompteTelAction(0, 0, 0, 0, module) {}

protected:
    bool DoAction() override;
    virtual void OperationRow(VRLCompte& compte, int32_t operation) = 0;
    virtual void SousOperationRow(VRLCompte& compte, int32_t operation, int32_t line) = 0;
};

class VRLTelShowNoteAction : public VRLTelRowsAction {
public:
    using VRLTelRowsAction::VRLTelRowsAction;

protected:
    void OperationRow(VRLCompte& compte, int32_t operation) override;
    void SousOperationRow(VRLCompte& compte, int32_t operation, int32_t line) override;
};

// The walk of the rows' attached files that are found.
class VRLTelEnclosureAction : public VRLTelRowsAction {
public:
    using VRLTelRowsAction::VRLTelRowsAction;

protected:
    void OperationRow(VRLCompte& compte, int32_t operation) override;
    void SousOperationRow(VRLCompte& compte, int32_t operation, int32_t line) override;
    virtual void UseFile(const CPFileSpec& file) = 0;
};

class VRLTelShowEnclosureAction : public VRLTelEnclosureAction {
public:
    using VRLTelEnclosureAction::VRLTelEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};

class VRLTelOpenEnclosureAction : public VRLTelEnclosureAction {
public:
    using VRLTelEnclosureAction::VRLTelEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};
