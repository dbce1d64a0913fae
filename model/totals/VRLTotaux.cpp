/*
 * Keeps running totals of an account's operations and split lines, as monthly cells for
 * categories, budget lines and filters and as treasury curves, and answers month-range queries on
 * them. Update walks the account and feeds AddOperation and AddSousOperation, which pass amounts
 * to the Accumulate methods; later edits take the old amount out and put the new one in. A
 * dimension receives amounts only once it is marked maintained, which the Enable methods do while
 * emptying it. Categories and filters can also carry converted cells, filled by KeepConverted and
 * then updated beside the account's own. Array positions start at 1.
 */
#include "model/totals/VRLTotaux.h"

#include "foundation/CPResourceSet.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/totals/CriteriaMatching.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/SortedCells.h"
#include "model/totals/TresorCurves.h"
#include "model/totals/VRLSelectionMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPurgeEpsilon = 0.0001;

double Net(const OperationRecord& operation)
{
    return operation.amount - operation.tvaAmount;
}

// What the operation itself still contributes once its split lines have taken their net share.
// With amount 100, VAT 20, split sum 30 and split VAT 5 this gives (100 - 30) - (20 - 5) = 55,
// which is the operation's net of 80 less the lines' net of 25.
double Rest(const OperationRecord& operation)
{
    return (operation.amount - operation.splitSum) - (operation.tvaAmount - operation.splitTvaSum);
}

double Net(const SousOperationRecord& splitLine)
{
    return splitLine.amount - splitLine.tvaAmount;
}

bool IsLive(const OperationRecord& operation)
{
    return operation.header.flag == kBlockLive;
}

bool IsLive(const SousOperationRecord& splitLine)
{
    return splitLine.header.flag == kBlockLive;
}

// Zero counts as income. Callers judge the record's own amount with this, not the signed amount
// they are adding.
bool IsIncome(double amount)
{
    return amount >= 0.0;
}

// A pointed date of zero means none, and the operation's date is used instead. Only the titre
// totals are dated this way; category, budget and filter cells take operation.date.
int32_t EffectiveDate(const OperationRecord& operation)
{
    return operation.pointedDate != 0 ? operation.pointedDate.Stored() : operation.date.Stored();
}

// Orders cells by key, then year, then month. The months of one key therefore lie side by side in
// time order, which CellRow relies on to read a whole range after a single search.
int32_t CompareCells(const CatTotalItem* key, const CatTotalItem* item, int32_t, void*)
{
    if (key->key != item->key)
        return key->key < item->key ? -1 : 1;
    if (key->year != item->year)
        return key->year < item->year ? -1 : 1;
    if (key->month != item->month)
        return key->month < item->month ? -1 : 1;
    return 0;
}

int32_t CompareMonths(const FiltreTotalItem* key, const FiltreTotalItem* item, int32_t, void*)
{
    if (key->year != item->year)
        return key->year < item->year ? -1 : 1;
    if (key->month != item->month)
        return key->month < item->month ? -1 : 1;
    return 0;
}

// Each of the six amounts has to be within the tolerance by itself. A cell holding 50 in one and
// -50 in another sums to zero but still carries data, so it does not count as empty.
bool NearZero(const ExtMontantSet& amounts)
{
    const double values[6] = {amounts.first.prevu,  amounts.first.engage,  amounts.first.pointe,
                              amounts.second.prevu, amounts.second.engage, amounts.second.pointe};
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return v > -kPurgeEpsilon && v < kPurgeEpsilon; });
}

// Changes both arguments in place: 12/2023 becomes month 13, which wraps to 1/2024.
void NextMonth(uint16_t& month, uint16_t& year)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

// The end month is included. A start later than the end is refused at once, so the loops built on
// this run zero times and give an empty list.
bool MonthNotAfter(uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear)
{
    return year < toYear || (year == toYear && month <= toMonth);
}

// A row of cells of one key from a sorted cell array.
template <typename Cell, typename MakeKey, typename Compare>
int32_t CellRow(const CPArray_T<Cell>* cells, MakeKey makeKey, Compare compare, uint16_t month, uint16_t year,
                uint16_t toMonth, uint16_t toYear, CPArray_T<Cell>& list, ExtMontantSet& sum)
{
    list.RemoveAll();
    sum.Clear();
    int32_t position = 0;
    bool found = false;
    const Cell start = makeKey(month, year);
    // One search places the first month, and position then moves forward with the loop. With cells
    // for 1/2024 and 3/2024 and a range from January to March, January matches and advances
    // position, February meets March's cell and stays empty, and March matches: three entries, two
    // of them summed.
    const bool usable =
        cells != nullptr && cells->FindSortedPosition(start, nullptr, compare, &position, &found);
    // Past the last item, so that without a usable start the row still has one entry for each
    // month, all of them empty.
    if (!usable)
        position = cells != nullptr ? int32_t(cells->GetCount()) + 1 : 1;
    // Remains 0 when the range holds no month.
    int32_t last = 0;
    for (; MonthNotAfter(month, year, toMonth, toYear); NextMonth(month, year)) {
        Cell cell = makeKey(month, year);
        if (cells != nullptr && position <= int32_t(cells->GetCount())) {
            const Cell next = cells->GetItem(uint32_t(position));
            if (compare(&cell, &next, position, nullptr) == 0) {
                cell = next;
                const ExtMontantSet amounts = next.amounts;
                sum = ExtMontantSet::Sum(sum, amounts);
                // Advanced only on a match: a cell of a later month has to wait until the loop
                // reaches that month, or it would be skipped.
                ++position;
            }
        }
        list.AppendItem(cell, &last);
    }
    return last;
}

} // namespace

// Selects one dimension by its number. Numbers 8 and 9 can be selected but have no maintained
// flag, so IsMaintained answers false for them; any other unknown number leaves the set as
// constructed.
TotauxDimensions TotauxDimensions::Only(int16_t dimension)
{
    TotauxDimensions dims;
    switch (dimension) {
    case kDimTresor:
        dims.tresor = true;
        break;
    case kDimCategories:
        dims.categories = true;
        break;
    case kDimFiltres:
        dims.filtres = true;
        break;
    case kDimTitres:
        dims.titres = true;
        break;
    case kDimPostes:
        dims.postes = true;
        break;
    case kDimTiers:
        dims.tiers = true;
        break;
    case kDimAffaires:
        dims.affaires = true;
        break;
    case 8:
        dims.dim8 = true;
        break;
    case 9:
        dims.dim9 = true;
        break;
    default:
        break;
    }
    return dims;
}

VRLTotaux::VRLTotaux()
{
    mTitresTotal.id = 0;
}

VRLTotaux::~VRLTotaux()
{
    FreeFiltreItems();
    // MatchContext creates the context on first use, so it may still be null here, which delete
    // accepts.
    delete mContext;
}

bool VRLTotaux::IsMaintained(int16_t dimension) const
{
    // Dimensions are numbered from 1 and the flags from 0, so the range test has to come before
    // the index. Numbers outside 1 to 7 read as not maintained, and SetMaintained ignores them.
    return dimension >= 1 && dimension <= 7 && mMaintained[dimension - 1];
}

void VRLTotaux::SetMaintained(int16_t dimension, bool on)
{
    if (dimension >= 1 && dimension <= 7)
        mMaintained[dimension - 1] = on;
}

// ---- accumulation -------------------------------------------------------------------------

