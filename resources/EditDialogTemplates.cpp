#include "resources/EditDialogTemplates.h"

namespace {

using Kind = DialogControlKind;

constexpr uint32_t kVisibleTab = kStyleVisible | kStyleTabStop;
constexpr uint32_t kText = kVisibleTab | kStyleBorder | kEditAutoHScroll;
constexpr uint32_t kChoice = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;
constexpr uint32_t kCheck = kVisibleTab | kButtonCheckBox;
constexpr uint32_t kLine = kStyleVisible | kStyleDisabled | kButtonOwnerDraw;

} // namespace

// 1001 "Opération": the rows "Tiers"/"Affaire" (43-47) and the VAT row (17-23) are removed by
// the dialog when they do not apply; the amount and VAT fields share their place with a fixed
// text (13/14, 21/22), "Dico" with "Qté" (7/16), the bank date captions 50 and 51 one place.
const DialogControlTemplate kOperationDialogControls[45] = {
    {Kind::kStatic, 5, "Libellé", 3, 6, 31, 10, kStyleVisible},
    {Kind::kEdit, 6, "", 35, 4, 207, 12, kText},
    {Kind::kButton, 7, "Dico", 248, 4, 35, 13, kVisibleTab | kButtonPush},
    {Kind::kStatic, 8, "Date", 3, 24, 24, 10, kStyleVisible},
    {Kind::kEdit, 9, "", 35, 22, 42, 12, kText},
    {Kind::kComboBox, 10, "", 84, 22, 50, 200, kChoice},
    {Kind::kStatic, 12, "de", 139, 24, 13, 9, kStyleVisible},
    {Kind::kEdit, 13, "", 156, 22, 87, 12, kText},
    {Kind::kStatic, 14, "0,00", 158, 24, 87, 10, kStyleVisible},
    {Kind::kButton, 15, "Nulle", 248, 22, 34, 13, kCheck},
    {Kind::kButton, 16, "Qté", 248, 4, 35, 13, kVisibleTab | kButtonPush},
    {Kind::kStatic, 17, "TVA", 3, 42, 26, 10, kStyleVisible},
    {Kind::kComboBox, 18, "", 35, 40, 99, 200, kChoice},
    {Kind::kStatic, 20, "de", 141, 40, 13, 12, kStyleVisible},
    {Kind::kEdit, 21, "", 156, 40, 87, 12, kText},
    {Kind::kButton, 22, "", 156, 40, 87, 12, kLine},
    {Kind::kButton, 23, "HT", 256, 40, 26, 13, kCheck},
    {Kind::kStatic, 24, "Mode", 3, 60, 25, 12, kStyleVisible},
    {Kind::kComboBox, 25, "", 35, 58, 99, 200, kChoice},
    {Kind::kStatic, 27, "Numéro", 144, 60, 94, 10, kStyleVisible},
    {Kind::kEdit, 28, "", 184, 58, 59, 12, kText},
    {Kind::kButton, 29, "Viremt", 248, 60, 34, 10, kCheck},
    {Kind::kButton, 30, "", 6, 76, 276, 1, kLine},
    {Kind::kStatic, 31, "Statut", 3, 87, 27, 10, kStyleVisible},
    {Kind::kComboBox, 32, "", 35, 85, 59, 200, kChoice},
    {Kind::kStatic, 34, "Catégorie", 105, 87, 44, 10, kStyleVisible},
    {Kind::kComboBox, 35, "", 155, 85, 125, 200, kChoice},
    {Kind::kStatic, 37, "Mois", 3, 105, 27, 10, kStyleVisible},
    {Kind::kComboBox, 38, "", 35, 103, 59, 200, kChoice},
    {Kind::kStatic, 40, "Affectation", 105, 105, 44, 10, kStyleVisible},
    {Kind::kComboBox, 41, "", 155, 103, 125, 200, kChoice},
    {Kind::kStatic, 43, "Tiers", 3, 123, 27, 10, kStyleVisible},
    {Kind::kComboBox, 44, "", 35, 121, 59, 200, kChoice},
    {Kind::kStatic, 46, "Affaire", 105, 123, 44, 10, kStyleVisible},
    {Kind::kComboBox, 47, "", 155, 121, 125, 200, kChoice},
    {Kind::kButton, 49, "", 6, 137, 276, 1, kLine},
    {Kind::kStatic, 50, "Date de pointage banque", 3, 148, 100, 10, kStyleVisible},
    {Kind::kStatic, 51, "Date de pointage estimée", 3, 148, 100, 10, kStyleVisible},
    {Kind::kEdit, 52, "", 105, 146, 42, 12, kText},
    {Kind::kStatic, 53, "No de relevé", 170, 148, 50, 10, kStyleVisible},
    {Kind::kEdit, 54, "", 240, 146, 40, 12, kText},
    {Kind::kButton, 4, "Prédéfinies", 3, 166, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 3, "Sous-op.", 68, 166, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 159, 166, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 224, 166, 58, 13, kVisibleTab | kButtonDefault},
};

