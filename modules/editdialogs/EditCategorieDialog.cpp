/*
 * Edits a category through one template whose rows vary with the caller: some items are always
 * hidden, and the budget-line row appears only on request. All items are built from the record
 * first, the layout is then tightened, and RunColorDialog runs the loop. The name, the record and
 * the budget line are written together in the accept step, so a cancel leaves them alone.
 */
#include "modules/editdialogs/EditCategorieDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/ChooseGroupColor.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"

#include <optional>

namespace {

constexpr int32_t kTemplateId = 1004;
constexpr int32_t kName = 4;
constexpr int32_t kType = 6;
constexpr int32_t kObjective = 8;
constexpr int32_t kPosteLabel = 9;
constexpr int32_t kPoste = 10;
constexpr int32_t kAccountLabel = 11;
constexpr int32_t kAccountNumber = 12;
constexpr int32_t kNoExportTiers = 13;
constexpr int32_t kNoExportJournal = 14;
constexpr int32_t kColorBox = 15;
constexpr int32_t kColorSample = 16;
constexpr int16_t kListTypes = 57;        // "Dépense", "Recette", "Epargne"
constexpr int16_t kListNotFiled = 50;     // "Non affecté"
constexpr int16_t kAccountNumberMax = 14; // the Pascal string at byte 20
constexpr int16_t kMoveWithPoste = -50;
constexpr int16_t kMoveWithoutPoste = -75;

} // namespace

bool EditCategorieDialog(Str255& name, Categorie& record, bool withPoste, CPResourceSet*, int16_t& poste,
                         bool accountNumberFocus, const VRLEditDialogFormat& format)
{
    const Str255 accountNumber = FieldText(&record.byte20, kAccountNumberMax);

    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, !accountNumberFocus, true, kResourceNameMax);
    CPDialogPopUpItem type(&dialog, kType, kListTypes, int16_t(record.kind));
    // Optional because the popup needs the open group's set; without a group no item is built, and
    // the write-back has to test for it.
    std::optional<CPResourceSetPopUpItem> posteItem;
    if (CurrentGroupe != nullptr)
        posteItem.emplace(&dialog, kPoste, &CurrentGroupe->GetPostesSet(), kListNotFiled,
                          withPoste ? poste : int16_t(0), true, true, true, true);
    CPDialogTextItem accountItem(&dialog, kAccountNumber, accountNumber, accountNumberFocus, false,
                                 kAccountNumberMax);
    const ShownObjective shown(dialog, record.objective, format);
    CPDialogNumTextItem objective(&dialog, kObjective, shown.Shown(), format.amountDecimals,
                                  format.thousandsSeparator, false);
    // Taken once the item has formatted the amount, as the reference that tells an edited
    // objective from an untouched one.
    const Str255 shownObjective = ItemText(objective);
    VRLDialogColorChoice color(&dialog, kColorBox, kColorSample, record.color,
                               const_cast<WindowPosition*>(format.position));
    CPDialogCheckBox noExportTiers(&dialog, kNoExportTiers, record.byte35 != 0);
    CPDialogCheckBox noExportJournal(&dialog, kNoExportJournal, record.byte36 != 0);

    // Hides ids 11 to 14, the account number and both export boxes. Their items still exist and
    // carry the record's values through to OK.
    dialog.ShowItems(kAccountLabel, kNoExportJournal, false);
    // The buttons, the colour row and the bottom edge all move up by this one amount. It is 50
    // with the budget-line row and 75 without it, the further 25 closing the gap that row leaves.
    const int16_t move = withPoste ? kMoveWithPoste : kMoveWithoutPoste;
    dialog.MoveItemsBy(CPDialog::kOkId, CPDialog::kCancelId, 0, move);
    dialog.MoveItemsBy(kColorBox, kColorSample, 0, move);
    dialog.ResizeBy(0, move);
    if (!withPoste)
        dialog.ShowItems(kPosteLabel, kPoste, false);
    dialog.Show();

    return RunColorDialog(dialog, color, [&] {
        nameItem.GetText(name);
        Str255 number;
        accountItem.GetText(number);
        // The length limit is the one used to read the field, so a hidden, unedited number goes
        // back as it was read.
        SetFieldText(&record.byte20, number, kAccountNumberMax);
        // An objective whose text the user left as shown keeps its stored value, unrounded.
        if (!(ItemText(objective) == shownObjective))
            record.objective = shown.Kept(objective.GetNum());
        record.color = color.GetColorId();
        // A selection of 0 means that no type is chosen; the record then keeps the kind it had.
        if (type.GetSelection() != 0)
            record.kind = uint8_t(type.GetSelection());
        // Normalised on the way back: a byte of 3 ticks the box and is written as 1.
        record.byte35 = noExportTiers.IsChecked() ? 1 : 0;
        record.byte36 = noExportJournal.IsChecked() ? 1 : 0;
        // Both tests are needed: a hidden row must not overwrite the caller's value, and the item
        // is absent when no group is open.
        if (withPoste && posteItem)
            poste = posteItem->GetSelection();
    });
}
