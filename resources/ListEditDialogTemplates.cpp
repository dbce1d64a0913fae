/*
 * Describes the dialogs that edit one entry of a list, such as a category, a payment mode or a
 * currency, as constant rows of kind, number, caption, place, size and style. Rows are identified
 * by number and not by position: in "Mode", number 600 stands between 5 and 6. Some tables hold
 * more than is seen at once, with controls sharing a place or later pages laid out below the
 * first, so the coordinates are a starting layout that the dialog rearranges. Moving a row may
 * therefore mean moving its counterpart too. A tab control's caption holds its page titles,
 * separated by semicolons.
 */
#include "resources/ListEditDialogTemplates.h"

#include "resources/DialogControlStyles.h"

namespace {

using Kind = DialogControlKind;

// A button used as a surface to draw on: owner-draw makes Windows ask the parent window to paint
// it, and the disabled flag keeps it from being pressed or taking the focus. It mostly lies over a
// field it matches in place and nearly in size: in 1016, frame 11 is 43 by 13 at 65, 64, over date
// field 10, which is 42 by 12 at the same corner. A field that is moved or resized needs its frame
// changed with it. In 1025 the same style gives a strip 260 wide and 1 high between the two label
// criteria and the fields below them.
constexpr uint32_t kDrawnFrame = kStyleVisible | kStyleDisabled | kButtonOwnerDraw;
// An empty group box that records where a page starts; it has no caption and its width and height
// are -1, so its position is what counts. The gap between two markers is the distance between
// their pages. In 1016, marker 38 is at 39 and marker 50 at 306, a gap of 267: the list at 315
// comes to 48, level with the first page's "Libellé", and "Ajouter" at 420 comes to 153, level
// with OK. In 1021 the gap is 136 - 27 = 109, which brings "Titulaire" from 155 to 46, the height
// of "Type". Move a marker and its page's rows by the same amount, or they will no longer line up.
constexpr uint32_t kMarker = kStyleVisible | kButtonGroupBox;

} // namespace

// 1004 "Catégorie": the rows 9-14 are hidden by the dialog as its mode asks, the colour row and
// the buttons moving up.
const DialogControlTemplate kCategorieDialogControls[16] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 26, 9, kLabel},
    {Kind::kEdit, 4, "", 29, 6, 210, 12, kText},
    {Kind::kStatic, 5, "Type", 6, 26, 26, 9, kLabel},
    {Kind::kComboBox, 6, "", 29, 24, 70, 200, kChoice},
    {Kind::kStatic, 7, "Objectif mensuel", 110, 26, 75, 10, kLabel},
    {Kind::kEdit, 8, "", 172, 24, 67, 12, kText},
    {Kind::kStatic, 9, "Poste", 6, 44, 26, 9, kLabel},
    {Kind::kComboBox, 10, "", 29, 42, 70, 200, kChoice},
    {Kind::kStatic, 11, "No de compte", 110, 44, 50, 10, kLabel},
    {Kind::kEdit, 12, "", 172, 42, 67, 12, kText},
    {Kind::kButton, 13, "Pas d'export comptable des écritures du tiers", 7, 60, 200, 10, kPlainCheck},
    {Kind::kButton, 14, "Pas d'export comptable dans journal d'achat/vente", 7, 72, 200, 10, kPlainCheck},
    {Kind::kButton, 15, "Couleur :", 7, 93, 52, 10, kPlainCheck},
    {Kind::kStatic, 16, "", 50, 94, 57, 10, kLabel},
    {Kind::kButton, 2, "Annuler", 115, 92, 57, 13, kPush},
    {Kind::kButton, 1, "OK", 182, 92, 57, 13, kDefault},
};

