/*
 * Gives the sets of automatic and predefined operations their kind name, their name for an
 * untitled record and their edit dialog. Names are looked up by text code into the caller's
 * string. Both dialogs receive the account, the record and its split lines, but only automatic
 * operations also pass a loan.
 */
#include "model/account/VRLCompteOpAutosSet.h"

#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"

Str255& VRLCompteOpAutosSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextOpAutos, name);
}

Str255& VRLCompteOpAutosSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewOpAuto, name);
}

bool VRLCompteOpAutosSet::RunDialog(Str255& name, OperationAuto& record, Owned& owned)
{
    return GetEditDialogServices().EditOperationAuto(mAccount, name, record, owned.splitLines, owned.hasLoan,
                                                     owned.loan);
}

Str255& VRLCompteOpPredsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextOpPreds, name);
}

Str255& VRLCompteOpPredsSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewOpPred, name);
}

bool VRLCompteOpPredsSet::RunDialog(Str255& name, OpPredefinie& record, Owned& owned)
{
    return GetEditDialogServices().EditOpPredefinie(mAccount, name, record, owned.splitLines);
}
