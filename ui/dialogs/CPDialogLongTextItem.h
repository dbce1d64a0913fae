#pragma once
// The items of a whole-number field: only digits, '-' and backspace are typed; the value reads
// whatever digits the text holds. Two checks come with it: not null, and between two bounds.

#include "ui/dialogs/CPDialogTextItem.h"

class CPDialogLongTextItem : public CPDialogTextItem {
public:
    CPDialogLongTextItem(CPDialog* dialog, int32_t controlId, int32_t value, bool selectAll);

    virtual void SetLong(int32_t value);
    // The digits of the text; other characters are skipped, never fails.
    virtual int32_t GetLong() const;

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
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