class VRLTotaux::LinesConvertedScope {
public:
    // Makes one operation's line-by-line conversion available to ConvertedForCells while the scope
    // lives. The former value is saved first and put back on exit, exceptions included, because
    // scopes nest: AddOperation opens one and AddOperationToFiltres opens another inside it.
    LinesConvertedScope(VRLTotaux& totals, VRLCompte* account, const OperationRecord& operation)
        : mTotals(totals), mSaved(totals.mLinesConverted)
    {
        mTotals.mLinesConverted = mTotals.ConvertedByLines(account, operation);
    }
    ~LinesConvertedScope() { mTotals.mLinesConverted = mSaved; }
    LinesConvertedScope(const LinesConvertedScope&) = delete;
    LinesConvertedScope& operator=(const LinesConvertedScope&) = delete;

private:
    VRLTotaux& mTotals;
    LinesConverted mSaved;
};

// Works out what the operation's net and full amount become when it is converted together with its
// split lines. When it has no lines, or no converted cells are kept, given is not set and the
// lines are not read; ConvertedForCells then converts the plain amount.
VRLTotaux::LinesConverted VRLTotaux::ConvertedByLines(VRLCompte* account, const OperationRecord& operation)
{
    LinesConverted converted;
    if (account == nullptr || operation.splitCount <= 0 ||
        (!mConvertedCategoriesKept.kept && !mConvertedFiltresKept.kept))
        return converted;
    std::vector<SousOperationRecord> lines;
    ReadSplitLines(*account, operation, lines);
    converted.given = true;
    converted.net = Net(operation);
    converted.amount = operation.amount;
    OperationRecord copy = operation;
    ConvertRecordAmounts(copy, {mConvertedCategoriesKept.rate, mConvertedCategoriesKept.decimals}, lines);
    converted.convertedNet = Net(copy);
    // The copy is taken afresh because the first conversion has already changed it; the second one
    // has its own rate and must start from the account's amounts.
    copy = operation;
    ConvertRecordAmounts(copy, {mConvertedFiltresKept.rate, mConvertedFiltresKept.decimals}, lines);
    converted.convertedAmount = copy.amount;
    return converted;
}

// The exact comparison holds because callers pass the same value computed from the same record, or
// its negation. If a net of 80 converts by lines to 87.01, adding passes 80 and gets 87.01, and
// removing passes -80 and gets -87.01, so the cell returns to where it was. Other amounts, such as
// a split line's, are converted by themselves.
double VRLTotaux::ConvertedForCells(const ConvertedCells& cells, double amount, double own, double converted) const
{
    if (mLinesConverted.given && amount != 0.0) {
        if (amount == own)
            return converted;
        if (amount == -own)
            return -converted;
    }
    return cells.Convert(amount);
}

// Adds one signed amount to the cell of its key, year and month. A zero amount returns first, so
// it neither creates a cell nor sends a message. The running total is optional: callers whose
// cells have none pass null.
void VRLTotaux::Accumulate(CPArray_T<CatTotalItem>& cells, SortedCellHints& hints, ExtMontantSet* total,
                           int32_t message, uint8_t state, int16_t key, int32_t date, uint16_t month,
                           bool income, double amount, bool batch)
{
    if (amount == 0.0)
        return;
    CatTotalItem cell{};
    cell.month = month;
    // The year is worked out from the month and the date together, since the month a record is
    // counted in can differ from the month of its date.
    cell.year = uint16_t(MonthOffset(month, date));
    cell.key = key;
    // The key goes through uint16_t so that a negative one stays within 16 bits as a hint index:
    // -1 becomes 65535, not 4294967295.
    AddToSortedCell(cells, cell, &CompareCells, state, amount, income, &hints, uint32_t(uint16_t(key)));
    if (total != nullptr)
        total->AddAtState(state, amount, income);
    if (!batch) {
        // Sent once the cell and the total are up to date, so a listener that reads them back gets
        // the new figures. The parameter lives on this stack frame and must not be kept by the
        // listener.
        TotauxCellKey param{int16_t(cell.month), int16_t(cell.year), key};
        Broadcast(kMsgClassTotaux, message, &param);
    }
}

// The converted cells get no running total, because mCategoriesTotal sums amounts in the account's
// own currency. mConvertedPaused holds them back except during a fill meant for them alone.
void VRLTotaux::AccumulateCategorie(VRLCompte*, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                    bool income, double amount, bool batch)
{
    // The converted cell first: the account's own cell announces the change to readers of both.
    if (mConvertedCategoriesKept.kept && (!mConvertedPaused || mConvertedOnly))
        Accumulate(mConvertedCategories, mConvertedHints, nullptr, kMsgTotauxCategorie, state, key, date,
                   month, income,
                   ConvertedForCells(mConvertedCategoriesKept, amount, mLinesConverted.net,
                                     mLinesConverted.convertedNet),
                   true);
    // While KeepConverted replays the account, the account's own cells already hold these amounts;
    // going on would count them twice.
    if (mConvertedOnly)
        return;
    Accumulate(mCategories, mCellHints[0], &mCategoriesTotal, kMsgTotauxCategorie, state, key, date, month,
               income, amount, batch);
}

// Answers 0 when there is no budget set, for category 0 and for a category without a parent.
// AccumulatePoste drops the amount in those cases, so such amounts appear in no budget cell.
int16_t VRLTotaux::PosteOfCategorie(int16_t key)
{
    VRLUserPostesSet* postes = GetPostesSet();
    int16_t poste = 0;
    if (postes == nullptr || key == 0 || !postes->FindParent(key, poste))
        return 0;
    return poste;
}

// The budget line is looked up at the time of the call, not stored with the amount. If a category
// changed parent in between, a removal would hit another line than the addition did, which is why
// ListenToMessage empties these cells after a move.
void VRLTotaux::AccumulatePoste(VRLCompte*, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                bool income, double amount, bool batch)
{
    if (amount == 0.0)
        return;
    const int16_t poste = PosteOfCategorie(key);
    if (poste == 0)
        return;
    Accumulate(mPostes, mCellHints[1], nullptr, kMsgTotauxPoste, state, poste, date, month, income, amount,
               batch);
}

void VRLTotaux::AccumulateTiers(VRLCompte*, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                bool income, double amount, bool batch)
{
    Accumulate(mTiers, mCellHints[2], &mTiersTotal, kMsgTotauxTiers, state, key, date, month, income, amount,
               batch);
}

void VRLTotaux::AccumulateAffaire(VRLCompte*, uint8_t state, int16_t key, int32_t date, uint16_t month,
                                  bool income, double amount, bool batch)
{
    Accumulate(mAffaires, mCellHints[3], &mAffairesTotal, kMsgTotauxAffaire, state, key, date, month, income,
               amount, batch);
}

void VRLTotaux::AddToTresor(const OperationRecord& operation, bool batch)
{
    TresorCurves{mBank, mReal, mFinal}.Add(operation, batch);
}

void VRLTotaux::RemoveFromTresor(const OperationRecord& operation)
{
    TresorCurves{mBank, mReal, mFinal}.Remove(operation);
}

void VRLTotaux::MoveInTresor(const OperationRecord* previous, const OperationRecord* current)
{
    TresorCurves{mBank, mReal, mFinal}.Move(previous, current);
}

