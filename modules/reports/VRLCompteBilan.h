#pragma once
// The category balance ("Bilan") of an account: the general balance over every category, and
// the expenses, income and savings balances (VRLDizoroDubBilan) over a live view of the
// categories of one type. The settings are the account's 'PREF' record 1001, one for the four
// kinds, stored only by the window the account records; printing puts the table between the
// page bands.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/VRLBilanModule_T.h"

#include <cstdint>

constexpr int16_t kBilanKind = 1001;
constexpr uint8_t kBilanGeneral = 0;
constexpr uint8_t kBilanDepenses = 1;
constexpr uint8_t kBilanRevenus = 2;
constexpr uint8_t kBilanEpargne = 3;

constexpr int32_t kCmdBilanEdit = 4100;
constexpr int32_t kCmdBilanRename = 4101;
constexpr int32_t kCmdBilanMerge = 4102;
constexpr int32_t kCmdBilanCategories = 4110;
constexpr int32_t kCmdBilanSort = 4111;

using VRLCompteBilanTable = VRLBilanTable;
using VRLCompteBilanColumns = VRLBilanColumns;
using VRLCompteBilanRows = VRLBilanRows;
using VRLCompteBilanTopLeft = VRLBilanTopLeft;

class VRLCompteBilan : public VRLBilanModule_T<VRLCompteModule> {
public:
    // `rowSet` is the account's categories (general) or the module's own typed view.
    VRLCompteBilan(VRLCompte* compte, uint8_t kind, CPResourceSet& rowSet, bool registered);
    ~VRLCompteBilan() override;

    // Once the window and its views exist: started, titled, untyped categories classified,
    // display mode applied.
    virtual void SetUpWindow();

    VRLTotaux* GetReportTotaux() override;
    FourCharCode GetRowDevise() override;
    // Shown in another currency than the account's, the cells sum each line converted once into
    // the reference currency, as the group's reports count the same operations.
    FourCharCode GetCellsDevise() override;
    void GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                     uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum) override;
    VRLDetailFilter* MakeBilanFilter(const VRLBilanFilterRequest& request) override;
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
    void MergeOwnerCategorie(int16_t id, int16_t target) override;
    bool IsOwnerCategorieUsed(int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowOwnerCategories() override;
    void ShowOwnerCategories() override;
};

// The categories of one type (1 expenses, 2 income, 3 savings), live, in the owner's order;
// its own removal goes to the whole set, which clears every use first.
class VRLCompteBilanCategories : public CPSubResourceSet_T<Categorie> {
public:
    VRLCompteBilanCategories(CPResourceSet& categories, uint8_t categorieType);

    bool AcceptRecord(const Str255& name, const Categorie& record) override;

private:
    uint8_t mCategorieType;
};

// Holds the typed view so that it exists before the balance that shows it.
struct VRLCompteBilanCategoriesHolder {
    VRLCompteBilanCategoriesHolder(CPResourceSet& categories, uint8_t kind) : mCategories(categories, kind) {}
    VRLCompteBilanCategories mCategories;
};

// The expenses, income or savings balance.
class VRLDizoroDubBilan : private VRLCompteBilanCategoriesHolder, public VRLCompteBilan {
public:
    VRLDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered);
    ~VRLDizoroDubBilan() override;
};
