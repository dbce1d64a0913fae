#include "modules/editdialogs/VRLDesktopEditDialogServices.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/editdialogs/VRLRecordChoosers.h"

#include "modules/editdialogs/AskApplyToFields.h"
#include "modules/editdialogs/AskVirementOptions.h"
#include "modules/editdialogs/ChooseVirementDestination.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditTitreDialog.h"
#include "modules/editdialogs/RunGrouperDialog.h"
#include "modules/editdialogs/RunPointerDialog.h"
#include "modules/editdialogs/RunReglerDialog.h"
#include "modules/editdialogs/RunRemiserDialog.h"

bool VRLDesktopEditDialogServices::Offers(VRLEditDialogKind kind) const
{
    switch (kind) {
    case VRLEditDialogKind::kChooseChequier:
    case VRLEditDialogKind::kOperationAuto:
    case VRLEditDialogKind::kOpenEvents:
        return true;
    // Cheque books, securities, destinations and the register's list actions
    case VRLEditDialogKind::kChequier:
    case VRLEditDialogKind::kTitre:
    case VRLEditDialogKind::kChooseDestination:
    case VRLEditDialogKind::kReglement:
    case VRLEditDialogKind::kPointage:
    case VRLEditDialogKind::kRemise:
    case VRLEditDialogKind::kGrouping:
    case VRLEditDialogKind::kApplyTo:
    case VRLEditDialogKind::kVirement:
        return true;
    default:
        return false;
    }
}

bool VRLDesktopEditDialogServices::ChooseChequier(VRLCompte& account, int16_t& chequierId)
{
    static WindowPosition centred{-1, -1};
    WindowPosition* position = CurrentGroupe ? CurrentGroupe->GetWindowPosition1() : &centred;
    return ::ChooseChequier(account, false, chequierId, 0, 0, *position);
}

bool VRLDesktopEditDialogServices::EditOperationAuto(VRLCompte& account, Str255& name, OperationAuto& record,
                                                     CPArray_T<int16_t>& splitLines, bool& hasLoan,
                                                     PlacementEmprunt& loan)
{
    return EditOperationAutoDialog(account, name, record, splitLines, hasLoan, loan);
}

bool VRLDesktopEditDialogServices::RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events)
{
    return ::RunOpenEventsDialog(account, events);
}

// Cheque books, securities, destinations and the register's list actions

bool VRLDesktopEditDialogServices::EditChequier(Str255& name, Chequier& record)
{
    return EditChequierDialog(name, record);
}

bool VRLDesktopEditDialogServices::EditTitre(VRLCompte& account, Str255& name, Titre& record, int16_t mode)
{
    return EditTitreDialog(account, name, record, mode != 0);
}

bool VRLDesktopEditDialogServices::ChooseDestinationDialog(VRLCompte& account, bool modeForm,
                                                           int16_t& destination, WindowPosition& position)
{
    return ChooseVirementDestination(account, modeForm, destination, 0, 0, position);
}

bool VRLDesktopEditDialogServices::RunReglementDialog(VRLCompte& account, VRLCompteListPrefs& params,
                                                      VRLReglementValues& values)
{
    return RunReglerDialog(account, params, values);
}

bool VRLDesktopEditDialogServices::RunPointageDialog(VRLCompteListPrefs& params, VRLPointageValues& values)
{
    return RunPointerDialog(params, values);
}

bool VRLDesktopEditDialogServices::RunRemiseDialog(VRLCompte& account, VRLRemiseValues& values)
{
    return RunRemiserDialog(account, values);
}

bool VRLDesktopEditDialogServices::RunGroupingDialog(VRLCompte& account, VRLGroupingValues& values)
{
    return RunGrouperDialog(account, values);
}

bool VRLDesktopEditDialogServices::RunApplyToDialog(VRLCompte& account, ApplyOptions& options)
{
    return AskApplyToFields(account, options);
}

bool VRLDesktopEditDialogServices::RunVirementDialog(VRLVirementOptions& options)
{
    return AskVirementOptions(options);
}
