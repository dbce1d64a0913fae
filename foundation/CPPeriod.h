#pragma once
// A date interval, start and end inclusive, held by value by the totals engine and the modules
// for the period they show. Its stream form is the two dates, start first.

#include "foundation/CPPersistent.h"

#include <cstdint>

class CPPeriod : public CPPersistent {
public:
    // Start and end both now.
    CPPeriod();
    // The two dates as given, unchecked.
    CPPeriod(int32_t start, int32_t end) : mStart(start), mEnd(end) {}
    // Reads the other period through its getters.
    CPPeriod(const CPPeriod& other);
    CPPeriod& operator=(const CPPeriod& other);

    // Sets the two dates only (a month period keeps its month fields).
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;

    virtual void SetStart(int32_t date) { mStart = date; }
    virtual int32_t GetStart() const { return mStart; }
    virtual void SetEnd(int32_t date) { mEnd = date; }
    virtual int32_t GetEnd() const { return mEnd; }
    // Whole days from start to end, truncated toward zero.
    virtual int32_t GetDayCount() const;
    virtual bool Contains(int32_t date) const;
    virtual bool IsBeforeStart(int32_t date) const;
    virtual bool IsAfterEnd(int32_t date) const;

    // True when the starts or the ends differ, whatever the classes.
    static bool Differs(const CPPeriod& a, const CPPeriod& b);

    static constexpr int32_t kStreamSize = 8;

private:
    int32_t mStart;
    int32_t mEnd;
};
