/*
 * Checks the store's calculations on the small data set that Fill loads, from currency conversion
 * and value dates to period totals and choice lists. Signs come from a record's direction,
 * conversion from its currency, and totals add these signed amounts to the balances kept in the
 * accounts. Records are appended as copies, so a test changes one variable and appends it again to
 * get the next case. Tests that work with local dates fix the time zone first, since their
 * expected values depend on it.
 */
#include "handheld/app/tests/CDazodoDataStoreFixture.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <climits>

namespace {

using StoreCalculs = StoreTest;

TEST_F(StoreCalculs, ConversionsRoundHalfAwayFromZero)
{
    CDazodoDataStore store;
    Fill(store);
    // With the fixture's rates 1 EUR is 2 USD and 1 CHF is 3 EUR, so 600 USD are 100 CHF. The -5
    // USD give -2.5, which goes to -3; a currency code of 0 leaves the amount as it is.
    const struct {
        uint32_t from, to;
        int64_t amount, expected;
    } cases[] = {
        {kUsd, kEur, 10000, 5000},
        {kEur, kChf, 10000, 3333},
        {kUsd, kEur, -5, -3},
        {kUsd, kChf, 600, 100},
        {kEur, kEur, 123, 123},
        {0, kEur, 123, 123},
        {kEur, kUsd, 922337203685477580, 1844674407370955160}, // 128-bit products: no overflow
        {kEur, kUsd, 6000000000000000000, INT64_MAX},          // a result past the range is capped
        {kUsd, kEur, 922337203685477580, 461168601842738790},
    };
    for (const auto& c : cases) {
        int64_t amount = c.amount;
        store.ConvertAmount(c.from, c.to, amount);
        EXPECT_EQ(amount, c.expected) << c.amount;
    }
}

TEST_F(StoreCalculs, SignedAmountsAndRemainder)
{
    CDazodoDataStore store;
    Fill(store);
    DazodoOperation op = Operation(10, 1, 3, 10000, 0);
    EXPECT_EQ(store.SignedAmount(op, 0), -10000);
    op.devise_code = kUsd;
    EXPECT_EQ(store.SignedAmount(op, kEur), -5000);
    op.devise_code = kEur;
    store.AppendRecord(op);
    DazodoSousOperation line;
    line.hdr = {20, kDesktopRecordFlags, 1, 0, {}};
    line.compte_id = 3;
    line.priop_id = 10;
    line.montant = 3000;
    line.recette = 0;
    store.AppendRecord(line);
    line.montant = 1000;
    line.recette = 1; // a line of the other direction adds back
    store.AppendRecord(line);
    line.montant = 500;
    line.hdr.flags |= OHF_DELETED;
    store.AppendRecord(line);
    // Plain assignment also clears the deleted mark of the line before, so only the origin of the
    // id keeps this one out.
    line.hdr.flags = OHF_NEW; // a handheld id 10 is another operation
    store.AppendRecord(line);
    // Minus 10000 for the operation, plus 3000 covered by the expense line, minus 1000 for the
    // income line: -8000.
    EXPECT_EQ(store.OperationRemainder(op, 0), -8000);
    EXPECT_EQ(store.SignedSousOpAmount(store.Data().sousOperations[1], 0), 1000);
}

// Under rule 2 the value date falls on day jour, in the next month if jour lies before limite, and
// one month further once the operation's day is past limite. With 5 and 25, 10 March gives 5 April
// and 28 March gives 5 May; with 25 and 5, 3 March stays in March. Rule 1 adds jour days, rule 0
// keeps the date, and 0xFF writes nothing.
TEST_F(StoreCalculs, ValueDatesFollowTheModeRule)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DazodoMode card;
    // A jour of 0 takes the operation's own day (10 March to 10 April), and day 31 is cut to the
    // month's length (20 January to 28 February).
    const struct {
        uint8_t regle, jour, limite;
        uint32_t date, expected;
    } cases[] = {
        {2, 5, 25, Local(2008, 3, 10), Local(2008, 4, 5)},
        {2, 5, 25, Local(2008, 3, 28), Local(2008, 5, 5)},
        {2, 5, 25, Local(2008, 12, 28), Local(2009, 2, 5)},
        {2, 25, 5, Local(2008, 3, 3), Local(2008, 3, 25)},
        {2, 25, 5, Local(2008, 3, 10), Local(2008, 4, 25)},
        {2, 0, 15, Local(2008, 3, 10), Local(2008, 4, 10)},
        {2, 31, 15, Local(2009, 1, 20), Local(2009, 2, 28)},
        {1, 3, 0, Local(2008, 3, 10), Local(2008, 3, 10) + 3 * 86400},
        {0, 3, 0, Local(2008, 3, 10), Local(2008, 3, 10)},
        {0xFF, 3, 0, Local(2008, 3, 10), 777},
    };
    for (const auto& c : cases) {
        card.regle_credit = c.regle;
        card.jour_credit = c.jour;
        card.limite_credit = c.limite;
        // The debit rule writes nothing, so the call with false below shows that each direction
        // reads its own settings.
        card.regle_debit = 0xFF;
        uint32_t value = 777;
        CDazodoDataStore::ComputeValueDate(c.date, true, card, value);
        EXPECT_EQ(value, c.expected) << int(c.regle) << " " << int(c.jour) << " " << c.date;
        uint32_t untouched = 777;
        CDazodoDataStore::ComputeValueDate(c.date, false, card, untouched);
        EXPECT_EQ(untouched, 777u);
    }
}

