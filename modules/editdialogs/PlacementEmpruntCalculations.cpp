/*
 * Works out savings and loan answers and builds the text lines that report them. Inputs pass
 * through SavingsValues or LoanValues, which reduce them to an amount, a monthly rate and a month
 * count, and AreUsable has to accept these before SavingsResult or LoanResults divides by anything
 * derived from them. The line builders then fill numbered placeholders in texts taken from one
 * string table. Only the schedule class keeps state between calls.
 */
#include "modules/editdialogs/PlacementEmpruntCalculations.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"

#include <cmath>

namespace {

constexpr int16_t kCalcTextList = 369;
constexpr int16_t kTextResult = 9;          // 36909 "Résultat : ^1"
constexpr int16_t kTextPayment = 11;        // 36911
constexpr int16_t kTextPaymentInsured = 12; // 36912
constexpr int16_t kTextInterest = 13;       // 36913
constexpr int16_t kTextCost = 14;           // 36914
constexpr int16_t kTextCostWithFees = 15;   // 36915
constexpr int16_t kTextScheduleTitle = 19;  // 36919
constexpr int16_t kTextFirstColumn = 20;    // 36920 "Mois" … 36925 "P. restant"
constexpr int16_t kTextScheduleLine = 26;   // 36926 "^1\t^2\t^3\t^4\t^5\t^6\r\n"
constexpr int16_t kTextOneSum = 28;         // 36928 a single sum makes no monthly repetition
constexpr int16_t kTextNoMonthly = 29;      // 36929 the fields give no monthly amount

// The double nearest to 1/12: a yearly savings rate becomes a monthly one by this power.
constexpr double kTwelfth = 0.08333333333333333;

int32_t MonthsOf(int32_t duration, bool inYears)
{
    // The range applies to the number as given, before years become months, so 999 years passes
    // and gives 11988. The 0 returned otherwise makes AreUsable refuse the calculation.
    if (duration < kCalcMinDuration || duration > kCalcMaxDuration)
        return 0;
    return inYears ? duration * 12 : duration;
}

void Replace(Str255& text, int digit, const Str255& value)
{
    ReplacePlaceholder(text.GetPtr(), digit, value.GetPtr());
}

Str255 Amount(double value, const VRLCalcFormat& format)
{
    return CalcNumberText(value, format.decimals, format.grouping);
}

Str255 Whole(double value)
{
    return CalcNumberText(value, 0, false);
}

} // namespace

double CompoundFactor(double x, double n)
{
    const double base = 1.0 + x;
    return std::pow(base, n);
}

// Callers here pass b as minus the month count, which makes the result negative: a = 0.01 and b =
// -12 give (1 - 1.126825) / 0.01 = -12.6825. SavingsFactor and LoanResults each cancel that sign,
// so changing it here would flip their answers.
double AnnuityFactor(double a, double b)
{
    const double base = 1.0 + a;
    const double power = std::pow(base, -b);
    return (1.0 - power) / a;
}

VRLCalcValues SavingsValues(const VRLCalcInputs& inputs)
{
    VRLCalcValues values;
    values.amount = inputs.amount;
    values.monthlyRate = inputs.ratePercent / 100.0;
    // The twelfth root keeps twelve months of compounding equal to the yearly rate: 12 % a year
    // gives about 0.00949 a month, not 0.01.
    if (inputs.yearlyRate)
        values.monthlyRate = CompoundFactor(values.monthlyRate, kTwelfth) - 1.0;
    values.months = MonthsOf(inputs.duration, inputs.durationInYears);
    return values;
}

VRLCalcValues LoanValues(const VRLCalcInputs& inputs)
{
    VRLCalcValues values;
    values.amount = inputs.amount;
    values.monthlyRate = inputs.ratePercent / 100.0;
    // A percentage insurance joins the rate before the division by 12, so it is read over the same
    // period as the rate: 5.4 % plus 0.6 % a year becomes 0.06 / 12 = 0.005 a month. An insurance
    // per month is left to LoanResults.
    if (!inputs.insurancePerMonth)
        values.monthlyRate = values.monthlyRate + inputs.insurance / 100.0;
    if (inputs.yearlyRate)
        values.monthlyRate = values.monthlyRate / 12.0;
    values.months = MonthsOf(inputs.duration, inputs.durationInYears);
    return values;
}

