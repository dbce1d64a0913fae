/*
 * Copies a group's settings, record sets and user orders into another group and, when a currency
 * is given, makes it the reference currency of the copy. Run fixes the destination and the
 * currency that the later steps share, then goes from settings to sets. The currency work comes
 * last and edits only the destination's records, so the sets must have been copied by then. The
 * source's amounts and currency table are read but not changed.
 */
#include "model/group/VRLUserPrefsCopyMaker.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteCopyMaker.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/FiguresFormulaCurrency.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"

#include <vector>

namespace {

constexpr int16_t kPrefDizorodColumns = 10000;

// One set taking part in the copy. The pointer does not own the set and may be null, in which case
// the set is skipped; `ordered` selects the sets whose order is saved in the source and loaded in
// the destination.
struct CopiedSet {
    CPResourceSet* set;
    bool ordered;
};

// The 18 sets a copy carries, in copy order, with whether their user order travels.
std::vector<CopiedSet> CopiedSets(VRLUserPreferences& group)
{
    VRLUserRecordSets* sets = group.GetRecordSets();
    if (sets == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    // CopyResourceSets calls this for both groups and pairs the two lists by index, so an entry
    // has to keep the same place for source and destination.
    return {{group.GetColorsSet(), true},
            {&group.GetDizorodSet(), true},
            {sets->events.get(), false},
            {&group.GetDevisesSet(), true},
            {sets->categories.get(), true},
            {sets->affectations.get(), true},
            {sets->modes.get(), true},
            {sets->postes.get(), true},
            {sets->postesExtra.get(), false},
            {sets->filters.get(), true},
            {sets->filterSheets.get(), true},
            {sets->selections.get(), true},
            {sets->columns.get(), true},
            {sets->listColumns.get(), true},
            {sets->tablePrefs.get(), false},
            {sets->windowPlacements.get(), false},
            {sets->dialogPositions.get(), false},
            {sets->pageSetups.get(), false}};
}

// Needs the group's record sets to exist. CopyResourceSets calls CopiedSets on both groups
// beforehand, and that raises when they do not.
CPResourceSet& IndexesSet(VRLUserPreferences& group)
{
    return *group.GetRecordSets()->indexes;
}

// Each item of every record of the set through `edit` (true when it changed the item); a record
// is written back when one of its items changed.
template <typename Header, typename Item, typename Set, typename Edit> void EditEveryItem(Set& set, Edit edit)
{
    // Positions and item numbers both start at 1. The id is looked up anew for each position, and
    // the header is written back as it was read.
    for (int16_t position = 1; position <= set.Count(); ++position) {
        const int16_t id = set.IdAt(position, true);
        Header header;
        CPArray_T<Item> items;
        set.ReadRecordWithItems(id, header, items);
        bool changed = false;
        // The edit stands on the left of the `||` on purpose: with `changed` first, the items
        // after the first changed one would be skipped.
        for (uint32_t n = 1; n <= items.GetCount(); ++n)
            changed = items.EditItemAt(n, edit) || changed;
        if (changed)
            set.WriteRecordWithItems(id, header, items);
    }
}

// A budget cell's formula holds 63 characters at most.
constexpr int kBudgetCellFormulaMax = 63;

// Rate per base of a currency; a base of 0 reads as 1 (the rate alone), as the conversions do.
double EffectiveBase(double base)
{
    return base == 0.0 ? 1.0 : base;
}

} // namespace

VRLUserPrefsCopyMaker::VRLUserPrefsCopyMaker(VRLUserPreferences& source, CPDialDialog& progress)
    : mSource(source), mProgress(progress)
{
}

// A currency of 0 asks for a plain copy with no conversion. The destination and currency are set
// before the steps start because the steps read them from the members, and the check on the
// currency comes ahead of the first setting copied.
void VRLUserPrefsCopyMaker::Run(VRLUserPreferences& destination, int32_t currency)
{
    mDestination = &destination;
    destination.SetCopyBeingWritten();
    mCurrency = currency;
    RunCopySteps([this] {
        RequireUsableCurrency();
        CopySettings();
        mProgress.SetProgress(10);
        CopyModuleSettings();
        mProgress.SetProgress(30);
        CopyResourceSets();
        mProgress.SetProgress(70);
        Finish();
        mProgress.SetProgress(100);
    });
}

void VRLUserPrefsCopyMaker::RequireUsableCurrency()
{
    // A new reference worth nothing would divide every rate by 0: refused before any write.
    if (mCurrency == 0)
        return;
    // Only a currency that is found with a rate of exactly 0 is refused here. A code the source
    // does not know gives id 0 and goes through; RebaseDevises deals with it when it reads the new
    // reference.
    const int16_t id = mSource.FindDeviseId(mCurrency);
    Devise devise;
    if (id != 0 && mSource.GetDevisesSet().ReadRecordIfExists(id, &devise, int32_t(sizeof devise)) &&
        devise.rate == 0.0)
        throw CPException(kCopyErrorsList, kTextCopyProblem);
}

void VRLUserPrefsCopyMaker::CopySettings()
{
    VRLUserPreferences& destination = *mDestination;
    destination.SetAmountDecimals(mSource.GetAmountDecimals());
    destination.SetUseThousandsSeparator(mSource.GetUseThousandsSeparator());
    destination.SetNumberFieldOption1(mSource.GetNumberFieldOption1());
    destination.SetNumberFieldOption2(mSource.GetNumberFieldOption2());
    destination.SetNumberFieldOption3(mSource.GetNumberFieldOption3());
    destination.SetQuantityDecimals(mSource.GetQuantityDecimals());
    destination.SetCoursDecimals(mSource.GetCoursDecimals());
    VRLOwnerAddress address{};
    destination.SetAdresse(mSource.GetAdresse(address));
}

void VRLUserPrefsCopyMaker::CopyModuleSettings()
{
    VRLUserPreferences& destination = *mDestination;
    // Each local below is only a buffer: the source fills it and the result goes straight to the
    // destination's setter.
    EuroConverterPrefs euro;
    destination.SetEuroConverterPrefs(mSource.GetEuroConverterPrefs(euro));
    EnvoiSoldesPrefs envoi;
    destination.SetEnvoiSoldesPrefs(mSource.GetEnvoiSoldesPrefs(envoi));
    BackupPrefs backup;
    destination.SetBackupPrefs(mSource.GetBackupPrefs(backup));
    GraphOptions graph;
    destination.SetGraphOptions(mSource.GetGraphOptions(graph));
    DizorodPrefs dizorod;
    destination.SetDizorodPrefs(mSource.GetDizorodPrefs(dizorod));
    SoldesPrefs soldes;
    destination.SetSoldesPrefs(mSource.GetSoldesPrefs(soldes));
    for (int32_t kind = 0; kind < 4; ++kind) {
        BilanPrefs bilan;
        destination.SetBilanPrefs(kind, mSource.GetBilanPrefs(kind, bilan));
    }
    BilanCroisePrefs croise;
    destination.SetBilanCroisePrefs(mSource.GetBilanCroisePrefs(croise));
    AffectationsPrefs affectations;
    destination.SetAffectationsPrefs(mSource.GetAffectationsPrefs(affectations));
    FiltresPrefs filtres;
    destination.SetFiltresPrefs(mSource.GetFiltresPrefs(filtres));
    TresorPrefs tresor;
    destination.SetTresorPrefs(mSource.GetTresorPrefs(tresor));
    TitresPrefs titres;
    destination.SetTitresPrefs(mSource.GetTitresPrefs(titres));
    BudgetPrefs budget;
    destination.SetBudgetPrefs(mSource.GetBudgetPrefs(budget));
    EcheancierPrefs echeancier;
    destination.SetEcheancierPrefs(mSource.GetEcheancierPrefs(echeancier));
    LivreDizorodPrefs livre;
    destination.SetLivreDizorodPrefs(mSource.GetLivreDizorodPrefs(livre));
    CPResourceSet& preferences = mSource.GetPreferencesSet();
    // Copied as a raw record, and only when the source holds one; otherwise the destination's is
    // left alone.
    if (preferences.Exists(kPrefDizorodColumns))
        preferences.CopyRecordTo(kPrefDizorodColumns, destination.GetPreferencesSet());
}

void VRLUserPrefsCopyMaker::CopyResourceSets()
{
    const std::vector<CopiedSet> sources = CopiedSets(mSource);
    const std::vector<CopiedSet> targets = CopiedSets(*mDestination);
    for (size_t n = 0; n < sources.size(); ++n)
        if (sources[n].set != nullptr && targets[n].set != nullptr)
            CopyResourceSetOrFail(*sources[n].set, *targets[n].set);
    // The user orders travel through the HIER set.
    for (const CopiedSet& source : sources)
        if (source.ordered && source.set != nullptr)
            source.set->SaveOrder();
    // This copy has to stand between the two loops. Made before the orders are saved, it would
    // carry outdated ones; made after they are loaded, the destination would have read its own
    // former orders.
    CopyResourceSetOrFail(IndexesSet(mSource), IndexesSet(*mDestination));
    for (const CopiedSet& target : targets)
        if (target.ordered && target.set != nullptr)
            target.set->LoadOrder();
    if (mCurrency == 0)
        return;
    // The currency table is rebased before the amounts are converted, because ConvertAmount
    // converts through the destination and counts on its table already being in the new reference.
    RebaseDevises();
    ConvertAmounts();
}

void VRLUserPrefsCopyMaker::RebaseDevises()
{
    CPResourceSet& devises = mDestination->GetDevisesSet();
    // The id is looked up in the source but used in the destination, which works because the
    // currency records have just been copied across under their ids.
    const int16_t newId = mSource.FindDeviseId(mCurrency);
    Devise reference;
    devises.ReadRecord(newId, &reference, int32_t(sizeof reference)); // code 1 for an unknown currency
    // Rate and base of the new reference are kept aside, since the loop overwrites that record
    // with 1 and 1 and the currencies after it still need the old values.
    const double referenceRate = reference.rate;
    const double referenceBase = EffectiveBase(reference.base);
    const int16_t count = devises.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = devises.IdAt(position, true);
        Devise devise;
        devises.ReadRecord(id, &devise, int32_t(sizeof devise));
        const double rate = devise.rate;
        const double base = EffectiveBase(devise.base);
        if (id == newId) {
            devise.rate = 1.0;
            devise.base = 1.0;
        } else if (base >= referenceBase) {
            // With a reference of 2 per 1, a currency at 10 per 100 becomes 5 per 100: the rate is
            // divided by 2 and the base by 1.
            devise.rate = rate / referenceRate;
            devise.base = base / referenceBase;
        } else {
            // Dividing the bases would give less than 1 here, so the ratio moves into the rate.
            // With a reference of 50 per 100, a currency at 2 per 1 becomes 2 / 50 * 100 = 4 per
            // 1.
            devise.rate = rate / referenceRate * (referenceBase / base);
            devise.base = 1.0;
        }
        devises.WriteRecord(id, &devise, int32_t(sizeof devise));
    }
    if (newId == kReferenceDeviseId)
        return;
    // The new reference takes id 1, the former one the new reference's id; the names follow, a
    // temporary name keeping them unique on the way, and so do the accounts' currencies.
    Devise former;
    Devise chosen;
    Str255 formerName;
    Str255 chosenName;
    // Both records and both names are read before either is written, as each id is about to
    // receive what the other holds.
    devises.ReadRecord(kReferenceDeviseId, &former, int32_t(sizeof former));
    devises.GetName(kReferenceDeviseId, formerName);
    devises.ReadRecord(newId, &chosen, int32_t(sizeof chosen));
    devises.GetName(newId, chosenName);
    Str255 temporary = Str255::FromStringTable(kGroupeCopyTextsList, kTextTempDeviseName);
    devises.RenameRecord(newId, temporary);
    devises.WriteRecord(kReferenceDeviseId, &chosen, int32_t(sizeof chosen));
    devises.RenameRecord(kReferenceDeviseId, chosenName);
    devises.WriteRecord(newId, &former, int32_t(sizeof former));
    devises.RenameRecord(newId, formerName);
    // A swap needs a third value. With a new reference of id 5, accounts on 1 go to -1, those on 5
    // go to 1, then those on -1 go to 5. Moving 1 straight to 5 would mix both groups of accounts,
    // and the next step would send them all to 1.
    constexpr int16_t kSwapId = -1;
    mDestination->RepointCompteDevises(kReferenceDeviseId, kSwapId);
    mDestination->RepointCompteDevises(newId, kReferenceDeviseId);
    mDestination->RepointCompteDevises(kSwapId, newId);
}

