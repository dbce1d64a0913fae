/*
 * Four constant tables place the controls of the operation, sub-operation, automatic operation and
 * pending events dialogs, each row giving kind, id, text, place and size in dialog units, and
 * style. A few style combinations at the top are shared by the rows, so changing one alters
 * controls in several dialogs at once. Ids are unique within a table but not across tables: 5 is a
 * label in the first and an edit field in the second. In all four, id 1 is the default OK button
 * and id 2 the cancelling one, "Plus-tard" in the events dialog.
 */
#include "resources/EditDialogTemplates.h"

namespace {

using Kind = DialogControlKind;

// Base for controls the Tab key should reach. Both bits lie in the upper half (0x10010000),
// leaving the low 16 bits free for the style of each kind, where the same number means different
// things: 2 is a check box on a button but an editable drop-down on a combo box. Rows built on
// kStyleVisible alone, such as "f(x)" (42) in the automatic dialog, get no tab stop. kButtonPush
// is 0, so adding it merely names the kind.
constexpr uint32_t kVisibleTab = kStyleVisible | kStyleTabStop;
// Single-line bordered entry field, 0x10810080 in all. The automatic scrolling matters for the
// narrow boxes: without it, an edit control of this style family stops accepting characters once
// the visible width is full, which would bite soon in a field 16 units wide such as 9 of the
// automatic dialog. The low bits are edit styles, so this constant fits kEdit rows alone.
constexpr uint32_t kText = kVisibleTab | kStyleBorder | kEditAutoHScroll;
// Closed choice list: the user picks an entry and cannot type one. The low value 3 is a whole
// number, not two flags, so adding kComboDropDown to it changes nothing (3 | 2 is still 3); an
// editable box needs its own combination. Rows using it give a height of 200 although the rows of
// the dialogs stand about 18 units apart, because for a drop-down box the height covers the opened
// list as well. Cutting it to the height of the closed box would leave no room for the entries.
constexpr uint32_t kChoice = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;
// Plain check box rather than the automatic one (2, not 3): by the usual meaning of these button
// styles a click notifies the dialog but does not change the mark, so the dialog's own code has to
// set it. Switching to the automatic style would make code that also toggles the mark undo the
// click.
constexpr uint32_t kCheck = kVisibleTab | kButtonCheckBox;
// Owner-drawn and disabled, so it shows what drawing code paints and takes neither clicks nor
// focus. With a height of 1 it serves as a separator, as in 30 and 49 of the operation dialog. Row
// 22 there uses the same style at 87 by 12, exactly over the VAT edit field 21, so drawing code
// cannot assume that each control of this style is a thin line.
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
    {Kind::kButton, 15, "Nulle", 246, 22, 39, 13, kCheck},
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
    {Kind::kButton, 29, "Viremt", 248, 60, 36, 10, kCheck},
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

// 1002 "Opération automatique": the pages 2 to 4 stand below the first in the template, each
// headed by its marker (34, 59, 70, 72); the dialog moves them onto the first page's place.
constexpr uint32_t kMarker = kStyleVisible | kButtonGroupBox;
// Used for the twelve month boxes, ids 12 to 23 in calendar order, so month m has id 11 + m: March
// is 14, August 19. The one-letter captions repeat (J stands at 12, 17 and 18), so a box can be
// told by its id but not by its text. Without the tab stop bit, the Tab key does not have to walk
// through twelve boxes.
constexpr uint32_t kMonthBox = kStyleVisible | kButtonCheckBox;
// The markers measure -1 by -1, so they give a position and no visible frame. They share x 6, and
// their heights 27, 134, 242 and 349 set each page's shift: page two's label field at 153, less
// 134 - 27 = 107, lands at 46, level with the first page's date field. A control moved in the
// table must keep its distance from its marker. OK and "Annuler" at 143 lie in page two's band yet
// already stand below the tab, which ends at 136, so height alone does not tell a control's page.
// The four tab titles, split by semicolons, follow the markers' order.
const DialogControlTemplate kAutoOperationControls[64] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 23, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 32, 6, 269, 12, kText},
    {Kind::kButton, 34, "", 6, 27, -1, -1, kMarker},
    {Kind::kButton, 59, "", 6, 134, -1, -1, kMarker},
    {Kind::kButton, 70, "", 6, 242, -1, -1, kMarker},
    {Kind::kButton, 72, "", 6, 349, -1, -1, kMarker},
    {Kind::kTab, 5, "Génération;Opération;Pro;Sous-opérations", 6, 27, 296, 109, kStyleVisible},
    {Kind::kStatic, 6, "Prochaine date le", 13, 48, 78, 10, kStyleVisible},
    {Kind::kEdit, 7, "", 90, 46, 50, 12, kText},
    {Kind::kStatic, 8, "puis tous les", 150, 48, 55, 10, kStyleVisible},
    {Kind::kEdit, 9, "", 200, 46, 16, 12, kText},
    {Kind::kComboBox, 10, "", 223, 46, 71, 200, kChoice},
    {Kind::kStatic, 11, "Filtre/mois", 13, 65, 51, 10, kStyleVisible},
    {Kind::kButton, 12, "J", 56, 65, 19, 10, kMonthBox},
    {Kind::kButton, 13, "F", 75, 65, 19, 10, kMonthBox},
    {Kind::kButton, 14, "M", 94, 65, 19, 10, kMonthBox},
    {Kind::kButton, 15, "A", 115, 65, 19, 10, kMonthBox},
    {Kind::kButton, 16, "M", 137, 65, 19, 10, kMonthBox},
    {Kind::kButton, 17, "J", 160, 65, 19, 10, kMonthBox},
    {Kind::kButton, 18, "J", 182, 65, 19, 10, kMonthBox},
    {Kind::kButton, 19, "A", 201, 65, 19, 10, kMonthBox},
    {Kind::kButton, 20, "S", 220, 65, 19, 10, kMonthBox},
    {Kind::kButton, 21, "O", 238, 65, 19, 10, kMonthBox},
    {Kind::kButton, 22, "N", 257, 65, 19, 10, kMonthBox},
    {Kind::kButton, 23, "D", 276, 65, 19, 10, kMonthBox},
    {Kind::kButton, 24, "Créer l'opération prévue associée", 13, 85, 140, 10,
     kStyleVisible | kButtonCheckBox},
    {Kind::kEdit, 25, "", 154, 83, 16, 12, kText},
    {Kind::kComboBox, 26, "", 176, 83, 71, 200, kChoice},
    {Kind::kStatic, 27, "avant.", 255, 85, 29, 11, kStyleVisible},
    {Kind::kButton, 28, "Générer les opérations automatiquement jusqu'au", 13, 100, 180, 10,
     kStyleVisible | kButtonCheckBox},
    {Kind::kEdit, 29, "", 199, 100, 48, 12, kText},
    {Kind::kButton, 30, "Nbre maxi d'opérations à générer", 13, 115, 140, 10,
     kStyleVisible | kButtonCheckBox},
    {Kind::kEdit, 31, "", 154, 115, 20, 12, kText},
    {Kind::kStatic, 32, "Nbre déjà générées", 200, 117, 65, 10, kStyleVisible},
    {Kind::kEdit, 33, "", 272, 115, 22, 12, kText},
    {Kind::kStatic, 35, "Libellé", 13, 155, 32, 10, kStyleVisible},
    {Kind::kEdit, 36, "", 55, 153, 204, 12, kText},
    {Kind::kButton, 37, "Dico", 266, 153, 28, 13, kVisibleTab | kButtonPush},
    {Kind::kComboBox, 38, "", 13, 171, 58, 200, kChoice},
    {Kind::kStatic, 40, "de", 75, 173, 13, 10, kStyleVisible},
    {Kind::kEdit, 41, "", 90, 171, 169, 12, kText},
    {Kind::kButton, 42, "f(x)", 266, 171, 28, 13, kStyleVisible | kButtonPush},
    {Kind::kStatic, 43, "Mode", 13, 190, 27, 10, kStyleVisible},
    {Kind::kComboBox, 44, "", 55, 189, 97, 200, kChoice},
    {Kind::kStatic, 46, "Virement", 170, 190, 46, 9, kStyleVisible},
    {Kind::kComboBox, 47, "", 208, 189, 86, 200, kChoice},
    {Kind::kStatic, 49, "Catégorie", 13, 208, 46, 9, kStyleVisible},
    {Kind::kComboBox, 50, "", 55, 206, 97, 200, kChoice},
    {Kind::kStatic, 52, "Mois", 170, 208, 23, 9, kStyleVisible},
    {Kind::kComboBox, 53, "", 208, 206, 86, 200, kChoice},
    {Kind::kStatic, 55, "Affectation", 13, 226, 46, 9, kStyleVisible},
    {Kind::kComboBox, 56, "", 55, 224, 97, 200, kChoice},
    {Kind::kButton, 58, "Opération nulle", 170, 226, 100, 10, kStyleVisible | kButtonCheckBox},
    {Kind::kButton, 60, "Placement ou emprunt", 6, 250, 117, 13, kVisibleTab | kButtonPush},
    {Kind::kStatic, 61, "TVA", 13, 271, 24, 10, kStyleVisible},
    {Kind::kComboBox, 62, "", 49, 269, 92, 200, kChoice},
    {Kind::kStatic, 64, "Tiers", 13, 289, 24, 10, kStyleVisible},
    {Kind::kComboBox, 65, "", 49, 287, 92, 200, kChoice},
    {Kind::kStatic, 67, "Affaire", 13, 307, 33, 10, kStyleVisible},
    {Kind::kComboBox, 68, "", 49, 305, 92, 200, kChoice},
    {Kind::kListBox, 71, "", 13, 370, 280, 80,
     kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */ |
         0x00200000 /* vertical scroll */},
    {Kind::kButton, 73, "Ajouter", 6, 464, 55, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 182, 143, 55, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 245, 143, 55, 13, kVisibleTab | kButtonDefault},
};

// 1034 "Evénements pour ^1": the account's pending events and the three marking buttons.
const DialogControlTemplate kOpenEventsControls[6] = {
    {Kind::kListBox, 3, "", 4, 4, 341, 115,
     kVisibleTab | kStyleBorder | kListOwnerDrawFixed | kListExtendedSelect | 0x0001 /* notify */ |
         0x00200000 /* vertical scroll */},
    {Kind::kButton, 4, "Reporter", 4, 123, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 5, "Supprimer", 59, 123, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 6, "Activer", 115, 123, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Plus-tard", 207, 123, 65, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 279, 123, 65, 13, kVisibleTab | kButtonDefault},
};
