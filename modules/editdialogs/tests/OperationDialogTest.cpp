/*
 * Drives the account operation dialog in two ways. Some tests queue a user's steps and let Run
 * play them, then compare the record, the alerts and the questions. Others call LoadRecord and the
 * change handlers directly, with no run, to look at one rule at a time. Runs within a test share
 * one dialog unless it is reset, and recorded service calls pile up until ClearCalls, so expected
 * counts depend on both.
 */
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/VirtualKeys.h"

namespace operationdialogtest {

using namespace editdialogtest;
using namespace operationdialog;

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

int32_t Date(int day, int month, int year)
{
    return MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
}

} // namespace

TEST_F(OperationDialogTest, RowsThatDoNotApplyAreTakenOutOnceAndForAll)
{
    OperationRecord record = NewOperation();
    int32_t width = 0;
    int32_t height = 0;
    mCompte.SetSaisieTVA(true);
    // The size is read while the dialog is open, after the rows that do not apply have been taken
    // out.
    mUser.In(1001).Check([&] { Window().GetClientSize(width, height); }).Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(width, 429);
    EXPECT_EQ(height, 268);
    EXPECT_TRUE(Visible(kTvaAmount));
    EXPECT_FALSE(Visible(44));

    // A second run on the same dialog moves nothing.
    mUser.In(1001).Check([&] { Window().GetClientSize(width, height); }).Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(height, 268);

    // The rows are settled once in a dialog's life, so the new VAT setting needs a new dialog.
    // Without the VAT row the height falls by 30, from 268 to 238, and the width stays.
    mDialog.reset();
    mCompte.SetSaisieTVA(false);
    mUser.In(1001).Check([&] { Window().GetClientSize(width, height); }).Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(width, 429);
    EXPECT_EQ(height, 238);
    EXPECT_FALSE(Visible(kTvaRate));
}

TEST_F(OperationDialogTest, AZeroAmountTextDisablesOkUnlessTheOperationIsNull)
{
    struct Case {
        const char* text;
        bool null;
        bool enabled;
    };
    // The exact text decides, not its value: "0,00" disables OK while "0.00" and "00" leave it
    // enabled. An operation marked fictive is allowed a zero, so there "0,00" passes.
    const Case cases[] = {
        {"", false, false},    {"0", false, false}, {"0,00", false, false},
        {"0.00", false, true}, {"00", false, true}, {"0,00", true, true},
    };
    for (const Case& c : cases) {
        OperationRecord record = NewOperation();
        record.fictive = c.null ? 1 : 0;
        bool ok = false;
        bool split = false;
        // The hit on the amount after SetText gives the dialog its turn to look at the new text
        // before the buttons are read.
        mUser.In(1001)
            .Check([&] { Dialog().AmountItem.SetText(P(c.text)); })
            .Hit(kAmount)
            .Check([&] {
                ok = Enabled(kOk);
                split = Enabled(kSplitButton);
            })
            .Hit(kCancel);
        EXPECT_FALSE(Run(record));
        EXPECT_EQ(ok, c.enabled) << c.text;
        EXPECT_EQ(split, c.enabled) << c.text;
    }
}

TEST_F(OperationDialogTest, AmountsAreStoredSignedByTheSideAndRounded)
{
    struct Case {
        const char* text;
        int16_t side;
        double amount;
    };
    // Side 1 negates what was typed and side 2 keeps it, so "-12,50" on side 1 becomes 12.5. A
    // formula is rounded to the group's two decimals: 1/3 is 0.333..., stored as -0.33.
    const Case cases[] = {
        {"12,50", 1, -12.5}, {"-12,50", 1, 12.5}, {"12,50", 2, 12.5},
        {"0,00", 1, 0.0},    {"1/3", 1, -0.33},   {"10/4", 1, -2.5},
    };
    for (const Case& c : cases) {
        OperationRecord record = NewOperation();
        record.date = StoredDate(Date(10, 4, 2026));
        mUser.In(1001)
            .Check([&] {
                Dialog().AmountItem.SetText(P(c.text));
                Dialog().DepRecItem.SetSelection(c.side);
            })
            .Hit(kOk);
        EXPECT_TRUE(Run(record)) << c.text;
        EXPECT_DOUBLE_EQ(record.amount, c.amount) << c.text;
        // Negating zero gives -0.0, which compares equal to 0.0 and would pass the line above; the
        // sign bit tells them apart.
        EXPECT_FALSE(std::signbit(record.amount) && record.amount == 0.0) << c.text;
        EXPECT_FALSE(mSplitLines);
    }
}

