/*
 * Edits the default values of an account's new operations, together with the quick entry option of
 * its register. The constructor takes working copies of both records and keeps initial ones for
 * reverting. Run shows them in combo boxes and a check box, and takeValues brings the selections
 * back into the working copies. SaveChanges gives the defaults to the account, and the list
 * settings to the open register if there is one, otherwise to the account.
 */
#include "modules/common/VRLCompteListPane.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLDefaultMonthComboItem.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "modules/register/VRLCompteList.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

#include <memory>

namespace {

constexpr int16_t kPaneNamesList = 370;
constexpr int16_t kPaneTitlesList = 371;
constexpr int16_t kPaneNumber = 13;
constexpr int32_t kReference = 909;
constexpr int16_t kSidesList = 17;
constexpr int16_t kStatesList = 18;
constexpr int16_t kNoModeList = 15;
constexpr int16_t kNoTvaList = 13;
constexpr int16_t kNoCategoryList = 16;
constexpr int16_t kNoAffectationList = 70;
// The height by which the first frame shrinks and the options below it move up once the VAT rows
// are hidden.
constexpr int16_t kCompactBy = 22;

} // namespace

VRLCompteListPane::VRLCompteListPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : CPPrefsPane(dialog, kPaneNamesList, kPaneNumber, kPaneId, kReference, kPaneTitlesList, kPaneNumber),
      mCompte(compte)
{
    mCompte.GetDefaultValues(mDefaults);
    mInitialDefaults = mDefaults;
    // The open register holds the account's record; without one the account holds it.
    if (VRLCompteList* list = mCompte.GetListModule())
        mListParams = *list->GetListParams();
    else
        mCompte.GetListPrefs(mListParams);
    mInitialListParams = mListParams;
}

void VRLCompteListPane::SaveChanges()
{
    mCompte.SetDefaultValues(mDefaults);
    // The register is looked up again here and not remembered from the constructor, so the
    // settings go to whichever holder applies at saving. The whole record is handed over,
    // including the fields that this page does not show.
    if (VRLCompteList* list = mCompte.GetListModule())
        list->SetListParams(mListParams);
    else
        mCompte.SetListPrefs(mListParams);
}

int32_t VRLCompteListPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    WindowPosition* position = CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : nullptr;
    // Makes a combo box over one of the account's record sets. It takes two consecutive controls:
    // offset 15 uses b + 15 and b + 16. The window position stays null when there is no current
    // group.
    auto recordCombo = [&](int32_t offset, int16_t noneList, CPResourceSet& set, int16_t id) {
        return std::make_unique<CPResourceSetComboItem>(dialog, b + offset, b + offset + 1, noneList, &set,
                                                        id, true, true, true, true, position);
    };

    CPDialogGroupBoxTitleItem box(dialog, b + 1, b + 2, b + 25, nullptr);
    // Stored values count from 0 and selections from 1, so a direction of 0 selects entry 1;
    // takeValues subtracts the 1 again. The state below follows the same rule.
    VRLDepRecComboItem side(dialog, b + 3, b + 4, kSidesList, int16_t(mDefaults.direction + 1), position);
    CPDialogComboItem state(dialog, b + 6, b + 7, kStatesList, int16_t(mDefaults.state + 1), position);
    VRLDefaultMonthComboItem month(dialog, b + 18, b + 19, 14, mDefaults.monthRule, position);
    const auto category = recordCombo(15, kNoCategoryList, mCompte.GetCategoriesSet(), mDefaults.categoryId);
    const auto affectation =
        recordCombo(21, kNoAffectationList, mCompte.GetAffectationsSet(), mDefaults.affectationId);
    // The two VAT combos are built although their rows are hidden below: takeValues reads their
    // records back, which carries the stored rates through an edit of the other values.
    const auto tvaDebit = recordCombo(12, kNoTvaList, mCompte.GetTauxTVASet(), mDefaults.tvaDebitId);
    const auto tvaCredit = recordCombo(24, kNoTvaList, mCompte.GetTauxTVASet(), mDefaults.tvaCreditId);
    const auto mode = recordCombo(9, kNoModeList, mCompte.GetModesSet(), mDefaults.modeId);
    CPDialogGroupBoxTitleItem optionsBox(dialog, b + 26, b + 27, b + 27, nullptr);
    CPDialogCheckBox quickEntry(dialog, b + 27, mListParams.autoCompleteLabel != 0);

    // The VAT rows are not offered: hidden on every showing, the page closed up once.
    dialog->ShowItems(b + 11, b + 13, false);
    dialog->ShowItems(b + 23, b + 25, false);
    // The resizing is relative, so it must happen once: a second pass would bring the shift to 44.
    // The flag is a member because Run can be called again for the same dialog.
    if (!mCompacted) {
        dialog->ResizeItemBy(b + 1, 0, int16_t(-kCompactBy));
        dialog->MoveItemsBy(b + 26, b + 27, 0, int16_t(-kCompactBy));
        mCompacted = true;
    }

    // Puts a set of values into the controls without touching the working copies. Of the list
    // settings only the quick entry option is shown.
    auto show = [&](const OperationDefaults& defaults, const VRLCompteListPrefs& params) {
        side.SetSelection(int16_t(defaults.direction + 1));
        state.SetSelection(int16_t(defaults.state + 1));
        month.SetSelection(defaults.monthRule);
        category->SelectRecord(defaults.categoryId);
        affectation->SelectRecord(defaults.affectationId);
        tvaDebit->SelectRecord(defaults.tvaDebitId);
        tvaCredit->SelectRecord(defaults.tvaCreditId);
        mode->SelectRecord(defaults.modeId);
        quickEntry.SetChecked(params.autoCompleteLabel != 0);
    };
    VRLHeldValuesActions actions;
    // Both controls of each combo box are listed, plus the quick entry box at 27. Frames are left
    // out, as they hold no value.
    for (int32_t offset : {3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24, 25, 27})
        actions.settingHits.push_back(b + offset);
    // Defaults are freshly constructed records, which also resets the hidden VAT combos.
    actions.showDefaults = [&] { show(OperationDefaults{}, VRLCompteListPrefs{}); };
    actions.showHeld = [&] { show(mInitialDefaults, mInitialListParams); };
    actions.takeValues = [&] {
        // Turns the selection back into a stored value: entry 2 gives 1. Without the test, a
        // selection of 0 would give -1, which becomes 255 in the unsigned byte.
        mDefaults.direction = uint8_t(side.GetSelection() > 0 ? side.GetSelection() - 1 : 0);
        mDefaults.state = uint8_t(state.GetSelection() > 0 ? state.GetSelection() - 1 : 0);
        mDefaults.monthRule = month.GetSelection();
        mDefaults.modeId = mode->GetSelectedRecord();
        mDefaults.tvaDebitId = tvaDebit->GetSelectedRecord();
        mDefaults.categoryId = category->GetSelectedRecord();
        mDefaults.affectationId = affectation->GetSelectedRecord();
        mDefaults.tvaCreditId = tvaCredit->GetSelectedRecord();
        // Only this field of the list settings changes; the others keep what the constructor read,
        // so saving returns them as they were.
        mListParams.autoCompleteLabel = quickEntry.IsChecked() ? 1 : 0;
    };
    // The actions refer to the local controls above, so the loop has to finish before this
    // function returns.
    return RunHeldValuesPane(*this, actions);
}