bool AreUsable(const VRLCalcValues& values)
{
    // The rate test keeps AnnuityFactor from dividing by 0, so a rate of 0 % gives no result. NaN
    // fails too, because it compares false.
    return values.amount > 0.0 && values.monthlyRate > 0.0 && values.months >= 1;
}

double SavingsFactor(int16_t kind, double monthlyRate, int32_t months)
{
    const double n = double(months);
    // At 0.01 a month over 12 months, a single sum of 1 grows to 1.1268, a deposit of 1 at the
    // start of each month builds up 12.8093, and an income of 1 at the end of each month needs
    // 11.2551 up front.
    switch (kind) {
    case kCalcPlacementSimple:
        return CompoundFactor(monthlyRate, n);
    case kCalcPlacementMensuel:
        return AnnuityFactor(monthlyRate, -n) * -(monthlyRate + 1.0);
    case kCalcPlacementRevenus:
        return -AnnuityFactor(monthlyRate, -n) / CompoundFactor(monthlyRate, n);
    default:
        return 0.0;
    }
}

double SavingsResult(int16_t kind, bool firstQuestion, const VRLCalcValues& values)
{
    const double factor = SavingsFactor(kind, values.monthlyRate, values.months);
    // The two questions are inverses: with a factor of 1.1268, 1000 placed yields 1126.8, and
    // 1126.8 wanted asks for 1000. The kind must be 1 to 3, since the factor 0.0 of another kind
    // would become the divisor.
    return firstQuestion ? values.amount * factor : values.amount / factor;
}

VRLLoanResults LoanResults(const VRLCalcValues& values, double insurance, bool insurancePerMonth)
{
    const double n = double(values.months);
    const double annuity = AnnuityFactor(values.monthlyRate, -n);
    const double compound = CompoundFactor(values.monthlyRate, n);
    VRLLoanResults results;
    // The minus on the amount cancels the negative annuity. For 1000 at 0.01 over 12 months this
    // is 1.126825 * -1000 / -12.6825 = 88.85 a month, so 1066.19 is repaid and the interest is
    // 66.19.
    results.payment = (compound * -values.amount) / annuity;
    results.paymentWithInsurance = insurancePerMonth ? results.payment + insurance : results.payment;
    results.totalRepaid = n * results.paymentWithInsurance;
    results.interestCost = results.totalRepaid - values.amount;
    return results;
}

// Per kind byte: the role written for the first and for the second question.
uint8_t AmountRoleOf(uint8_t kind, bool firstQuestion)
{
    // Read together with SavingsFactor, role 0 is a sum placed at the start, 1 a sum reached at
    // the end and 2 a monthly figure.
    switch (kind) {
    case 0:
        return firstQuestion ? 0 : 1;
    case 1:
        return firstQuestion ? 2 : 1;
    case 2:
        return firstQuestion ? 2 : 0;
    default:
        return 0;
    }
}

bool IsFirstQuestion(uint8_t kind, uint8_t amountRole)
{
    if (kind > 2)
        return true;
    // For the savings kinds, a role other than the first question's counts as the second question,
    // even one AmountRoleOf does not produce for that kind.
    return amountRole == AmountRoleOf(kind, true);
}

VRLCalcInputs InputsOfRecord(const PlacementEmprunt& record)
{
    VRLCalcInputs inputs;
    inputs.amount = record.capital;
    inputs.ratePercent = record.rate;
    // Only the year code is tested, so a byte other than kCalcUnitYear means months. The duration
    // unit below follows the same rule.
    inputs.yearlyRate = record.byte20 == kCalcUnitYear;
    inputs.duration = record.int22;
    inputs.durationInYears = record.byte26 == kCalcUnitYear;
    inputs.fees = record.double28;
    inputs.insurance = record.double36;
    inputs.insurancePerMonth = record.byte44 != 0;
    return inputs;
}