// Categories and budget lines take the net amount, filters and titres the full one. An operation
// of -120 with VAT of -20 gives -100 to its category and -120 to a matching filter, both on the
// expense side. The whole amount goes under the operation's own category; AddSousOperation shifts
// the share of each split line afterwards.
void VRLTotaux::AddOperation(VRLCompte* account, const OperationRecord& operation,
                             const TotauxDimensions& dims, bool batch, bool pendingOnly)
{
    const LinesConvertedScope converted(*this, account, operation);
    const bool income = IsIncome(operation.amount);
    if (dims.categories && IsMaintained(kDimCategories))
        AccumulateCategorie(account, operation.state, operation.categoryId, operation.date.Stored(),
                            operation.month, income, Net(operation), batch);
    if (dims.postes && IsMaintained(kDimPostes))
        AccumulatePoste(account, operation.state, operation.categoryId, operation.date.Stored(),
                        operation.month, income, Net(operation), batch);
    if (dims.filtres && IsMaintained(kDimFiltres))
        AddOperationToFiltres(account, operation, batch, pendingOnly);
    if (dims.tresor && IsMaintained(kDimTresor)) {
        AddToTresor(operation, batch);
        if (!batch)
            Broadcast(kMsgClassTotaux, kMsgTotauxTresor);
    }
    if (dims.titres && IsMaintained(kDimTitres) && operation.isTitre != 0)
        AccumulateTitreOperation(account, operation.titreId, EffectiveDate(operation), operation.state,
                                 income, operation.quantity, operation.amount, batch);
}

void VRLTotaux::ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                                const OperationRecord& current, const TotauxDimensions& dims)
{
    // Split lines take their operation's state and date, and a filter that searches split lines
    // tests them with every field of their operation: when these can change, the lines are
    // taken out under the previous record and put back under the new one, as a rebuild would
    // find them. Otherwise only the operation's rest moves, when its split sums are exact (and
    // no converted cells are kept, where each line converts on its own).
    const bool hasLines = previous.splitCount > 0 || current.splitCount > 0;
    // Without an account the lines cannot be read, so a null account rules out moving them before
    // anything else is tested.
    const bool linesMove =
        account != nullptr &&
        (previous.state != current.state || previous.date != current.date ||
         IsLive(previous) != IsLive(current) || (hasLines && (!SplitSumsAreExact() || mConvertedCategoriesKept.kept)));
    TotauxDimensions lineDims = dims;
    lineDims.categories = dims.categories && linesMove;
    lineDims.postes = dims.postes && linesMove;
    // Decided apart from linesMove: even a change that leaves state, date and sums alone may alter
    // whether a line's filter matches, so the lines are retaken whenever some filter searches
    // them.
    lineDims.filtres =
        account != nullptr && dims.filtres && IsMaintained(kDimFiltres) && HasSplitLineFiltres();
    std::vector<SousOperationRecord> previousLines;
    std::vector<SousOperationRecord> currentLines;
    if (lineDims.categories || lineDims.postes || lineDims.filtres) {
        if (IsLive(previous) && previous.splitCount > 0)
            ReadSplitLines(*account, previous, previousLines);
        if (IsLive(current) && current.splitCount > 0) {
            // The same operation has the same lines, so those read for the previous record serve
            // for the new one without a second pass over the account.
            if (current.header.number == previous.header.number && !previousLines.empty())
                currentLines = previousLines;
            else
                ReadSplitLines(*account, current, currentLines);
        }
    }
    // Take an amount going from 100 to 120 with one line of 30 and no VAT. Removing the line
    // brings the operation's category from 70 back to 100, the whole net of 100 goes out and 120
    // comes in, and putting the line back leaves 90. When the lines stay in place, the rests do
    // the same work: -70 and +90.
    for (const SousOperationRecord& line : previousLines)
        RemoveSousOperation(account, previous, line, lineDims);
    ModifyOperationAmounts(account, previous, current, dims, lineDims.categories);
    for (const SousOperationRecord& line : currentLines)
        AddSousOperation(account, current, line, lineDims, false, false);
}

// wholeNet says what the operation's category holds at this point: the whole net when
// ModifyOperation has just taken the split lines out, or only the rest when the lines were left in
// place. Using the wrong one would leave the lines' share in the cell or take it out twice.
void VRLTotaux::ModifyOperationAmounts(VRLCompte* account, const OperationRecord& previous,
                                       const OperationRecord& current, const TotauxDimensions& dims,
                                       bool wholeNet)
{
    const bool previousLive = IsLive(previous);
    const bool currentLive = IsLive(current);
    const bool previousIncome = IsIncome(previous.amount);
    const bool currentIncome = IsIncome(current.amount);
    const double previousAmount = wholeNet ? Net(previous) : Rest(previous);
    const double currentAmount = wholeNet ? Net(current) : Rest(current);
    // Categories and budget lines: the previous record's amount out, the new one's in.
    const auto move = [&](auto step) {
        // Each record opens its own scope because the converted value depends on that record's
        // amounts and lines. A record that is not live is skipped, so a deletion made through a
        // modification only takes out, and a restored operation only puts in.
        if (previousLive) {
            const LinesConvertedScope converted(*this, account, previous);
            (this->*step)(account, previous.state, previous.categoryId, previous.date.Stored(),
                          previous.month, previousIncome, -previousAmount, false);
        }
        if (currentLive) {
            const LinesConvertedScope converted(*this, account, current);
            (this->*step)(account, current.state, current.categoryId, current.date.Stored(), current.month,
                          currentIncome, currentAmount, false);
        }
    };
    if (dims.categories && IsMaintained(kDimCategories))
        move(&VRLTotaux::AccumulateCategorie);
    if (dims.postes && IsMaintained(kDimPostes))
        move(&VRLTotaux::AccumulatePoste);
    if (dims.filtres && IsMaintained(kDimFiltres))
        ModifyOperationInFiltres(account, previous, current);
    if (dims.tresor && IsMaintained(kDimTresor)) {
        // A null pointer stands for a side that does not count, so one call covers a change, a
        // deletion and a restoration.
        MoveInTresor(previousLive ? &previous : nullptr, currentLive ? &current : nullptr);
        Broadcast(kMsgClassTotaux, kMsgTotauxTresor);
    }
    if (dims.titres && IsMaintained(kDimTitres)) {
        if (previousLive && previous.isTitre != 0)
            AccumulateTitreOperation(account, previous.titreId, EffectiveDate(previous), previous.state,
                                     previousIncome, -previous.quantity, -previous.amount, false);
        if (currentLive && current.isTitre != 0)
            AccumulateTitreOperation(account, current.titreId, EffectiveDate(current), current.state,
                                     currentIncome, current.quantity, current.amount, false);
    }
}

// Repeats AddOperation with the amounts negated, while income still comes from the unchanged
// record. An expense of -100 is taken out by adding +100 to the expense side; judged by the sign
// of +100, it would leave the expense standing and create an income. The split lines are not
// handled here and have to be removed by separate calls.
void VRLTotaux::RemoveOperation(VRLCompte* account, const OperationRecord& operation,
                                const TotauxDimensions& dims)
{
    const LinesConvertedScope converted(*this, account, operation);
    const bool income = IsIncome(operation.amount);
    if (dims.categories && IsMaintained(kDimCategories))
        AccumulateCategorie(account, operation.state, operation.categoryId, operation.date.Stored(),
                            operation.month, income, -Net(operation), false);
    if (dims.postes && IsMaintained(kDimPostes))
        AccumulatePoste(account, operation.state, operation.categoryId, operation.date.Stored(),
                        operation.month, income, -Net(operation), false);
    if (dims.filtres && IsMaintained(kDimFiltres))
        RemoveOperationFromFiltres(account, operation);
    if (dims.tresor && IsMaintained(kDimTresor)) {
        RemoveFromTresor(operation);
        Broadcast(kMsgClassTotaux, kMsgTotauxTresor);
    }
    if (dims.titres && IsMaintained(kDimTitres) && operation.isTitre != 0)
        AccumulateTitreOperation(account, operation.titreId, EffectiveDate(operation), operation.state,
                                 income, -operation.quantity, -operation.amount, false);
}

