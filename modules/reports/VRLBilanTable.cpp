/*
 * Computes, colours and titles the month-by-month balance of categories, and finds what stands
 * behind a cell. For a row, BeginComputeRow loads one block of months for each year the display
 * mode needs; ComputeCellValue then takes the part a value kind shows, drops the hidden states,
 * rounds and converts. Total, average and gap come from the months as shown, so they agree with
 * the cells beside them. Titles, colours and amounts share one numbering of modes and kinds.
 * Notices from the module and the totals stale the figures or rebuild a single row.
 */
#include "modules/reports/VRLBilanTable.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStandardFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/VRLDetailFilter.h"
#include "ui/dialogs/TypedFormulaNumbers.h"
#include "ui/views/CPTableBuffer.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kMonthNamesList = 267;
constexpr int16_t kBilanTextList = 374;
constexpr int16_t kTextMoyenne = 71; // 37471; 37472 "Objectif", 37473 "Ecart"
// MakeDetailFilter passes 0 for the first kind, Dépense, and 1 for the second, Recette, so 2 is
// left for no choice of sign.
constexpr uint8_t kBothSigns = 2;

// One entry for a display mode and value kind: the title's string table and index, its colour and
// its mark. Zero entries fill the places past the kinds of a mode; the bounds taken from
// CountModeValueKinds keep them from being read, so the two must change together.
struct ValueKindText {
    int16_t list, index, color;
    uint8_t letter;
};

// Titles 35001 "Montant", 35004 "Dépense", 35007 "Recette", 35022 "Prévu", 35025 "Engagé",
// 35028 "Pointé", 35054 "Période N", 35056 "Période N-1", 35058 "Période N-2".
const ValueKindText kModeKinds[5][3] = {
    {{350, 1, 0, ' '}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{350, 4, 1, 'D'}, {350, 7, 2, 'R'}, {0, 0, 0, 0}},
    {{350, 22, 3, 'P'}, {350, 25, 4, 'E'}, {350, 28, 5, 'T'}},
    {{350, 54, 8, 'N'}, {350, 56, 9, '1'}, {0, 0, 0, 0}},
    {{350, 54, 8, 'N'}, {350, 56, 9, '1'}, {350, 58, 10, '2'}},
};

// The set is taken by value, so dropping the hidden states leaves the row's stored amounts whole.
MontantSet CountedStates(MontantSet set, VRLModule& module)
{
    set.KeepStates(module.IsPrevuShown(), module.IsEngageShown(), module.IsPointeShown());
    return set;
}

} // namespace

// Bits 1, 2 and 4 stand for prévu, engagé and pointé. In the states mode a kind keeps its own bit,
// if that state is shown: with the three shown, kind 2 gives 2, while kind 0 or another mode gives
// 7.
uint8_t DetailStatesMask(VRLModule& module, int16_t mode, int16_t kind)
{
    const bool any = mode != kModeEtats || kind == 0;
    uint8_t mask = 0;
    if (module.IsPrevuShown() && (any || kind == 1))
        mask |= 1;
    if (module.IsEngageShown() && (any || kind == 2))
        mask |= 2;
    if (module.IsPointeShown() && (any || kind == 3))
        mask |= 4;
    return mask;
}

void ReportNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    groupDigits = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

double ReportCellAmount(VRLModule& module, FourCharCode currency, double value)
{
    if (value == 0.0)
        return 0.0;
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    return module.ConvertAmount(currency, RoundDecimal(value, decimals), 0, 0.0);
}

void ColourModeValue(int16_t mode, int16_t kind, double value, CPRGBColor& color)
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(ModeValueColorIndex(mode, kind, value), color);
}

