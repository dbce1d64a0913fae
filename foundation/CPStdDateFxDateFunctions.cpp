#include "foundation/CPStdDateFxDateFunctions.h"

#include "foundation/CPStandardFunctions.h"
#include "foundation/DateFunctions.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr int16_t kFirstDateFunction = 10;
constexpr int16_t kLastDateFunction = 17;

// Truncated toward zero; kept within 32 bits so that no value converts out of range.
int64_t Truncate(double x)
{
    if (!(x > INT32_MIN))
        return INT32_MIN;
    if (!(x < INT32_MAX))
        return INT32_MAX;
    return int64_t(std::trunc(x));
}

int64_t Argument(const FormulaArguments& a, int i)
{
    return Truncate(a.values[i]);
}

double DayNumber(int32_t date)
{
    return double(DateToSeconds(date) / kSecondsPerDay);
}

int32_t DateOfDayNumber(int64_t dayNumber)
{
    return SecondsToDate(dayNumber * kSecondsPerDay);
}

bool FitsSixteenBits(int64_t value)
{
    return value >= 0 && value <= UINT16_MAX;
}

// A day outside the calendar's window has no date: the function refuses its arguments rather
// than answer the day number of the invalid-date marker. A part too large for the calendar's
// 16-bit fields is refused too, never taken for another date.
bool MadeDay(int64_t day, int64_t month, int64_t year, double& result)
{
    if (!FitsSixteenBits(day) || !FitsSixteenBits(month) || !FitsSixteenBits(year))
        return false;
    const int32_t date = MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
    if (date == kInvalidDate)
        return false;
    result = DayNumber(date);
    return true;
}

// Refuses a day number outside the calendar's window.
template <typename Field> bool FieldOfDayNumber(const FormulaArguments& a, Field field, double& result)
{
    const int32_t date = DateOfDayNumber(Argument(a, 0));
    if (date == kInvalidDate)
        return false;
    result = field(date);
    return true;
}

// Each handler answers false for a count of arguments it does not take.
using DateHandler = bool (*)(const FormulaArguments& a, double& result);

bool DayOf(const FormulaArguments& a, double& result)
{
    if (a.count > 1)
        return false;
    if (a.count == 1)
        return FieldOfDayNumber(a, GetDayOfMonth, result);
    result = GetDayOfMonth(GetCurrentDateTime());
    return true;
}

bool MonthOf(const FormulaArguments& a, double& result)
{
    if (a.count > 1)
        return false;
    if (a.count == 1)
        return FieldOfDayNumber(a, GetMonthOfDate, result);
    result = GetCurrentMonth();
    return true;
}

bool YearOf(const FormulaArguments& a, double& result)
{
    if (a.count > 1)
        return false;
    if (a.count == 1)
        return FieldOfDayNumber(a, GetYearOfDate, result);
    result = GetCurrentYear();
    return true;
}

bool DateOf(const FormulaArguments& a, double& result)
{
    if (a.count > 3)
        return false;
    if (a.count == 0) {
        result = DayNumber(GetCurrentDateTime());
        return true;
    }
    const int64_t month = a.count >= 2 ? Argument(a, 1) : GetCurrentMonth();
    const int64_t year = a.count == 3 ? Argument(a, 2) : GetCurrentYear();
    return MadeDay(Argument(a, 0), month, year, result);
}

bool MonthStart(const FormulaArguments& a, double& result)
{
    if (a.count > 2)
        return false;
    const int64_t month = a.count >= 1 ? Argument(a, 0) : GetCurrentMonth();
    const int64_t year = a.count == 2 ? Argument(a, 1) : GetCurrentYear();
    return MadeDay(1, month, year, result);
}

// The day before the first of the following month; month 13 carries into January.
bool MonthEnd(const FormulaArguments& a, double& result)
{
    if (a.count > 2)
        return false;
    const int64_t nextMonth = a.count >= 1 ? Truncate(a.values[0] + 1) : GetCurrentMonth() + 1;
    const int64_t year = a.count == 2 ? Argument(a, 1) : GetCurrentYear();
    if (!MadeDay(1, nextMonth, year, result))
        return false;
    result -= 1;
    return true;
}

bool YearStart(const FormulaArguments& a, double& result)
{
    if (a.count > 1)
        return false;
    return MadeDay(1, 1, a.count == 1 ? Argument(a, 0) : GetCurrentYear(), result);
}

bool YearEnd(const FormulaArguments& a, double& result)
{
    if (a.count > 1)
        return false;
    return MadeDay(31, 12, a.count == 1 ? Argument(a, 0) : GetCurrentYear(), result);
}

// In the order of texts 26310 to 26317, which is the order they are tried in.
constexpr DateHandler kDateHandlers[] = {DayOf,      MonthOf,  YearOf,    DateOf,
                                         MonthStart, MonthEnd, YearStart, YearEnd};
static_assert(std::size(kDateHandlers) == kLastDateFunction - kFirstDateFunction + 1);

} // namespace

CPStdDateFxDateFunctions::CPStdDateFxDateFunctions(CPFunctionsProvider* next)
    : CPFunctionsProvider(next, kFunctionTextList, kFirstDateFunction, kLastDateFunction)
{
}

bool CPStdDateFxDateFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                                    bool& handled)
{
    for (int16_t index = kFirstDateFunction; index <= kLastDateFunction; ++index) {
        if (MatchFunctionNameById(name, kFunctionTextList, index)) {
            handled = kDateHandlers[index - kFirstDateFunction](arguments, result);
            return true;
        }
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