// Moves the line's net from the operation's category to the line's, assuming AddOperation has
// already counted the whole operation. An operation of 100 in category 4 with a line of 30 in
// category 9 ends as 70 and 30, and the overall sum does not change. The line's cell takes state
// and date from the operation but month and sign from the line.
void VRLTotaux::AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                 const SousOperationRecord& splitLine, const TotauxDimensions& dims,
                                 bool batch, bool pendingOnly)
{
    const bool parentIncome = IsIncome(operation.amount);
    const bool income = IsIncome(splitLine.amount);
    const double net = Net(splitLine);
    if (dims.categories && IsMaintained(kDimCategories)) {
        AccumulateCategorie(account, operation.state, operation.categoryId, operation.date.Stored(),
                            operation.month, parentIncome, -net, batch);
        AccumulateCategorie(account, operation.state, splitLine.categoryId, operation.date.Stored(),
                            splitLine.month, income, net, batch);
    }
    if (dims.postes && IsMaintained(kDimPostes)) {
        AccumulatePoste(account, operation.state, operation.categoryId, operation.date.Stored(),
                        operation.month, parentIncome, -net, false);
        AccumulatePoste(account, operation.state, splitLine.categoryId, operation.date.Stored(),
                        splitLine.month, income, net, false);
    }
    if (dims.filtres && IsMaintained(kDimFiltres))
        AddSousOperationToFiltres(account, operation, splitLine, batch, pendingOnly);
}

void VRLTotaux::ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                                    const SousOperationRecord& previous, const SousOperationRecord& current,
                                    const TotauxDimensions& dims)
{
    // A split line marked deleted through a modification leaves the totals as a deletion does;
    // the lines of a deleted operation count nowhere.
    if (!IsLive(operation))
        return;
    // Taking the old line out entirely and then adding the new one covers a change of category,
    // month, sign or amount without comparing the fields.
    if (IsLive(previous))
        RemoveSousOperation(account, operation, previous, dims);
    if (IsLive(current))
        AddSousOperation(account, operation, current, dims, false, false);
}

// Gives the line's net back to the operation's category and takes it out of the line's. Both
// records must be as they were when the line was added, since state, date, month and category
// select the cells; with changed values other cells would be altered.
void VRLTotaux::RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                    const SousOperationRecord& splitLine, const TotauxDimensions& dims)
{
    const bool parentIncome = IsIncome(operation.amount);
    const bool income = IsIncome(splitLine.amount);
    const double net = Net(splitLine);
    if (dims.categories && IsMaintained(kDimCategories)) {
        AccumulateCategorie(account, operation.state, operation.categoryId, operation.date.Stored(),
                            operation.month, parentIncome, net, false);
        AccumulateCategorie(account, operation.state, splitLine.categoryId, operation.date.Stored(),
                            splitLine.month, income, -net, false);
    }
    if (dims.postes && IsMaintained(kDimPostes)) {
        AccumulatePoste(account, operation.state, operation.categoryId, operation.date.Stored(),
                        operation.month, parentIncome, net, false);
        AccumulatePoste(account, operation.state, splitLine.categoryId, operation.date.Stored(),
                        splitLine.month, income, -net, false);
    }
    if (dims.filtres && IsMaintained(kDimFiltres))
        RemoveSousOperationFromFiltres(account, operation, splitLine);
}

// ---- filters ------------------------------------------------------------------------------

const CriteriaMatchContext& VRLTotaux::MatchContext(VRLCompte* account)
{
    if (mContext == nullptr)
        mContext = new CriteriaMatchContext();
    // The sets are fetched again at each call, but the split-line lookup is rebuilt only for
    // another account, because it captures that account's pointer. The account therefore has to
    // stay alive while the returned context is used for matching. The reference is to an object
    // shared by all calls, not to a private copy.
    mContext->categories = GetCategoriesSet();
    mContext->affectations = GetAffectationsSet();
    mContext->modes = GetModesSet();
    if (mContextAccount != account || !mContext->findSplitLine) {
        mContextAccount = account;
        if (account == nullptr) {
            mContext->findSplitLine = nullptr;
        } else {
            // Walks the operation's split lines until the visitor accepts one, and answers whether
            // that happened. Matching can thus ask about the lines without loading them all.
            mContext->findSplitLine = [account](const OperationRecord& operation,
                                                const CriteriaMatchContext::SplitLineVisit& visit) {
                SousOperationRecord splitLine;
                int32_t position = 0;
                for (bool more = account->GetFirstSousOperation(operation.header.number, splitLine, position);
                     more; more = account->GetNextSousOperation(operation.header.number, splitLine, position))
                    if (visit(splitLine))
                        return true;
                return false;
            };
        }
    }
    return *mContext;
}

// With pendingOnly, only the items built since the last ResetFiltreItems are fed. This lets the
// account be replayed for a new filter without counting its operations a second time in the
// others.
void VRLTotaux::AddOperationToFiltres(VRLCompte* account, const OperationRecord& operation, bool batch,
                                      bool pendingOnly)
{
    const uint32_t count = mFiltres.GetCount();
    if (count == 0)
        return;
    const CriteriaMatchContext& context = MatchContext(account);
    // Opened here as well because ModifyOperationInFiltres gets here with no scope around it.
    // Under AddOperation it simply nests.
    const LinesConvertedScope converted(*this, account, operation);
    for (uint32_t i = 1; i <= count; ++i) {
        const FiltreItem item = mFiltres.GetItem(i);
        if ((item.pending || !pendingOnly) && MatchOperationCriteria(context, operation, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), operation.month,
                             IsIncome(operation.amount), operation.amount, batch);
    }
}

// The record must be the one that was added: the criteria are tested again to find which filters
// give the amount back, so a record already modified could match others and leave its old amount
// behind.
void VRLTotaux::RemoveOperationFromFiltres(VRLCompte* account, const OperationRecord& operation)
{
    const uint32_t count = mFiltres.GetCount();
    if (count == 0)
        return;
    const CriteriaMatchContext& context = MatchContext(account);
    const LinesConvertedScope converted(*this, account, operation);
    for (uint32_t i = 1; i <= count; ++i) {
        const FiltreItem item = mFiltres.GetItem(i);
        if (MatchOperationCriteria(context, operation, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), operation.month,
                             IsIncome(operation.amount), -operation.amount, false);
    }
}

void VRLTotaux::ModifyOperationInFiltres(VRLCompte* account, const OperationRecord& previous,
                                         const OperationRecord& current)
{
    if (IsLive(previous))
        RemoveOperationFromFiltres(account, previous);
    if (IsLive(current))
        AddOperationToFiltres(account, current, false, false);
}