TEST_F(OperationDialogTest, AFormulaErrorSelectsTheFaultAndLeavesTheRecordAlone)
{
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    SetPString(record.label, "Avant");
    const OperationRecord before = record;
    int16_t start = -1;
    int16_t end = -1;
    // The refused OK leaves the dialog open with the fault selected, so the selection has to be
    // read before Cancel closes it.
    mUser.In(1001)
        .Check([&] {
            Dialog().AmountItem.SetText(P("12#"));
            Dialog().LabelItem.SetText(P("Après"));
        })
        .Hit(kOk)
        .Check([&] { Dialog().AmountItem.GetSelection(start, end); })
        .Hit(kCancel);
    EXPECT_FALSE(Run(record));
    // The label was changed as well and was valid by itself. Comparing the whole record shows that
    // a refused amount keeps the other fields from being stored too.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(
        alerts[0].text,
        "«\u00A012#\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin "
        "d'une devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses).");
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kError).empty());
    // The selection must not be empty and must lie within the three characters of "12#".
    EXPECT_LT(start, end);
    EXPECT_LE(end, 3);
}

// The amount typed key by key reads as every typed amount: a lone number (with or without its
// currency) by the decimal comma with '.' and blanks grouping thousands and no more decimals than
// the group keeps; in a formula each number must read so to the value the evaluator gives it.
// A number refused is selected and the alert says what to type, never stored as another amount
// ("1.234" was 1,23 with 1,234 behind); a part the evaluator cannot read is named with what to type.
TEST_F(OperationDialogTest, TypedAmountsReadOneWayOrAreRefused)
{
    const std::string marks = "Ce nombre est incorrect. La virgule marque les décimales ; le point et "
                              "l'espace ne séparent que les milliers.";
    const std::string amount = marks + " Ce champ garde au plus 2 décimale(s).";
    const std::string formulaGroups =
        marks + " Dans une formule, séparez les milliers par une espace, pas par un point.";
    const std::string tooLong =
        "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
    // Builds the alert for a part that cannot be read. The quoted part is set off from the
    // guillemets by no-break spaces, which the exact comparison below requires.
    const auto unread = [](const std::string& part) {
        return "«\u00A0" + part +
               "\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin d'une "
               "devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses).";
    };
    // The account's currency converts an amount written with its sign.
    Devise euro;
    InitDevise(euro);
    mGroupe.GetDevisesSet().ReadRecord(1, euro);
    // The symbol is stored as a single byte; 0x80 is the euro sign in Windows code page 1252. The
    // table types the same sign as UTF-8.
    SetPString(euro.symbol, "\x80");
    mGroupe.GetDevisesSet().WriteRecord(1, euro);
    // Amounts are for side 1, which turns the sign round. "(12,50)" and "12-" read as negative and
    // so end up positive. "12,340" passes because its third decimal is a zero, while "1,234" has
    // three real decimals and is refused. "1.234,5*2" is 1234.5 times 2, stored as -2469, but
    // "1.234*2" is refused because the point alone is ambiguous in a formula.
    const struct {
        const char* typed;
        double amount;     // an expense, when read
        std::string alert; // a number refused
        const char* error; // the start of a formula's error
    } cases[] = {
        {"1.234", -1234, "", nullptr},        {"1 234,50", -1234.5, "", nullptr},
        {"1.234,5", -1234.5, "", nullptr},    {"12,340", -12.34, "", nullptr},
        {"2*1,5", -3, "", nullptr},           {"1.234,5*2", -2469, "", nullptr},
        {"(12,50)", 12.5, "", nullptr},       {"12-", 12, "", nullptr},
        {"12,50 €", -12.5, "", nullptr},      {"1.234 €", -1234, "", nullptr},
        {"1,234", 0, amount, nullptr},        {"12.50", 0, amount, nullptr},
        {"12 50", 0, marks, nullptr},         {"1.2.3", 0, marks, nullptr},
        {"1,234 €", 0, amount, nullptr},      {"12.50 €", 0, amount, nullptr},
        {"2*1.5", 0, marks, nullptr},         {"1.234*2", 0, formulaGroups, nullptr},
        {"12 50+1", 0, marks, nullptr},       {"1234567890123456", 0, tooLong, nullptr},
        {"2*(3", 0, unread("2*(3"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OperationRecord record = NewOperation();
        record.date = StoredDate(Date(10, 4, 2026));
        const OperationRecord before = record;
        const bool read = c.alert.empty() && c.error == nullptr;
        mServices.ClearCalls();
        mUser.In(1001)
            .Check([&] {
                Dialog().DepRecItem.SetSelection(1);
                ActiveWindow().SetFocusControl(kAmount);
                // Selects the whole text, so that the typed keys replace whatever amount the field
                // shows at the start.
                ActiveWindow().SetSelection(kAmount, 0, -1);
            })
            .Type(c.typed)
            .Hit(kOk);
        // Only a refused amount leaves the dialog open for Cancel. After an accepted one, the
        // extra step would have no dialog to act on.
        if (!read)
            mUser.In(1001).Hit(kCancel);
        EXPECT_EQ(Run(record), read);
        const auto errors = mServices.CallsOf(CPDialogCallKind::kError);
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        if (read) {
            EXPECT_DOUBLE_EQ(record.amount, c.amount);
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
        if (c.error != nullptr) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].text.rfind(c.error, 0), 0u) << errors[0].text;
            continue;
        }
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(alerts.size(), 1u);
        // The whole text is compared because the alerts differ in their endings: the limit on
        // decimals, the advice for formulas, or neither.
        EXPECT_EQ(alerts[0].text, c.alert);
    }
}

