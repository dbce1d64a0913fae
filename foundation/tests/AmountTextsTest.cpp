#include "foundation/AmountTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using R = AmountTextRefusal;

struct TypedCase {
    const char* text;
    uint16_t decimals;
    double value;
    AmountTextRefusal refusal;
};

const std::string kThreeHundredDigits(300, '7');

} // namespace

// Every text a person may type for a whole number (a count, a day, a period): the number it means
// with the person's decimal comma, decimals only as zeros, within the field's bounds, or why it is
// refused; never the digits run together ("2,00" is 2, not 200).
TEST(AmountTexts, TypedWholeNumberIsReadAsMeantOrRefusedWithItsReason)
{
    const struct {
        const char* text;
        int32_t value;
        AmountTextRefusal refusal;
    } cases[] = {
        {"2", 2, R::kNone},
        {"2,00", 2, R::kNone},
        {"25,00", 25, R::kNone},
        {"1.500", 1500, R::kNone},
        {"1\xA0"
         "234",
         1234, R::kNone},
        {"-7", -7, R::kNone},
        {"1,5", 0, R::kTooManyDecimals},
        {"1\xA0"
         "234,56",
         0, R::kTooManyDecimals},
        {"2.00", 0, R::kDecimalMark},
        {"1e3", 0, R::kNotANumber},
        {"-", 0, R::kNotANumber},
        {"14/127/26", 0, R::kNotANumber},
        {"12,50 e", 0, R::kWord},
        {"40000", 0, R::kTooManyDigits}, // beyond the bounds asked, [-32768, 32767] here
    };
    for (const auto& c : cases) {
        const TypedWholeNumber read = ReadTypedWholeNumber(c.text, INT16_MIN, INT16_MAX);
        EXPECT_EQ(read.refusal, c.refusal) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_FALSE(read.empty) << c.text;
    }
    // The empty text is 0, and says it is empty; a field that needs a value refuses it.
    EXPECT_TRUE(ReadTypedWholeNumber("").IsRead());
    EXPECT_TRUE(ReadTypedWholeNumber(" ").empty);
    EXPECT_EQ(ReadTypedWholeNumber("", 1, 31).refusal, R::kTooManyDigits);
}

