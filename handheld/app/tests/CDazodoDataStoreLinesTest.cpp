/*
 * Checks the lists the store computes for its register, balances, analysis, detail, objectives and
 * search results. Each test appends a few operations to the filled store, sets the period or
 * filters in Global(), calls a Fill method and reads the lines it put in the vector. Lines point
 * back to records by index, and a negative index marks a line that stands for no record, such as a
 * total. Settings and records carry over from step to step inside a test, so the order of its
 * steps matters.
 */
#include "handheld/app/tests/CDazodoDataStoreFixture.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <ctime>

namespace {

class StoreLines : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Fill(store);
        // March 2007 is the month under test unless a test moves it; any day of the month would
        // select it.
        store.Global().periodDate = Local(2007, 3, 10);
    }
    // Dates the operation and its value date alike, on account 3 unless told otherwise. The
    // reference is to the last element of operations, so callers use it before they append another
    // operation, which may move the elements.
    DazodoOperation& Add(uint32_t id, uint64_t montant, uint8_t recette, uint8_t etat, uint32_t date,
                         uint32_t compte = 3)
    {
        DazodoOperation op = Operation(id, 1, compte, montant, recette);
        op.etat = etat;
        op.date = op.date_valeur = date;
        // The budget month is March whatever the date, so a test that wants another one sets mois
        // afterwards.
        op.mois = uint8_t(3);
        store.AppendRecord(op);
        return store.Data().operations.back();
    }
    DazodoCategorie& AddCategorie(uint32_t id, uint32_t compte, const char* nom, uint8_t type,
                                  uint64_t objectif = 0)
    {
        DazodoCategorie c;
        c.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        c.compte_id = compte;
        c.type = type;
        c.objectif = objectif;
        SetDazodoText(c.nom, nom);
        store.AppendRecord(c);
        return store.Data().categories.back();
    }
    // Operations join this card through mode_id 60. Those not yet ticked then count in the encours
    // balance as well as in the réel one.
    void AddDeferredCard()
    {
        DazodoMode card;
        card.hdr = {60, kDesktopRecordFlags, 1, 0, {}};
        card.compte_id = 3;
        card.type = 2;
        card.regle_debit = kRegleDiffere;
        store.AppendRecord(card);
    }

    CDazodoDataStore store;
};

TEST_F(StoreLines, RegisterFiltersMonthsAndBalanceKinds)
{
    // In this zone the clocks go forward on 25 March 2007, so the month starts and ends at
    // different offsets from UTC. Operations 3 and 4, at 23:00 on 31 March and 00:00 on 1 April,
    // sit on either side of the month's end.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    AddDeferredCard();
    Add(1, 100, 0, kEtatPrevu, Local(2007, 3, 5));
    Add(2, 200, 0, kEtatEngage, Local(2007, 2, 20)).mode_id = 60;
    Add(3, 300, 1, kEtatPointe, Local(2007, 3, 31, 23));
    Add(4, 400, 0, kEtatEngage, Local(2007, 4, 1, 0));
    Add(5, 500, 0, kEtatEngage, Local(2007, 3, 6)).hdr.flags |= OHF_DELETED;
    DazodoOperation& valued = Add(6, 600, 0, kEtatEngage, Local(2007, 1, 30));
    valued.date_valeur = Local(2007, 2, 2);
    store.Data().comptes[0].solde_reel = 1000;
    store.Data().comptes[1].solde_reel = 50;

    std::vector<RegisterLine> lines;
    // Turns lines into operation ids, with 0 for a line without an operation.
    auto ids = [&] {
        std::vector<uint32_t> out;
        for (const RegisterLine& l : lines)
            out.push_back(l.operationIndex < 0 ? 0
                                               : store.Data().operations[size_t(l.operationIndex)].hdr.id);
        return out;
    };
    // -1 lists the month itself: operation 2 is in February, 4 in April, 6 in January, and 5 is
    // deleted.
    store.FillRegisterLines(-1, lines);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(lines[0].montant, -100);
    EXPECT_EQ(lines[1].etat, kEtatPointe);
    store.Global().options = 0;
    store.FillRegisterLines(-1, lines);
    EXPECT_TRUE(lines.empty());

    // The value date places an operation in the month it is valued.
    store.Global().options = kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    store.Global().periodDate = Local(2007, 2, 10);
    store.Global().useDateValeur = 1;
    store.FillRegisterLines(-1, lines);
    // Lines keep the order of the records: operation 6, valued 2 February, comes after operation 2
    // of 20 February.
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 6}));
    store.Global().useDateValeur = 0;

    // Réel up to the end of March whatever the filters, after the stored balances.
    store.Global().periodDate = Local(2007, 3, 10);
    store.Global().options = 0;
    // The numbers 0 to 3 choose banque, réel, final and encours, as in BalanceLine::Kind. Réel
    // leaves out operation 1, which is only prévu, and opens with a line of index -2 holding 1000
    // + 50.
    store.FillRegisterLines(1, lines);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{0, 2, 3, 6}));
    EXPECT_EQ(lines[0].operationIndex, -2);
    EXPECT_EQ(lines[0].montant, 1050);
    // Encours holds just the unticked card operation and has no opening balance line.
    store.FillRegisterLines(3, lines);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2}));
    // The choice counts accounts from 1, since 0 means all of them: 2 is the account with id 4,
    // whose stored balance is 50.
    store.Global().compteChoice = 2;
    store.FillRegisterLines(1, lines);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(lines[0].montant, 50);

    // Ticking sets pointé with the chosen value date, once.
    EXPECT_TRUE(store.TickOperation(1, Local(2007, 3, 5)));
    EXPECT_EQ(store.Data().operations[1].etat, kEtatPointe);
    EXPECT_EQ(store.Data().operations[1].date_valeur, Local(2007, 3, 5));
    EXPECT_TRUE(store.Data().operations[1].hdr.flags & OHF_MODIFIED);
    EXPECT_FALSE(store.TickOperation(1, Local(2007, 3, 9)));
    EXPECT_EQ(store.Data().operations[1].date_valeur, Local(2007, 3, 5));

    // The month picker's arrows carry the year.
    store.Global().periodDate = Local(2007, 12, 1, 0);
    // A jump of eleven months inside one year is taken as one step over the year's end: from
    // December 2007, January 2007 becomes January 2008.
    EXPECT_EQ(store.PickedMonth(Local(2007, 1, 1, 0)), Local(2008, 1, 1, 0));
    store.Global().periodDate = Local(2008, 1, 1, 0);
    EXPECT_EQ(store.PickedMonth(Local(2008, 12, 1, 0)), Local(2007, 12, 1, 0));
    EXPECT_EQ(store.PickedMonth(Local(2008, 2, 1, 0)), Local(2008, 2, 1, 0));
}

