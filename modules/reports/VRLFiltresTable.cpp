/*
 * Fills the filter report's table from the module's totals, one row per filter of the current
 * sheet. A row is computed in two steps: BeginComputeRow loads the filter's months into the row
 * store inherited from the base table, then ComputeCellValue reads single cells from it, so the
 * first must run before the second. The same row-to-filter lookup serves the detail request behind
 * a cell. Messages from the module and the totals decide how much of the table is refreshed.
 */
#include "modules/reports/VRLFiltresTable.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/VRLDetailFilter.h"

#include <algorithm>

namespace {

constexpr int16_t kFiltresTextList = 357;
constexpr int16_t kTextNoSumDetail = 11; // 35711 "Impossible d'obtenir le détail de sommes de filtres…"
constexpr FourCharCode kMsgClassFiltres = FourCharHi("FILT");
constexpr uint8_t kFiltresBothSigns = 2;

// A sheet gone, or no tree: no filters.
bool SheetShown(CPResourceSet& sheets, int16_t sheet)
{
    // Sheet 0 passes without an Exists check, since it stands for the base sheet rather than a
    // record.
    return sheets.HasSubSet() && (sheet == 0 || sheets.Exists(sheet));
}

} // namespace

int16_t CountSheetFilters(CPResourceSet& sheets, int16_t sheet)
{
    return SheetShown(sheets, sheet) ? sheets.CountSubRecords(sheet) : int16_t(0);
}

int16_t SheetFilterAt(CPResourceSet& sheets, int16_t sheet, int16_t line)
{
    if (line < 1 || line > CountSheetFilters(sheets, sheet))
        return 0;
    return sheets.SubRecordAt(sheet, line);
}

void VRLFiltresReport::GetFiltreCells(VRLTotaux& totaux, int16_t filter, uint16_t firstMonth, uint16_t firstYear,
                                      uint16_t lastMonth, uint16_t lastYear, CPArray_T<FiltreTotalItem>& cells,
                                      ExtMontantSet& sum)
{
    totaux.ComputeFiltreCell(filter, firstMonth, firstYear, lastMonth, lastYear, cells, sum);
}

VRLFiltresTable::VRLFiltresTable(VRLFiltresReport& module, VRLTotaux* totaux)
    : VRLMonthTable(module, totaux), mModule(module)
{
}

VRLFiltresTable::~VRLFiltresTable() = default;

// Counts afresh on each call, so it follows a change of sheet; Total and Cumul are not included.
int16_t VRLFiltresTable::CountDataRows()
{
    return CountSheetFilters(mModule.GetSheetsSet(), mModule.GetCurrentFeuille());
}

double VRLFiltresTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                     int16_t& style, uint8_t& alignment)
{
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    // With 12 months, column 13 is the bold Total. The style is set after the base call, which
    // receives it by reference and could overwrite it.
    if (column == mModule.GetPeriod().GetMonthCount() + kFiltresColumnTotal)
        style = kStyleBold;
    ColourValue(kind, value, color);
    return value;
}

void VRLFiltresTable::BeginComputeRow(int16_t row)
{
    // Gives 0 for a row past the sheet's filters.
    mRowFiltre = SheetFilterAt(mModule.GetSheetsSet(), mModule.GetCurrentFeuille(), row);
    uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    mModule.GetPeriod().GetStartMonth(m1, y1);
    mModule.GetPeriod().GetEndMonth(m2, y2);
    // Clearing comes before the test for totals, so a module without them leaves an empty row
    // instead of the previous row's figures.
    ClearRow();
    if (VRLTotaux* totaux = mModule.GetReportTotaux()) {
        // Each block is the same span of months one year further back: block 0 is the period
        // itself, block 2 the period two years earlier.
        for (int block = 0; block < CountModeYears(mModule.GetDisplayMode()); ++block) {
            CPArray_T<FiltreTotalItem> items;
            ExtMontantSet total;
            mModule.GetFiltreCells(*totaux, mRowFiltre, m1, uint16_t(y1 - block), m2, uint16_t(y2 - block),
                                   items, total);
            SetRowBlock(block, items, total);
        }
    }
    SetRowDevise(mModule.GetRowDevise());
}

double VRLFiltresTable::ComputeCellValue(int16_t, int16_t column, int16_t kind, CPRGBColor&, int16_t&, uint8_t&)
{
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    if (kind > CountModeValueKinds(mModule.GetDisplayMode()))
        return 0.0;
    if (column <= months)
        return FinishValue(KindAmounts(column, kind));
    // The period's figures follow from its months as shown.
    const double total = ShownMonthsSum(kind, mModule.GetDisplayMode());
    if (column == months + kFiltresColumnTotal)
        return total;
    // The average divides the total of the shown months, so 300 over 12 months gives 25. The test
    // on months prevents a division by zero.
    if (column == months + kFiltresColumnMoyenne && months >= 1)
        return RoundShown(total / double(months));
    return 0.0;
}

