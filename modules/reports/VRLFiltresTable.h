#pragma once
// The filter report (of an account or of the group) as a report table: one line per filter of
// the current filter sheet, in the sheet's order, then Total and Cumul; one column per month of
// the module's period, then Total and, on request, Moyenne. Each line reads its filter's months
// from the module's totals; a cell holds up to three values by the display mode.

#include "modules/reports/VRLBilanTable.h"
#include "ui/views/CPSubResourceTableHeader.h"

#include <cstdint>

// Columns after the months.
constexpr int16_t kFiltresColumnTotal = 1;
constexpr int16_t kFiltresColumnMoyenne = 2;

// The detail a filter report cell asks of its module: one month, or the months from the first
// to the last.
struct VRLFiltresFilterRequest {
    bool months = false;
    uint8_t states = 0;
    uint8_t sign = 2;
    int16_t filter = 0;
    int16_t firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
};

// What a filter report table reads of its module.
class VRLFiltresReport : public VRLMonthReport {
public:
    virtual bool GetShowMoyenne() const = 0;
    // The current sheet, 0 (the base sheet) when it no longer exists.
    virtual int16_t GetCurrentFeuille() = 0;
    // The filter sheets, a tree whose sub-records are the filters.
    virtual CPResourceSet& GetSheetsSet() = 0;
    virtual CPResourceSet& GetFiltersSet() = 0;
    virtual VRLDetailFilter* MakeFiltreFilter(const VRLFiltresFilterRequest& request) = 0;
    // A filter's months from the module's totals, in the currency GetRowDevise names: the
    // totals' own cells unless the report converts each line on its way.
    virtual void GetFiltreCells(VRLTotaux& totaux, int16_t filter, uint16_t firstMonth, uint16_t firstYear,
                                uint16_t lastMonth, uint16_t lastYear, CPArray_T<FiltreTotalItem>& cells,
                                ExtMontantSet& sum);

protected:
    ~VRLFiltresReport() = default;
};

// The filters of a sheet and the n-th of them (from 1; 0 beyond them or for a sheet gone).
int16_t CountSheetFilters(CPResourceSet& sheets, int16_t sheet);
int16_t SheetFilterAt(CPResourceSet& sheets, int16_t sheet, int16_t line);

class VRLFiltresTable : public VRLMonthTable {
public:
    // Listens to the module and to `totaux` (the module's totals, not owned).
    VRLFiltresTable(VRLFiltresReport& module, VRLTotaux* totaux);
    ~VRLFiltresTable() override;

    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // The CPCellViewer of a detail filter the caller takes over, or null; the Total and Cumul
    // lines tell the user that sums of filters have no detail.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The cell's filter and month (on the period moved by `yearShift` years); false for a line
    // past the Total line or a month past the moved period. The Total line has filter 0.
    bool GetCellFilterMonth(int16_t row, int16_t column, int16_t yearShift, uint16_t& month, uint16_t& year,
                            int16_t& filter);
    int16_t CountDataRows();

private:
    VRLDetailFilter* MakeDetailFilter(int16_t row, int16_t column, int16_t kind);

    VRLFiltresReport& mModule;
    int16_t mRowFiltre = 0;
};

using VRLFiltresTopLeft = VRLBilanTopLeft;

// The months, "Total", then "Moyenne" when the module shows the average.
class VRLFiltresColumns : public VRLMonthColumns {
public:
    VRLFiltresColumns(VRLFiltresReport& module, CPTable* table) : VRLMonthColumns(module, table), mModule(module)
    {
    }

protected:
    int16_t CountExtraColumns() override { return mModule.GetShowMoyenne() ? 1 : 0; }

private:
    VRLFiltresReport& mModule;
};

// The filters of the current sheet (the module sets the parent), then Total and Cumul.
class VRLFiltresRows : public CPSubResourceTableHeader {
public:
    VRLFiltresRows(VRLFiltresReport& module, CPTable* table);

    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }
};
