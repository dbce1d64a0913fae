/*
 * Turns a variable name into text drawn from two values of the automatic operation, its next date
 * and its count of generated operations. GetValue finds which index the name stands for and
 * ValueOf formats it; a name outside the range goes on to the next provider. The operation is held
 * by reference and read at each request, so it must outlive this object.
 */
#include "model/account/VRLOpAutoVariables.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOperationVariables.h"

namespace {

constexpr int16_t kVariableDateShort = 11;  // 36811 "dateAuto"
constexpr int16_t kVariableDateLocale = 12; // 36812 "DateAuto"
constexpr int16_t kVariableYearShort = 13;  // 36813 "annéeAuto"
constexpr int16_t kVariableYear = 14;       // 36814 "AnnéeAuto"
constexpr int16_t kVariableQuarter = 15;    // 36815 "TrimAuto"
constexpr int16_t kVariableMonth = 16;      // 36816 "moisAuto"
constexpr int16_t kVariableMonthName = 17;  // 36817 "MoisAuto"
constexpr int16_t kVariablePrevMonth = 18;  // 36818 "MoisAuto-"
constexpr int16_t kVariableNextMonth = 19;  // 36819 "MoisAuto+"
constexpr int16_t kVariableDay = 20;        // 36820 "jourAuto"
constexpr int16_t kVariableDayName = 21;    // 36821 "JourAuto"
constexpr int16_t kVariableRank = 22;       // 36822 "NièmeAuto"

constexpr int32_t kMonthsPerYear = 12;

Str255& IntegerText(int32_t number, Str255& text)
{
    IntegerToPString(number, text.GetPtr());
    return text;
}

} // namespace

VRLOpAutoVariables::VRLOpAutoVariables(VRLCompte&, CPVariablesProvider* next, const OperationAuto& operation)
    : CPVariablesProvider(next, kFormulaVariablesList, kVariableDateShort, kVariableRank),
      mOperation(operation)
{
}

bool VRLOpAutoVariables::GetValue(ConstPStr name, bool ask, Str255& value)
{
    // The indexes have to stay consecutive, since the loop walks the whole range and the
    // constructor passes the same two ends to the base class.
    for (int16_t index = kVariableDateShort; index <= kVariableRank; ++index) {
        if (MatchVariableName(name, kFormulaVariablesList, index)) {
            // The rank is that of the operation about to be made: with 3 already generated it is
            // 4, whereas the function over the same count gives 3.
            ValueOf(index, mOperation.next.Stored(), int32_t(mOperation.doneCount) + 1, value);
            return true;
        }
    }
    return CPVariablesProvider::GetValue(name, ask, value);
}

void VRLOpAutoVariables::ValueOf(int16_t index, int32_t date, int32_t rank, Str255& value)
{
    // Worked out once ahead of the switch because five of the cases start from it.
    const int32_t month = GetMonthOfDate(date);
    switch (index) {
    case kVariableDateShort:
        DateToShortText(date, value.GetPtr());
        break;
    case kVariableDateLocale:
        DateToLocaleText(date, value.GetPtr());
        break;
    case kVariableYearShort: {
        Str255 year;
        IntegerText(GetYearOfDate(date), year);
        // "1994" gives "94"; a text of fewer than three characters gives nothing.
        value = year.GetLength() < 3 ? Str255() : Str255::FromBytes(year.View().substr(2));
        break;
    }
    case kVariableYear:
        IntegerText(GetYearOfDate(date), value);
        break;
    case kVariableQuarter:
        // Integer division groups the months by three: 3 gives 5 / 3 = 1, 4 gives 6 / 3 = 2 and 12
        // gives 14 / 3 = 4. The result is worded as a rank.
        RankText((month + 2) / 3, value);
        break;
    case kVariableMonth:
        IntegerText(month, value);
        break;
    case kVariableMonthName:
        GetMonthName(int16_t(month), value.GetPtr());
        break;
    case kVariablePrevMonth:
        // January wraps to 12, so the name lookup is not asked for month 0.
        GetMonthName(int16_t(month == 1 ? kMonthsPerYear : month - 1), value.GetPtr());
        break;
    case kVariableNextMonth:
        // December wraps to 1, so the lookup is not asked for month 13.
        GetMonthName(int16_t(month == kMonthsPerYear ? 1 : month + 1), value.GetPtr());
        break;
    case kVariableDay:
        IntegerText(GetDayOfMonth(date), value);
        break;
    case kVariableDayName:
        GetDayName(GetDayOfWeek(date), value.GetPtr());
        break;
    // Only the rank index reaches this branch from GetValue; an index added to the range without
    // its own case would also be answered as a rank.
    default:
        RankText(rank, value);
        break;
    }
}