// 1010 "Compte": the group modules that take the account in, and the account file.
const DialogControlTemplate kUserCompteDialogControls[12] = {
    {Kind::kStatic, 4, "Modules globaux concernés par ce compte :", 6, 6, 188, 10, kLabel},
    {Kind::kButton, 5, "Soldes", 12, 22, 80, 10, kPlainCheck},
    {Kind::kButton, 6, "Trésorerie", 12, 36, 80, 10, kPlainCheck},
    {Kind::kButton, 7, "Bilan", 12, 50, 80, 10, kPlainCheck},
    {Kind::kButton, 8, "Filtres", 12, 64, 80, 10, kPlainCheck},
    {Kind::kButton, 9, "Portefeuille", 104, 22, 80, 10, kPlainCheck},
    {Kind::kButton, 10, "Budget", 104, 36, 80, 10, kPlainCheck},
    {Kind::kButton, 11, "Echéancier", 104, 50, 80, 10, kPlainCheck},
    {Kind::kButton, 12, "Sauvegarde", 104, 64, 80, 10, kPlainCheck},
    {Kind::kButton, 3, "Fichiers...", 6, 84, 57, 13, kPush},
    {Kind::kButton, 2, "Annuler", 76, 84, 57, 13, kPush},
    {Kind::kButton, 1, "OK", 137, 84, 57, 13, kDefault},
};

// 1016 "Opération prédéfinie": the pages "Pro" and "Sous-opérations" stand below the first in
// the template, headed by their markers (48, 50); the dialog moves them onto the first page.
const DialogControlTemplate kOpPredefinieDialogControls[41] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 24, 10, kLabel},
    {Kind::kEdit, 4, "", 32, 6, 268, 12, kText},
    {Kind::kButton, 38, "", 6, 39, -1, -1, kMarker},
    {Kind::kButton, 48, "", 6, 172, -1, -1, kMarker},
    {Kind::kButton, 50, "", 6, 306, -1, -1, kMarker},
    {Kind::kTab, 5, "Opération;Pro;Sous-opérations", 6, 27, 295, 120, kStyleVisible},
    {Kind::kStatic, 6, "Libellé", 13, 48, 42, 10, kLabel},
    {Kind::kEdit, 7, "", 65, 46, 195, 12, kText},
    {Kind::kButton, 8, "Dico", 265, 46, 27, 13, kPush},
    {Kind::kButton, 9, "Date", 13, 66, 44, 10, kPlainCheck},
    {Kind::kEdit, 10, "", 65, 64, 42, 12, kText},
    {Kind::kButton, 11, "", 65, 64, 43, 13, kDrawnFrame},
    {Kind::kComboBox, 12, "", 114, 64, 54, 200, kChoice},
    {Kind::kStatic, 14, "Statut", 178, 66, 28, 10, kLabel},
    {Kind::kComboBox, 15, "", 211, 64, 82, 200, kChoice},
    {Kind::kButton, 17, "Montant", 13, 82, 48, 10, kPlainCheck},
    {Kind::kEdit, 18, "", 65, 80, 195, 12, kText},
    {Kind::kStatic, 19, "0,00", 67, 80, 195, 10, kLabel},
    {Kind::kButton, 20, "", 65, 80, 196, 13, kDrawnFrame},
    {Kind::kButton, 21, "f(x)", 265, 80, 27, 13, kStyleVisible | kButtonPush},
    {Kind::kStatic, 22, "Mode", 13, 98, 38, 10, kLabel},
    {Kind::kComboBox, 23, "", 65, 96, 94, 200, kChoice},
    {Kind::kStatic, 25, "Virement", 165, 98, 38, 10, kLabel},
    {Kind::kComboBox, 26, "", 201, 96, 92, 200, kChoice},
    {Kind::kStatic, 28, "Catégorie", 13, 114, 47, 10, kLabel},
    {Kind::kComboBox, 29, "", 65, 112, 94, 200, kChoice},
    {Kind::kStatic, 31, "Mois", 165, 114, 24, 10, kLabel},
    {Kind::kComboBox, 32, "", 201, 112, 92, 200, kChoice},
    {Kind::kStatic, 34, "Affectation", 13, 130, 47, 10, kLabel},
    {Kind::kComboBox, 35, "", 65, 128, 94, 200, kChoice},
    {Kind::kButton, 37, "Opération nulle", 165, 130, 100, 10, kPlainCheck},
    {Kind::kStatic, 39, "TVA", 13, 186, 24, 10, kLabel},
    {Kind::kComboBox, 40, "", 49, 184, 92, 200, kChoice},
    {Kind::kStatic, 42, "Tiers", 13, 204, 24, 10, kLabel},
    {Kind::kComboBox, 43, "", 49, 202, 92, 200, kChoice},
    {Kind::kStatic, 45, "Affaire", 13, 222, 33, 10, kLabel},
    {Kind::kComboBox, 46, "", 49, 220, 92, 200, kChoice},
    {Kind::kListBox, 49, "", 13, 315, 280, 90,
     kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */ |
         0x00200000 /* vertical scroll */},
    {Kind::kButton, 51, "Ajouter", 6, 420, 55, 13, kPush},
    {Kind::kButton, 2, "Annuler", 182, 153, 55, 13, kPush},
    {Kind::kButton, 1, "OK", 243, 153, 55, 13, kDefault},
};