// For account 3, banque is the stored 5 plus the ticked 400, so 405. Réel starts from solde_reel,
// here 0, and gives 400 - 200 = 200; final also takes the prévu 100 and gives 100. The April and
// deleted operations count nowhere.
TEST_F(StoreLines, BalancesByStateUpToTheMonthEnd)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    AddDeferredCard();
    Add(1, 100, 0, kEtatPrevu, Local(2007, 3, 31, 23));
    Add(2, 200, 0, kEtatEngage, Local(2007, 3, 3)).mode_id = 60;
    Add(3, 400, 1, kEtatPointe, Local(2007, 3, 2));
    Add(4, 800, 0, kEtatPointe, Local(2007, 4, 1, 0));
    Add(5, 1600, 0, kEtatPointe, Local(2007, 3, 2)).hdr.flags |= OHF_DELETED;
    Add(6, 10, 1, kEtatPointe, Local(2007, 3, 2), 4);
    store.Data().comptes[0].solde_pointe = 5;

    std::vector<BalanceLine> lines;
    store.FillBalanceLines(lines);
    // One line for each of the two accounts of the selected group, then the total; account 5
    // belongs to group 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].compteIndex, 0);
    EXPECT_EQ(lines[0].banque, 405);
    EXPECT_EQ(lines[0].reel, 200);
    EXPECT_EQ(lines[0].final, 100);
    EXPECT_EQ(lines[0].encours, -200);
    EXPECT_EQ(lines[2].compteIndex, -1);
    // 405 from account 3 and 10 from account 4.
    EXPECT_EQ(lines[2].Kind(0), 415);
    EXPECT_EQ(lines[2].Kind(3), -200);
    // A kind outside 0 to 3 answers 0.
    EXPECT_EQ(lines[2].Kind(7), 0);
    // Ticking moves the 200 out of encours and into banque: 405 - 200 = 205.
    store.TickOperation(1, Local(2007, 3, 4));
    store.FillBalanceLines(lines);
    EXPECT_EQ(lines[0].encours, 0);
    EXPECT_EQ(lines[0].banque, 205);
}

