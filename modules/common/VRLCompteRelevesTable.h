#pragma once
// The statements as a report table: one row per statement, seven fixed columns (first and last
// pointed date, opening and closing balance, debits, credits, total) and one column per payment
// mode kept apart, amounts in the module's display currency coloured by sign.

#include "foundation/CPListener.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableTopLeft.h"

#include <cstdint>

class VRLCompte;
class VRLCompteReleves;

// Columns of the table; the separate modes follow from kRelevesModesColumn.
enum VRLRelevesColumn : int16_t {
    kRelevesDebut = 1,
    kRelevesFin = 2,
    kRelevesSoldeInitial = 3,
    kRelevesSoldeFinal = 4,
    kRelevesDebit = 5,
    kRelevesCredit = 6,
    kRelevesTotal = 7,
    kRelevesModesColumn = 8,
};

// Texts of the statements (list 439).
constexpr int16_t kRelevesTextList = 439;
constexpr int16_t kTextReleveUnknown = 1; // 43901 "?"

class VRLCompteRelevesTable : public CPTable, public CPListener {
public:
    VRLCompteRelevesTable(VRLCompte& account, VRLCompteReleves& module);
    ~VRLCompteRelevesTable() override;

    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override;
    void PrepareRow(int16_t row) override;
    Str255& GetCellText(int16_t row, int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                        int16_t& style, uint8_t& alignment) override;
    double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                        uint8_t& alignment) override;
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override;
    uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color) override;
    void BeginCompute() override;
    void BeginComputeRow(int16_t row) override;
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                            uint8_t& alignment) override;
    // The detail lists of the amounts wait for the detail module: no cell has a detail yet, and
    // the date cells beep.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override;

    virtual void RefreshDevise();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    void LoadReleve(int16_t row);

    VRLCompte& mAccount;
    VRLCompteReleves& mModule;
    // Every kind of a cell holds the same value: one is kept.
    VRLReportValueBuffer mBuffer{1};
    uint8_t mCurrentNumber[6] = {};
    int32_t mCurrentFirstDate = 0;
    int32_t mCurrentLastDate = 0;
    double mCurrentOpening = 0.0;
    double mCurrentClosing = 0.0;
    double mCurrentDebits = 0.0;
    double mCurrentCredits = 0.0;
    FourCharCode mCompteDevise = 0;
    bool mConvert = false;
    double mLastValue = 0.0;
};

class VRLCompteRelevesTopLeft : public CPTableTopLeft {
public:
    VRLCompteRelevesTopLeft(VRLCompteReleves& module, CPTable* table) : CPTableTopLeft(table) {}
};

class VRLCompteRelevesColumns : public CPTableHeader {
public:
    VRLCompteRelevesColumns(VRLCompteReleves& module, CPTable* table);

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    bool IsSeparatorLine(int16_t line) override;

private:
    VRLCompteReleves& mModule;
};

class VRLCompteRelevesRows : public CPTableHeader {
public:
    VRLCompteRelevesRows(VRLCompteReleves& module, CPTable* table);

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;

private:
    VRLCompteReleves& mModule;
};
