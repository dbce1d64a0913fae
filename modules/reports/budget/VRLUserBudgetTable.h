#pragma once
// The group budget's table: one row per budget line, then Total and Cumul; one column per
// month of the module's period, then Total and, on request, Moyenne. Three values a cell whose
// meaning follows the module's display mode; realised amounts from the group totals, budgeted
// amounts from the budget lines' items.

#include "foundation/CPArray.h"
#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/totals/TotalsRecords.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>

class VRLUserBudget;
class VRLUserPreferences;
class VRLUserTotaux;

class VRLUserBudgetTable : public CPTable, public CPListener {
public:
    VRLUserBudgetTable(VRLUserPreferences& groupe, VRLUserBudget& module);
    ~VRLUserBudgetTable() override;

    VRLUserBudget& GetModule() const { return mModule; }

    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    double GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    double GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override;
    uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color) override;
    // A cell holding a note.
    bool IsCellMarked(int16_t row, int16_t column) override;
    // The operations behind a cell, or behind one of its lines (kind 1 to 3; 0 the whole cell).
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;

    // The amounts a kind of modes 2 to 4 shows, out of the expense and income sides; a kind
    // outside its mode, or an unknown mode, leaves `amounts` unchanged.
    virtual void SelectKindAmounts(int16_t mode, int16_t kind, const ExtMontantSet& sides, MontantSet& amounts);
    // The colour of a kind's value in the current mode; the value unchanged.
    virtual double GetValueColor(int16_t kind, double value, CPRGBColor& color);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    struct Months {
        CPArray_T<PosteTotalItem> items;
        ExtMontantSet sum;
    };
    void FillMonths(int16_t yearsBack, Months& months);
    double Shown(const MontantSet& amounts);
    // A cell from the row's amounts (a month's, or the period's for Total and Moyenne), converted
    // once into the module's currency.
    double CellFromAmounts(int16_t column, int16_t kind);
    // A cell of kind 1 to 3 as the grid shows it, at the group's cent.
    double ShownCell(int16_t column, int16_t kind);
    bool ColorIndexOf(int16_t kind, double value, int16_t& index);

    // The row's sums of its months as shown in another currency, by value kind.
    static constexpr int16_t kKeptSums = 3;
    double mShownSums[kKeptSums] = {};
    bool mShownSumKept[kKeptSums] = {};
    bool mRowConverts = false; // the module shows another currency than the reference
    VRLUserPreferences& mGroupe;
    VRLUserBudget& mModule;
    VRLUserTotaux& mTotaux;
    VRLReportValueBuffer mBuffer{3};
    int16_t mPosteId = 0;
    CPArray_T<BudgetItem> mBudget;
    double mBudgetSum = 0.0;
    Months mPeriods[3];
};

class VRLUserBudgetTopLeft : public CPTableTopLeft {
public:
    VRLUserBudgetTopLeft(VRLUserBudget&, CPTable* table) : CPTableTopLeft(table) {}
};

class VRLUserBudgetColumns : public CPTableHeader {
public:
    VRLUserBudgetColumns(VRLUserBudget& module, CPTable* table);

    int32_t CountItems() override;
    int16_t GetLineCount() override;
    // A month's name and the year's last two digits; "Total" (bold), "Moyenne".
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;

private:
    VRLUserBudget& mModule;
};

class VRLUserBudgetRows : public CPResourceTableHeader {
public:
    VRLUserBudgetRows(VRLUserBudget& module, CPTable* table);

    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }

private:
    VRLUserBudget& mModule;
};
