#include "modules/reports/VRLCompteBilan.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/register/VRLCompteList.h"
#include "modules/common/VRLCompteReleves.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleGeneral = 5; // 35905 "^1 (Bilan)" … 35908 "^1 (Bilan de l'épargne)"
constexpr int16_t kTextRenamePrompt = 1;  // 35401 "Nouveau nom pour la catégorie ?"
constexpr int16_t kTextNameExists = 2;    // 35402, merge the two?
constexpr int16_t kTextCategorieUsed = 3; // 35403, used in ^1
constexpr int16_t kTextConfirmDelete = 4; // 35404 "Confirmez-vous la suppression de ^1 ?"
constexpr int16_t kTextMergeTitle = 5;    // 35405 "Regrouper avec quelle catégorie ?"
constexpr int16_t kCategoriesPane = 4;
constexpr int32_t kMonthButtons[] = {3, 6, 9, 12, 24};
constexpr FourCharCode kModuleCodes[] = {FourCharLo("eBil"), FourCharLo("eBiD"), FourCharLo("eBiR"),
                                         FourCharLo("eBiE")};

} // namespace

VRLCompteBilan::VRLCompteBilan(VRLCompte* compte, uint8_t kind, CPResourceSet& rowSet, bool registered)
    : VRLCompteModule(compte, kBilanKind), mRegistered(registered), mKind(kind < 4 ? kind : 0), mRowSet(rowSet),
      mTable(*this), mTopLeft(&mTable), mColumns(*this, &mTable), mRows(*this, rowSet, &mTable)
{
    InitModulePeriodPrefs(mPrefs);
    compte->GetBilanPrefs(mKind, mPrefs);
    // A stored period whose end comes before its start shows the default year; the record keeps
    // its bytes until this window stores its own.
    VRLCompteBilanPrefs defaults;
    InitModulePeriodPrefs(defaults);
    const bool sound = mPrefs.periodStart != 0 && mPrefs.periodEnd >= mPrefs.periodStart;
    mPeriod.SetStart(sound ? mPrefs.periodStart : defaults.periodStart);
    mPeriod.SetEnd(sound ? mPrefs.periodEnd : defaults.periodEnd);
    uint16_t month = 0, year = 0;
    mPeriod.GetEndMonth(month, year);
    mPeriod.SetEndMonth(month, year);
    if (mPeriod.GetMonthCount() > kBilanMaxMonths)
        mPeriod.SetMonthCount(kBilanMaxMonths);
    if (mRegistered)
        compte->SetBilanModule(mKind, this);
}

VRLCompteBilan::~VRLCompteBilan()
{
    VRLCompte* compte = GetCompte();
    if (mRegistered) {
        mPrefs.periodStart = mPeriod.GetStart();
        mPrefs.periodEnd = mPeriod.GetEnd();
        compte->SetBilanPrefs(mKind, mPrefs);
    }
    if (compte->GetBilanModule(mKind) == this)
        compte->SetBilanModule(mKind, nullptr);
}

void VRLCompteBilan::SetUpWindow()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, int16_t(kTitleGeneral + mKind)), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    ClassifyUntypedCategories();
    SetDisplayMode(GetDisplayMode());
}

// Categories from older files have no type: the last 24 months decide (a sum at most 0 is an
// expense).
void VRLCompteBilan::ClassifyUntypedCategories()
{
    VRLCompteTotaux* totaux = GetCompte()->GetTotaux();
    const int16_t count = mRowSet.Count();
    std::vector<int16_t> untyped;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = mRowSet.IdAt(position, true);
        Categorie record;
        mRowSet.ReadRecord(id, &record, sizeof(record));
        if (record.kind == 0)
            untyped.push_back(id);
    }
    if (untyped.empty())
        return;
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    for (int16_t id : untyped) {
        double sum = 0.0;
        uint16_t m = uint16_t(month), y = uint16_t(year - 2);
        for (int i = 0; i < 24 && totaux != nullptr; ++i) {
            ExtMontantSet cell;
            totaux->GetCategorieCell(id, m, y, cell);
            sum += cell.Total();
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        Categorie record;
        mRowSet.ReadRecord(id, &record, sizeof(record));
        record.kind = sum <= 0.0 ? 1 : 2;
        mRowSet.WriteRecord(id, &record, sizeof(record));
    }
}

