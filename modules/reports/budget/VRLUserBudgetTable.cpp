/*
 * Computes and colours the group budget's grid, and finds the operations behind a cell.
 * BeginComputeRow must run before a row's cells are computed: it loads the row's stored amounts
 * into mPeriods and mBudget, and ComputeCellValue derives the values from them through ShownCell
 * and CellFromAmounts, which picks by display mode, divides for the average and converts last.
 * Those members therefore hold one row at a time. GetCellValue, GetTotalValue and GetCumulValue
 * take the base table's figure and add style and colour. Messages from the postes set, the module
 * and the totals make the table refresh.
 */
#include "modules/reports/budget/VRLUserBudgetTable.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "model/totals/VRLTotaux.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/reports/budget/VRLBudgetActions.h"

#include <algorithm>
#include "modules/reports/budget/VRLUserBudget.h"

#include <cstdio>
#include <cstring>

namespace {

// Colour indexes of the group's colour table.
constexpr int16_t kExpenseColor = 1;
constexpr int16_t kIncomeColor = 2;
constexpr int16_t kPrevuColor = 3;
constexpr int16_t kEngageColor = 4;
constexpr int16_t kPointeColor = 5;
constexpr int16_t kBudgetColor = 6;
constexpr int16_t kRealiseColor = 7;
constexpr int16_t kPeriodColor = 8; // then 9 and 10 for one and two years back
constexpr int16_t kSignColor = -1;  // by the value's sign
constexpr int16_t kNoColor = -2;

constexpr int16_t kTitleList = 350;
constexpr int16_t kMonthList = 267;
constexpr int16_t kTableList = 274;
constexpr int16_t kTextTotal = 1; // 27401 "Total"
constexpr int16_t kAverageList = 374;
constexpr int16_t kTextAverage = 71; // 37471 "Moyenne"

struct KindLook {
    int16_t title;      // index in list 350
    int16_t titleColor; // colour index, kNoColor for none
    uint8_t mark;
    int16_t markColor;
    int16_t valueColor;
};

// By mode (1 to 6) and kind (1 to 3); a title 0 marks a kind the mode does not show.
constexpr KindLook kLooks[6][3] = {
    {{62, 0, 'R', 0, kRealiseColor}, {64, 0, 'B', 0, kBudgetColor}, {66, 0, 'D', 0, kSignColor}},
    {{1, 1, ' ', 0, kSignColor}, {}, {}},
    {{4, 3, 'D', 3, kExpenseColor}, {7, 4, 'R', 4, kIncomeColor}, {}},
    {{22, 0, 'P', kPrevuColor, kPrevuColor},
     {25, 0, 'E', kEngageColor, kEngageColor},
     {28, 0, 'T', kPointeColor, kPointeColor}},
    {{54, 8, 'N', 8, 8}, {56, 9, '1', 9, 9}, {}},
    {{54, 8, 'N', 8, 8}, {56, 9, '1', 9, 9}, {58, 10, '2', 10, 10}},
};

// Modes and kinds count from 1 while the table counts from 0: mode 3, kind 2 reads kLooks[2][1],
// title 7 with mark 'R'. Callers must handle nullptr, which is also the answer for a kind its mode
// does not show, such as mode 2, kind 2.
const KindLook* LookOf(int16_t mode, int16_t kind)
{
    if (mode < 1 || mode > 6 || kind < 1 || kind > 3 || kLooks[mode - 1][kind - 1].title == 0)
        return nullptr;
    return &kLooks[mode - 1][kind - 1];
}

// Shares out the three states separately, so the visibility switches can still be applied to the
// result. 90, 30 and 0 over 3 months give 30, 10 and 0; a count of zero or less skips the division
// and gives a default set.
MontantSet Divided(const MontantSet& amounts, int32_t count)
{
    MontantSet result;
    if (count > 0)
        result.Set(amounts.prevu / count, amounts.engage / count, amounts.pointe / count);
    return result;
}

} // namespace

