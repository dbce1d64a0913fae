/*
 * Puts three relative entries above the list's own months and converts between entry positions and
 * month codes. The constructor inserts the entries and only then selects the starting month,
 * because the conversion counts them; the destructor removes them again. The derived selectors
 * differ only in the shape they pass, which sets the first relative code, the second entry's text
 * and the reading of 0.
 */
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/Str255.h"

namespace {

constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextPreviousMonth = 1;  // 37401 "Mois précédent"
constexpr int16_t kTextCurrentMonth = 2;   // 37402 "Mois courant"
constexpr int16_t kTextOperationMonth = 3; // 37403 "Mois opération"
constexpr int16_t kTextNextMonth = 4;      // 37404 "Mois suivant"
constexpr int16_t kRelativeEntries = 3;
constexpr int16_t kEntries = kRelativeEntries + 12;

constexpr VRLMonthCodeShape kOpAutoShape{-3, kTextCurrentMonth, true};
constexpr VRLMonthCodeShape kOpPredShape{-3, kTextCurrentMonth, false};
constexpr VRLMonthCodeShape kSsOpPredShape{-3, kTextOperationMonth, false};
constexpr VRLMonthCodeShape kTelLibShape{-2, kTextCurrentMonth, false};

} // namespace

VRLMonthCodeComboItem::VRLMonthCodeComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId,
                                             int16_t month, const VRLMonthCodeShape& shape,
                                             WindowPosition* context, int32_t lastValue)
    : CPDialogComboItem(dialog, controlId, secondControlId, kListMonths, 1, context, lastValue), mShape(shape)
{
    // Each insertion at position 1 pushes the earlier ones down, so the texts are inserted in
    // reverse of the order shown.
    for (const int16_t index : {kTextNextMonth, mShape.sameMonthText, kTextPreviousMonth}) {
        const Str255 text = Str255::FromStringTable(kOperationTextList, index);
        InsertItem(1, &text);
    }
    SetMonth(month);
    // The starting selection must not count as a change by the user.
    SetChanged(false);
}

VRLMonthCodeComboItem::~VRLMonthCodeComboItem()
{
    // After each deletion the next relative entry moves up to position 1.
    for (int16_t i = 0; i < kRelativeEntries; ++i)
        DeleteItem(1);
}

void VRLMonthCodeComboItem::SetMonth(int16_t month)
{
    if (month == 0 && mShape.zeroIsSameMonth)
        month = int16_t(mShape.firstRelative + 1);
    // With a first code of -3, codes -3 to -1 give positions 1 to 3, and 1 to 12 give 4 to 15. A 0
    // not converted above gives 0 + 3 = 3, the next month, which reads back as -1.
    const int32_t position = month < mShape.firstRelative + kRelativeEntries
                                 ? int32_t(month) - mShape.firstRelative + 1
                                 : int32_t(month) + kRelativeEntries;
    // The call must name the base class: this class's own SetSelection calls SetMonth and would
    // recurse without end.
    CPDialogComboItem::SetSelection(position >= 1 && position <= kEntries ? int16_t(position) : int16_t(0));
}

int16_t VRLMonthCodeComboItem::GetMonth() const
{
    const int16_t position = CPDialogComboItem::GetSelection();
    // The inverse of SetMonth: with a first code of -3, position 2 gives -2 and position 4 gives
    // 1.
    return position <= kRelativeEntries ? int16_t(position + mShape.firstRelative - 1)
                                        : int16_t(position - kRelativeEntries);
}

VRLOpAutoMonthComboItem::VRLOpAutoMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId,
                                                 int16_t, int16_t month, WindowPosition* context,
                                                 int32_t lastValue)
    : VRLMonthCodeComboItem(dialog, controlId, secondControlId, month, kOpAutoShape, context, lastValue)
{
}

VRLOpPredMonthComboItem::VRLOpPredMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId,
                                                 int16_t, int16_t month, WindowPosition* context,
                                                 int32_t lastValue)
    : VRLMonthCodeComboItem(dialog, controlId, secondControlId, month, kOpPredShape, context, lastValue)
{
}

VRLSsOpPredMonthComboItem::VRLSsOpPredMonthComboItem(CPDialog* dialog, int32_t controlId,
                                                     int32_t secondControlId, int16_t, int16_t month,
                                                     WindowPosition* context, int32_t lastValue)
    : VRLMonthCodeComboItem(dialog, controlId, secondControlId, month, kSsOpPredShape, context, lastValue)
{
}

// The second control is the one numbered directly after the first.
VRLCompteTelLibMonthItem::VRLCompteTelLibMonthItem(CPDialog* dialog, int32_t controlId, int16_t month,
                                                   WindowPosition* context)
    : VRLMonthCodeComboItem(dialog, controlId, controlId + 1, month, kTelLibShape, context)
{
}
