#pragma once
// The register's actions on the notes and attached files of the selected rows, which change the
// account at once and are never kept for undo, and the undoable search of original amounts.

#include "foundation/CPFileSpec.h"
#include "modules/register/VRLListActions.h"

#include <cstdint>

// The walk the six note and attachment actions share: each selected operation row and split-line
// row in order, then false (nothing to undo).
class VRLListRowsAction : public VRLCompteListAction {
public:
    explicit VRLListRowsAction(VRLCompteList& list) : VRLCompteListAction(list, 0, 0, 0, 0) {}
    bool DoCommand() override;

protected:
    // False skips the walk (a choice the user cancelled).
    virtual bool BeforeRows() { return true; }
    virtual void OperationRow(int32_t operation) = 0;
    virtual void SousOperationRow(int32_t operation, int32_t line) = 0;
};

// 3118: opens, or brings forward, each row's note window (an empty one for a row without note).
class VRLListShowNoteAction : public VRLListRowsAction {
public:
    using VRLListRowsAction::VRLListRowsAction;

protected:
    void OperationRow(int32_t operation) override;
    void SousOperationRow(int32_t operation, int32_t line) override;
};

// 3119: removes the notes of the rows that have one, without a question.
class VRLListRemoveNoteAction : public VRLListRowsAction {
public:
    using VRLListRowsAction::VRLListRowsAction;

protected:
    void OperationRow(int32_t operation) override;
    void SousOperationRow(int32_t operation, int32_t line) override;
};

// 3113: one file chosen among all files, attached to every row (an attachment is repointed).
class VRLListSetEnclosureAction : public VRLListRowsAction {
public:
    using VRLListRowsAction::VRLListRowsAction;

protected:
    bool BeforeRows() override;
    void OperationRow(int32_t operation) override;
    void SousOperationRow(int32_t operation, int32_t line) override;

private:
    CPFileSpec mFile;
};

// The walk of the rows' attached files: each one that is found goes to UseFile.
class VRLListFoundEnclosureAction : public VRLListRowsAction {
public:
    using VRLListRowsAction::VRLListRowsAction;

protected:
    void OperationRow(int32_t operation) override;
    void SousOperationRow(int32_t operation, int32_t line) override;
    virtual void UseFile(const CPFileSpec& file) = 0;
};

// 3114: the folder of each attached file that is found, in the file manager.
class VRLListShowEnclosureAction : public VRLListFoundEnclosureAction {
public:
    using VRLListFoundEnclosureAction::VRLListFoundEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};

// 3115: each attached file that is found, opened by the desktop.
class VRLListOpenEnclosureAction : public VRLListFoundEnclosureAction {
public:
    using VRLListFoundEnclosureAction::VRLListFoundEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};

// 3116: removes the attachments of the rows that have one, without a question.
class VRLListRemoveEnclosureAction : public VRLListRowsAction {
public:
    using VRLListRowsAction::VRLListRowsAction;

protected:
    void OperationRow(int32_t operation) override;
    void SousOperationRow(int32_t operation, int32_t line) override;
};

// 3013: asks an original currency and gives each selected operation and split line the amount in
// that currency it most likely came from (the one ending in most zeros that converts back to
// exactly its amount: the group's FindRoundDeviseAmount). Rows without one stay as they were.
class VRLListFindOriginalMontantAction : public VRLCompteListAction {
public:
    explicit VRLListFindOriginalMontantAction(VRLCompteList& list);
    bool DoCommand() override;
    bool FindOriginal(double amount, uint32_t original, double& found);
};