// Lets ModifyOperation leave the split lines unread on behalf of filters when none of them looks
// at lines.
bool VRLTotaux::HasSplitLineFiltres() const
{
    for (uint32_t i = 1; i <= mFiltres.GetCount(); ++i)
        if (mFiltres.GetItem(i).splitLines)
            return true;
    return false;
}

// The operation and the line are tested separately, with the operation's full amount already
// counted if it matched. For an operation of 100 and a line of 30, a filter matching both still
// sums to 100, possibly over two months; one matching only the operation drops to 70; one matching
// only the line gains 30.
void VRLTotaux::AddSousOperationToFiltres(VRLCompte* account, const OperationRecord& operation,
                                          const SousOperationRecord& splitLine, bool batch, bool pendingOnly)
{
    const uint32_t count = mFiltres.GetCount();
    if (count == 0)
        return;
    const CriteriaMatchContext& context = MatchContext(account);
    for (uint32_t i = 1; i <= count; ++i) {
        const FiltreItem item = mFiltres.GetItem(i);
        if (!item.splitLines || (pendingOnly && !item.pending))
            continue;
        if (MatchOperationCriteria(context, operation, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), operation.month,
                             IsIncome(operation.amount), -splitLine.amount, batch);
        if (MatchCriteria(context, operation, splitLine, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), splitLine.month,
                             IsIncome(splitLine.amount), splitLine.amount, batch);
    }
}

void VRLTotaux::RemoveSousOperationFromFiltres(VRLCompte* account, const OperationRecord& operation,
                                               const SousOperationRecord& splitLine)
{
    const uint32_t count = mFiltres.GetCount();
    if (count == 0)
        return;
    const CriteriaMatchContext& context = MatchContext(account);
    for (uint32_t i = 1; i <= count; ++i) {
        const FiltreItem item = mFiltres.GetItem(i);
        // A filter that does not search split lines counted the operation whole, so its lines have
        // nothing to give back.
        if (!item.splitLines)
            continue;
        if (MatchOperationCriteria(context, operation, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), operation.month,
                             IsIncome(operation.amount), splitLine.amount, false);
        if (MatchCriteria(context, operation, splitLine, item.criteria))
            AccumulateFiltre(operation.state, int32_t(i), operation.date.Stored(), splitLine.month,
                             IsIncome(splitLine.amount), -splitLine.amount, false);
    }
}

// position is the item's place in mFiltres, not the filter's id. A place outside the list or a
// zero amount is ignored.
void VRLTotaux::AccumulateFiltre(uint8_t state, int32_t position, int32_t date, uint16_t month, bool income,
                                 double amount, bool batch)
{
    if (amount == 0.0 || position < 1 || position > int32_t(mFiltres.GetCount()))
        return;
    FiltreTotalItem cell{};
    cell.month = month;
    cell.year = uint16_t(MonthOffset(month, date));
    // This is a copy of the stored item, and a cell array created below has to be written back
    // with SetItemAt or its pointer would be lost. Both steps use the same copy, so storing the
    // second array keeps the first one's pointer.
    FiltreItem item = mFiltres.GetItem(uint32_t(position));
    // The converted cell first, as a category's.
    if (mConvertedFiltresKept.kept && (!mConvertedPaused || mConvertedOnly)) {
        const double converted = ConvertedForCells(mConvertedFiltresKept, amount, mLinesConverted.amount,
                                                   mLinesConverted.convertedAmount);
        // A small amount can round to zero at the kept number of decimals; it then creates neither
        // an array nor a cell.
        if (converted != 0.0) {
            if (item.converted == nullptr) {
                item.converted = new CPArray_T<FiltreTotalItem>();
                mFiltres.SetItemAt(uint32_t(position), item);
            }
            AddToSortedCell(*item.converted, cell, &CompareMonths, state, converted, income);
        }
    }
    if (mConvertedOnly)
        return;
    if (item.totals == nullptr) {
        item.totals = new CPArray_T<FiltreTotalItem>();
        mFiltres.SetItemAt(uint32_t(position), item);
    }
    AddToSortedCell(*item.totals, cell, &CompareMonths, state, amount, income);
    if (!batch) {
        // Listeners are given the filter's id because positions shift as items are inserted and
        // removed.
        TotauxCellKey param{int16_t(cell.month), int16_t(cell.year), item.filterId};
        Broadcast(kMsgClassTotaux, kMsgTotauxFiltre, &param);
    }
}

// The id and the pending mark are set before any test, so the item is usable even when the answer
// is false, which means that the filter set or the record is absent. A record whose criteria
// cannot be built still answers true, with an item that holds no criteria.
bool VRLTotaux::BuildFiltreItem(int16_t filterId, FiltreItem& item)
{
    item = FiltreItem{};
    item.filterId = filterId;
    item.pending = true;
    VRLSelectionMaskSet* filters = GetFiltersSet();
    if (filters == nullptr)
        return false;
    // A filter that cannot be read gets no criteria: it matches nothing.
    try {
        VRLSelectionMask mask;
        if (!filters->ReadRecordIfExists(filterId, mask))
            return false;
        Handle list = nullptr;
        BuildMaskCriteria(mask, list, GetCategoriesSet(), GetAffectationsSet(), GetModesSet());
        item.criteria = list;
        // The split-line criterion is taken out of the list and kept as a flag. The split-line
        // methods test that flag before they match anything, and the list is left with what
        // records are compared against.
        if (item.criteria != nullptr)
            item.splitLines = RemoveSplitLinesCriterion(item.criteria);
    } catch (...) {
        item.Free();
        item.splitLines = false;
    }
    return true;
}

void VRLTotaux::BuildFiltreItems()
{
    VRLSelectionMaskSet* filters = GetFiltersSet();
    if (filters == nullptr)
        return;
    const int16_t count = filters->Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = filters->IdAt(position, false);
        FiltreItem item;
        // The answer is not needed: an item without criteria is inserted too and holds its
        // filter's place in the list.
        BuildFiltreItem(id, item);
        mFiltres.InsertFiltre(item);
    }
}

// Ends the pending state of the items, after which a pass with pendingOnly leaves them alone.
// GetItem gives copies, hence the write back.
void VRLTotaux::ResetFiltreItems()
{
    for (uint32_t i = 1; i <= mFiltres.GetCount(); ++i) {
        FiltreItem item = mFiltres.GetItem(i);
        item.pending = false;
        mFiltres.SetItemAt(i, item);
    }
}

void VRLTotaux::CompleteFiltres()
{
    ResetFiltreItems();
}

void VRLTotaux::OnFiltreAdded(int16_t filterId)
{
    VRLSelectionMaskSet* filters = GetFiltersSet();
    // An id unknown to the set, or one that already has an item, is ignored, so a repeated message
    // does not insert the same filter twice.
    if (filters == nullptr || !filters->Exists(filterId) || mFiltres.FindFiltre(filterId) != 0)
        return;
    FiltreItem item;
    BuildFiltreItem(filterId, item);
    mFiltres.InsertFiltre(item);
    CompleteFiltres();
}

void VRLTotaux::OnFiltreWritten(int16_t filterId)
{
    const int32_t position = mFiltres.FindFiltre(filterId);
    if (position == 0)
        return;
    FiltreItem fresh;
    BuildFiltreItem(filterId, fresh);
    FiltreItem old = mFiltres.GetItem(uint32_t(position));
    // The new item is stored before the old one's memory is freed, so the list does not point to
    // freed cells. The new item has no cells, as amounts gathered under the old criteria say
    // nothing about the new ones.
    mFiltres.SetItemAt(uint32_t(position), fresh);
    old.Free();
    CompleteFiltres();
}

