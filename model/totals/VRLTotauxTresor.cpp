// The cash-flow queries of the totals engine.
#include "model/totals/VRLTotaux.h"

#include "foundation/DateFunctions.h"

#include <cmath>
#include <cstdint>

// Answers cash-flow questions from three cumulated curves: bank, real and final. The three getters
// switch the dimension on when it is not maintained, so the other queries reach the curves through
// them. GetCumulsAt reads the three balances on one date, GetBankBalanceStatistics calls it day by
// day, and ComputeTresorScale turns the curves' extremes over a period into the bounds, step and
// pixel size of a chart.
TresorCumul& VRLTotaux::GetBankCumul()
{
    if (!IsMaintained(kDimTresor))
        EnableTresor();
    return BankCumul();
}

TresorCumul& VRLTotaux::GetRealCumul()
{
    if (!IsMaintained(kDimTresor))
        EnableTresor();
    return RealCumul();
}

TresorCumul& VRLTotaux::GetTresorCumul()
{
    if (!IsMaintained(kDimTresor))
        EnableTresor();
    return FinalCumul();
}

namespace {

// The exponent k with 10^k <= x < 10^(k+1), for x > 0; log10 is corrected both ways so that an
// exact power of ten gives its own exponent.
double DecimalExponent(double x)
{
    // log10 may land just beside a whole number: should 1000 give slightly under 3, the floor is 2
    // and the second test brings it back to 3.
    double k = std::floor(std::log10(x));
    if (std::pow(10.0, k) > x)
        k -= 1.0;
    else if (std::pow(10.0, k + 1.0) <= x)
        k += 1.0;
    return k;
}

double RoundUpOneDigit(double x)
{
    // The logarithm of 0 is not finite, so 0 is answered first. For 1010 the unit is 1000 and 1.01
    // rounds up to 2, giving 2000.
    if (x == 0.0)
        return 0.0;
    const double unit = std::pow(10.0, DecimalExponent(x));
    return std::ceil(x / unit) * unit;
}

double LeadingDigitUp(double x)
{
    if (x == 0.0)
        return 0.0;
    return std::ceil(x / std::pow(10.0, DecimalExponent(x)));
}

// Truncated toward zero and held within 32 bits.
int32_t ClampPixels(double pixels)
{
    // Written as a negation so that NaN enters here and becomes 0; converting NaN or an
    // out-of-range double to int32_t is undefined.
    if (!(pixels > -2.0e9))
        return pixels < 0.0 ? -2000000000 : 0;
    return pixels > 2.0e9 ? 2000000000 : int32_t(pixels);
}

} // namespace

MontantSet& VRLTotaux::GetCumulsAt(int32_t date, MontantSet& cumuls)
{
    cumuls.prevu = GetTresorCumul().BalanceAt(date);
    cumuls.engage = GetRealCumul().BalanceAt(date);
    cumuls.pointe = GetBankCumul().BalanceAt(date);
    return cumuls;
}

void VRLTotaux::ComputeTresorScale(TresorScaleRequest& request, TresorScale& scale)
{
    const CPPeriod period = request.period != nullptr ? *request.period : CPPeriod(0, 0);
    scale.pixelsPerUnit = request.pixelsPerUnit;
    scale.pixelsPerDay = request.pixelsPerDay;
    // The curves can only widen this starting range, so the step divided by below is never 0. If
    // they stay inside it, 1010 rounds up to a top of 2000, the step is 2000 / 2 = 1000 and the
    // bottom is -1000.
    scale.minimum = -100.0;
    scale.maximum = 1000.0;
    scale.start = period.GetStart();
    scale.end = period.GetEnd();
    TresorCumul* curves[3] = {request.showBank ? &GetBankCumul() : nullptr,
                              request.showReal ? &GetRealCumul() : nullptr,
                              request.showFinal ? &GetTresorCumul() : nullptr};
    for (TresorCumul* curve : curves)
        if (curve != nullptr)
            scale.minimum = std::min(scale.minimum, curve->GetPeriodMinimum(period));
    for (TresorCumul* curve : curves)
        if (curve != nullptr)
            scale.maximum = std::max(scale.maximum, curve->GetPeriodMaximum(period));
    if (request.simulation != nullptr) {
        scale.minimum = std::min(scale.minimum, request.simulation->GetPeriodMinimum(period));
        scale.maximum = std::max(scale.maximum, request.simulation->GetPeriodMaximum(period));
    }
    if (scale.maximum >= -scale.minimum) {
        scale.top = RoundUpOneDigit(scale.maximum * 1.01);
        scale.step = std::fabs(scale.top / LeadingDigitUp(scale.top));
        scale.bottom = scale.step * std::floor(scale.minimum * 1.01 / scale.step);
    } else {
        // The side farther from zero sets the step. A minimum of -3000 and a maximum of 1000 give
        // a bottom of -4000, a step of 1000 and a top of 2000.
        scale.bottom = -RoundUpOneDigit(-scale.minimum * 1.01);
        scale.step = std::fabs(scale.bottom / LeadingDigitUp(-scale.bottom));
        scale.top = scale.step * std::ceil(scale.maximum * 1.01 / scale.step);
    }
    scale.height = ClampPixels((scale.top - scale.bottom) * scale.pixelsPerUnit);
    scale.zeroOffset = ClampPixels(scale.pixelsPerUnit * scale.top);
    scale.width = int32_t(DateDifference(scale.end, scale.start) * request.pixelsPerDay / kSecondsPerDay);
    request.height = scale.height;
    request.width = scale.width;
}

void VRLTotaux::GetBankBalanceStatistics(int32_t start, int32_t end, double& minimum, double& maximum,
                                         double& mean, double& deviation)
{
    // These values stand when the window ends before it starts: the opening balance as both
    // extremes, with mean and deviation at 0.
    minimum = maximum = GetBankCumul().GetOpening();
    mean = deviation = 0.0;
    if (CompareDateTimes(end, start) < 0)
        return;
    // Each day's balance as the header shows it on that day, the days walked as seconds of the
    // window.
    MontantSet balances;
    const auto bankAt = [&](int64_t seconds) { return GetCumulsAt(SecondsToDate(seconds), balances).pointe; };
    const int64_t first = DateToSeconds(start);
    const int64_t last = DateToSeconds(end);
    minimum = maximum = bankAt(first);
    constexpr int64_t kDay = kSecondsPerDay;
    double sum = 0.0;
    int64_t days = 0;
    for (int64_t d = first; d <= last; d += kDay) {
        const double balance = bankAt(d);
        minimum = std::min(minimum, balance);
        maximum = std::max(maximum, balance);
        sum += balance;
        ++days;
    }
    mean = sum / double(days);
    double squares = 0.0;
    for (int64_t d = first; d <= last; d += kDay) {
        const double difference = bankAt(d) - mean;
        squares += difference * difference;
    }
    // Divided by the number of days, not one less: balances of 100, 200 and 300 have a mean of 200
    // and a deviation of about 81.65.
    deviation = std::sqrt(squares / double(days));
}
