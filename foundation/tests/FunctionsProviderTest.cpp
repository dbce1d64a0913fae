/*
 * Checks the functions a formula can call, from their descriptors up to the refusal of a typed
 * formula. The first tests split and match descriptor texts and walk a chain of two providers
 * without evaluating anything. The others go through the evaluator or the typed-formula check,
 * under a fixture that freezes the clock, because functions called without arguments answer from
 * the current date. Expected dates are worked out by DayNumber, apart from the functions under
 * test.
 */
#include "foundation/CPStandardFunctions.h"
#include "foundation/CPStdDateFxDateFunctions.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "foundation/TypedFormulaNumbers.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes a length-prefixed string and returns UTF-8, so that accented parts compare equal to the
// literals of the tables.
std::string Part(const uint8_t* p)
{
    return Str255(p).ToUtf8();
}

// Gives a date in the unit the date functions return and accept: whole days, not seconds.
double DayNumber(uint16_t day, uint16_t month, uint16_t year)
{
    return double(DateToSeconds(MakeDate(day, month, year)) / kSecondsPerDay);
}

// 15 March 2024, 10:00.
class FunctionsProvider : public ::testing::Test {
protected:
    void SetUp() override { port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2024)) + 10 * 3600); }
    // Without this the frozen date would stay in force for later tests of the same process.
    void TearDown() override { port::SetFrozenLocalTime(std::nullopt); }

    struct Case {
        const char* formula;
        double value;
        int16_t error;
    };

    // Only the error code and, without an error, the value are compared; position and length are
    // passed because the evaluator needs somewhere to write them.
    static void Check(const Case& c, CPFunctionsProvider& provider)
    {
        double value = 0;
        int16_t error = 0, position = 0, length = 0;
        stored::EvaluateFormula(Str255::FromUtf8(c.formula).GetPtr(), &provider, value, error, position,
                                length);
        EXPECT_EQ(error, c.error) << c.formula;
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.formula;
        }
    }
};

TEST(FunctionDescriptor, SplitKeepsThirtyOneCharactersAfterEachBar)
{
    struct Case {
        const char* text;
        const char* name;
        const char* arguments;
        const char* help;
    };
    // The limit applies to what follows a bar, before the next bar is looked for. In the first row
    // 13 characters of arguments, the second bar and 17 of help make 31, so the help ends at "-".
    // A name cut at 31 does not hide the bar behind it: "a" and "b" are still found. Without a bar
    // each part is the whole text.
    const Case cases[] = {
        {"Date|[j, [m, [a]]]|Date (courante) -> date", "Date", "[j, [m, [a]]]", "Date (courante) -"},
        {"ANNEE||Année courante", "ANNEE", "", "Année courante"},
        {"Seul", "Seul", "Seul", "Seul"},
        {"Un nom de fonction bien trop long|a|b", "Un nom de fonction bien trop lo", "a", "b"},
    };
    for (const Case& c : cases) {
        FormulaDescriptor d;
        SplitFunctionDescriptor(Str255::FromUtf8(c.text).GetPtr(), d);
        EXPECT_EQ(Part(d.name), c.name) << c.text;
        EXPECT_EQ(Part(d.arguments), c.arguments) << c.text;
        EXPECT_EQ(Part(d.help), c.help) << c.text;
    }
}

TEST(FunctionDescriptor, NamesMatchWholeAndWithoutCaseOnlyWithABar)
{
    // The name must equal all that stands before the first bar, letter case aside; a shorter name,
    // a longer one or a trailing blank does not match.
    const Str255 abs = Str255::FromUtf8("ABS|val|Valeur absolue");
    for (const char* name : {"abs", "Abs", "ABS"})
        EXPECT_TRUE(MatchFunctionName(Str255::FromUtf8(name).GetPtr(), abs.GetPtr())) << name;
    for (const char* name : {"ABSOLU", "AB", "ABS ", ""})
        EXPECT_FALSE(MatchFunctionName(Str255::FromUtf8(name).GetPtr(), abs.GetPtr())) << name;
    // Without a bar the comparison is exact, so "taux" does not match "Taux".
    const Str255 bare = Str255::FromUtf8("Taux");
    EXPECT_TRUE(MatchFunctionName(bare.GetPtr(), bare.GetPtr()));
    EXPECT_FALSE(MatchFunctionName(Str255::FromUtf8("taux").GetPtr(), bare.GetPtr()));
}

