// The group's formula functions (one conversion per currency) and variables (the owner's
// address), between the accounts' providers and the application settings' standard ones.

#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace groupformulastest {

namespace {

// The settings stand in as the next provider for functions and variables alike. Load is emptied so
// that loading leaves the object as it was constructed.
class MemorySettings : public VRLGlobalPreferences {
public:
    void Load() override {}
};

// The Str255 comes back by value, so a pointer or view taken from it lasts only to the end of the
// full expression. That is why it is used directly inside the argument list of a call.
Str255 P(std::string_view text)
{
    return Str255::FromUtf8(text);
}

std::string Text(ConstPStr text)
{
    return Str255(text).ToUtf8();
}

// A group without currencies whose providers chain to the standard ones.
class GroupFormulas : public ::testing::Test {
protected:
    GroupFormulas() : mGroupe("", nullptr, &mSettings) {}

    // The currency's code goes into the record name and not into the Devise: a record named "EUR"
    // is what yields the function "DevEUR". An empty name falls back to the code, while an empty
    // symbol stays empty.
    void Add(int16_t id, std::string_view code, std::string_view symbol, double rate, double base = 1.0,
             std::string_view name = "")
    {
        Devise devise;
        InitDevise(devise);
        devise.rate = rate;
        devise.base = base;
        SetPString(devise.symbol, P(symbol).View());
        SetPString(devise.name, P(name.empty() ? code : name).View());
        Str255 recordName = P(code);
        mGroupe.GetDevisesSet().AddRecord(id, recordName, devise, nullptr);
    }

    // The group is both a functions provider and a variables provider, with Count and
    // GetDescriptor on each side. Going through a reference to one base picks the side that is
    // meant.
    CPFunctionsProvider& Functions() { return mGroupe; }
    CPVariablesProvider& Variables() { return mGroupe; }

    FormulaDescriptor Descriptor(int16_t index)
    {
        FormulaDescriptor descriptor;
        Functions().GetDescriptor(index, descriptor);
        return descriptor;
    }

    // Keeps the two answers of a call apart: known is the return value (some provider has that
    // name), handled says whether the arguments were accepted.
    struct Outcome {
        bool known;
        bool handled;
        double result;
    };
    Outcome Call(std::string_view name, std::vector<double> values)
    {
        FormulaArguments arguments{};
        arguments.count = int16_t(values.size());
        std::copy(values.begin(), values.end(), arguments.values);
        // The result starts at -1, which no accepted case below yields, so a call that is unknown
        // or refused must still show -1 afterwards.
        Outcome outcome{false, false, -1.0};
        outcome.known = Functions().Call(P(name).GetPtr(), arguments, outcome.result, outcome.handled);
        return outcome;
    }

