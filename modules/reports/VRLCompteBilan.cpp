/*
 * Connects the shared balance table to one account: the template base runs the table, and these
 * overrides supply the account's totals, currency, categories, detail filters and stored settings.
 * Construction reads the settings and, for a registered window, records the module in the account;
 * SetUpWindow follows once the window exists, and destruction writes the settings back. The typed
 * balances reuse all of this over a filtered view of the categories.
 */
#include "modules/reports/VRLCompteBilan.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleGeneral = 5; // 35905 "^1 (Bilan)" … 35908 "^1 (Bilan de l'épargne)"
constexpr int16_t kEditErrorsList = 351;
constexpr int16_t kTextBadFormula = 22; // 35122 "Erreur de formule !"
constexpr int16_t kCategoriesPane = 4;
constexpr uint8_t kBothParts = 2;
// Indexed by mKind without a range check, so the order must stay general, expenses, income,
// savings.
constexpr FourCharCode kModuleCodes[] = {FourCharLo("eBil"), FourCharLo("eBiD"), FourCharLo("eBiR"),
                                         FourCharLo("eBiE")};
constexpr VRLBilanCommands kCompteCommands{4100, 4101, 4102, 4110, 4111};

// A free function because it runs in the constructor's initializer list, before the base that
// takes its result is built. The defaults are filled in first and passed along with the kind.
VRLCompteBilanPrefs StoredPrefs(VRLCompte& compte, uint8_t kind)
{
    VRLCompteBilanPrefs prefs;
    InitModulePeriodPrefs(prefs);
    return compte.GetBilanPrefs(kind, prefs);
}

} // namespace

VRLCompteBilan::VRLCompteBilan(VRLCompte* compte, uint8_t kind, CPResourceSet& rowSet, bool registered)
    : VRLBilanModule_T<VRLCompteModule>(rowSet, compte->GetTotaux(), kind, registered,
                                        StoredPrefs(*compte, kind), kCompteCommands, compte, kBilanKind)
{
    if (mRegistered)
        compte->SetBilanModule(mKind, this);
}

VRLCompteBilan::~VRLCompteBilan()
{
    VRLCompte* compte = GetCompte();
    if (mRegistered)
        compte->SetBilanPrefs(mKind, GetPrefsToStore());
    // The slot may hold another balance of the same kind by now. Only this module's own entry is
    // cleared, so the account keeps no pointer to a destroyed module.
    if (compte->GetBilanModule(mKind) == this)
        compte->SetBilanModule(mKind, nullptr);
}

// SettingsToHand decides whether the account gets the settings now; the destructor asks only
// whether the module is registered.
void VRLCompteBilan::HandPrefsBack()
{
    const VRLCompteBilanPrefs prefs = GetPrefsToStore();
    if (SettingsToHand(prefs))
        GetCompte()->SetBilanPrefs(mKind, prefs);
}

void VRLCompteBilan::SetUpWindow()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        // The title depends on the kind: savings, kind 3, takes 35905 + 3 = text 35908, whose ^1
        // the account's file name then replaces.
        Str255 title = Str255::FromStringTable(kTitleList, int16_t(kTitleGeneral + mKind)), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    ClassifyUntypedCategories();
    SetDisplayMode(GetDisplayMode());
}

VRLTotaux* VRLCompteBilan::GetReportTotaux()
{
    return GetCompte()->GetTotaux();
}

FourCharCode VRLCompteBilan::GetRowDevise()
{
    return GetCompte()->GetDeviseCode();
}

// Must make the same choice as GetRowCells, otherwise converted amounts would be presented in the
// account's currency, or the reverse. Only the answer of ConvertsEachLine counts here; the
// conversion passed to it is not used afterwards.
FourCharCode VRLCompteBilan::GetCellsDevise()
{
    ReferenceConversion lines;
    if (!ConvertsEachLine(GetCompte()->GetDeviseCode(), lines))
        return GetRowDevise();
    return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
}

void VRLCompteBilan::GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                                 uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum)
{
    VRLCompte& compte = *GetCompte();
    VRLTotaux* totaux = GetReportTotaux();
    ReferenceConversion lines;
    if (totaux == nullptr || !ConvertsEachLine(compte.GetDeviseCode(), lines)) {
        VRLBilanModule_T<VRLCompteModule>::GetRowCells(id, firstMonth, firstYear, lastMonth, lastYear, cells,
                                                       sum);
        return;
    }
    totaux->GetConvertedCategorieCells(compte, lines, id, firstMonth, firstYear, lastMonth, lastYear, cells,
                                       sum);
}

