#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/Str255.h"

namespace {

constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextPreviousMonth = 1; // 37401 "Mois précédent"
constexpr int16_t kTextCurrentMonth = 2;  // 37402 "Mois courant"
constexpr int16_t kTextNextMonth = 4;     // 37404 "Mois suivant"
constexpr int16_t kRelativeEntries = 3;

} // namespace

VRLOpAutoMonthComboItem::VRLOpAutoMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId,
                                                 int16_t, int16_t month, WindowPosition* context,
                                                 int32_t lastValue)
    : CPDialogComboItem(dialog, controlId, secondControlId, kListMonths, 1, context, lastValue)
{
    for (const int16_t index : {kTextNextMonth, kTextCurrentMonth, kTextPreviousMonth}) {
        const Str255 text = Str255::FromStringTable(kOperationTextList, index);
        InsertItem(1, &text);
    }
    SetMonth(month);
    SetChanged(false);
}

VRLOpAutoMonthComboItem::~VRLOpAutoMonthComboItem()
{
    for (int16_t i = 0; i < kRelativeEntries; ++i)
        DeleteItem(1);
}

void VRLOpAutoMonthComboItem::SetMonth(int16_t month)
{
    if (month == 0)
        month = -2;
    const int16_t position = month < 0 ? int16_t(month + 4) : int16_t(month + 3);
    CPDialogComboItem::SetSelection(position >= 1 && position <= 15 ? position : 0);
}

int16_t VRLOpAutoMonthComboItem::GetMonth() const
{
    const int16_t position = CPDialogComboItem::GetSelection();
    return position <= kRelativeEntries ? int16_t(position - 4) : int16_t(position - 3);
}
