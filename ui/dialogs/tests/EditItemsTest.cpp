#include "ui/dialogs/tests/DialogFixture.h"

#include "foundation/CPFunctionsProvider.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Clock.h"
#include "ui/dialogs/CPDialogAutoTextItem.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogTextDateItem.h"
#include "ui/dialogs/TypedFormulaNumbers.h"

#include <functional>
#include <string>
#include <vector>

using namespace dialogtest;

namespace {

Str255 Text(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// The check of an item over a text: the message, or "" when it accepts.
std::string Check(CPDialogTextItem& item, const char* text)
{
    item.SetText(Text(text));
    Str255 message;
    return item.Validate(message) ? std::string() : message.ToUtf8();
}

const std::string kMarks =
    "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers.";
const std::string kBadAt2 = "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 2 décimale(s).";

class EditItemsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 6, 2024)) + 3600);
    }
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        DialogTest::TearDown();
    }
    static int64_t DateToSeconds(int32_t date) { return date; }
};

} // namespace

TEST_F(EditItemsTest, ChecksRefuseWithTheirMessages)
{
    const std::string required = "Cette zone de texte est obligatoire.";
    CPDialogTextItem text(mDialog.get(), kEdit, Str255(), false, true, 255);
    EXPECT_EQ(Check(text, "   "), required);
    EXPECT_EQ(Check(text, " a "), "");
    text.SetRequired(false);
    EXPECT_EQ(Check(text, "   "), "");

    CPDialogMinMaxLongTextItem month(mDialog.get(), kSecondEdit, 1, 1, 12, false);
    const std::string range = "Cette valeur doit être comprise entre 1 et 12.";
    EXPECT_EQ(Check(month, "0"), range);
    EXPECT_EQ(Check(month, "13"), range);
    EXPECT_EQ(Check(month, "1"), "");
    EXPECT_EQ(Check(month, "12"), "");

    CPDialogNotNullLongTextItem count(mDialog.get(), kLastEdit, 0, false);
    EXPECT_EQ(Check(count, "0"), "Cette valeur ne peut être nulle.");
}

TEST_F(EditItemsTest, NumberFieldsReadAndCheck)
{
    CPDialogNumTextItem amount(mDialog.get(), kEdit, 0.0, 2, true, false);
    amount.SetText(Text("1 234,5"));
    EXPECT_DOUBLE_EQ(amount.GetNum(), 1234.5);
    EXPECT_EQ(Check(amount, "12%"), kBadAt2);
    EXPECT_DOUBLE_EQ(amount.GetNum(), 0.0);
    amount.SetNum(-1234.5);
    Str255 shown;
    amount.GetText(shown);
    EXPECT_EQ(shown.ToUtf8(), "-1 234,50");

    CPDialogPosNumTextItem positive(mDialog.get(), kSecondEdit, 1.0, 2, false, false);
    EXPECT_EQ(Check(positive, "0"), "Cette valeur doit être strictement positive.");
    EXPECT_EQ(Check(positive, "mot"), kBadAt2);
    EXPECT_EQ(Check(positive, "12,50 EUR"),
              "Ce nombre est incorrect. Tapez le nombre seul, sans devise ni autre mot.");
    CPDialogPosOrNullNumTextItem notNegative(mDialog.get(), kLastEdit, 0.0, 2, false, false);
    EXPECT_EQ(Check(notNegative, "-0,01"), "Cette valeur doit être positive ou nulle.");
    EXPECT_EQ(Check(notNegative, "0"), "");
}

