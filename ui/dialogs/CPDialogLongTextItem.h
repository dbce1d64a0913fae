#pragma once
// The items of a whole-number field: every character typed shows as typed (no letter is dropped,
// which would make "1e3" the number 13), and the text reads as every typed amount does
// (ReadTypedAmount) with no decimals: "1,17", "1-2" or "1e3" is refused with "Veuillez saisir un
// nombre entier." and what to type, never read as 117, 12 or 13. Two checks come with it: not
// null, and between two bounds.

#include "ui/dialogs/CPDialogTextItem.h"

#include <optional>
#include <string_view>

class CPDialogLongTextItem : public CPDialogTextItem {
public:
    CPDialogLongTextItem(CPDialog* dialog, int32_t controlId, int32_t value, bool selectAll);

    virtual void SetLong(int32_t value);
    // The whole number of the text; 0 for a text that is none (which Validate refuses).
    virtual int32_t GetLong() const;

    // A whole number within 32 bits, else "Veuillez saisir un nombre entier.".
    bool Validate(Str255& message) override;
    // The whole-number check alone, without the bounds of the other forms: for commands that
    // compute with what the field holds.
    bool ValidateNumber(Str255& message) const;

    // The typed reading of a whole number: a number by the typed amounts' grammar without a
    // non-zero decimal, within 32 bits; the empty text is 0.
    static std::optional<int32_t> ReadWholeNumber(std::string_view text);
};

class CPDialogNotNullLongTextItem : public CPDialogLongTextItem {
public:
    using CPDialogLongTextItem::CPDialogLongTextItem;
    bool Validate(Str255& message) override;
};

// Both bounds included.
class CPDialogMinMaxLongTextItem : public CPDialogLongTextItem {
public:
    CPDialogMinMaxLongTextItem(CPDialog* dialog, int32_t controlId, int32_t value, int32_t minimum,
                               int32_t maximum, bool selectAll);
    // Bounds that depend on the state of the other fields.
    void SetRange(int32_t minimum, int32_t maximum)
    {
        mMinimum = minimum;
        mMaximum = maximum;
    }
    bool Validate(Str255& message) override;
    // "Cette valeur doit être comprise entre <minimum> et <maximum>", also for values asked
    // outside a dialog.
    static Str255& RangeMessage(int32_t minimum, int32_t maximum, Str255& message);

private:
    int32_t mMinimum;
    int32_t mMaximum;
};

// The whole-number question opened on `value`, as the number fields read it: a text that is no
// whole number, or one outside both bounds, is refused with the field's message and asked
// again as typed, selected. True on OK with the value; false on cancel, `value` unchanged.
bool AskWholeNumberInRangeById(int16_t list, int16_t index, int32_t minimum, int32_t maximum, int32_t& value);