TEST_F(OperationDialogTest, NulleResetsTheAmountAndStoresZero)
{
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    record.amount = -30.0;
    std::string shown;
    // The record starts at -30, so "0,00" on the screen shows that the button reset the amount. OK
    // then accepts the zero because the operation has become a null one.
    mUser.In(1001).Hit(kNull).Check([&] { shown = TextOf(Dialog().AmountItem); }).Hit(kOk);
    EXPECT_TRUE(Run(record));
    EXPECT_EQ(shown, "0,00");
    EXPECT_EQ(record.amount, 0.0);
    EXPECT_EQ(record.fictive, 1);
}

TEST_F(OperationDialogTest, APointedAmountIsShownFixedAndItsBankDateRequired)
{
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    record.amount = -20.0;
    record.state = kStatePointe;
    bool amountShown = true;
    bool fixedShown = false;
    bool nullEnabled = true;
    std::string fixed;
    // OK is refused because this state needs a bank date and the record has none, so Cancel is
    // needed to end the run.
    mUser.In(1001)
        .Check([&] {
            amountShown = Visible(kAmount);
            fixedShown = Visible(kAmountStatic);
            nullEnabled = Enabled(kNull);
            Str255 text;
            Dialog().AmountStaticItem.GetText(text);
            fixed = text.ToUtf8();
        })
        .Hit(kOk)
        .Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_FALSE(amountShown);
    EXPECT_TRUE(fixedShown);
    EXPECT_FALSE(nullEnabled);
    // The fixed text has no minus sign, as in the edit field; the side tells that -20 is an
    // expense.
    EXPECT_EQ(fixed, "20,00");
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "La date doit être saisie.");
}

