// The group's currencies: lookups by code, id, position and symbol, conversions through the
// reference currency, amount texts and the roundest equivalent amount.

#include "foundation/CPErrorCode.h"
#include "foundation/PStringFunctions.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// All four characters count, blanks included: a two-letter code is written "EU  ".
int32_t Code(const char (&text)[5])
{
    return int32_t(FourCharLo(text));
}

std::string Text(ConstPStr text)
{
    return Str255(text).ToUtf8();
}

// The result is a temporary. P("$").GetPtr() is valid as an argument until the call's full
// expression ends, but the pointer must not be kept beyond it.
Str255 P(std::string_view text)
{
    return Str255::FromUtf8(text);
}

// The code becomes the record's name, by which lookups find the currency, while the name field
// holds the text shown for it. An empty name falls back on the code.
void AddDevise(MemoryGroupe& groupe, int16_t id, std::string_view code, std::string_view symbol = "",
               double rate = 1.0, double base = 1.0, std::string_view name = "")
{
    Devise devise;
    InitDevise(devise);
    devise.rate = rate;
    devise.base = base;
    SetPString(devise.symbol, Str255::FromUtf8(symbol).View());
    SetPString(devise.name, Str255::FromUtf8(name.empty() ? code : name).View());
    Str255 recordName = Str255::FromUtf8(code);
    groupe.GetDevisesSet().AddRecord(id, recordName, devise, nullptr);
}

// A group without currencies; each test adds its own.
class GroupDevises : public ::testing::Test {
protected:
    // Two decimals fix the rounding of converted amounts to the cent, on which the expected values
    // depend.
    GroupDevises() : mGroupe("") { mGroupe.SetAmountDecimals(2); }

    void Add(int16_t id, std::string_view code, std::string_view symbol = "", double rate = 1.0,
             double base = 1.0, std::string_view name = "")
    {
        AddDevise(mGroupe, id, code, symbol, rate, base, name);
    }
    // EUR (id 1), USD, CHF in that order.
    void AddThree()
    {
        Add(1, "EUR", "€", 1.0, 1.0, "Euro");
        Add(2, "USD", "$", 0.9, 1.0, "Dollar US");
        Add(3, "CHF", "FS", 1.05, 1.0, "Franc suisse");
    }

    MemoryGroupe mGroupe;
};

TEST_F(GroupDevises, CodesIdsAndPositionsFollowTheUserOrder)
{
    AddThree();
    EXPECT_EQ(mGroupe.GetNthDeviseCode(2), Code("USD "));
    // Positions run from 1 to the number of currencies; 0 and 4 lie just outside and give code 0.
    EXPECT_EQ(mGroupe.GetNthDeviseCode(0), 0);
    EXPECT_EQ(mGroupe.GetNthDeviseCode(4), 0);
    EXPECT_EQ(mGroupe.GetDevisePosition(Code("CHF ")), 3);
    // Code 0 stands for the reference currency when a position is asked for, but FindDeviseId
    // gives it id 0, the same answer as for a code not found.
    EXPECT_EQ(mGroupe.GetDevisePosition(0), 1);
    EXPECT_EQ(mGroupe.GetDevisePosition(Code("XYZ ")), 0);
    EXPECT_EQ(mGroupe.FindDeviseId(0), 0);
    EXPECT_EQ(mGroupe.GetDeviseCode(0), 0);
    EXPECT_EQ(mGroupe.GetReferenceDeviseCode(), Code("EUR "));

    // The reference currency is id 1, wherever the user puts it.
    mGroupe.GetDevisesSet().MoveRecord(3, 1);
    EXPECT_EQ(mGroupe.GetNthDeviseCode(1), Code("CHF "));
    // Moving CHF to the front pushes EUR from position 1 to 2, and the position given for code 0
    // follows it.
    EXPECT_EQ(mGroupe.GetDevisePosition(0), 2);
    EXPECT_EQ(mGroupe.GetReferenceDeviseCode(), Code("EUR "));
}

