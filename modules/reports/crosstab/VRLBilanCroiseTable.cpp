/*
 * Fills the grid of the cross balance, categories down and allocations across, from the totals of
 * the period and of the same months one and two years before. BeginComputeRow loads a whole row
 * from these totals, and ComputeCellValue then picks its figures from that row, so it depends on
 * the row having been started first. Once the cells are filled, the corner is summed again from
 * the total column. Messages from the module or the totals make the table refresh, and
 * MakeDetailFilter turns a cell back into the keys, months, states and sign of its detail list.
 */
#include "modules/reports/crosstab/VRLBilanCroiseTable.h"

#include "foundation/CPMonthPeriod.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLOperationTotalizer.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/VRLBilanTable.h"
#include "modules/reports/VRLDetailFilter.h"
#include "ui/views/CPTableBuffer.h"

namespace {

// Follows the two signs that MakeDetailFilter derives from the kind, 0 for kind 1 and 1 for kind
// 2, and restricts to neither.
constexpr uint8_t kBothSigns = 2;

} // namespace

VRLBilanCroiseTable::VRLBilanCroiseTable(VRLBilanCroiseReport& module) : mModule(module)
{
    mModule.GetReportModule().AddListener(this);
    // The module hands out references to its own totals, so they must be constructed before this
    // table.
    for (int16_t back = 0; back <= 2; ++back)
        mModule.GetCroiseTotaux(back).AddListener(this);
    SetBuffer(&mBuffer);
}

VRLBilanCroiseTable::~VRLBilanCroiseTable() = default;

void VRLBilanCroiseTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    ReportNumberFormat(decimals, groupDigits);
}

void VRLBilanCroiseTable::GetCellNumberFormat(int16_t, int16_t, int16_t& decimals, bool& groupDigits)
{
    GetNumberFormat(decimals, groupDigits);
}

double VRLBilanCroiseTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                         int16_t& style, uint8_t& alignment)
{
    // The base call comes first because it receives the same color and style references; the bold
    // and the mode's colour are applied over what it leaves there.
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    if (column == CountColumns())
        style = kStyleBold;
    ColourModeValue(mModule.GetDisplayMode(), kind, value, color);
    return value;
}

double VRLBilanCroiseTable::GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                          uint8_t& alignment)
{
    const double value = CPTable::GetTotalValue(column, kind, color, style, alignment);
    style = kStyleBold;
    ColourModeValue(mModule.GetDisplayMode(), kind, value, color);
    return value;
}

Str255& VRLBilanCroiseTable::GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color)
{
    return ModeValueKindTitle(mModule.GetDisplayMode(), kind, title, color);
}

uint8_t VRLBilanCroiseTable::HasValueKindTitle(int16_t kind, CPRGBColor& color)
{
    return ModeValueKindMark(mModule.GetDisplayMode(), kind, color);
}

void VRLBilanCroiseTable::BeginComputeRow(int16_t row)
{
    CPResourceSet& categories = mModule.GetCategoriesSet();
    CPResourceSet& affectations = mModule.GetAffectationsSet();
    // A row beyond the last category gets id 0, the key of the undefined line.
    const int16_t categorie = row >= 1 && row <= categories.Count() ? categories.IdAt(row, true) : 0;
    // The ids must stand in column order, since cells are later looked up by column number.
    // Allocations 4 and 9 give {4, 9, 0}, which makes column 3 the undefined one.
    mColumnIds.RemoveAll();
    for (int16_t position = 1; position <= affectations.Count(); ++position) {
        const int16_t id = affectations.IdAt(position, true);
        mColumnIds.AppendItem(&id);
    }
    const int16_t none = 0;
    mColumnIds.AppendItem(&none);
    const int16_t mode = mModule.GetDisplayMode();
    mModule.GetCroiseTotaux(0).GetRow(categorie, mColumnIds, mRowN, mSumN);
    // Emptied even when the mode shows no earlier year, so that no amounts of a previous row
    // remain; a cell read from an empty array counts as zero.
    mRowN1.RemoveAll();
    mRowN2.RemoveAll();
    if (mode >= kModePeriodesN1)
        mModule.GetCroiseTotaux(1).GetRow(categorie, mColumnIds, mRowN1, mSumN1);
    if (mode == kModePeriodesN2)
        mModule.GetCroiseTotaux(2).GetRow(categorie, mColumnIds, mRowN2, mSumN2);
    mRowDevise = mModule.GetRowDevise();
    mRowCategorie = categorie;
    // In another currency than the totals' each month is converted on its own, as the balance's
    // months are: a cell is the sum of its months as shown, so one set of operations has the same
    // figure here and there.
    VRLModule& module = mModule.GetReportModule();
    mRowConverts = module.ConvertsFrom(mRowDevise);
    // Number of years whose totals must keep their months apart, 0 when nothing is converted. With
    // 2, the totals of N and N-1 keep them and those of N-2 do not. The totals are told only when
    // this number changes, not at each row.
    const int16_t monthYears = mRowConverts ? CountModeYears(mode) : int16_t(0);
    if (monthYears != mMonthYears) {
        for (int16_t back = 0; back <= 2; ++back)
            mModule.GetCroiseTotaux(back).KeepMonths(back < monthYears);
        mMonthYears = monthYears;
    }
}

