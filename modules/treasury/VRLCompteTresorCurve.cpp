// The cash-flow module's numbers: the simulation curve kept with the account's operations, the
// projection of one simulation item over the horizon, the chart's scale and the dates under the
// cursor.
#include "foundation/StoredFormatReaders.h"
#include "modules/treasury/VRLCompteTresor.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLSimulationFunctions.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/ShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kFoundationErrorsList = 258;
constexpr int16_t kTextFormulaFailed = 10; // 25810 "Impossible d'évaluer la formule : ^1 !"
constexpr int32_t kDay = 86400;
constexpr int16_t kAllStates = 7;

bool IsLiveRecord(const OperationRecord& record)
{
    return record.header.flag == kBlockLive;
}

void ShowFormulaAlert(ConstPStr formula)
{
    Str255 alert = Str255::FromStringTable(kFoundationErrorsList, kTextFormulaFailed);
    ReplacePlaceholder(alert.GetPtr(), 1, formula);
    ShowAlert(alert);
}

constexpr uint8_t kSideDebit = 0; // the value date rule of a mode for a debit, a credit
constexpr uint8_t kSideCredit = 1;

// A formula of numbers and operators only: no function or currency suffix can see the date,
// so every occurrence of a schedule gives the value of the first.
bool IsConstantFormula(ConstPStr formula)
{
    if (formula[0] == 0)
        return false;
    for (int i = 1; i <= formula[0]; ++i) {
        const uint8_t c = formula[i];
        if (!(c >= '0' && c <= '9') && std::strchr(" .,+-*/^()", c) == nullptr)
            return false;
    }
    return true;
}

// A schedule that no longer moves (a zero period, an unknown unit, a date out of the window)
// ends the projection instead of looping.
template <typename Schedule> bool Advance(Schedule& schedule)
{
    const int32_t before = schedule.next.Stored();
    const int32_t after = schedule.NextDate();
    return after != kInvalidDate && CompareDateTimes(after, before) > 0;
}

} // namespace

// The account's totals told the chart of the change before this module moved its simulation
// curve: a shown curve is drawn again (with the header's figures) once it has moved.
void VRLCompteTresor::OperationAdded(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationAdded(position, record);
    if (record != nullptr && IsLiveRecord(*record)) {
        mSimulation.AddOperation(*record, false);
        SimulationMoved();
    }
}

void VRLCompteTresor::OperationModified(int32_t position, const OperationRecord* previous,
                                        const OperationRecord* current)
{
    VRLCompteModule::OperationModified(position, previous, current);
    // Same effective date: the date's balance and every later one move by the difference.
    if (previous != nullptr && current != nullptr && IsLiveRecord(*previous) && IsLiveRecord(*current)) {
        const int32_t date = GetOperationEffectiveDay(*current).Stored();
        int32_t index = 0, found = 0;
        mSimulation.FindDateIndex(date, index);
        if (GetOperationEffectiveDay(*previous).Stored() == date && mSimulation.GetItemDate(index, found) &&
            DateToSeconds(found) == DateToSeconds(date)) {
            if (current->amount != previous->amount) {
                mSimulation.ShiftFrom(index, current->amount - previous->amount);
                SimulationMoved();
            }
            return;
        }
    }
    bool moved = false;
    if (previous != nullptr && IsLiveRecord(*previous)) {
        mSimulation.RemoveOperation(*previous);
        moved = true;
    }
    if (current != nullptr && IsLiveRecord(*current)) {
        mSimulation.AddOperation(*current, false);
        moved = true;
    }
    if (moved)
        SimulationMoved();
}

void VRLCompteTresor::OperationDeleted(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationDeleted(position, record);
    if (record != nullptr && IsLiveRecord(*record)) {
        mSimulation.RemoveOperation(*record);
        SimulationMoved();
    }
}

void VRLCompteTresor::SimulationMoved()
{
    if (mSimulationsShown && mChart != nullptr) {
        mTotalsMovePending = false;
        CurvesMoved();
    }
}

// The account's totals listen to the account before this module: a message of the account that
// moves them reaches this module next, which moves the simulation curve with it. Until then,
// drawing the totals' move would draw the curves twice for one change.
bool VRLCompteTresor::DefersTotalsMove()
{
    const CPBroadcaster& account = *GetCompte();
    if (!account.IsBroadcasting()) {
        mAccountMessageHeard = false;
        return false;
    }
    return mSimulationsShown && mChart != nullptr && !mAccountMessageHeard && account.HasListener(this);
}

void VRLCompteTresor::TotalsMoved()
{
    if (DefersTotalsMove()) {
        mTotalsMovePending = true;
        return;
    }
    CurvesMoved();
}