// Every number field reads its text one way, the typed amounts' (ReadTypedAmount): the decimal
// comma, '.' and blanks (no-break ones too) only between groups of three, a sign before or after
// or brackets, no non-zero decimal beyond the field's; any other text is refused with the
// field's message, never read as another number. Typed key by key through the dialog.
TEST_F(EditItemsTest, NumberFieldsReadTypedTextsOneWay)
{
    // The refusal says what to type: the decimal comma, the decimals the field keeps.
    const std::string bad = kBadAt2;
    const std::string badRate =
        "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 5 décimale(s).";
    const std::string tooLong =
        "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
    const std::string notWhole = "Veuillez saisir un nombre entier. " + kMarks;
    CPDialogNumTextItem amount(mDialog.get(), kEdit, 0.0, 2, true, false);
    CPDialogNumTextItem rate(mDialog.get(), kSecondEdit, 0.0, 5, false, false);
    CPDialogLongTextItem whole(mDialog.get(), kLastEdit, 0, false);
    struct Case {
        CPDialogTextItem* item;
        const char* typed;
        double value;        // when read
        std::string refusal; // empty when read
    };
    const Case cases[] = {
        {&amount, "1.234", 1234, ""},
        {&amount, "1,234", 0, bad},
        {&amount, "1,23", 1.23, ""},
        {&amount, "12,340", 12.34, ""},
        {&amount, "12,345", 0, bad},
        {&amount, "1 234,50", 1234.5, ""},
        {&amount, "1.234,50", 1234.5, ""},
        {&amount, "1.234.567", 1234567, ""},
        {&amount, "-1.000", -1000, ""},
        {&amount, "12-", -12, ""},
        {&amount, "+12", 12, ""},
        {&amount, "(12,50)", -12.5, ""}, // every key is typed: brackets make it negative
        {&amount, "12.50", 0, bad},
        {&amount, "1,234.56", 0, bad},
        {&amount, "12 50", 0, bad},
        {&amount, "1 2345", 0, bad},
        {&amount, "1.2.3", 0, bad},
        {&amount, "1,2,3", 0, bad},
        {&amount, "-18,4O", 0, bad}, // the letter is typed and refused, never dropped
        {&amount, "1e3", 0, bad},
        {&amount, "12,50 EUR", 0, "Ce nombre est incorrect. Tapez le nombre seul, sans devise ni autre mot."},
        {&rate, "1e3", 0, badRate},
        {&whole, "1e3", 0, notWhole},
        {&whole, "1O", 0, notWhole},
        {&amount, "1'234.56", 0, bad},
        {&amount, "12345678901234", 0, tooLong},
        {&amount, "1234567890123", 1234567890123, ""},
        {&amount, "", 0, ""},
        {&rate, "1,17", 1.17, ""},
        {&rate, "0,12345", 0.12345, ""},
        {&rate, "0,123456", 0, badRate},
        {&rate, "1.17", 0, badRate},
        {&whole, "1,17", 0, notWhole},
        {&whole, "1.17", 0, notWhole},
        {&whole, "1-2", 0, notWhole},
        {&whole, "117", 117, ""},
        {&whole, "1 000", 1000, ""},
        {&whole, "2,00", 2, ""},
        {&whole, "-5", -5, ""},
        {&whole, "2147483648", 0, notWhole},
    };
    for (const Case& c : cases) {
        const int32_t id = c.item->GetControlId();
        std::string message = "?";
        double value = -1;
        mUser
            .Check([&, id] {
                Window().SetFocusControl(id);
                Window().SetControlText(id, "");
            })
            .Type(c.typed)
            .Check([&] {
                Str255 said;
                message = c.item->Validate(said) ? std::string() : said.ToUtf8();
                if (c.item == &whole)
                    value = whole.GetLong();
                else
                    value = static_cast<CPDialogNumTextItem*>(c.item)->GetNum();
            })
            .Hit(kPushButton);
        while (mDialog->WaitItemHit() != kPushButton) {
        }
        EXPECT_EQ(message, c.refusal) << c.typed;
        if (c.refusal.empty()) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
        }
    }
    // Texts put in the field otherwise (pasted): no-break-space groups read, brackets are a minus,
    // words and currency signs are refused.
    const struct {
        const char* text;
        double value;
        bool read;
    } pasted[] = {{"1\xA0"
                   "234,50",
                   1234.5, true},
                  {"(12,50)", -12.5, true},
                  {"12,50 DB", 0, false},
                  {"12,50 EUR", 0, false},
                  {"12,50\x80", 0, false},
                  {"-18,4O", 0, false}};
    for (const auto& p : pasted) {
        amount.SetText(Str255::FromBytes(p.text));
        Str255 said;
        EXPECT_EQ(amount.Validate(said), p.read) << p.text;
        EXPECT_DOUBLE_EQ(amount.GetNum(), p.value) << p.text;
    }
}

namespace {

// A currency whose function doubles what it converts: "€" after a number.
class DoublingCurrency : public CPFunctionsProvider {
public:
    DoublingCurrency() : CPFunctionsProvider(nullptr, 1) {}
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override
    {
        if (PStringView(name) != "\x80")
            return false;
        result = 2 * arguments.values[0];
        handled = true;
        return true;
    }
};

} // namespace