void VRLUserPrefsCopyMaker::ConvertAmounts()
{
    ConvertObjectives<Categorie>(mDestination->GetCategoriesSet());
    ConvertObjectives<Affectation>(mDestination->GetAffectationsSet());
    // The edit always answers true, so each budget line that has items is written back, even where
    // an amount stays the same.
    EditEveryItem<Poste, BudgetItem>(mDestination->GetPostesSet(), [this](BudgetItem& item) {
        item.amount = ConvertAmount(item.amount);
        return true;
    });
    ConvertBudgetFormulas();
}

void VRLUserPrefsCopyMaker::ConvertBudgetFormulas()
{
    EditEveryItem<PosteExtra, PosteExtraItem>(
        mDestination->GetPostesExtraSet(), [this](PosteExtraItem& item) {
            const Str255 formula = PosteExtraItemFormula(item);
            const Str255 converted = ConvertedBudgetFormula(formula);
            // An unchanged text reports no change, so a record whose formulas all stay as they
            // were is not rewritten.
            if (converted.View() == formula.View())
                return false;
            // The item is rebuilt whole from its own month and year, so the new formula stays in
            // the same budget cell.
            item = MakePosteExtraItem(int16_t(PosteExtraItemMonth(item)), int16_t(PosteExtraItemYear(item)),
                                      converted);
            return true;
        });
}