    // Declared before the group because the group's constructor receives its address: members are
    // built in this order and destroyed in reverse, so the settings outlive the group that chains
    // to them.
    MemorySettings mSettings;
    MemoryGroupe mGroupe;
};

TEST_F(GroupFormulas, WithoutCurrenciesEveryFunctionIsTheNextProviders)
{
    // The expected count and names are read from the settings themselves, so the test holds
    // however many standard functions there are.
    CPFunctionsProvider& standard = mSettings;
    EXPECT_EQ(Functions().Count(), standard.Count());
    FormulaDescriptor first;
    standard.GetDescriptor(1, first);
    EXPECT_EQ(Text(Descriptor(1).name), Text(first.name));
    EXPECT_FALSE(Call("DevEUR", {100}).known);
}

TEST_F(GroupFormulas, OneFunctionPerCurrencyInTheUsersOrderBeforeTheNextProviders)
{
    Add(1, "EUR", "€", 1.0, 1.0, "Euro");
    Add(2, "USD", "$", 0.9, 1.0, "Dollar US");
    CPFunctionsProvider& standard = mSettings;
    EXPECT_EQ(Functions().Count(), standard.Count() + 2);

    FormulaDescriptor euro = Descriptor(1);
    EXPECT_EQ(Text(euro.name), "DevEUR");
    EXPECT_EQ(Text(euro.arguments), "val");
    EXPECT_EQ(Text(euro.help), "Euro vers unité locale");
    EXPECT_EQ(Text(Descriptor(2).name), "DevUSD");
    FormulaDescriptor first;
    standard.GetDescriptor(1, first);
    // Indexes past the currencies carry on in the next provider: with two currencies, index 3 is
    // the standard provider's index 1.
    EXPECT_EQ(Text(Descriptor(3).name), Text(first.name));

    // The list is read anew: a moved currency moves its function.
    mGroupe.GetDevisesSet().MoveRecord(2, 1);
    EXPECT_EQ(Text(Descriptor(1).name), "DevUSD");

    // The variables keep their own count: the function side is told apart.
    CPVariablesProvider& standardVariables = mSettings;
    // The group adds ten variables even though no address was set, and the two currencies add
    // none.
    EXPECT_EQ(Variables().Count(), standardVariables.Count() + 10);
}

TEST_F(GroupFormulas, LongCodesAndNamesAreCutTo31Characters)
{
    const std::string code(40, 'X');
    Add(1, code, "", 1.0, 1.0, std::string(31, 'n'));
    FormulaDescriptor descriptor = Descriptor(1);
    // A descriptor name holds 31 characters: the prefix "Dev" takes 3, which leaves 28 of the 40
    // in the code.
    EXPECT_EQ(Text(descriptor.name), "Dev" + code.substr(0, 28));
    // The currency's name already fills the 31 characters, so nothing of the usual " vers unité
    // locale" ending fits.
    EXPECT_EQ(Text(descriptor.help), std::string(31, 'n'));
    // The cut name must also be the one that Call recognises, since a formula can only use the
    // name that the descriptor shows.
    EXPECT_TRUE(Call("Dev" + code.substr(0, 28), {2}).handled);
}

TEST_F(GroupFormulas, CallsConvertByNameOrSymbolIntoTheReferenceUnitUnrounded)
{
    Add(1, "EUR", "€", 1.0);
    Add(2, "USD", "$", 0.9);
    Add(3, "CAD", "$", 0.6);
    Add(4, "JPY", "¥", 0.6, 100.0); // quoted per 100 yens
    Add(5, "XAU", "", 1.0 / 3.0, 0.0);
    struct Case {
        const char* name;
        std::vector<double> values;
        bool known;
        bool handled;
        double result;
    };
    // A conversion is value × rate / base, so 1000 yens give 1000 × 0.6 / 100 = 6. USD and CAD
    // share "$" and USD comes first: 10 gives 9, where CAD would give 6. With two arguments a Dev
    // name stays known but is refused, whereas a bare symbol is not recognised at all.
    const Case cases[] = {
        {"DevEUR", {100}, true, true, 100.0},
        {"DevEUR", {1, 2}, true, false, -1.0}, // known, arguments refused
        {"DevEUR", {}, true, false, -1.0},
        {"deveur", {100}, false, false, -1.0}, // letter case counts
        {"DevUSD", {10}, true, true, 9.0},
        {"$", {10}, true, true, 9.0}, // the first currency of that symbol
        {"$", {10, 1}, false, false, -1.0},
        {"DevJPY", {1000}, true, true, 6.0},
        {"¥", {1000}, true, true, 6.0},
        {"DevXAU", {1}, true, true, 1.0 / 3.0}, // base 0: the rate alone, every digit kept
        {"XAU", {3}, true, true, 1.0},          // no symbol: its code stands for it
        {"USD", {10}, true, true, 9.0},         // a code names its currency as its symbol does
        {"usd", {10}, false, false, -1.0},      // letter case counts
        {"Inconnue", {1}, false, false, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Call(c.name, c.values);
        EXPECT_EQ(outcome.known, c.known);
        EXPECT_EQ(outcome.handled, c.handled);
        // The comparison allows only a few units in the last binary place, so 1/3 rounded to cents
        // would fail here.
        EXPECT_DOUBLE_EQ(outcome.result, c.result);
    }
}

TEST_F(GroupFormulas, ShortAndDamagedCurrencyRecordsAreReadWithinTheirBytes)
{
    // A record holding the rate alone: the base and texts keep their initial values.
    const double rate = 2.0;
    Str255 shortName = P("SHT");
    // Only the 8 bytes of the rate are stored, and the reader must take them as the start of a
    // Devise and leave the other fields as initialised.
    mGroupe.GetDevisesSet().AddRecord(1, shortName, &rate, int32_t(sizeof rate), nullptr);
    // A name whose length byte claims more than its field holds.
    Devise damaged;
    InitDevise(damaged);
    damaged.name[0] = 255;
    std::fill(std::begin(damaged.name) + 1, std::end(damaged.name), 'n');
    // The fill covers the length byte too: 's' is 115, far more than the symbol field can hold.
    std::fill(std::begin(damaged.symbol), std::end(damaged.symbol), 's');
    Str255 damagedName = P("DMG");
    mGroupe.GetDevisesSet().AddRecord(2, damagedName, damaged, nullptr);

    // The name was not in the short record and stays empty, so only the fixed ending of the help
    // text remains.
    EXPECT_EQ(Text(Descriptor(1).help), " vers unité locale");
    EXPECT_DOUBLE_EQ(Call("DevSHT", {3}).result, 6.0);
    EXPECT_EQ(Text(Descriptor(2).help), std::string(31, 'n'));
    // The damaged symbol is cut to the 4 characters its field holds, so four letters match and
    // five do not.
    EXPECT_TRUE(Call(std::string(4, 's'), {1}).handled);
    EXPECT_FALSE(Call(std::string(5, 's'), {1}).known);
}

TEST_F(GroupFormulas, FormulasReachTheConversionsByNameAndBySymbol)
{
    Add(1, "EUR", "€", 1.0);
    Add(2, "USD", "$", 0.5);
    Add(3, "GBP", "", 1.5);
    struct Case {
        const char* formula;
        int16_t error;
        double value;
    };
    // A unit written after a number gives the same value as the function call: 100$ is 100 × 0.5 =
    // 50, and 70 GBP is 70 × 1.5 = 105. USD answers to its code although it has a symbol. A
    // refused argument list and an unknown name must come out as two different errors.
    const Case cases[] = {
        {"DevUSD(100)+1", kFormulaErrNone, 51.0},
        {"100$", kFormulaErrNone, 50.0},
        {"70 GBP", kFormulaErrNone, 105.0},
        {"70 USD", kFormulaErrNone, 35.0},
        {"DevUSD(1;2)", kFormulaErrBadArguments, 0.0},
        {"DevCHF(1)", kFormulaErrUnknownFunction, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        double value = 0.0;
        int16_t error = 0, position = 0, length = 0;
        stored::EvaluateFormula(P(c.formula).GetPtr(), &Functions(), value, error, position, length);
        EXPECT_EQ(error, c.error);
        // After an error only the code is checked; the 0.0 in those rows is a filler.
        if (c.error == kFormulaErrNone) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(GroupFormulas, VariablesReadTheOwnersAddressLines)
{
    VRLOwnerAddress address{};
    ClearAddressLines(address);
    SetPString(address.lines[0], "Ostrel SA");
    SetPString(address.lines[1], "Martin");
    SetPString(address.lines[2], "Marie");
    SetPString(address.lines[9], "01 02");
    mGroupe.SetAdresse(address);

    VariableDescriptor descriptor;
    Variables().GetDescriptor(4, descriptor);
    EXPECT_EQ(Text(descriptor.name), "Adresse1");
    EXPECT_EQ(Text(descriptor.help), "Addresse 1");

    struct Case {
        const char* name;
        bool known;
        const char* value;
    };
    const Case cases[] = {
        {"Société", true, "Ostrel SA"}, {"Prénom", true, "Marie"}, {"Nom", true, "Martin"},
        {"Fax", true, "01 02"},         {"Ville", true, ""},       {"nom", false, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "?" tells an empty value from an untouched one: "Ville" is known and overwrites it
        // with an empty text, while "nom" is unknown because of its letter case and leaves it in
        // place.
        Str255 value = P("?");
        EXPECT_EQ(Variables().GetValue(P(c.name).GetPtr(), false, value), c.known);
        EXPECT_EQ(value.ToUtf8(), c.value);
    }
}

TEST_F(GroupFormulas, ADamagedAddressLineIsNeverReadPastItsField)
{
    VRLOwnerAddress address{};
    ClearAddressLines(address);
    address.lines[9][0] = 255; // the fax line, followed by the e-mail
    std::fill(std::begin(address.lines[9]) + 1, std::end(address.lines[9]), 'f');
    // The e-mail is filled with another letter, so a read running past the fax line would show up
    // as 'e' characters after the 31 'f'.
    std::fill(std::begin(address.email), std::end(address.email), 'e');
    mGroupe.SetAdresse(address);
    Str255 value;
    ASSERT_TRUE(Variables().GetValue(P("Fax").GetPtr(), false, value));
    EXPECT_EQ(value.ToUtf8(), std::string(31, 'f'));
}

} // namespace

}  // namespace groupformulastest
