#pragma once
// The label field of the operation dialog: from the third typed character it proposes the labels
// of the account's operations that begin with the typed text, the most used first, and fills the
// dialog from the operation that carries the shown label.

#include "model/account/OperationRecord.h"
#include "modules/editdialogs/VRLLabelCompletion.h"
#include "ui/dialogs/CPDialogAutoTextItem.h"

#include <vector>

class VRLCompte;
class VRLCompteOperationDialog;

using VRLOpLibItem = VRLLabelCandidate;

class VRLOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    VRLOpLibelleTextItem(VRLCompteOperationDialog* dialog, int32_t controlId, const Str255& text,
                         bool selectAll, int16_t maxLength, VRLCompte& compte);

    // Switches completion on (emptying the field) or off, and keeps a copy of the record that
    // the dialog shows again whenever no candidate is shown.
    void SetOperation(bool enabled, const OperationRecord& record);
    // The record shown again whenever no candidate is shown, completion left as it is.
    void SetBaseRecord(const OperationRecord& record) { mBaseRecord = record; }

    bool FindMatches(const Str255& prefix) override;
    int16_t CountMatches() const override { return int16_t(mCandidates.size()); }
    void GetMatch(int16_t index, Str255& text) const override;
    void ShowTypedPrefix() override;
    void ShowMatch(int16_t index) override;

    const std::vector<VRLOpLibItem>& Candidates() const { return mCandidates; }

private:
    VRLCompteOperationDialog* mOperationDialog;
    VRLCompte& mCompte;
    std::vector<VRLOpLibItem> mCandidates;
    OperationRecord mBaseRecord;
};