void VRLTotaux::PurgeFiltreItems()
{
    VRLSelectionMaskSet* filters = GetFiltersSet();
    uint32_t i = 1;
    // The index moves on only when an item stays, because a removal brings the next item to the
    // same position. Without a filter set, all items are dropped.
    while (i <= mFiltres.GetCount()) {
        FiltreItem item = mFiltres.GetItem(i);
        if (filters == nullptr || !filters->Exists(item.filterId)) {
            item.Free();
            mFiltres.CPArray_T<FiltreItem>::RemoveItemAt(i);
            continue;
        }
        // The item is a copy, but its pointer leads to the stored array, so cells removed here are
        // gone from the list's item without writing it back.
        if (item.totals != nullptr) {
            uint32_t j = 1;
            while (j <= item.totals->GetCount()) {
                const ExtMontantSet amounts = item.totals->GetItem(j).amounts;
                if (amounts.Total() == 0.0)
                    item.totals->RemoveItemAt(j);
                else
                    ++j;
            }
        }
        ++i;
    }
}

// ---- maintenance --------------------------------------------------------------------------

void VRLTotaux::ResetDimensions(const TotauxDimensions& dims)
{
    // Emptying leaves the maintained flag alone, so the dimension goes on receiving amounts. The
    // converted cells are emptied with the account's own because both are sums of the same
    // operations.
    if (dims.categories) {
        mCategories.RemoveAll();
        mCategoriesTotal.Clear();
        mConvertedCategories.RemoveAll();
    }
    if (dims.postes)
        mPostes.RemoveAll();
    if (dims.filtres)
        mFiltres.RemoveAll();
    if (dims.tresor) {
        mBank.RemoveAll();
        mReal.RemoveAll();
        mFinal.RemoveAll();
    }
    if (dims.titres) {
        mTitres.RemoveAll();
        mPeriod.SetStart(0);
        mPeriod.SetEnd(0);
        mTitresTotal = TitreTotalItem{};
    }
    if (dims.tiers) {
        mTiers.RemoveAll();
        mTiersTotal.Clear();
    }
    if (dims.affaires) {
        mAffaires.RemoveAll();
        mAffairesTotal.Clear();
    }
    // One message is sent however many dimensions were emptied, and it does not say which ones.
    Broadcast(kMsgClassTotaux, kMsgTotauxReset);
}

void VRLTotaux::ResetAll()
{
    ResetDimensions(TotauxDimensions::All());
}

void VRLTotaux::ResetDimension(int16_t dimension)
{
    ResetDimensions(TotauxDimensions::Only(dimension));
}

// Sets up what has to exist before operations are fed in. Without filter items, for instance,
// AddOperationToFiltres returns at once and the amounts reach no filter.
void VRLTotaux::PrepareDimensions(const TotauxDimensions& dims)
{
    if (dims.tresor)
        UpdateSoldes();
    if (dims.filtres)
        BuildFiltreItems();
    if (dims.titres)
        BuildTitreItems();
}

// Closes a pass: the curves are cumulated and the filter items stop being pending. Doing the
// latter earlier would make a pass with pendingOnly skip the very items it is meant to fill.
void VRLTotaux::FinishDimensions(const TotauxDimensions& dims)
{
    if (dims.tresor)
        TresorCurves{mBank, mReal, mFinal}.Cumulate();
    if (dims.filtres)
        ResetFiltreItems();
    if (dims.titres)
        Broadcast(kMsgClassTotaux, kMsgTotauxTitres);
    Broadcast(kMsgClassTotaux, kMsgTotauxFinished);
}

void VRLTotaux::Rebuild(const TotauxDimensions& dims)
{
    PrepareDimensions(dims);
    FinishDimensions(dims);
}

void VRLTotaux::RebuildAll()
{
    Rebuild(TotauxDimensions::All());
}

void VRLTotaux::RebuildDimension(int16_t dimension)
{
    Rebuild(TotauxDimensions::Only(dimension));
}

// The account is used without a test and must not be null. Each operation is added before its
// split lines, which then shift their share away from its category.
void VRLTotaux::Update(VRLCompte* account, const TotauxDimensions& dims, bool batch, bool pendingOnly)
{
    OperationRecord operation;
    SousOperationRecord splitLine;
    int32_t position = 0;
    TotauxDimensions operationDims = dims;
    operationDims.dim8 = false;
    for (bool more = account->GetFirstOperation(operation, position); more;
         more = account->GetNextOperation(operation, position)) {
        AddOperation(account, operation, operationDims, batch, pendingOnly);
        if (operation.splitCount <= 0)
            continue;
        // Split lines are stored after their operation: the search starts there and ends with the
        // operation's count, rather than running over the whole account for each operation.
        const int32_t number = operation.header.number;
        // A separate position is used so that reading the split lines does not disturb the walk
        // over the operations.
        int32_t splitPosition = position;
        int16_t found = 0;
        while (found < operation.splitCount &&
               account->GetNextSousOperation(number, splitLine, splitPosition)) {
            AddSousOperation(account, operation, splitLine, operationDims, batch, pendingOnly);
            ++found;
        }
        // With a splitCount of 3 and only two lines stored after the operation, the search above
        // ends with found at 2. The loop below restarts from the beginning of the account and
        // stops at the operation's own position, so the two lines already added are not met again.
        if (found == operation.splitCount)
            continue;
        // Fewer lines after it: the lines stored before the operation, if any, are taken too.
        for (bool line = account->GetFirstSousOperation(number, splitLine, splitPosition);
             line && splitPosition < position;
             line = account->GetNextSousOperation(number, splitLine, splitPosition))
            AddSousOperation(account, operation, splitLine, operationDims, batch, pendingOnly);
    }
    Broadcast(kMsgClassTotaux, kMsgTotauxUpdated, account);
}

void VRLTotaux::UpdateAll(VRLCompte* account, bool pendingOnly)
{
    // Runs as a batch, which silences the per-cell messages of categories and filters; the message
    // Update sends at its end tells listeners to read again.
    Update(account, TotauxDimensions::All(), true, pendingOnly);
}

void VRLTotaux::UpdateDimension(VRLCompte* account, int16_t dimension, bool pendingOnly)
{
    // Only the dimension asked for is fed, so the others can keep the amounts they already hold.
    TotauxDimensions dims = TotauxDimensions::Only(dimension);
    dims.dim8 = false;
    Update(account, dims, true, pendingOnly);
}

// The flag is set before the reset so that a listener answering the reset message finds the
// dimension maintained; amounts added before the flag is set would be dropped. The other Enable
// methods follow the same order.
void VRLTotaux::EnableCategories()
{
    SetMaintained(kDimCategories, true);
    ResetDimension(kDimCategories);
}

void VRLTotaux::EnablePostes()
{
    SetMaintained(kDimPostes, true);
    ResetDimension(kDimPostes);
}

void VRLTotaux::EnableFiltres()
{
    SetMaintained(kDimFiltres, true);
    ResetDimension(kDimFiltres);
}

void VRLTotaux::EnableTresor()
{
    SetMaintained(kDimTresor, true);
    ResetDimension(kDimTresor);
}

void VRLTotaux::EnableTiers()
{
    SetMaintained(kDimTiers, true);
    ResetDimension(kDimTiers);
}

