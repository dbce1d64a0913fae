/*
 * Runs the bank-code helpers directly on tables of literal inputs and compares their answers and
 * out-parameters with expected values. Text goes in as UTF-8 literals turned into Str255, whose
 * pointer is handed to the helper, so padding, blanks and letter case are tested on the same form
 * of string. The tests share no state and can run in any order.
 */
#include "foundation/BankingUtilities.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct RibCase {
    const char* bank;
    const char* branch;
    const char* account;
    const char* key;
    bool valid;
    // CheckRib's own index is compared with this one for refused cases only.
    int16_t index; // meaningful when not valid
};

TEST(BankingUtilities, CheckRibPadsCodesAndReportsWhyItRefuses)
{
    // Key 1 belongs to the first case because 89*3002 + 15*5 + 3*123 = 267622, which leaves 96
    // modulo 97, and 97 - 96 = 1. A one-digit key is padded on the left, so "1" passes as "01"
    // while "10" is a different key.
    const RibCase cases[] = {
        {"3002", "5", "123", "1", true, 0},               // 03002 00005 00000000123 01
        {"03002", "00005", "00000000123", "01", true, 0}, // the same, written whole
        {"03 002", "0 0005", "000 000 001 23", " 01", true, 0},
        {"30004", "1234", "0000000a2b3", "88", true, 0}, // lower-case letters stand for digits
        {"30004", "01234", "0000000A2B3", "88", true, 0},
        {"3002", "5", "123", "1A", false, kRibTextBadCharacter},
        {"30-02", "5", "123", "01", false, kRibTextBadCharacter},
        {"3002", "5", "123", "101", false, kRibTextBadKeyLength},
        {"3002", "5", "123", "02", false, kRibTextWrongKey},
        // A code longer than its place would push the key out of the checked number.
        {"3002", "5", "1230", "1", false, kRibTextWrongKey},
        {"3002", "5", "123", "10", false, kRibTextWrongKey},
    };
    for (const RibCase& c : cases) {
        int16_t list = 0;
        int16_t index = 0;
        const bool valid =
            CheckRib(Str255::FromUtf8(c.bank).GetPtr(), Str255::FromUtf8(c.branch).GetPtr(),
                     Str255::FromUtf8(c.account).GetPtr(), Str255::FromUtf8(c.key).GetPtr(), list, index);
        EXPECT_EQ(valid, c.valid) << c.bank << '/' << c.branch << '/' << c.account << '/' << c.key;
        // The list is expected for accepted cases too, so it must be set whatever the answer.
        EXPECT_EQ(list, kRibTextList);
        if (!c.valid) {
            EXPECT_EQ(index, c.index) << c.account << '/' << c.key;
        }
    }
}

TEST(BankingUtilities, EuroRatesKnowOnlyTheReplacedCurrencies)
{
    double rate = 0;
    // Passes only if the conversion fills the missing fourth character with something other than
    // the zero byte refused below.
    ASSERT_TRUE(GetEuroRate(Str255::FromUtf8("FRF").ToFourCharCode(), rate));
    EXPECT_DOUBLE_EQ(rate, 6.55957);
    ASSERT_TRUE(GetEuroRate(FourCharLo("ITL "), rate));
    EXPECT_DOUBLE_EQ(rate, 1936.27);
    ASSERT_TRUE(GetEuroRate(FourCharLo("IEP "), rate));
    EXPECT_DOUBLE_EQ(rate, 0.787564);

    // The value no rate can have shows at the end that refused codes leave the caller's variable
    // alone.
    rate = -1;
    EXPECT_FALSE(GetEuroRate(FourCharLo("EUR "), rate));
    EXPECT_FALSE(GetEuroRate(FourCharLo("USD "), rate));
    EXPECT_FALSE(GetEuroRate(FourCharLo("FRF\0"), rate)); // no trailing blank
    EXPECT_FALSE(GetEuroRate(FourCharHi("FRF "), rate));  // the other byte order
    EXPECT_FALSE(GetEuroRate(0, rate));
    EXPECT_EQ(rate, -1);
}

TEST(BankingUtilities, SameAccountNumberIgnoresOuterBlanksLeadingZerosAndCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // An inner blank counts even after a leading zero, so "0 123" differs from "123". Zeros alone
    // reduce to nothing, which makes "000" equal to an empty number.
    const Case cases[] = {
        {"000123", " 123", true}, {"0 123", "123", false}, {" 00A12b ", "a12B", true},
        {"123", "1230", false},   {"", "000", true},       {"12 3", "123", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameAccountNumber(Str255::FromUtf8(c.a).GetPtr(), Str255::FromUtf8(c.b).GetPtr()), c.same)
            << '"' << c.a << "\" / \"" << c.b << '"';
    }
}

TEST(BankingUtilities, ClearBankEntryEmptiesEveryField)
{
    CPComptaReleveItem entry;
    // Filling with a non-zero byte first makes a field that was not cleared show up below.
    std::memset(&entry, 0x5A, sizeof entry);
    ClearBankEntry(entry);
    EXPECT_EQ(entry.kind, 0);
    EXPECT_EQ(entry.date, 0);
    EXPECT_EQ(entry.label[0], 0);
    EXPECT_EQ(entry.amount, 0.0);
    EXPECT_EQ(entry.number[0], 0);
    EXPECT_EQ(entry.extra[0], 0);
    EXPECT_EQ(entry.value2, 0.0);
}

} // namespace
