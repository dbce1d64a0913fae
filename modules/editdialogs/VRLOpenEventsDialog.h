#pragma once
// Dialog 1034 "Evénements pour ^1": the pending events of an account, one row each with its
// date, its description and its mark; "Reporter", "Supprimer" and "Activer" mark the selected
// rows, "OK" hands the marked list back, "Plus-tard" hands nothing back.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPDialogListItem.h"

template <typename X> class CPArray_T;
class VRLCompte;

class VRLOpenEventsListItem : public CPDialogListItem {
public:
    VRLOpenEventsListItem(CPDialog* dialog, int32_t controlId, CPArray_T<VRLOpenEvent>& events);

    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;

private:
    CPArray_T<VRLOpenEvent>& mEvents;
};

// True on "OK" with the marks set in place; false on "Plus-tard".
bool RunOpenEventsDialog(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events);