VRLUserBudgetTable::VRLUserBudgetTable(VRLUserPreferences& groupe, VRLUserBudget& module)
    : mGroupe(groupe), mModule(module), mTotaux(groupe.GetTotaux())
{
    groupe.AddListener(this);
    groupe.GetPostesSet().AddListener(this);
    module.AddListener(this);
    mTotaux.AddListener(this);
    SetBuffer(&mBuffer);
}

VRLUserBudgetTable::~VRLUserBudgetTable() = default;

void VRLUserBudgetTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = mGroupe.GetAmountDecimals();
    groupDigits = mGroupe.GetUseThousandsSeparator();
}

// Loads the current line's realised amounts for the module's period moved back by whole years.
// Both ends move together, so a column is the same calendar month in each of the mPeriods:
// November 2023 to February 2024 with yearsBack 1 becomes November 2022 to February 2023.
void VRLUserBudgetTable::FillMonths(int16_t yearsBack, Months& months)
{
    uint16_t month = 0, year = 0, toMonth = 0, toYear = 0;
    mModule.GetPeriod().GetStartMonth(month, year);
    mModule.GetPeriod().GetEndMonth(toMonth, toYear);
    months.items.RemoveAll();
    months.sum.Clear();
    // Emptied first and tested afterwards, so a row without a budget line computes as zeros
    // instead of showing the previous row's amounts.
    if (mPosteId == 0)
        return;
    mTotaux.GetPosteCells(mPosteId, month, uint16_t(year - yearsBack), toMonth, uint16_t(toYear - yearsBack),
                          months.items, months.sum);
}

// The row's amounts, fetched once a buffer fill: every cell of the row is computed from them.
void VRLUserBudgetTable::BeginComputeRow(int16_t row)
{
    // The kept sums belong to the previous row; left in place, they would be returned as this
    // row's Total and average.
    for (bool& kept : mShownSumKept)
        kept = false;
    mRowConverts = mModule.ConvertsFrom(FourCharCode(mGroupe.GetReferenceDeviseCode()));
    CPTableHeader* rows = GetRowsHeader();
    const int32_t lines = rows != nullptr ? rows->CountItems() : 0;
    mPosteId = row >= 1 && row <= lines ? rows->GetLineId(row) : 0;
    const int16_t mode = mModule.GetDisplayMode();
    FillMonths(0, mPeriods[0]);
    mBudget.RemoveAll();
    mBudgetSum = 0.0;
    // Mode 1 alone compares with budgeted amounts, so the other modes leave mBudget empty and its
    // sum at zero.
    if (mode == 1 && mPosteId != 0) {
        uint16_t month = 0, year = 0, toMonth = 0, toYear = 0;
        mModule.GetPeriod().GetStartMonth(month, year);
        mModule.GetPeriod().GetEndMonth(toMonth, toYear);
        mTotaux.GetBudgetCells(mPosteId, month, year, toMonth, toYear, mBudget, mBudgetSum);
    }
    // Modes 5 and 6 put one year in each kind. In the other modes these two periods may still hold
    // an earlier row's amounts; CellFromAmounts does not read them there.
    if (mode == 5 || mode == 6) {
        FillMonths(1, mPeriods[1]);
        FillMonths(2, mPeriods[2]);
    }
}

double VRLUserBudgetTable::Shown(const MontantSet& amounts)
{
    return (mModule.IsEngageShown() ? amounts.engage : 0.0) + (mModule.IsPrevuShown() ? amounts.prevu : 0.0) +
           (mModule.IsPointeShown() ? amounts.pointe : 0.0);
}

