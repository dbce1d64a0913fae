#pragma once
// The desktop program's edit dialogs: the one real implementation of VRLEditDialogServices. It
// runs and offers every dialog kind; the headless answer (Cancel) is left only to a kind added
// to VRLEditDialogKind without its dialog here, which Offers then answers false for.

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
    // The records kept in lists.
    bool EditCategorie(Str255& name, Categorie& record, bool offerPoste, CPResourceSet* postes,
                       int16_t& poste, const VRLEditDialogFormat& format) override;
    bool EditPoste(Str255& name, Poste& record, const WindowPosition* position) override;
    bool EditDevise(Str255& name, Devise& record, bool thousandsSeparator) override;
    bool EditUserCompte(Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                        UserCompte& record) override;
    bool EditMode(VRLCompte& account, Str255& name, Mode& record, const VRLEditDialogFormat& format) override;
    bool EditAffectation(Str255& name, Affectation& record, const VRLEditDialogFormat& format) override;
    bool EditLibelleTelematique(VRLCompte& account, Str255& name, LibelleTelematique& record) override;
    bool EditOpPredefinie(VRLCompte& account, Str255& name, OpPredefinie& record,
                          CPArray_T<int16_t>& splitLines) override;
    bool EditSousOpPredefinie(VRLCompte& account, Str255& name, SousOpPredefinie& record) override;
    // The calculator (mode 0 hides "Annuler") and the simulation dialog.
    bool EditPlacementEmprunt(PlacementEmprunt& record, int16_t mode) override;
    bool EditSimulation(VRLCompte& account, Str255& name, Simulation& record) override;
    // The selection dialog 1006 on a filter, a saved selection or a search.
    bool RunAccountSelection(VRLCompte& account, Str255& name, VRLSelectionMask& mask,
                             const VRLSelectionDialogOptions& options) override;
    bool RunGroupSelection(VRLUserPreferences& group, Str255& name, VRLSelectionMask& mask,
                           const VRLSelectionDialogOptions& options) override;
    // The system's colour chooser (port/gui).
    bool ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue) override;
};