// Outside the account's broadcasts, the next message of the account is a new one.
void VRLCompteTresor::PanePainted()
{
    if (!static_cast<CPBroadcaster&>(*GetCompte()).IsBroadcasting())
        mAccountMessageHeard = false;
}

// The account's final curve copied again (its totals were rebuilt), then every enabled item
// projected on it once more.
void VRLCompteTresor::ResyncSimulationCurve()
{
    mCurveStale = false;
    VRLCompteTotaux* totaux = GetCompte()->GetTotaux();
    if (totaux == nullptr)
        return;
    mSimulation = totaux->GetTresorCumul();
    BeginProjectionBatch();
    const int32_t count = int32_t(mItems.GetCount());
    for (int32_t i = 1; i <= count; ++i) {
        const TresorSimuDataItem item = mItems.GetItem(uint32_t(i));
        if (item.enabled != 0)
            ProjectItem(item, true);
    }
    EndProjectionBatch();
}

void VRLCompteTresor::BeginProjectionBatch()
{
    mBatching = true;
    mBatch.clear();
}

void VRLCompteTresor::EndProjectionBatch()
{
    FileProjectionBatch();
    mBatching = false;
}

// The gathered amounts filed by date, each date's count and running sum as single additions
// would leave them: a date already in the curve gains the amounts, a new one starts from the
// balance before it.
void VRLCompteTresor::FileProjectionBatch()
{
    if (mBatch.empty())
        return;
    SortProjectionBatch();
    // The items before the first gathered date stay as they are: only the tail is merged.
    const int32_t count = int32_t(mSimulation.GetCount());
    int32_t tail = 0;
    mSimulation.FindDateIndex(mBatch.front().date, tail);
    tail = std::max(tail, 1);
    std::vector<TresorCumulItem> items;
    items.reserve(size_t(std::max(count - tail + 1, 0)));
    for (int32_t i = tail; i <= count; ++i)
        items.push_back(mSimulation.GetItem(uint32_t(i)));
    std::vector<TresorCumulItem> merged;
    merged.reserve(items.size() + mBatch.size());
    double added = 0.0, before = 0.0;
    size_t a = 0, b = 0;
    while (a < items.size() || b < mBatch.size()) {
        const bool takeItem =
            b == mBatch.size() || (a < items.size() && DateToSeconds(items[a].date) < mBatch[b].seconds);
        if (takeItem) {
            before = items[a].cumul;
            merged.push_back({items[a].date, items[a].count, items[a].cumul + added});
            ++a;
            continue;
        }
        const ProjectedAmount& first = mBatch[b];
        const bool existing = a < items.size() && DateToSeconds(items[a].date) == first.seconds;
        TresorCumulItem item = existing ? items[a] : TresorCumulItem{first.date, 0, before};
        if (existing)
            before = items[a++].cumul;
        for (; b < mBatch.size() && mBatch[b].seconds == first.seconds; ++b) {
            added += mBatch[b].amount;
            ++item.count;
        }
        item.cumul += added;
        merged.push_back(item);
    }
    mBatch.clear();
    size_t m = 0;
    for (int32_t i = tail; i <= count; ++i)
        mSimulation.SetItemAt(uint32_t(i), merged[m++]);
    if (m < merged.size())
        mSimulation.AppendItems(uint32_t(merged.size() - m), merged.data() + m);
    // The extremes are read again from the items when the scale asks.
    mSimulation.ShiftFrom(int32_t(mSimulation.GetCount()) + 1, 0.0);
}

// The gathered amounts in date order, equal dates in the order gathered (a stable sort): spread
// in the order gathered over about two buckets an amount by their time (a bucket a span of
// seconds, a power of two), then each bucket's few amounts set in order.
void VRLCompteTresor::SortProjectionBatch()
{
    const auto earlier = [](const ProjectedAmount& a, const ProjectedAmount& b) {
        return a.seconds < b.seconds;
    };
    if (std::is_sorted(mBatch.begin(), mBatch.end(), earlier))
        return;
    const auto [low, high] = std::minmax_element(mBatch.begin(), mBatch.end(), earlier);
    const int64_t first = low->seconds;
    const uint64_t span = uint64_t(high->seconds - first);
    int shift = 0;
    while ((span >> shift) >= 2 * mBatch.size())
        ++shift;
    std::vector<uint32_t> starts(size_t(span >> shift) + 2, 0);
    for (const ProjectedAmount& amount : mBatch)
        ++starts[size_t(uint64_t(amount.seconds - first) >> shift) + 1];
    for (size_t d = 1; d < starts.size(); ++d)
        starts[d] += starts[d - 1];
    mSorted.resize(mBatch.size());
    for (const ProjectedAmount& amount : mBatch)
        mSorted[starts[size_t(uint64_t(amount.seconds - first) >> shift)]++] = amount;
    // Within a bucket: an insertion that passes only strictly later amounts keeps equal ones in
    // the order gathered.
    for (size_t i = 1; i < mSorted.size(); ++i) {
        if (!earlier(mSorted[i], mSorted[i - 1]))
            continue;
        const ProjectedAmount amount = mSorted[i];
        size_t j = i;
        for (; j > 0 && earlier(amount, mSorted[j - 1]); --j)
            mSorted[j] = mSorted[j - 1];
        mSorted[j] = amount;
    }
    mBatch.swap(mSorted);
}