// The row number is ignored because the amounts come from the last BeginComputeRow. Colour, style
// and alignment are left alone here; GetCellValue and its siblings set style and colour
// afterwards.
double VRLUserBudgetTable::ComputeCellValue(int16_t, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                                            uint8_t&)
{
    // The gap is the realised less the budgeted as both are shown beside it, in every column and
    // currency: each of the three converted (or shared out) on its own could differ by a cent. A
    // month in the reference currency holds cents: its own gap is that difference already.
    if (kind == 3 && mModule.GetDisplayMode() == 1) {
        const int32_t months = mModule.GetPeriod().GetMonthCount();
        if (mRowConverts)
            return RoundDecimal(ShownCell(column, 1) - ShownCell(column, 2), int16_t(mGroupe.GetAmountDecimals()));
        // The months and their Total hold cents; the average is the two averages as shown.
        if (column != months + 2)
            return CellFromAmounts(column, kind);
        // Example at two decimals: realised 100.00 and budgeted 50.00 over 3 months show averages
        // of 33.33 and 16.67, so the gap is 16.66, whereas dividing the 50.00 difference would
        // show 16.67.
        return ShownCell(column, 1) - ShownCell(column, 2);
    }
    return ShownCell(column, kind);
}

double VRLUserBudgetTable::ShownCell(int16_t column, int16_t kind)
{
    const int32_t months = mModule.GetPeriod().GetMonthCount();
    const int16_t decimals = int16_t(mGroupe.GetAmountDecimals());
    // A month is in cents: in the reference currency, or converted (a conversion gives cents).
    if (column <= months)
        return CellFromAmounts(column, kind);
    // In the reference currency the period's amounts are the months' sum; its average, shared
    // out, is shown at the cent.
    if (!mRowConverts)
        return column == months + 2 ? RoundDecimal(CellFromAmounts(column, kind), decimals)
                                    : CellFromAmounts(column, kind);
    // Shown in another currency, Total and Moyenne follow from the months as shown: their sum,
    // and that sum shared out; both share one sum a row and kind.
    const size_t slot = size_t(std::clamp<int16_t>(kind, 1, kKeptSums) - 1);
    // The sum is built at the first request for Total or average and reused by the other,
    // whichever is asked first. Months shown as 10.00, 10.00 and 10.01 give a Total of 30.01 and
    // an average of 10.00. The slot is the kind less one, clamped so that an unexpected kind stays
    // inside the array.
    if (!mShownSumKept[slot]) {
        double total = 0.0;
        for (int16_t month = 1; month <= months; ++month)
            total += CellFromAmounts(month, kind);
        mShownSums[slot] = RoundDecimal(total, decimals);
        mShownSumKept[slot] = true;
    }
    const double total = mShownSums[slot];
    if (column == months + 2)
        return months > 0 ? RoundDecimal(total / double(months), decimals) : 0.0;
    return column == months + 1 ? total : 0.0;
}

double VRLUserBudgetTable::CellFromAmounts(int16_t column, int16_t kind)
{
    const int16_t mode = mModule.GetDisplayMode();
    const int32_t months = mModule.GetPeriod().GetMonthCount();
    const bool isMonth = column <= months;
    const bool isAverage = column == months + 2;
    auto sidesOf = [&](const Months& row) -> ExtMontantSet {
        if (!isMonth)
            return row.sum;
        return uint32_t(column) <= row.items.GetCount() ? row.items.GetItem(uint32_t(column)).amounts
                                                        : ExtMontantSet{};
    };
    double value = 0.0;
    if (mode == 1) {
        MontantSet realised = sidesOf(mPeriods[0]).Combined();
        double budgeted = 0.0;
        if (isMonth)
            budgeted =
                uint32_t(column) <= mBudget.GetCount() ? mBudget.GetItem(uint32_t(column)).amount : 0.0;
        else
            budgeted = mBudgetSum;
        if (isAverage) {
            realised = Divided(realised, months);
            budgeted = months > 0 ? budgeted / months : 0.0;
        }
        // The visibility switches act on the realised part only; the budgeted amount is counted in
        // full whatever is hidden. Realised 80 against budgeted 100 gives a gap of -20.
        value = kind == 1 ? Shown(realised) : kind == 2 ? budgeted : Shown(realised) - budgeted;
    } else {
        MontantSet amounts;
        // Here the kind is a number of years back plus one: kind 3 reads mPeriods[2], two years
        // back. A kind outside 1 to 3 falls back to the current period.
        if (mode == 5 || mode == 6)
            amounts = sidesOf(mPeriods[kind >= 1 && kind <= 3 ? kind - 1 : 0]).Combined();
        else
            SelectKindAmounts(mode, kind, sidesOf(mPeriods[0]), amounts);
        if (isAverage)
            amounts = Divided(amounts, months);
        value = Shown(amounts);
    }
    return mModule.ShownFromStored(value);
}

