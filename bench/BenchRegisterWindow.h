/*
 * Builds the register's list for an account and puts the panes chosen by a bit mask in one top
 * window. Each pane receives the same account, list and top window, and one vector owns the panes
 * in the order they were made. The caller keeps the account and ends with Close, which drops the
 * panes before it resets that account.
 */
#pragma once
// The register with the panes a benchmark asks for, in a 1024 x 768 off-screen window, laid as
// the register window lays them.

#include "modules/register/VRLListBottomView.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/ViewWindow.h"

#include <memory>
#include <vector>

namespace bench {

constexpr int32_t kRegisterWidth = 1024;
constexpr int32_t kRegisterHeight = 768;

// The panes, one bit each.
enum BenchRegisterPane : unsigned {
    kPaneSoldes = 1u << 0,
    kPaneGrid = 1u << 1,
    kPaneHeader = 1u << 2,
    kPaneDisplay = 1u << 3,
    kPaneTotaux = 1u << 4,
    kPaneBottom = 1u << 5,
    // Six bits set, 63. A seventh pane needs the shift raised with it.
    kAllPanes = (1u << 6) - 1,
};

struct BenchRegisterWindow {
    BenchRegisterWindow(VRLWinCompte& compte, unsigned shown)
        : top(nullptr, {0, 0, kRegisterWidth, kRegisterHeight}, nullptr), list(new VRLWinCompteList(&compte))
    {
        constexpr int32_t w = kRegisterWidth;
        constexpr int32_t h = kRegisterHeight;
        using port::gui::DeviceRect;
        if (shown & kPaneSoldes)
            panes.push_back(
                std::make_unique<VRLListSoldesView>(&compte, list, &top, DeviceRect{-1, -1, w, 49}, 1));
        if (shown & kPaneGrid)
            panes.push_back(
                std::make_unique<VRLListView>(&compte, list, &top, DeviceRect{0, 65, w, h - 44}, 2));
        // Neighbouring panes overlap by one pixel: this one ends at x = 1008 where the display
        // pane starts at 1007, and the totals end at y = 753 where the bottom strip starts at 752.
        if (shown & kPaneHeader)
            panes.push_back(
                std::make_unique<VRLListHeaderView>(&compte, list, &top, DeviceRect{-1, 48, w - 16, 65}, 3));
        if (shown & kPaneDisplay)
            panes.push_back(
                std::make_unique<VRLListDisplayView>(&compte, list, &top, DeviceRect{w - 17, 48, w, 65}, 4));
        if (shown & kPaneTotaux)
            panes.push_back(std::make_unique<VRLListTotauxView>(&compte, list, &top,
                                                                DeviceRect{-1, h - 44, w, h - 15}, 5));
        if (shown & kPaneBottom)
            panes.push_back(
                std::make_unique<VRLListBottomView>(&compte, list, &top, DeviceRect{-1, h - 16, w, h}, 6));
    }
    // Panes first (the header stores its columns), then the register through its account.
    void Close(std::unique_ptr<VRLWinCompte>& compte)
    {
        panes.clear();
        // Leaves the caller's pointer null, and `list` must not be used after it.
        compte.reset();
    }

    // Declared before the panes, so it is destroyed after them: they were given its address.
    port::gui::ViewWindow top;
    VRLWinCompteList* list; // the account deletes it
    std::vector<std::unique_ptr<CPPane>> panes;
};

} // namespace bench
