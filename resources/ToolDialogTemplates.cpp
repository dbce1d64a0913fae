/*
 * Lays out four tool dialogs as constant tables, one row per control: kind, number, caption,
 * position, size and style. Code finds a control by its number, which does not follow the row
 * order. The month boxes show why captions can't serve: three read "J", but number minus 10 is the
 * month, so 16 is June, at x = 45 + 5 x 20 = 145. In each table 1 is OK and 2 is Annuler, the
 * usual Windows numbers. The header must stay included: its extern declarations give these const
 * tables external linkage, and its array bounds must match the ones here.
 */
#include "resources/ToolDialogTemplates.h"

#include "resources/DialogControlStyles.h"

namespace {

using Kind = DialogControlKind;

// Style of the calculator's frame, control 4, which is drawn as a group box and takes no tab stop.
// The frame spans x 6 to 302 and y 8 to 158; the pop-up at y 2 covers part of its top edge, and
// the buttons start below it at y 162, with OK ending at 247 + 55 = 302, level with its right
// side. The panel statics 5, 21 and 44 have style 0, so unlike the frame they start without the
// visible flag. Moving or resizing the frame means changing those three panels and the controls
// inside them as well.
constexpr uint32_t kFrame = kStyleVisible | kButtonGroupBox;

} // namespace

// 1003 "Simulation": the month boxes 11-22 are plain check boxes without items.
const DialogControlTemplate kSimulationControls[31] = {
    {Kind::kStatic, 3, "Libellé", 6, 8, 32, 10, kLabel},
    {Kind::kEdit, 4, "", 44, 6, 247, 12, kText},
    {Kind::kStatic, 5, "Prochaine date le", 6, 26, 72, 10, kLabel},
    {Kind::kEdit, 6, "", 80, 24, 42, 12, kText},
    {Kind::kStatic, 7, "puis tous les", 137, 26, 55, 10, kLabel},
    {Kind::kEdit, 8, "", 198, 24, 16, 12, kText},
    {Kind::kComboBox, 9, "", 220, 24, 71, 200, kChoice},
    {Kind::kStatic, 10, "Filtre/mois", 6, 44, 38, 10, kLabel},
    {Kind::kButton, 11, "J", 45, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 12, "F", 65, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 13, "M", 85, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 14, "A", 105, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 15, "M", 125, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 16, "J", 145, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 17, "J", 165, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 18, "A", 185, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 19, "S", 205, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 20, "O", 225, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 21, "N", 245, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 22, "D", 265, 44, 19, 10, kPlainCheck},
    {Kind::kButton, 23, "Simuler jusqu'au", 6, 62, 72, 10, kPlainCheck},
    {Kind::kEdit, 24, "", 80, 61, 44, 12, kText},
    {Kind::kButton, 25, "Nbre d'échéances maxi", 170, 62, 100, 10, kPlainCheck},
    {Kind::kEdit, 26, "", 274, 61, 18, 12, kText},
    {Kind::kComboBox, 27, "", 6, 80, 50, 200, kChoice},
    {Kind::kStatic, 29, "de", 64, 82, 13, 12, kLabel},
    {Kind::kEdit, 30, "", 80, 80, 175, 12, kText},
    {Kind::kButton, 31, "f(x)", 264, 80, 28, 13, kStyleVisible | kButtonPush},
    {Kind::kButton, 32, "Placement ou emprunt", 6, 100, 100, 13, kPush},
    {Kind::kButton, 2, "Annuler", 175, 100, 55, 13, kPush},
    {Kind::kButton, 1, "OK", 237, 100, 55, 13, kDefault},
};

// 1027 "Options d'impression de la Liste": the captions of 4 and 5 end with a blank, to which the
// dialog appends the name of a sort key.
const DialogControlTemplate kListPrintOptionsControls[5] = {
    {Kind::kButton, 3, "Impression des totaux en première page", 8, 8, 204, 11, kPlainCheck},
    {Kind::kButton, 4, "Nouvelle page à chaque changement de ", 8, 25, 204, 11, kPlainCheck},
    {Kind::kButton, 5, "Nouvelle page à chaque changement de ", 8, 40, 204, 11, kPlainCheck},
    {Kind::kButton, 2, "Annuler", 90, 60, 58, 13, kPush},
    {Kind::kButton, 1, "OK", 155, 60, 58, 13, kDefault},
};

// 1031 "Appliquer une formule".
const DialogControlTemplate kApplyFormulaControls[7] = {
    {Kind::kStatic, 3, "Formule", 6, 8, 36, 10, kLabel},
    {Kind::kEdit, 4, "", 48, 6, 225, 12, kText},
    {Kind::kButton, 7, "Budgété()", 6, 28, 48, 13, kPush},
    {Kind::kButton, 6, "Réalisé()", 58, 28, 48, 13, kPush},
    {Kind::kButton, 5, "f(x)", 110, 28, 48, 13, kStyleVisible | kButtonPush},
    {Kind::kButton, 2, "Annuler", 165, 28, 48, 13, kPush},
    {Kind::kButton, 1, "OK", 222, 28, 52, 13, kDefault},
};