void VRLTotaux::EnableAffaires()
{
    SetMaintained(kDimAffaires, true);
    ResetDimension(kDimAffaires);
}

void VRLTotaux::SetPeriod(const CPPeriod& period)
{
    SetMaintained(kDimTitres, true);
    // The reset has to come before the bounds are stored, because it puts both of them back to
    // zero.
    ResetDimension(kDimTitres);
    mPeriod.SetStart(period.GetStart());
    mPeriod.SetEnd(period.GetEnd());
}

void VRLTotaux::SetSoldes(const MontantSet& soldes)
{
    TresorCurves{mBank, mReal, mFinal}.SetOpenings(soldes);
    Broadcast(kMsgClassTotaux, kMsgTotauxTresor);
}

namespace {

// Drops cells that are near zero and cells whose key no longer exists in the set. Key 0 is exempt
// from the second test, so amounts without a category stay as long as they are not near zero. With
// a null set, cells of any other key are dropped.
void PurgeCells(CPArray_T<CatTotalItem>& cells, CPResourceSet* set)
{
    uint32_t i = 1;
    while (i <= cells.GetCount()) {
        const CatTotalItem cell = cells.GetItem(i);
        const ExtMontantSet amounts = cell.amounts;
        if (NearZero(amounts) || (cell.key != 0 && (set == nullptr || !set->Exists(cell.key))))
            cells.RemoveItemAt(i);
        else
            ++i;
    }
}

} // namespace

void VRLTotaux::PurgeCategorieItems()
{
    // A dimension not yet maintained is enabled instead, which empties it and so leaves nothing to
    // purge.
    if (!IsMaintained(kDimCategories)) {
        EnableCategories();
        return;
    }
    PurgeCells(mCategories, GetCategoriesSet());
}

void VRLTotaux::PurgePosteItems()
{
    if (!IsMaintained(kDimPostes)) {
        EnablePostes();
        return;
    }
    PurgeCells(mPostes, reinterpret_cast<CPResourceSet*>(GetPostesSet()));
}

// Keeps the cells in step with the resource sets they depend on. The sender is compared with each
// set in turn, and the first match handles the message and returns, so a message is treated for
// one set only.
void VRLTotaux::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                void* parameter)
{
    if (messageClass != FourCharHi("RSRC") || sender == nullptr)
        return;
    // The set is converted to its broadcaster base before the comparison, since a base part need
    // not have the same address as the whole object.
    auto is = [sender](CPResourceSet* set) {
        return set != nullptr && static_cast<CPBroadcaster*>(set) == sender;
    };
    // Read before the sender is known, with 0 for a missing parameter. The value is used only for
    // the filter messages 4 and 5.
    const int16_t id = parameter != nullptr ? *static_cast<const int16_t*>(parameter) : 0;
    CPResourceSet* filters = GetFiltersSet();
    if (is(filters)) {
        if (message == 4)
            OnFiltreAdded(id);
        else if (message == 5)
            OnFiltreWritten(id);
        else if (message == 7)
            PurgeFiltreItems();
        return;
    }
    if (is(GetCategoriesSet())) {
        if (message == 7)
            PurgeCategorieItems();
        else if (message == 9 && IsMaintained(kDimPostes))
            EnablePostes();
        return;
    }
    if (is(reinterpret_cast<CPResourceSet*>(GetPostesSet()))) {
        if (message == 7) {
            PurgePosteItems();
        } else if ((message == kMsgResourceMoved || message == kMsgResourceSorted) &&
                   IsMaintained(kDimPostes)) {
            // The tree files each category under its budget line: a move in it (or the order the
            // files hold, read again after a refused move) may change the line a category's
            // amounts count under, so the lines' cells are rebuilt.
            EnablePostes();
        }
        return;
    }
    // Whatever the message, a change in this set clears the titre totals and leaves the period
    // with both bounds at zero.
    if (is(GetTitresSet()) && IsMaintained(kDimTitres))
        SetPeriod(CPPeriod(0, 0));
}

// ---- report cells -------------------------------------------------------------------------

void VRLTotaux::GetCategorieCell(int16_t category, uint16_t month, uint16_t year, ExtMontantSet& cell)
{
    // Asks for a range whose start and end are the same month, so the sum returned is that month's
    // cell.
    CPArray_T<CatTotalItem> list;
    GetCategorieCells(category, month, year, month, year, list, cell);
}

void VRLTotaux::GetCategorieCells(int16_t category, uint16_t month, uint16_t year, uint16_t toMonth,
                                  uint16_t toYear, CPArray_T<CatTotalItem>& list, ExtMontantSet& sum)
{
    // The first read switches the dimension on. Its cells are empty at that moment, so the range
    // comes back as empty months unless the reset message led to the account being fed in again.
    if (!IsMaintained(kDimCategories))
        EnableCategories();
    auto key = [category](uint16_t m, uint16_t y) { return CatTotalItem{m, y, category, {}}; };
    CellRow(&mCategories, key, &CompareCells, month, year, toMonth, toYear, list, sum);
}

double VRLTotaux::ConvertedCells::Convert(double amount) const
{
    return ReferenceConversion{rate, decimals}.Convert(amount);
}

// Only the marks are cleared. The cells stay in memory, receive no more amounts, and are emptied
// when KeepConverted is next asked for a conversion.
void VRLTotaux::ForgetConvertedCells()
{
    mConvertedCategoriesKept.kept = false;
    mConvertedFiltresKept.kept = false;
}

// cells has to be the mark that belongs to the dimension. As long as it is kept at the same rate
// and decimals nothing is done, because accumulation updates the converted cells as operations
// change; another rate or number of decimals means refilling from the account.
void VRLTotaux::KeepConverted(VRLCompte& account, int16_t dimension, ConvertedCells& cells,
                              const ReferenceConversion& conversion)
{
    if (cells.kept && conversion.rate == cells.rate && conversion.decimals == cells.decimals)
        return;
    // Marked as kept before the fill, because the Accumulate methods test this mark; set
    // afterwards, the pass would add nothing.
    cells = ConvertedCells{conversion.rate, conversion.decimals, true};
    if (dimension == kDimCategories) {
        mConvertedCategories.RemoveAll();
        // The hints refer to places in the array just emptied, so they start again with it.
        mConvertedHints = SortedCellHints{};
    } else {
        for (uint32_t i = 1; i <= mFiltres.GetCount(); ++i) {
            FiltreItem item = mFiltres.GetItem(i);
            delete item.converted;
            // The pointer is cleared and the copy written back, otherwise AccumulateFiltre would
            // add to a deleted array.
            item.converted = nullptr;
            mFiltres.SetItemAt(i, item);
        }
    }
    // Restricts the pass to the converted cells, even while they are paused, and leaves the
    // account's own cells untouched.
    mConvertedOnly = true;
    try {
        Update(&account, TotauxDimensions::Only(dimension), true, false);
    } catch (...) {
        mConvertedOnly = false;
        // A half-filled set of cells must not pass for a complete one: with the mark cleared, the
        // next request empties them and starts over. The exception still reaches the caller.
        cells.kept = false;
        throw;
    }
    mConvertedOnly = false;
}

