#pragma once
// The category balance ("Bilan") of an account: the general balance over every category, and
// the expenses, income and savings balances (VRLDizoroDubBilan) over a live view of the
// categories of one type. The module keeps the report's settings (the account's 'PREF' record
// 1001, one for the four kinds, stored only by the window the account records), answers the
// balance window's commands (period, months, display mode, objectives, states, currency, the
// category edits) and prints the table between the page bands.

#include "foundation/CPMonthPeriod.h"
#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/VRLCompteBilanTable.h"

#include <cstdint>
#include <vector>

class CPTableView;
class VRLListMenuControl;

constexpr int16_t kBilanKind = 1001;
// Window kinds of the four balances: 2000 + kind, savings 2004.
constexpr int16_t kBilanWindowKinds[4] = {2000, 2001, 2002, 2004};
constexpr uint8_t kBilanGeneral = 0;
constexpr uint8_t kBilanDepenses = 1;
constexpr uint8_t kBilanRevenus = 2;
constexpr uint8_t kBilanEpargne = 3;

constexpr int32_t kCmdBilanEdit = 4100;
constexpr int32_t kCmdBilanRename = 4101;
constexpr int32_t kCmdBilanMerge = 4102;
constexpr int32_t kCmdBilanCategories = 4110;
constexpr int32_t kCmdBilanSort = 4111;
constexpr int32_t kCmdModeMontants = 9100;
constexpr int32_t kCmdModePeriodesN2 = 9104;
constexpr int32_t kCmdAskPeriodStart = 9105;
constexpr int32_t kCmdAskMonthCount = 9106;
constexpr int32_t kCmdShowObjectifs = 9107;
constexpr int32_t kCmdBilanPrevious = 9108;
constexpr int32_t kCmdBilanNext = 9109;
constexpr int32_t kCmdMonths3 = 9110;
constexpr int32_t kCmdMonths24 = 9114;
constexpr int16_t kBilanMaxMonths = 120;

// Texts of the period questions and the category edits (list 353 and 354).
constexpr int16_t kPeriodTextList = 353;
constexpr int16_t kTextPeriodStart = 58; // 35358 "Date de début de période ?"
constexpr int16_t kTextMonthCount = 59;  // 35359 "Afficher combien de mois ?"
constexpr int16_t kTextObjectif = 60;    // 35360 "Objectif mensuel pour ^1 (ex: -1000) ?"
constexpr int16_t kCategorieTextList = 354;

class VRLCompteBilan : public VRLCompteModule {
public:
    // `rowSet` is the account's categories (general) or the module's own typed view.
    VRLCompteBilan(VRLCompte* compte, uint8_t kind, CPResourceSet& rowSet, bool registered);
    ~VRLCompteBilan() override;

    // Once the window and its views exist: started, titled, untyped categories classified,
    // display mode applied.
    virtual void SetUpWindow();
    virtual CPTableView* GetTableView() = 0;
    virtual VRLListMenuControl* GetDevisePopup() = 0;
    virtual FourCharCode GetChosenDevise();
    virtual void ShowDevise(FourCharCode code);

    void ClassifyUntypedCategories();
    uint8_t GetKind() const { return mKind; }
    bool IsGeneral() const { return mKind == kBilanGeneral; }
    bool IsRegistered() const { return mRegistered; }
    CPResourceSet& GetRowSet() { return mRowSet; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    // The stored mode brought into 1 to 5.
    int16_t GetDisplayMode() const;
    bool GetShowObjectifs() const { return mPrefs.byte8 != 0; }
    const VRLCompteBilanPrefs& GetPrefs() const { return mPrefs; }

    void SetDisplayMode(int16_t mode);
    void SetShowObjectifs(bool shown);
    void SetPeriodStart(int32_t date);
    void SetMonthCount(int16_t months);
    void PreviousPeriod();
    void NextPeriod();
    void AskPeriodStart();
    void AskMonthCount();

    // The category of the first selected whole line (rows, or columns when swapped).
    bool GetSelectedCategorie(int16_t& id);
    bool HasSelectedCategorie();
    std::vector<int16_t> GetSelectedCategories();
    void EditSelectedCategorie();
    void RenameSelectedCategorie();
    // Renames `id`; a name another category holds (in the whole set) asks 35402, then merges.
    void RenameCategorie(int16_t id, const Str255& name);
    void MergeSelectedCategories();
    void MergeCategories(const std::vector<int16_t>& ids, int16_t target);
    void DeleteSelectedCategorie();
    void ShowCategoriesPane();
    void SortCategories();

    VRLCompteBilanTable& GetTable() { return mTable; }
    VRLCompteBilanColumns& GetColumns() { return mColumns; }
    VRLCompteBilanRows& GetRows() { return mRows; }
    VRLCompteBilanTopLeft& GetTopLeft() { return mTopLeft; }

    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

private:
    void ColumnsChanged();

    bool mRegistered;
    uint8_t mKind;
    CPResourceSet& mRowSet;
    CPMonthPeriod mPeriod;
    VRLCompteBilanPrefs mPrefs;
    VRLCompteBilanTable mTable;
    VRLCompteBilanTopLeft mTopLeft;
    VRLCompteBilanColumns mColumns;
    VRLCompteBilanRows mRows;
};

// The categories of one type (1 expenses, 2 income, 3 savings), live, in the account's order.
class VRLCompteBilanCategories : public CPSubResourceSet_T<Categorie> {
public:
    VRLCompteBilanCategories(VRLCompte& compte, uint8_t categorieType);

    // Removal (the view's own) goes to the account's set, which clears every use first.
    bool AcceptRecord(const Str255& name, const Categorie& record) override;

private:
    uint8_t mCategorieType;
};

// Holds the typed view so that it exists before the balance that shows it.
struct VRLCompteBilanCategoriesHolder {
    VRLCompteBilanCategoriesHolder(VRLCompte& compte, uint8_t kind) : mCategories(compte, kind) {}
    VRLCompteBilanCategories mCategories;
};

// The expenses, income or savings balance.
class VRLDizoroDubBilan : private VRLCompteBilanCategoriesHolder, public VRLCompteBilan {
public:
    VRLDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered);
    ~VRLDizoroDubBilan() override;

    uint8_t GetCategorieType() const { return GetKind(); }
};
