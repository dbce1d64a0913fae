/*
 * Lets one edit field hold either a plain date or a date formula, deciding at each key which rules
 * apply. A letter goes to the function chooser first; other keys follow the date field's rules
 * while the present text is a date, and the free text rules otherwise. Validate checks the
 * finished text against the same function table the chooser offers.
 */
#include "ui/dialogs/CPDialogTextDateItem.h"

#include "foundation/CPStdDateFxDateFunctions.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/Str255.h"
#include "foundation/TypedFormulaNumbers.h"
#include "ui/dialogs/FormulaChoosers.h"

namespace {

constexpr int16_t kChooserTextList = 268;
constexpr int16_t kTextChooseFunction = 11; // 26811 "Sélectionnez une fonction"
constexpr int16_t kTextNamedRefusal = 28;   // 25928 "^1 « ^2 » : ^3"

// Built on first use and shared by all items of this type.
CPStdDateFxDateFunctions& DateFunctions()
{
    static CPStdDateFxDateFunctions functions;
    return functions;
}

// 1-based position of the character in the text, 0 when it is missing.
int16_t PositionOf(const Str255& text, uint8_t character)
{
    for (int16_t position = 1; position <= text.GetLength(); ++position)
        if (text[position] == character)
            return position;
    return 0;
}

} // namespace

CPDialogTextDateItem::CPDialogTextDateItem(CPDialog* dialog, int32_t controlId, const Str255& text,
                                           bool selectAll, int16_t maxLength, WindowPosition position)
    : CPDialogDateTextItem(dialog, controlId, 0, false, false), mPosition(position)
{
    // GetText cuts to this maximum, which the base constructor is not given.
    mMaxLength = maxLength;
    SetText(text);
    if (selectAll)
        SelectAll();
}

bool CPDialogTextDateItem::ChooseDateFunction(uint8_t letter, int16_t modifiers)
{
    int16_t index = 0;
    Str255 call;
    if (!ChooseFunction(Str255::FromStringTable(kChooserTextList, kTextChooseFunction), DateFunctions(),
                        index, call, mPosition, letter, modifiers))
        return false;
    SetText(call);
    // The argument, between the first '(' and the first ')', is left selected.
    const int16_t open = PositionOf(call, '(');
    const int16_t close = PositionOf(call, ')');
    // Positions are 1-based and selection offsets 0-based, so the position of '(' is already the
    // offset just after it. In "Fn(a)" the parentheses stand at 3 and 5, and selecting 3 to 4
    // takes "a". Without ')' the end 255 reaches the end of the text.
    SetSelection(open, int16_t(close == 0 ? 255 : close - 1));
    return true;
}

bool CPDialogTextDateItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    // The chooser receives the capital; the key itself stays as typed, for the case where it goes
    // into the text.
    const uint8_t letter = (key >= 'a' && key <= 'z') ? uint8_t(key - 'a' + 'A') : key;
    if (letter >= 'A' && letter <= 'Z') {
        // A chosen call has already replaced the text, so false keeps the letter out of it. When
        // the chooser yields nothing, the letter is typed as free text, past the date field's
        // rules.
        if (ChooseDateFunction(letter, modifiers))
            return false;
        return CPDialogTextItem::AcceptKey(modifiers, key);
    }
    Str255 text;
    GetText(text);
    // The text is judged as it stands before this key is added.
    if (IsDateText(text.GetPtr()))
        return CPDialogDateTextItem::AcceptKey(modifiers, key);
    return CPDialogTextItem::AcceptKey(modifiers, key);
}

bool CPDialogTextDateItem::Validate(Str255& message)
{
    Str255 text;
    GetText(text);
    Str255 refusal;
    if (CheckTypedDateBound(text.GetPtr(), &DateFunctions(), refusal))
        return true;
    // Without a field name the reason stands alone; otherwise the pattern takes the name, the text
    // and the reason, in that order.
    if (mFieldName.GetLength() == 0) {
        message = refusal;
        return false;
    }
    // "Date « 31/11/26 » : Date incorrecte !"
    message.InitFromStringTable(kEditTextList, kTextNamedRefusal);
    ReplacePlaceholder(message.GetPtr(), 1, mFieldName.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, text.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, refusal.GetPtr());
    return false;
}
