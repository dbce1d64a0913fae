/*
 * Opens a detail window from the filter a report cell supplied, choosing the owner by the kind of
 * module behind the view. An account module gives its own account; failing that, a filter bound to
 * one account gives that account; failing that, a group module gives the current group. The three
 * openings pass the filter on, and when no branch applies it is deleted before returning.
 */
#include "modules/reports/VRLReportCellDetail.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/common/VRLUserModule.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/views/VRLTableView.h"

void OpenReportCellDetail(VRLTableView& view, void* detail)
{
    // The pointer is taken as a CPCellViewer address first, because a void pointer carries no base
    // offset; the second cast then adjusts it to the filter.
    auto* filter = static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(detail));
    VRLModule* module = view.GetModule();
    if (auto* compteModule = dynamic_cast<VRLCompteModule*>(module)) {
        VRLCompte& compte = *compteModule->GetCompte();
        GetDetailOpener().CreateCompteDetailModule(compte, *compteModule, filter, compte.GetDeviseCode(),
                                                   module->GetDevise(), kColorByState, view.GetPageSetups(),
                                                   true);
        return;
    }
    // A group table's cell may list one account's operations: in that account's currency.
    if (auto* compteFilter = dynamic_cast<VRLCompteDetailFilter*>(filter);
        compteFilter != nullptr && module) {
        VRLCompte& compte = compteFilter->GetCompte();
        GetDetailOpener().CreateCompteDetailModule(compte, *module, filter, compte.GetDeviseCode(),
                                                   module->GetDevise(), kColorByState, view.GetPageSetups(),
                                                   true);
        return;
    }
    // With no current group this falls through to the deletion below.
    if (dynamic_cast<VRLUserModule*>(module) != nullptr && CurrentGroupe != nullptr) {
        const auto reference = FourCharCode(CurrentGroupe->GetReferenceDeviseCode());
        GetDetailOpener().CreateUserDetailModule(*CurrentGroupe, *module, filter, reference,
                                                 module->GetDevise(), kColorByState, view.GetPageSetups(),
                                                 true);
        return;
    }
    delete filter;
}