void VRLCompteTresor::Project(int32_t moment, double amount, bool add)
{
    // The curve holds days: an amount projected from now lands on today's midnight.
    const int32_t date = CPDate::FromStored(moment).Day().Stored();
    if (mBatching && add) {
        mBatch.push_back({DateToSeconds(date), date, amount});
        return;
    }
    // A removal meets the curve with every gathered amount filed.
    FileProjectionBatch();
    if (add)
        mSimulation.AddAmount(date, amount, false);
    else
        mSimulation.RemoveAmount(date, amount);
}

bool VRLCompteTresor::MakeSimulationOperation(const Simulation& simulation, OperationRecord& operation,
                                              uint8_t state, bool* alerted)
{
    operation.date = simulation.next;
    operation.pointedDate = simulation.next;
    operation.state = state;
    VRLSimulationFunctions functions(*GetCompte(), nullptr, simulation);
    double value = 0.0;
    int16_t error = 0, position = 0, length = 0;
    if (!stored::EvaluateFormula(simulation.amountFormula, &functions, value, error, position, length)) {
        if (alerted == nullptr || !*alerted)
            ShowFormulaAlert(simulation.amountFormula);
        if (alerted != nullptr)
            *alerted = true;
        operation.amount = 0.0;
        return false;
    }
    operation.amount = simulation.type == 0 ? -value : value;
    return true;
}

// Every date of a schedule (a simulation or an automatic operation) up to the horizon: the
// operation `make` fills for it is added (or taken back) when its month is enabled, which also
// counts it.
template <typename Schedule, typename Make>
void VRLCompteTresor::ProjectSchedule(Schedule& copy, bool add, Make make)
{
    OperationRecord operation;
    const int32_t horizonEnd = mHorizon.GetEnd();
    bool everyMonth = true;
    for (int month = 1; month <= 12; ++month)
        everyMonth = everyMonth && copy.IsMonthEnabled(month);
    for (int32_t n = 0; n < kTresorMaxOccurrences && copy.IsWithinLimits() &&
                        CompareDateTimes(copy.next.Stored(), horizonEnd) <= 0;
         ++n) {
        make(copy, operation);
        if (everyMonth || copy.IsMonthEnabled(int(GetMonthOfDate(copy.next.Stored())))) {
            Project(GetOperationEffectiveDay(operation).Stored(), operation.amount, add);
            ++copy.doneCount;
        }
        if (!Advance(copy))
            break;
    }
}

void VRLCompteTresor::ProjectSimulation(const Simulation& record, bool add)
{
    OperationRecord blank;
    InitOperation(blank);
    Simulation copy = record;
    if (copy.next == 0)
        copy.next = StoredDate(mHorizon.GetStart());
    bool alerted = false;
    const bool constant = IsConstantFormula(record.amountFormula);
    bool evaluated = false;
    // Once evaluated, `operation` (which ProjectSchedule only reads) still holds the first
    // occurrence's fields: only its dates change.
    ProjectSchedule(copy, add, [&](const Simulation& current, OperationRecord& operation) {
        if (evaluated) {
            operation.date = current.next;
            operation.pointedDate = current.next;
            return;
        }
        operation = blank;
        evaluated = MakeSimulationOperation(current, operation, kStatePrevu, &alerted) && constant;
    });
}

