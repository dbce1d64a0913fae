// Functions a formula sees in an account: its balances and operation count under any case, and
// one conversion per currency of the open group, by "Dev" and the code or by the symbol.

#include "foundation/PStringFunctions.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fixture with a euro group and a dollar worth 0.8 euro that also has a symbol, so that its
// conversion can be called by two names.
class CompteFormulas : public ::testing::Test {
protected:
    CompteFormulas()
    {
        mGroupe.AddDevise(2, "USD");
        Devise dollar;
        InitDevise(dollar);
        dollar.rate = 0.8;
        SetPString(dollar.symbol, "$");
        mGroupe.GetDevisesSet().WriteRecord(2, &dollar, sizeof dollar);
        mCompte.Initialise(false);
    }

    // Two separate outcomes: whether the name is a function of the account, and whether the call
    // gave a result.
    struct Answer {
        bool known;
        bool handled;
        double result;
    };
    Answer Call(const char* name, std::initializer_list<double> values)
    {
        // The values are copied without a bound check, so a test may not pass more than the array
        // holds; two is the most used here.
        FormulaArguments arguments{int16_t(values.size()), {}};
        std::copy(values.begin(), values.end(), arguments.values);
        // The result starts at -1.0, so that a call which computes nothing can be recognised.
        Answer answer{false, false, -1.0};
        answer.known =
            mCompte.Call(Str255::FromUtf8(name).GetPtr(), arguments, answer.result, answer.handled);
        return answer;
    }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(CompteFormulas, BalancesAndCurrencies)
{
    // The final balance is the sum of the three parts, 10 + 20 + 30 = 60, and the balance at the
    // bank is the last part alone, 30.
    mCompte.SetReport({10.0, 20.0, 30.0});
    struct Case {
        const char* name;
        std::initializer_list<double> arguments;
        bool known;
        bool handled;
        double result;
    };
    // Balance names match in any case, but "devusd" is not found. With a wrong number of arguments
    // "DevUSD" is still known though not handled, whereas "$" is not known at all. 100 USD × 0.8 =
    // 80 EUR, and euros into a euro account stay as they are.
    const Case cases[] = {
        {"soldefinal", {}, true, true, 60.0},      {"SOLDEFINAL", {}, true, true, 60.0},
        {"SoldeEnBanque", {}, true, true, 30.0},   {"DevUSD", {100.0}, true, true, 80.0},
        {"$", {100.0}, true, true, 80.0},          {"DevUSD", {}, true, false, -1.0},
        {"DevUSD", {1.0, 2.0}, true, false, -1.0}, {"devusd", {100.0}, false, false, -1.0},
        {"$", {1.0, 2.0}, false, false, -1.0},     {"DevEUR", {12.5}, true, true, 12.5},
    };
    for (const Case& c : cases) {
        const Answer answer = Call(c.name, c.arguments);
        EXPECT_EQ(answer.known, c.known) << c.name;
        EXPECT_EQ(answer.handled, c.handled) << c.name;
        if (c.handled) {
            EXPECT_DOUBLE_EQ(answer.result, c.result) << c.name;
        }
    }
}

TEST_F(CompteFormulas, ConversionIntoAnAccountOfAnotherCurrency)
{
    mGroupe.AddDevise(3, "CHF");
    Devise franc;
    InitDevise(franc);
    franc.rate = 0.9;
    mGroupe.GetDevisesSet().WriteRecord(3, &franc, sizeof franc);
    // The result is in the account's currency, not the group's reference: 100 / 0.9 = 111.111,
    // rounded to the cent.
    mCompte.SetDeviseCode(FourCharLo("CHF "));
    // 100 EUR are 111.11 CHF.
    EXPECT_DOUBLE_EQ(Call("DevEUR", {100.0}).result, 111.11);
}

TEST_F(CompteFormulas, OperationCountSkipsDeletedOperations)
{
    EXPECT_DOUBLE_EQ(Call("NombreOp", {}).result, 0.0);
    OperationRecord record;
    InitOperation(record);
    int32_t first = 0;
    int32_t second = 0;
    mCompte.AddOperation(record, first, false);
    mCompte.AddOperation(record, second, false);
    // Two operations were added, so a count of 1 shows that the deleted one is left out.
    mCompte.DeleteOperation(first);
    EXPECT_DOUBLE_EQ(Call("NombreOp", {}).result, 1.0);
}

} // namespace
