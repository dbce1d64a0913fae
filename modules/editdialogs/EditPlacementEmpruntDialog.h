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
// `maxOccurrences` (a repetition takes the answer back), OK refuses what a repetition cannot take
// (PlacementRepetition: a single sum, no monthly amount, more payments than
// `maxOccurrences`) with its message, and the dialog stays, the field at fault selected.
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

// Every 1 "Mois", as many times as the record's months, with the direction and the monthly amount
// of PlacementRepetition written with the group's decimals; a kind above 3 leaves the direction
// and the amount. What a repetition cannot take (a single sum, no monthly amount, more months
// than the count field shows whole, kMaxRepetitionCount) is said: false, and no item changes.
constexpr int32_t kMaxRepetitionCount = 9999;
bool TakeBackPlacementEmprunt(const PlacementEmprunt& record, const VRLRepetitionItems& items);
