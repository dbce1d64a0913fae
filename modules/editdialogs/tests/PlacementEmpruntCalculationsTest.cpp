/*
 * Checks the arithmetic and the wording behind the savings and loan calculator without opening a
 * dialog. Inputs as typed go through SavingsValues or LoanValues, which reduce them to an amount,
 * a monthly rate and a number of months. Those values feed the result functions, whose figures the
 * line, title and schedule functions turn into French text. The last test starts from a stored
 * record instead and ties its kind and role codes to the same results.
 */
#include "modules/editdialogs/PlacementEmpruntCalculations.h"
#include "model/account/AccountRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace placementempruntcalculationstest {

namespace {

// Two decimals and grouped thousands, so 100000 reads "100 000,00"; {2, false} would give
// "100000,00".
const VRLCalcFormat kFormat{2, true};

std::string Utf8(const Str255& text)
{
    return text.ToUtf8();
}

// The inputs not set here keep their defaults, and the expected figures rest on them: a yearly
// rate, a duration in years and no insurance.
VRLCalcInputs Loan(double amount, double rate, int32_t years)
{
    VRLCalcInputs inputs;
    inputs.amount = amount;
    inputs.ratePercent = rate;
    inputs.duration = years;
    return inputs;
}

// A last line without its CR LF is not returned, but it leaves start short of the end and so fails
// the check below. An empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

} // namespace

TEST(PlacementEmpruntCalculations, MonthlyRatesAndMonthCounts)
{
    VRLCalcInputs savings;
    savings.amount = 1.0;
    savings.ratePercent = 5.0;
    savings.duration = 1;
    // Savings compound: 5% a year becomes 1.05^(1/12) - 1 = 0.004074 a month, not 0.05 / 12 =
    // 0.004167.
    EXPECT_NEAR(SavingsValues(savings).monthlyRate, 0.0040741237836, 1e-12);
    EXPECT_EQ(SavingsValues(savings).months, 12);
    savings.ratePercent = 12.0;
    EXPECT_NEAR(SavingsValues(savings).monthlyRate, 0.0094887929346, 1e-12);
    savings.ratePercent = 5.0;
    savings.yearlyRate = false;
    savings.durationInYears = false;
    EXPECT_DOUBLE_EQ(SavingsValues(savings).monthlyRate, 0.05);
    EXPECT_EQ(SavingsValues(savings).months, 1);

    VRLCalcInputs loan = Loan(1.0, 10.0, 10);
    loan.insurance = 0.36;
    // A loan's yearly rate is divided by twelve instead, and an insurance in percent joins it: (10
    // + 0.36) / 12 = 0.86333% a month.
    EXPECT_NEAR(LoanValues(loan).monthlyRate, 0.0086333333333, 1e-12);
    EXPECT_EQ(LoanValues(loan).months, 120);
    // Insurance given as a sum per month stays out of the rate, leaving 10 / 12 = 0.83333%;
    // LoanResults takes that sum separately.
    loan.insurancePerMonth = true;
    EXPECT_NEAR(LoanValues(loan).monthlyRate, 0.0083333333333, 1e-12);

    // Durations outside 1 to 999 give no months, whatever their twelvefold would wrap to.
    for (const int32_t duration : {0, -3, 1000, 5462}) {
        // 5462 is the treacherous one: 5462 x 12 = 65544, which 16 bits would keep as 8, a
        // believable number of months.
        loan.duration = duration;
        EXPECT_EQ(LoanValues(loan).months, 0) << duration;
        EXPECT_FALSE(AreUsable(LoanValues(loan))) << duration;
    }
    loan.duration = 999;
    EXPECT_EQ(LoanValues(loan).months, 11988);
}

