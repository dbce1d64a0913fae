#pragma once
// The item of a date bound that takes a plain date or a date formula: a letter opens the chooser
// of the date functions at that letter and the chosen call replaces the text, its argument
// selected; while the text is a plain date the keys follow the date field's rules, inside a
// formula they are typed. The check wants an empty text, one whole date or a formula that
// evaluates (CheckTypedDateBound), and names the field in its refusal when given its name.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogDateTextItem.h"

class CPDialogTextDateItem : public CPDialogDateTextItem {
public:
    // The position is where the chooser opens ((-1, -1) centres it); it receives where the user
    // left the chooser.
    CPDialogTextDateItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                         int16_t maxLength, WindowPosition position);

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool Validate(Str255& message) override;
    // The name the refusal gives the field ("Date", "Date pointage").
    void SetFieldName(const Str255& name) { mFieldName = name; }

private:
    // The function chooser from the letter; true when a call replaced the text.
    bool ChooseDateFunction(uint8_t letter, int16_t modifiers);

    WindowPosition mPosition;
    Str255 mFieldName;
};