bool VRLFiltresTable::GetCellFilterMonth(int16_t row, int16_t column, int16_t yearShift, uint16_t& month,
                                         uint16_t& year, int16_t& filter)
{
    const int16_t rows = CountDataRows();
    filter = 0;
    // Row rows + 1, the Total line, is accepted and keeps filter 0; the row after it is refused.
    if (row < 1 || row > rows + 1)
        return false;
    if (row <= rows)
        filter = SheetFilterAt(mModule.GetSheetsSet(), mModule.GetCurrentFeuille(), row);
    ShiftedColumnMonth(column, yearShift, month, year);
    return column >= 1 && column <= mModule.GetPeriod().GetMonthCount();
}

VRLDetailFilter* VRLFiltresTable::MakeDetailFilter(int16_t row, int16_t column, int16_t kind)
{
    const int16_t mode = mModule.GetDisplayMode();
    // In the modes that compare years, kind 1 gives 0, kind 2 gives -1 and kind 3 gives -2,
    // matching the year blocks loaded by BeginComputeRow.
    const int16_t shift = kind > 0 && mode >= kModePeriodesN1 ? int16_t(1 - kind) : int16_t(0);
    VRLFiltresFilterRequest request;
    request.states = DetailStatesMask(mModule.GetReportModule(), mode, kind);
    if (mode == kModeDepensesRecettes && (kind == 1 || kind == 2))
        request.sign = uint8_t(kind - 1);
    else
        request.sign = kFiltresBothSigns;
    // Must precede GetCellFilterMonth, which would accept the Total line.
    if (row > CountDataRows()) {
        ShowAlertById(kFiltresTextList, kTextNoSumDetail);
        return nullptr;
    }
    const int16_t months = int16_t(mModule.GetPeriod().GetMonthCount());
    uint16_t month = 0, year = 0;
    if (column >= 1 && column <= months) {
        if (!GetCellFilterMonth(row, column, shift, month, year, request.filter))
            return nullptr;
        request.firstMonth = request.lastMonth = int16_t(month);
        request.firstYear = request.lastYear = int16_t(year);
    } else if (column == months + kFiltresColumnTotal || column == months + kFiltresColumnMoyenne) {
        // Column 1 only serves to find the row's filter: the Total and Moyenne columns lie past
        // the months and would be refused. The month and year returned are not used, as the
        // request takes the whole shifted period.
        if (!GetCellFilterMonth(row, 1, shift, month, year, request.filter))
            return nullptr;
        uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
        mModule.GetPeriod().GetStartMonth(m1, y1);
        mModule.GetPeriod().GetEndMonth(m2, y2);
        request.months = true;
        request.firstMonth = int16_t(m1);
        request.firstYear = int16_t(y1 + shift);
        request.lastMonth = int16_t(m2);
        request.lastYear = int16_t(y2 + shift);
    } else {
        return nullptr;
    }
    return request.filter != 0 ? mModule.MakeFiltreFilter(request) : nullptr;
}

void* VRLFiltresTable::GetCellDetail(int16_t row, int16_t column, int16_t kind)
{
    VRLDetailFilter* filter = MakeDetailFilter(row, column, kind);
    // The cast to CPCellViewer must come before the conversion to void*, because the caller reads
    // the pointer back as that type and a base's address may differ from the object's.
    return filter != nullptr ? static_cast<CPCellViewer*>(filter) : nullptr;
}

void VRLFiltresTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                      void* parameter)
{
    // The sender is compared as a CPBroadcaster so that both addresses refer to the same base
    // part.
    if (sender == static_cast<CPBroadcaster*>(&mModule.GetReportModule())) {
        if (messageClass == kMsgClassModule && (message == kMsgModuleDevise || message == kMsgModuleChanged)) {
            FiguresChanged();
        } else if (messageClass == kMsgClassFiltres && message == 1) {
            // The row header is updated first, so listeners told of the table change find the new
            // filter lines.
            HeaderLinesChanged(GetRowsHeader());
            Broadcast(kMsgClassTable, kMsgTableChanged);
        }
        return;
    }
    if (messageClass != kMsgClassTotaux)
        return;
    // A reset invalidates the table, one filter's new figures refresh only its line, and the end
    // of a computation or an update refreshes the whole table.
    if (message == kMsgTotauxReset)
        Invalidate();
    else if (message == kMsgTotauxFiltre)
        LineChanged(parameter);
    else if (message == kMsgTotauxFinished || message == kMsgTotauxUpdated)
        TableChanged();
}

VRLFiltresRows::VRLFiltresRows(VRLFiltresReport& module, CPTable* table)
    : CPSubResourceTableHeader(table, &module.GetSheetsSet(), &module.GetFiltersSet(), true)
{
}