double PlacementEmpruntResult(const PlacementEmprunt& record)
{
    const VRLCalcInputs inputs = InputsOfRecord(record);
    // Kind bytes 0 to 2 are savings, and SavingsResult expects them one higher. Higher bytes take
    // the loan path, whose answer leaves out an insurance per month.
    if (record.kind <= 2) {
        const VRLCalcValues values = SavingsValues(inputs);
        if (!AreUsable(values))
            return 0.0;
        return SavingsResult(int16_t(record.kind + 1), IsFirstQuestion(record.kind, record.byte10), values);
    }
    const VRLCalcValues values = LoanValues(inputs);
    if (!AreUsable(values))
        return 0.0;
    return LoanResults(values, inputs.insurance, inputs.insurancePerMonth).payment;
}

VRLPlacementRepetition PlacementRepetition(const PlacementEmprunt& record)
{
    VRLPlacementRepetition repetition;
    repetition.count = record.byte26 == kCalcUnitYear ? record.int22 * 12 : record.int22;
    switch (record.kind) {
    case 0:
        repetition.refusal = kTextOneSum;
        return repetition;
    case 1:
    case 2:
        repetition.income = record.kind == 2;
        // The role says which of the amount and the result is the monthly figure.
        repetition.monthlyAmount =
            record.byte10 == AmountRoleOf(record.kind, true) ? record.capital : record.double46;
        break;
    case 3:
        // A percentage insurance already weighs on the payment through the rate, so only one per
        // month is added: 88.85 with 5 of insurance repeats 93.85.
        repetition.monthlyAmount = record.byte44 != 0 ? record.double46 + record.double36 : record.double46;
        break;
    default:
        return repetition;
    }
    // Set before the check below, so a refused amount also has hasAmount true and the caller has
    // to look at refusal as well.
    repetition.hasAmount = true;
    // The negated comparison refuses NaN along with 0 and negative amounts; isfinite then refuses
    // infinity.
    if (!(repetition.monthlyAmount > 0.0) || !std::isfinite(repetition.monthlyAmount))
        repetition.refusal = kTextNoMonthly;
    return repetition;
}

Str255 CalcNumberText(double value, int16_t decimals, bool grouping)
{
    uint8_t text[kPStringMax + 1];
    // A negative count is raised to 0 first, because the cast would turn -1 into 65535 decimals.
    return Str255(NumberToPString(value, text, uint16_t(decimals < 0 ? 0 : decimals), grouping));
}

Str255 SavingsResultLine(double result, const VRLCalcFormat& format)
{
    // PlacementEmpruntResult returns exactly 0.0 for unusable values, so 0.0 means there is no
    // answer to show.
    if (result == 0.0)
        return Str255();
    Str255 line = Str255::FromStringTable(kCalcTextList, kTextResult);
    Replace(line, 1, Amount(result, format));
    return line;
}

Str255 PaymentLine(const VRLLoanResults& results, double insurance, bool insurancePerMonth,
                   const VRLCalcFormat& format)
{
    const bool insured = insurancePerMonth && insurance != 0.0;
    Str255 line = Str255::FromStringTable(kCalcTextList, insured ? kTextPaymentInsured : kTextPayment);
    Replace(line, 1, Amount(results.payment, format));
    Replace(line, 2, Amount(insurance, format));
    Replace(line, 3, Amount(results.payment + insurance, format));
    return line;
}

Str255 InterestLine(const VRLLoanResults& results, double amount, const VRLCalcFormat& format)
{
    Str255 line = Str255::FromStringTable(kCalcTextList, kTextInterest);
    Replace(line, 1, Amount(results.interestCost, format));
    // The interest as a percentage of the amount: 66.19 on 1000 gives 6.619, written without
    // decimals. The amount must not be 0.
    Replace(line, 2, Whole(results.interestCost * 100.0 / amount));
    return line;
}

Str255 CostLine(const VRLLoanResults& results, double fees, const VRLCalcFormat& format)
{
    // Fees take no part in the payment or the interest and are only added here: 1066.19 repaid
    // with fees of 50 makes 1116.19.
    Str255 line = Str255::FromStringTable(kCalcTextList, fees == 0.0 ? kTextCost : kTextCostWithFees);
    Replace(line, 1, Amount(results.totalRepaid, format));
    Replace(line, 2, Amount(fees, format));
    Replace(line, 3, Amount(results.totalRepaid + fees, format));
    return line;
}

