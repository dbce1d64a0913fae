/*
 * Forwards the edit requests of the model layer to the functions and handler classes that run the
 * desktop dialogs, so callers depend on the VRLEditDialogServices interface alone. Records, names
 * and option blocks mostly travel by reference straight through to the dialog, and the dialog's
 * bool answer goes back unchanged. The class keeps no state of its own. What little work is done
 * here is adapting arguments: supplying a window position, unpacking flags or option blocks, and
 * copying a chosen colour back. Offers answers by kind alone, so its switch has to be kept in step
 * with the methods by hand.
 */
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/EditSimulationDialog.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/editdialogs/VRLRecordChoosers.h"
#include "modules/editdialogs/VRLSelectionHandler.h"
// The records kept in lists.
#include "modules/editdialogs/EditAffectationDialog.h"
#include "modules/editdialogs/EditCategorieDialog.h"
#include "modules/editdialogs/EditDeviseDialog.h"
#include "modules/editdialogs/EditLibelleTelematiqueDialog.h"
#include "modules/editdialogs/EditModeDialog.h"
#include "modules/editdialogs/EditOpPredefinieDialog.h"
#include "modules/editdialogs/EditPosteDialog.h"
#include "modules/editdialogs/EditSousOpPredefinieDialog.h"
#include "modules/editdialogs/EditUserCompteDialog.h"

#include "modules/editdialogs/AskApplyToFields.h"
#include "modules/editdialogs/AskVirementOptions.h"
#include "modules/editdialogs/ChooseVirementDestination.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditTitreDialog.h"
#include "modules/editdialogs/RunGrouperDialog.h"
#include "modules/editdialogs/RunPointerDialog.h"
#include "modules/editdialogs/RunReglerDialog.h"
#include "modules/editdialogs/RunRemiserDialog.h"
#include "port/gui/ColorChooser.h"

// The answer depends on the kind alone, not on whether a group or an account is open. A kind with
// no case label here falls to the default and is reported as not offered, even if a method for it
// exists, so a new dialog needs both its override and its case.
bool VRLDesktopEditDialogServices::Offers(VRLEditDialogKind kind) const
{
    switch (kind) {
    case VRLEditDialogKind::kChooseChequier:
    case VRLEditDialogKind::kOperationAuto:
    case VRLEditDialogKind::kOpenEvents:
    case VRLEditDialogKind::kColor:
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
    // The records kept in lists.
    case VRLEditDialogKind::kCategorie:
    case VRLEditDialogKind::kPoste:
    case VRLEditDialogKind::kDevise:
    case VRLEditDialogKind::kUserCompte:
    case VRLEditDialogKind::kMode:
    case VRLEditDialogKind::kAffectation:
    case VRLEditDialogKind::kLibelleTelematique:
    case VRLEditDialogKind::kOpPredefinie:
    case VRLEditDialogKind::kSousOpPredefinie:
    case VRLEditDialogKind::kPlacementEmprunt:
    case VRLEditDialogKind::kSimulation:
        return true;
    // The selection dialog.
    case VRLEditDialogKind::kAccountSelection:
    case VRLEditDialogKind::kGroupSelection:
        return true;
    default:
        return false;
    }
}

// The interface carries no window position for this chooser, so one is picked here: the current
// group's first position, or the local fallback when no group is open.
bool VRLDesktopEditDialogServices::ChooseChequier(VRLCompte& account, int16_t& chequierId)
{
    // Static because the chooser receives the object itself, not a constant: its storage outlives
    // the call and is the same one on each call made without a group.
    static WindowPosition centred{-1, -1};
    WindowPosition* position = CurrentGroupe ? CurrentGroupe->GetWindowPosition1() : &centred;
    // The :: is required. Inside this method the bare name finds the member itself, and lookup
    // stops at the class before it reaches the free function.
    return ::ChooseChequier(account, false, chequierId, 0, 0, *position);
}

// The record comes with its split lines and an optional loan. hasLoan and loan are separate
// references, so the dialog can report both whether a loan exists and what it holds.
bool VRLDesktopEditDialogServices::EditOperationAuto(VRLCompte& account, Str255& name, OperationAuto& record,
                                                     CPArray_T<int16_t>& splitLines, bool& hasLoan,
                                                     PlacementEmprunt& loan)
{
    return EditOperationAutoDialog(account, name, record, splitLines, hasLoan, loan);
}

bool VRLDesktopEditDialogServices::RunOpenEventsDialog(VRLCompte& account, CPArray_T<VRLOpenEvent>& events)
{
    // Qualified for the same reason as in ChooseChequier: the free function shares the member's
    // name.
    return ::RunOpenEventsDialog(account, events);
}

// Cheque books, securities, destinations and the register's list actions

bool VRLDesktopEditDialogServices::EditChequier(Str255& name, Chequier& record)
{
    return EditChequierDialog(name, record);
}

// mode is handed on uninterpreted, unlike the mode of EditPlacementEmprunt, which is split into
// flags here.
bool VRLDesktopEditDialogServices::EditTitre(VRLCompte& account, Str255& name, Titre& record, int16_t mode)
{
    return EditTitreDialog(account, name, record, mode);
}

