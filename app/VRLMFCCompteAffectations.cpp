/*
 * Opens the allocation report windows of an account and of a group by taking the shared report
 * host through the same three steps, namely building the frame, setting up the report and showing
 * it.
 */
#include "app/VRLMFCCompteAffectations.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int32_t kCompteAffectationsDefaultWidth = 820;
constexpr int32_t kCompteAffectationsDefaultHeight = 420;

} // namespace

VRLMFCCompteAffectations::VRLMFCCompteAffectations(VRLCompte* compte, bool registered)
    : VRLMFCReportHost<VRLCompteAffectations>(compte, registered)
{
    // The account is dereferenced here, so it must not be null; the group constructor below has
    // the same requirement.
    Build(*compte, kCompteAffectationsKind, kCompteAffectationsResource, "VRLCOMPTE_AFFECTATIONS",
          kCompteAffectationsDefaultWidth, kCompteAffectationsDefaultHeight);
    SetUpWindow();
    Show();
}

VRLMFCUserAffectations::VRLMFCUserAffectations(VRLUserPreferences* groupe, bool registered)
    : VRLMFCReportHost<VRLUserAffectations>(groupe, registered)
{
    Build(*groupe, kUserAffectationsKind, kUserAffectationsResource, "VRLUSER_AFFECTATIONS", kCompteAffectationsDefaultWidth,
          kCompteAffectationsDefaultHeight);
    SetUpWindow();
    Show();
}
