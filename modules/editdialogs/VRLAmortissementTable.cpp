/*
 * Draws an amortisation schedule in six columns, once as a band of titles and once as list rows.
 * Both go through the same column-drawing helper, so titles and figures share their edges. The
 * list carries only a number of rows: the texts of a row are worked out from the calculator's
 * values at the moment it is painted, so there is no cached text to refresh.
 */
#include "modules/editdialogs/VRLAmortissementTable.h"

#include "modules/editdialogs/PlacementEmpruntCalculations.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr int32_t kWhite = 65535;
constexpr int16_t kTextSize = 9;
constexpr int16_t kBaseline = 10;
// Columns: month and year centred between these edges, the amounts right-aligned on these; the
// last amount ends 4 pixels before the right edge.
constexpr int16_t kMonthLeft = 3;
constexpr int16_t kMonthRight = 30;
constexpr int16_t kYearRight = 45;
constexpr int16_t kAmountRights[3] = {136, 231, 326};
constexpr int16_t kRightMargin = 4;

void DrawColumns(CPGraphicEnv& env, const Rect& rect, const std::array<Str255, 6>& texts)
{
    ResetColors(env);
    SetTextStyle(env, kFontIdGeneva, kTextSize, 0, 0);
    const int16_t v = int16_t(rect.top + kBaseline);
    DrawStringCentered(env, int16_t(rect.left + kMonthLeft), int16_t(rect.left + kMonthRight), v,
                       texts[0].GetPtr());
    DrawStringCentered(env, int16_t(rect.left + kMonthRight), int16_t(rect.left + kYearRight), v,
                       texts[1].GetPtr());
    // Texts 2 to 4 end at 136, 231 and 326 pixels from the left edge. The sixth is measured from
    // the right edge instead, so it alone moves with the width.
    for (int column = 0; column < 3; ++column)
        DrawStringRight(env, int16_t(rect.left + kAmountRights[column]), v,
                        texts[size_t(column + 2)].GetPtr());
    DrawStringRight(env, int16_t(rect.right - kRightMargin), v, texts[5].GetPtr());
}

} // namespace

VRLAmortissementHeader::VRLAmortissementHeader(CPDialog* dialog, int32_t controlId)
    : CPDialogCustomItem(dialog, controlId, true)
{
}

void VRLAmortissementHeader::Draw(CPGraphicEnv& env)
{
    std::array<Str255, 6> titles;
    for (int16_t column = 1; column <= 6; ++column)
        titles[size_t(column - 1)] = AmortissementColumnTitle(column);
    DrawColumns(env, GetLocalBounds(), titles);
}

// The values and the format are kept by reference, so they must outlive the table. A changed value
// shows at the next redraw.
VRLAmortissementTable::VRLAmortissementTable(CPDialog* dialog, int32_t controlId, const double& amount,
                                             const double& monthlyRate, const double& payment,
                                             const double& interestCost, const VRLCalcFormat& format)
    : CPDialogListItem(dialog, controlId), mAmount(amount), mMonthlyRate(monthlyRate), mPayment(payment),
      mInterestCost(interestCost), mFormat(format)
{
}

std::array<Str255, 6> VRLAmortissementTable::RowTexts(int32_t row) const
{
    // List rows count from 0 and schedule rows from 1, so list row 0 asks for schedule row 1.
    const VRLAmortissementRow values =
        VRLAmortissementSchedule::DisplayRow(mAmount, mMonthlyRate, mPayment, mInterestCost, row + 1);
    const Str255 line = AmortissementLine(values, mFormat);
    // The line's six fields, without its TABs and its CR LF.
    std::array<Str255, 6> texts;
    std::string_view rest = line.View();
    for (size_t column = 0; column < texts.size(); ++column) {
        // Each field ends at a TAB, the last at the CR, which leaves only the LF unread. A line
        // with fewer fields gives empty texts for the rest.
        const size_t end = rest.find_first_of("\t\r");
        texts[column] = Str255::FromBytes(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return texts;
}

void VRLAmortissementTable::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    // DrawColumns paints text only, so the old content is covered first.
    SetForeColor(env, kWhite, kWhite, kWhite);
    PaintRect(env, rect);
    DrawColumns(env, rect, RowTexts(row));
    CPDialogListItem::DrawRow(env, row, rect, selected);
}

void VRLAmortissementTable::SetRowCount(int32_t count)
{
    // The list counts rows in 16 bits; the clamp to 0..32767 keeps the casts below from
    // overflowing.
    const int32_t wanted = std::clamp<int32_t>(count, 0, INT16_MAX);
    BeginUpdate();
    if (CountRows() < wanted)
        AddEmptyRows(int16_t(wanted - CountRows()));
    while (CountRows() > wanted)
        DeleteRow(int16_t(CountRows() - 1));
    EndUpdate();
}