int16_t VRLCompteBilan::GetDisplayMode() const
{
    return mPrefs.columns >= kModeMontants && mPrefs.columns <= kModePeriodesN2 ? mPrefs.columns : kModeMontants;
}

void VRLCompteBilan::SetDisplayMode(int16_t mode)
{
    if (mode < kModeMontants || mode > kModePeriodesN2)
        return;
    mPrefs.columns = mode;
    if (CPTableView* view = GetTableView())
        view->SetLinesPerRow(CountModeValueKinds(mode));
    mTable.TableChanged();
}

void VRLCompteBilan::ColumnsChanged()
{
    mTable.HeaderLinesChanged(&mColumns);
    mTable.TableChanged();
}

void VRLCompteBilan::SetShowObjectifs(bool shown)
{
    mPrefs.byte8 = shown ? 1 : 0;
    ColumnsChanged();
}

void VRLCompteBilan::SetPeriodStart(int32_t date)
{
    const int32_t months = mPeriod.GetMonthCount();
    mPeriod.SetStart(date);
    mPeriod.SetMonthCount(uint32_t(months));
    ColumnsChanged();
}

void VRLCompteBilan::SetMonthCount(int16_t months)
{
    if (months < 1 || months > kBilanMaxMonths)
        return;
    mPeriod.SetMonthCount(uint32_t(months));
    ColumnsChanged();
}

void VRLCompteBilan::PreviousPeriod()
{
    const int32_t months = mPeriod.GetMonthCount();
    mPeriod.SetStart(AddPeriods(mPeriod.GetStart(), int16_t(-months), kUnitMonths));
    mPeriod.SetMonthCount(uint32_t(months));
    ColumnsChanged();
}

void VRLCompteBilan::NextPeriod()
{
    const int32_t months = mPeriod.GetMonthCount();
    mPeriod.SetStart(AddPeriods(mPeriod.GetStart(), int16_t(months), kUnitMonths));
    mPeriod.SetMonthCount(uint32_t(months));
    ColumnsChanged();
}

// A count outside 1 to 120 gives no period worth showing: the integer item's range alert.
void VRLCompteBilan::AskMonthCount()
{
    int32_t months = mPeriod.GetMonthCount();
    for (;;) {
        if (!AskLongById(kPeriodTextList, kTextMonthCount, months))
            return;
        if (months >= 1 && months <= kBilanMaxMonths)
            break;
        Str255 message;
        ShowAlert(CPDialogMinMaxLongTextItem::RangeMessage(1, kBilanMaxMonths, message));
    }
    SetMonthCount(int16_t(months));
}

void VRLCompteBilan::AskPeriodStart()
{
    Str255 text;
    DateToPString(mPeriod.GetStart(), text.GetPtr());
    if (!AskTextById(kPeriodTextList, kTextPeriodStart, text))
        return;
    int32_t date = 0;
    if (PStringToDate(text.GetPtr(), date))
        SetPeriodStart(date);
}

std::vector<int16_t> VRLCompteBilan::GetSelectedCategories()
{
    std::vector<int16_t> ids;
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (selection == nullptr)
        return ids;
    const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    const uint8_t kind = selection->GetKind();
    if (kind != (swapped ? CPTableSelection::kKindColumns : CPTableSelection::kKindRows))
        return ids;
    for (uint32_t index = 1; index <= selection->GetCount(); ++index) {
        CPTableSelectionItem item;
        selection->GetItem(index, item);
        const int16_t line = item.GetLine(kind);
        if (line >= 1 && line <= mRowSet.Count()) {
            const int16_t id = mRowSet.IdAt(line, true);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    }
    return ids;
}

bool VRLCompteBilan::GetSelectedCategorie(int16_t& id)
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (selection == nullptr || selection->GetCount() == 0)
        return false;
    const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    const uint8_t kind = selection->GetKind();
    if (kind != (swapped ? CPTableSelection::kKindColumns : CPTableSelection::kKindRows))
        return false;
    CPTableSelectionItem first;
    selection->GetItem(1, first);
    const int16_t line = first.GetLine(kind);
    if (line < 1 || line > mRowSet.Count())
        return false;
    id = mRowSet.IdAt(line, true);
    return true;
}

