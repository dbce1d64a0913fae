#pragma once
// The label field of the split-line dialog: the same completion as the operation dialog's, over
// the labels of the split lines of the account's operations.

#include "model/account/OperationRecord.h"
#include "modules/editdialogs/VRLLabelCompletion.h"
#include "ui/dialogs/CPDialogAutoTextItem.h"

#include <vector>

class VRLCompte;
class VRLDizoroDsOperationDialog;

using VRLSousOpLibItem = VRLLabelCandidate;

class VRLSsOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    VRLSsOpLibelleTextItem(VRLDizoroDsOperationDialog* dialog, int32_t controlId, const Str255& text,
                           bool selectAll, int16_t maxLength, VRLCompte& compte);

    // Switches completion on (emptying the field) or off, and keeps copies of the operation and
    // split line the dialog shows again whenever no candidate is shown.
    void SetCompletionContext(bool on, const OperationRecord& operation,
                              const SousOperationRecord& sousOperation);

    bool FindMatches(const Str255& prefix) override;
    int16_t CountMatches() const override { return int16_t(mCandidates.size()); }
    void GetMatch(int16_t index, Str255& text) const override;
    void ShowTypedPrefix() override;
    void ShowMatch(int16_t index) override;

    const std::vector<VRLSousOpLibItem>& Candidates() const { return mCandidates; }

private:
    VRLDizoroDsOperationDialog* mSplitDialog;
    VRLCompte& mCompte;
    std::vector<VRLSousOpLibItem> mCandidates;
    OperationRecord mSavedOperation;
    SousOperationRecord mSavedSousOperation;
};
