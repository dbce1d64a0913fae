#pragma once
// The table of the group portfolio: one column per security of the group's portfolio accounts
// (the group securities set) and a Total column, one row per figure over the module's period, as
// in an account's securities table. Quantities keep their value; the price and the valuation
// are converted from the account's currency, the other amounts (which the group totals keep in
// the reference currency) from the reference currency into the module's display currency.

#include "foundation/CPListener.h"
#include "modules/common/VRLCompteTitresTable.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>
#include <vector>

class VRLUserTitres;

class VRLUserTitresTable : public CPTable, public CPListener {
public:
    explicit VRLUserTitresTable(VRLUserTitres& module);
    ~VRLUserTitresTable() override;

    void GetCellNumberFormat(int16_t row, int16_t column, int16_t& decimals, bool& groupDigits) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    void BeginCompute() override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // Quantity and balance at the start and the price edit the security; the other figures beep.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    void LoadLine(int16_t line, TitresFigureValues& values);

    VRLUserTitres& mModule;
    VRLReportValueBuffer mBuffer;
    std::vector<TitresFigureValues> mLines;
    // While the lines are computed the totals' own messages start no rebuild.
    bool mComputing = false;
};

class VRLUserTitresTopLeft : public CPTableTopLeft {
public:
    explicit VRLUserTitresTopLeft(CPTable* table) : CPTableTopLeft(table) {}
};

// The securities, then "Total".
class VRLUserTitresColumns : public CPResourceTableHeader {
public:
    VRLUserTitresColumns(VRLUserTitres& module, CPTable* table);
    bool HasTotal() override { return true; }
};

// The figures: 11, or 14 with the average prices and the taxable gain.
class VRLUserTitresRows : public CPTableHeader {
public:
    VRLUserTitresRows(VRLUserTitres& module, CPTable* table);

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    bool IsSeparatorLine(int16_t line) override { return IsTitresFigureMarked(line); }

private:
    VRLUserTitres& mModule;
};