// Tries three ways in turn: a plain amount is converted as a number, a formula is rewritten in the
// new currency, and one that cannot be rewritten gives way to its converted result. The decimals
// are the source's, which CopySettings has also given to the destination.
Str255 VRLUserPrefsCopyMaker::ConvertedBudgetFormula(const Str255& formula)
{
    // Functions and currencies count in whatever currency the formula is read in: kept as they are.
    double value = 0.0;
    if (!FiguresFormulaValue(formula, value))
        return formula;
    const int16_t decimals = mSource.GetAmountDecimals();
    const auto amountText = [&](double amount) {
        Str255 text;
        NumberToPString(amount, text.GetPtr(), uint16_t(decimals), false);
        return text;
    };
    // Tested before the rewriting, so that a cell holding just a number still holds just a number
    // afterwards.
    const TypedAmount amount = ReadTypedAmount(formula.View(), uint16_t(decimals));
    if (amount.IsRead())
        return amountText(ConvertAmount(amount.value));
    Str255 converted;
    if (FiguresFormulaInCurrency(mSource, formula, mSource.GetReferenceDeviseCode(), mCurrency,
                                 kBudgetCellFormulaMax, converted))
        return converted;
    // Too long once converted: the amount it gives, converted as the cell's.
    return amountText(ConvertAmount(RoundConvertedAmount(value, decimals)));
}

// Serves the record types that have an `objective`; each record is read whole and written back
// whole, so its other fields are kept.
template <typename Record> void VRLUserPrefsCopyMaker::ConvertObjectives(CPResourceSet& set)
{
    for (int16_t position = 1; position <= set.Count(); ++position) {
        const int16_t id = set.IdAt(position, true);
        Record record;
        set.ReadRecord(id, &record, int32_t(sizeof record));
        record.objective = ConvertAmount(record.objective);
        set.WriteRecord(id, &record, int32_t(sizeof record));
    }
}

double VRLUserPrefsCopyMaker::ConvertAmount(double amount)
{
    // The source is asked for the old reference because the destination's has already been
    // replaced by the time amounts are converted. Without a target currency, or when it is the
    // source's own reference, the amount comes back untouched.
    const int32_t sourceReference = mSource.GetReferenceDeviseCode();
    if (mCurrency == 0 || mDestination == nullptr || sourceReference == mCurrency)
        return amount;
    return mDestination->ConvertToReference(sourceReference, amount);
}
