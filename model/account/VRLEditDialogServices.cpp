/*
 * Keeps the one current dialog service and supplies the answers used when none is installed.
 * Callers reach it through GetEditDialogServices, which falls back to a shared plain instance of
 * the base class. Each default method returns false and leaves its arguments untouched, which
 * callers read as Cancel. An implementation therefore overrides just the dialogs it has.
 */
#include "model/account/VRLEditDialogServices.h"

namespace {

// Built on the first call, so it is ready even if asked for during static initialisation.
VRLEditDialogServices& HeadlessServices()
{
    static VRLEditDialogServices headless;
    return headless;
}

// Null means nothing is installed. The pointer is borrowed, so the installed object must stay
// alive until another one, or null, replaces it.
VRLEditDialogServices* sInstalled = nullptr;

} // namespace

// Independent of the dialog methods: a subclass that overrides a dialog must also answer true here
// for its kind, or the commands that ask stay disabled.
bool VRLEditDialogServices::Offers(VRLEditDialogKind) const
{
    return false;
}

bool VRLEditDialogServices::EditCategorie(Str255&, Categorie&, bool, CPResourceSet*, int16_t&,
                                          const VRLEditDialogFormat&)
{
    return false;
}

bool VRLEditDialogServices::EditAffectation(Str255&, Affectation&, const VRLEditDialogFormat&)
{
    return false;
}

bool VRLEditDialogServices::EditMode(VRLCompte&, Str255&, Mode&, const VRLEditDialogFormat&)
{
    return false;
}

bool VRLEditDialogServices::EditChequier(Str255&, Chequier&)
{
    return false;
}

bool VRLEditDialogServices::EditDevise(Str255&, Devise&, bool)
{
    return false;
}

bool VRLEditDialogServices::EditLibelleTelematique(VRLCompte&, Str255&, LibelleTelematique&)
{
    return false;
}

// The split lines, the loan flag and the loan stay as passed in, like the record.
bool VRLEditDialogServices::EditOperationAuto(VRLCompte&, Str255&, OperationAuto&, CPArray_T<int16_t>&, bool&,
                                              PlacementEmprunt&)
{
    return false;
}

bool VRLEditDialogServices::EditOpPredefinie(VRLCompte&, Str255&, OpPredefinie&, CPArray_T<int16_t>&)
{
    return false;
}

bool VRLEditDialogServices::EditSousOpPredefinie(VRLCompte&, Str255&, SousOpPredefinie&)
{
    return false;
}

bool VRLEditDialogServices::EditPlacementEmprunt(PlacementEmprunt&, int16_t)
{
    return false;
}

bool VRLEditDialogServices::EditSimulation(VRLCompte&, Str255&, Simulation&)
{
    return false;
}

bool VRLEditDialogServices::EditTitre(VRLCompte&, Str255&, Titre&, int16_t)
{
    return false;
}

bool VRLEditDialogServices::EditPoste(Str255&, Poste&, const WindowPosition*)
{
    return false;
}

bool VRLEditDialogServices::EditUserCompte(Str255&, CPResourceStorage&, const CPFileSpec&, UserCompte&)
{
    return false;
}

bool VRLEditDialogServices::RunAccountSelection(VRLCompte&, Str255&, VRLSelectionMask&,
                                                const VRLSelectionDialogOptions&)
{
    return false;
}

bool VRLEditDialogServices::RunGroupSelection(VRLUserPreferences&, Str255&, VRLSelectionMask&,
                                              const VRLSelectionDialogOptions&)
{
    return false;
}

bool VRLEditDialogServices::ChooseColor(uint8_t&, uint8_t&, uint8_t&)
{
    return false;
}

// The previous pointer may be null and can be passed back as is: installing A over nothing returns
// null, and installing that null later returns A and brings the headless default back.
VRLEditDialogServices* SetEditDialogServices(VRLEditDialogServices* services)
{
    VRLEditDialogServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

// The choice is made on each call, so a reference kept across SetEditDialogServices still points
// to the earlier object.
VRLEditDialogServices& GetEditDialogServices()
{
    return sInstalled != nullptr ? *sInstalled : HeadlessServices();
}

bool VRLEditDialogServices::ChooseChequier(VRLCompte&, int16_t&)
{
    return false;
}

bool VRLEditDialogServices::ChooseDestinationDialog(VRLCompte&, bool, int16_t&, WindowPosition&)
{
    return false;
}

bool VRLEditDialogServices::RunOpenEventsDialog(VRLCompte&, CPArray_T<VRLOpenEvent>&)
{
    return false;
}

// The out values keep what the caller put in them, so they mean nothing after false.
bool VRLEditDialogServices::RunReglementDialog(VRLCompte&, VRLCompteListPrefs&, VRLReglementValues&)
{
    return false;
}

bool VRLEditDialogServices::RunPointageDialog(VRLCompteListPrefs&, VRLPointageValues&)
{
    return false;
}

bool VRLEditDialogServices::RunRemiseDialog(VRLCompte&, VRLRemiseValues&)
{
    return false;
}

bool VRLEditDialogServices::RunGroupingDialog(VRLCompte&, VRLGroupingValues&)
{
    return false;
}

bool VRLEditDialogServices::RunApplyToDialog(VRLCompte&, ApplyOptions&)
{
    return false;
}

bool VRLEditDialogServices::RunVirementDialog(VRLVirementOptions&)
{
    return false;
}