Str255& ModeValueKindTitle(int16_t mode, int16_t kind, Str255& title, CPRGBColor& color)
{
    int16_t colorIndex = 0;
    uint8_t letter = 0;
    if (GetModeValueKind(mode, kind, title, colorIndex, letter) && CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(colorIndex, color);
    return title;
}

// Returns 0 when the mode has no such kind. Mode 1 returns a space, which is not 0 and so still
// counts as a kind.
uint8_t ModeValueKindMark(int16_t mode, int16_t kind, CPRGBColor& color)
{
    Str255 title;
    int16_t colorIndex = 0;
    uint8_t letter = 0;
    if (!GetModeValueKind(mode, kind, title, colorIndex, letter))
        return 0;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(colorIndex, color);
    return letter;
}

int16_t CountModeYears(int16_t mode)
{
    return mode == kModePeriodesN1 ? 2 : mode == kModePeriodesN2 ? 3 : 1;
}

int16_t CountModeValueKinds(int16_t mode)
{
    switch (mode) {
    case kModeDepensesRecettes:
    case kModePeriodesN1:
        return 2;
    case kModeEtats:
    case kModePeriodesN2:
        return 3;
    default:
        return 1;
    }
}

// Splits an amount as the mode asks: two halves for expenses and income, three states in the
// states mode. The year modes get the combined amount, since their kinds differ by the year read,
// which KindAmounts picks. In the two splitting modes a kind out of range gives an empty set.
MontantSet ApplyDisplayMode(int16_t mode, int16_t kind, const ExtMontantSet& amounts)
{
    MontantSet result;
    if (mode == kModeDepensesRecettes) {
        if (kind == 1)
            result = amounts.first;
        else if (kind == 2)
            result = amounts.second;
        return result;
    }
    const MontantSet both = amounts.Combined();
    if (mode == kModeEtats) {
        if (kind == 1)
            result.prevu = both.prevu;
        else if (kind == 2)
            result.engage = both.engage;
        else if (kind == 3)
            result.pointe = both.pointe;
        return result;
    }
    return both;
}

bool GetModeValueKind(int16_t mode, int16_t kind, Str255& title, int16_t& colorIndex, uint8_t& letter)
{
    title.InitEmpty();
    // Both indexes into kModeKinds are checked here, the kind against the mode's own count. On
    // failure the title is empty and the colour and letter keep the caller's values.
    if (mode < 1 || mode > 5 || kind < 1 || kind > CountModeValueKinds(mode))
        return false;
    const ValueKindText& text = kModeKinds[mode - 1][kind - 1];
    title.InitFromStringTable(text.list, text.index);
    colorIndex = text.color;
    letter = text.letter;
    return true;
}

// Modes 2 to 5 colour by kind, whatever the sign. Mode 1 has one kind and colours by sign, with
// the indexes Dépense and Recette have in the table: 1 below zero, 2 from zero up.
int16_t ModeValueColorIndex(int16_t mode, int16_t kind, double value)
{
    if (mode >= 2 && mode <= 5 && kind >= 1 && kind <= CountModeValueKinds(mode))
        return kModeKinds[mode - 1][kind - 1].color;
    return value < 0.0 ? 1 : 2;
}

// Counts months from January of the start year, column 1 being the start month. From November
// 2023, column 3 gives 3 + 11 - 2 = 12, hence month 1 of 2024. Columns must start at 1: column 0
// with a January start gives the offset -1, which is no month.
void ColumnMonth(uint16_t startMonth, uint16_t startYear, int16_t column, uint16_t& month, uint16_t& year)
{
    const int32_t offset = int32_t(column) + int32_t(startMonth) - 2;
    month = uint16_t(offset % 12 + 1);
    year = uint16_t(int32_t(startYear) + offset / 12);
}

Str255& MonthColumnTitle(uint16_t month, uint16_t year, Str255& title)
{
    title.InitFromStringTable(kMonthNamesList, int16_t(month));
    char digits[4] = {' ', char('0' + year % 100 / 10), char('0' + year % 10), 0};
    Str255 tail = Str255::FromBytes(digits);
    Str255 whole;
    whole.InitConcat(title, tail);
    title = whole;
    return title;
}

VRLMonthTable::VRLMonthTable(VRLMonthReport& module, VRLTotaux* totaux) : mReport(module)
{
    // The report is asked for its module during construction, so it must already be able to
    // answer. The totals may be null; the table then listens to the module alone.
    mReport.GetReportModule().AddListener(this);
    if (totaux != nullptr)
        totaux->AddListener(this);
    SetBuffer(&mBuffer);
}

VRLMonthTable::~VRLMonthTable() = default;

void VRLMonthTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    groupDigits = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

void VRLMonthTable::GetCellNumberFormat(int16_t, int16_t, int16_t& decimals, bool& groupDigits)
{
    GetNumberFormat(decimals, groupDigits);
}

void VRLMonthTable::ColourValue(int16_t kind, double value, CPRGBColor& color)
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(ModeValueColorIndex(mReport.GetDisplayMode(), kind, value), color);
}

