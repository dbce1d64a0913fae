#include "modules/editdialogs/VRLDesktopEditDialogServices.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/editdialogs/VRLRecordChoosers.h"
#include "port/gui/ColorChooser.h"

bool VRLDesktopEditDialogServices::Offers(VRLEditDialogKind kind) const
{
    switch (kind) {
    case VRLEditDialogKind::kChooseChequier:
    case VRLEditDialogKind::kOperationAuto:
    case VRLEditDialogKind::kOpenEvents:
    case VRLEditDialogKind::kColor:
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