TEST_F(StoreLines, AnalysisAndDetailShares)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    std::vector<AnalysisLine> lines;
    store.FillAnalysisLines(lines);
    ASSERT_EQ(lines.size(), 2u); // "Non définie" and the total
    EXPECT_EQ(lines[0].categorieIndex, -1);
    EXPECT_EQ(lines[1].categorieIndex, -2);

    // Category 31 belongs to account 3 but shares its name with the general category 30, so it
    // gets no line and its amounts go to the line of 30.
    AddCategorie(30, 0, "Courses", 0);
    AddCategorie(31, 3, "Courses", 0);
    AddCategorie(32, 0, "Salaire", 1);
    // Budget month: mois 2 dated in March counts in February; 20 December with mois 1 counts
    // in the next January.
    Add(1, 3360, 0, kEtatEngage, Local(2007, 3, 5)).categorie_id = 31;
    Add(2, 6640, 0, kEtatEngage, Local(2007, 3, 6));
    DazodoOperation& feb = Add(3, 999, 0, kEtatEngage, Local(2007, 3, 7));
    feb.mois = 2;
    DazodoOperation& dec = Add(4, 777, 0, kEtatEngage, Local(2006, 12, 20));
    dec.mois = 1;
    store.Global().periodDate = Local(2007, 1, 10);
    store.FillAnalysisLines(lines);
    // Courses, Salaire, "Non définie" and the total.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].montant, -777); // "Non définie"
    store.Global().periodDate = Local(2007, 3, 10);
    store.FillAnalysisLines(lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].montant, -3360); // by name over the account's own "Courses"
    // 3360 of 10000 is 33.6 percent, rounded to 34. Both amounts are negative, so the share is
    // positive.
    EXPECT_EQ(lines[0].pourcent, 34);
    EXPECT_EQ(lines[2].montant, -6640);
    EXPECT_EQ(lines[3].montant, -10000);

    std::vector<DetailLine> detail;
    // The first argument is a category index, and -1 asks for the operations without a category.
    // Index 0 is category 30, which again takes operation 1 by name.
    store.FillDetailLines(0, detail);
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0].pourcent, 100);
    store.Global().periodDate = Local(2007, 3, 10);
    store.FillDetailLines(-1, detail);
    ASSERT_EQ(detail.size(), 2u); // operation 2 and the total
    EXPECT_EQ(detail[0].operationIndex, 1);

    // A split operation of 100 with lines of 60 and 30: two lines and a complement of 10.
    DazodoOperation& split = store.Data().operations[1];
    split.montant = 10000;
    split.nbsousop = 2;
    for (uint16_t n = 1; n <= 2; ++n) {
        DazodoSousOperation line;
        line.hdr = {uint32_t(40 + n), kDesktopRecordFlags, 1, 0, {}};
        // Lines are tied to their operation by id, not by index: id 2 is operations[1].
        line.priop_id = 2;
        line.compte_id = 3;
        line.montant = n == 1 ? 6000 : 3000;
        line.mois = 3;
        line.devise_code = kEur;
        store.AppendRecord(line);
    }
    store.FillDetailLines(-1, detail);
    ASSERT_EQ(detail.size(), 4u);
    // The complement, 10000 - 6000 - 3000 = 1000, comes before the split lines, and the total
    // still equals the whole operation.
    EXPECT_EQ(detail[0].kind, 2);
    EXPECT_EQ(detail[0].montant, -1000);
    EXPECT_EQ(detail[1].kind, 1);
    EXPECT_EQ(detail[1].sousopIndex, 0);
    EXPECT_EQ(detail[3].montant, -10000);
    EXPECT_EQ(detail[1].pourcent, 60);
}

// The total is 3360 - 13360 = -10000, so the receipt's share is -33.6 percent. In tenths, -336 + 5
// = -331 truncates to -33 in the analysis, while the detail rounds away from zero to -34. A single
// shared rounding would break one of the two.
TEST_F(StoreLines, NegativeSharesRoundDifferentlyInAnalysisAndDetail)
{
    AddCategorie(30, 0, "Remboursements", 0);
    AddCategorie(31, 3, "Remboursements", 0);
    Add(1, 3360, 1, kEtatEngage, Local(2007, 3, 5)).categorie_id = 31;
    Add(2, 13360, 0, kEtatEngage, Local(2007, 3, 6));
    std::vector<AnalysisLine> lines;
    store.FillAnalysisLines(lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pourcent, -33); // +5 then truncated
    std::vector<DetailLine> detail;
    store.Data().operations[0].categorie_id = 0; // both without category in the detail
    store.FillDetailLines(-1, detail);
    ASSERT_EQ(detail.size(), 3u);
    EXPECT_EQ(detail[0].pourcent, -34); // 3360 of -10000
    EXPECT_EQ(detail[1].pourcent, 134);
}