TEST_F(OperationDialogTest, AnAmountInAGroupCurrencyKeepsItsOrigin)
{
    Devise dollar;
    InitDevise(dollar);
    SetPString(dollar.symbol, "$");
    Str255 name = P("USD ");
    mGroupe.GetDevisesSet().AddRecord(2, name, dollar, nullptr);
    // The code has four characters, so the three letters are followed by a space, here and in the
    // name of the currency record added above.
    mCompte.SetDeviseCode(FourCharLo("USD "));

    struct Case {
        const char* text;
        double amount;
        double entryAmount;
        uint32_t entryCurrency;
    };
    // Writing the currency sign makes the dialog keep the entry, signed like the amount: -100 in
    // "USD ". A bare number in the same currency leaves the entry amount and its currency at 0.
    const Case cases[] = {
        {"100 $", -100.0, -100.0, FourCharLo("USD ")},
        {"100", -100.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        OperationRecord record = NewOperation();
        record.date = StoredDate(Date(10, 4, 2026));
        mUser.In(1001)
            .Check([&] {
                Dialog().AmountItem.SetText(P(c.text));
                Dialog().DepRecItem.SetSelection(1);
            })
            .Hit(kOk);
        ASSERT_TRUE(Run(record)) << c.text;
        EXPECT_DOUBLE_EQ(record.amount, c.amount) << c.text;
        EXPECT_DOUBLE_EQ(record.entryAmount, c.entryAmount) << c.text;
        EXPECT_EQ(record.entryCurrency, c.entryCurrency) << c.text;
    }
}

TEST_F(OperationDialogTest, TheModeGivesTheBankDateByItsDebitRule)
{
    Mode card;
    card.debit = {1, 2, 5, 25};
    AddMode(1, "Carte", card);
    Mode lateCard;
    lateCard.debit = {1, 2, 31, 25};
    AddMode(2, "Carte fin de mois", lateCard);
    struct Case {
        int16_t mode;
        int32_t date;
        int32_t bankDate;
    };
    // With a cut-off on the 25th, an expense of 10 April falls in the current period and one of 27
    // April in the next. Mode 1 pays on the 5th, hence 5 May and 5 June. Mode 2 pays on day 31,
    // held to the length of the month, hence 30 April and 31 May.
    const Case cases[] = {
        {1, Date(10, 4, 2026), Date(5, 5, 2026)},
        {1, Date(27, 4, 2026), Date(5, 6, 2026)},
        {2, Date(10, 4, 2026), Date(30, 4, 2026)},
        {2, Date(27, 4, 2026), Date(31, 5, 2026)},
    };
    for (const Case& c : cases) {
        OperationRecord record = NewOperation();
        record.amount = -10.0;
        record.state = kStatePrevu;
        record.modeId = c.mode;
        // Loading comes first because UpdateBankDate works from the mode the form shows; no run is
        // needed to test the rule.
        Dialog().LoadRecord(record, false);
        Dialog().UpdateBankDate(c.date);
        EXPECT_TRUE(SameDay(Dialog().BankDateItem.GetDate(), c.bankDate)) << c.date;
    }
}

TEST_F(OperationDialogTest, ACommittedExpenseGetsTheNextChequeOfItsMode)
{
    OperationRecord record = NewChequeOperation(kStateEngage);
    Dialog().LoadRecord(record, false);
    // The number is the book's prefix followed by its first number, 1234, padded to five digits.
    EXPECT_EQ(TextOf(Dialog().NumberItem), "CH01234");

    // Income withdraws the untouched proposal, expense brings it back.
    Dialog().DepRecChanged(1);
    EXPECT_EQ(TextOf(Dialog().NumberItem), "");
    Dialog().DepRecChanged(0);
    EXPECT_EQ(TextOf(Dialog().NumberItem), "CH01234");
    // Back to prévu withdraws it too; a planned operation gets none.
    Dialog().StatusChanged(kStatePrevu);
    EXPECT_EQ(TextOf(Dialog().NumberItem), "");

    Chequier book;
    mCompte.GetChequiersSet().ReadRecord(1, book);
    // The book has 25 cheques, so offset 26 lies past its end. The proposal then keeps the prefix
    // and shows question marks in place of the digits.
    book.nextOffset = 26;
    mCompte.GetChequiersSet().WriteRecord(1, book);
    Dialog().StatusChanged(kStateEngage);
    EXPECT_EQ(TextOf(Dialog().NumberItem), "CH?????");
}

TEST_F(OperationDialogTest, OkAdvancesTheBookOrAsksToUpdateIt)
{
    OperationRecord record = NewChequeOperation(kStateEngage);
    record.date = StoredDate(Date(10, 4, 2026));
    mUser.In(1001).Hit(kOk);
    ASSERT_TRUE(Run(record));
    EXPECT_EQ(Str255(record.noPiece).ToUtf8(), "CH01234");
    Chequier book;
    mCompte.GetChequiersSet().ReadRecord(1, book);
    // The stored number was the one proposed, so the book moves on to its second cheque without
    // asking.
    EXPECT_EQ(book.nextOffset, 2);
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAskYesNo).empty());

    // Emptying the number by its length byte starts the second run without a cheque. A number that
    // does not continue the book is then typed, which makes the dialog ask before it touches the
    // book.
    record.noPiece[0] = 0;
    // The answer has to be waiting before the run, because the question comes up while OK is being
    // handled.
    mServices.AnswerNo();
    mUser.In(1001).Check([&] { Dialog().NumberItem.SetText(P("9999999")); }).Hit(kOk);
    ASSERT_TRUE(Run(record));
    const auto questions = mServices.CallsOf(CPDialogCallKind::kAskYesNo);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Souhaitez-vous mettre à jour le chéquier ?");
}