TEST(PlacementEmpruntCalculations, SavingsQuestions)
{
    struct Case {
        int16_t kind;
        bool first;
        double amount, rate;
        bool yearly;
        int32_t duration;
        bool years;
        const char* line;
    };
    // Kind 1 compounds one sum: 1000 x 1.01^12 = 1126.83, and the second question divides instead,
    // giving 887.45. Kind 2 pays in at the start of each month, so its twelve deposits give
    // 12682.50 x 1.01 = 12809.33. Kind 3 pays out at the end of each month, hence 11255.08 without
    // that extra factor.
    const Case cases[] = {
        {1, true, 100000, 5, true, 12, true, "Résultat : 179 585,63"},
        {1, false, 100000, 5, true, 12, true, "Résultat : 55 683,74"},
        {1, true, 1000, 1, false, 12, false, "Résultat : 1 126,83"},
        {1, false, 1000, 1, false, 12, false, "Résultat : 887,45"},
        {2, true, 1000, 1, false, 12, false, "Résultat : 12 809,33"},
        {2, false, 1000, 1, false, 12, false, "Résultat : 78,07"},
        {3, true, 1000, 1, false, 12, false, "Résultat : 11 255,08"},
        {3, false, 1000, 1, false, 12, false, "Résultat : 88,85"},
        {2, true, 100, 5, true, 10, true, "Résultat : 15 499,21"},
        {3, false, 100000, 0.5, false, 120, false, "Résultat : 1 110,21"},
    };
    for (const Case& c : cases) {
        VRLCalcInputs inputs;
        inputs.amount = c.amount;
        inputs.ratePercent = c.rate;
        inputs.yearlyRate = c.yearly;
        inputs.duration = c.duration;
        inputs.durationInYears = c.years;
        const VRLCalcValues values = SavingsValues(inputs);
        ASSERT_TRUE(AreUsable(values));
        EXPECT_EQ(Utf8(SavingsResultLine(SavingsResult(c.kind, c.first, values), kFormat)), c.line);
    }
    // A result of zero stands for no answer and gives an empty line, not "0,00".
    EXPECT_EQ(SavingsResultLine(0.0, kFormat).GetLength(), 0);
}

TEST(PlacementEmpruntCalculations, LoanLines)
{
    VRLCalcInputs inputs = Loan(100000, 5, 12);
    VRLCalcValues values = LoanValues(inputs);
    VRLLoanResults results = LoanResults(values, 0.0, false);
    EXPECT_NEAR(results.payment, 924.890414, 1e-6);
    EXPECT_EQ(Utf8(PaymentLine(results, 0.0, false, kFormat)), "Mensualité :  924,89");
    // The interest is what the payments add up to beyond the loan: 144 x 924.890414 - 100000 =
    // 33184.22. The share is rounded to a whole percent.
    EXPECT_EQ(Utf8(InterestLine(results, values.amount, kFormat)),
              "Intérêts :  33 184,22 soit 33% du montant emprunté");
    EXPECT_EQ(Utf8(CostLine(results, 0.0, kFormat)), "Coût global :  133 184,22");
    EXPECT_EQ(Utf8(CostLine(results, 500.0, kFormat)),
              "Coût global :  133 184,22 + 500,00 de frais = 133 684,22");
    EXPECT_EQ(Utf8(ScheduleTitle(values, kFormat)),
              "Emprunt de 100 000,00 au taux de 0,42% par mois sur 144 mois");
    EXPECT_EQ(Utf8(CostLine(results, 0.0, {2, false})), "Coût global :  133184,22");

    values = LoanValues(Loan(100000, 10, 10));
    results = LoanResults(values, 20.0, true);
    EXPECT_EQ(Utf8(PaymentLine(results, 20.0, true, kFormat)),
              "Mensualité :  1 321,51 + 20,00 d'assurance = 1 341,51");
    // The monthly insurance counts as interest here: 20 x 120 = 2400 on top of the 58 580,88
    // expected below without it.
    EXPECT_EQ(Utf8(InterestLine(results, values.amount, kFormat)),
              "Intérêts :  60 980,88 soit 61% du montant emprunté");
    results = LoanResults(values, 0.0, true);
    EXPECT_EQ(Utf8(PaymentLine(results, 0.0, true, kFormat)), "Mensualité :  1 321,51");
    EXPECT_EQ(Utf8(InterestLine(results, values.amount, kFormat)),
              "Intérêts :  58 580,88 soit 59% du montant emprunté");
}