Str255 ScheduleTitle(const VRLCalcValues& values, const VRLCalcFormat& format)
{
    Str255 line = Str255::FromStringTable(kCalcTextList, kTextScheduleTitle);
    Replace(line, 1, Amount(values.amount, format));
    Replace(line, 2, CalcNumberText(values.monthlyRate * 100.0, format.decimals, false));
    Replace(line, 3, Whole(double(values.months)));
    return line;
}

VRLAmortissementSchedule::VRLAmortissementSchedule(double amount, double monthlyRate, double payment,
                                                   double interestCost, bool clampPrincipal)
    : mRate(monthlyRate), mPayment(payment), mRemainingPrincipal(amount), mRemainingInterest(interestCost),
      mClamp(clampPrincipal)
{
}

VRLAmortissementRow VRLAmortissementSchedule::Next()
{
    VRLAmortissementRow row;
    row.month = ++mMonth;
    row.year = (mMonth - 1) / 12 + 1;
    // The interest has to be taken before the principal is reduced. From 1000 at 0.01 with a
    // payment of 88.85, month 1 carries 10 of interest and 78.85 of principal, leaving 921.15.
    row.interest = mRemainingPrincipal * mRate;
    row.principal = mPayment - row.interest;
    mRemainingInterest = mRemainingInterest - row.interest;
    mRemainingPrincipal = mRemainingPrincipal - row.principal;
    // Clamping the member rather than the row also makes the interest of later months 0 instead of
    // negative.
    if (mClamp && mRemainingPrincipal < 0.0)
        mRemainingPrincipal = 0.0;
    row.remainingInterest = mRemainingInterest;
    row.remainingPrincipal = mRemainingPrincipal;
    return row;
}

VRLAmortissementRow VRLAmortissementSchedule::DisplayRow(double amount, double monthlyRate, double payment,
                                                         double interestCost, int32_t month)
{
    VRLAmortissementSchedule schedule(amount, monthlyRate, payment, interestCost, false);
    VRLAmortissementRow row;
    // Each month depends on the one before, so the walk restarts from month 1 and row 300 costs
    // 300 steps. A month below 1 returns a row of zeros.
    for (int32_t k = 1; k <= month; ++k)
        row = schedule.Next();
    if (row.remainingInterest < 0.0)
        row.remainingInterest = 0.0;
    if (row.remainingPrincipal < 0.0)
        row.remainingPrincipal = 0.0;
    return row;
}

Str255 AmortissementColumnTitle(int16_t column)
{
    // Columns count from 1: column 1 reads text 20 and column 6 text 25. A 7 would fetch the line
    // pattern itself.
    return Str255::FromStringTable(kCalcTextList, int16_t(kTextFirstColumn + column - 1));
}

Str255 AmortissementHeadingLine()
{
    Str255 line = Str255::FromStringTable(kCalcTextList, kTextScheduleLine);
    for (int16_t column = 1; column <= 6; ++column)
        Replace(line, column, AmortissementColumnTitle(column));
    return line;
}

Str255 AmortissementLine(const VRLAmortissementRow& row, const VRLCalcFormat& format)
{
    Str255 line = Str255::FromStringTable(kCalcTextList, kTextScheduleLine);
    Replace(line, 1, Whole(double(row.month)));
    Replace(line, 2, Whole(double(row.year)));
    Replace(line, 3, Amount(row.interest, format));
    Replace(line, 4, Amount(row.principal, format));
    Replace(line, 5, Amount(row.remainingInterest, format));
    Replace(line, 6, Amount(row.remainingPrincipal, format));
    return line;
}

std::string AmortissementText(const VRLCalcValues& values, double payment, double interestCost,
                              const VRLCalcFormat& format)
{
    std::string text(AmortissementHeadingLine().View());
    // One walk feeds the whole text, so Next must run exactly once per line or months would be
    // skipped. With 0 months the text is the heading alone.
    VRLAmortissementSchedule schedule(values.amount, values.monthlyRate, payment, interestCost, true);
    for (int32_t month = 1; month <= values.months; ++month)
        text += AmortissementLine(schedule.Next(), format).View();
    return text;
}
