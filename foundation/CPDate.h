#pragma once
// A date of the window 1 January 1950 - 6 February 2086 as a value, and its stored form.
// CPDate is ordered and stepped on the window (a stored value below -631 152 000 stands for
// itself + 2^32), so a computation never sees the 32-bit stored form: every comparison, sort
// key, difference and step of days, months or years goes through it. StoredDate is the 4-byte
// field of a stored record: it converts to CPDate where the record is read and from it where the
// record is written, compares for equality only, and refuses every ordering and arithmetic, so a
// raw comparison or difference of two stored dates does not compile.

#include <cstdint>

class CPDate {
public:
    // Stored 0: the records' "no date" (1 January 1970, midnight).
    constexpr CPDate() = default;
    static constexpr CPDate FromStored(int32_t stored) { return CPDate(uint32_t(stored) - kOrigin); }
    // A moment in 64-bit seconds from 1970; outside the window, the stored kInvalidDate (-1).
    static CPDate FromSeconds(int64_t seconds);
    // Local midnight of a day (the calendar of MakeDate).
    static CPDate OfDay(uint16_t day, uint16_t month, uint16_t year);
    static CPDate Now();

    constexpr int32_t Stored() const { return int32_t(mKey + kOrigin); }
    constexpr int64_t Seconds() const { return int64_t(mKey) + kFirstSeconds; }
    constexpr bool IsNone() const { return Stored() == 0; }
    // The window's order as one unsigned number (seconds from the window's first moment), for
    // sort keys built of several fields.
    constexpr uint32_t OrderKey() const { return mKey; }

    // Seconds from this moment to `later` (negative when `later` is earlier).
    constexpr int64_t SecondsUntil(CPDate later) const { return int64_t(later.mKey) - int64_t(mKey); }
    // Calendar days from this day to the day of `later` (times of day ignored).
    int32_t DaysUntil(CPDate later) const;
    // The same time of day `days` days later (earlier when negative); kInvalidDate outside.
    CPDate PlusDays(int32_t days) const;
    // The same day and time `months` months later; a day the month lacks becomes its last day.
    CPDate PlusMonths(int32_t months) const;
    CPDate PlusYears(int32_t years) const;
    // Midnight of the day.
    CPDate Day() const;

    friend constexpr bool operator==(CPDate a, CPDate b) { return a.mKey == b.mKey; }
    friend constexpr bool operator<(CPDate a, CPDate b) { return a.mKey < b.mKey; }
    friend constexpr bool operator>(CPDate a, CPDate b) { return a.mKey > b.mKey; }
    friend constexpr bool operator<=(CPDate a, CPDate b) { return a.mKey <= b.mKey; }
    friend constexpr bool operator>=(CPDate a, CPDate b) { return a.mKey >= b.mKey; }

private:
    static constexpr int64_t kFirstSeconds = -631152000; // 1 January 1950 00:00
    static constexpr uint32_t kOrigin = uint32_t(int32_t(kFirstSeconds));
    constexpr explicit CPDate(uint32_t key) : mKey(key) {}

    // Seconds from the window's first moment: the window's order is the key's.
    uint32_t mKey = uint32_t(0) - kOrigin;
};

class StoredDate {
public:
    // Stored 0: no date.
    constexpr StoredDate() = default;
    // The stored form is taken and given only by name (the readers and writers of records,
    // streams, texts and the handheld's file): a stored date never passes for a plain number.
    constexpr explicit StoredDate(int32_t stored) : mStored(stored) {}
    constexpr StoredDate(CPDate date) : mStored(date.Stored()) {}
    constexpr int32_t Stored() const { return mStored; }
    constexpr operator CPDate() const { return CPDate::FromStored(mStored); }
    constexpr CPDate Date() const { return CPDate::FromStored(mStored); }

    // One stored value is one moment: equality needs no window.
    friend constexpr bool operator==(StoredDate a, StoredDate b) { return a.mStored == b.mStored; }
    friend constexpr bool operator==(StoredDate a, int32_t b) { return a.mStored == b; }
    friend constexpr bool operator==(StoredDate a, CPDate b) { return a.mStored == b.Stored(); }

    // A stored date is ordered and stepped only as a CPDate (field.Date()): the raw 32-bit order
    // puts every date from 20 January 2038 before 1950. Found only beside a stored date, these
    // refusals take no part in other comparisons.
#define VRL_STORED_DATE_REFUSES(op)                                                                          \
    friend void operator op(StoredDate, StoredDate) = delete;                                                \
    friend void operator op(StoredDate, CPDate) = delete;                                                    \
    friend void operator op(CPDate, StoredDate) = delete;                                                    \
    friend void operator op(StoredDate, int64_t) = delete;                                                   \
    friend void operator op(int64_t, StoredDate) = delete;
    VRL_STORED_DATE_REFUSES(<)
    VRL_STORED_DATE_REFUSES(>)
    VRL_STORED_DATE_REFUSES(<=)
    VRL_STORED_DATE_REFUSES(>=)
    VRL_STORED_DATE_REFUSES(+)
    VRL_STORED_DATE_REFUSES(-)
#undef VRL_STORED_DATE_REFUSES

private:
    int32_t mStored = 0;
};
static_assert(sizeof(StoredDate) == 4 && sizeof(CPDate) == 4);
