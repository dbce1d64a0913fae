#pragma once
// A period of whole months: it keeps its first and last month as (month, year) pairs besides
// its dates. Held by the balance reports, budgets, cross-tab reports, securities modules and
// cash-flow forecasts.

#include "foundation/CPPeriod.h"

#include <cstdint>

class CPMonthPeriod : public CPPeriod {
public:
    // Start and end both now (not moved to month bounds), with their months.
    CPMonthPeriod();
    CPMonthPeriod(const CPMonthPeriod& other) = default;
    CPMonthPeriod& operator=(const CPMonthPeriod& other) = default;

    // The date itself, and its month and year.
    void SetStart(int32_t date) override;
    void SetEnd(int32_t date) override;

    // The first day of the month at midnight.
    virtual void SetStartMonth(uint16_t month, uint16_t year);
    virtual void GetStartMonth(uint16_t& month, uint16_t& year) const;
    // The last day of the month at midnight.
    virtual void SetEndMonth(uint16_t month, uint16_t year);
    virtual void GetEndMonth(uint16_t& month, uint16_t& year) const;
    virtual bool ContainsMonth(uint16_t month, uint16_t year) const;
    // The start month itself answers true.
    virtual bool IsMonthAtOrBeforeStart(uint16_t month, uint16_t year) const;
    // The end month itself answers true.
    virtual bool IsMonthAtOrAfterEnd(uint16_t month, uint16_t year) const;

    // Months from the start month to the end month, both counted.
    int32_t GetMonthCount() const;
    // Makes the period n months long from its start month; the start is unchanged.
    void SetMonthCount(uint32_t n);

private:
    uint16_t mStartMonth = 0;
    uint16_t mStartYear = 0;
    uint16_t mEndMonth = 0;
    uint16_t mEndYear = 0;
};
