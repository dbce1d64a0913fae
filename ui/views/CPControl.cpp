/*
 * Converts between menu items counted from 1 and list positions counted from 0; without a list,
 * selecting does nothing and the query gives 0.
 */
#include "ui/views/CPControl.h"

#include "port/gui/ComboControl.h"

CPMenuControl::CPMenuControl(port::gui::ComboControl* combo)
    : CPControl(combo ? &combo->Window() : nullptr), mCombo(combo)
{
}

void CPMenuControl::SelectItem(int32_t item)
{
    if (mCombo)
        mCombo->SetCurrent(item - 1);
}

int32_t CPMenuControl::GetSelectedItem()
{
    return mCombo ? mCombo->GetCurrent() + 1 : 0;
}
