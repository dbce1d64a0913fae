#pragma once
// The securities as a report table: one column per security of the account (in the set's order)
// and a Total column; one row per figure computed over the module's period (quantities, purchases
// and sales, price, valuation, balances, gain, and, when shown, the average purchase prices and
// the taxable gain). Quantities keep their value; amounts and prices are shown in the module's
// display currency.

#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <array>
#include <cstdint>
#include <vector>

class CPPeriod;
class VRLCompte;
class VRLCompteTitres;
class VRLCompteTotaux;
struct TitreTotalItem;

// The figures (rows), 12 to 14 only while the average prices are shown.
enum VRLTitresFigure : int16_t {
    kFigureQuantityStart = 1,
    kFigureBalanceStart = 2,
    kFigureQuantityBought = 3,
    kFigurePurchases = 4,
    kFigureQuantitySold = 5,
    kFigureSales = 6,
    kFigureQuantityEnd = 7,
    kFigureQuote = 8,
    kFigureValuation = 9,
    kFigureBalanceEnd = 10,
    kFigureGain = 11,
    kFigurePampStart = 12,
    kFigurePampEnd = 13,
    kFigureTaxableGain = 14,
};
constexpr int16_t kTitresFigures = 11;
constexpr int16_t kTitresFiguresWithPamp = 14;
// Figure titles: texts 36400 + figure.
constexpr int16_t kTitresTextList = 364;

bool IsQuantityFigure(int16_t figure);
// Figures whose cell opens the security's edit dialog.
bool IsEditTitreFigure(int16_t figure);
// The field of the security dialog such a cell opens on: the price the "Cours" cell shows, the
// opening quantity or balance the first lines start from.
int16_t TitreFocusOfFigure(int16_t figure);
bool IsBoldTitresFigure(int16_t figure);

// The figures of one security, indexed by figure - 1.
using TitresFigureValues = std::array<double, kTitresFiguresWithPamp>;
// Figures 1 to 11 from the security's period totals and its price, each the sum of the states
// shown; the average prices and the taxable gain are left as they are.
void ComputeTitresFigures(const TitreTotalItem& totals, double quote, bool prevu, bool engage, bool pointe,
                          TitresFigureValues& values);
// A figure's title (its dates those of the period), its style and whether it carries the line mark.
Str255& GetTitresFigureTitle(int16_t figure, const CPPeriod& period, Str255& title, int16_t& style);
bool IsTitresFigureMarked(int16_t figure);
// Quantities in the open group's quantity decimals, the rest in its amount decimals.
void GetTitresFigureFormat(int16_t figure, int16_t& decimals, bool& groupDigits);
// A price and the average prices have no total.
bool HasTitresFigureTotal(int16_t figure);
// The colour of a figure's value: the group's colour 1 at or below zero, 2 above.
void GetTitresValueColor(double value, CPRGBColor& color);

class VRLCompteTitresTable : public CPTable, public CPListener {
public:
    explicit VRLCompteTitresTable(VRLCompteTitres& module);
    ~VRLCompteTitresTable() override;

    void GetCellNumberFormat(int16_t row, int16_t column, int16_t& decimals, bool& groupDigits) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    void BeginCompute() override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // Quantity and balance at the start and the price edit the security; the detail lists of
    // the other figures wait for the detail module.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Whether the security's price was updated today.
    bool IsQuoteOfToday(int16_t column);

private:
    // The figures of one security, in the display currency where they are amounts.
    struct Figures {
        TitresFigureValues values{};
    };
    void LoadTitre(int16_t position, Figures& figures);

    VRLCompteTitres& mModule;
    VRLCompte& mAccount;
    CPResourceSet& mTitres;
    VRLReportValueBuffer mBuffer;
    std::vector<Figures> mFigures;
    bool mBusy = false;
};

class VRLCompteTitresTopLeft : public CPTableTopLeft {
public:
    VRLCompteTitresTopLeft(VRLCompteTitres& module, CPTable* table) : CPTableTopLeft(table) {}
};

// The securities, then "Total".
class VRLCompteTitresColumns : public CPResourceTableHeader {
public:
    VRLCompteTitresColumns(VRLCompteTitres& module, CPTable* table);
    bool HasTotal() override { return true; }
};

class VRLCompteTitresRows : public CPTableHeader {
public:
    VRLCompteTitresRows(VRLCompteTitres& module, CPTable* table);

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    bool IsSeparatorLine(int16_t line) override;

private:
    VRLCompteTitres& mModule;
};
