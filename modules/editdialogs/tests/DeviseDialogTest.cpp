/*
 * Tests the currency dialog, template 1024: its code (control 4), symbol (7), rate (11) and base
 * (13). The fixture gives the group's reference currency a euro symbol, then tests run the dialog
 * through the service or through the group's currency set. Between them they follow a number from
 * the field to the record: typed text is parsed or refused, untouched text keeps the stored value,
 * and the fixed euro rates override what was typed.
 */
#include "model/group/GroupResourceSets.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

namespace devisedialogtest {

using namespace listdialogtest;

namespace {

class DeviseDialogTest : public ListDialogTest {
protected:
    // The record is read before it is written back, so that only its symbol changes.
    DeviseDialogTest()
    {
        Devise reference;
        mGroupe.GetDevisesSet().ReadRecord(1, reference);
        SetPString(reference.symbol, "\x80"); // the euro sign in Windows-1252
        mGroupe.GetDevisesSet().WriteRecord(1, reference);
    }

    // Runs the dialog on a currency typed `code`, with the rate and base fields as given (null:
    // untouched).
    bool Edit(Str255& name, Devise& record, const char* code, const char* rate, const char* base)
    {
        // Copies the pointers, not the texts, and runs later inside EditDevise, so the strings
        // passed in must live until that call returns.
        mUser.In(1024).Check([=] {
            ActiveWindow().SetControlText(4, code);
            if (rate != nullptr)
                ActiveWindow().SetControlText(11, rate);
            if (base != nullptr)
                ActiveWindow().SetControlText(13, base);
        });
        mUser.In(1024).Hit(kOk);
        return GetEditDialogServices().EditDevise(name, record, false);
    }
};

} // namespace

TEST_F(DeviseDialogTest, ANewCurrencyOffersDevAndTheReferenceSymbol)
{
    std::string code;
    std::string rate;
    std::string base;
    std::string reference;
    // Starts as "?" because the expected text is empty and would otherwise match even if the check
    // never ran.
    std::string symbol = "?";
    // The first step reads the fields as offered, before the second one changes the symbol.
    mUser.In(1024)
        .Check([&] {
            code = ControlText(4);
            rate = ControlText(11);
            base = ControlText(13);
            reference = ControlText(12);
            symbol = ControlText(14);
        })
        .Check([] { ActiveWindow().SetControlText(7, "US$$$"); })
        .Hit(kOk);
    int16_t id = 0;
    Str255 name = P("Nouvelle devise");
    ASSERT_TRUE(mGroupe.GetDevisesSet().CreateRecord(id, name, nullptr));
    EXPECT_EQ(code, "DEV");
    EXPECT_EQ(rate, "1,00000");
    EXPECT_EQ(base, "1");
    EXPECT_EQ(reference, " € /");
    EXPECT_EQ(symbol, "");
    Devise stored;
    mGroupe.GetDevisesSet().ReadRecord(id, stored);
    Str255 storedName;
    // The record takes the code shown in the field as its name, not the "Nouvelle devise" passed
    // in.
    EXPECT_EQ(mGroupe.GetDevisesSet().GetName(id, storedName).ToUtf8(), "DEV");
    // Five characters were set and four are kept.
    EXPECT_EQ(Str255(stored.symbol).ToUtf8(), "US$$");
}

TEST_F(DeviseDialogTest, TheFixedEuroRatesReplaceTheTypedRate)
{
    struct Case {
        const char* reference;
        const char* typed;
        const char* storedName;
        double rate;
        double base;
    };
    // Between EUR and FRF the typed 2,5 and 3 give way to the fixed rate and a base of 1, with the
    // rate inverted according to which one is the reference. The match is case-sensitive, so "frf"
    // keeps the typed numbers. "EURO" is cut to "EUR", and as EUR is already the reference there,
    // its typed numbers stay as well.
    const Case cases[] = {
        {"EUR", "FRF", "FRF", 1.0 / 6.55957, 1.0}, {"FRF", "EUR", "EUR", 6.55957, 1.0},
        {"EUR", "frf", "frf", 2.5, 3.0},           {"EUR", "EURO", "EUR", 2.5, 3.0},
        {"EUR", "USD", "USD", 2.5, 3.0},
    };
    for (const Case& c : cases) {
        // Not used by name, but it has to exist while the dialog runs: it is what makes
        // c.reference the reference currency.
        MemoryGroupe group(c.reference);
        Devise record;
        Str255 name = P("Nouvelle devise");
        ASSERT_TRUE(Edit(name, record, c.typed, "2,5", "3")) << c.typed;
        EXPECT_EQ(name.ToUtf8(), c.storedName);
        EXPECT_DOUBLE_EQ(record.rate, c.rate) << c.typed;
        EXPECT_DOUBLE_EQ(record.base, c.base) << c.typed;
    }
}

TEST_F(DeviseDialogTest, NumbersLeftAsShownKeepTheirStoredValues)
{
    Devise record;
    // More decimals than the five the field shows, and below it a fraction in a field for whole
    // numbers. Reading the shown text back would lose digits in both.
    record.rate = 0.1524490;
    record.base = 2.75;
    Str255 name = P("USD");
    ASSERT_TRUE(Edit(name, record, "USD", nullptr, nullptr));
    EXPECT_DOUBLE_EQ(record.rate, 0.1524490);
    EXPECT_DOUBLE_EQ(record.base, 2.75);

    ASSERT_TRUE(Edit(name, record, "USD", "0,5", "-1"));
    EXPECT_DOUBLE_EQ(record.rate, 0.5);
    // A negative base is accepted; the value refused is zero.
    EXPECT_DOUBLE_EQ(record.base, -1.0);
}

TEST_F(DeviseDialogTest, ABaseOfZeroOrABlankCodeIsRefused)
{
    struct Case {
        const char* code;
        const char* base;
        std::string message;
    };
    const Case cases[] = {{"USD", "0", "Cette valeur ne peut être nulle."},
                          {"   ", "1", "Cette zone de texte est obligatoire."}};
    for (const Case& c : cases) {
        Devise record;
        record.rate = 3.0;
        const Devise before = record;
        Str255 name = P("USD");
        mServices.ClearCalls();
        mUser.In(1024).Check([=] {
            ActiveWindow().SetControlText(4, c.code);
            ActiveWindow().SetControlText(13, c.base);
        });
        // Escape ends the dialog that the refusal kept open.
        mUser.In(1024).Hit(kOk).Key(port::gui::kKeyEscape);
        EXPECT_FALSE(GetEditDialogServices().EditDevise(name, record, false));
        EXPECT_EQ(name.ToUtf8(), "USD");
        EXPECT_TRUE(SameBytes(record, before));
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].text, c.message);
    }
}

