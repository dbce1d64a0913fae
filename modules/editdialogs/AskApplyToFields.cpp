/*
 * Runs a modal dialog of eleven box-and-value pairs and copies the answers into the options on OK.
 * The stored flags decide what each value item opens on: the shared value when its flag is set,
 * empty or none otherwise. Before each wait the loop clears the change marks and updates which
 * dates are required; after it, a changed value ticks its box, and a freshly ticked box fills an
 * empty list on the next pass. The options serve as both input and output, and writes to them are
 * confined to the OK branch, after validation.
 */
#include "modules/editdialogs/AskApplyToFields.h"

#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPMonthsComboItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

#include <array>

namespace {

constexpr int32_t kTemplateId = 1011;
constexpr int32_t kDateBox = 3;
constexpr int32_t kDate = 4;
constexpr int32_t kPointedBox = 5;
constexpr int32_t kPointed = 6;
constexpr int32_t kReleveBox = 7;
constexpr int32_t kReleve = 8;
constexpr int32_t kTypeBox = 9;
// A list takes its own id and the one after it, so the next free id lies two further on: the type
// list uses 10 and 11, and the next box starts at 12.
constexpr int32_t kType = 10;
constexpr int32_t kCategorieBox = 12;
constexpr int32_t kCategorie = 13;
constexpr int32_t kModeBox = 15;
constexpr int32_t kMode = 16;
constexpr int32_t kTargetBox = 18;
constexpr int32_t kTarget = 19;
constexpr int32_t kStateBox = 21;
constexpr int32_t kState = 22;
constexpr int32_t kAffectationBox = 24;
constexpr int32_t kAffectation = 25;
constexpr int32_t kMonthBox = 27;
constexpr int32_t kMonth = 28;
constexpr int32_t kTvaBox = 33;
constexpr int32_t kTva = 34;
// This range covers the VAT pair as well: its box 33 and its list 34 with the companion id 35.
constexpr int32_t kFirstHidden = 30;
constexpr int32_t kLastHidden = 38;
// Built-in lists: the entries shown ahead of the records or the values.
constexpr int16_t kMonthsList = 14;
constexpr int16_t kTauxTVAList = 13;
constexpr int16_t kModesList = 15;
constexpr int16_t kCategoriesList = 16;
constexpr int16_t kSidesList = 17;
constexpr int16_t kStatesList = 18;
constexpr int16_t kTargetsList = 55;
constexpr int16_t kAffectationsList = 70;
constexpr int16_t kReleveLength = 5;

// One list of the dialog with its box: a hit on the list sets the box to whether it changed.
struct BoxedList {
    // Both members are references to items living in the dialog function, so an entry owns nothing
    // and must not outlive that call.
    CPDialogCheckBox& box;
    CPDialogComboItem& list;
};

// Gives the entry a list opens on. A clear flag yields 0, the none entry, whatever stale value the
// options hold: a set flag with a type of 2 passed as 3 gives 3, a clear one gives 0.
int16_t Entry(bool flag, int value)
{
    return flag ? int16_t(value) : int16_t(0);
}

} // namespace

