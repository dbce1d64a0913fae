/*
 * Opens the group's balance windows, the main one and those of a given kind, which share one
 * placement name, page setup and default size. Both constructors keep the same order: Build, the
 * kind number on the frame, SetUpWindow, then Show.
 */
#include "app/VRLMFCUserBilan.h"

#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int32_t kUserBilanDefaultWidth = 820;
constexpr int32_t kUserBilanDefaultHeight = 420;
// The graphic environment's numbers of the general, expenses, income and savings balances.
constexpr int16_t kKindIds[] = {2010, 2011, 2012, 2014};

} // namespace

VRLMFCUserBilan::VRLMFCUserBilan(VRLUserPreferences* groupe, bool registered)
    : VRLMFCReportHost<VRLUserBilan>(groupe, 0, groupe->GetCategoriesSet(), registered)
{
    Build(*groupe, kUserBilanPageSetup, kUserBilanResource, "VRLUSER_BILAN", kUserBilanDefaultWidth, kUserBilanDefaultHeight);
    GetFrame().SetKindId(kKindIds[GetKind()]);
    SetUpWindow();
    Show();
}

VRLMFCUserSubBilan::VRLMFCUserSubBilan(VRLUserPreferences* groupe, uint8_t kind, bool registered)
    : VRLMFCReportHost<VRLUserSubBilan>(groupe, kind, registered)
{
    Build(*groupe, kUserBilanPageSetup, kUserBilanResource, "VRLUSER_BILAN", kUserBilanDefaultWidth, kUserBilanDefaultHeight);
    // GetKind is a direct index and must lie from 0 to 3; kind 3 gives 2014.
    GetFrame().SetKindId(kKindIds[GetKind()]);
    SetUpWindow();
    Show();
}