bool VRLCompteBilan::HasSelectedCategorie()
{
    int16_t id = 0;
    return GetSelectedCategorie(id);
}

void VRLCompteBilan::EditSelectedCategorie()
{
    int16_t id = 0;
    if (!GetSelectedCategorie(id))
        return;
    Str255 name;
    int16_t position = 0;
    mRowSet.ModifyRecord(id, name, &position);
}

void VRLCompteBilan::RenameSelectedCategorie()
{
    int16_t id = 0;
    if (!GetSelectedCategorie(id))
        return;
    Str255 name;
    mRowSet.GetName(id, name);
    if (!AskTextById(kCategorieTextList, kTextRenamePrompt, name) || name.GetLength() == 0)
        return;
    RenameCategorie(id, name);
}

// The whole category set is asked, not only the typed view: an income category's name given
// to an expense merges the two, so the user is asked first.
void VRLCompteBilan::RenameCategorie(int16_t id, const Str255& name)
{
    CPResourceSet& categories = GetCompte()->GetCategoriesSet();
    const int16_t existing = categories.NameExists(name) ? categories.IdByName(name) : 0;
    if (existing == id)
        return;
    if (existing != 0 && !AskConfirmById(kCategorieTextList, kTextNameExists))
        return;
    GetCompte()->RenameCategorie(id, name);
}

void VRLCompteBilan::MergeSelectedCategories()
{
    const std::vector<int16_t> ids = GetSelectedCategories();
    if (ids.empty())
        return;
    int16_t target = ids.front();
    WindowPosition centred{-1, -1};
    WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
    if (ChooseResourceSetRecord(Str255::FromStringTable(kCategorieTextList, kTextMergeTitle), mRowSet, target,
                                false, position))
        MergeCategories(ids, target);
}

void VRLCompteBilan::MergeCategories(const std::vector<int16_t>& ids, int16_t target)
{
    if (!mRowSet.Exists(target))
        return;
    for (int16_t id : ids) {
        if (id == target || !mRowSet.Exists(id))
            continue;
        GetCompte()->ReplaceCategorie(id, target);
        mRowSet.RemoveRecordById(id);
    }
}

void VRLCompteBilan::DeleteSelectedCategorie()
{
    int16_t id = 0;
    if (!GetSelectedCategorie(id))
        return;
    VRLCompte* compte = GetCompte();
    if (compte->IsCategorieUsed(id)) {
        Str255 text = Str255::FromStringTable(kCategorieTextList, kTextCategorieUsed), name;
        compte->GetFileName(name);
        ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        ShowAlert(text);
        return;
    }
    Str255 text = Str255::FromStringTable(kCategorieTextList, kTextConfirmDelete), name;
    mRowSet.GetName(id, name);
    ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
    if (AskConfirm(text))
        mRowSet.RemoveRecordById(id);
}

void VRLCompteBilan::ShowCategoriesPane()
{
    VRLCompte* compte = GetCompte();
    compte->SetPropertiesPane(kCategoriesPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

void VRLCompteBilan::SortCategories()
{
    mRowSet.Sort();
}

FourCharCode VRLCompteBilan::GetChosenDevise()
{
    VRLListMenuControl* popup = GetDevisePopup();
    if (popup == nullptr || CurrentGroupe == nullptr)
        return GetDevise();
    const int32_t position = popup->GetSelectedItem();
    if (position < 1 || position > CurrentGroupe->GetDevisesSet().Count())
        return 0;
    return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(position)));
}

void VRLCompteBilan::ShowDevise(FourCharCode code)
{
    VRLListMenuControl* popup = GetDevisePopup();
    if (popup != nullptr && CurrentGroupe != nullptr)
        popup->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
}

void VRLCompteBilan::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    VRLModule::SetShownStates(prevu, engage, pointe);
}

void VRLCompteBilan::SetDevise(FourCharCode code)
{
    mPrefs.currency = code;
    VRLModule::SetDevise(code);
    ShowDevise(code);
}

FourCharCode VRLCompteBilan::GetDevise()
{
    return FourCharCode(mPrefs.currency);
}

FourCharCode VRLCompteBilan::GetModuleCode()
{
    return kModuleCodes[mKind];
}