double VRLBilanCroiseTable::ComputeCellValue(int16_t, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                                             uint8_t&)
{
    const int16_t mode = mModule.GetDisplayMode();
    if (kind > CountModeValueKinds(mode))
        return 0.0;
    auto cell = [column](const CPArray_T<VRL2ResTotalItem>& items) {
        return column >= 1 && uint32_t(column) <= items.GetCount() ? items.GetItem(uint32_t(column)).amounts
                                                                   : ExtMontantSet{};
    };
    VRLModule& module = mModule.GetReportModule();
    // In the period modes the kind selects a year, so the amounts are combined; in the other modes
    // the kind selects a part of the amounts. States hidden in the window are dropped before the
    // total is taken and converted.
    const auto shown = [&](const ExtMontantSet& amounts) {
        MontantSet set = mode >= kModePeriodesN1 ? amounts.Combined() : ApplyDisplayMode(mode, kind, amounts);
        set.KeepStates(module.IsPrevuShown(), module.IsEngageShown(), module.IsPointeShown());
        return ReportCellAmount(module, mRowDevise, set.Total());
    };
    // Kind 1 reads the period itself, kind 2 one year back, kind 3 two years back.
    const int16_t yearsBack = mode >= kModePeriodesN1 ? int16_t(kind - 1) : int16_t(0);
    // Without conversion the row already loaded is enough. The months are walked only for a
    // converted cell whose column has an id.
    if (!mRowConverts || column < 1 || uint32_t(column) > mColumnIds.GetCount())
        return shown(cell(yearsBack == 0 ? mRowN : yearsBack == 1 ? mRowN1 : mRowN2));
    const VRLOperation2ResTotalizer& totaux = mModule.GetCroiseTotaux(yearsBack);
    const int16_t affectation = mColumnIds.GetItem(uint32_t(column));
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    double sum = 0.0;
    for (int16_t month = 0; month < months; ++month) {
        ExtMontantSet amounts;
        sum += shown(totaux.GetMonthCell(mRowCategorie, affectation, month, amounts));
    }
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    // Adding doubles can leave a residue, as 0.1 + 0.2 does, so the sum is brought back to the
    // group's decimals, or to 2 when there is no group.
    return RoundDecimal(sum, decimals);
}

double VRLBilanCroiseTable::ComputeTotalValue(int16_t, int16_t, CPRGBColor&, int16_t&, uint8_t&)
{
    // Supplies no figure of its own; the corner gets its value in ComputeTotalsAndCumuls.
    return 0.0;
}

