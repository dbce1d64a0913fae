/*
 * Opens the balance windows of an account, where both constructors build the same kind of frame
 * and then tag it with the number of the balance shown before the report is set up and displayed.
 */
#include "app/VRLMFCCompteBilan.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"

namespace {

constexpr int32_t kCompteBilanDefaultWidth = 820;
constexpr int32_t kCompteBilanDefaultHeight = 420;
// The graphic environment's numbers of the general, expenses, income and savings balances.
constexpr int16_t kKindIds[] = {2000, 2001, 2002, 2004};

} // namespace

VRLMFCCompteBilan::VRLMFCCompteBilan(VRLCompte* compte, bool registered)
    : VRLMFCReportHost<VRLCompteBilan>(compte, kBilanGeneral, compte->GetCategoriesSet(), registered)
{
    Build(*compte, kBilanKind, kBilanResource, "VRLCOMPTE_BILAN", kCompteBilanDefaultWidth, kCompteBilanDefaultHeight);
    // The kind serves directly as an index, so it must lie between 0 and 3. Kind 3 gives 2004,
    // since the numbers skip 2003.
    GetFrame().SetKindId(kKindIds[GetKind()]);
    SetUpWindow();
    Show();
}

VRLMFCDizoroDubBilan::VRLMFCDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered)
    : VRLMFCReportHost<VRLDizoroDubBilan>(compte, kind, registered)
{
    Build(*compte, kBilanKind, kBilanResource, "VRLCOMPTE_BILAN", kCompteBilanDefaultWidth, kCompteBilanDefaultHeight);
    GetFrame().SetKindId(kKindIds[GetKind()]);
    SetUpWindow();
    Show();
}
