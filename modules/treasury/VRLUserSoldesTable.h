#pragma once
// The table of the group balances: one line per account reference of the group and a "Total"
// line, seven columns (opening balances, sum of the operations, plus-value, total, then the bank,
// real and final balances). A cell holds either the amount of all states or, in the detailed
// display, its pointé, engagé and prévu parts as value kinds 1 to 3, in the module's display
// currency. An open account gives its live balances, a closed one those the group recorded from
// it; an account left out of the balances, or protected by a password while closed, gives an
// empty line.

#include "foundation/CPListener.h"
#include "model/account/MontantSet.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;
class VRLUserSoldes;

// The columns.
enum VRLSoldesColumn : int16_t {
    kSoldesReport = 1,
    kSoldesSomme = 2,
    kSoldesPlusValue = 3,
    kSoldesTotal = 4,
    kSoldesBanque = 5,
    kSoldesReel = 6,
    kSoldesFinal = 7,
};
constexpr int16_t kSoldesColumns = 7;

class VRLUserSoldesTable : public CPTable, public CPListener {
public:
    VRLUserSoldesTable(VRLUserPreferences& groupe, VRLUserSoldes& module);
    ~VRLUserSoldesTable() override;

    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    double GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    double GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                         uint8_t& alignment) override;
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override;
    uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color) override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // The operations behind a cell: a detail filter, or none after opening the register or
    // beeping.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // While an account leaves the group its line takes the balances the group recorded from it.
    void SetLeavingCompte(VRLCompte* compte) { mLeaving = compte; }

private:
    void SetValueColor(int16_t column, int16_t kind, double value, CPRGBColor& color);
    // The account document of line `row` when it is open, not closed and not leaving.
    VRLCompte* FindOpenCompte(int16_t row);

    VRLReportValueBuffer mBuffer;
    VRLUserPreferences& mGroupe;
    VRLUserSoldes& mModule;
    VRLCompte* mLeaving = nullptr;
    // The line being computed.
    MontantSet mReport{}, mSomme{}, mPlusValue{}, mTotal{}, mCumul{};
    FourCharCode mDevise = 0;
};

class VRLUserSoldesTopLeft : public CPTableTopLeft {
public:
    explicit VRLUserSoldesTopLeft(CPTable* table) : CPTableTopLeft(table) {}
};

class VRLUserSoldesColumns : public CPTableHeader {
public:
    explicit VRLUserSoldesColumns(CPTable* table) : CPTableHeader(table, false) {}

    int32_t CountItems() override { return kSoldesColumns; }
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    bool IsSeparatorLine(int16_t line) override { return line == kSoldesBanque; }
};

// The group's account references, then "Total"; an open account's name in bold.
class VRLUserSoldesRows : public CPResourceTableHeader {
public:
    VRLUserSoldesRows(VRLUserPreferences& groupe, CPTable* table);

    bool HasTotal() override { return true; }
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;

private:
    VRLUserPreferences& mGroupe;
};