bool AskApplyToFields(VRLCompte& account, ApplyOptions& options)
{
    // One chooser position is handed to all eight lists, so they share it rather than each keeping
    // its own.
    WindowPosition* chooser = ChooserPosition();
    CPDialog dialog(kTemplateId);
    // Declared after the dialog, so it is destroyed before it, on the OK return and on the cancel
    // return alike.
    StoredDialogPosition stored(dialog, ListActionPosition());

    CPDialogCheckBox dateBox(&dialog, kDateBox, false);
    // The stored form is read whatever the flag says, but it reaches the item only when the flag
    // is set; otherwise the item gets 0.
    const int32_t date = options.date.Stored();
    CPDialogDateTextItem dateItem(&dialog, kDate, options.dateFlag ? date : 0, false, true);
    CPDialogCheckBox pointedBox(&dialog, kPointedBox, false);
    const int32_t pointed = options.pointedDate.Stored();
    CPDialogDateTextItem pointedItem(&dialog, kPointed, options.pointedFlag ? pointed : 0, false, false);
    CPDialogCheckBox releveBox(&dialog, kReleveBox, false);
    const Str255 releve = options.releveFlag ? PStringOf(options.releve, sizeof options.releve) : Str255();
    CPDialogTextItem releveItem(&dialog, kReleve, releve, false, false, kReleveLength);
    CPDialogCheckBox typeBox(&dialog, kTypeBox, false);
    // The options count types from 0 while the list counts entries from 1, hence the + 1 here and
    // the - 1 on OK: type 0 opens on entry 1 and is written back as 0. The state list follows the
    // same rule.
    VRLDepRecComboItem typeList(&dialog, kType, kType + 1, kSidesList,
                                Entry(options.typeFlag, options.type + 1), chooser);
    CPDialogCheckBox modeBox(&dialog, kModeBox, false);
    CPResourceSetComboItem modeList(&dialog, kMode, kMode + 1, kModesList, &account.GetModesSet(),
                                    Entry(options.modeFlag, options.modeId), true, true, true, true, chooser);
    CPDialogCheckBox monthBox(&dialog, kMonthBox, false);
    CPMonthsComboItem monthList(&dialog, kMonth, kMonth + 1, kMonthsList,
                                Entry(options.monthFlag, options.month), chooser);
    CPDialogCheckBox tvaBox(&dialog, kTvaBox, false);
    CPResourceSetComboItem tvaList(&dialog, kTva, kTva + 1, kTauxTVAList, &account.GetTauxTVASet(),
                                   Entry(options.tvaFlag, options.tvaId), true, true, true, true, chooser);
    CPDialogCheckBox categorieBox(&dialog, kCategorieBox, false);
    CPResourceSetComboItem categorieList(
        &dialog, kCategorie, kCategorie + 1, kCategoriesList, &account.GetCategoriesSet(),
        Entry(options.categorieFlag, options.categorieId), true, true, true, true, chooser);
    CPDialogCheckBox affectationBox(&dialog, kAffectationBox, false);
    CPResourceSetComboItem affectationList(
        &dialog, kAffectation, kAffectation + 1, kAffectationsList, &account.GetAffectationsSet(),
        Entry(options.affectationFlag, options.affectationId), true, true, true, true, chooser);
    CPDialogCheckBox stateBox(&dialog, kStateBox, false);
    VRLOpStatusComboItem stateList(&dialog, kState, kState + 1, kStatesList,
                                   Entry(options.stateFlag, options.state + 1), chooser);
    CPDialogCheckBox targetBox(&dialog, kTargetBox, false);
    CPResourceSetComboItem targetList(&dialog, kTarget, kTarget + 1, kTargetsList, &account.GetTargetsSet(),
                                      Entry(options.targetFlag, options.targetId), true, true, true, true,
                                      chooser);

    // The lists in the order of the pass; the affectation list goes through the steps of its sisters.
    const std::array<BoxedList, 8> lists{{
        {typeBox, typeList},
        {modeBox, modeList},
        {monthBox, monthList},
        {tvaBox, tvaList},
        {categorieBox, categorieList},
        {affectationBox, affectationList},
        {stateBox, stateList},
        {targetBox, targetList},
    }};
    // Runs parallel to the array of lists below: flag i decides for list i, so an entry added or
    // moved in one must be added or moved in the other.
    const uint8_t recordFlags[] = {options.modeFlag, options.tvaFlag, options.categorieFlag,
                                   options.affectationFlag, options.targetFlag};
    CPDialogComboItem* recordLists[] = {&modeList, &tvaList, &categorieList, &affectationList, &targetList};
    // A shared value that names no record shows the record whose id is 1.
    for (size_t i = 0; i < std::size(recordLists); ++i)
        recordLists[i]->SetNoneSelected(recordFlags[i] == 0);

    // All layout work is done before the dialog is shown, so the user sees only the final
    // arrangement.
    dialog.ShowItems(kFirstHidden, kLastHidden, false);
    int16_t pitchH = 0;
    int16_t pitch = 0;
    // The distance between the month box and the VAT box serves as the height of one row; the VAT
    // box can still be measured although it has just been hidden.
    dialog.GetItemOffset(kMonthBox, kTvaBox, pitchH, pitch);
    // One and a half rows, negated to move the buttons up and shrink the dialog by the same
    // amount. The cast drops the fraction: a pitch of 25 gives -37.5, stored as -37.
    const int16_t shift = int16_t(pitch * -1.5);
    dialog.MoveItemsBy(CPDialog::kOkId, CPDialog::kCancelId, 0, shift);
    dialog.ResizeBy(0, shift);
    dialog.MoveTo(ListActionPosition());
    dialog.Show();

    // No box has the id 0, so the first pass fills no list.
    int32_t previous = 0;
    for (;;) {
        // Clearing the marks on every pass makes a later IsChanged speak of the latest hit alone,
        // not of an earlier change.
        for (const BoxedList& entry : lists) {
            entry.list.SetChanged(false);
            // Only a box the user has just ticked fills its empty list: a none entry the user
            // chose in the list is applied as it stands.
            if (previous == entry.box.GetControlId() && entry.box.IsChecked() && entry.list.IsNoneSelected())
                entry.list.SetNoneSelected(false);
        }
        dateItem.SetChanged(false);
        // A date is required only while its box is ticked. Setting this before each wait means
        // that an OK is validated against the boxes as they now stand.
        dateItem.SetRequired(dateBox.IsChecked());
        pointedItem.SetChanged(false);
        pointedItem.SetRequired(pointedBox.IsChecked());
        releveItem.SetChanged(false);

        const int32_t hit = dialog.WaitItemHit();
        // Kept before any branch can continue, since the next pass compares it with the box ids to
        // find the one just hit.
        previous = hit;
        if (hit == CPDialog::kOkId) {
            // A refused item returns to the wait with the options still untouched.
            if (!dialog.ValidateAllItems())
                continue;
            // Values are written even when their box is off, so a reader of the options must test
            // the flag before using the value beside it.
            options.typeFlag = typeBox.IsChecked() ? 1 : 0;
            options.type = uint8_t(typeList.GetSelection() - 1);
            options.stateFlag = stateBox.IsChecked() ? 1 : 0;
            // The cast is signed here and unsigned for the type: a selection of 0 would be stored
            // as -1 in the state, but as 255 in the type.
            options.state = int8_t(stateList.GetSelection() - 1);
            options.modeFlag = modeBox.IsChecked() ? 1 : 0;
            options.modeId = modeList.GetSelectedRecord();
            // The VAT pair is hidden, so its flag is cleared outright instead of being read from
            // the box; the id still receives the list's record.
            options.tvaFlag = 0;
            options.tvaId = tvaList.GetSelectedRecord();
            options.dateFlag = dateBox.IsChecked() ? 1 : 0;
            options.date = StoredDate(dateItem.GetDate());
            options.pointedFlag = pointedBox.IsChecked() ? 1 : 0;
            options.pointedDate = StoredDate(pointedItem.GetDate());
            options.releveFlag = releveBox.IsChecked() ? 1 : 0;
            StoreText(releveItem, options.releve, sizeof options.releve);
            options.categorieFlag = categorieBox.IsChecked() ? 1 : 0;
            options.categorieId = categorieList.GetSelectedRecord();
            options.affectationFlag = affectationBox.IsChecked() ? 1 : 0;
            options.affectationId = affectationList.GetSelectedRecord();
            options.monthFlag = monthBox.IsChecked() ? 1 : 0;
            options.month = monthList.GetSelection();
            options.targetFlag = targetBox.IsChecked() ? 1 : 0;
            options.targetId = targetList.GetSelectedRecord();
            return true;
        }
        // The three typed fields are handled apart from the lists because each answers to a single
        // id and can only tick its box, never clear it.
        if (hit == kDate || hit == kPointed || hit == kReleve) {
            // The answer is dropped: a hit on one of these fields goes back to the wait and cannot
            // end the dialog.
            dialog.IsExitHit(hit);
            // The casts bring the two date items to the base type of the third, so the whole
            // expression yields a reference to the real item.
            CPDialogTextItem& field = hit == kDate      ? static_cast<CPDialogTextItem&>(dateItem)
                                      : hit == kPointed ? static_cast<CPDialogTextItem&>(pointedItem)
                                                        : releveItem;
            CPDialogCheckBox& box = hit == kDate ? dateBox : hit == kPointed ? pointedBox : releveBox;
            if (field.IsChanged())
                box.SetChecked(true);
            continue;
        }
        bool listHit = false;
        for (const BoxedList& entry : lists) {
            const int32_t id = entry.list.GetControlId();
            // Either id of the pair counts as a hit on the list, for instance 10 or 11 for the
            // type.
            if (hit == id || hit == id + 1) {
                dialog.IsExitHit(hit);
                // Unlike the typed fields, a list can also clear its box: a hit that leaves the
                // selection unchanged unticks a box ticked earlier.
                entry.box.SetChecked(entry.list.IsChanged());
                listHit = true;
            }
        }
        // List hits have already gone through IsExitHit above and must not do so twice. What
        // remains, hits on the boxes included, is passed on here, and an exit leaves the options
        // as they came.
        if (!listHit && dialog.IsExitHit(hit))
            return false;
    }
}
