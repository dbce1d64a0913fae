#pragma once
// The category balance of the whole group ("Bilan global"): the general balance over the group's
// categories, and the expenses, income and savings balances (VRLUserSubBilan) over a live view
// of the categories of one type. Figures come from the group totals over the accounts the group
// includes for its balances, in the reference currency. The settings are the group's balance
// record (one for the four kinds, page setups under 1008), stored only by a recorded window.

#include "modules/common/VRLUserModule.h"
#include "modules/reports/VRLBilanModule_T.h"
#include "modules/reports/VRLCompteBilan.h"

#include <cstdint>

constexpr int16_t kUserBilanPageSetup = 1008;
constexpr uint8_t kUserBilanModuleKind = 5;
constexpr int32_t kCmdUserBilanEdit = 4200;
constexpr int32_t kCmdUserBilanRename = 4201;
constexpr int32_t kCmdUserBilanMerge = 4202;
constexpr int32_t kCmdUserBilanCategories = 4210;
constexpr int32_t kCmdUserBilanSort = 4211;

using VRLUserBilanTable = VRLBilanTable;
using VRLUserBilanColumns = VRLBilanColumns;
using VRLUserBilanRows = VRLBilanRows;
using VRLUserBilanTopLeft = VRLBilanTopLeft;

class VRLUserBilan : public VRLBilanModule_T<VRLUserModule> {
public:
    VRLUserBilan(VRLUserPreferences* groupe, uint8_t kind, CPResourceSet& rowSet, bool registered);
    ~VRLUserBilan() override;

    virtual void SetUpWindow();

    VRLTotaux* GetReportTotaux() override;
    FourCharCode GetRowDevise() override { return 0; }
    VRLDetailFilter* MakeBilanFilter(const VRLBilanFilterRequest& request) override;
    // A beep: the group asks nothing more.
    void ObjectifRefused(int16_t error) override;
    FourCharCode GetModuleCode() override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    void HandPrefsBack() override;
    int16_t OpenCommandKind(int32_t command) override;
    CPResourceSet& GetAllCategories() override;
    void RenameOwnerCategorie(int16_t id, const Str255& name) override;
    void ModifyOwnerCategorie(int16_t id) override;
    // Renamed onto the target's name: the open accounts' categories merge, then the record goes.
    void MergeOwnerCategorie(int16_t id, int16_t target) override;
    bool IsOwnerCategorieUsed(int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowOwnerCategories() override;
    void ShowOwnerCategories() override;
};

// The group's categories of one type, held before the balance that shows them.
struct VRLUserBilanCategoriesHolder {
    VRLUserBilanCategoriesHolder(CPResourceSet& categories, uint8_t kind) : mCategories(categories, kind) {}
    VRLCompteBilanCategories mCategories;
};

class VRLUserSubBilan : private VRLUserBilanCategoriesHolder, public VRLUserBilan {
public:
    VRLUserSubBilan(VRLUserPreferences* groupe, uint8_t kind, bool registered);
    ~VRLUserSubBilan() override;
};