double VRLMonthTable::GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                    uint8_t& alignment)
{
    const double value = CPTable::GetTotalValue(column, kind, color, style, alignment);
    style = kStyleBold;
    ColourValue(kind, value, color);
    return value;
}

double VRLMonthTable::GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                    uint8_t& alignment)
{
    const double value = CPTable::GetCumulValue(column, kind, color, style, alignment);
    style = kStyleBold;
    ColourValue(kind, value, color);
    return value;
}

Str255& VRLMonthTable::GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color)
{
    int16_t colorIndex = 0;
    uint8_t letter = 0;
    if (GetModeValueKind(mReport.GetDisplayMode(), kind, title, colorIndex, letter) &&
        CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(colorIndex, color);
    return title;
}

uint8_t VRLMonthTable::HasValueKindTitle(int16_t kind, CPRGBColor& color)
{
    Str255 title;
    int16_t colorIndex = 0;
    uint8_t letter = 0;
    if (!GetModeValueKind(mReport.GetDisplayMode(), kind, title, colorIndex, letter))
        return 0;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(colorIndex, color);
    return letter;
}

// The Cumul line stops with the months.
void VRLMonthTable::ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul,
                                           int16_t dataColumns, bool columnsHaveTotal, bool columnsHaveCumul)
{
    CPTable::ComputeTotalsAndCumuls(dataRows, rowsHaveTotal, rowsHaveCumul, dataColumns, columnsHaveTotal,
                                    columnsHaveCumul);
    CPTableBuffer* buffer = nullptr;
    if (!rowsHaveCumul || !GetBuffer(buffer) || buffer == nullptr)
        return;
    // Cumul comes after the data rows and the Total line, if there is one: with 10 data rows it is
    // row 12, or 11 without Total. With 12 months its cells from column 13 on are set to 0. The
    // base call has to come first, since it computes the line being cut short.
    const int16_t cumulRow = int16_t(dataRows + (rowsHaveTotal ? 2 : 1));
    for (int16_t column = int16_t(mReport.GetPeriod().GetMonthCount() + 1); column <= dataColumns; ++column)
        for (int16_t kind = 1; kind <= buffer->CountValueKinds(); ++kind)
            buffer->SetValue(MakeTableCell(cumulRow, column), kind, 0.0);
}

double VRLMonthTable::ComputeTotalValue(int16_t, int16_t, CPRGBColor&, int16_t&, uint8_t&)
{
    return 0.0;
}

void VRLMonthTable::ColumnsChanged(CPTableHeader* columns)
{
    HeaderLinesChanged(columns);
    Broadcast(kMsgClassTable, kMsgTableChanged);
}

// A null key stales the whole table; otherwise the one row with that id is rebuilt and the change
// announced. Without a valid buffer there are no computed figures to bring up to date. An id that
// is not among this table's rows is ignored.
void VRLMonthTable::LineChanged(void* parameter)
{
    const auto* key = static_cast<const TotauxCellKey*>(parameter);
    CPTableHeader* rows = GetRowsHeader();
    if (!IsBufferValid() || rows == nullptr)
        return;
    if (key == nullptr) {
        TableChanged();
        return;
    }
    const int16_t row = rows->FindLineOfId(key->key);
    if (row < 1 || row > rows->CountItems())
        return;
    RebuildRow(row);
    Broadcast(kMsgClassTable, kMsgTableChanged);
}

