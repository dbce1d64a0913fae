#pragma once
// Actions of the register that make records of the account: a cancelled cheque (an operation,
// undone through the change log; the cheque book stays advanced), a predefined operation or split
// line, and an automatic operation (records of the account's sets, which their own undo removes
// and their redo adds again).

#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "modules/register/VRLCompteAction.h"

class CPResourceSet;
class VRLCompteList;

// 3120 "Nouveau chèque annulé".
class VRLListChequeAnnuleAction : public VRLCompteAction {
public:
    explicit VRLListChequeAnnuleAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3004 "Prédéfinir...": the first selected operation (or split line) as a predefined one, then
// the account's properties on its page.
class VRLListPredefinirAction : public VRLCompteAction {
public:
    explicit VRLListPredefinirAction(VRLCompteList& list);
    bool DoCommand() override;
    bool Undo() override;
    bool Redo() override;

private:
    CPResourceSet* RecordSet();

    VRLCompteList& mList;
    Str255 mName;
    uint8_t mKind = 0;
    OpPredefinie mOperation;
    SousOpPredefinie mSousOperation;
    int16_t mRecordId = 0;
};

// 3005 "Automatiser...": the first selected operation as a monthly automatic operation, then the
// account's properties on its page.
class VRLListAutomatiserAction : public VRLCompteAction {
public:
    explicit VRLListAutomatiserAction(VRLCompteList& list);
    bool DoCommand() override;
    bool Undo() override;
    bool Redo() override;

private:
    VRLCompteList& mList;
    Str255 mName;
    OperationAuto mAuto;
    int16_t mRecordId = 0;
};

// The text of an amount in a template record: its magnitude with the group's decimals and
// thousands separator.
void FormatTemplateAmount(double amount, uint8_t* text);