// The caller owns the position and must supply a real one, since a reference leaves no room for a
// fallback such as the one in ChooseChequier.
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

// --- The records kept in lists ---

namespace {

// The group's remembered position that the dialogs' choosers open at and write back.
WindowPosition* ChooserPosition(const WindowPosition* position)
{
    // The interface promises const while the dialogs take a pointer they can write through. This
    // is valid as long as the object behind the pointer was not itself defined const, since
    // writing to such an object is undefined behaviour. A null pointer stays null.
    return const_cast<WindowPosition*>(position);
}

} // namespace

bool VRLDesktopEditDialogServices::EditCategorie(Str255& name, Categorie& record, bool offerPoste,
                                                 CPResourceSet* postes, int16_t& poste,
                                                 const VRLEditDialogFormat& format)
{
    // The false is fixed here and is not part of the interface, so callers of this service cannot
    // change that option. The format is passed whole, whereas EditMode passes just its position.
    return EditCategorieDialog(name, record, offerPoste, postes, poste, false, format);
}

bool VRLDesktopEditDialogServices::EditPoste(Str255& name, Poste& record, const WindowPosition* position)
{
    return EditPosteDialog(name, record, ChooserPosition(position));
}

bool VRLDesktopEditDialogServices::EditDevise(Str255& name, Devise& record, bool thousandsSeparator)
{
    return EditDeviseDialog(name, record, thousandsSeparator);
}

bool VRLDesktopEditDialogServices::EditUserCompte(Str255& name, CPResourceStorage& storage,
                                                  const CPFileSpec& groupFile, UserCompte& record)
{
    return EditUserCompteDialog(name, storage, groupFile, record);
}

bool VRLDesktopEditDialogServices::EditMode(VRLCompte& account, Str255& name, Mode& record,
                                            const VRLEditDialogFormat& format)
{
    // Of the format, the position is the one field that reaches this dialog. A caller that sets
    // other fields sees no effect from them here.
    return EditModeDialog(account, name, record, ChooserPosition(format.position));
}

bool VRLDesktopEditDialogServices::EditAffectation(Str255& name, Affectation& record,
                                                   const VRLEditDialogFormat& format)
{
    return EditAffectationDialog(name, record, format);
}

bool VRLDesktopEditDialogServices::EditLibelleTelematique(VRLCompte& account, Str255& name,
                                                          LibelleTelematique& record)
{
    return EditLibelleTelematiqueDialog(account, name, record);
}

bool VRLDesktopEditDialogServices::EditOpPredefinie(VRLCompte& account, Str255& name, OpPredefinie& record,
                                                    CPArray_T<int16_t>& splitLines)
{
    return EditOpPredefinieDialog(account, name, record, splitLines);
}

bool VRLDesktopEditDialogServices::EditSousOpPredefinie(VRLCompte& account, Str255& name,
                                                        SousOpPredefinie& record)
{
    return EditSousOpPredefinieDialog(account, name, record);
}

bool VRLDesktopEditDialogServices::EditPlacementEmprunt(PlacementEmprunt& record, int16_t mode)
{
    // The mode is a set of bits tested independently. Mode 0 gives false and a limit of 0;
    // kPlacementEmpruntShowCancel alone gives true and 0; with both bits set the dialog gets true
    // and kMaxRepetitionCount.
    return EditPlacementEmpruntDialog(&record, (mode & kPlacementEmpruntShowCancel) != 0,
                                      (mode & kPlacementEmpruntForRepetition) != 0 ? kMaxRepetitionCount : 0);
}

bool VRLDesktopEditDialogServices::EditSimulation(VRLCompte& account, Str255& name, Simulation& record)
{
    return EditSimulationDialog(account, name, record);
}

// The three components serve as both the initial colour and the result. They are written together
// after a colour was chosen, so a cancelled chooser leaves the caller's colour as it was.
bool VRLDesktopEditDialogServices::ChooseColor(uint8_t& red, uint8_t& green, uint8_t& blue)
{
    const auto chosen = port::gui::RunColorChooser({red, green, blue});
    if (!chosen)
        return false;
    red = chosen->red;
    green = chosen->green;
    blue = chosen->blue;
    return true;
}

// The selection dialog.

bool VRLDesktopEditDialogServices::RunAccountSelection(VRLCompte& account, Str255& name,
                                                       VRLSelectionMask& mask,
                                                       const VRLSelectionDialogOptions& options)
{
    // The option block is unpacked by position. RunGroupSelection passes the same four fields in
    // the same order, so a field added to the options has to be forwarded in both methods.
    return VRLDizoroDelectionHandler::RunDialog(account, name, mask, options.named, options.listModes,
                                                options.offerSplitLines, options.splitLinesDefault);
}

bool VRLDesktopEditDialogServices::RunGroupSelection(VRLUserPreferences& group, Str255& name,
                                                     VRLSelectionMask& mask,
                                                     const VRLSelectionDialogOptions& options)
{
    // Differs from the account version in its handler class and in taking the group's preferences
    // instead of an account.
    return VRLUserSelectionHandler::RunDialog(group, name, mask, options.named, options.listModes,
                                              options.offerSplitLines, options.splitLinesDefault);
}