TEST_F(OperationDialogTest, AnEstimateOnTheLastStatementDayMayMoveAfterIt)
{
    const int32_t lastPointed = Date(15, 4, 2026);
    // This stored operation is what gives the account a last statement day, 15 April.
    Seed("Relevé", -5.0, lastPointed, kStatePointe);
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    record.amount = -10.0;
    record.state = kStateEngage;
    // Without an estimated bank date there is nothing to move: no question.
    mUser.In(1001).Hit(kOk);
    ASSERT_TRUE(Run(record));
    EXPECT_EQ(record.pointedDate, 0);
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAskYesNo).empty());

    // One hour into the statement day, so the estimate counts as falling on that day although its
    // time is later than the statement's.
    record.pointedDate = StoredDate(Date(15, 4, 2026) + 3600);
    mServices.AnswerYes();
    mUser.In(1001).Hit(kOk);
    ASSERT_TRUE(Run(record));
    // Accepting moves the estimate to the following day, 86400 seconds on. The extra hour is gone,
    // since the new date is worked out from the statement day and not from the old estimate.
    EXPECT_EQ(record.pointedDate, lastPointed + 86400);
    const auto questions = mServices.CallsOf(CPDialogCallKind::kAskYesNo);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?");
}

TEST_F(OperationDialogTest, ANewOperationsMonthFollowsTheDateUntilPicked)
{
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    defaults.monthRule = kMonthRulePrevious;
    mCompte.SetDefaultValues(defaults);
    // The rules wrap round the year: the month before 1 is 12 and the month after 12 is 1. A rule
    // of 7 is itself a month and is returned whatever the date's month, here 3.
    EXPECT_EQ(VRLMonthOfRule(kMonthRulePrevious, 1), 12);
    EXPECT_EQ(VRLMonthOfRule(kMonthRuleNext, 12), 1);
    EXPECT_EQ(VRLMonthOfRule(7, 3), 7);

    OperationRecord record = NewOperation();
    record.amount = -10.0;
    int16_t january = 0;
    int16_t afterPick = 0;
    // Hitting the amount leaves the date field, and that is when the month is worked out. 15
    // January gives 12 under the previous-month rule. After March is picked by hand, 15 June would
    // give 5 but the month stays at 3.
    mUser.In(1001)
        .Hit(kDate)
        .Check([&] { Dialog().DateItem.SetDate(Date(15, 1, 2026)); })
        .Hit(kAmount)
        .Check([&] { january = Dialog().MonthItem.GetSelection(); })
        .Choose(kMonth, 3)
        .Hit(kDate)
        .Check([&] { Dialog().DateItem.SetDate(Date(15, 6, 2026)); })
        .Hit(kAmount)
        .Check([&] { afterPick = Dialog().MonthItem.GetSelection(); })
        .Hit(kOk);
    ASSERT_TRUE(Run(record, true));
    EXPECT_EQ(january, 12);
    EXPECT_EQ(afterPick, 3);
    EXPECT_EQ(record.month, 3);

    // An edited operation's month never moves.
    record.month = 4;
    int16_t edited = 0;
    // The same rule would turn September into 8, but the run is not for a new operation, so the
    // loaded month 4 stands.
    mUser.In(1001)
        .Hit(kDate)
        .Check([&] { Dialog().DateItem.SetDate(Date(15, 9, 2026)); })
        .Hit(kAmount)
        .Check([&] { edited = Dialog().MonthItem.GetSelection(); })
        .Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(edited, 4);
}