// One block for a year, three at most. The sums kept for the row before must go with the amounts
// they were made of.
void VRLMonthTable::ClearRow()
{
    ForgetShownSums();
    for (int block = 0; block < 3; ++block) {
        mMonths[block].clear();
        mTotals[block].Clear();
    }
}

MontantSet VRLMonthTable::KindAmounts(int16_t column, int16_t kind)
{
    return KindAmounts(column, kind, mReport.GetDisplayMode());
}

// Column 0 is the period's total, columns from 1 its months; a month that was not loaded is an
// empty amount. In the year modes the kind selects the block: kind 1 the period itself, kind 2 the
// year before. Otherwise ApplyDisplayMode splits block 0. The comparison with >= relies on the
// year modes having the highest numbers.
MontantSet VRLMonthTable::KindAmounts(int16_t column, int16_t kind, int16_t mode)
{
    auto pick = [this, column](int block) {
        if (column == 0)
            return mTotals[block];
        if (column >= 1 && size_t(column) <= mMonths[block].size())
            return mMonths[block][size_t(column - 1)];
        return ExtMontantSet{};
    };
    if (mode >= kModePeriodesN1) {
        if (kind >= 1 && kind <= CountModeValueKinds(mode))
            return pick(kind - 1).Combined();
        return MontantSet{};
    }
    return ApplyDisplayMode(mode, kind, pick(0));
}

// The kept sums were made with the former currency's conversion, so they are dropped. Whether the
// row converts is asked once here and then read for its values.
void VRLMonthTable::SetRowDevise(FourCharCode devise)
{
    ForgetShownSums();
    mRowDevise = devise;
    mRowConverts = mReport.GetReportModule().ConvertsFrom(devise);
}

double VRLMonthTable::FinishValue(const MontantSet& set)
{
    VRLModule& module = mReport.GetReportModule();
    // The order matters: hidden states go first, then the total is rounded in the row's currency,
    // and that rounded amount is converted.
    const double value = CountedStates(set, module).Total();
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const double rounded = RoundDecimal(value, decimals);
    // Empty cells and amounts already in the shown currency need no conversion.
    return rounded == 0.0 || !mRowConverts ? rounded : module.ConvertAmount(mRowDevise, rounded, 0, 0.0);
}

double VRLMonthTable::RoundShown(double value)
{
    return RoundDecimal(value, CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
}

// A converting row adds its months as FinishValue gives them, so the Total agrees with the cells
// beside it. A period total converted on its own could differ.
double VRLMonthTable::ShownMonthsSum(int16_t kind, int16_t mode)
{
    // In the row's own currency the months are cents already: their sum is the period's, rounded.
    if (!mRowConverts)
        return FinishValue(KindAmounts(0, kind, mode));
    // Total, Moyenne and Ecart of one value kind share one sum a row.
    const size_t slot = size_t(std::clamp<int16_t>(kind, 1, kKeptSums) - 1);
    if (mShownSumKept[slot] && mShownSumMode == mode)
        return mShownSums[slot];
    // The slots hold the sums of one mode at a time; another mode empties them before its own sum
    // is stored.
    if (mShownSumMode != mode)
        ForgetShownSums();
    double sum = 0.0;
    const int16_t months = int16_t(mReport.GetPeriod().GetMonthCount());
    for (int16_t column = 1; column <= months; ++column)
        sum += FinishValue(KindAmounts(column, kind, mode));
    mShownSumMode = mode;
    mShownSumKept[slot] = true;
    mShownSums[slot] = RoundShown(sum);
    return mShownSums[slot];
}

void VRLMonthTable::ForgetShownSums()
{
    for (bool& kept : mShownSumKept)
        kept = false;
}

void VRLMonthTable::ShiftedColumnMonth(int16_t column, int16_t yearShift, uint16_t& month, uint16_t& year)
{
    uint16_t startMonth = 0, startYear = 0;
    mReport.GetPeriod().GetStartMonth(startMonth, startYear);
    ColumnMonth(startMonth, uint16_t(startYear + yearShift), column, month, year);
}

void VRLBilanReport::GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                                 uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum)
{
    if (VRLTotaux* totaux = GetReportTotaux())
        totaux->GetCategorieCells(id, firstMonth, firstYear, lastMonth, lastYear, cells, sum);
}

