/*
 * Builds the group portfolio window: the constructor has the report host assemble frame and table
 * from the sizes and settings record below, then opens and shows it.
 */
#include "app/VRLMFCUserTitres.h"

namespace {

constexpr int32_t kUserTitresDefaultWidth = 760;
constexpr int32_t kUserTitresDefaultHeight = 420;
constexpr int16_t kTableSettingsId = 1011;

} // namespace

VRLMFCUserTitres::VRLMFCUserTitres(VRLUserPreferences* groupe, bool mainInstance)
    : VRLMFCReportHost<VRLUserTitres>(groupe, mainInstance)
{
    Build(*groupe, kUserTitresKind, kUserTitresResource, "VRLUSER_TITRES", kUserTitresDefaultWidth, kUserTitresDefaultHeight,
          kTableSettingsId);
    Open();
    Show();
}