TEST_F(GroupDevises, ShortNamesAreBlankPadded)
{
    AddThree();
    // "EU" begins like "EUR", so the search for "EU  " must compare all four characters and find
    // id 4, not id 1.
    Add(4, "EU");
    EXPECT_EQ(mGroupe.FindDeviseId(Code("EU  ")), 4);
    EXPECT_EQ(mGroupe.GetDeviseCode(4), Code("EU  "));
    uint8_t text[kPStringMax + 1];
    EXPECT_EQ(Text(VRLUserPreferences::DeviseCodeToPString(Code("EU  "), text)), "EU");
    EXPECT_EQ(VRLUserPreferences::PStringToDeviseCode(P("EURO").GetPtr()), Code("EURO"));
    // Only the first four characters make the code, so "EUROS" and "EURO" give the same one.
    EXPECT_EQ(VRLUserPreferences::PStringToDeviseCode(P("EUROS").GetPtr()), Code("EURO"));
}

TEST_F(GroupDevises, NamesAndSymbols)
{
    AddThree();
    uint8_t text[kPStringMax + 1];
    EXPECT_EQ(Text(mGroupe.GetDeviseNameOfCode(Code("USD "), text)), "Dollar US");
    // Unknown codes name the reference currency but have no symbol.
    EXPECT_EQ(Text(mGroupe.GetDeviseNameOfCode(Code("XYZ "), text)), "Euro");
    EXPECT_EQ(Text(mGroupe.GetDeviseSymbol(Code("XYZ "), text)), "");
    EXPECT_EQ(Text(mGroupe.GetDeviseSymbol(0, text)), "");
    EXPECT_EQ(Text(mGroupe.GetDeviseSymbol(Code("USD "), text)), "$");
    // An unknown id gives an empty name, unlike an unknown code, which falls back on the
    // reference.
    EXPECT_EQ(Text(mGroupe.GetDeviseName(9, text)), "");
    EXPECT_EQ(Text(mGroupe.GetNthDeviseName(3, text)), "Franc suisse");

    // A damaged length byte reads within the field; a four-character symbol comes whole.
    Devise devise;
    InitDevise(devise);
    std::memset(devise.name + 1, 'a', 31);
    // The length byte claims 200 characters where 31 were filled in. The expected 31 show that the
    // read is bounded by the field and not by the stored length.
    devise.name[0] = 200;
    SetPString(devise.symbol, "ABCD");
    Str255 name = P("LNG");
    mGroupe.GetDevisesSet().AddRecord(5, name, devise, nullptr);
    EXPECT_EQ(Text(mGroupe.GetDeviseName(5, text)), std::string(31, 'a'));
    EXPECT_EQ(Text(mGroupe.GetDeviseSymbol(Code("LNG "), text)), "ABCD");
}

TEST_F(GroupDevises, ReferenceNameWithoutRecordOneRaises)
{
    Add(2, "USD", "$");
    uint8_t text[kPStringMax + 1];
    try {
        // Id 0 asks for the reference, which is record 1, and this group has none. That raises,
        // where another missing id such as 9 gives an empty text.
        mGroupe.GetDeviseName(0, text);
        // FAIL ends the test here, so a call that returns normally cannot pass. The handler is
        // written out because the error's code is checked as well as its type.
        FAIL() << "no exception";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kErrNotFound);
    }
    // Asking for the code of the missing reference does not raise; it gives 0.
    EXPECT_EQ(mGroupe.GetReferenceDeviseCode(), 0);
}

TEST_F(GroupDevises, SymbolSearchTakesTheFirstInUserOrderAndMindsCase)
{
    AddThree();
    Add(4, "CAD", "$");
    // USD (id 2) and CAD (id 4) share "$". With CAD moved to the front the answer must be 4, which
    // neither the lowest id nor the order of adding would give.
    mGroupe.GetDevisesSet().MoveRecord(4, 1);
    int16_t id = -1;
    ASSERT_TRUE(mGroupe.FindDeviseIdBySymbol(P("$").GetPtr(), id));
    EXPECT_EQ(id, 4);
    id = -1;
    EXPECT_FALSE(mGroupe.FindDeviseIdBySymbol(P("fs").GetPtr(), id));
    // A failed search leaves the id as the caller set it.
    EXPECT_EQ(id, -1);
}

// The reference is the currency the group is built on, and toReference chooses between the two
// conversion methods.
struct ConversionCase {
    const char* what;
    const char* reference;
    int32_t code;
    bool toReference;
    double amount;
    double expected;
};

