#pragma once
// The arithmetic and the texts of the investment and loan calculator ("Placement & emprunt"),
// without a window: the monthly rate and month count of each panel, the six savings questions,
// the loan's payment, interest and cost, the amortisation schedule and its clipboard text.

#include "foundation/Str255.h"

#include <cstdint>
#include <string>

struct PlacementEmprunt;

// Kinds as the pop-up numbers them (the record's kind byte + 1).
constexpr int16_t kCalcPlacementSimple = 1;
constexpr int16_t kCalcPlacementMensuel = 2;
constexpr int16_t kCalcPlacementRevenus = 3;
constexpr int16_t kCalcEmprunt = 4;

// The period codes the record stores for its rate and duration units.
constexpr uint8_t kCalcUnitMonth = 5;
constexpr uint8_t kCalcUnitYear = 7;

// Durations outside this range give no result.
constexpr int32_t kCalcMinDuration = 1;
constexpr int32_t kCalcMaxDuration = 999;

// (1 + x) to the power n.
double CompoundFactor(double x, double n);
// (1 - (1 + a) to the power -b) / a; a must not be 0.
double AnnuityFactor(double a, double b);

// The inputs of one panel as its fields give them.
struct VRLCalcInputs {
    double amount = 0.0;
    double ratePercent = 0.0;
    bool yearlyRate = true;
    int32_t duration = 0;
    bool durationInYears = true;
    // The loan panel's alone.
    double fees = 0.0;
    double insurance = 0.0;
    bool insurancePerMonth = false;
};

// What every step of a pass works on: the amount, the rate per month as a fraction and the
// number of months (0 when the duration lies outside 1 to 999).
struct VRLCalcValues {
    double amount = 0.0;
    double monthlyRate = 0.0;
    int32_t months = 0;
};

// A yearly savings rate becomes the monthly rate that compounds to it.
VRLCalcValues SavingsValues(const VRLCalcInputs& inputs);
// A yearly loan rate (insurance percentage included) is divided by 12.
VRLCalcValues LoanValues(const VRLCalcInputs& inputs);
// Amount and rate above 0, at least one month.
bool AreUsable(const VRLCalcValues& values);

// The savings factor of kind 1 to 3 and the answer to its first or second question.
double SavingsFactor(int16_t kind, double monthlyRate, int32_t months);
double SavingsResult(int16_t kind, bool firstQuestion, const VRLCalcValues& values);

struct VRLLoanResults {
    double payment = 0.0;              // per month, before an insurance per month
    double paymentWithInsurance = 0.0; // with it
    double totalRepaid = 0.0;
    double interestCost = 0.0; // everything repaid beyond the amount, insurance included
};
VRLLoanResults LoanResults(const VRLCalcValues& values, double insurance, bool insurancePerMonth);

// The record's amount role: what the amount is, from the kind byte (0 to 2) and the question.
uint8_t AmountRoleOf(uint8_t kind, bool firstQuestion);
bool IsFirstQuestion(uint8_t kind, uint8_t amountRole);

// The record's fields as the dialog's panels would show them.
VRLCalcInputs InputsOfRecord(const PlacementEmprunt& record);
// What the record's fields give: the savings answer of its kind and role, or the loan's
// payment; 0.0 when they give no result.
double PlacementEmpruntResult(const PlacementEmprunt& record);

// What a monthly repetition of operations (an automatic operation, a simulation) takes from a
// calculator record: the amount paid or received each month, never a capital. "Placement
// mensuel" places its monthly figure ("Dépense"), "Placement à revenus mensuels" withdraws it
// ("Recette"): the amount typed on the first question, the result on the second. A loan repays
// its payment with its insurance per month. "Placement simple" places or yields one sum once and
// makes no repetition.
struct VRLPlacementRepetition {
    int32_t count = 0; // the record's months
    bool income = false;
    // False for a kind the system never writes: the direction and the amount stay as they are.
    bool hasAmount = false;
    double monthlyAmount = 0.0;
    // 0, or the calculator's text (list 369) that says why the answer makes no repetition.
    int16_t refusal = 0;
};
VRLPlacementRepetition PlacementRepetition(const PlacementEmprunt& record);

// The number settings of the open group.
struct VRLCalcFormat {
    int16_t decimals = 2;
    bool grouping = true;
};
Str255 CalcNumberText(double value, int16_t decimals, bool grouping);

// The result lines; the savings line is empty for a result of 0.
Str255 SavingsResultLine(double result, const VRLCalcFormat& format);
Str255 PaymentLine(const VRLLoanResults& results, double insurance, bool insurancePerMonth,
                   const VRLCalcFormat& format);
Str255 InterestLine(const VRLLoanResults& results, double amount, const VRLCalcFormat& format);
Str255 CostLine(const VRLLoanResults& results, double fees, const VRLCalcFormat& format);
// "Emprunt de ^1 au taux de ^2% par mois sur ^3 mois".
Str255 ScheduleTitle(const VRLCalcValues& values, const VRLCalcFormat& format);

// One month of the schedule: what it pays and what remains after it.
struct VRLAmortissementRow {
    int32_t month = 0;
    int32_t year = 0;
    double interest = 0.0;
    double principal = 0.0;
    double remainingInterest = 0.0;
    double remainingPrincipal = 0.0;
};

// Walks the months of a loan from the first. The copy clamps the remaining principal at 0 as it
// goes on; the list walks unclamped and clamps only what it draws (DisplayRow).
class VRLAmortissementSchedule {
public:
    VRLAmortissementSchedule(double amount, double monthlyRate, double payment, double interestCost,
                             bool clampPrincipal);
    VRLAmortissementRow Next();

    // Month `month` (from 1) as the list shows it: both remainders at least 0.
    static VRLAmortissementRow DisplayRow(double amount, double monthlyRate, double payment,
                                          double interestCost, int32_t month);

private:
    double mRate;
    double mPayment;
    double mRemainingPrincipal;
    double mRemainingInterest;
    bool mClamp;
    int32_t mMonth = 0;
};

// The six column titles (texts 36920 to 36925).
Str255 AmortissementColumnTitle(int16_t column);
// One line of the copied text ("^1\t…^6\r\n"); month and year without decimals or grouping.
Str255 AmortissementLine(const VRLAmortissementRow& row, const VRLCalcFormat& format);
Str255 AmortissementHeadingLine();
// The whole copied schedule: the heading and one line per month, each ended by CR LF.
std::string AmortissementText(const VRLCalcValues& values, double payment, double interestCost,
                              const VRLCalcFormat& format);
