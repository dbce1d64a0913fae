/*
 * Binds the shared allocation report to one account, which supplies the rows, the stored settings
 * and the calls that rename, merge and look up allocations. The totals hold either the account's
 * own amounts or lines converted into the reference currency. SyncConversion settles which, and
 * the reads of cells and of their currency pass through it first, so that both agree. A registered
 * report also occupies the account's module slot from construction to destruction, and leaves its
 * settings with the account when it goes.
 */
#include "modules/reports/crosstab/VRLCompteAffectations.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/crosstab/VRLAffectationsDetailFilter.h"
#include "modules/reports/crosstab/VRLReportWindowPage.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleAffectations = 9; // 35909 "^1 (Bilan des affectations)"
constexpr int16_t kAffectationsPane = 5;
constexpr uint8_t kBothParts = 2;
constexpr VRLBilanCommands kCommands{kCmdCompteAffectationsEdit,
                                     kCmdCompteAffectationsRename,
                                     kCmdCompteAffectationsMerge,
                                     kCmdCompteAffectationsPane,
                                     kCmdCompteAffectationsSort,
                                     kAffectationsTextList,
                                     true};

// A free function because it runs while the base class arguments are evaluated, before the module
// exists. The period defaults are set first, as the account receives this value to answer from.
VRLCompteAffectationsPrefs StoredPrefs(VRLCompte& compte)
{
    VRLCompteAffectationsPrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    return compte.GetAffectationsPrefs(prefs);
}

} // namespace

// mRefresh subscribes to mTotaux while it is built, so mTotaux must stay declared before it in the
// class: members are built in declaration order, whatever the order written here. mTable belongs
// to the base and exists by then.
VRLCompteAffectations::VRLCompteAffectations(VRLCompte* compte, bool registered)
    : VRLAffectationsModule_T<VRLCompteModule>(compte->GetAffectationsSet(), registered, StoredPrefs(*compte),
                                               kCommands, compte, kCompteAffectationsKind),
      mTotaux(*compte), mRefresh(mTotaux, mTable)
{
    // An unregistered report leaves the slot to whichever module holds it.
    if (mRegistered)
        compte->SetAffectationsModule(this);
}

VRLCompteAffectations::~VRLCompteAffectations()
{
    VRLCompte* compte = GetCompte();
    if (mRegistered)
        compte->SetAffectationsPrefs(GetAffectationsPrefsToStore());
    // Compared before it is cleared: if another report has taken the slot since, the account must
    // keep pointing to that one.
    if (compte->GetAffectationsModule() == this)
        compte->SetAffectationsModule(nullptr);
}

// Unlike the destructor, which stores whenever the report is registered, this stores only if
// SettingsToHand accepts the settings.
void VRLCompteAffectations::HandPrefsBack()
{
    const VRLCompteAffectationsPrefs prefs = GetAffectationsPrefsToStore();
    if (SettingsToHand(prefs))
        GetCompte()->SetAffectationsPrefs(prefs);
}

void VRLCompteAffectations::SetUpWindow()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        // The account's file name replaces ^1: for a file named "Maison" the window reads "Maison
        // (Bilan des affectations)".
        Str255 title = Str255::FromStringTable(kTitleList, kTitleAffectations), name;
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        window->SetTitle(title);
    }
    // The mode is set to the value it already has: the call is made for what the setter applies to
    // the views, which exist only now.
    SetDisplayMode(GetDisplayMode());
}

// The objectives are kept in the account's currency.
FourCharCode VRLCompteAffectations::GetRowDevise()
{
    return GetCompte()->GetDeviseCode();
}

// Cheap enough to call before each read: the totals are computed again only when SetConversion
// reports a change. A null conversion puts them back to the account's own amounts.
bool VRLCompteAffectations::SyncConversion()
{
    ReferenceConversion conversion;
    const bool converts = ConvertsEachLine(GetCompte()->GetDeviseCode(), conversion);
    if (mTotaux.SetConversion(converts ? &conversion : nullptr))
        mTotaux.Recompute();
    return converts;
}

// With an account in USD, a reference currency of EUR and a report shown in GBP, the totals hold
// EUR and this answers EUR. Shown in USD, nothing is converted and this answers USD.
FourCharCode VRLCompteAffectations::GetCellsDevise()
{
    if (SyncConversion())
        return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
    return GetRowDevise();
}