TEST(GroupDevisesConversion, RoundsHalfAwayFromZeroOnTheSixDecimalText)
{
    // The product is written with six decimals before it is rounded to cents. 1.0024995 * 2 =
    // 2.004999 gives 2.00, but 1.0024998 * 2 = 2.0049996 becomes 2.005000 and so 2.01. Amounts
    // smaller than 0.0001 in size give zero. Where no rate applies, the amount comes back with all
    // its decimals.
    const ConversionCase cases[] = {
        {"fixed franc rate", "EUR", Code("FRF "), true, 100.0, 15.24},
        {"fixed franc rate back", "EUR", Code("FRF "), false, 15.24, 99.97},
        {"euro in a franc group", "FRF", Code("EUR "), true, 1.0, 6.56},
        {"quoted per hundred", "EUR", Code("JPY "), true, 1000.0, 6.0},
        {"base 0 takes the rate alone", "EUR", Code("ABC "), true, 100.0, 75.0},
        {"rate 0 leaves the amount", "EUR", Code("NUL "), true, 1.23456, 1.23456},
        {"reference unrounded", "EUR", Code("EUR "), true, 1.23456, 1.23456},
        {"code 0 unrounded", "EUR", 0, false, 1.23456, 1.23456},
        {"unknown code unrounded", "EUR", Code("XYZ "), true, 1.23456, 1.23456},
        {"zero band to", "EUR", Code("DBL "), true, 0.00005, 0.0},
        {"zero band from", "EUR", Code("DBL "), false, -0.00005, 0.0},
        {"band edge is converted", "EUR", Code("DBL "), true, -0.0001, -0.0},
        {"half a cent up", "EUR", Code("MIL "), true, 7.0, 0.01},
        {"half a cent down", "EUR", Code("MIL "), true, -7.0, -0.01},
        {"below half", "EUR", Code("DBL "), true, 1.0024995, 2.0},
        {"six-decimal text decides", "EUR", Code("DBL "), true, 1.0024998, 2.01},
        {"negative half away from zero", "EUR", Code("DBL "), true, -0.0625, -0.13},
        {"small up", "EUR", Code("DBL "), true, 0.0035, 0.01},
        {"divides", "EUR", Code("DBL "), false, 5.0, 2.5},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new group for each case keeps rates remembered from one case out of the next.
        MemoryGroupe groupe(c.reference);
        groupe.SetAmountDecimals(2);
        // Quoted per hundred: 1000 yen * 0.6 / 100 = 6 euros.
        AddDevise(groupe, 2, "JPY", "", 0.6, 100.0);
        AddDevise(groupe, 3, "ABC", "", 0.75, 0.0);
        AddDevise(groupe, 4, "NUL", "", 0.0, 1.0);
        AddDevise(groupe, 5, "MIL", "", 0.001, 1.0);
        AddDevise(groupe, 6, "DBL", "", 2.0, 1.0);
        // The fixed euro rate overrides what the group holds.
        AddDevise(groupe, 7, std::string_view(c.reference) == "EUR" ? "FRF" : "EUR", "", 1.0, 1.0);
        // The FRF or EUR record just added has rate 1, so using it would turn 100 francs into 100
        // euros. The fixed rate gives 100 / 6.55957 = 15.24 and, going back, 15.24 * 6.55957 =
        // 99.97.
        const double result = c.toReference ? groupe.ConvertToReference(c.code, c.amount)
                                            : groupe.ConvertFromReference(c.code, c.amount);
        // This comparison takes -0.0 and 0.0 as equal, so the band edge case checks the size of
        // the result and not its sign.
        EXPECT_DOUBLE_EQ(result, c.expected);
    }
}

TEST_F(GroupDevises, RatesCountBaseAndFixedEuroRates)
{
    AddThree();
    Add(4, "JPY", "", 0.6, 100.0);
    EXPECT_DOUBLE_EQ(mGroupe.GetDeviseRate(Code("JPY ")), 0.006);
    // The group has no FRF record; the fixed euro rate applies because the reference is EUR.
    EXPECT_DOUBLE_EQ(mGroupe.GetDeviseRate(Code("FRF ")), 1.0 / 6.55957);
    EXPECT_DOUBLE_EQ(mGroupe.GetDeviseRate(Code("EUR ")), 1.0);
    EXPECT_DOUBLE_EQ(mGroupe.GetDeviseRate(0), 1.0);
    // An unknown code has rate 1, the same as the reference, so the rate alone does not tell
    // whether a currency exists; FindDeviseId does.
    EXPECT_DOUBLE_EQ(mGroupe.GetDeviseRate(Code("XYZ ")), 1.0);
}