void VRLTotaux::GetConvertedCategorieCells(VRLCompte& account, const ReferenceConversion& conversion,
                                           int16_t category, uint16_t month, uint16_t year, uint16_t toMonth,
                                           uint16_t toYear, CPArray_T<CatTotalItem>& list, ExtMontantSet& sum)
{
    // Has to come before KeepConverted, since AddOperation passes nothing to a dimension that is
    // not maintained and the converted cells would end up marked as kept but empty.
    if (!IsMaintained(kDimCategories))
        EnableCategories();
    KeepConverted(account, kDimCategories, mConvertedCategoriesKept, conversion);
    auto key = [category](uint16_t m, uint16_t y) { return CatTotalItem{m, y, category, {}}; };
    CellRow(&mConvertedCategories, key, &CompareCells, month, year, toMonth, toYear, list, sum);
}

void VRLTotaux::GetConvertedFiltreCells(VRLCompte& account, const ReferenceConversion& conversion,
                                        int16_t filterId, uint16_t month, uint16_t year, uint16_t toMonth,
                                        uint16_t toYear, CPArray_T<FiltreTotalItem>& list, ExtMontantSet& sum)
{
    if (!IsMaintained(kDimFiltres))
        EnableFiltres();
    KeepConverted(account, kDimFiltres, mConvertedFiltresKept, conversion);
    // Looked up after KeepConverted, which deletes the old converted arrays and creates new ones.
    // An unknown filter, or one without any converted amount, gives a null array and a row of
    // empty months.
    const int32_t position = mFiltres.FindFiltre(filterId);
    const CPArray_T<FiltreTotalItem>* converted =
        position != 0 ? mFiltres.GetItem(uint32_t(position)).converted : nullptr;
    auto key = [](uint16_t m, uint16_t y) { return FiltreTotalItem{m, y, {}}; };
    CellRow(converted, key, &CompareMonths, month, year, toMonth, toYear, list, sum);
}

void VRLTotaux::GetPosteCell(int16_t poste, uint16_t month, uint16_t year, ExtMontantSet& cell)
{
    CPArray_T<PosteTotalItem> list;
    GetPosteCells(poste, month, year, month, year, list, cell);
}

// Budget cells use the category cell type with the budget line's id as key, so they share its
// order and the same range reading.
void VRLTotaux::GetPosteCells(int16_t poste, uint16_t month, uint16_t year, uint16_t toMonth, uint16_t toYear,
                              CPArray_T<PosteTotalItem>& list, ExtMontantSet& sum)
{
    if (!IsMaintained(kDimPostes))
        EnablePostes();
    auto key = [poste](uint16_t m, uint16_t y) { return CatTotalItem{m, y, poste, {}}; };
    CellRow(&mPostes, key, &CompareCells, month, year, toMonth, toYear, list, sum);
}

void VRLTotaux::GetFiltreCell(int16_t filterId, uint16_t month, uint16_t year, ExtMontantSet& cell)
{
    CPArray_T<FiltreTotalItem> list;
    ComputeFiltreCell(filterId, month, year, month, year, list, cell);
}

int32_t VRLTotaux::ComputeFiltreCell(int16_t filterId, uint16_t month, uint16_t year, uint16_t toMonth,
                                     uint16_t toYear, CPArray_T<FiltreTotalItem>& list, ExtMontantSet& sum)
{
    if (!IsMaintained(kDimFiltres))
        EnableFiltres();
    const int32_t position = mFiltres.FindFiltre(filterId);
    const CPArray_T<FiltreTotalItem>* totals =
        position != 0 ? mFiltres.GetItem(uint32_t(position)).totals : nullptr;
    auto key = [](uint16_t m, uint16_t y) { return FiltreTotalItem{m, y, {}}; };
    // Returns what CellRow reports for the last month added, or 0 when the range is empty. A
    // filter without an item or without amounts still yields one empty cell for each month.
    return CellRow(totals, key, &CompareMonths, month, year, toMonth, toYear, list, sum);
}

namespace {

// The items are in month order, so the search stops at the first later month, and at is then the
// place to insert. With items for 1/2024 and 4/2024, asking for 3/2024 answers false with at 2,
// and asking for 5/2024 answers false with at 3, one past the end.
bool FindBudgetItem(const CPArray_T<BudgetItem>& items, uint16_t month, uint16_t year, uint32_t& at)
{
    at = 1;
    while (at <= items.GetCount()) {
        const BudgetItem item = items.GetItem(at);
        if (item.year == year && item.month == month)
            return true;
        if (item.year > year || (item.year == year && item.month > month))
            return false;
        ++at;
    }
    return false;
}

bool ReadBudget(VRLUserPostesSet* postes, int16_t poste, Poste& header, CPArray_T<BudgetItem>& items)
{
    return postes != nullptr && postes->ReadRecordWithItemsIfExists(poste, header, items);
}

} // namespace

// The answer 0.0 does not tell an unknown budget line from a month without an item or a stored
// amount of zero.
double VRLTotaux::GetBudgetAmount(int16_t poste, uint16_t month, uint16_t year)
{
    Poste header;
    CPArray_T<BudgetItem> items;
    if (!ReadBudget(GetPostesSet(), poste, header, items))
        return 0.0;
    uint32_t at = 0;
    return FindBudgetItem(items, month, year, at) ? items.GetItem(at).amount : 0.0;
}

void VRLTotaux::SetBudgetAmount(int16_t poste, uint16_t month, uint16_t year, double amount)
{
    VRLUserPostesSet* postes = GetPostesSet();
    Poste header;
    CPArray_T<BudgetItem> items;
    // An unknown budget line is left alone without an error; only a failure to store is raised.
    if (!ReadBudget(postes, poste, header, items))
        return;
    uint32_t at = 0;
    if (FindBudgetItem(items, month, year, at)) {
        // The existing item is read, changed and written back, so its other fields are preserved.
        // An amount of zero is stored like any other and does not remove the item.
        BudgetItem item = items.GetItem(at);
        item.amount = amount;
        items.SetItemAt(at, item);
    } else {
        BudgetItem item;
        item.month = month;
        item.year = year;
        item.amount = amount;
        // Inserting where FindBudgetItem stopped keeps the items in month order. An item placed
        // out of order could be missed later, since the search gives up at the first later month.
        if (at > items.GetCount())
            items.AppendItem(item);
        else
            items.InsertItemAt(at, item);
    }
    // Storing takes a name along with the items, so the present one is read first and the budget
    // line keeps it.
    Str255 name;
    postes->GetName(poste, name);
    // Stored, or the storage's failure raised for the caller to say.
    postes->StoreItemsOrRaise(poste, name, header, items);
}

void VRLTotaux::GetBudgetCells(int16_t poste, uint16_t month, uint16_t year, uint16_t toMonth,
                               uint16_t toYear, CPArray_T<BudgetItem>& list, double& sum)
{
    list.RemoveAll();
    sum = 0.0;
    Poste header;
    CPArray_T<BudgetItem> items;
    // The answer is not tested: with no budget set the items stay empty, the list still gets one
    // entry for each month, and the sum remains 0.
    ReadBudget(GetPostesSet(), poste, header, items);
    for (; MonthNotAfter(month, year, toMonth, toYear); NextMonth(month, year)) {
        uint32_t at = 0;
        BudgetItem item;
        item.month = month;
        item.year = year;
        // Each month is searched from the start of the items, so months without a budget need no
        // special handling and add nothing to the sum.
        if (FindBudgetItem(items, month, year, at)) {
            item = items.GetItem(at);
            sum += item.amount;
        }
        list.AppendItem(item);
    }
}
