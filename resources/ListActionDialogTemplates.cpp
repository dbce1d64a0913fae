/*
 * Lays out the register's action dialogs as constant data, one row per control: kind, number,
 * caption, left, top, width, height and style. Each table ends with Annuler (2) and OK (1), the
 * numbers Windows itself uses for cancel and accept. The header must stay included, as its extern
 * declarations give these const arrays external linkage. Array sizes are written both there and
 * here and must change together; a size larger than its rows still compiles and leaves zeroed rows
 * at the end. A combo box's height of 200 is room for its open list, so rows can stand 18 units
 * apart.
 */
#include "resources/ListActionDialogTemplates.h"

#include "resources/DialogControlStyles.h"

namespace {

using Kind = DialogControlKind;

// A check box without a tab-stop flag: it shows and can be clicked, but the Tab key does not stop
// on it. In "Appliquer à" this keeps the 13 boxes out of the Tab order, so that Tab need not halt
// at a box before each field; "Remise" uses it for its four boxes. The boxes of the settlement,
// ticking and transfer dialogs take kCheck instead, so swapping one style for the other can change
// how the keyboard moves through a dialog.
constexpr uint32_t kUntabbedCheck = kStyleVisible | kButtonCheckBox;

} // namespace

// 1005 "Règlement": the amount field (13) and the total (14) share one place.
const DialogControlTemplate kReglementControls[15] = {
    {Kind::kStatic, 3, "Date de règlement", 6, 6, 74, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 70, 4, 42, 12, kText},
    {Kind::kButton, 5, "Mémoriser", 125, 4, 50, 12, kCheck},
    {Kind::kStatic, 6, "Mode", 6, 24, 32, 12, kStyleVisible},
    {Kind::kComboBox, 7, "", 35, 22, 80, 200, kChoice},
    {Kind::kStatic, 9, "No", 120, 24, 32, 12, kStyleVisible},
    {Kind::kEdit, 10, "", 135, 22, 40, 12, kText},
    {Kind::kButton, 11, "Solde", 6, 42, 34, 10, kRadio},
    {Kind::kButton, 12, "Acompte de", 45, 42, 55, 10, kRadio},
    {Kind::kEdit, 13, "", 105, 40, 70, 12, kText},
    {Kind::kStatic, 14, "0,00", 105, 42, 70, 10, kStyleVisible},
    {Kind::kStatic, 15, "La date de pointage estimée sera", 6, 60, 120, 10, kStyleVisible},
    {Kind::kEdit, 16, "", 133, 58, 42, 12, kText},
    {Kind::kButton, 2, "Annuler", 52, 79, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 117, 79, 58, 13, kDefault},
};

// 1011 "Appliquer à": "Tiers" (30, 31) lies over "Mois"; the dialog hides 30 to 38 and moves the
// buttons up.
const DialogControlTemplate kApplyToControls[28] = {
    {Kind::kButton, 3, "Date", 8, 8, 35, 10, kUntabbedCheck},
    {Kind::kEdit, 4, "", 45, 6, 60, 12, kText},
    {Kind::kButton, 5, "Pointée le", 118, 8, 50, 10, kUntabbedCheck},
    {Kind::kEdit, 6, "", 172, 6, 42, 12, kText},
    {Kind::kButton, 7, "Relevé", 224, 6, 42, 12, kUntabbedCheck},
    {Kind::kEdit, 8, "", 266, 6, 26, 12, kText},
    {Kind::kButton, 9, "Type", 8, 26, 35, 10, kUntabbedCheck},
    {Kind::kComboBox, 10, "", 45, 24, 60, 200, kChoice},
    {Kind::kButton, 12, "Catégorie", 118, 26, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 13, "", 172, 24, 120, 200, kChoice},
    {Kind::kButton, 15, "Mode", 8, 44, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 16, "", 45, 42, 60, 200, kChoice},
    {Kind::kButton, 18, "Virement", 118, 44, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 19, "", 172, 42, 120, 200, kChoice},
    {Kind::kButton, 21, "Statut", 8, 62, 35, 10, kUntabbedCheck},
    {Kind::kComboBox, 22, "", 45, 60, 60, 200, kChoice},
    {Kind::kButton, 24, "Affectation", 118, 62, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 25, "", 172, 60, 120, 200, kChoice},
    {Kind::kButton, 27, "Mois", 8, 80, 35, 10, kUntabbedCheck},
    {Kind::kComboBox, 28, "", 45, 78, 60, 200, kChoice},
    {Kind::kButton, 30, "Tiers", 8, 80, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 31, "", 45, 78, 60, 200, kChoice},
    {Kind::kButton, 33, "TVA", 8, 98, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 34, "", 45, 96, 60, 200, kChoice},
    {Kind::kButton, 36, "Affaire", 118, 98, 50, 10, kUntabbedCheck},
    {Kind::kComboBox, 37, "", 172, 96, 120, 200, kChoice},
    {Kind::kButton, 2, "Annuler", 170, 118, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 235, 118, 58, 13, kDefault},
};

