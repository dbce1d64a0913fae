/*
 * Completes a typed label from the account's operations: a search walks them all and keeps ranked
 * candidates, and showing one reads its operation again by position and loads it into the dialog.
 * Match indexes count from 1 and refer to the latest search.
 */
#include "modules/editdialogs/VRLOpLibelleTextItem.h"

#include "model/account/VRLCompte.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"

namespace {

// Beyond the 255 characters a Str255 can hold, so a selection up to it reaches the end of the
// text.
constexpr int16_t kToTheEnd = 32000;

} // namespace

VRLOpLibelleTextItem::VRLOpLibelleTextItem(VRLCompteOperationDialog* dialog, int32_t controlId,
                                           const Str255& text, bool selectAll, int16_t maxLength,
                                           VRLCompte& compte)
    : CPDialogAutoTextItem(dialog, controlId, text, selectAll, maxLength), mOperationDialog(dialog),
      mCompte(compte)
{
    // Gives ShowTypedPrefix a record to load even before SetOperation or SetBaseRecord is called.
    InitOperationForCompte(mBaseRecord, compte, false);
}

void VRLOpLibelleTextItem::SetOperation(bool enabled, const OperationRecord& record)
{
    SetCompletion(enabled);
    mBaseRecord = record;
}

bool VRLOpLibelleTextItem::FindMatches(const Str255& prefix)
{
    // Cleared before the early return, so a prefix that is too short leaves no old matches behind.
    mCandidates.clear();
    VRLLabelMatches matches(prefix);
    if (!mCompleting || !matches.Searching())
        return false;
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = mCompte.GetFirstOperation(operation, position); more;
         more = mCompte.GetNextOperation(operation, position))
        matches.Offer(operation.label, operation.date, position);
    mCandidates = matches.Ranked();
    return !mCandidates.empty();
}

void VRLOpLibelleTextItem::GetMatch(int16_t index, Str255& text) const
{
    text.InitEmpty();
    if (index < 1 || index > CountMatches())
        return;
    OperationRecord operation;
    mCompte.GetOperationAt(mCandidates[size_t(index - 1)].reference, operation);
    text = Str255(operation.label);
}

void VRLOpLibelleTextItem::ShowTypedPrefix()
{
    mOperationDialog->LoadRecord(mBaseRecord, true);
    // Set after the load, so the typed text stands whatever the load puts in this field.
    SetText(mTypedPrefix);
    SetSelection(mTypedPrefix.GetLength(), mTypedPrefix.GetLength());
}

void VRLOpLibelleTextItem::ShowMatch(int16_t index)
{
    if (index < 1 || index > CountMatches())
        return;
    OperationRecord operation;
    mCompte.GetOperationAt(mCandidates[size_t(index - 1)].reference, operation);
    // Only the local copy is changed; the operation in the account keeps its state, links and
    // numbers.
    operation.state = kStateEngage;
    operation.pointedDate = StoredDate();
    operation.releve[0] = 0;
    operation.noPiece[0] = 0;
    operation.targetId = 0;
    operation.counterpartNumber = 0;
    operation.transferLink = 0;
    mOperationDialog->LoadRecord(operation, true);
    mMatchIndex = index;
    Str255 match;
    GetMatch(index, match);
    SetText(match);
    // Selects just the proposed ending, so further typing replaces it: after "par", a match
    // "Parking" has "king" selected.
    SetSelection(mTypedPrefix.GetLength(), kToTheEnd);
}