TEST(PlacementEmpruntCalculations, ScheduleRowsClampOnlyWhatTheyShow)
{
    const VRLCalcValues values = LoanValues(Loan(100000, 5, 12));
    const VRLLoanResults results = LoanResults(values, 0.0, false);
    auto row = [&](int32_t month) {
        // Months count from 1, and a row is asked for by its month alone, so rows can be requested
        // in any order.
        const VRLAmortissementRow r = VRLAmortissementSchedule::DisplayRow(
            values.amount, values.monthlyRate, results.payment, results.interestCost, month);
        return Utf8(AmortissementLine(r, kFormat));
    };
    EXPECT_EQ(row(1), "1\t1\t416,67\t508,22\t32 767,55\t99 491,78\r\n");
    // Rounding happens on display and is not carried over: 99 491,78 less 510,34 would give 98
    // 981,44, while the unrounded capital gives 98 981,43.
    EXPECT_EQ(row(2), "2\t1\t414,55\t510,34\t32 353,00\t98 981,43\r\n");
    EXPECT_EQ(row(13), "13\t2\t390,66\t534,23\t27 935,28\t93 225,37\r\n");
    EXPECT_EQ(row(144), "144\t12\t3,84\t921,05\t0,00\t0,00\r\n");
}

TEST(PlacementEmpruntCalculations, CopiedScheduleIsTabSeparatedWindowsText)
{
    const VRLCalcValues values = LoanValues(Loan(100000, 5, 12));
    const VRLLoanResults results = LoanResults(values, 0.0, false);
    const std::string text = AmortissementText(values, results.payment, results.interestCost, kFormat);
    const std::vector<std::string> lines = Lines(text);
    // The heading plus 144 months; the test stops here on another count because lines[144] is read
    // below.
    ASSERT_EQ(lines.size(), 145u);
    // Accented letters are single bytes here, unlike the UTF-8 of the other expectations. With its
    // CR LF the heading takes 49 bytes, an offset the dialog test also uses to find the first row.
    EXPECT_EQ(lines[0], "Mois\tAn\tInt\xE9r\xEAt\tPrincipal\tI. restant\tP. restant");
    EXPECT_EQ(lines[0].size() + 2, 49u);
    EXPECT_EQ(lines[1], "1\t1\t416,67\t508,22\t32 767,55\t99 491,78");
    EXPECT_EQ(lines[144].substr(0, 7), "144\t12\t");

    VRLCalcValues small{10000.0, 0.01, 12};
    const VRLLoanResults smallResults = LoanResults(small, 0.0, false);
    const std::vector<std::string> smallLines =
        Lines(AmortissementText(small, smallResults.payment, smallResults.interestCost, kFormat));
    ASSERT_EQ(smallLines.size(), 13u);
    EXPECT_EQ(smallLines[1], "1\t1\t100,00\t788,49\t561,85\t9 211,51");
    EXPECT_EQ(smallLines[2], "2\t1\t92,12\t796,37\t469,74\t8 415,14");

    // No month: the heading alone.
    EXPECT_EQ(Lines(AmortissementText(VRLCalcValues{}, 0.0, 0.0, kFormat)).size(), 1u);
}

TEST(PlacementEmpruntCalculations, RecordResultAndAmountRoles)
{
    PlacementEmprunt record;
    InitPlacementEmprunt(record);
    EXPECT_NEAR(PlacementEmpruntResult(record), 924.8904135, 1e-7);
    // With no duration there are no months, and the result is a plain zero.
    record.int22 = 0;
    EXPECT_EQ(PlacementEmpruntResult(record), 0.0);

    struct Role {
        uint8_t kind;
        uint8_t first;
        uint8_t second;
    };
    // The loan, kind 3, has one role for both questions, so its role 0 reads back as the first
    // question.
    for (const Role& role : {Role{0, 0, 1}, Role{1, 2, 1}, Role{2, 2, 0}, Role{3, 0, 0}}) {
        EXPECT_EQ(AmountRoleOf(role.kind, true), role.first);
        EXPECT_EQ(AmountRoleOf(role.kind, false), role.second);
        EXPECT_TRUE(IsFirstQuestion(role.kind, role.first));
    }
    // Any other code reads as the second question.
    EXPECT_FALSE(IsFirstQuestion(1, 0));
    EXPECT_FALSE(IsFirstQuestion(0, 7));

    // Record kinds count from 0 where SavingsResult takes 1 to 3, so this is the simple placement
    // with its second question: 100000 / 1.05^12 = 55683.74.
    record.kind = 0;
    record.byte10 = 1; // capital wanted at term
    record.int22 = 12;
    EXPECT_NEAR(PlacementEmpruntResult(record), 55683.7418, 1e-4);
}

}  // namespace placementempruntcalculationstest