// The formulas of amount fields read one way, the typed amounts', evaluated now or kept as text
// and evaluated later: an amount, a number alone or followed by its currency, is the typed amount
// with the field's decimals ("1.234" is 1 234, "1,234" refused at two decimals, with or without
// "€"), kept written so that the evaluator reads the same value; each number of a formula must
// read the same both ways. The fault names the number refused.
TEST(TypedFormulaNumbers, NumbersReadOneWayOrTheirPlaceIsNamed)
{
    const struct {
        const char* text;
        double value;          // evaluated now, when read
        int16_t faultPosition; // 0: read
        int16_t faultLength;
        const char* kept; // the text kept, when read
    } cases[] = {
        {"1 234,50", 1234.5, 0, 0, "1 234,50"},
        {"1.234", 1234, 0, 0, "1234,00"}, // the evaluator alone would read 1,234
        {"12-", -12, 0, 0, "-12,00"},
        {"(12,50)", -12.5, 0, 0, "-12,50"},
        {"1,234", 0, 1, 5, nullptr},
        {"12 50", 0, 1, 5, nullptr},
        {"2*1,5", 3, 0, 0, "2*1,5"},
        {"2*1.5", 0, 3, 3, nullptr},
        {"1.234*2", 0, 1, 5, nullptr},
        {"1.234,5*2", 2469, 0, 0, "1.234,5*2"},
        {"10 + 12 50", 0, 6, 5, nullptr},
        {"10/3", 10.0 / 3, 0, 0, "10/3"},
        {"ABS(1.2.3)", 0, 5, 5, nullptr},
        // With the currency that converts it (here doubling), the amount reads as without.
        {"12,50 €", 25, 0, 0, "12,50 €"},
        {"12,50€", 25, 0, 0, "12,50€"},
        {"1.234 €", 2468, 0, 0, "1234,00 €"},
        {"-1.234 €", -2468, 0, 0, "-1234,00 €"},
        {"1,234 €", 0, 1, 5, nullptr},
        {"12.50 €", 0, 1, 5, nullptr},
        {" 1,234€", 0, 2, 5, nullptr},
        {"2*12,345 €", 0, 3, 6, nullptr},
        {"2*12,34 €", 49.36, 0, 0, "2*12,34 €"},
    };
    DoublingCurrency currency;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Str255 text = Str255::FromUtf8(c.text);
        double value = 0;
        int16_t error = 0, position = 0, length = 0;
        const bool read = EvaluateTypedFormula(text.GetPtr(), &currency, 2, value, error, position, length);
        const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), 2);
        if (c.faultPosition == 0) {
            EXPECT_TRUE(read) << " error " << error;
            EXPECT_NEAR(value, c.value, 1e-9);
            EXPECT_FALSE(fault.IsFound());
            const Str255 kept = KeptFormulaText(text.GetPtr(), 2);
            EXPECT_EQ(kept.ToUtf8(), c.kept);
            // What is kept reads the same with the evaluator alone.
            double later = 0;
            EXPECT_TRUE(stored::EvaluateFormula(kept.GetPtr(), &currency, later, error, position, length));
            EXPECT_NEAR(later, c.value, 1e-9);
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error, kFormulaErrBadCharacter);
        EXPECT_EQ(position, c.faultPosition);
        EXPECT_EQ(length, c.faultLength);
        EXPECT_EQ(fault.position, c.faultPosition);
        EXPECT_EQ(fault.length, c.faultLength);
    }
}

TEST_F(EditItemsTest, DateChecks)
{
    CPDialogDateTextItem date(mDialog.get(), kEdit, 0, false, false);
    EXPECT_EQ(Check(date, ""), "");
    EXPECT_EQ(date.GetDate(), 0);
    EXPECT_EQ(Check(date, "45/13/24"), "La date est incorrecte.");
    date.SetMinDate(MakeDate(1, 1, 2024));
    EXPECT_EQ(Check(date, ""), "La date doit être supérieure ou égale au 01/01/24");
    date.SetMaxDate(MakeDate(31, 12, 2024));
    EXPECT_EQ(Check(date, "1/1/25"), "La date doit être inférieure ou égale au 31/12/24");

    date.SetRequired(true);
    EXPECT_EQ(Check(date, ""), "La date doit être saisie.");
    EXPECT_EQ(date.GetDate(), MakeDate(15, 6, 2024)); // today was written in
    Str255 message;
    EXPECT_TRUE(date.Validate(message));
}