// 1013 "Contact".
const DialogControlTemplate kContactControls[8] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 42, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 55, 6, 167, 12, kText},
    {Kind::kStatic, 5, "Fonction", 6, 28, 42, 10, kStyleVisible},
    {Kind::kEdit, 6, "", 55, 26, 167, 12, kText},
    {Kind::kStatic, 7, "Téléphone", 6, 48, 46, 10, kStyleVisible},
    {Kind::kEdit, 8, "", 55, 46, 167, 12, kText},
    {Kind::kButton, 2, "Annuler", 87, 68, 65, 13, kPush},
    {Kind::kButton, 1, "OK", 162, 68, 65, 13, kDefault},
};

// 1014 "Pointage": the debit and credit captions (7, 8) share a place, and so do the amount
// field and the total (9, 10).
const DialogControlTemplate kPointageControls[12] = {
    {Kind::kStatic, 3, "Date de pointage", 6, 6, 74, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 65, 4, 42, 12, kText},
    {Kind::kStatic, 5, "Relevé", 115, 6, 32, 12, kStyleVisible},
    {Kind::kEdit, 6, "", 145, 4, 30, 12, kText},
    {Kind::kStatic, 7, "Montant pointé au débit", 6, 24, 120, 10, kStyleVisible},
    {Kind::kStatic, 8, "Montant pointé au crédit", 6, 24, 120, 10, kStyleVisible},
    {Kind::kEdit, 9, "", 95, 22, 80, 12, kText},
    {Kind::kStatic, 10, "0,00", 95, 24, 80, 10, kStyleVisible},
    {Kind::kButton, 11, "Mémoriser la date", 6, 42, 85, 10, kCheck},
    {Kind::kButton, 12, "Masquer l'opération", 95, 42, 85, 10, kCheck},
    {Kind::kButton, 2, "Annuler", 52, 61, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 117, 61, 58, 13, kDefault},
};

// 1018 "Titre".
const DialogControlTemplate kTitreControls[19] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 21, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 32, 6, 117, 12, kText},
    {Kind::kStatic, 5, "Code ISIN", 6, 28, 72, 9, kStyleVisible},
    {Kind::kEdit, 6, "", 84, 26, 65, 12, kText},
    {Kind::kStatic, 7, "Code SICOVAM", 6, 44, 72, 9, kStyleVisible},
    {Kind::kEdit, 8, "", 84, 42, 65, 12, kText},
    {Kind::kStatic, 9, "Quantité initiale", 6, 60, 72, 9, kStyleVisible},
    {Kind::kEdit, 10, "", 84, 58, 65, 12, kText},
    {Kind::kStatic, 11, "Solde initial", 6, 76, 75, 10, kStyleVisible},
    {Kind::kEdit, 12, "", 84, 74, 65, 12, kText},
    {Kind::kStatic, 13, "Prix AMP initial", 6, 92, 75, 10, kStyleVisible},
    {Kind::kEdit, 14, "", 84, 90, 65, 12, kText},
    {Kind::kStatic, 15, "- à l'achat", 6, 125, 70, 10, kStyleVisible},
    {Kind::kEdit, 16, "", 84, 123, 65, 12, kText},
    {Kind::kStatic, 17, "- à la vente", 6, 141, 68, 10, kStyleVisible},
    {Kind::kEdit, 18, "", 84, 139, 65, 12, kText},
    {Kind::kStatic, 19, "Derniers cours connus :", 6, 109, 144, 10, kStyleVisible},
    {Kind::kButton, 2, "Annuler", 19, 162, 52, 13, kPush},
    {Kind::kButton, 1, "OK", 81, 162, 52, 13, kDefault},
};