void VRLCompteAffectations::GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                                        uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum)
{
    // Settled before the base fills the cells; otherwise a row could hold amounts in a currency
    // other than the one GetCellsDevise announces.
    SyncConversion();
    VRLAffectationsModule_T<VRLCompteModule>::GetRowCells(id, firstMonth, firstYear, lastMonth, lastYear, cells,
                                                          sum);
}

// The totals take the new currency's conversion at once: the table hears of it.
void VRLCompteAffectations::SetDevise(FourCharCode code)
{
    // The base call comes first because the conversion depends on the module's currency: synced
    // earlier, the totals would settle on the old one.
    VRLAffectationsModule_T<VRLCompteModule>::SetDevise(code);
    SyncConversion();
}

// The kind answers two questions: one allocation or the whole report, one month or a range. The
// single-month kinds ignore lastMonth and lastYear, and r.categorie carries an allocation id here.
// The filter is newly allocated and not kept, so the caller takes it over; an unknown kind gives
// null.
VRLDetailFilter* VRLCompteAffectations::MakeBilanFilter(const VRLBilanFilterRequest& r)
{
    switch (r.kind) {
    case VRLBilanFilterRequest::kCatMonth:
        return new VRLCompteAffectationsAffectationMonthDetailFilter(
            *this, false, r.states, r.sign, r.categorie, r.firstMonth, r.firstYear, kBothParts);
    case VRLBilanFilterRequest::kCatMonths:
        return new VRLCompteAffectationsAffectationMonthsDetailFilter(*this, false, r.states, r.sign,
                                                                      r.categorie, r.firstMonth, r.firstYear,
                                                                      r.lastMonth, r.lastYear, kBothParts);
    case VRLBilanFilterRequest::kMonth:
        return new VRLCompteAffectationsMonthDetailFilter(*this, false, r.states, r.sign, r.firstMonth,
                                                          r.firstYear, kBothParts);
    case VRLBilanFilterRequest::kMonths:
        return new VRLCompteAffectationsMonthsDetailFilter(*this, false, r.states, r.sign, r.firstMonth,
                                                           r.firstYear, r.lastMonth, r.lastYear, kBothParts);
    default:
        return nullptr;
    }
}

int16_t VRLCompteAffectations::OpenCommandKind(int32_t command)
{
    return command == VRLCompte::kCmdOpenAffectations ? 0 : -1;
}

CPResourceSet& VRLCompteAffectations::GetAllCategories()
{
    return mRowSet;
}

void VRLCompteAffectations::ModifyOwnerCategorie(int16_t id)
{
    // Must be a named local: it keeps the report's currency shown on the account until
    // ModifyRecord has returned.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetDevise());
    Str255 name;
    int16_t position = 0;
    mRowSet.ModifyRecord(id, name, &position);
}

void VRLCompteAffectations::RenameOwnerCategorie(int16_t id, const Str255& name)
{
    GetCompte()->RenameAffectation(id, name);
}

void VRLCompteAffectations::MergeOwnerCategorie(int16_t id, int16_t target)
{
    // Opened first so that the replacement and the removal both fall within the same command
    // scope.
    const CompteCommandScope command(*GetCompte());
    // To merge 7 into 3, uses of 7 are first replaced by 3, and only then is record 7 removed; the
    // other way round, they would refer to a record that is gone. The Exists test covers a record
    // that the replacement has already taken away.
    GetCompte()->ReplaceAffectation(id, target);
    if (mRowSet.Exists(id))
        mRowSet.RemoveRecordById(id);
}

bool VRLCompteAffectations::IsOwnerCategorieUsed(int16_t id)
{
    return GetCompte()->IsAffectationUsed(id);
}

Str255& VRLCompteAffectations::GetOwnerName(Str255& name)
{
    GetCompte()->GetFileName(name);
    return name;
}

bool VRLCompteAffectations::CanShowOwnerCategories()
{
    return GetAccountModuleServices().Offers(VRLAccountModule::kProperties);
}

void VRLCompteAffectations::ShowOwnerCategories()
{
    VRLCompte* compte = GetCompte();
    // Chosen before the properties are shown, so that they open on the allocations.
    compte->SetPropertiesPane(kAffectationsPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

void VRLCompteAffectations::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLCompteAffectations::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env,
                                          Rect pageRect)
{
    DrawReportWindowPage(*this, GetTableView(), job, page, env, pageRect);
}