// Every text a person may type in an amount, rate, price or quantity field: the value it means
// with the person's decimal comma, or why it is refused (never another number).
TEST(AmountTexts, TypedTextIsReadByThePersonsDecimalMarkOrRefusedWithItsReason)
{
    const TypedCase cases[] = {
        {"", 2, 0, R::kNone},
        {"   ", 2, 0, R::kNone},
        {"0", 2, 0, R::kNone},
        {"-0,00", 2, 0, R::kNone},
        {"12", 2, 12, R::kNone},
        {"12,5", 2, 12.5, R::kNone},
        {"12,50", 2, 12.5, R::kNone},
        {",5", 2, 0.5, R::kNone},
        {"+12,50", 2, 12.5, R::kNone},
        {"-12,50", 2, -12.5, R::kNone},
        {"12,50-", 2, -12.5, R::kNone},
        {"12,50+", 2, 12.5, R::kNone},
        {"- 12,50", 2, -12.5, R::kNone},
        {"(12,50)", 2, -12.5, R::kNone},
        {"(-12,50)", 2, 0, R::kNotANumber},
        {"--12", 2, 0, R::kNotANumber},
        {"-", 2, 0, R::kNotANumber},
        {"()", 2, 0, R::kNotANumber},
        // The person's decimal mark is ','; '.' and blanks only group thousands.
        {"1.234", 2, 1234, R::kNone},
        {"-1.000", 2, -1000, R::kNone},
        {"1.234,56", 2, 1234.56, R::kNone},
        {"1.234.567,89", 2, 1234567.89, R::kNone},
        {"1.234.567", 2, 1234567, R::kNone},
        {"1 234,56", 2, 1234.56, R::kNone},
        {"1 234 567", 2, 1234567, R::kNone},
        {"1\xA0"
         "234,56",
         2, 1234.56, R::kNone},
        {"1\xC2\xA0"
         "234,56",
         2, 1234.56, R::kNone},
        {"1\xE2\x80\xAF"
         "234,56",
         2, 1234.56, R::kNone},
        {"-1\xE2\x80\xAF"
         "234\xE2\x80\xAF"
         "567,8",
         2, -1234567.8, R::kNone},
        {"12.50", 2, 0, R::kDecimalMark},
        {"1.5", 2, 0, R::kDecimalMark},
        {"1,234.56", 2, 0, R::kDecimalMark},
        {"1 234.56", 2, 0, R::kDecimalMark},
        {"1,234,567", 2, 0, R::kDecimalMark},
        {"1,17", 4, 1.17, R::kNone},
        {"117", 4, 117, R::kNone},
        {"1,1700", 4, 1.17, R::kNone},
        {"1,17005", 4, 0, R::kTooManyDecimals},
        // Groups of three only, one kind of group mark a text.
        {"12 50", 2, 0, R::kNotANumber},
        {"1 23,45", 2, 0, R::kNotANumber},
        {"1234 567", 2, 0, R::kNotANumber},
        {"1  234", 2, 0, R::kNotANumber},
        {"1.23.456", 2, 0, R::kNotANumber},
        {"12.34,5", 2, 0, R::kNotANumber},
        {"1 234.567,89", 2, 0, R::kNotANumber},
        {"1.234 567", 2, 0, R::kNotANumber},
        {"1 234,5 6", 2, 0, R::kNotANumber},
        {"1.2.3", 2, 0, R::kNotANumber},
        {"12,5,0", 2, 0, R::kNotANumber},
        {"1'234,56", 2, 0, R::kNotANumber},
        {"1,,5", 2, 0, R::kNotANumber},
        // Letters and signs beside or among the digits.
        {"-18,4O", 2, 0, R::kNotANumber},
        {"-1O,40", 2, 0, R::kNotANumber},
        {"12,50EUR", 2, 0, R::kNotANumber},
        {"12,50 EUR", 2, 0, R::kWord},
        {"12,50 \x80", 2, 0, R::kWord},
        {"12,50\x80", 2, 0, R::kWord},
        {"EUR 12,50", 2, 0, R::kWord},
        {"12,50 DB", 2, 0, R::kWord},
        {"EUR", 2, 0, R::kNotANumber},
        {"1e5", 2, 0, R::kNotANumber},
        // Decimals beyond the field's: zeros are dropped, others refused, never rounded.
        {"12,340", 2, 12.34, R::kNone},
        {"12,3400000", 2, 12.34, R::kNone},
        {"1,234", 2, 0, R::kTooManyDecimals},
        {"12,345", 2, 0, R::kTooManyDecimals},
        {"12,5", 0, 0, R::kTooManyDecimals},
        {"12,0", 0, 12, R::kNone},
        // What a double keeps exactly: the whole digits and the kept decimals, 15 at most.
        {"9 999 999 999 999,99", 2, 9999999999999.99, R::kNone},
        {"10 000 000 000 000", 2, 0, R::kTooManyDigits},
        {"999999999999999", 0, 999999999999999.0, R::kNone},
        {"1000000000000000", 0, 0, R::kTooManyDigits},
        {"00000000000000000012,50", 2, 12.5, R::kNone},
        {"12345678901234567890", 2, 0, R::kTooManyDigits},
        {"-12345678901234567890", 2, 0, R::kTooManyDigits},
        {kThreeHundredDigits.c_str(), 2, 0, R::kTooManyDigits},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.decimals));
        const TypedAmount read = ReadTypedAmount(std::string_view(c.text), c.decimals);
        EXPECT_EQ(int(read.refusal), int(c.refusal));
        EXPECT_EQ(read.value, c.value);
        EXPECT_FALSE(read.value == 0 && std::signbit(read.value));
    }
}

TEST(AmountTexts, PascalStringEntryReadsTheSameAsTheText)
{
    uint8_t text[kPStringMax + 1];
    SetPString(text, "-1 234,5");
    const TypedAmount read = ReadTypedAmount(ConstPStr(text), 2);
    EXPECT_TRUE(read.IsRead());
    EXPECT_EQ(read.value, -1234.5);
}

// The grammar hands a file reader the words beside the number and leaves a two-way text open.
TEST(AmountTexts, ParsedPartsKeepWordsAndTheTwoWayMark)
{
    AmountTextParts parts;
    ASSERT_TRUE(ParseAmountText("EUR 1.234 DB", parts));
    EXPECT_EQ(parts.twoWays, '.');
    EXPECT_EQ(parts.shownDecimal, 0);
    ASSERT_EQ(parts.words.size(), 2u);
    EXPECT_EQ(parts.words[0], "EUR");
    EXPECT_EQ(parts.words[1], "DB");
    double value = 0;
    EXPECT_EQ(AmountTextValue(parts, true, 2, value), R::kTooManyDecimals);
    EXPECT_EQ(AmountTextValue(parts, false, 2, value), R::kNone);
    EXPECT_EQ(value, 1234);

    ASSERT_TRUE(ParseAmountText("(12,50 \x80) CR", parts));
    EXPECT_TRUE(parts.negative);
    ASSERT_EQ(parts.words.size(), 2u);
    EXPECT_EQ(parts.words[0], "CR");
    EXPECT_EQ(parts.words[1], "\x80");
    EXPECT_EQ(parts.shownDecimal, ',');
}
