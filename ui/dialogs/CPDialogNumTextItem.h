#pragma once
// The items of a number field with decimals: every character typed shows as typed (a letter is
// never dropped, which would make "1e3" the number 13), the value shows with a decimal comma and
// optional blanks between thousands. The text reads as every typed amount does
// (ReadTypedAmount): the person's decimal mark, groups of three, no non-zero decimal beyond the
// field's; any other text is refused with what to type, never read as another number.
// Three checks come with it: strictly positive, positive or null, and not null.

#include "ui/dialogs/CPDialogTextItem.h"

struct TypedAmount;

class CPDialogNumTextItem : public CPDialogTextItem {
public:
    CPDialogNumTextItem(CPDialog* dialog, int32_t controlId, double value, int16_t decimals,
                        bool groupThousands, bool selectAll);

    virtual void SetNum(double value);
    // 0 for an empty or unreadable text (which Validate refuses).
    virtual double GetNum() const;

    // Readable as a number; an empty text reads as 0.
    bool Validate(Str255& message) override;
    // The reading check alone, without the sign checks of the positive forms: for commands that
    // compute with what the field holds, whatever its sign.
    bool ValidateNumber(Str255& message) const;

protected:
    uint16_t FieldDecimals() const { return uint16_t(mDecimals < 0 ? 0 : mDecimals); }
    TypedAmount ReadTyped() const;
    bool ReadNumber(double& value) const;

    int16_t mDecimals;
    bool mGroupThousands;
};

class CPDialogPosNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(Str255& message) override;
};

class CPDialogPosOrNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(Str255& message) override;
};

// Refuses 0 with "Cette valeur ne peut être nulle." (a currency's rate, as its base).
class CPDialogNotNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(Str255& message) override;
};
