// One account in the forms banks write it (its number, its RIB with the key, its IBAN, with blanks
// and leading zeros), and the number the bank details' case holds.

#include "modules/statements/formats/StatementAccountNumbers.h"

#include <gtest/gtest.h>

TEST(StatementAccountNumbers, OneAccountInEveryFormIsOneAccount)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"00051234567", "51234567", true},
        {" 0005 1234 567 ", "00051234567", true},
        {"00051234567", "30003012340005123456789", true},
        {"00051234567", "30003 01234 00051234567 89", true},
        {"00051234567", "FR7630003012340005123456789", true},
        {"00051234567", "FR76 3000 3012 3400 0512 3456 789", true},
        {"fr7630003012340005123456789", "30003-01234-00051234567-89", true},
        {"0005123456a", "0005123456A", true},
        // Another number, another bank or branch for the same number.
        {"00051234567", "FR7630003012340009876543210", false},
        {"30003012340005123456789", "10207012340005123456789", false},
        {"FR7630003012340005123456789", "FR7630003099990005123456789", false},
        {"00051234567", "00051234568", false},
        // A foreign IBAN is compared whole.
        {"DE89370400440532013000", "DE89 3704 0044 0532 0130 00", true},
        {"DE89370400440532013000", "532013000", false},
        {"", "", true},
        {"", "00051234567", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameStatementAccount(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameStatementAccount(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(StatementAccountNumbers, TheNumberToTypeFitsTheDetailsCase)
{
    const struct {
        const char* written;
        const char* toType;
    } cases[] = {
        {"00051234567", "00051234567"},
        {" 51234567 ", "51234567"},
        {"30003 01234 00051234567 89", "00051234567"},
        {"FR76 3000 3012 3400 0512 3456 789", "00051234567"},
        {"DE89370400440532013000", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatementAccountNumberToType(c.written), c.toType) << c.written;
}
