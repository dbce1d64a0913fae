/*
 * Opens the function chooser when the button is hit and, if a function was chosen, writes its call
 * into the target field, for which an item is built from the stored id just then.
 */
#include "ui/dialogs/CPFunctionButtonItem.h"

#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/FormulaChoosers.h"

#include <string_view>

namespace {
constexpr int16_t kTitleList = 268;
constexpr int16_t kTextChooseFunction = 11; // 26811 "Sélectionnez une fonction"
constexpr int16_t kNoClosingEnd = 254;
} // namespace

CPFunctionButtonItem::CPFunctionButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId,
                                           CPFunctionsProvider* functions, WindowPosition* position)
    : CPDialogControlItem(dialog, buttonId), mTargetId(targetId), mFunctions(functions), mPosition(position)
{
}

CPFunctionButtonItem::~CPFunctionButtonItem() = default;

bool CPFunctionButtonItem::EndsDialog()
{
    int16_t index = 0;
    Str255 text;
    if (ChooseFunction(Str255::FromStringTable(kTitleList, kTextChooseFunction), *mFunctions, index, text,
                       *mPosition, 0, 0)) {
        // The arguments: from just after the first "(" to just before the first ")".
        const std::string_view call = text.View();
        // For "SUM(a, b)" the parentheses are at 3 and 8, so the selection runs from 4 to 8 and
        // covers "a, b". A missing "(" starts the selection at 0, and a missing ")" ends it at
        // kNoClosingEnd.
        const size_t open = call.find('(');
        const size_t close = call.find(')');
        const int16_t start = open == std::string_view::npos ? int16_t(0) : int16_t(open + 1);
        const int16_t end = close == std::string_view::npos ? kNoClosingEnd : int16_t(close);
        CPDialogTextItem target(GetDialog(), mTargetId);
        target.SetText(text);
        target.SetSelection(start, end);
    }
    return false;
}
