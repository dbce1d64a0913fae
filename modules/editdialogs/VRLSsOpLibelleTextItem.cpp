/*
 * Completes a split line's label from the labels already used in the account's operations.
 * FindMatches fills a ranked candidate list, which GetMatch and ShowMatch address by an index
 * counted from 1, reading the records again from the account through the positions kept in each
 * candidate. While a candidate is shown, the dialog displays its operation and split line;
 * ShowTypedPrefix puts back the pair saved by SetCompletionContext.
 */
#include "modules/editdialogs/VRLSsOpLibelleTextItem.h"

#include "model/account/VRLCompte.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"

VRLSsOpLibelleTextItem::VRLSsOpLibelleTextItem(VRLDizoroDsOperationDialog* dialog, int32_t controlId,
                                               const Str255& text, bool selectAll, int16_t maxLength,
                                               VRLCompte& compte)
    : CPDialogAutoTextItem(dialog, controlId, text, selectAll, maxLength), mSplitDialog(dialog),
      mCompte(compte)
{
    // The saved pair is filled before any context is set, the operation first because the split
    // line is initialised from it.
    InitOperationForCompte(mSavedOperation, compte, false);
    InitSousOperationOf(mSavedSousOperation, mSavedOperation);
}

void VRLSsOpLibelleTextItem::SetCompletionContext(bool on, const OperationRecord& operation,
                                                  const SousOperationRecord& sousOperation)
{
    SetCompletion(on);
    mSavedOperation = operation;
    mSavedSousOperation = sousOperation;
}

bool VRLSsOpLibelleTextItem::FindMatches(const Str255& prefix)
{
    // Cleared ahead of the early return, so that a refused search leaves no candidates of the
    // previous prefix.
    mCandidates.clear();
    VRLLabelMatches matches(prefix);
    if (!mCompleting || !matches.Searching())
        return false;
    OperationRecord operation;
    int32_t operationPosition = 0;
    for (bool more = mCompte.GetFirstOperation(operation, operationPosition); more;
         more = mCompte.GetNextOperation(operation, operationPosition)) {
        if (operation.splitCount <= 0)
            continue;
        SousOperationRecord line;
        int32_t linePosition = 0;
        // Each line is offered with its operation's date and with both positions, since ShowMatch
        // has to read both records back.
        for (bool lines = mCompte.GetFirstSousOperation(operation.header.number, line, linePosition); lines;
             lines = mCompte.GetNextSousOperation(operation.header.number, line, linePosition))
            matches.Offer(line.label, operation.date, linePosition, operationPosition);
    }
    mCandidates = matches.Ranked();
    return !mCandidates.empty();
}

void VRLSsOpLibelleTextItem::GetMatch(int16_t index, Str255& text) const
{
    text.InitEmpty();
    // Index 1 is candidate 0; an index of 0 or past the count leaves the text empty.
    if (index < 1 || index > CountMatches())
        return;
    SousOperationRecord line;
    mCompte.GetSousOperationAt(mCandidates[size_t(index - 1)].reference, line);
    text = Str255(line.label);
}

void VRLSsOpLibelleTextItem::ShowTypedPrefix()
{
    mSplitDialog->ShowSousOperation(mSavedOperation, mSavedSousOperation, true);
    CPDialogAutoTextItem::ShowTypedPrefix();
}

void VRLSsOpLibelleTextItem::ShowMatch(int16_t index)
{
    if (index < 1 || index > CountMatches())
        return;
    const VRLSousOpLibItem& candidate = mCandidates[size_t(index - 1)];
    OperationRecord operation;
    mCompte.GetOperationAt(candidate.operationReference, operation);
    SousOperationRecord line;
    mCompte.GetSousOperationAt(candidate.reference, line);
    mSplitDialog->ShowSousOperation(operation, line, true);
    CPDialogAutoTextItem::ShowMatch(index);
}
