#pragma once
// The investment and loan calculator "Placement & emprunt" (template 1033): three savings kinds
// with two questions each and a loan with its payment, interest, cost and amortisation schedule,
// kept in a PlacementEmprunt record. The arithmetic and texts are PlacementEmpruntCalculations.h.

#include <cstdint>

class CPDialogCheckBox;
class CPDialogComboItem;
class CPDialogLongTextItem;
class CPDialogPopUpItem;
class CPDialogTextItem;
struct PlacementEmprunt;

// Runs the calculator on the record (none: nothing is written). "Annuler" shows only with
// `showCancel`; Esc and the close box cancel either way. True for OK, with the record written
// and its result computed from the fields written; false leaves the record as it was. With
// `maxOccurrences` (a repetition takes the answer back), OK refuses a duration of more payments
// with 36927 and the dialog stays, the duration selected as typed.
bool EditPlacementEmpruntDialog(PlacementEmprunt* record, bool showCancel, int32_t maxOccurrences = 0);

// The modes of the edit services' EditPlacementEmprunt: "Annuler" shown, and the answer taken back
// into a repetition (its count checked on OK).
constexpr int16_t kPlacementEmpruntShowCancel = 1;
constexpr int16_t kPlacementEmpruntForRepetition = 2;

// A fresh record of that kind byte (0 to 3) run through the installed edit dialogs, "Annuler"
// hidden; nothing is kept.
bool OpenPlacementEmpruntCalculator(uint8_t kind);

// The items of a repetition that a confirmed calculator fills (automatic operations, simulations).
struct VRLRepetitionItems {
    CPDialogLongTextItem& periodCount;
    CPDialogPopUpItem& periodUnit;
    CPDialogCheckBox& countLimit;
    CPDialogLongTextItem& limitCount;
    CPDialogComboItem& type;
    CPDialogTextItem& amount;
};

// The number of occurrences a calculator record stands for: its duration in months.
int32_t PlacementEmpruntOccurrences(const PlacementEmprunt& record);
// Every 1 "Mois", as many times as the record's months, "Recette" for kind 2 and "Dépense" for
// the others, the result as the amount with the group's decimals; a kind above 3 leaves the
// direction and the amount. A count of months the count field cannot show whole (more than
// kMaxRepetitionCount) is refused with its message: false, and no item changes.
constexpr int32_t kMaxRepetitionCount = 9999;
bool TakeBackPlacementEmprunt(const PlacementEmprunt& record, const VRLRepetitionItems& items);
