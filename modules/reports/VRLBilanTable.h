#pragma once
// The category balance (of an account or of the group) as a report table: one line per category
// of the module's row set (and, in the general balance, the operations without category), then
// Total and Cumul; one column per month of the module's period, then Total and, with the
// objectives, Moyenne, Objectif and Ecart. Each cell holds up to three values by the display
// mode; the figures come from the module's totals, rounded, then converted into the module's
// display currency.

#include "foundation/CPArray.h"
#include "foundation/CPListener.h"
#include "model/account/MontantSet.h"
#include "model/totals/TotalsRecords.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>
#include <cstring>
#include <vector>

class CPMonthPeriod;
class CPResourceSet;
class VRLDetailFilter;
class VRLModule;
class VRLTotaux;

// Display modes of the balances and the filter reports (commands 9100 to 9104).
constexpr int16_t kModeMontants = 1;
constexpr int16_t kModeDepensesRecettes = 2;
constexpr int16_t kModeEtats = 3;
constexpr int16_t kModePeriodesN1 = 4;
constexpr int16_t kModePeriodesN2 = 5;

// Texts of the period questions and the category edits (list 353 and 354).
constexpr int16_t kPeriodTextList = 353;
constexpr int16_t kTextPeriodStart = 58; // 35358 "Date de début de période ?"
constexpr int16_t kTextMonthCount = 59;  // 35359 "Afficher combien de mois ?"
constexpr int16_t kTextObjectif = 60;    // 35360 "Objectif mensuel pour ^1 (ex: -1000) ?"
constexpr int16_t kCategorieTextList = 354;

// Columns after the months.
constexpr int16_t kBilanColumnTotal = 1;
constexpr int16_t kBilanColumnMoyenne = 2;
constexpr int16_t kBilanColumnObjectif = 3;
constexpr int16_t kBilanColumnEcart = 4;

// The years a line reads in a display mode: the period, and one or two years before it in the
// period modes.
int16_t CountModeYears(int16_t mode);
// The value kinds a cell holds in a display mode (1 to 3); a mode out of range counts as 1.
int16_t CountModeValueKinds(int16_t mode);
// The amounts a value kind shows of a category-month: the expense or income side (mode 2),
// one state of both sides (mode 3), else both sides added per state.
MontantSet ApplyDisplayMode(int16_t mode, int16_t kind, const ExtMontantSet& amounts);
// Title, colour index (group report colour) and one-letter mark of a value kind.
// Answers false for a kind the mode does not have.
bool GetModeValueKind(int16_t mode, int16_t kind, Str255& title, int16_t& colorIndex, uint8_t& letter);
// The colour index of a value: by the value kind, or by its sign in mode 1.
int16_t ModeValueColorIndex(int16_t mode, int16_t kind, double value);
// The states a detail of value kind `kind` (0: the whole cell) covers: 1 prévu, 2 engagé, 4 pointé,
// each when the module counts it.
uint8_t DetailStatesMask(VRLModule& module, int16_t mode, int16_t kind);
// The report tables' number format: the open group's amount decimals and digit grouping.
void ReportNumberFormat(int16_t& decimals, bool& groupDigits);
// A cell's amount as shown: rounded to the open group's decimals, then converted from
// `currency` into the module's display currency (an empty cell costs nothing).
double ReportCellAmount(VRLModule& module, FourCharCode currency, double value);
// A value's colour, a value kind's title and mark, in the open group's palette.
void ColourModeValue(int16_t mode, int16_t kind, double value, CPRGBColor& color);
Str255& ModeValueKindTitle(int16_t mode, int16_t kind, Str255& title, CPRGBColor& color);
uint8_t ModeValueKindMark(int16_t mode, int16_t kind, CPRGBColor& color);
// Month and year of month column `column` (from 1) of a period starting in (month, year).
void ColumnMonth(uint16_t startMonth, uint16_t startYear, int16_t column, uint16_t& month, uint16_t& year);
// "Novembre 24": the month's name, a blank and the year's last two digits.
Str255& MonthColumnTitle(uint16_t month, uint16_t year, Str255& title);

