#pragma once
// The cross balance as a report table: one line per category, "Non défini" and Total; one column
// per allocation, "Non défini" and Total. Each cell holds up to three values by the display mode
// over the report's period (N) and the same months one and two years before (modes 4 and 5);
// the figures come from the report's three cross totals, rounded, then converted from the
// totals' currency into the module's display currency month by month (the cell their sum).

#include "foundation/CPArray.h"
#include "foundation/CPListener.h"
#include "model/account/MontantSet.h"
#include "model/totals/VRLOperation2ResTotalizer.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>

class CPMonthPeriod;
class CPResourceSet;
class VRLDetailFilter;
class VRLModule;
struct VRLBilanCroiseKeys;

// The detail a cross balance cell asks of its module.
struct VRLBilanCroiseFilterRequest {
    bool byCategorie = false;
    int16_t categorie = 0;
    bool byAffectation = false;
    int16_t affectation = 0;
    uint8_t states = 0;
    uint8_t sign = 2;
    int16_t firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
};

// What a cross balance table reads of its module.
class VRLBilanCroiseReport {
public:
    virtual VRLModule& GetReportModule() = 0;
    virtual const CPMonthPeriod& GetPeriod() const = 0;
    virtual int16_t GetDisplayMode() const = 0;
    virtual CPResourceSet& GetCategoriesSet() = 0;
    virtual CPResourceSet& GetAffectationsSet() = 0;
    // The totals of the period moved back by 0, 1 or 2 years.
    virtual VRLOperation2ResTotalizer& GetCroiseTotaux(int16_t yearsBack) = 0;
    // The currency of the totals' amounts (0: the group's reference currency).
    virtual FourCharCode GetRowDevise() = 0;
    virtual VRLDetailFilter* MakeCroiseFilter(const VRLBilanCroiseFilterRequest& request) = 0;

protected:
    ~VRLBilanCroiseReport() = default;
};

class VRLBilanCroiseTable : public CPTable, public CPListener {
public:
    // Listens to the module and to its three totals (a change of last year's months shows at
    // once in modes 4 and 5).
    explicit VRLBilanCroiseTable(VRLBilanCroiseReport& module);
    ~VRLBilanCroiseTable() override;

    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override;
    void GetCellNumberFormat(int16_t row, int16_t column, int16_t& decimals, bool& groupDigits) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    double GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override;
    uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color) override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    double ComputeTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                             uint8_t& alignment) override;
    // The Total line under the Total column: the sum of the lines' totals.
    void ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul, int16_t dataColumns,
                                bool columnsHaveTotal, bool columnsHaveCumul) override;
    // The CPCellViewer of a detail filter the caller takes over, or null.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The category (rows) and allocation (columns) of a cell: 0 beyond the records.
    void GetBilanCroiseCellKeys(int16_t row, int16_t column, int16_t& categorie, int16_t& affectation);
    VRLDetailFilter* MakeDetailFilter(int16_t row, int16_t column, int16_t kind);

private:
    VRLBilanCroiseReport& mModule;
    VRLReportValueBuffer mBuffer;
    CPArray_T<int16_t> mColumnIds;
    CPArray_T<VRL2ResTotalItem> mRowN, mRowN1, mRowN2;
    ExtMontantSet mSumN, mSumN1, mSumN2;
    FourCharCode mRowDevise = 0;
    int16_t mRowCategorie = 0;
    // The cells are shown in another currency than the totals': each month converted on its own.
    bool mRowConverts = false;
    // How many of the three totals keep their months (those the display mode reads).
    int16_t mMonthYears = 0;
};

class VRLBilanCroiseTopLeft : public CPTableTopLeft {
public:
    explicit VRLBilanCroiseTopLeft(CPTable* table) : CPTableTopLeft(table) {}
};

// The categories (rows) or the allocations (columns) of the report, "Non défini", then Total.
class VRLBilanCroiseHeader : public CPResourceTableHeader {
public:
    VRLBilanCroiseHeader(CPResourceSet& records, CPTable* table, bool isRows)
        : CPResourceTableHeader(table, &records, isRows)
    {
    }
    bool HasUndefinedLine() override { return true; }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return false; }
};
