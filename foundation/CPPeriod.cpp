#include "foundation/CPPeriod.h"

#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"

CPPeriod::CPPeriod() : mStart(GetCurrentDateTime()), mEnd(mStart) {}

CPPeriod::CPPeriod(const CPPeriod& other)
    : CPPersistent(other), mStart(other.GetStart()), mEnd(other.GetEnd())
{
}

CPPeriod& CPPeriod::operator=(const CPPeriod& other)
{
    mStart = other.GetStart();
    mEnd = other.GetEnd();
    return *this;
}

void CPPeriod::ReadFrom(CPStream& stream)
{
    stream.ReadLong(mStart);
    stream.ReadLong(mEnd);
}

void CPPeriod::WriteTo(CPStream& stream) const
{
    stream.WriteLong(mStart);
    stream.WriteLong(mEnd);
}

int32_t CPPeriod::GetDayCount() const
{
    return int32_t(DateDifference(mEnd, mStart) / kSecondsPerDay);
}

bool CPPeriod::Contains(int32_t date) const
{
    return !IsBeforeStart(date) && !IsAfterEnd(date);
}

bool CPPeriod::IsBeforeStart(int32_t date) const
{
    return CompareDateTimes(date, mStart) < 0;
}

bool CPPeriod::IsAfterEnd(int32_t date) const
{
    return CompareDateTimes(date, mEnd) > 0;
}

bool CPPeriod::Differs(const CPPeriod& a, const CPPeriod& b)
{
    return a.GetStart() != b.GetStart() || a.GetEnd() != b.GetEnd();
}