double VRLBilanReport::GetRowObjectif(int16_t id)
{
    Categorie record;
    GetRowSet().ReadRecord(id, &record, sizeof(record));
    return record.objective;
}

void VRLBilanReport::SetRowObjectif(int16_t id, double objective)
{
    Categorie record;
    // Read first and written back whole, so the record's other fields survive the change.
    GetRowSet().ReadRecord(id, &record, sizeof(record));
    record.objective = objective;
    GetRowSet().WriteRecord(id, &record, sizeof(record));
}

VRLBilanTable::VRLBilanTable(VRLBilanReport& module, VRLTotaux* totaux)
    : VRLMonthTable(module, totaux), mModule(module)
{
}

VRLBilanTable::~VRLBilanTable() = default;

double VRLBilanTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                   int16_t& style, uint8_t& alignment)
{
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    if (column == months + kBilanColumnTotal || column == months + kBilanColumnEcart)
        style = kStyleBold;
    ColourValue(kind, value, color);
    return value;
}

// A general balance has one more row after the set's own, which BeginComputeRow reads with the id
// 0.
int16_t VRLBilanTable::CountDataRows()
{
    return int16_t(mModule.GetRowSet().Count() + (mModule.IsGeneral() ? 1 : 0));
}

void VRLBilanTable::BeginComputeRow(int16_t row)
{
    CPResourceSet& rows = mModule.GetRowSet();
    mRowCategorie = row >= 1 && row <= rows.Count() ? rows.IdAt(row, true) : 0;
    uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    mModule.GetPeriod().GetStartMonth(m1, y1);
    mModule.GetPeriod().GetEndMonth(m2, y2);
    const int16_t mode = mModule.GetDisplayMode();
    // Cleared before loading, so the blocks a mode does not use stay empty instead of holding
    // another row's years.
    ClearRow();
    for (int block = 0; block < CountModeYears(mode); ++block) {
        CPArray_T<CatTotalItem> items;
        ExtMontantSet total;
        // The same months are read one year earlier for each further block: in the three-year mode
        // a 2024 period loads 2024, 2023 and 2022.
        mModule.GetRowCells(mRowCategorie, m1, uint16_t(y1 - block), m2, uint16_t(y2 - block), items, total);
        SetRowBlock(block, items, total);
    }
    SetRowDevise(mModule.GetCellsDevise());
    // Marks the objective unread; RowObjectif reads the record when a cell first needs it, and
    // takes 0 for id 0 without reading.
    mRowObjectifRead = false;
}

double VRLBilanTable::RowObjectif()
{
    if (!mRowObjectifRead) {
        mRowObjectif = mRowCategorie != 0 ? mModule.GetRowObjectif(mRowCategorie) : 0.0;
        mRowObjectifRead = true;
    }
    return mRowObjectif;
}