// The detail a balance cell asks of its module.
struct VRLBilanFilterRequest {
    enum Kind : uint8_t { kCatMonth, kCatMonths, kMonth, kMonths, kCatsMonth, kCatsMonths };
    Kind kind = kCatMonth;
    uint8_t states = 0;
    uint8_t sign = 2;
    int16_t categorie = 0;
    uint8_t categorieType = 0;
    int16_t firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
};

// What a month-by-month report table reads of its module.
class VRLMonthReport {
public:
    virtual VRLModule& GetReportModule() = 0;
    virtual VRLTotaux* GetReportTotaux() = 0;
    // The currency of the totals' amounts (0: the group's reference currency).
    virtual FourCharCode GetRowDevise() = 0;
    virtual const CPMonthPeriod& GetPeriod() const = 0;
    virtual int16_t GetDisplayMode() const = 0;

protected:
    ~VRLMonthReport() = default;
};

// A report table of one line per item by month: each line's months over the period and, in the
// period modes, the same months one and two years before; the value kinds, colours and number
// format of the display mode; Total and Cumul lines, the Cumul stopping with the months. Listens
// to the module's currency and states.
class VRLMonthTable : public CPTable, public CPListener {
public:
    VRLMonthTable(VRLMonthReport& module, VRLTotaux* totaux);
    ~VRLMonthTable() override;

    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override;
    void GetCellNumberFormat(int16_t row, int16_t column, int16_t& decimals, bool& groupDigits) override;
    double GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    double GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override;
    uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color) override;
    void ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul, int16_t dataColumns,
                                bool columnsHaveTotal, bool columnsHaveCumul) override;
    double ComputeTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                             uint8_t& alignment) override;
    // The figures changed: computed again when next read.
    void FiguresChanged() { Invalidate(); }
    // The columns changed (count or titles): computed again at once, then every view told.
    void ColumnsChanged(CPTableHeader* columns);

protected:
    // One line's figures changed in the totals (`parameter`: the TotauxCellKey of its record):
    // that line alone is computed again, with the Total and Cumul lines; a stale table waits
    // for its next read.
    void LineChanged(void* parameter);
    // Block 0 is the period, 1 and 2 the years before.
    template <class Item> void SetRowBlock(int block, const CPArray_T<Item>& items, const ExtMontantSet& total)
    {
        mMonths[block].clear();
        const uint8_t* item = items.PeekItems();
        for (uint32_t index = 1; index <= items.GetCount(); ++index, item += sizeof(Item)) {
            Item read;
            std::memcpy(&read, item, sizeof read);
            mMonths[block].push_back(read.amounts);
        }
        mTotals[block] = total;
    }
    void ClearRow();
    // The amounts of one value kind in a month column (1 to m) or of the period (column 0), in
    // the display mode (the report's own when not given).
    MontantSet KindAmounts(int16_t column, int16_t kind);
    MontantSet KindAmounts(int16_t column, int16_t kind, int16_t mode);
    // The row's amounts are in `devise`; whether they need converting is asked once a row.
    void SetRowDevise(FourCharCode devise);
    // The counted states summed, rounded to the analysis decimals, then converted from the row's
    // currency into the module's.
    double FinishValue(const MontantSet& set);
    // The period's figure of a value kind as the sum of its month cells as shown (each converted
    // on its own), so that a Total column is the sum of the figures printed beside it.
    double ShownMonthsSum(int16_t kind, int16_t mode);
    static double RoundShown(double value);
    void ColourValue(int16_t kind, double value, CPRGBColor& color);
    // The month and year of month column `column` on the period moved by `yearShift` years.
    void ShiftedColumnMonth(int16_t column, int16_t yearShift, uint16_t& month, uint16_t& year);

    VRLMonthReport& mReport;
    VRLReportValueBuffer mBuffer;

private:
    std::vector<ExtMontantSet> mMonths[3];
    ExtMontantSet mTotals[3];
    FourCharCode mRowDevise = 0;
    bool mRowConverts = false;
    // The row's sums of its months as shown, by value kind, while the row and mode stay.
    static constexpr int16_t kKeptSums = 3;
    void ForgetShownSums();
    double mShownSums[kKeptSums] = {};
    bool mShownSumKept[kKeptSums] = {};
    int16_t mShownSumMode = 0;
};