TEST_F(OperationDialogTest, TheVatAmountFollowsTheAmountAndTheRate)
{
    mCompte.SetSaisieTVA(true);
    const int16_t normal = AddTauxTVA(1, 19.6);
    OperationRecord record = NewOperation();
    record.amount = -119.6;
    Dialog().LoadRecord(record, false);
    // Selecting the rate changes the list and TvaRateChanged does the sum. The amount includes the
    // tax: 119.60 at 19.6 % holds 100 before tax and 19.60 of tax. It is shown without a sign
    // although the operation is an expense.
    Dialog().TvaRateItem.SelectRecord(normal);
    Dialog().TvaRateChanged(normal);
    EXPECT_EQ(TextOf(Dialog().TvaAmountItem), "19,60");

    // An unchanged amount keeps a typed VAT amount.
    Dialog().TvaAmountItem.SetText(P("5,00"));
    Dialog().UpdateTvaAmount();
    EXPECT_EQ(TextOf(Dialog().TvaAmountItem), "5,00");
    // A changed amount does replace the typed 5,00: 239,20 is twice the first amount, so the tax
    // is 39,20.
    Dialog().AmountItem.SetText(P("239,20"));
    Dialog().UpdateTvaAmount();
    EXPECT_EQ(TextOf(Dialog().TvaAmountItem), "39,20");
}

TEST_F(OperationDialogTest, StateAndSideShortcutsSelectWithoutRules)
{
    OperationRecord record = NewChequeOperation(kStatePrevu);
    record.date = StoredDate(Date(10, 4, 2026));
    int16_t state = 0;
    int16_t side = 0;
    std::string number = "?";
    mUser.In(1001)
        .Check([&] {
            uint8_t t = 't';
            uint8_t r = 'R';
            // The answer is false even though the key moves the selection, and upper and lower
            // case work alike: "t" selects state 3 and "R" selects side 2.
            EXPECT_FALSE(Dialog().StatusItem.AcceptKey(0, t));
            EXPECT_FALSE(Dialog().DepRecItem.AcceptKey(0, r));
        })
        .Hit(kAmount)
        .Check([&] {
            state = Dialog().StatusItem.GetSelection();
            side = Dialog().DepRecItem.GetSelection();
            number = TextOf(Dialog().NumberItem);
        })
        .Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(state, 3);
    EXPECT_EQ(side, 2);
    // The mode has a cheque book, yet the two keys leave the number field empty.
    EXPECT_EQ(number, "");

    // Over the two-state list "T" leaves the selection as it was.
    VRLOpStatusComboItem twoStates(&Dialog(), 44, 0, kListTwoStates, 2);
    uint8_t t = 'T';
    EXPECT_FALSE(twoStates.AcceptKey(0, t));
    EXPECT_EQ(twoStates.GetSelection(), 2);
    uint8_t p = 'p';
    EXPECT_FALSE(twoStates.AcceptKey(0, p));
    EXPECT_EQ(twoStates.GetSelection(), 1);
}