TEST_F(StoreCalculs, AmountTexts)
{
    CDazodoDataStore store;
    // Digits beyond the asked decimals are cut, not rounded: 12,345 gives 1234. A missing whole
    // part counts as 0, and a negative text gives 0.
    const struct {
        const char* text;
        int64_t amount;
    } parses[] = {{"12,5", 1250}, {"12,345", 1234}, {",5", 50},   {"-3", 0},
                  {"", 0},        {"7", 700},       {"3,07", 307}};
    for (const auto& p : parses) {
        int64_t amount = -1;
        store.TextToAmount(p.text, amount, 2);
        EXPECT_EQ(amount, p.amount) << p.text;
    }
    EXPECT_EQ(CDazodoDataStore::ParseDigits("123abc"), 123u);
    // Too long a run of digits stops at a value that still fits 64 unsigned bits instead of
    // wrapping round.
    EXPECT_EQ(CDazodoDataStore::ParseDigits("99999999999999999999999"), 9999999999999999999u);

    // Amounts under one unit need leading zeros and their own sign, since -5 / 100 is 0 and loses
    // the minus. INT64_MIN has no positive counterpart in 64 signed bits, so plain negation cannot
    // yield its digits.
    const struct {
        int64_t amount;
        int decimals;
        const char* text;
    } formats[] = {{-1250, 2, "-12,50"}, {5, 2, "0,05"}, {-5, 2, "-0,05"},
                   {0, 2, "0,00"},       {42, 0, "42"},  {INT64_MIN, 2, "-92233720368547758,08"}};
    for (const auto& f : formats) {
        std::string text;
        store.AmountToText(text, f.amount, f.decimals);
        EXPECT_EQ(text, f.text);
    }
}

TEST_F(StoreCalculs, MonthsAndBudgetMonths)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // A budget month is a bare number, so its year comes from the operation's date: month 12 on a
    // January 2008 operation means December 2007, one month back, and not December 2008.
    EXPECT_EQ(CDazodoDataStore::IsBudgetMonthInPeriod(12, Local(2008, 1, 15), Local(2007, 12, 1, 0),
                                                      Local(2008, 1, 1, 0)),
              1);
    EXPECT_EQ(CDazodoDataStore::IsBudgetMonthInPeriod(12, Local(2008, 1, 15), Local(2008, 12, 1, 0),
                                                      Local(2009, 1, 1, 0)),
              0);
    EXPECT_EQ(CDazodoDataStore::IsBudgetMonthInPeriod(7, Local(2008, 1, 15), Local(2008, 7, 1, 0),
                                                      Local(2008, 8, 1, 0)),
              1);
    // The zone's clocks go forward on 30 March 2008, so the first of the month has another UTC
    // offset than the end of that day; whole days of 86400 seconds would miss midnight by an hour.
    EXPECT_EQ(CDazodoDataStore::FirstDayOfMonth(Local(2008, 3, 30)), Local(2008, 3, 1, 0));
    EXPECT_EQ(CDazodoDataStore::FirstDayOfNextMonth(Local(2008, 12, 30)), Local(2009, 1, 1, 0));
    EXPECT_EQ(CDazodoDataStore::FirstDayOfPreviousMonth(Local(2008, 1, 30)), Local(2007, 12, 1, 0));
    EXPECT_EQ(CDazodoDataStore::StartOfDay(Local(2008, 3, 30)), Local(2008, 3, 30, 0));
    EXPECT_EQ(CDazodoDataStore::DaysInMonth(2, 2008), 29);
    EXPECT_EQ(CDazodoDataStore::DaysInMonth(2, 2009), 28);
    EXPECT_EQ(CDazodoDataStore::DaysInMonth(11, 2009), 30);
}