// 1017 "Sous-opération prédéfinie": the page "Pro" stands below the first, headed by marker 41.
const DialogControlTemplate kSousOpPredefinieDialogControls[34] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 22, 10, kLabel},
    {Kind::kEdit, 4, "", 32, 6, 262, 12, kText},
    {Kind::kButton, 28, "", 6, 39, -1, -1, kMarker},
    {Kind::kButton, 41, "", 6, 141, -1, -1, kMarker},
    {Kind::kTab, 5, "Sous-opération;Pro", 6, 26, 289, 107, kStyleVisible},
    {Kind::kStatic, 6, "Libellé", 13, 48, 32, 10, kLabel},
    {Kind::kEdit, 7, "", 66, 46, 186, 12, kText},
    {Kind::kButton, 8, "Dico", 260, 47, 27, 13, kPush},
    {Kind::kButton, 9, "Type", 13, 64, 50, 10, kPlainCheck},
    {Kind::kComboBox, 10, "", 66, 62, 70, 200, kChoice},
    {Kind::kButton, 12, "", 66, 62, 69, 13, kDrawnFrame},
    {Kind::kStatic, 13, "Mois", 153, 65, 22, 10, kLabel},
    {Kind::kComboBox, 14, "", 178, 62, 74, 200, kChoice},
    {Kind::kButton, 16, "Montant", 13, 81, 50, 10, kPlainCheck},
    {Kind::kEdit, 17, "", 66, 80, 186, 12, kText},
    {Kind::kButton, 18, "", 66, 79, 186, 13, kDrawnFrame},
    {Kind::kButton, 19, "f(x)", 260, 80, 27, 13, kStyleVisible | kButtonPush},
    {Kind::kButton, 20, "Catégorie", 13, 98, 50, 10, kPlainCheck},
    {Kind::kStatic, 21, "différente de celle de l'opération", 66, 99, 115, 10, kLabel},
    {Kind::kComboBox, 22, "", 66, 96, 100, 200, kChoice},
    {Kind::kButton, 24, "Affectation", 13, 115, 50, 10, kPlainCheck},
    {Kind::kStatic, 25, "différente de celle de l'opération", 66, 116, 115, 10, kLabel},
    {Kind::kComboBox, 26, "", 66, 113, 100, 200, kChoice},
    {Kind::kButton, 29, "TVA", 13, 155, 45, 10, kPlainCheck},
    {Kind::kStatic, 30, "différente de celle de l'opération", 58, 155, 115, 10, kLabel},
    {Kind::kComboBox, 31, "", 59, 153, 100, 200, kChoice},
    {Kind::kButton, 33, "Tiers", 13, 175, 45, 10, kPlainCheck},
    {Kind::kStatic, 34, "différente de celle de l'opération", 58, 175, 115, 10, kLabel},
    {Kind::kComboBox, 35, "", 59, 173, 100, 200, kChoice},
    {Kind::kButton, 37, "Affaire", 13, 195, 45, 10, kPlainCheck},
    {Kind::kStatic, 38, "différente de celle de l'opération", 58, 195, 115, 10, kLabel},
    {Kind::kComboBox, 39, "", 59, 193, 100, 200, kChoice},
    {Kind::kButton, 2, "Annuler", 178, 140, 55, 13, kPush},
    {Kind::kButton, 1, "OK", 240, 140, 55, 13, kDefault},
};