TEST(FunctionsChain, CountsAndDescriptorsRunOverTheWholeChain)
{
    CPStandardFunctions standard;
    // Linked to standard, which must outlive it; the count of 13 takes in the entries of both.
    CPFunctionsProvider account(&standard, kFunctionTextList, 10, 13);
    EXPECT_EQ(account.Count(), 13);

    FormulaDescriptor d;
    account.GetDescriptor(1, d);
    EXPECT_EQ(Part(d.name), "Jour");
    account.GetDescriptor(5, d);
    EXPECT_EQ(Part(d.name), "ABS");
    EXPECT_EQ(Part(d.help), "Valeur absolue");
    account.GetDescriptor(13, d);
    EXPECT_EQ(Part(d.name), "HT");
    // Numbers start at 1, so 14 is one past the end. The descriptor still holds HT from the call
    // before, which shows that the three parts are emptied and not just left alone.
    account.GetDescriptor(14, d);
    EXPECT_EQ(Part(d.name) + Part(d.arguments) + Part(d.help), "");

    // The base provider forwards calls it does not know.
    FormulaArguments args{1, {-4}};
    double result = 0;
    bool handled = false;
    EXPECT_TRUE(account.Call(Str255::FromUtf8("abs").GetPtr(), args, result, handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(result, 4);
    // A name that no provider of the chain knows comes back as false; "ABSOLU" is not taken for
    // ABS.
    EXPECT_FALSE(account.Call(Str255::FromUtf8("ABSOLU").GetPtr(), args, result, handled));
}

TEST_F(FunctionsProvider, StandardFunctionsCheckTheirArguments)
{
    // The comma is a decimal point and the semicolon separates arguments, so "ENT(2,9)" has one
    // argument and "ENT(1;2)" two. ENT cuts towards zero: -2,9 gives -2, where rounding down would
    // give -3. HT takes the tax out of an amount that includes it, 120 / 1.20 = 100. ANNEE ignores
    // its arguments instead of refusing them.
    const Case cases[] = {
        {"MIN(5)", 5, 0},        {"MIN()", 0, 10},     {"MAX(2;7;7)", 7, 0}, {"MIN(4;-1;3)", -1, 0},
        {"ENT(2,9)", 2, 0},      {"ENT(-2,9)", -2, 0}, {"ENT(0)", 0, 0},     {"ENT(1;2)", 0, 10},
        {"ABS(1;2)", 0, 10},     {"TVA(100;0)", 0, 0}, {"TVA(120)", 0, 10},  {"HT(120;20)", 100, 0},
        {"ANNEE(5;6)", 2024, 0}, {"MOIS()", 3, 0},     {"jour()", 15, 0},
    };
    CPStandardFunctions standard;
    for (const Case& c : cases)
        Check(c, standard);
}

TEST_F(FunctionsProvider, DateFunctionsWorkOnDayNumbers)
{
    // Parts left out come from the frozen date: "Date(20)" is 20 March 2024 and "Date(20;1)" is 20
    // January 2024. Two-digit years fall on both sides of 2000: 50 is 2050, 87 is 1987. Cut to 16
    // bits, the year 67506 would become 1970 and the day 65537 would become 1, both plausible
    // dates, so the range has to be checked before any narrowing.
    const Case cases[] = {
        {"Date(1;1;24)", DayNumber(1, 1, 2024), 0},
        {"Date()", DayNumber(15, 3, 2024), 0},
        {"Date(20)", DayNumber(20, 3, 2024), 0},
        {"Date(20;1)", DayNumber(20, 1, 2024), 0},
        {"Date(1;2;3;4)", 0, 10},
        {"FinM(2;24)", DayNumber(29, 2, 2024), 0},
        {"FinM(12;23)", DayNumber(31, 12, 2023), 0},
        {"FinM()", DayNumber(31, 3, 2024), 0},
        {"DebM()", DayNumber(1, 3, 2024), 0},
        {"DebM(2)", DayNumber(1, 2, 2024), 0},
        {"FinA(24)", DayNumber(31, 12, 2024), 0},
        {"DebA()", DayNumber(1, 1, 2024), 0},
        {"Jour(Date(15;3;24))", 15, 0},
        {"Mois(Date(1;7;2030))", 7, 0},
        {"An(Date(1;7;2050))", 2050, 0},
        {"An(Date(1;1;50))", 2050, 0},
        {"An(Date(1;1;87))", 1987, 0},
        {"Mois()", 3, 0},
        {"An()", 2024, 0},
        {"Jour(1;2)", 0, 10},
        {"ABS(1)", 0, 6},
        // Days outside the calendar's window (1950 to early 2086) are refused, not answered as 0.
        {"Date(1;1;2100)", 0, 10},
        {"Date(1;1;67506)", 0, 10}, // parts beyond 16 bits are no other date
        {"Date(1;65549;2024)", 0, 10},
        {"Date(65537;1;2024)", 0, 10},
        {"FinA(2090)", 0, 10},
        {"DebM(1;1949)", 0, 10},
        {"Jour(50000)", 0, 10},
        {"An(-8000)", 0, 10},
        {"An(-7305)", 1950, 0},
    };
    // Stands alone, with no standard functions behind it, which is why ABS is an unknown name
    // here.
    CPStdDateFxDateFunctions dates;
    for (const Case& c : cases)
        Check(c, dates);
}

} // namespace

namespace {

// Values written in a formula do not change by the time it is due: a call the date functions
// refuse for them is refused at entry, naming the call, and so is the text after a call.
TEST_F(FunctionsProvider, WrittenValuesAFunctionRefusesAreRefusedAtEntry)
{
    struct Case {
        const char* text;
        const char* refusedPart; // "" when the text is taken
    };
    // The part named is the innermost refused call: in "10*DebM(Mois(45000))" it is Mois, not
    // DebM. A refused call comes before the text that follows it, so "sssss" is named only when
    // the call itself is good. "Date(31;2)" is taken although February has no 31st, whereas
    // "Date(31;2026)" puts 2026 in the place of the month.
    const Case cases[] = {
        {"DebM(-1)", "DebM(-1)"},
        {"DebA(-5)", "DebA(-5)"},
        {"Mois(45000)", "Mois(45000)"},
        {"Date(31;2026)", "Date(31;2026)"},
        {"Mois(55221)sssss", "Mois(55221)"},
        {"10*DebM(Mois(45000))", "Mois(45000)"},
        {"Mois()sssss", "sssss"},
        {"DebM(2)+1", ""},
        {"Mois()*10", ""},
        {"Mois(20000)", ""},
        {"Date(31;2)", ""},
    };
    CPStdDateFxDateFunctions dates;
    for (const Case& c : cases) {
        const Str255 text = Str255::FromUtf8(c.text);
        const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), 2, &dates);
        EXPECT_EQ(fault.IsFound() ? fault.part : std::string(), c.refusedPart) << c.text;
        double days = 0;
        int16_t error = 0;
        // The evaluation of a typed date must agree with the fault search: it succeeds exactly for
        // the rows whose refusedPart is empty.
        EXPECT_EQ(EvaluateTypedDateFormula(text.GetPtr(), &dates, days, error), *c.refusedPart == 0)
            << c.text;
        // When the written values are at fault, the message has to quote the refused call so that
        // the user can find it in the formula.
        if (fault.writtenValues) {
            EXPECT_NE(TypedFormulaFaultMessage(fault, 2).ToUtf8().find(c.refusedPart), std::string::npos);
        }
    }
}

} // namespace