// Rates and ids are kept between conversions: every change of the set reaches the next one.
TEST(GroupDevisesConversion, KeptRatesFollowEveryChangeOfTheSet)
{
    struct ChangeCase {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the set they are given.
        void (*change)(VRLUserDevisesSet& devises);
        int32_t code;
        double rateBefore;
        double rateAfter;
        bool knownAfter;
    };
    const ChangeCase cases[] = {
        {"rate written", [](VRLUserDevisesSet& devises) {
             Devise devise;
             // The record is read first so that only the rate differs when it is written back.
             devises.ReadRecord(2, devise);
             devise.rate = 0.5;
             devises.WriteRecord(2, devise);
         }, Code("USD "), 0.9, 0.5, true},
        {"currency renamed", [](VRLUserDevisesSet& devises) {
             Str255 name = P("CAD");
             devises.RenameRecord(2, name);
         }, Code("USD "), 0.9, 1.0, false},
        {"currency removed", [](VRLUserDevisesSet& devises) { devises.RemoveRecordById(2); },
         Code("USD "), 0.9, 1.0, false},
        {"unknown currency added", [](VRLUserDevisesSet& devises) {
             Devise devise;
             InitDevise(devise);
             devise.rate = 2.0;
             Str255 name = P("XYZ");
             devises.AddRecord(4, name, devise, nullptr);
         }, Code("XYZ "), 1.0, 2.0, true},
        {"reference renamed", [](VRLUserDevisesSet& devises) {
             // The group now counts in francs and no longer has a EUR record. EUR still gets the
             // fixed rate of 6.55957 while its id is not found, hence a new rate together with
             // knownAfter false.
             Str255 name = P("FRF");
             devises.RenameRecord(1, name);
         }, Code("EUR "), 1.0, 6.55957, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryGroupe groupe("");
        groupe.SetAmountDecimals(2);
        AddDevise(groupe, 1, "EUR", "", 1.0, 1.0);
        AddDevise(groupe, 2, "USD", "", 0.9, 1.0);
        // These calls before the change are needed: they make the group remember a rate and an id,
        // which the change must then invalidate. Without them the later checks would pass even if
        // old values were never dropped.
        EXPECT_DOUBLE_EQ(groupe.GetDeviseRate(c.code), c.rateBefore);
        EXPECT_DOUBLE_EQ(groupe.ConvertToReference(c.code, 10.0), 10.0 * c.rateBefore);
        c.change(groupe.GetDevisesSet());
        EXPECT_DOUBLE_EQ(groupe.GetDeviseRate(c.code), c.rateAfter);
        // The conversion rounds to the cent while the expected product does not: 10 * 6.55957 =
        // 65.5957 comes back as 65.60. Half a cent of tolerance covers the difference.
        EXPECT_NEAR(groupe.ConvertToReference(c.code, 10.0), 10.0 * c.rateAfter, 0.005);
        EXPECT_EQ(groupe.FindDeviseId(c.code) != 0, c.knownAfter);
    }
}

TEST_F(GroupDevises, AmountTextShowsTheSymbol)
{
    AddThree();
    Add(4, "NOS");
    uint8_t text[kPStringMax + 1];
    // A symbol follows the figures directly, whereas a code is set off by a blank, as in "12,0
    // NOS" below.
    ASSERT_TRUE(mGroupe.DeviseAmountToPString(1234.5, Code("USD "), text, 2, true));
    EXPECT_EQ(Text(text), "1 234,50$");
    // Without a symbol, the code: the text still names its currency.
    ASSERT_TRUE(mGroupe.DeviseAmountToPString(12.0, Code("NOS "), text, 1, false));
    EXPECT_EQ(Text(text), "12,0 NOS");
    // An unknown currency is refused and the buffer is not touched, so the previous text is still
    // there.
    EXPECT_FALSE(mGroupe.DeviseAmountToPString(5.0, Code("XYZ "), text, 2, false));
    EXPECT_EQ(Text(text), "12,0 NOS");
}

TEST_F(GroupDevises, AmountTextReadsBack)
{
    AddThree();
    // Without a symbol, this currency can be recognised only by its code.
    Add(5, "GBP");
    struct {
        const char* text;
        bool ok;
        double amount;
        // An amount needs a number followed by its currency. A number alone, a currency alone, a
        // currency placed first, a negative number and a symbol in the wrong case are all refused.
        int32_t code;
    } const cases[] = {
        {"  12,5  $ ", true, 12.5, Code("USD ")},
        {"1 234,50$", true, 1234.5, Code("USD ")},
        // The number reads as a typed amount: '.' groups thousands.
        {"1.234 $", true, 1234.0, Code("USD ")},
        {"1234.5 $", false, 0, 0},
        {"1,234 $", false, 0, 0},
        {"3 FS", true, 3.0, Code("CHF ")},
        {"12,5", false, 0, 0},
        {"$", false, 0, 0},
        {"-5$", false, 0, 0},
        {"EUR 12,5", false, 0, 0},
        {"12,5 EUR", true, 12.5, Code("EUR ")}, // a code names its currency as its symbol does
        {"12,5 CHF", true, 12.5, Code("CHF ")},
        {"12,5 fs", false, 0, 0},
        {"60,46 GBP", true, 60.46, Code("GBP ")}, // no symbol: read by its code
        {"60,46", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The values of -1 stand for "not written": when a text is refused, both outputs must
        // still hold them.
        double amount = -1.0;
        int32_t code = -1;
        EXPECT_EQ(mGroupe.PStringToDeviseAmount(P(c.text).GetPtr(), amount, code), c.ok);
        EXPECT_DOUBLE_EQ(amount, c.ok ? c.amount : -1.0);
        EXPECT_EQ(code, c.ok ? c.code : -1);
    }
    // A symbol spelled like a code counts as any symbol.
    Add(4, "XEU", "EUR");
    double amount = 0.0;
    int32_t code = 0;
    // EUR is also the code of record 1, which comes earlier in the set, yet XEU is returned: a
    // matching symbol wins over a matching code.
    EXPECT_TRUE(mGroupe.PStringToDeviseAmount(P("12,5 EUR").GetPtr(), amount, code));
    EXPECT_EQ(code, Code("XEU "));
}

TEST_F(GroupDevises, RoundestAmountOfAnotherCurrency)
{
    AddThree();
    double result = -1.0;
    // 15.24 euros are 99.97 francs, but 100 francs also convert back to 15.24, and 100 is the
    // rounder amount.
    ASSERT_TRUE(mGroupe.FindRoundDeviseAmount(15.24, Code("FRF "), Code("EUR "), result));
    EXPECT_DOUBLE_EQ(result, 100.0);

    // Same currency at rate 1: the base when it ends with a zero, else nothing.
    ASSERT_TRUE(mGroupe.FindRoundDeviseAmount(12.3, Code("EUR "), Code("EUR "), result));
    EXPECT_DOUBLE_EQ(result, 12.3);
    // The result still holds 12.3 from the call before, so it is reset to show that a failed
    // search writes nothing.
    result = -1.0;
    EXPECT_FALSE(mGroupe.FindRoundDeviseAmount(12.34, Code("EUR "), Code("EUR "), result));
    EXPECT_EQ(result, -1.0);

    // So large that a cent changes nothing: the search ends at once.
    ASSERT_TRUE(mGroupe.FindRoundDeviseAmount(1e18, Code("USD "), Code("USD "), result));
    EXPECT_DOUBLE_EQ(result, 1e18);
}

TEST_F(GroupDevises, RoundestLiraAmountSearchesTheWholeBand)
{
    AddThree();
    // 10 euros are 19 362,70 lire; 19 360,00 and 19 370,00 both convert back, the lower wins.
    double result = 0.0;
    // At 1936.27 lire to the euro, half a cent is about 9.68 lire, so amounts from about 19 353,02
    // to 19 372,38 convert back to 10.00. No multiple of 100 lies in that band, only two multiples
    // of 10. The rate is the fixed one, as the group has no ITL record.
    ASSERT_TRUE(mGroupe.FindRoundDeviseAmount(10.0, Code("ITL "), Code("EUR "), result));
    EXPECT_NEAR(result, 19360.0, 1e-6);
}

} // namespace
