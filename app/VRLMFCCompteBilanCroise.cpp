/*
 * Opens the cross balance windows of an account and of a group, each constructor building its
 * frame, setting up the report and showing it, with one default size for both.
 */
#include "app/VRLMFCCompteBilanCroise.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int32_t kCompteBilanCroiseDefaultWidth = 820;
constexpr int32_t kCompteBilanCroiseDefaultHeight = 420;

} // namespace

VRLMFCCompteBilanCroise::VRLMFCCompteBilanCroise(VRLCompte* compte, bool registered)
    : VRLMFCReportHost<VRLCompteBilanCroise>(compte, registered)
{
    // Kind, resource and placement name differ from those of the group window below, while the
    // source object must be non-null in both.
    Build(*compte, kCompteBilanCroiseKind, kCompteBilanCroiseResource, "VRLCOMPTE_BILANCROISE", kCompteBilanCroiseDefaultWidth,
          kCompteBilanCroiseDefaultHeight);
    SetUpWindow();
    Show();
}

VRLMFCUserBilanCroise::VRLMFCUserBilanCroise(VRLUserPreferences* groupe, bool registered)
    : VRLMFCReportHost<VRLUserBilanCroise>(groupe, registered)
{
    Build(*groupe, kUserBilanCroiseKind, kUserBilanCroiseResource, "VRLUSER_BILANCROISE", kCompteBilanCroiseDefaultWidth,
          kCompteBilanCroiseDefaultHeight);
    SetUpWindow();
    Show();
}
