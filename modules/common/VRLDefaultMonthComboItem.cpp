/*
 * Maps month values to places in a drop-down list of fifteen entries, three relative ones ahead of
 * the twelve months. The constructor adds the relative entries to the base list and the destructor
 * takes them out again, while selection in both directions goes through the two mapping functions,
 * which must stay exact opposites.
 */
#include "modules/common/VRLDefaultMonthComboItem.h"

#include "foundation/Str255.h"

namespace {

constexpr int16_t kMonthsList = 14;
constexpr int16_t kTextsList = 374;
constexpr int16_t kRelativeEntries[] = {4, 2, 1}; // inserted at 1 in turn: 37401, 37402, 37404
constexpr int16_t kRelativeCount = 3;

} // namespace

// -3 to -1 give places 1 to 3 and 1 to 12 give places 4 to 15, so March (3) is at 6. Anything else
// gives 2.
int16_t VRLDefaultMonthComboItem::PositionOfMonth(int16_t month)
{
    if (month >= -3 && month <= -1)
        return int16_t(month + 4);
    if (month >= 1 && month <= 12)
        return int16_t(month + 3);
    return int16_t(kCurrentMonth + 4);
}

int16_t VRLDefaultMonthComboItem::MonthAtPosition(int16_t position)
{
    if (position >= 1 && position <= 3)
        return int16_t(position - 4);
    if (position >= 4 && position <= 15)
        return int16_t(position - 3);
    return kCurrentMonth;
}

VRLDefaultMonthComboItem::VRLDefaultMonthComboItem(CPDialog* dialog, int32_t controlId,
                                                   int32_t secondControlId, int16_t, int16_t month,
                                                   WindowPosition* context, int32_t lastValue)
    : CPDialogComboItem(dialog, controlId, secondControlId, kMonthsList, 1, context, lastValue)
{
    // Each insertion at the top pushes down the earlier ones, hence the reversed order of the
    // array.
    for (int16_t index : kRelativeEntries) {
        const Str255 text = Str255::FromStringTable(kTextsList, index);
        InsertItem(1, &text);
    }
    // Must follow the insertions, since the places count the relative entries.
    SetSelection(month);
    // The starting value must not pass for a change made by the user.
    SetChanged(false);
}

VRLDefaultMonthComboItem::~VRLDefaultMonthComboItem()
{
    // Entry 1 is deleted three times because the next one moves up each time.
    for (int16_t n = 0; n < kRelativeCount; ++n)
        DeleteItem(1);
}

void VRLDefaultMonthComboItem::SetSelection(int16_t month)
{
    CPDialogComboItem::SetSelection(PositionOfMonth(month));
}

int16_t VRLDefaultMonthComboItem::GetSelection() const
{
    return MonthAtPosition(CPDialogComboItem::GetSelection());
}