// 1020 "Chéquier".
const DialogControlTemplate kChequierControls[12] = {
    {Kind::kStatic, 3, "Nom", 6, 8, 21, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 31, 7, 115, 12, kText},
    {Kind::kStatic, 5, "N° premier chèque", 6, 30, 81, 10, kStyleVisible},
    {Kind::kEdit, 6, "", 90, 29, 56, 12, kText},
    {Kind::kStatic, 7, "Nbre de chèques", 6, 50, 74, 10, kStyleVisible},
    {Kind::kEdit, 8, "", 90, 49, 56, 12, kText},
    {Kind::kStatic, 9, "N° prochain chèque", 6, 70, 89, 10, kStyleVisible},
    {Kind::kEdit, 10, "", 90, 69, 56, 12, kText},
    {Kind::kStatic, 11, "Préfixe n° chèques", 6, 90, 83, 10, kStyleVisible},
    {Kind::kEdit, 12, "", 90, 89, 56, 12, kText},
    {Kind::kButton, 2, "Annuler", 6, 110, 65, 13, kPush},
    {Kind::kButton, 1, "OK", 81, 110, 65, 13, kDefault},
};

// 1026 "Grouper" (the dialog shows the label passed in as its title).
const DialogControlTemplate kGroupingControls[8] = {
    {Kind::kStatic, 3, "Libellé", 6, 8, 31, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 42, 6, 162, 12, kText},
    {Kind::kStatic, 5, "Date", 6, 28, 31, 10, kStyleVisible},
    {Kind::kEdit, 6, "", 42, 26, 43, 12, kText},
    {Kind::kStatic, 7, "Mode", 95, 28, 26, 10, kStyleVisible},
    {Kind::kComboBox, 8, "", 120, 26, 84, 200, kChoice},
    {Kind::kButton, 2, "Annuler", 80, 52, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 145, 52, 58, 13, kDefault},
};

// 1030 "Remise" (titled with the label passed in); there is no control 14.
const DialogControlTemplate kRemiseControls[16] = {
    {Kind::kStatic, 3, "Numéro", 6, 8, 37, 10, kStyleVisible},
    {Kind::kEdit, 4, "", 48, 6, 52, 12, kText},
    {Kind::kStatic, 5, "Total :", 117, 8, 29, 10, kStyleVisible},
    {Kind::kStatic, 6, "", 146, 8, 58, 10, kStyleVisible},
    {Kind::kButton, 7, "Regrouper les opérations en une seule :", 6, 26, 208, 10, kUntabbedCheck},
    {Kind::kStatic, 8, "Libellé", 19, 44, 31, 10, kStyleVisible},
    {Kind::kEdit, 9, "", 55, 42, 165, 12, kText},
    {Kind::kStatic, 10, "Date", 19, 63, 31, 10, kStyleVisible},
    {Kind::kEdit, 11, "", 55, 61, 44, 12, kText},
    {Kind::kStatic, 12, "Mode", 109, 63, 30, 10, kStyleVisible},
    {Kind::kComboBox, 13, "", 135, 61, 86, 200, kChoice},
    {Kind::kButton, 15, "Placer le n° de remise dans le n° de pièce", 6, 81, 208, 10, kUntabbedCheck},
    {Kind::kButton, 16, "Placer le n° de pièce au début du libellé", 6, 94, 208, 10, kUntabbedCheck},
    {Kind::kButton, 17, "Générer un document de remise", 6, 107, 208, 10, kUntabbedCheck},
    {Kind::kButton, 2, "Annuler", 97, 125, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 164, 125, 58, 13, kDefault},
};

// 1035 "Virement".
const DialogControlTemplate kVirementControls[4] = {
    {Kind::kButton, 3, "Transférer les écritures sans changer le montant", 6, 6, 240, 10, kCheck},
    {Kind::kButton, 4, "Conserver un lien avec l'opération d'origine", 6, 22, 240, 10, kCheck},
    {Kind::kButton, 2, "Annuler", 130, 40, 52, 13, kPush},
    {Kind::kButton, 1, "OK", 188, 40, 52, 13, kDefault},
};