TEST_F(OperationDialogTest, TheTitleNamesTheRunAndTheTransfer)
{
    OperationRecord record = NewOperation();
    std::string title;
    mUser.In(1001).Check([&] { title = Dialog().GetTitle().ToUtf8(); }).Hit(kCancel);
    // The two runs differ only in isNew, so that alone must account for the change of title.
    EXPECT_FALSE(Run(record, true));
    EXPECT_EQ(title, "Nouvelle opération");
    mUser.In(1001).Check([&] { title = Dialog().GetTitle().ToUtf8(); }).Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(title, "Modification d'opération");
}

TEST_F(OperationDialogTest, TheLabelIsCutAfterItsVariablesAreExpanded)
{
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    record.amount = -10.0;
    // The variable becomes the account's name, "Courant", so the expanded label would be 95 + 7 =
    // 102 characters and has to be cut to the 99 that the record keeps. Cutting at the end must
    // leave the first 95 as they were.
    const std::string longLabel(95, 'x');
    mUser.In(1001).Check([&] { Dialog().LabelItem.SetText(P(longLabel + "«Compte»")); }).Hit(kOk);
    ASSERT_TRUE(Run(record));
    EXPECT_LE(PStringLength(record.label), 99);
    EXPECT_EQ(Str255(record.label).ToUtf8().substr(0, 95), longLabel);
}

TEST_F(OperationDialogTest, ACancelledPredefinedChoiceLeavesSubOperationsAsTheCallerSaid)
{
    OperationRecord record = NewOperation();
    record.date = StoredDate(Date(10, 4, 2026));
    record.amount = -10.0;
    bool split = true;
    bool ok = false;
    // The choice dialog, 106, opens on top of this one, so its Cancel has to be queued between the
    // two groups of steps for 1001. The buttons are read after control has come back.
    mUser.In(1001)
        .Hit(kPredefinedButton)
        .In(106)
        .Hit(kCancel)
        .In(1001)
        .Check([&] {
            split = Enabled(kSplitButton);
            ok = Enabled(kOk);
        })
        .Hit(kCancel);
    bool splitLines = false;
    bool subOps = false;
    int16_t predefinedForSplits = 0;
    // Called directly because the fixture's Run passes false as second argument, and this test
    // needs true. The split button must then stay disabled after the cancelled choice, with OK
    // still enabled.
    EXPECT_FALSE(Dialog().Run(true, true, 0, record, splitLines, subOps, predefinedForSplits, false));
    EXPECT_FALSE(split);
    EXPECT_TRUE(ok);
}

