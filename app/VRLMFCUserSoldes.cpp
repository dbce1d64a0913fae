#include "app/VRLMFCUserSoldes.h"

namespace {

constexpr int32_t kDefaultWidth = 760;
constexpr int32_t kDefaultHeight = 320;
constexpr int16_t kTableSettingsId = 1001;

} // namespace

VRLMFCUserSoldes::VRLMFCUserSoldes(VRLUserPreferences* groupe, bool mainInstance)
    : VRLMFCReportHost<VRLUserSoldes>(groupe, mainInstance)
{
    Build(*groupe, kUserSoldesKind, kUserSoldesResource, "VRLUSER_SOLDES", kDefaultWidth, kDefaultHeight,
          kTableSettingsId);
    Open();
    Show();
}