void VRLUserBudgetTable::SelectKindAmounts(int16_t mode, int16_t kind, const ExtMontantSet& sides,
                                           MontantSet& amounts)
{
    switch (mode) {
    case 3:
        if (kind == 1)
            amounts = sides.first;
        else if (kind == 2)
            amounts = sides.second;
        break;
    // Each state's total goes into its own slot with zeros in the others, so Shown still applies:
    // when engage is hidden, kind 2 comes out as zero.
    case 4:
        if (kind == 1)
            amounts.Set(sides.TotalPrevu(), 0.0, 0.0);
        else if (kind == 2)
            amounts.Set(0.0, sides.TotalEngage(), 0.0);
        else if (kind == 3)
            amounts.Set(0.0, 0.0, sides.TotalPointe());
        break;
    case 1:
    case 2:
    case 5:
    case 6:
        amounts = sides.Combined();
        break;
    default:
        break;
    }
}

// Returns false, leaving index untouched, when the mode has no such kind. Mode 2 is the exception:
// its kinds without a look are still coloured by sign, where zero counts as income.
bool VRLUserBudgetTable::ColorIndexOf(int16_t kind, double value, int16_t& index)
{
    const int16_t mode = mModule.GetDisplayMode();
    const KindLook* look = LookOf(mode, kind);
    if (look == nullptr && mode != 2)
        return false;
    index = look != nullptr ? look->valueColor : kSignColor;
    if (index == kSignColor)
        index = value >= 0.0 ? kIncomeColor : kExpenseColor;
    return true;
}

double VRLUserBudgetTable::GetValueColor(int16_t kind, double value, CPRGBColor& color)
{
    int16_t index = 0;
    if (ColorIndexOf(kind, value, index))
        mGroupe.GetColor(index, color);
    return value;
}

double VRLUserBudgetTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                        int16_t& style, uint8_t& alignment)
{
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    if (column == mModule.GetPeriod().GetMonthCount() + 1)
        style = 1;
    return GetValueColor(kind, value, color);
}

double VRLUserBudgetTable::GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                         uint8_t& alignment)
{
    const double value = CPTable::GetTotalValue(column, kind, color, style, alignment);
    style = 1;
    return GetValueColor(kind, value, color);
}

double VRLUserBudgetTable::GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                         uint8_t& alignment)
{
    double value = CPTable::GetCumulValue(column, kind, color, style, alignment);
    // A running total stops at the last month. The value is zeroed before the colour is chosen, so
    // under a sign-coloured kind these cells take the income colour.
    if (column > mModule.GetPeriod().GetMonthCount())
        value = 0.0;
    style = 1;
    return GetValueColor(kind, value, color);
}

Str255& VRLUserBudgetTable::GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color)
{
    title.InitEmpty();
    const KindLook* look = LookOf(mModule.GetDisplayMode(), kind);
    if (look == nullptr)
        return title;
    title.InitFromStringTable(kTitleList, look->title);
    if (look->titleColor != 0)
        mGroupe.GetColor(look->titleColor, color);
    return title;
}