// 1021 "Mode": the page "Carte" stands below the dialog's area, headed by marker 37; the dialog
// moves it onto the first page. The day captions 9/10 and 16/17 share one place.
const DialogControlTemplate kModeDialogControls[38] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 25, 9, kLabel},
    {Kind::kEdit, 4, "", 35, 6, 219, 12, kText},
    {Kind::kButton, 27, "", 6, 27, -1, -1, kMarker},
    {Kind::kButton, 37, "", 6, 136, -1, -1, kMarker},
    {Kind::kTab, 5, "Général;Carte;Date de valeur", 6, 27, 248, 110, kStyleVisible},
    {Kind::kStatic, 600, "Type", 12, 46, 33, 10, kLabel},
    {Kind::kComboBox, 6, "", 54, 44, 100, 200, kChoice},
    {Kind::kButton, 7, "Débit", 12, 64, 39, 10, kPlainCheck},
    {Kind::kComboBox, 8, "", 54, 62, 65, 200, kChoice},
    {Kind::kStatic, 9, "Jours", 125, 64, 33, 10, kLabel},
    {Kind::kStatic, 10, "Débit le", 125, 64, 35, 10, kLabel},
    {Kind::kEdit, 11, "", 155, 62, 13, 12, kText},
    {Kind::kStatic, 12, "arrêt le", 180, 64, 35, 10, kLabel},
    {Kind::kEdit, 13, "", 215, 62, 13, 12, kText},
    {Kind::kButton, 14, "Crédit", 12, 82, 41, 10, kPlainCheck},
    {Kind::kComboBox, 15, "", 54, 80, 65, 200, kChoice},
    {Kind::kStatic, 16, "Jours", 125, 82, 37, 10, kLabel},
    {Kind::kStatic, 17, "Crédit le", 125, 82, 37, 10, kLabel},
    {Kind::kEdit, 18, "", 155, 80, 13, 12, kText},
    {Kind::kStatic, 19, "arrêt le", 180, 82, 33, 10, kLabel},
    {Kind::kEdit, 20, "", 215, 80, 13, 12, kText},
    {Kind::kButton, 21, "Associé au chéquier", 12, 100, 95, 10, kPlainCheck},
    {Kind::kComboBox, 22, "", 107, 98, 140, 200, kChoice},
    {Kind::kButton, 24, "Virement sur le compte", 12, 118, 95, 10, kPlainCheck},
    {Kind::kComboBox, 25, "", 107, 116, 140, 200, kChoice},
    {Kind::kStatic, 28, "Titulaire", 12, 155, 40, 10, kLabel},
    {Kind::kEdit, 29, "", 54, 153, 192, 12, kText},
    {Kind::kStatic, 30, "No de carte", 12, 173, 40, 10, kLabel},
    {Kind::kEdit, 31, "", 54, 171, 192, 12, kText},
    {Kind::kStatic, 32, "Expire le", 12, 191, 40, 10, kLabel},
    {Kind::kEdit, 33, "", 54, 189, 50, 12, kText},
    {Kind::kButton, 34, "Relevé bancaire séparé", 140, 190, 100, 10, kPlainCheck},
    {Kind::kStatic, 35, "No d'appel en cas de perte", 12, 209, 104, 10, kLabel},
    {Kind::kEdit, 36, "", 110, 207, 135, 12, kText},
    {Kind::kButton, 38, "Couleur :", 6, 143, 53, 10, kPlainCheck},
    {Kind::kStatic, 39, "", 50, 143, 60, 10, kLabel},
    {Kind::kButton, 2, "Annuler", 102, 142, 72, 13, kPush},
    {Kind::kButton, 1, "OK", 181, 142, 72, 13, kDefault},
};

// 1024 "Devise": rate and base on one line with the two currencies' symbols.
const DialogControlTemplate kDeviseDialogControls[14] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 37, 10, kLabel},
    {Kind::kEdit, 4, "", 52, 6, 26, 12, kText},
    {Kind::kStatic, 5, "(3 car.)", 83, 8, 31, 10, kLabel},
    {Kind::kStatic, 6, "Symbole", 125, 8, 37, 10, kLabel},
    {Kind::kEdit, 7, "", 166, 6, 22, 12, kText},
    {Kind::kStatic, 8, "Monnaie", 6, 26, 41, 9, kLabel},
    {Kind::kEdit, 9, "", 52, 24, 136, 12, kText},
    {Kind::kStatic, 10, "Taux", 6, 44, 30, 9, kLabel},
    {Kind::kEdit, 11, "", 52, 42, 39, 12, kText},
    {Kind::kStatic, 12, "", 100, 44, 26, 10, kLabel},
    {Kind::kEdit, 13, "", 127, 42, 39, 12, kText},
    {Kind::kStatic, 14, "", 171, 44, 19, 10, kLabel},
    {Kind::kButton, 2, "Annuler", 79, 66, 52, 13, kPush},
    {Kind::kButton, 1, "OK", 137, 66, 52, 13, kDefault},
};

