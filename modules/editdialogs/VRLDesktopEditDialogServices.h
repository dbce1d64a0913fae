#pragma once
// The desktop program's edit dialogs: the one real implementation of VRLEditDialogServices.
// Operations whose dialog is not built yet keep the headless answer (Cancel) and are not offered.

#include "model/account/VRLEditDialogServices.h"

class VRLDesktopEditDialogServices : public VRLEditDialogServices {
public:
    bool Offers(VRLEditDialogKind kind) const override;
    bool ChooseChequier(VRLCompte& account, int16_t& chequierId) override;
    bool EditOperationAuto(VRLCompte& account, Str255& name, OperationAuto& record,
                           CPArray_T<int16_t>& splitLines, bool& hasLoan, PlacementEmprunt& loan) override;
    bool RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events) override;
    // The system's colour chooser (port/gui).
    bool ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue) override;
};
