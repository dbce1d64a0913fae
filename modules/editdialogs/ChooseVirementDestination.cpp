/*
 * Gathers candidate accounts from three sources into one array, lists their file names and turns
 * the chosen row into a destination record id. The sources run in a fixed order, and the duplicate
 * check keeps the earlier entry, so an account that already has a record is offered with that
 * record's id. Candidates from the group or the open documents carry id 0, which makes the last
 * step create a record for them.
 */
#include "modules/editdialogs/ChooseVirementDestination.h"

#include "foundation/CPArray.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPDialogTextListItem.h"

namespace {

constexpr int16_t kChooserTextList = 353;
constexpr int16_t kTextChooseDestination = 30; // 35330 "Choisissez une destination :"
constexpr int16_t kButtonTextList = 257;
constexpr int16_t kTextCancel = 4; // 25704 "Annuler"
constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextAtEntry = 42; // 37442 "À la saisie"

// Appends the candidate unless its file is already offered: the first source wins.
void AppendUnlessListed(CPArray_T<VRLVirementItem>& candidates, const VRLVirementItem& candidate)
{
    // The array counts from 1, hence the start at 1 and the inclusive end.
    for (uint32_t i = 1; i <= candidates.GetCount(); ++i) {
        VRLVirementItem listed;
        candidates.GetItemAt(i, listed);
        if (IsSameFile(listed.file, candidate.file))
            return;
    }
    candidates.AppendItem(candidate);
}

void AddDestinationRecords(VRLCompte& account, const CPFileSpec& own, CPArray_T<VRLVirementItem>& candidates)
{
    VRLCompteTargetsSet& targets = account.GetTargetsSet();
    const int16_t count = targets.Count();
    for (int16_t position = 1; position <= count; ++position) {
        VRLVirementItem candidate;
        candidate.recordId = targets.IdAt(position, true);
        Str255 name;
        targets.GetName(candidate.recordId, name);
        if (!account.LocateDestination(candidate.recordId, candidate.file, false)) {
            // Offered by its record name; no folder or type, so no located file matches it.
            candidate.file = CPFileSpec();
            SetPString(candidate.file.name, name.View());
            // Added without the duplicate check, so two unlocated records that bear the same name
            // both stay in the list.
            candidates.AppendItem(candidate);
            continue;
        }
        // A record that points back to the account itself is dropped, since a transfer needs
        // another account.
        if (!IsSameFile(candidate.file, own))
            AppendUnlessListed(candidates, candidate);
    }
}

void AddGroupAccounts(const CPFileSpec& own, CPArray_T<VRLVirementItem>& candidates)
{
    if (CurrentGroupe == nullptr)
        return;
    const int16_t count = CurrentGroupe->GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        VRLVirementItem candidate;
        // The record id keeps its default of 0, which marks an account still without a destination
        // record.
        if (CurrentGroupe->GetCompteRef(position, candidate.file, false) &&
            !IsSameFile(candidate.file, own))
            AppendUnlessListed(candidates, candidate);
    }
}

void AddOpenAccounts(VRLCompte& account, CPArray_T<VRLVirementItem>& candidates)
{
    if (TheContainer == nullptr)
        return;
    const int16_t count = TheContainer->CountDocuments();
    for (int16_t position = 1; position <= count; ++position) {
        VRLCompte* document = TheContainer->GetNthDocument(position);
        // The account itself is recognised by its address here, not by its file as in the two
        // other sources.
        if (document == nullptr || document == &account)
            continue;
        VRLVirementItem candidate;
        document->GetFileSpec(candidate.file);
        AppendUnlessListed(candidates, candidate);
    }
}

} // namespace

bool ChooseVirementDestination(VRLCompte& account, bool offerEntry, int16_t& destination, uint8_t key,
                               int16_t modifiers, WindowPosition& position)
{
    const Str255 title = Str255::FromStringTable(kChooserTextList, kTextChooseDestination);
    // Only the wording of the button differs: pressing it returns false in both cases.
    const Str255 caption = offerEntry ? Str255::FromStringTable(kOperationTextList, kTextAtEntry)
                                      : Str255::FromStringTable(kButtonTextList, kTextCancel);
    CPFileSpec own;
    account.GetFileSpec(own);
    CPArray_T<VRLVirementItem> candidates;
    // The records must come first. If the group's accounts were added before them, a known account
    // would be kept with id 0 and a record would be requested for it again.
    AddDestinationRecords(account, own, candidates);
    AddGroupAccounts(own, candidates);
    AddOpenAccounts(account, candidates);

    CPChooseItemListDialog dialog(&title, &caption);
    for (uint32_t i = 1; i <= candidates.GetCount(); ++i) {
        VRLVirementItem candidate;
        candidates.GetItemAt(i, candidate);
        // Exactly one row per candidate, in array order; the conversion from row to candidate
        // below relies on this.
        dialog.GetList()->AddTextRow(Str255(candidate.file.name));
    }
    int16_t row = 0;
    if (!dialog.ChooseOne(row, key, modifiers, position))
        return false;
    VRLVirementItem chosen;
    // Rows count from 0 and the array from 1: row 0 is candidate 1, row 2 is candidate 3.
    candidates.GetItemAt(uint32_t(row + 1), chosen);
    if (chosen.recordId != 0) {
        destination = chosen.recordId;
        return true;
    }
    CompteTarget target;
    // AddTarget works on a copy, so a failure leaves the caller's destination as it was.
    int16_t added = destination;
    if (!account.AddTarget(chosen.file, Str255(chosen.file.name), added, target))
        return false;
    destination = added;
    return true;
}