bool VRLCompteBilan::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    auto answer = [&](bool on, int mark = -1) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr && mark >= 0)
            *checked = mark != 0;
        return true;
    };
    static constexpr int32_t kOpenCommands[] = {VRLCompte::kCmdOpenBilan, VRLCompte::kCmdOpenBilanDepenses,
                                                VRLCompte::kCmdOpenBilanRevenus, VRLCompte::kCmdOpenBilanEpargne};
    for (uint8_t kind = 0; kind < 4; ++kind)
        if (command == kOpenCommands[kind]) {
            if (checked != nullptr)
                *checked = kind == mKind && IsWindowActive();
            return VRLCompteModule::FindCommandStatus(command, enabled, checked);
        }
    switch (command) {
    case kCmdBilanEdit:
    case kCmdBilanRename:
    case kCmdBilanMerge:
    case kCmdClear:
        return answer(HasSelectedCategorie());
    case kCmdBilanCategories:
        return answer(GetAccountModuleServices().Offers(VRLAccountModule::kProperties));
    case kCmdBilanSort:
    case kCmdAskPeriodStart:
    case kCmdAskMonthCount:
    case kCmdBilanPrevious:
    case kCmdBilanNext:
    case kCmdDevisesChosen:
        return answer(true);
    case kCmdShowObjectifs:
        return answer(true, GetShowObjectifs() ? 1 : 0);
    default:
        break;
    }
    if (command >= kCmdModeMontants && command <= kCmdModePeriodesN2)
        return answer(true, command - kCmdModeMontants + 1 == GetDisplayMode() ? 1 : 0);
    for (size_t i = 0; i < std::size(kMonthButtons); ++i)
        if (command == kCmdMonths3 + int32_t(i))
            return answer(true, mPeriod.GetMonthCount() == kMonthButtons[i] ? 1 : 0);
    CPTableView* view = GetTableView();
    if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteBilan::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdBilanEdit:
        EditSelectedCategorie();
        return true;
    case kCmdBilanRename:
        RenameSelectedCategorie();
        return true;
    case kCmdBilanMerge:
        MergeSelectedCategories();
        return true;
    case kCmdClear:
        DeleteSelectedCategorie();
        return true;
    case kCmdBilanCategories:
        ShowCategoriesPane();
        return true;
    case kCmdBilanSort:
        SortCategories();
        return true;
    case kCmdAskPeriodStart:
        AskPeriodStart();
        return true;
    case kCmdAskMonthCount:
        AskMonthCount();
        return true;
    case kCmdShowObjectifs:
        SetShowObjectifs(!GetShowObjectifs());
        return true;
    case kCmdBilanPrevious:
        PreviousPeriod();
        return true;
    case kCmdBilanNext:
        NextPeriod();
        return true;
    case kCmdDevisesChosen:
        SetDevise(GetChosenDevise());
        return true;
    default:
        break;
    }
    if (command >= kCmdModeMontants && command <= kCmdModePeriodesN2) {
        SetDisplayMode(int16_t(command - kCmdModeMontants + 1));
        return true;
    }
    for (size_t i = 0; i < std::size(kMonthButtons); ++i)
        if (command == kCmdMonths3 + int32_t(i)) {
            SetMonthCount(int16_t(kMonthButtons[i]));
            return true;
        }
    CPTableView* view = GetTableView();
    if (view != nullptr && view->ObeyCommand(command))
        return true;
    return VRLCompteModule::ObeyCommand(command);
}

void VRLCompteBilan::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLCompteBilan::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawAccountPage(*GetCompte(), GetTableView(), job, page, env, pageRect);
}

VRLCompteBilanCategories::VRLCompteBilanCategories(VRLCompte& compte, uint8_t categorieType)
    : CPSubResourceSet_T<Categorie>(compte.GetCategoriesSet()), mCategorieType(categorieType)
{
}

bool VRLCompteBilanCategories::AcceptRecord(const Str255&, const Categorie& record)
{
    return record.kind == mCategorieType;
}

VRLDizoroDubBilan::VRLDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered)
    : VRLCompteBilanCategoriesHolder(*compte, kind), VRLCompteBilan(compte, kind, mCategories, registered)
{
}

VRLDizoroDubBilan::~VRLDizoroDubBilan() = default;