// What a balance table reads of its module (the account's or the group's balance).
class VRLBilanReport : public VRLMonthReport {
public:
    virtual CPResourceSet& GetRowSet() = 0;
    virtual bool GetShowObjectifs() const = 0;
    virtual bool IsGeneral() const = 0;
    virtual uint8_t GetKind() const = 0;
    virtual VRLDetailFilter* MakeBilanFilter(const VRLBilanFilterRequest& request) = 0;
    // An objective that is no formula: nothing is written.
    virtual void ObjectifRefused(int16_t error) = 0;
    // The row's cells, one a month from the first to the last month, and their sum: the
    // category cells of the report's totals unless the report keeps its own.
    virtual void GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                             uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum);
    // The currency of the cells GetRowCells gives: the objectives' own (GetRowDevise) unless the
    // report converts each line of its cells on its way into the currency it shows.
    virtual FourCharCode GetCellsDevise() { return GetRowDevise(); }
    // The monthly objective of a row record (a category unless the report says otherwise).
    virtual double GetRowObjectif(int16_t id);
    virtual void SetRowObjectif(int16_t id, double objective);

protected:
    ~VRLBilanReport() = default;
};

class VRLBilanTable : public VRLMonthTable {
public:
    // Listens to the module and to `totaux` (the module's totals, not owned).
    VRLBilanTable(VRLBilanReport& module, VRLTotaux* totaux);
    ~VRLBilanTable() override;

    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // The CPCellViewer of a detail filter the caller takes over, or null; the Objectif column asks the
    // objective.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The cell's month (on the period moved by `yearShift` years) and category (0 for "Non
    // défini"); false when the month lies outside that period. Total and Cumul use line 1.
    bool GetCellMonthAndCategorie(int16_t row, int16_t column, int16_t yearShift, uint16_t& month,
                                  uint16_t& year, int16_t& categorie);
    // Asks the category's monthly objective and writes it (35360).
    void AskObjectif(int16_t categorie);
    // How many data lines: the categories, and "Non défini" in the general balance.
    int16_t CountDataRows();

private:
    VRLDetailFilter* MakeDetailFilter(int16_t row, int16_t column, int16_t kind);
    // The objective of the row being computed, read from its record at the first cell that
    // shows it (Objectif, Ecart): most tables show neither, and a record read is a file read.
    double RowObjectif();

    VRLBilanReport& mModule;
    int16_t mRowCategorie = 0;
    double mRowObjectif = 0.0;
    bool mRowObjectifRead = false;
};

class VRLBilanTopLeft : public CPTableTopLeft {
public:
    explicit VRLBilanTopLeft(CPTable* table) : CPTableTopLeft(table) {}
};

// The months of the report's period ("Novembre 24"), "Total", then the report's own columns
// (`extraTitles`: indexes in list 374 from "Moyenne", 37471).
class VRLMonthColumns : public CPTableHeader {
public:
    VRLMonthColumns(VRLMonthReport& module, CPTable* table);

    int32_t CountItems() override;
    int16_t GetLineCount() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    bool HasTotal() override { return false; }
    bool HasCumul() override { return false; }

protected:
    // How many columns follow "Total"; the last is bold when `lastBold`.
    virtual int16_t CountExtraColumns() = 0;
    virtual bool IsLastExtraBold() { return false; }

private:
    VRLMonthReport& mModule;
};

// The months, "Total", then "Moyenne", "Objectif" and "Ecart" with the objectives.
class VRLBilanColumns : public VRLMonthColumns {
public:
    VRLBilanColumns(VRLBilanReport& module, CPTable* table) : VRLMonthColumns(module, table), mModule(module) {}

protected:
    int16_t CountExtraColumns() override { return mModule.GetShowObjectifs() ? 3 : 0; }
    bool IsLastExtraBold() override { return true; }

private:
    VRLBilanReport& mModule;
};

// The categories of the row set, "Non défini" in the general balance, then Total and Cumul.
class VRLBilanRows : public CPResourceTableHeader {
public:
    VRLBilanRows(VRLBilanReport& module, CPResourceSet& rowSet, CPTable* table);

    bool HasUndefinedLine() override { return mIsGeneral; }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }

private:
    bool mIsGeneral;
};