// 1033 "Placement & emprunt": the kind pop-up 3 sits on the frame 4; the savings (5), loan (21)
// and schedule (44) panels share the frame's place. "Calculer" (41) and "Copier" (43) share one
// place too.
const DialogControlTemplate kPlacementEmpruntControls[47] = {
    {Kind::kButton, 4, "", 6, 8, 296, 150, kFrame},
    {Kind::kComboBox, 3, "", 12, 2, 130, 100, kChoice},
    // Savings.
    {Kind::kStatic, 5, "", 6, 8, 296, 150, 0},
    {Kind::kButton, 6, "", 14, 26, 10, 10, kRadio},
    {Kind::kStatic, 8, "", 28, 24, 266, 20, kLabel},
    {Kind::kButton, 7, "", 14, 50, 10, 10, kRadio},
    {Kind::kStatic, 9, "", 28, 48, 266, 20, kLabel},
    {Kind::kStatic, 10, "Montant", 14, 78, 68, 10, kLabel},
    {Kind::kEdit, 11, "", 86, 76, 80, 12, kText},
    {Kind::kStatic, 12, "Taux d'intérêt en %", 14, 96, 68, 10, kLabel},
    {Kind::kEdit, 13, "", 86, 94, 40, 12, kText},
    {Kind::kButton, 14, "annuel", 134, 95, 40, 10, kRadio},
    {Kind::kButton, 15, "mensuel", 178, 95, 44, 10, kRadio},
    {Kind::kStatic, 16, "Durée", 14, 114, 68, 10, kLabel},
    {Kind::kEdit, 17, "", 86, 112, 40, 12, kText},
    {Kind::kButton, 18, "années", 134, 113, 40, 10, kRadio},
    {Kind::kButton, 19, "mensuel", 178, 113, 44, 10, kRadio},
    {Kind::kStatic, 20, "", 14, 136, 280, 10, kLabel},
    // Loan.
    {Kind::kStatic, 21, "", 6, 8, 296, 150, 0},
    {Kind::kStatic, 22, "Montant emprunté", 14, 26, 68, 10, kLabel},
    {Kind::kEdit, 23, "", 86, 24, 80, 12, kText},
    {Kind::kStatic, 24, "Taux d'intérêt en %", 14, 44, 68, 10, kLabel},
    {Kind::kEdit, 25, "", 86, 42, 40, 12, kText},
    {Kind::kButton, 26, "annuel", 134, 43, 40, 10, kRadio},
    {Kind::kButton, 27, "mensuel", 178, 43, 44, 10, kRadio},
    {Kind::kStatic, 28, "Durée de l'emprunt", 14, 62, 68, 10, kLabel},
    {Kind::kEdit, 29, "", 86, 60, 40, 12, kText},
    {Kind::kButton, 30, "années", 134, 61, 40, 10, kRadio},
    {Kind::kButton, 31, "mensuel", 178, 61, 44, 10, kRadio},
    {Kind::kStatic, 32, "Frais de dossier", 14, 80, 68, 10, kLabel},
    {Kind::kEdit, 33, "", 86, 78, 80, 12, kText},
    {Kind::kStatic, 34, "Assurance", 14, 98, 68, 10, kLabel},
    {Kind::kEdit, 35, "", 86, 96, 40, 12, kText},
    {Kind::kButton, 36, "%", 134, 97, 40, 10, kRadio},
    {Kind::kButton, 37, "par mois", 178, 97, 44, 10, kRadio},
    {Kind::kStatic, 38, "", 14, 118, 280, 10, kLabel},
    {Kind::kStatic, 39, "", 14, 130, 280, 10, kLabel},
    {Kind::kStatic, 40, "", 14, 142, 280, 10, kLabel},
    // Schedule.
    {Kind::kStatic, 44, "", 6, 8, 295, 149, 0},
    {Kind::kStatic, 45, "", 13, 24, 282, 11, kLabel},
    {Kind::kButton, 46, "", 13, 37, 273, 10, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {Kind::kListBox, 47, "", 13, 47, 282, 102,
     kStyleVisible | kStyleTabStop | kStyleBorder | kListOwnerDrawFixed | 0x00200000 /* vertical scroll */},
    // Buttons.
    {Kind::kButton, 41, "Calculer", 6, 162, 55, 13, kPush},
    {Kind::kButton, 43, "Copier", 6, 162, 55, 13, kPush},
    {Kind::kButton, 42, "Amortissement", 65, 162, 71, 13, kPush},
    {Kind::kButton, 2, "Annuler", 188, 162, 55, 13, kPush},
    {Kind::kButton, 1, "OK", 247, 162, 55, 13, kDefault},
};
