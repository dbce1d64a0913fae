// Amounts converted into and out of the group's reference currency: fixed euro rates, rates of
// the group's records, rounding on the six-decimal text, the zero band.

#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t Code(const char (&text)[5])
{
    return int32_t(FourCharLo(text));
}

void SetRate(MemoryGroupe& groupe, int16_t id, double rate, double base)
{
    Devise devise;
    InitDevise(devise);
    groupe.GetDevisesSet().ReadRecord(id, &devise, sizeof devise);
    devise.rate = rate;
    devise.base = base;
    groupe.GetDevisesSet().WriteRecord(id, &devise, sizeof devise);
}

TEST(DeviseConversion, RatesAndRoundingOfTheGroup)
{
    MemoryGroupe groupe("EUR");
    groupe.AddDevise(2, "FRF");
    SetRate(groupe, 2, 3.0, 1.0); // the fixed euro rate overrides the record
    groupe.AddDevise(3, "JPY");
    SetRate(groupe, 3, 0.6, 100.0);
    groupe.AddDevise(4, "AAA");
    SetRate(groupe, 4, 0.75, 0.0);
    groupe.AddDevise(5, "ZZZ");
    SetRate(groupe, 5, 0.0, 1.0);
    groupe.AddDevise(6, "USD");
    SetRate(groupe, 6, 0.125, 1.0);

    struct Case {
        int32_t code;
        bool toReference;
        double amount;
        double expected;
    };
    const Case cases[] = {
        {Code("FRF "), true, 100.0, 15.24},
        {Code("FRF "), false, 15.24, 99.97},
        {Code("JPY "), true, 1000.0, 6.0},
        {Code("AAA "), true, 10.0, 7.5},
        {Code("ZZZ "), true, 10.123456, 10.123456},
        {Code("XXX "), true, 10.123456, 10.123456},
        {Code("USD "), true, -1.0, -0.13},
        {Code("USD "), true, 1.0, 0.13},
        {Code("USD "), true, 0.00009, 0.0},
        {Code("USD "), false, 0.01, 0.08},
        {0, true, 3.14159, 3.14159},
    };
    for (const Case& c : cases) {
        const double result = c.toReference ? groupe.ConvertToReference(c.code, c.amount)
                                            : groupe.ConvertFromReference(c.code, c.amount);
        EXPECT_DOUBLE_EQ(result, c.expected) << c.amount << (c.toReference ? " to" : " from");
        // The conversion read once gives the very double of each call.
        if (c.toReference) {
            EXPECT_EQ(std::bit_cast<uint64_t>(GetReferenceConversion(groupe, c.code).Convert(c.amount)),
                      std::bit_cast<uint64_t>(result))
                << c.amount;
        }
    }
    EXPECT_DOUBLE_EQ(groupe.GetDeviseRate(Code("JPY ")), 0.006);
}

TEST(DeviseConversion, EuroAgainstAFormerCurrencyOfReference)
{
    MemoryGroupe groupe("FRF");
    EXPECT_DOUBLE_EQ(groupe.ConvertToReference(Code("EUR "), 1.0), 6.56);
}

TEST(DeviseConversion, DecimalsOfTheOpenGroup)
{
    MemoryGroupe groupe("EUR");
    groupe.AddDevise(2, "USD");
    SetRate(groupe, 2, 1.0 / 3.0, 1.0);
    groupe.SetAmountDecimals(0);
    EXPECT_DOUBLE_EQ(groupe.ConvertToReference(Code("USD "), 10.0), 3.0);
    const ReferenceConversion noDecimals = GetReferenceConversion(groupe, Code("USD "));
    groupe.SetAmountDecimals(3);
    EXPECT_DOUBLE_EQ(groupe.ConvertToReference(Code("USD "), 10.0), 3.333);
    // Read once: the decimals of its reading.
    EXPECT_DOUBLE_EQ(noDecimals.Convert(10.0), 3.0);
    EXPECT_DOUBLE_EQ(GetReferenceConversion(groupe, Code("USD ")).Convert(10.0), 3.333);
}

} // namespace

// The integer rounding gives the very double of the text rounding (sign of zero included), on
// halves, near-halves, negative, tiny and large amounts, and products of amounts and rates.
TEST(DeviseConversion, IntegerRoundingEqualsTheTextRounding)
{
    std::vector<double> values = {
        0.0,        -0.0,         0.005,        -0.005,    0.0049999996, 0.0050000004, 0.0078125, -0.0078125,
        1.005,      2.675,        -2.675,       0.0000005, 1e-7,         -1e-7,        0.125,     -0.125,
        999999.995, -1234567.885, 8.79e6,       8.8e6,     8796093.0225, 1e9 + 0.005,  1e15,      -1e15,
        1e300,      -1e300,       std::nan(""), INFINITY,  -INFINITY,    0.994999999};
    for (int64_t i = 0; i < 20000; ++i) {
        const double cents = double((i * 7919) % 2000003 - 1000001);
        values.push_back(cents / 100.0 * 1.0835);
        values.push_back(cents / 100.0 / 1.0835);
        values.push_back(cents / 1000.0 + 0.0005); // halves of the third decimal
        values.push_back(cents * 1e-6 * 6.55957);
        values.push_back(double(i) * 4398.046511105 * (i % 2 != 0 ? -1 : 1)); // up to the large amounts
    }
    for (const double q : values)
        for (int16_t decimals = -1; decimals <= 8; ++decimals) {
            const double text = RoundOnSixDecimalText(q, decimals);
            const double integer = RoundConvertedAmount(q, decimals);
            EXPECT_EQ(std::bit_cast<uint64_t>(integer), std::bit_cast<uint64_t>(text))
                << q << " at " << decimals << ": " << integer << " against " << text;
        }
}
