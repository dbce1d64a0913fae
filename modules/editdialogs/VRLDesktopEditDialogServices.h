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

    // Cheque books, securities, the transfer's destination and the register's list actions.
    bool EditChequier(Str255& name, Chequier& record) override;
    bool EditTitre(VRLCompte& account, Str255& name, Titre& record, int16_t mode) override;
    bool ChooseDestinationDialog(VRLCompte& account, bool modeForm, int16_t& destination,
                                 WindowPosition& position) override;
    bool RunReglementDialog(VRLCompte& account, VRLCompteListPrefs& params,
                            VRLReglementValues& values) override;
    bool RunPointageDialog(VRLCompteListPrefs& params, VRLPointageValues& values) override;
    bool RunRemiseDialog(VRLCompte& account, VRLRemiseValues& values) override;
    bool RunGroupingDialog(VRLCompte& account, VRLGroupingValues& values) override;
    bool RunApplyToDialog(VRLCompte& account, ApplyOptions& options) override;
    bool RunVirementDialog(VRLVirementOptions& options) override;
};
