/*
 * Lets the user pick a variable and puts its text into another field of the same dialog. The
 * provider and position pointers are dereferenced without a test, so both must be valid whenever
 * EndsDialog runs.
 */
#include "ui/dialogs/CPVariablesButtonItem.h"

#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/FormulaChoosers.h"

namespace {
constexpr int16_t kTitleList = 268;
constexpr int16_t kTextChooseVariable = 12; // 26812 "Sélectionnez une variable"
} // namespace

CPVariablesButtonItem::CPVariablesButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId,
                                             CPVariablesProvider* variables, WindowPosition* position)
    : CPDialogControlItem(dialog, buttonId), mTargetId(targetId), mVariables(variables), mPosition(position)
{
}

CPVariablesButtonItem::~CPVariablesButtonItem() = default;

bool CPVariablesButtonItem::EndsDialog()
{
    int16_t index = 0;
    Str255 text;
    if (ChooseVariable(Str255::FromStringTable(kTitleList, kTextChooseVariable), *mVariables, index, text,
                       *mPosition, 0, 0)) {
        // A short-lived item on the target control does the writing; without a choice the field
        // stays untouched.
        CPDialogTextItem target(GetDialog(), mTargetId);
        target.SetText(text);
        target.SelectAll();
    }
    return false;
}
