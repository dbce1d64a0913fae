/*
 * Feeds formula texts to the evaluator and compares the value, the error code and the place of the
 * refused part. A table row goes to Check, which runs it through Evaluate; that helper presets the
 * outputs to sentinels, so Check can tell an output left alone from one written. Function names
 * are looked up through a chain of providers, and a null provider stands for no functions at all.
 * The last two tests call the number parser and the number finder directly.
 */
#include "foundation/FormulaEvaluator.h"
#include "foundation/CPStandardFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Knows EUR and € (the suffixes of amounts typed in a foreign currency): twice its argument.
class CurrencyFunctions : public CPFunctionsProvider {
public:
    explicit CurrencyFunctions(CPFunctionsProvider* next) : CPFunctionsProvider(next, 2) {}

    // The return value says whether the name is known, handled whether the arguments suit it. EUR
    // with two arguments returns true with handled false and leaves result as it was.
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override
    {
        // The bytes are compared exactly, so "eur" goes on to the next provider. The euro sign is
        // converted first because the name is in the program's one-byte text, not in UTF-8.
        const std::string_view n = PStringView(name);
        if (n != "EUR" && n != Str255::FromUtf8("€").View())
            return CPFunctionsProvider::Call(name, arguments, result, handled);
        handled = arguments.count == 1;
        if (handled)
            result = 2 * arguments.values[0];
        return true;
    }
};

// The position counts characters from 1: "3#" expects 2 and a length of 1. Check ignores position
// and length when error is 0, and value when it is not.
struct FormulaCase {
    const char* text; // UTF-8
    double value;
    int16_t error;
    int16_t position;
    int16_t length;
};

struct Outcome {
    bool ok;
    double value;
    int16_t error;
    int16_t position;
    int16_t length;
};

// Not the result of any row, so finding it after a failure shows that the evaluator wrote no
// value.
constexpr double kUntouched = -12345.0;

// The temporary Str255 lives until the call has returned, so its pointer stays good for the whole
// evaluation.
Outcome Evaluate(const std::string& utf8, CPFunctionsProvider* provider)
{
    Outcome o{false, kUntouched, -1, -1, -1};
    o.ok = stored::EvaluateFormula(Str255::FromUtf8(utf8).GetPtr(), provider, o.value, o.error, o.position, o.length);
    return o;
}

void Check(const FormulaCase& c, CPFunctionsProvider* provider)
{
    const Outcome o = Evaluate(c.text, provider);
    EXPECT_EQ(o.error, c.error) << '"' << c.text << '"';
    EXPECT_EQ(o.ok, c.error == 0) << '"' << c.text << '"';
    if (c.error == 0) {
        EXPECT_DOUBLE_EQ(o.value, c.value) << '"' << c.text << '"';
        // A success must leave the position at the -1 set by Evaluate.
        EXPECT_EQ(o.position, -1) << '"' << c.text << '"';
    } else {
        EXPECT_EQ(o.value, kUntouched) << '"' << c.text << '"';
        EXPECT_EQ(o.position, c.position) << '"' << c.text << '"';
        EXPECT_EQ(o.length, c.length) << '"' << c.text << '"';
    }
}

TEST(FormulaEvaluator, OperatorOrderNumbersAndErrorsFollowTheSystemRules)
{
    // Of two operators in a row the last one counts: "2*-3" is 2-3 = -1 and "2-*3" is 2*3 = 6.
    // Operands with no operator between them are added, so "2(3)" is 5. The minus goes with its
    // number before the power: "10-3^2" is 10+(-3)^2 = 19. An empty argument is skipped, not read
    // as 0: "MIN(3;;1)" is 1. "1/10^400" fails although dividing by infinity would give 0, so
    // steps on the way are checked too.
    const FormulaCase cases[] = {
        // Numbers: blanks join digits, ',' and '.' are decimal points, the last one decides.
        {"", 0, 0, 0, 0},
        {"   ", 0, 0, 0, 0},
        {"1 234,56", 1234.56, 0, 0, 0},
        {",5", 0.5, 0, 0, 0},
        {".5", 0.5, 0, 0, 0},
        {"1,5", 1.5, 0, 0, 0},
        {"1,2,3", 12.3, 0, 0, 0},
        {"2 3", 23, 0, 0, 0},
        // '^' before '/' before '*', chains folded from the right, minus bound to its operand.
        {"8/4/2", 4, 0, 0, 0},
        {"8/4*2", 4, 0, 0, 0},
        {"2^3^2", 512, 0, 0, 0},
        {"10-3^2", 19, 0, 0, 0},
        {"-2^2", 4, 0, 0, 0},
        {"2*-3", -1, 0, 0, 0},
        {"2-*3", 6, 0, 0, 0},
        {"2^-1", 1, 0, 0, 0},
        {"1+2*3-4/2", 5, 0, 0, 0},
        {"5-", 5, 0, 0, 0},
        {"*5", 5, 0, 0, 0},
        {"(1)(2)", 3, 0, 0, 0},
        {"2(3)", 5, 0, 0, 0},
        {"()", 0, 0, 0, 0},
        {"((1+2)*3)", 9, 0, 0, 0},
        // Nine operands per level; each parenthesised group is a level of its own.
        {"1+2+3+4+5+6+7+8+9", 45, 0, 0, 0},
        {"1+2+3+4+5+6+7+8+9+10", 0, 2, 20, 0},
        {"(1+2+3+4+5)+(6+7+8+9+10)", 55, 0, 0, 0},
        {"1+2+3+4+5+6+7+8+9+(1)", 0, 2, 21, 0},
        {"3)", 0, 5, 2, 1},
        {"(3", 0, 5, 3, 1},
        {"3#", 0, 3, 2, 1},
        {"3;4", 0, 3, 2, 1},
        {"1+(2#)", 0, 3, 5, 1},
        {"1+(2", 0, 5, 5, 1},
        // Function calls: names without regard to case, blanks belong to the name.
        {"abs(-3)", 3, 0, 0, 0},
        {"2*ABS(1-4)+1", 7, 0, 0, 0},
        {"ABS (3)", 0, 6, 1, 4},
        {"ABS", 0, 7, 1, 3},
        {"2+ABS", 0, 7, 3, 3},
        {"MIN()", 0, 10, 1, 3},
        {"MIN(3;;1)", 1, 0, 0, 0},
        {"MIN(MAX(1;4);3)", 3, 0, 0, 0},
        {"MAX(1;2;3;4;5;6;7;8)", 8, 0, 0, 0},
        {"MAX(1;2;3;4;5;6;7;8;9)", 0, 8, 1, 3},
        {"ABS(3", 0, 5, 6, 1},
        {"MIN(1;2#)", 0, 3, 8, 1},
        {"MIN(1;2#+3)", 0, 3, 8, 3},
        {"TVA(120;20)", 20, 0, 0, 0},
        {"HT(120;20)", 100, 0, 0, 0},
        {"INCONNU(1)", 0, 6, 1, 7},
        {"100eur", 0, 7, 4, 3},
        {"100EUR", 0, 6, 4, 3},
        // A result that is no finite number is a calculation error, never an amount.
        {"1/0", 0, 4, 1, 3},
        {"0/0", 0, 4, 1, 3},
        {"2*ABS(1/0)", 0, 4, 7, 3},
        {"1/(0)", 0, 4, 1, 5},
        {"1/10^400", 0, 4, 1, 8},
        {"TVA(1;-100)", 0, 4, 1, 11},
    };
    CPStandardFunctions standard;
    for (const FormulaCase& c : cases)
        Check(c, &standard);
}