// 1025 "Libellé bancaire": the rows "Tiers", "Affaire" and "TVA" are hidden by the dialog.
const DialogControlTemplate kLibelleTelDialogControls[23] = {
    {Kind::kStatic, 3, "Début du libellé bancaire", 6, 8, 85, 11, kLabel},
    {Kind::kEdit, 4, "", 110, 6, 155, 12, kText},
    {Kind::kStatic, 5, "Mot constant dans le libellé", 6, 26, 102, 10, kLabel},
    {Kind::kEdit, 6, "", 110, 24, 155, 12, kText},
    {Kind::kButton, 7, "", 6, 41, 260, 1, kDrawnFrame},
    {Kind::kStatic, 8, "Libellé op.", 6, 52, 46, 10, kLabel},
    {Kind::kEdit, 9, "", 50, 50, 215, 12, kText},
    {Kind::kStatic, 10, "Mode", 6, 70, 48, 10, kLabel},
    {Kind::kComboBox, 11, "", 50, 68, 80, 200, kChoice},
    {Kind::kStatic, 13, "Mois", 140, 70, 40, 10, kLabel},
    {Kind::kComboBox, 14, "", 185, 68, 80, 200, kChoice},
    {Kind::kStatic, 16, "Catégorie", 6, 88, 48, 10, kLabel},
    {Kind::kComboBox, 17, "", 50, 86, 80, 200, kChoice},
    {Kind::kStatic, 19, "Affectation", 140, 88, 40, 10, kLabel},
    {Kind::kComboBox, 20, "", 185, 86, 80, 200, kChoice},
    {Kind::kStatic, 22, "Tiers", 6, 106, 48, 10, kLabel},
    {Kind::kComboBox, 23, "", 50, 104, 80, 200, kChoice},
    {Kind::kStatic, 25, "Affaire", 140, 106, 40, 10, kLabel},
    {Kind::kComboBox, 26, "", 185, 104, 80, 200, kChoice},
    {Kind::kStatic, 28, "TVA", 6, 124, 30, 10, kLabel},
    {Kind::kComboBox, 29, "", 50, 122, 80, 200, kChoice},
    {Kind::kButton, 2, "Annuler", 142, 135, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 207, 135, 58, 13, kDefault},
};

// 1028 "Poste": a budget line's name and colour.
const DialogControlTemplate kPosteDialogControls[6] = {
    {Kind::kStatic, 3, "Nom", 9, 8, 26, 9, kLabel},
    {Kind::kEdit, 4, "", 42, 6, 115, 12, kText},
    {Kind::kButton, 5, "Couleur :", 9, 29, 52, 10, kPlainCheck},
    {Kind::kStatic, 6, "", 55, 30, 100, 10, kLabel},
    {Kind::kButton, 2, "Annuler", 35, 50, 57, 13, kPush},
    {Kind::kButton, 1, "OK", 100, 50, 57, 13, kDefault},
};

// 1045 "Affectation": name, monthly objective and colour.
const DialogControlTemplate kAffectationDialogControls[8] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 60, 9, kLabel},
    {Kind::kEdit, 4, "", 70, 6, 124, 12, kText},
    {Kind::kStatic, 5, "Objectif mensuel", 6, 26, 62, 9, kLabel},
    {Kind::kEdit, 6, "", 70, 24, 60, 12, kText},
    {Kind::kButton, 7, "Couleur :", 6, 44, 52, 10, kPlainCheck},
    {Kind::kStatic, 8, "", 55, 45, 100, 10, kLabel},
    {Kind::kButton, 2, "Annuler", 76, 62, 57, 13, kPush},
    {Kind::kButton, 1, "OK", 137, 62, 57, 13, kDefault},
};