// 1008 "Sous-opération": the row "Tiers"/"Affaire" (30-35) and, when it does not apply, the VAT
// row (13-19) are removed by the dialog; the VAT amount field and its fixed zero share a place.
const DialogControlTemplate kSplitDialogControls[28] = {
    {Kind::kStatic, 4, "Libellé", 3, 6, 35, 10, kStyleVisible},
    {Kind::kEdit, 5, "", 45, 4, 175, 12, kText},
    {Kind::kButton, 6, "Dico", 227, 4, 27, 13, kStyleVisible | kButtonPush},
    {Kind::kStatic, 7, "Type", 3, 24, 35, 9, kStyleVisible},
    {Kind::kComboBox, 8, "", 45, 22, 50, 200, kChoice},
    {Kind::kStatic, 10, "de", 100, 24, 13, 10, kStyleVisible},
    {Kind::kEdit, 11, "", 116, 22, 104, 12, kText},
    {Kind::kButton, 12, "Comp", 227, 22, 27, 13, kStyleVisible | kButtonPush},
    {Kind::kStatic, 13, "TVA", 3, 42, 25, 9, kStyleVisible},
    {Kind::kComboBox, 14, "", 40, 40, 65, 200, kChoice},
    {Kind::kStatic, 16, "de", 105, 42, 13, 10, kStyleVisible},
    {Kind::kEdit, 17, "", 126, 40, 94, 12, kText},
    {Kind::kStatic, 18, "0,00", 126, 42, 94, 10, kStyleVisible},
    {Kind::kButton, 19, "HT", 227, 40, 27, 13, kStyleVisible | kButtonCheckBox},
    {Kind::kButton, 20, "", 6, 58, 250, 1, kLine},
    {Kind::kStatic, 21, "Catégorie", 3, 68, 35, 10, kStyleVisible},
    {Kind::kComboBox, 22, "", 45, 66, 90, 200, kChoice},
    {Kind::kStatic, 24, "Mois", 140, 68, 40, 10, kStyleVisible},
    {Kind::kComboBox, 25, "", 165, 66, 90, 200, kChoice},
    {Kind::kStatic, 27, "Affectation", 3, 86, 35, 10, kStyleVisible},
    {Kind::kComboBox, 28, "", 45, 84, 90, 200, kChoice},
    {Kind::kStatic, 30, "Tiers", 140, 86, 40, 10, kStyleVisible},
    {Kind::kComboBox, 31, "", 165, 84, 90, 200, kChoice},
    {Kind::kStatic, 33, "Affaire", 3, 104, 35, 10, kStyleVisible},
    {Kind::kComboBox, 34, "", 45, 102, 90, 200, kChoice},
    {Kind::kButton, 3, "Prédéfinies", 3, 123, 65, 13, kStyleVisible | kButtonPush},
    {Kind::kButton, 2, "Annuler", 119, 123, 65, 13, kStyleVisible | kButtonPush},
    {Kind::kButton, 1, "OK", 190, 123, 65, 13, kStyleVisible | kButtonDefault},
};