// Every day of the window the program stores is taken by a date field and shown back as itself,
// whatever its year (1950 to 2086, a 32-bit count of seconds runs out in 2038); a day outside is
// refused naming the window's limit, an impossible day as incorrect, and the bounds compare on
// the window.
TEST_F(EditItemsTest, DateFieldTakesEveryDayOfTheWindowAndNamesItsLimits)
{
    CPDialogDateTextItem date(mDialog.get(), kEdit, 0, false, false);
    uint8_t text[256];
    for (int32_t day = FirstWindowDay(); day != kInvalidDate; day = AddDays(day, 7)) {
        date.SetDate(day);
        Str255 message;
        ASSERT_TRUE(date.Validate(message))
            << PStringView(DateToPString(day, text)) << ": " << message.ToUtf8();
        ASSERT_EQ(date.GetDate(), day) << PStringView(DateToPString(day, text));
    }
    struct Case {
        const char* text;
        std::string said;
    };
    const std::string early = "La date doit être supérieure ou égale au 01/01/1950";
    const std::string late = "La date doit être inférieure ou égale au 06/02/86";
    const Case cases[] = {
        {"15/03/2049", ""},
        {"15/03/56", ""},
        {"19/01/2038", ""},
        {"06/02/2086", ""},
        {"01/01/1950", ""},
        {"01/01/60", ""},
        {"07/02/2086", late},
        {"01/01/2090", late},
        {"31/12/1949", early},
        {"01/01/1899", early},
        {"31/11/26", "La date est incorrecte."},
        {"14/127/26", "La date est incorrecte."},
        {"  ", "La date est incorrecte."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(date, c.text), c.said) << c.text;
    date.SetMinDate(MakeDate(1, 3, 2040));
    EXPECT_EQ(Check(date, "28/02/2040"), "La date doit être supérieure ou égale au 01/03/40");
    EXPECT_EQ(Check(date, "01/03/2040"), "");
    date.SetMaxDate(MakeDate(31, 12, 2060));
    EXPECT_EQ(Check(date, "01/01/61"), "La date doit être inférieure ou égale au 31/12/60");
    EXPECT_EQ(Check(date, "31/12/60"), "");
}

// A selection's date bound takes an empty text, one whole date or a date formula; any other text
// is refused naming the row, never read as another day.
TEST_F(EditItemsTest, DateBoundTakesAWholeDateOrAFormulaAndNamesItsRow)
{
    CPDialogTextDateItem bound(mDialog.get(), kEdit, Str255(), false, 31, WindowPosition{-1, -1});
    bound.SetFieldName(Text("Date"));
    const auto refused = [](const std::string& text, const std::string& said) {
        return "Date «\u00A0" + text + "\u00A0» : " + said;
    };
    struct Case {
        const char* text;
        std::string said;
    };
    const Case cases[] = {
        {"", ""},
        {"01/11/26", ""},
        {"01/01/60", ""},
        {"DebM()+3", ""},
        {"31/11/26", refused("31/11/26", "Date incorrecte !")},
        {"14/127/26", refused("14/127/26", "Date incorrecte !")},
        {"01/01/1899", refused("01/01/1899", "Date incorrecte !")},
        {"  ", refused("  ", "Date incorrecte !")},
        {"DebM(-1)", refused("DebM(-1)", "Mauvais paramètres !")},
        {"Inconnue()", refused("Inconnue()", "Fonction inconnue !")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(bound, c.text), c.said) << c.text;
}

TEST_F(EditItemsTest, DateKeysMoveTheDate)
{
    CPDialogDateTextItem date(mDialog.get(), kEdit, 0, false, false);
    struct Case {
        int32_t from;
        uint8_t key;
        int16_t modifiers;
        int32_t expected;
    };
    const Case cases[] = {
        {MakeDate(31, 1, 2024), port::gui::kKeyPageUp, 0, MakeDate(31, 2, 2024)}, // early March
        {MakeDate(10, 1, 2024), port::gui::kKeyPageDown, 0, MakeDate(10, 12, 2023)},
        {MakeDate(10, 2, 2024), port::gui::kKeyPageDown, kModifierShift, MakeDate(10, 2, 2023)},
        {MakeDate(10, 2, 2024), port::gui::kKeyEnd, 0, MakeDate(29, 2, 2024)},
        {MakeDate(10, 2, 2024), port::gui::kKeyHome, kModifierShift, MakeDate(1, 1, 2024)},
        {MakeDate(10, 2, 2024), '+', kModifierShift, MakeDate(17, 2, 2024)},
        {MakeDate(10, 2, 2024), '(', 0, MakeDate(9, 2, 2024)},
        {MakeDate(10, 2, 2020), 'a', 0, MakeDate(10, 2, 2024)},
        {MakeDate(10, 2, 2020), 'm', 0, MakeDate(10, 6, 2024)},
        {MakeDate(10, 2, 2020), 'j', 0, MakeDate(15, 6, 2024)},
        {0, port::gui::kKeyUp, 0, AddDays(0, 1)}, // an empty field works from date 0
    };
    for (const Case& c : cases) {
        date.SetDate(c.from);
        uint8_t key = c.key;
        EXPECT_FALSE(date.AcceptKey(c.modifiers, key));
        EXPECT_TRUE(SameDay(date.GetDate(), c.expected)) << int(c.key) << " from " << c.from;
        EXPECT_FALSE(date.IsChanged());
    }
    uint8_t letter = 'x';
    EXPECT_FALSE(date.AcceptKey(0, letter));
    EXPECT_EQ(mBeeps, 1);
    uint8_t digit = '4';
    EXPECT_TRUE(date.AcceptKey(0, digit));
    EXPECT_TRUE(date.IsChanged());
}

TEST_F(EditItemsTest, DateKeyThroughTheDialog)
{
    CPDialogDateTextItem date(mDialog.get(), kEdit, MakeDate(31, 1, 2024), false, true);
    mUser.Key(port::gui::kKeyPageUp).Hit(kPushButton);
    EXPECT_EQ(mDialog->WaitItemHit(), kPushButton);
    EXPECT_TRUE(SameDay(date.GetDate(), MakeDate(2, 3, 2024)));
}

// A field given a maximum shows, takes and returns no more: what shows is what is kept.
TEST_F(EditItemsTest, TextBeyondTheMaximumIsNeitherShownNorReturned)
{
    CPDialogTextItem text(mDialog.get(), kEdit, Text("abcdef"), true, 4);
    Str255 value;
    text.GetText(value);
    EXPECT_EQ(value.ToUtf8(), "abcd");
    EXPECT_EQ(Window().GetControlText(kEdit), "abcd");
    EXPECT_EQ(Window().GetFocusControl(), kEdit);
    CPDialogTextItem other(mDialog.get(), kSecondEdit, Text("x"), true);
    EXPECT_EQ(Window().GetFocusControl(), kSecondEdit); // the last one built with select all
}

namespace {

// Completes from two candidates, from the first typed character, without regard to case.
class LabelItem : public CPDialogAutoTextItem {
public:
    using CPDialogAutoTextItem::CPDialogAutoTextItem;
    bool FindMatches(const Str255& prefix) override
    {
        mMatches.clear();
        for (const char* candidate : {"Paiement", "Papeterie"}) {
            const std::string text(candidate);
            std::string typed(prefix.View());
            if (typed.size() <= text.size() &&
                std::equal(typed.begin(), typed.end(), text.begin(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                mMatches.push_back(text);
        }
        mMatchIndex = 0;
        return !mMatches.empty();
    }
    int16_t CountMatches() const override { return int16_t(mMatches.size()); }
    void GetMatch(int16_t index, Str255& text) const override
    {
        text = Str255::FromBytes(mMatches.at(size_t(index - 1)));
    }

private:
    std::vector<std::string> mMatches;
};

} // namespace

TEST_F(EditItemsTest, AutoTextCompletesAndCycles)
{
    LabelItem label(mDialog.get(), kEdit, Str255(), true);
    std::vector<std::string> shown;
    const auto look = [&] {
        int32_t start = 0;
        int32_t end = 0;
        Window().GetSelection(kEdit, start, end);
        shown.push_back(Window().GetControlText(kEdit) + "|" + std::to_string(start));
    };
    mUser.Type("p").Check(look).Type("a").Check(look);
    mUser.Key(port::gui::kKeyDown).Check(look).Key(port::gui::kKeyDown).Check(look);
    mUser.Key(port::gui::kKeyUp).Check(look).Key(port::gui::kKeyBack).Check(look);
    mUser.Type("z").Check(look).Key(port::gui::kKeyHome).Type("x").Check(look).Hit(kPushButton);
    // Every key that changes what the field shows is its hit, the ones the completion shows itself
    // included (p, a, Down, Down, Up, Backspace, z), and the key typed after it ended (x); Home only
    // moves the caret.
    EXPECT_EQ(RunUntilHits(10),
              (std::vector<int32_t>{kEdit, kEdit, kEdit, kEdit, kEdit, kEdit, kEdit, kEdit, kPushButton}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Paiement|1", "Paiement|2", "Papeterie|2", "Paiement|2",
                                               "Papeterie|2", "P|1", "Pz|2", "xPz|1"}));
    EXPECT_FALSE(label.IsCompleting());
    label.SetCompletion(true);
    EXPECT_EQ(Window().GetControlText(kEdit), "");
}
