#pragma once
// The frames of the module windows whose modules come later: each a module window of the
// family with its kind (the record of its placement), its resource (menu, keys, toolbar) and
// its trace name. Their hosts come with their modules, which also open them; until then the
// commands that would open them stay disabled. The statements, securities and notes windows and
// the group schedule have frames of their own elsewhere.

#include "app/VRLMFCModuleWindow.h"

#include <cstdint>
#include <functional>

// One member of the family as the table of frames gives it.
struct ModuleFrameSpec {
    const char* className;
    int16_t kind;
    int16_t resource;
    const char* traceName;
    int16_t menu;        // 0: the resource's menu and keys
    int32_t toolbarList; // a list in place of this button besides the currency list (0: none)
};

// Every member built here, in the table's order.
enum class ModuleFrame {
    kCompteFiltres,
    kUserFiltres,
    kCompteDetail,
    kUserDetail,
    kDetail,
    kCompteBilan,
    kDizoroDubBilan,
    kCompteTresor,
    kUserBilan,
    kUserSubBilan,
    kUserBudget,
    kCompteTel,
    kUserSoldes,
    kUserTitres,
    kUserTresor,
    kCompteAffectations,
    kCompteBilanCroise,
    kUserAffectations,
    kUserBilanCroise,
    kGraph,
};
const ModuleFrameSpec& GetModuleFrameSpec(ModuleFrame frame);

// A frame of the table for `host` (a module, or the graph's owner), placed in `positions` (the
// document's for account modules, the open group's for the others). A missing menu or toolbar
// raises code 2 with its trace; the filter and statement frames put their list on the toolbar.
class VRLMFCModuleFrame : public VRLMFCModuleWindow {
public:
    VRLMFCModuleFrame(ModuleFrame frame, CPWindowOwner& host,
                      CPResourceSet_T<WindowPlacementRecord>* positions);

    ModuleFrame GetFrameKind() const { return mFrame; }
    // The filter sheets' (3600) or the cards' (9202) list is on the toolbar.
    bool HasToolbarList() const { return mToolbarList; }

private:
    ModuleFrame mFrame;
    bool mToolbarList = false;
};

// A module frame that calls back its host when its content is resized, so the host lays its
// views out again.
class VRLMFCResizingFrame : public VRLMFCModuleFrame {
public:
    VRLMFCResizingFrame(ModuleFrame kind, CPWindowOwner& host, CPResourceSet_T<WindowPlacementRecord>* positions,
                        std::function<void()> resized);

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    std::function<void()> mResized;
};

// The named members, so that their hosts name their frames as the family does.
template <ModuleFrame F> class VRLMFCModuleFrame_T : public VRLMFCModuleFrame {
public:
    VRLMFCModuleFrame_T(CPWindowOwner& host, CPResourceSet_T<WindowPlacementRecord>* positions)
        : VRLMFCModuleFrame(F, host, positions)
    {
    }
};
using VRLMFCCompteFiltresWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteFiltres>;
using VRLMFCUserFiltresWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserFiltres>;
using VRLMFCCompteDetailWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteDetail>;
using VRLMFCUserDetailWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserDetail>;
using VRLMFCDetailWindow = VRLMFCModuleFrame_T<ModuleFrame::kDetail>;
using VRLMFCCompteBilanWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteBilan>;
using VRLMFCDizoroDubBilanWindow = VRLMFCModuleFrame_T<ModuleFrame::kDizoroDubBilan>;
using VRLMFCCompteTresorWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteTresor>;
using VRLMFCUserBilanWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserBilan>;
using VRLMFCUserSubBilanWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserSubBilan>;
using VRLMFCUserBudgetWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserBudget>;
using VRLMFCCompteTelWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteTel>;
using VRLMFCUserSoldesWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserSoldes>;
using VRLMFCUserTitresWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserTitres>;
using VRLMFCUserTresorWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserTresor>;
using VRLMFCCompteAffectationsWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteAffectations>;
using VRLMFCCompteBilanCroiseWindow = VRLMFCModuleFrame_T<ModuleFrame::kCompteBilanCroise>;
using VRLMFCUserAffectationsWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserAffectations>;
using VRLMFCUserBilanCroiseWindow = VRLMFCModuleFrame_T<ModuleFrame::kUserBilanCroise>;
using VRLMFCGraphWindow = VRLMFCModuleFrame_T<ModuleFrame::kGraph>;