TEST_F(OperationDialogTest, APredefinedOperationFillsTheFormAndMayBringItsSplitLines)
{
    OpPredefinie predefined;
    InitOpPredefinie(predefined, 0);
    SetPString(predefined.label, P("Loyer «Compte»").View());
    predefined.type = 0;
    // With hasAmount and hasDate at 0, the amount and the date given here are still put into the
    // form.
    predefined.hasAmount = 0;
    SetPString(predefined.amountFormula, "650");
    predefined.hasDate = 0;
    predefined.date = StoredDate(Date(15, 1, 2026));
    predefined.monthRule = kMonthRulePrevious;
    predefined.state = kStateEngage;
    Str255 name = P("Loyer");
    mCompte.GetOpPredsSet().AddRecord(1, name, predefined, nullptr);

    OperationRecord record = NewOperation();
    // OK is the sole step, so what the record receives comes from the predefined operation whose
    // id, 1, is passed to Run.
    mUser.In(1001).Hit(kOk);
    ASSERT_TRUE(Run(record, true, 1));
    // Type 0 makes the formula's 650 an expense. The month is 12 because the previous-month rule
    // is applied to the date in January.
    EXPECT_DOUBLE_EQ(record.amount, -650.0);
    EXPECT_EQ(record.month, 12);
    EXPECT_EQ(record.date, Date(15, 1, 2026));
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_EQ(Str255(record.label).ToUtf8(), "Loyer Courant");
    EXPECT_FALSE(mSplitLines);
}

TEST_F(OperationDialogTest, ABadDateIsRefusedOnLeavingButNotOnCancel)
{
    OperationRecord record = NewOperation();
    record.amount = -10.0;
    // The text has the form of a date but names a day that February lacks. Hitting the amount
    // leaves the field and raises the alert; the Cancel that follows adds no second one.
    mUser.In(1001)
        .Hit(kDate)
        .Check([&] { Dialog().DateItem.SetText(P("31/02/05")); })
        .Hit(kAmount)
        .Hit(kCancel);
    EXPECT_FALSE(Run(record));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "La date est incorrecte.");

    mServices.ClearCalls();
    // Here Cancel comes straight from the date field. The user must be able to give up without
    // first correcting the date.
    mUser.In(1001).Hit(kDate).Check([&] { Dialog().DateItem.SetText(P("31/02/05")); }).Hit(kCancel);
    EXPECT_FALSE(Run(record));
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAlert).empty());
}

TEST_F(OperationDialogTest, ADateWithAnythingLeftOverIsRefusedAndCtrlASelectsTheWholeDate)
{
    constexpr uint16_t kKeyA = 'A';
    constexpr uint16_t kControl = 8;
    // These are a month out of range, a character after a complete date, and a day out of range.
    // Each must be refused whole instead of being read as far as it makes sense.
    for (const char* typed : {"14/127/26", "1/1/2026x", "32/01/26"}) {
        OperationRecord record = NewOperation();
        record.amount = -10.0;
        mServices.ClearCalls();
        // A text the keys cannot make (pasted, say): the field refuses what follows its year.
        mUser.In(1001)
            .Click(kDate)
            .Check([&] { Dialog().DateItem.SetText(P(typed)); })
            .Key(port::gui::kKeyReturn);
        // Return was refused and left the dialog open, so Cancel is what ends the run with false.
        mUser.Hit(kCancel);
        EXPECT_FALSE(Run(record)) << typed;
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << typed;
        EXPECT_EQ(alerts[0].text, "La date est incorrecte.") << typed;
    }
    // Ctrl+A selects the old date (the date item's "A", this year, does not run); typing then
    // replaces it whole.
    OperationRecord record = NewOperation();
    record.amount = -10.0;
    record.date = StoredDate(Date(1, 3, 2025));
    std::string afterSelect;
    // If the old text were not selected as a whole, the typed characters would mix with
    // "01/03/25". Return then accepts the dialog, and the two-digit year 26 is read as 2026.
    mUser.In(1001)
        .Check([] { ActiveWindow().SetFocusControl(kDate); })
        .Key(kKeyA, kControl)
        .Check([&] {
            Str255 text;
            Dialog().DateItem.GetText(text);
            afterSelect = std::string(text.View());
        })
        .Type("14/12/26")
        .Key(port::gui::kKeyReturn);
    ASSERT_TRUE(Run(record, true));
    EXPECT_EQ(afterSelect, "01/03/25");
    EXPECT_TRUE(SameDay(record.date.Stored(), Date(14, 12, 2026)));
}

}  // namespace operationdialogtest