TEST(FormulaEvaluator, CapitalSuffixAndCurrencySignCallTheirFunction)
{
    CPStandardFunctions standard;
    // Holds a pointer to standard, which is therefore declared first and destroyed last.
    CurrencyFunctions currencies(&standard);
    // The number before the suffix becomes the only argument: "2*-3EUR" is 2 plus twice -3, that
    // is -4. A sign before its number, as in "$5", is no call but a misplaced character.
    const FormulaCase cases[] = {
        {"100EUR", 200, 0, 0, 0}, {"100 €+1", 201, 0, 0, 0}, {"1 000,5EUR", 2001, 0, 0, 0},
        {"5$", 0, 6, 2, 1},       {"$5", 0, 3, 1, 1},        {"2*-3EUR", -4, 0, 0, 0},
    };
    for (const FormulaCase& c : cases)
        Check(c, &currencies);
}

TEST(FormulaEvaluator, WithoutProviderEveryFunctionIsUnknown)
{
    Check({"ABS(1)", 0, 6, 1, 3}, nullptr);
    Check({"(2+3)*4", 20, 0, 0, 0}, nullptr);
}

TEST(FormulaEvaluator, DeepNestingWithinTheTextEvaluates)
{
    // 120 + 1 + 120 makes 241 characters, which still fit the 255 of a Str255.
    const std::string text = std::string(120, '(') + "7" + std::string(120, ')');
    Check({text.c_str(), 7, 0, 0, 0}, nullptr);
}

TEST(FormulaEvaluator, LastDecimalPointDecides)
{
    // The digits are 123 with one of them after the last point, hence 12.3.
    EXPECT_DOUBLE_EQ(stored::ParseDecimalDigits(Str255::FromUtf8("1.2.3").GetPtr()), 12.3);
    EXPECT_DOUBLE_EQ(stored::ParseDecimalDigits(Str255::FromUtf8("").GetPtr()), 0);
    EXPECT_DOUBLE_EQ(stored::ParseDecimalDigits(Str255::FromUtf8("12.").GetPtr()), 12);
}

// The numbers of a formula where the evaluator finds them: blanks after one left out, a
// currency code after one not part of it, digits in a function's name no number.
TEST(FormulaEvaluator, FindsTheNumbersItReads)
{
    // LOG10 need not exist, as no provider is passed. The minus before 12 is an operator here, so
    // the value found is 12, not -12.
    const Str255 text = Str255::FromUtf8("1 234,5 * 2+LOG10(1.2.3)-12USD");
    const std::vector<FormulaNumberText> numbers = FindFormulaNumbers(text.GetPtr());
    const struct {
        int16_t position;
        int16_t length;
        double value;
    } expected[] = {{1, 7, 1234.5}, {11, 1, 2}, {19, 5, 12.3}, {26, 2, 12}};
    // Must stop the test on a mismatch: the loop runs to numbers.size() and would read past
    // expected if more numbers were found.
    ASSERT_EQ(numbers.size(), std::size(expected));
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i].position, expected[i].position) << i;
        EXPECT_EQ(numbers[i].length, expected[i].length) << i;
        EXPECT_DOUBLE_EQ(numbers[i].value, expected[i].value) << i;
    }
}

} // namespace