// An objective is stored unsigned and takes its sign from the category type: 20000 becomes -20000
// for an expense. The percentage is realised over objective, 15000 of 20000 being 75.
TEST_F(StoreLines, ObjectivesAgainstRealised)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    AddCategorie(30, 0, "Courses", 0, 20000);
    AddCategorie(31, 3, "Courses", 0, 0);
    AddCategorie(32, 0, "Salaire", 1, 100000);
    AddCategorie(33, 0, "Sans objectif", 0, 0);
    Add(1, 15000, 0, kEtatEngage, Local(2007, 3, 5)).categorie_id = 31;
    Add(2, 120000, 1, kEtatEngage, Local(2007, 3, 6)).categorie_id = 32;
    std::vector<ObjectiveLine> lines;
    store.FillObjectiveLines(lines);
    // "Sans objectif" has neither an objective nor an operation and gets no line. The last line is
    // the total, 100000 - 20000 = 80000.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].objectif, -20000);
    EXPECT_EQ(lines[0].realise, -15000);
    EXPECT_EQ(lines[0].pourcent, 75);
    EXPECT_EQ(lines[1].pourcent, 120);
    EXPECT_EQ(lines[2].categorieIndex, -1);
    EXPECT_EQ(lines[2].objectif, 80000);
}

// The total is -1000 - 3000 + 2000 = -2000, and each share is taken against it: -3000 gives 150,
// the receipt of 2000 gives -100, and -1000 gives 50. Shares can pass 100 or be negative, yet they
// add up to 100.
TEST_F(StoreLines, SearchResultsAndDetailShares)
{
    Add(1, 1000, 0, kEtatEngage, Local(2007, 3, 7));
    Add(2, 3000, 0, kEtatEngage, Local(2007, 3, 5));
    Add(3, 2000, 1, kEtatEngage, Local(2007, 3, 6));
    store.ResetSearchCriteria();
    std::vector<ResultLine> results;
    store.FillResultLines(results);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[3].montant, -2000);
    std::vector<DetailLine> detail;
    store.FillResultDetailLines(detail);
    ASSERT_EQ(detail.size(), 4u);
    // By date: 5, 6, 7 March.
    EXPECT_EQ(detail[0].montant, -3000);
    EXPECT_EQ(detail[0].pourcent, 150);
    EXPECT_EQ(detail[1].montant, 2000);
    EXPECT_EQ(detail[1].pourcent, -100);
    EXPECT_EQ(detail[2].pourcent, 50);
    EXPECT_EQ(detail[3].pourcent, 100);
    EXPECT_EQ(detail[3].operationIndex, -1);
}

TEST_F(StoreLines, DamagedAmountsSaturateTheTotalsInsteadOfWrapping)
{
    // Two receipts at the top of the 64-bit range and one beyond it, as a damaged file holds them.
    constexpr uint64_t kHuge = uint64_t(INT64_MAX);
    Add(1, kHuge, 1, kEtatEngage, Local(2007, 3, 5));
    Add(2, kHuge, 1, kEtatEngage, Local(2007, 3, 6));
    Add(3, UINT64_MAX, 1, kEtatEngage, Local(2007, 3, 7));
    Add(4, UINT64_MAX, 0, kEtatEngage, Local(2007, 3, 8), 4);

    std::vector<BalanceLine> balances;
    store.FillBalanceLines(balances);
    ASSERT_FALSE(balances.empty());
    EXPECT_EQ(balances[0].reel, INT64_MAX);
    // An expense beyond the range is held at -INT64_MAX, not INT64_MIN; otherwise this sum would
    // be -1.
    EXPECT_EQ(balances.back().reel, 0); // the largest receipt and the largest expense
    EXPECT_GT(balances[0].final, 0);

    std::vector<RegisterLine> lines;
    store.FillRegisterLines(1, lines);
    // INT64_MIN has no positive counterpart in 64 bits, so changing its sign would overflow.
    for (const RegisterLine& l : lines)
        EXPECT_NE(l.montant, INT64_MIN);
    std::vector<ResultLine> results;
    store.ResetSearchCriteria();
    store.FillResultLines(results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().montant, 0);
    std::vector<DetailLine> detail;
    store.FillResultDetailLines(detail);
    // The total is 0 here, so no ordinary share of it exists; the percentages must still stay
    // between -100 and 100.
    for (const DetailLine& d : detail)
        EXPECT_LE(std::abs(int64_t(d.pourcent)), 100) << d.montant;
}

} // namespace
