/*
 * Builds the securities window at a default 720 by 360, then opens it before showing it.
 */
#include "app/VRLMFCCompteTitres.h"

namespace {

constexpr int32_t kCompteTitresDefaultWidth = 720;
constexpr int32_t kCompteTitresDefaultHeight = 360;

} // namespace

VRLMFCCompteTitres::VRLMFCCompteTitres(VRLCompte* compte) : VRLMFCReportHost<VRLCompteTitres>(compte)
{
    Build(*compte, kTitresKind, kTitresResource, "VRLCOMPTE_TITRES", kCompteTitresDefaultWidth, kCompteTitresDefaultHeight);
    OpenWindow();
    Show();
}
