#pragma once
// The item of a date field: digits and '/' are typed, shortcut keys move the date (today, next
// or previous day, week, month, year, first and last day of the month or year), and the check
// wants a readable date between the minimum and the maximum (0 sets no bound): a day of the
// stored window, 1 January 1950 to 6 February 2086, compared on that window.

#include "ui/dialogs/CPDialogTextItem.h"

class CPDialogDateTextItem : public CPDialogTextItem {
public:
    // The flag is taken and not used.
    CPDialogDateTextItem(CPDialog* dialog, int32_t controlId, int32_t date, bool unused, bool selectAll);

    virtual void SetMinDate(int32_t date) { mMinDate = date; }
    virtual void SetMaxDate(int32_t date) { mMaxDate = date; }
    // 0 shows as an empty field.
    void SetDate(int32_t date);
    // 0 for an empty or unreadable text.
    int32_t GetDate() const;

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool Validate(Str255& message) override;

private:
    // The date a shortcut key gives from `date`, or false for a key without one.
    static bool ShortcutDate(uint8_t key, bool shift, int32_t date, int32_t& result);
    // "La date doit être supérieure (inférieure) ou égale au " and the limit: false.
    static bool RefuseBeyondLimit(Str255& message, bool late, int32_t limit);

    int32_t mMinDate = 0;
    int32_t mMaxDate = 0;
};