// The rate (five decimals) and the base (a whole number) typed key by key read as every typed
// amount: the person's decimal comma, '.' and blanks grouping thousands; a text they cannot
// read that way is refused with the field's message and the dialog stays, never read as
// another number ("1,17" in the base was 117).
TEST_F(DeviseDialogTest, TypedRateAndBaseReadOneWayOrAreRefused)
{
    // These strings must be declared before the table and stay unchanged, since the table keeps
    // pointers into them.
    const std::string marks =
        "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers.";
    const std::string whole = "Veuillez saisir un nombre entier. " + marks;
    const std::string rate = "Ce nombre est incorrect. " + marks + " Ce champ garde au plus 5 décimale(s).";
    // The typed 12345678901 has 11 digits; with the field's five decimals that makes 16, one over
    // the limit.
    const std::string tooLong =
        "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
    // In both fields a '.' or a blank must be followed by three digits: "1.234" is 1234, while
    // "1.17" and "12 50" are refused. The base takes a comma if only zeros follow, so "2,00" is 2
    // but "1,17" is refused. The rate takes five decimals, so "0,85432" passes and "0,854321" does
    // not.
    const struct {
        int32_t field;
        const char* typed;
        double stored;       // when accepted
        const char* refusal; // the alert, or null
    } cases[] = {
        {13, "1,17", 0, whole.c_str()},    {13, "1.17", 0, whole.c_str()},
        {13, "1-2", 0, whole.c_str()},     {13, "100", 100, nullptr},
        {13, "1.000", 1000, nullptr},      {13, "1 000", 1000, nullptr},
        {13, "2,00", 2, nullptr},          {11, "1,17", 1.17, nullptr},
        {11, "0,85432", 0.85432, nullptr}, {11, "0,854321", 0, rate.c_str()},
        {11, "1.17", 0, rate.c_str()},     {11, "1.234", 1234, nullptr},
        {11, "1.2.3", 0, rate.c_str()},    {11, "12 50", 0, rate.c_str()},
        {11, "1'234", 0, rate.c_str()},    {11, "12345678901", 0, tooLong.c_str()},
    };
    for (const auto& c : cases) {
        Devise record;
        record.rate = 0.5;
        record.base = 1.0;
        Str255 name = P("USD");
        mUser.In(1024)
            .Check([&c] {
                ActiveWindow().SetFocusControl(c.field);
                // Selects the whole text so that the typed keys replace it instead of being added
                // to what is shown.
                ActiveWindow().SetSelection(c.field, 0, -1);
            })
            .Type(c.typed)
            .Hit(kOk);
        if (c.refusal != nullptr)
            mUser.In(1024).Hit(kCancel);
        mServices.ClearCalls();
        const bool stored = GetEditDialogServices().EditDevise(name, record, false);
        const std::vector<CPDialogCall> alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(stored) << c.typed;
            ASSERT_EQ(alerts.size(), 1u) << c.typed;
            EXPECT_EQ(alerts[0].text, c.refusal) << c.typed;
            // Both numbers are checked whichever field was refused, since a refusal must not store
            // the other one either.
            EXPECT_EQ(record.rate, 0.5) << c.typed;
            EXPECT_EQ(record.base, 1.0) << c.typed;
            continue;
        }
        EXPECT_TRUE(stored) << c.typed;
        EXPECT_TRUE(alerts.empty()) << c.typed;
        EXPECT_DOUBLE_EQ(c.field == 11 ? record.rate : record.base, c.stored) << c.typed;
    }
}

}  // namespace devisedialogtest