uint8_t VRLUserBudgetTable::HasValueKindTitle(int16_t kind, CPRGBColor& color)
{
    const KindLook* look = LookOf(mModule.GetDisplayMode(), kind);
    if (look == nullptr)
        return 0;
    if (look->markColor != 0)
        mGroupe.GetColor(look->markColor, color);
    // The mark doubles as the yes answer. Mode 2 uses a space, which is not zero, so its single
    // kind still counts as titled.
    return look->mark;
}

bool VRLUserBudgetTable::IsCellMarked(int16_t row, int16_t column)
{
    int16_t posteId = 0;
    uint16_t month = 0, year = 0;
    if (!mModule.DecodeCell(row, column, 0, posteId, month, year) || posteId == 0)
        return false;
    PosteExtraItem item;
    if (!mGroupe.GetPosteExtraItem(posteId, int16_t(month), int16_t(year), item))
        return false;
    // The note id is the two bytes at offset 4 of the raw item. Copying them avoids relying on the
    // item's alignment, and takes them in the machine's own byte order.
    int16_t noteId = 0;
    std::memcpy(&noteId, item.bytes + 4, sizeof noteId);
    return noteId != 0;
}

// Chooses a filter by row (a budget line, Total, Cumul) and by column (a month or the whole
// period), and narrows it to what the cell's kind adds up. The result leaves as a void pointer
// made from a CPCellViewer pointer, so a caller must cast it back to CPCellViewer before going to
// a derived type. Cells with nothing to list give nullptr.
void* VRLUserBudgetTable::GetCellDetail(int16_t row, int16_t column, int16_t kind)
{
    const int16_t mode = mModule.GetDisplayMode();
    const int16_t yearsBack = kind > 0 && (mode == 5 || mode == 6) ? int16_t(kind - 1) : 0;
    CPMonthPeriod period = mModule.GetPeriod();
    uint16_t firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
    period.GetStartMonth(firstMonth, firstYear);
    period.GetEndMonth(lastMonth, lastYear);
    firstYear = uint16_t(firstYear - yearsBack);
    lastYear = uint16_t(lastYear - yearsBack);
    const int32_t months = period.GetMonthCount();

    // Bits 1, 2 and 4 stand for prevu, engage and pointe. With all three shown, mode 4 kind 2
    // gives 2, while kind 0 gives 7, so the list covers the same states as the figure.
    int16_t states = 0;
    if (mModule.IsPrevuShown() && (mode != 4 || kind == 0 || kind == 1))
        states |= 1;
    if (mModule.IsEngageShown() && (mode != 4 || kind == 0 || kind == 2))
        states |= 2;
    if (mModule.IsPointeShown() && (mode != 4 || kind == 0 || kind == 3))
        states |= 4;
    uint8_t side = 2;
    if (mode == 3 && kind == 1)
        side = 0;
    else if (mode == 3 && kind == 2)
        side = 1;

    const int32_t lines = GetRowsHeader() != nullptr ? GetRowsHeader()->CountItems() : 0;
    const bool monthColumn = column >= 1 && column <= months;
    const bool totalColumn = column == months + 1 || (column == months + 2 && mModule.IsAverageShown());
    if (!monthColumn && !totalColumn)
        return nullptr;
    int16_t posteId = 0;
    uint16_t month = 0, year = 0;
    VRLUserModule* module = &mModule;
    CPCellViewer* filter = nullptr;
    if (row >= 1 && row <= lines) {
        // For Total and average, column 1 serves just to obtain the line's id; the month decoded
        // with it is not used.
        if (!mModule.DecodeCell(row, monthColumn ? column : 1, yearsBack, posteId, month, year))
            return nullptr;
        if (monthColumn)
            filter = new VRLUserBudgetPosteMonthDetailFilter(mGroupe, module, false, states, side, posteId,
                                                             int16_t(month), int16_t(year), 2);
        else
            filter = new VRLUserBudgetPosteMonthsDetailFilter(mGroupe, module, false, states, side, posteId,
                                                              int16_t(firstMonth), int16_t(firstYear),
                                                              int16_t(lastMonth), int16_t(lastYear), 2);
    } else if (row == lines + 1) {
        if (monthColumn) {
            // The Total row has no line of its own, so row 1 is decoded to get the month for
            // yearsBack; its id is ignored.
            if (!mModule.DecodeCell(1, column, yearsBack, posteId, month, year))
                return nullptr;
            filter = new VRLUserBudgetPostesMonthDetailFilter(mGroupe, module, false, states, side,
                                                              int16_t(month), int16_t(year), 2);
        } else {
            filter = new VRLUserBudgetPostesMonthsDetailFilter(mGroupe, module, false, states, side,
                                                               int16_t(firstMonth), int16_t(firstYear),
                                                               int16_t(lastMonth), int16_t(lastYear), 2);
        }
    } else if (row == lines + 2 && monthColumn) {
        // A Cumul cell covers the period's start up to its own month. MonthOfColumn is not given
        // the years back, so the year is shifted here: with a November 2023 start, column 3 and
        // one year back give November 2022 to January 2023.
        mModule.MonthOfColumn(column, month, year);
        filter = new VRLUserBudgetPostesMonthsDetailFilter(mGroupe, module, false, states, side,
                                                           int16_t(firstMonth), int16_t(firstYear),
                                                           int16_t(month), int16_t(year - yearsBack), 2);
    }
    return filter;
}

void VRLUserBudgetTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    // Cells stored by any budget window of the group (this one's too): read again at the next look.
    if (messageClass == kMsgClassBudgetCells && message == kMsgBudgetCellsStored &&
        sender == static_cast<CPBroadcaster*>(&mGroupe.GetPostesSet())) {
        Invalidate();
        return;
    }
    if (messageClass == kMsgClassModule && sender == static_cast<CPBroadcaster*>(&mModule)) {
        if (message == kMsgModuleDevise || message == kMsgModuleChanged)
            TableChanged();
    } else if (messageClass == kMsgClassTotaux) {
        if (message == kMsgTotauxReset)
            Invalidate();
        else if (message == kMsgTotauxFinished || message == kMsgTotauxUpdated || message == kMsgTotauxPoste)
            TableChanged();
    }
}

VRLUserBudgetColumns::VRLUserBudgetColumns(VRLUserBudget& module, CPTable* table)
    : CPTableHeader(table, false), mModule(module)
{
}

// Months only; Total and average are lines but not items, which is why GetLineCount adds them and
// the titles test for months + 1 and months + 2.
int32_t VRLUserBudgetColumns::CountItems()
{
    return mModule.GetPeriod().GetMonthCount();
}

int16_t VRLUserBudgetColumns::GetLineCount()
{
    return int16_t(CountItems() + 1 + (mModule.IsAverageShown() ? 1 : 0));
}

Str255& VRLUserBudgetColumns::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    const int32_t months = CountItems();
    title.InitEmpty();
    if (line >= 1 && line <= months) {
        uint16_t month = 0, year = 0;
        mModule.MonthOfColumn(line, month, year);
        Str255 name;
        name.InitFromStringTable(kMonthList, int16_t(month));
        // Room for a space, two digits and the terminator: 2005 gives " 05". The remainder by 100
        // keeps the year from needing more.
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02u", unsigned(year % 100));
        title.InitConcat(name, Str255::FromUtf8(digits));
    } else if (line == months + 1) {
        title.InitFromStringTable(kTableList, kTextTotal);
        style = 1;
    } else if (line == months + 2) {
        title.InitFromStringTable(kAverageList, kTextAverage);
    }
    return title;
}

// Rows are the module's postes set, so the line id BeginComputeRow reads is a poste id.
VRLUserBudgetRows::VRLUserBudgetRows(VRLUserBudget& module, CPTable* table)
    : CPResourceTableHeader(table, &module.GetPostesSet(), true), mModule(module)
{
}