// Maps each request kind to a filter over one category, all of them or those of one type, for a
// month or a period. The constructors' argument order differs (a category id comes before a single
// month but after a period), and the integer types would hide a swap from the compiler. The new
// filter is not kept here; an unlisted kind gives null.
VRLDetailFilter* VRLCompteBilan::MakeBilanFilter(const VRLBilanFilterRequest& r)
{
    switch (r.kind) {
    case VRLBilanFilterRequest::kCatMonth:
        return new VRLCompteBilanCatMonthDetailFilter(*this, false, r.states, r.sign, r.categorie,
                                                      r.firstMonth, r.firstYear, kBothParts);
    case VRLBilanFilterRequest::kCatMonths:
        return new VRLCompteBilanCatMonthsDetailFilter(*this, false, r.states, r.sign, r.firstMonth,
                                                       r.firstYear, r.lastMonth, r.lastYear, r.categorie,
                                                       kBothParts);
    case VRLBilanFilterRequest::kMonth:
        return new VRLCompteBilanMonthDetailFilter(*this, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                   kBothParts);
    case VRLBilanFilterRequest::kMonths:
        return new VRLCompteBilanMonthsDetailFilter(*this, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                    r.lastMonth, r.lastYear, kBothParts);
    case VRLBilanFilterRequest::kCatsMonth:
        return new VRLCompteBilanCatsMonthDetailFilter(*this, false, r.states, r.sign, r.categorieType,
                                                       r.firstMonth, r.firstYear, kBothParts);
    case VRLBilanFilterRequest::kCatsMonths:
        return new VRLCompteBilanCatsMonthsDetailFilter(*this, false, r.states, r.sign, r.firstMonth,
                                                        r.firstYear, r.lastMonth, r.lastYear, r.categorieType,
                                                        kBothParts);
    }
    return nullptr;
}

void VRLCompteBilan::ObjectifRefused(int16_t error)
{
    ShowErrorById(error, kEditErrorsList, kTextBadFormula);
}

FourCharCode VRLCompteBilan::GetModuleCode()
{
    return kModuleCodes[mKind];
}

// The position in the table is the kind: the income command sits at index 2, which is
// kBilanRevenus. A command outside the table gives -1, because 0 already means the general
// balance.
int16_t VRLCompteBilan::OpenCommandKind(int32_t command)
{
    static constexpr int32_t kOpenCommands[] = {VRLCompte::kCmdOpenBilan, VRLCompte::kCmdOpenBilanDepenses,
                                                VRLCompte::kCmdOpenBilanRevenus,
                                                VRLCompte::kCmdOpenBilanEpargne};
    for (int16_t kind = 0; kind < 4; ++kind)
        if (command == kOpenCommands[kind])
            return kind;
    return -1;
}

CPResourceSet& VRLCompteBilan::GetAllCategories()
{
    return GetCompte()->GetCategoriesSet();
}

void VRLCompteBilan::ModifyOwnerCategorie(int16_t id)
{
    // Lives until the method returns and so covers the whole edit. The name and position only fill
    // the call's parameters and are not read afterwards.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetDevise());
    Str255 name;
    int16_t position = 0;
    mRowSet.ModifyRecord(id, name, &position);
}

void VRLCompteBilan::RenameOwnerCategorie(int16_t id, const Str255& name)
{
    GetCompte()->RenameCategorie(id, name);
}

void VRLCompteBilan::MergeOwnerCategorie(int16_t id, int16_t target)
{
    // The uses moved and the category removed: one change of the account.
    const CompteCommandScope command(*GetCompte());
    // The uses move to the target while both categories still exist; removing first would leave
    // operations referring to a category that is gone.
    GetCompte()->ReplaceCategorie(id, target);
    mRowSet.RemoveRecordById(id);
}

bool VRLCompteBilan::IsOwnerCategorieUsed(int16_t id)
{
    return GetCompte()->IsCategorieUsed(id);
}

Str255& VRLCompteBilan::GetOwnerName(Str255& name)
{
    GetCompte()->GetFileName(name);
    return name;
}

bool VRLCompteBilan::CanShowOwnerCategories()
{
    return GetAccountModuleServices().Offers(VRLAccountModule::kProperties);
}

void VRLCompteBilan::ShowOwnerCategories()
{
    VRLCompte* compte = GetCompte();
    compte->SetPropertiesPane(kCategoriesPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

void VRLCompteBilan::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLCompteBilan::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawAccountPage(*GetCompte(), this, GetTableView(), job, page, env, pageRect);
}

VRLCompteBilanCategories::VRLCompteBilanCategories(CPResourceSet& categories, uint8_t categorieType)
    : CPSubResourceSet_T<Categorie>(categories), mCategorieType(categorieType)
{
}

bool VRLCompteBilanCategories::AcceptRecord(const Str255&, const Categorie& record)
{
    return record.kind == mCategorieType;
}

// One number serves as balance kind and as category type, which works because kinds 1 to 3 match
// types 1 to 3. The holder is the first base, so mCategories exists before VRLCompteBilan receives
// it and is still there while that base's destructor runs.
VRLDizoroDubBilan::VRLDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered)
    : VRLCompteBilanCategoriesHolder(compte->GetCategoriesSet(), kind),
      VRLCompteBilan(compte, kind, mCategories, registered)
{
}

VRLDizoroDubBilan::~VRLDizoroDubBilan() = default;