TEST_F(StoreCalculs, PeriodTotalsByStateAndValueDate)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    CDazodoDataStore store;
    Fill(store);
    DazodoCompte& courant = store.Data().comptes[0];
    courant.solde_pointe = 100;
    courant.solde_reel = 200;
    courant.solde_final = 300;
    // Dated in April but valued in May, so the choice between the two dates decides which month it
    // counts in.
    DazodoOperation april = Operation(10, 1, 3, 1000, 0);
    april.date = Local(2008, 4, 30);
    april.date_valeur = Local(2008, 5, 2);
    april.etat = kEtatPointe;
    store.AppendRecord(april);
    DazodoOperation may = Operation(11, 1, 4, 500, 1);
    may.date = may.date_valeur = Local(2008, 5, 10);
    may.etat = kEtatPrevu;
    store.AppendRecord(may);
    DazodoOperation deleted = may;
    deleted.hdr.flags |= OHF_DELETED;
    store.AppendRecord(deleted);

    int64_t pointe, reel, final, dep, rec, total;
    store.ComputePeriodTotals(Local(2008, 4, 15), 0, 0, &pointe, &reel, &final, &dep, &rec, &total);
    EXPECT_EQ(pointe, 100 - 1000);
    EXPECT_EQ(final, 300 - 1000);
    EXPECT_EQ(dep, -1000);
    EXPECT_EQ(total, -1000);

    store.Global().useDateValeur = 1;
    // Outputs that are not wanted may be null. By value date the 1000 belongs to May, so April's
    // expenses fall to 0.
    store.ComputePeriodTotals(Local(2008, 4, 15), 0, 0, nullptr, nullptr, nullptr, &dep, nullptr, nullptr);
    EXPECT_EQ(dep, 0);
    store.ComputePeriodTotals(Local(2008, 5, 15), 0, 0, &pointe, &reel, &final, &dep, &rec, &total);
    EXPECT_EQ(dep, -1000);
    EXPECT_EQ(rec, 500);
    // The planned income reaches the final balance but not this one: reel is 200 - 1000 = -800,
    // final is 300 - 1000 + 500 = -200.
    EXPECT_EQ(reel, 200 - 1000);
    EXPECT_EQ(final, 300 - 1000 + 500);

    store.Global().options = kOptionCountPointe; // planned operations left out of the month totals
    // Limited to account 4, whose one live operation is the planned income: the option drops it
    // from the month's income but not from the final balance.
    store.ComputePeriodTotals(Local(2008, 5, 15), 4, 1, nullptr, nullptr, &final, &dep, &rec, nullptr);
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(final, 500);
}

TEST_F(StoreCalculs, ChoiceLists)
{
    CDazodoDataStore store;
    Fill(store);
    ChoiceList list;
    store.FillChoiceList(kKindDevise, list, 1, false);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].text, "EUR");
    EXPECT_EQ(list.entries[2].text, "CHF");
    EXPECT_EQ(list.selection, 1);

    store.FillChoiceList(kKindCompte, list, 0, true);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].text, "Tous les comptes");
    EXPECT_EQ(list.entries[2].itemData, 1);

    for (uint32_t compte : {3u, 4u}) {
        DazodoPredefinie p;
        p.op.hdr.groupe_id = 1;
        p.op.compte_id = compte;
        SetDazodoText(p.nom, "Loyer");
        store.AppendRecord(p);
    }
    DazodoPredefinie other;
    other.op.hdr.groupe_id = 1;
    SetDazodoText(other.nom, "Salaire");
    store.AppendRecord(other);
    store.FillChoiceList(kKindCompte, list, 0, false);
    // Two accounts, a separator, then three predefined operations from row 3 on. The two named
    // Loyer carry their account's name; Salaire, for which no account is set, stands alone.
    ASSERT_EQ(list.entries.size(), 6u);
    EXPECT_EQ(list.entries[2].text, std::string(11, '\x97'));
    EXPECT_EQ(list.firstPredefinie, 3);
    EXPECT_EQ(list.entries[3].text, "Loyer (Courant)");
    EXPECT_EQ(list.entries[4].text, "Loyer (Livret)");
    EXPECT_EQ(list.entries[5].text, "Salaire");

    DazodoCategorie cat;
    cat.hdr.groupe_id = 1;
    cat.compte_id = 3;
    SetDazodoText(cat.nom, "Loisirs");
    store.AppendRecord(cat);
    cat.compte_id = 4;
    store.AppendRecord(cat);
    cat.compte_id = 0;
    SetDazodoText(cat.nom, "Imp\xF4ts");
    store.AppendRecord(cat);
    store.FillChoiceList(kKindCategorie, list, 0, false);
    ASSERT_EQ(list.entries.size(), 2u);
    // The literal is split because the f after the escape is a hexadecimal digit and would
    // otherwise become part of it.
    EXPECT_EQ(list.entries[0].text, "Non d\xE9"
                                    "finie");
    EXPECT_EQ(list.entries[1].itemData, 0);

    store.ResetSearchCriteria();
    store.FillSearchChoiceList(kKindCategorie, list, 0);
    ASSERT_EQ(list.entries.size(), 3u); // the group's own categories when no account is chosen
    EXPECT_EQ(list.entries[2].text, "Imp\xF4ts");
    DazodoAffectation aff;
    aff.hdr.groupe_id = 1;
    SetDazodoText(aff.nom, "Maison");
    for (uint32_t compte : {3u, 4u}) {
        aff.compte_id = compte;
        store.AppendRecord(aff);
    }
    store.FillSearchChoiceList(kKindAffectation, list, 0);
    ASSERT_EQ(list.entries.size(), 3u); // a name already listed is not repeated
    EXPECT_EQ(list.entries[0].text, "Toutes");
    // Choice 0 stands for all accounts, so 2 is account 4, and itemData 1 is the position of its
    // Loisirs among the stored categories.
    store.Criteria().critCompte = 2;
    store.FillSearchChoiceList(kKindCategorie, list, 0);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[2].itemData, 1);
    EXPECT_EQ(store.Criteria().criteriaFlags, SCF_PREVU | SCF_ENGAGE | SCF_POINTE);
}

} // namespace
