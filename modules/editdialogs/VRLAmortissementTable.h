#pragma once
// The amortisation schedule of the investment and loan calculator: the column titles
// (VRLAmortissementHeader, on an owner-drawn button) and the rows (VRLAmortissementTable, an
// owner-drawn list whose rows hold no data: each is computed from the calculator's working
// values every time it is drawn).

#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogCustomItem.h"
#include "ui/dialogs/CPDialogListItem.h"

#include <array>
#include <cstdint>

struct VRLCalcFormat;

class VRLAmortissementHeader : public CPDialogCustomItem {
public:
    VRLAmortissementHeader(CPDialog* dialog, int32_t controlId);
    void Draw(CPGraphicEnv& env) override;
};

class VRLAmortissementTable : public CPDialogListItem {
public:
    // The four values are the calculator's own; the table reads them where they stand.
    VRLAmortissementTable(CPDialog* dialog, int32_t controlId, const double& amount,
                          const double& monthlyRate, const double& payment, const double& interestCost,
                          const VRLCalcFormat& format);

    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;
    // The six texts of row `row` (from 0) as drawn.
    std::array<Str255, 6> RowTexts(int32_t row) const;
    // Adds or removes rows until the list holds `count` (none for a count below 1).
    void SetRowCount(int32_t count);

private:
    const double& mAmount;
    const double& mMonthlyRate;
    const double& mPayment;
    const double& mInterestCost;
    const VRLCalcFormat& mFormat;
};