double VRLBilanTable::ComputeCellValue(int16_t, int16_t column, int16_t kind, CPRGBColor&, int16_t&, uint8_t&)
{
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    const int16_t mode = mModule.GetDisplayMode();
    if (kind > CountModeValueKinds(mode))
        return 0.0;
    if (column <= months)
        return FinishValue(KindAmounts(column, kind, mode));
    // The period's figures follow from its months as shown: the total is their sum, the average
    // that sum shared out, the gap that average less the objective as shown.
    const int16_t which = int16_t(column - months);
    const double total = ShownMonthsSum(kind, mode);
    // Months adding up to 210 over three columns give an average of 70; against an objective shown
    // as 80 the gap is -10. An empty period gives 0 instead of a division by zero.
    const double average = months >= 1 ? RoundShown(total / double(months)) : 0.0;
    {
        // Run for the Objectif and Ecart columns alone. The objective is first brought to the
        // currency of the cells, then takes the path of an amount through ApplyDisplayMode and
        // FinishValue, so the choice of states, the rounding and the conversion apply to it too.
        const auto target = [&] {
            // The objective is kept in the row's currency; the cells may be in the reference's.
            double objectif = RowObjectif();
            const FourCharCode kept = mModule.GetRowDevise();
            if (kept != mModule.GetCellsDevise() && CurrentGroupe != nullptr)
                objectif = CurrentGroupe->ConvertToReference(int32_t(kept), objectif);
            ExtMontantSet objective;
            objective.AddAtState(2, objectif, objectif > 0.0);
            return ApplyDisplayMode(mode, kind, objective);
        };
        switch (which) {
        case kBilanColumnTotal:
            return total;
        case kBilanColumnMoyenne:
            return average;
        case kBilanColumnObjectif:
            return FinishValue(target());
        case kBilanColumnEcart:
            return RoundShown(average - FinishValue(target()));
        default:
            return 0.0;
        }
    }
}

// The result tells whether the column is a month. The outputs are set either way, so the month and
// year mean something for a month column alone. A row outside the set gives category 0.
bool VRLBilanTable::GetCellMonthAndCategorie(int16_t row, int16_t column, int16_t yearShift, uint16_t& month,
                                             uint16_t& year, int16_t& categorie)
{
    CPResourceSet& rows = mModule.GetRowSet();
    categorie = row >= 1 && row <= rows.Count() ? rows.IdAt(row, true) : 0;
    ShiftedColumnMonth(column, yearShift, month, year);
    return column >= 1 && column <= mModule.GetPeriod().GetMonthCount();
}

// Turns a cell into a request for the operations behind it, or null where there are none to list:
// Objectif, Ecart, and Cumul outside the months. The request starts with the whole period, and the
// branches narrow it to a month or a run of months.
VRLDetailFilter* VRLBilanTable::MakeDetailFilter(int16_t row, int16_t column, int16_t kind)
{
    const int16_t mode = mModule.GetDisplayMode();
    // In the year modes kind 1 is the period itself, kind 2 one year back (-1), kind 3 two (-2).
    // Elsewhere the kind does not move the year.
    const int16_t shift = kind > 0 && mode >= kModePeriodesN1 ? int16_t(1 - kind) : int16_t(0);
    const uint8_t states = DetailStatesMask(mModule.GetReportModule(), mode, kind);
    uint8_t sign = kBothSigns;
    if (mode == kModeDepensesRecettes && (kind == 1 || kind == 2))
        sign = uint8_t(kind - 1);
    uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    mModule.GetPeriod().GetStartMonth(m1, y1);
    mModule.GetPeriod().GetEndMonth(m2, y2);
    const int16_t sy1 = int16_t(y1 + shift), sy2 = int16_t(y2 + shift);
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    const int16_t dataRows = CountDataRows();
    const bool monthColumn = column >= 1 && column <= months;
    const bool periodColumn = column == months + kBilanColumnTotal || column == months + kBilanColumnMoyenne;
    uint16_t month = 0, year = 0;
    int16_t categorie = 0;
    VRLBilanFilterRequest request;
    request.states = states;
    request.sign = sign;
    request.firstMonth = int16_t(m1);
    request.firstYear = sy1;
    request.lastMonth = int16_t(m2);
    request.lastYear = sy2;
    if (row >= 1 && row <= dataRows) {
        GetCellMonthAndCategorie(row, column, shift, month, year, categorie);
        request.categorie = categorie;
        if (monthColumn) {
            request.kind = VRLBilanFilterRequest::kCatMonth;
            request.firstMonth = request.lastMonth = int16_t(month);
            request.firstYear = request.lastYear = int16_t(year);
        } else if (periodColumn) {
            request.kind = VRLBilanFilterRequest::kCatMonths;
        } else {
            return nullptr;
        }
        return mModule.MakeBilanFilter(request);
    }
    const bool total = row == dataRows + 1, cumul = row == dataRows + 2;
    if (!(total && (monthColumn || periodColumn)) && !(cumul && monthColumn))
        return nullptr;
    // Total and Cumul have no category of their own; row 1 is passed for the month and year, and
    // the category it gives goes unused.
    GetCellMonthAndCategorie(1, column, shift, month, year, categorie);
    const bool general = mModule.IsGeneral();
    request.categorieType = mModule.GetKind();
    if (total && periodColumn) {
        request.kind = general ? VRLBilanFilterRequest::kMonths : VRLBilanFilterRequest::kCatsMonths;
    } else if (total) {
        request.kind = general ? VRLBilanFilterRequest::kMonth : VRLBilanFilterRequest::kCatsMonth;
        request.firstMonth = request.lastMonth = int16_t(month);
        request.firstYear = request.lastYear = int16_t(year);
    } else {
        // Cumul runs from the start of the period, left as it is in the request, to the column's
        // month: for a period starting in January, column 3 covers January to March.
        request.kind = general ? VRLBilanFilterRequest::kMonths : VRLBilanFilterRequest::kCatsMonths;
        request.lastMonth = int16_t(month);
        request.lastYear = int16_t(year);
    }
    return mModule.MakeBilanFilter(request);
}

