#include "app/VRLMFCUserBilan.h"

#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int32_t kDefaultWidth = 820;
constexpr int32_t kDefaultHeight = 420;

} // namespace

VRLMFCUserBilan::VRLMFCUserBilan(VRLUserPreferences* groupe, bool registered)
    : VRLMFCReportHost<VRLUserBilan>(groupe, 0, groupe->GetCategoriesSet(), registered)
{
    Build(*groupe, kUserBilanPageSetup, kUserBilanResource, "VRLUSER_BILAN", kDefaultWidth, kDefaultHeight);
    SetUpWindow();
    Show();
}

VRLMFCUserSubBilan::VRLMFCUserSubBilan(VRLUserPreferences* groupe, uint8_t kind, bool registered)
    : VRLMFCReportHost<VRLUserSubBilan>(groupe, kind, registered)
{
    Build(*groupe, kUserBilanPageSetup, kUserBilanResource, "VRLUSER_BILAN", kDefaultWidth, kDefaultHeight);
    SetUpWindow();
    Show();
}