void VRLBilanCroiseTable::ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul,
                                                 int16_t dataColumns, bool columnsHaveTotal,
                                                 bool columnsHaveCumul)
{
    CPTable::ComputeTotalsAndCumuls(dataRows, rowsHaveTotal, rowsHaveCumul, dataColumns, columnsHaveTotal,
                                    columnsHaveCumul);
    CPTableBuffer* buffer = nullptr;
    if (!rowsHaveTotal || !columnsHaveTotal || !GetBuffer(buffer) || buffer == nullptr)
        return;
    // The corner is made the sum of the row totals, for each kind, replacing what the base call
    // left there. With 4 data rows and 3 data columns, cells (1,4) to (4,4) add up into (5,4). It
    // exists only when rows and columns both have totals.
    const int16_t totalColumn = int16_t(dataColumns + 1);
    for (int16_t kind = 1; kind <= buffer->CountValueKinds(); ++kind) {
        double sum = 0.0;
        for (int16_t row = 1; row <= dataRows; ++row)
            sum += buffer->GetValue(MakeTableCell(row, totalColumn), kind);
        buffer->SetValue(MakeTableCell(int16_t(dataRows + 1), totalColumn), kind, sum);
    }
}

void VRLBilanCroiseTable::GetBilanCroiseCellKeys(int16_t row, int16_t column, int16_t& categorie,
                                                 int16_t& affectation)
{
    CPResourceSet& categories = mModule.GetCategoriesSet();
    CPResourceSet& affectations = mModule.GetAffectationsSet();
    // Id 0 comes back for the undefined line and for the total line alike; MakeDetailFilter tells
    // them apart with byCategorie and byAffectation.
    categorie = row >= 1 && row <= categories.Count() ? categories.IdAt(row, true) : 0;
    affectation = column >= 1 && column <= affectations.Count() ? affectations.IdAt(column, true) : 0;
}

VRLDetailFilter* VRLBilanCroiseTable::MakeDetailFilter(int16_t row, int16_t column, int16_t kind)
{
    // Two lines follow the records: undefined, then total. With 3 categories, row 4 is bound to
    // category 0 and row 5 leaves the category free.
    const int16_t rows = int16_t(mModule.GetCategoriesSet().Count() + 2);
    const int16_t columns = int16_t(mModule.GetAffectationsSet().Count() + 2);
    if (row < 1 || row > rows || column < 1 || column > columns)
        return nullptr;
    const int16_t mode = mModule.GetDisplayMode();
    // Kind 2 gives -1 and kind 3 gives -2, added to both years below: October 2023 to March 2024
    // becomes October 2021 to March 2022 for kind 3. Kind 0 is not shifted.
    const int16_t shift = kind > 0 && mode >= kModePeriodesN1 ? int16_t(1 - kind) : int16_t(0);
    VRLBilanCroiseFilterRequest request;
    request.states = DetailStatesMask(mModule.GetReportModule(), mode, kind);
    if (mode == kModeDepensesRecettes && (kind == 1 || kind == 2))
        request.sign = uint8_t(kind - 1);
    else
        request.sign = kBothSigns;
    uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    mModule.GetPeriod().GetStartMonth(m1, y1);
    mModule.GetPeriod().GetEndMonth(m2, y2);
    request.firstMonth = int16_t(m1);
    request.firstYear = int16_t(y1 + shift);
    request.lastMonth = int16_t(m2);
    request.lastYear = int16_t(y2 + shift);
    GetBilanCroiseCellKeys(row, column, request.categorie, request.affectation);
    request.byCategorie = row < rows;
    request.byAffectation = column < columns;
    return mModule.MakeCroiseFilter(request);
}

void* VRLBilanCroiseTable::GetCellDetail(int16_t row, int16_t column, int16_t kind)
{
    VRLDetailFilter* filter = MakeDetailFilter(row, column, kind);
    // Cast to CPCellViewer before the type is lost in void*: with several bases the address can
    // differ, so the receiver must cast back to exactly that type.
    return filter != nullptr ? static_cast<CPCellViewer*>(filter) : nullptr;
}

void VRLBilanCroiseTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                          void*)
{
    // The module's messages end here, whether or not they matter. A change of currency or of the
    // module rebuilds the table, whereas a change in the totals only invalidates it.
    if (sender == static_cast<CPBroadcaster*>(&mModule.GetReportModule())) {
        if (messageClass == kMsgClassModule && (message == kMsgModuleDevise || message == kMsgModuleChanged))
            TableChanged();
        return;
    }
    // Refilled once when next read, however many cells one change touched.
    if (messageClass == kMsgClassTotaux &&
        (message == kMsgTotalizerComputed || message == kMsgTotalizerCompte || message == kMsgTotalizerCell))
        Invalidate();
}