void* VRLBilanTable::GetCellDetail(int16_t row, int16_t column, int16_t kind)
{
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    // This column asks for a new objective and returns null, so no detail follows. On a row past
    // the categories nothing is asked.
    if (column == months + kBilanColumnObjectif && mModule.GetShowObjectifs()) {
        CPResourceSet& rows = mModule.GetRowSet();
        if (row >= 1 && row <= rows.Count())
            AskObjectif(rows.IdAt(row, true));
        return nullptr;
    }
    VRLDetailFilter* filter = MakeDetailFilter(row, column, kind);
    // Cast to CPCellViewer before it becomes a void pointer: that base may lie at another address
    // than the filter itself, so whoever casts it back must use the same type.
    return filter != nullptr ? static_cast<CPCellViewer*>(filter) : nullptr;
}

void VRLBilanTable::AskObjectif(int16_t categorie)
{
    CPResourceSet& rows = mModule.GetRowSet();
    if (categorie == 0 || !rows.Exists(categorie))
        return;
    Str255 name;
    rows.GetName(categorie, name);
    // The objective is asked and typed in the currency the table shows, named after the category
    // when it is not the one the objective is kept in.
    VRLModule& module = mModule.GetReportModule();
    const FourCharCode kept = mModule.GetRowDevise();
    const bool converts = module.ConvertsFrom(kept);
    if (converts && CurrentGroupe != nullptr) {
        Str255 currency;
        CurrentGroupe->GetDeviseNameOfCode(int32_t(module.GetDevise()), currency.GetPtr());
        if (!currency.View().empty())
            name = Str255::FromBytes(std::string(name.View()) + " (" + std::string(currency.View()) + ")");
    }
    Str255 prompt = Str255::FromStringTable(kPeriodTextList, kTextObjectif);
    ReplacePlaceholder(prompt.GetPtr(), 1, name.GetPtr());
    int16_t decimals = 2;
    bool group = false;
    if (CurrentGroupe != nullptr) {
        decimals = CurrentGroupe->GetAmountDecimals();
        group = CurrentGroupe->GetUseThousandsSeparator();
    }
    const double objective = mModule.GetRowObjectif(categorie);
    Str255 answer;
    NumberToPString(converts ? module.ConvertAmount(kept, objective, 0, 0.0) : objective, answer.GetPtr(),
                    uint16_t(decimals), group);
    // A number refused is asked again as typed, selected, after the message says what to type.
    CPStandardFunctions functions(nullptr);
    for (;;) {
        if (!AskText(prompt, answer))
            return;
        const TypedFormulaFault fault =
            FindTypedFormulaFault(answer.GetPtr(), uint16_t(decimals), &functions);
        if (!fault.IsFound())
            break;
        ShowAlert(TypedFormulaFaultMessage(fault, uint16_t(decimals)));
    }
    double value = 0.0;
    int16_t error = 0, position = 0, length = 0;
    // A formula that passed the check may still fail to compute; the module is then told the error
    // and nothing is stored.
    if (!EvaluateTypedFormula(answer.GetPtr(), &functions, uint16_t(decimals), value, error, position,
                              length)) {
        mModule.ObjectifRefused(error);
        return;
    }
    // The value was typed in the shown currency and goes back to the kept one, the reverse of the
    // conversion made for the proposed answer.
    mModule.SetRowObjectif(categorie, module.AmountFromShown(kept, value));
}

void VRLBilanTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    // Compared as CPBroadcaster pointers, the type the sender comes with. A change of currency or
    // of the module concerns the whole table, while a category's notice from the totals touches
    // one row at most, unless its key is null.
    if (sender == static_cast<CPBroadcaster*>(&mModule.GetReportModule()) &&
        messageClass == kMsgClassModule && (message == kMsgModuleDevise || message == kMsgModuleChanged)) {
        FiguresChanged();
        return;
    }
    if (messageClass != kMsgClassTotaux)
        return;
    // A walk that feeds an account quietly (one opened in the group, one ticked for its balances)
    // posts no cell: its finishing notice stales every row, refilled once when next read.
    if (message == kMsgTotauxReset || message == kMsgTotauxFinished)
        Invalidate();
    else if (message == kMsgTotauxCategorie)
        LineChanged(parameter);
}

VRLMonthColumns::VRLMonthColumns(VRLMonthReport& module, CPTable* table)
    : CPTableHeader(table, false), mModule(module)
{
}

int32_t VRLMonthColumns::CountItems()
{
    return std::max<int32_t>(mModule.GetPeriod().GetMonthCount(), 0);
}

int16_t VRLMonthColumns::GetLineCount()
{
    // The months, one Total, then the extras: 12 months and 3 extras make 16 lines.
    return int16_t(CountItems() + 1 + CountExtraColumns());
}

Str255& VRLMonthColumns::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    title.InitEmpty();
    const int16_t months = int16_t(CountItems());
    if (line >= 1 && line <= months) {
        uint16_t startMonth = 0, startYear = 0, month = 0, year = 0;
        mModule.GetPeriod().GetStartMonth(startMonth, startYear);
        ColumnMonth(startMonth, startYear, line, month, year);
        return MonthColumnTitle(month, year, title);
    }
    const int16_t extra = int16_t(line - months - 1), extras = CountExtraColumns();
    if (extra == 0) {
        title.InitFromStringTable(kTableTextList, kTextTotalLine);
        style = kStyleBold;
    } else if (extra >= 1 && extra <= extras) {
        title.InitFromStringTable(kBilanTextList, int16_t(kTextMoyenne + extra - 1));
        if (extra == extras && IsLastExtraBold())
            style = kStyleBold;
    }
    return title;
}

// IsGeneral is read once, at construction, so the report's kind must be set by then;
// VRLBilanModule_T declares mKind ahead of mRows, which gives that order.
VRLBilanRows::VRLBilanRows(VRLBilanReport& module, CPResourceSet& rowSet, CPTable* table)
    : CPResourceTableHeader(table, &rowSet, true), mIsGeneral(module.IsGeneral())
{
}