void VRLCompteTresor::ProjectOpAuto(const OperationAuto& record, bool add)
{
    VRLCompte& compte = *GetCompte();
    OperationRecord blank;
    InitOperationForCompte(blank, compte, false);
    OperationAuto copy = record;
    bool alerted = false;
    // Only the amount and the effective date (the value date of the mode) reach the curve.
    const bool constant = record.fictive == 0 && IsConstantFormula(record.amountFormula);
    bool evaluated = false;
    // Once evaluated, `operation` (which ProjectSchedule only reads) still holds the first
    // occurrence's fields: only its dates change.
    ProjectSchedule(copy, add, [&](const OperationAuto& current, OperationRecord& operation) {
        if (evaluated) {
            operation.date = current.next;
            // Packed field: the value date through a local.
            int32_t valueDate = blank.pointedDate.Stored();
            compte.ComputeValueDate(operation.date.Stored(), operation.modeId,
                                    operation.amount > 0.0 ? kSideCredit : kSideDebit, valueDate);
            operation.pointedDate = StoredDate(valueDate);
            return;
        }
        operation = blank;
        if (!alerted) {
            alerted = !compte.MakeOperationFromAuto(current, operation, kStatePrevu, false);
            evaluated = !alerted && constant;
            return;
        }
        // After a failure in this projection the later failures stay silent: the formula is
        // tried quietly first and a failing one gives 0.
        VRLOpAutoFunctions functions(compte, nullptr, current);
        double value = 0.0;
        int16_t error = 0, position = 0, length = 0;
        if (current.fictive == 0 &&
            !stored::EvaluateFormula(current.amountFormula, &functions, value, error, position, length)) {
            OperationAuto silent = current;
            silent.amountFormula[0] = 1;
            silent.amountFormula[1] = '0';
            compte.MakeOperationFromAuto(silent, operation, kStatePrevu, false);
        } else {
            compte.MakeOperationFromAuto(current, operation, kStatePrevu, false);
        }
    });
}

void VRLCompteTresor::ProjectCategorie(const TresorSimuDataItem& item, bool add)
{
    double amount = 0.0;
    switch (item.unit) {
    case kUnitDays:
        amount = item.objective / 30.0;
        break;
    case kUnitWeeks:
        amount = item.objective * 12.0 / 52.0;
        break;
    case kUnitMonths:
        amount = item.objective;
        break;
    default:
        return;
    }
    // An objective of 0 (its item stays listed) gives the curve nothing, on or off.
    if (amount == 0.0)
        return;
    int32_t date = mHorizon.GetStart();
    const int32_t horizonEnd = mHorizon.GetEnd();
    for (int32_t n = 0; n < kTresorMaxOccurrences && CompareDateTimes(date, horizonEnd) <= 0; ++n) {
        Project(date, amount, add);
        const int32_t next = AddPeriods(date, 1, item.unit);
        if (next == kInvalidDate || CompareDateTimes(next, date) <= 0)
            break;
        date = next;
    }
}

void VRLCompteTresor::ProjectItem(const TresorSimuDataItem& item, bool add)
{
    switch (item.kind) {
    case kSimuItemSimulation:
        ProjectSimulation(item.simulation, add);
        break;
    case kSimuItemOpAuto:
        ProjectOpAuto(item.automatic, add);
        break;
    case kSimuItemCategorie:
        ProjectCategorie(item, add);
        break;
    default:
        break;
    }
    RedrawChart();
}

void VRLCompteTresor::RecomputeCurve()
{
    VRLCompteTotaux* totaux = GetCompte()->GetTotaux();
    if (totaux == nullptr)
        return;
    if (mCurveStale)
        ResyncSimulationCurve();
    ComputeScale(*totaux, mSimulationsShown ? &mSimulation : nullptr);
    const double unit = std::max(1.0, mScale.pixelsPerUnit * mScale.step / 10.0);
    UpdateTresorPanes(*this, int16_t(std::min(unit, 32000.0)));
}

void VRLCompteTresor::OpenSelectionDetail()
{
    int32_t start = 0, end = 0;
    VRLDetailFilter* filter = nullptr;
    if (GetSelectedDates(start, end))
        filter = new VRLCompteTresorDetailFilter(*GetCompte(), false, false, kAllStates, 2, start, end);
    else
        filter = new VRLCompteTresorDetailFilter(*GetCompte(), false, false, kAllStates, 2, start);
    OpenDetail(filter);
}

void VRLCompteTresor::OpenDetail(VRLDetailFilter* filter)
{
    if (filter == nullptr)
        return;
    VRLCompte& compte = *GetCompte();
    GetDetailOpener().CreateCompteDetailModule(compte, *this, filter, compte.GetDeviseCode(), GetDevise(), 7,
                                               &compte.GetPageSetupSet(), true);
}

void VRLCompteTresor::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountTresorPages(pageRect, across, down, acrossFirst);
}

void VRLCompteTresor::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Str255 name;
    GetCompte()->GetFileName(name);
    DrawTresorPage(job, page, env, pageRect, name);
}
