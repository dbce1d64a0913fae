#include "app/VRLMFCCompteTitres.h"

namespace {

constexpr int32_t kDefaultWidth = 720;
constexpr int32_t kDefaultHeight = 360;

} // namespace

VRLMFCCompteTitres::VRLMFCCompteTitres(VRLCompte* compte) : VRLMFCReportHost<VRLCompteTitres>(compte)
{
    Build(*compte, kTitresKind, kTitresResource, "VRLCOMPTE_TITRES", kDefaultWidth, kDefaultHeight);
    OpenWindow();
    Show();
}
