/*
 * Builds the module windows from a constant table, so that a new member needs a row and an
 * enumerator rather than a class body. The enumerator is the row's index; the row supplies the
 * base window's kind, resource, trace name and menu, and then decides whether a second list goes
 * on the toolbar. The resizing variant adds a callback to the host.
 */
#include "app/VRLMFCModuleFrames.h"

#include "app/VRLMFCToolBar.h"

#include <iterator>

namespace {

constexpr int32_t kFilterSheetsList = 3600;
constexpr int32_t kCardsList = 9202;

// In the order of ModuleFrame.
constexpr ModuleFrameSpec kFrames[] = {
    {"VRLMFCCompteFiltresWindow", 1009, 144, "VRLCOMPTE_FILTRES", 0, kFilterSheetsList},
    {"VRLMFCUserFiltresWindow", 1013, 133, "VRLUSER_FILTRES", 0, kFilterSheetsList},
    {"VRLMFCCompteDetailWindow", 1007, 300, "VRL_DETAIL", 149, 0},
    {"VRLMFCUserDetailWindow", 1007, 300, "VRL_DETAIL", 139, 0},
    {"VRLMFCDetailWindow", 1007, 300, "VRL_DETAIL", 300, 0},
    {"VRLMFCCompteBilanWindow", 1001, 143, "VRLCOMPTE_BILAN", 0, 0},
    {"VRLMFCDizoroDubBilanWindow", 1001, 143, "VRLCOMPTE_BILAN", 0, 0},
    {"VRLMFCCompteTresorWindow", 1005, 145, "VRLCOMPTE_TRESOR", 0, 0},
    {"VRLMFCUserBilanWindow", 1008, 132, "VRLUSER_BILAN", 0, 0},
    {"VRLMFCUserSubBilanWindow", 1001, 132, "VRLUSER_BILAN", 0, 0},
    {"VRLMFCUserBudgetWindow", 1010, 137, "VRLUSER_BUDGET", 0, 0},
    {"VRLMFCCompteTelWindow", 1006, 146, "VRLCOMPTE_INTERNET", 0, kCardsList},
    {"VRLMFCUserSoldesWindow", 1003, 131, "VRLUSER_SOLDES", 0, 0},
    {"VRLMFCUserTitresWindow", 1017, 135, "VRLUSER_TITRES", 0, 0},
    {"VRLMFCUserTresorWindow", 1016, 134, "VRLUSER_TRESOR", 0, 0},
    {"VRLMFCCompteAffectationsWindow", 1032, 151, "VRLCOMPTE_AFFECTATIONS", 0, 0},
    {"VRLMFCCompteBilanCroiseWindow", 1033, 152, "VRLCOMPTE_BILANCROISE", 0, 0},
    {"VRLMFCUserAffectationsWindow", 1034, 153, "VRLUSER_AFFECTATIONS", 0, 0},
    {"VRLMFCUserBilanCroiseWindow", 1035, 154, "VRLUSER_BILANCROISE", 0, 0},
    {"VRLMFCGraphWindow", 1004, 301, "VRL_GRAPH", 0, 0},
};
// Ties the number of rows to the last enumerator: kGraph is 19, so there must be 20 rows. It does
// not notice two rows swapped, so the order has to be kept by hand, and a new last enumerator must
// replace kGraph here.
static_assert(std::size(kFrames) == size_t(ModuleFrame::kGraph) + 1);

} // namespace

const ModuleFrameSpec& GetModuleFrameSpec(ModuleFrame frame)
{
    // There is no range check; the argument must be one of the enumerators.
    return kFrames[size_t(frame)];
}

VRLMFCModuleFrame::VRLMFCModuleFrame(ModuleFrame frame, CPWindowOwner& host,
                                     CPResourceSet_T<WindowPlacementRecord>* positions)
    : VRLMFCModuleWindow(host, positions, GetModuleFrameSpec(frame).kind, GetModuleFrameSpec(frame).resource,
                         GetModuleFrameSpec(frame).traceName, true, GetModuleFrameSpec(frame).menu),
      mFrame(frame)
{
    const ModuleFrameSpec& spec = GetModuleFrameSpec(frame);
    // The base constructor asked for a toolbar and raises when it is missing, so GetToolBar can be
    // dereferenced here. Rows with 0 leave mToolbarList false.
    if (spec.toolbarList != 0)
        mToolbarList = GetToolBar().PlaceComboBox(spec.toolbarList);
}

VRLMFCResizingFrame::VRLMFCResizingFrame(ModuleFrame kind, CPWindowOwner& host,
                                         CPResourceSet_T<WindowPlacementRecord>* positions,
                                         std::function<void()> resized)
    : VRLMFCModuleFrame(kind, host, positions), mResized(std::move(resized))
{
}

void VRLMFCResizingFrame::ContentResized(int32_t, int32_t)
{
    // The callback may be empty. The new size is not handed on, so the host has to measure the
    // content itself.
    if (mResized)
        mResized();
}
