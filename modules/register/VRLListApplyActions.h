#pragma once
// Field values given to several rows at once: through the "Appliquer à" dialog (3000 on several
// rows) or one value chosen in the grid's menu. One undo restores every row.

#include "model/account/AccountRecords.h"
#include "modules/register/VRLListActions.h"

// Gives the flagged fields of the options to the captured rows: operations take every field,
// split lines the type, category, affectation and month. Every operation and split line is
// rewritten, flagged fields or not, in one change of the account.
class VRLListApplyAction : public VRLCompteListAction {
public:
    explicit VRLListApplyAction(VRLCompteList& list);
    bool DoCommand() override { return false; }
    virtual bool Apply(const ApplyOptions& options);
};

// 3000 on several rows: the dialog preset with the values the rows share.
class VRLListApplyDialogAction : public VRLListApplyAction {
public:
    explicit VRLListApplyDialogAction(VRLCompteList& list);
    bool DoCommand() override;
};

// A value chosen in the grid's menu.
class VRLListApplyRecordAction : public VRLListApplyAction {
public:
    VRLListApplyRecordAction(VRLCompteList& list, const ApplyOptions& options);
    bool DoCommand() override { return Apply(mOptions); }

private:
    ApplyOptions mOptions;
};
