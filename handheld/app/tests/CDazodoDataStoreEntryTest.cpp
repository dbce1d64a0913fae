/*
 * Checks how the edited entry becomes stored records and how stored records are found again. The
 * entry and its split items hold list positions; a commit turns them into an operation, its lines
 * and, for a transfer, a counterpart, with ids taken in sequence from the store's next id, and a
 * load goes the other way. Derived fixtures reuse the same accounts and categories for the search,
 * which prepares a run from the criteria and then matches records, and for the scan that offers
 * planned operations once due. Deleted records stay in place with a flag, so indexes into the
 * store keep their meaning.
 */
#include "handheld/app/tests/CDazodoDataStoreFixture.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <cstring>
#include <ctime>

namespace {

// Tests start from the filled store with new ids counted from 100, which makes the id of a new
// record predictable. Position 0 in the entry's category, affectation and mode lists means none,
// so position 1 is the account's first record; account positions have no such row, and 0 is
// account 3.
class StoreEntry : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Fill(store);
        store.Global().nextId = 100;
        // Account 3 has categories "Loisirs" (30) and "Courses" (31) and affectation "Maison" (40);
        // account 4 has "Courses" (32).
        store.AppendRecord(Categorie(30, 3, "Loisirs"));
        store.AppendRecord(Categorie(31, 3, "Courses"));
        // The lower-case initial sets it apart from record 31: a change of account, which compares
        // names exactly, does not pair the two, while the search, which ignores case, finds both.
        store.AppendRecord(Categorie(32, 4, "courses"));
        DazodoAffectation a;
        a.hdr = {40, kDesktopRecordFlags, 1, 0, {}};
        a.compte_id = 3;
        SetDazodoText(a.nom, "Maison");
        store.AppendRecord(a);
    }
    static DazodoCategorie Categorie(uint32_t id, uint32_t compte, const char* nom)
    {
        DazodoCategorie c;
        c.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        c.compte_id = compte;
        SetDazodoText(c.nom, nom);
        return c;
    }
    // A new entry in account 3: amount, expense, first currency.
    void NewEntry(int64_t amount, int recette = 0)
    {
        SaisieEntry& e = store.Entry();
        e = SaisieEntry{};
        e.montant = amount;
        e.recette = int16_t(recette);
        e.etat = kEtatEngage;
        e.date = e.dateValeur = Local(2007, 3, 10);
        // Months count from 0 in the entry and from 1 in the record, so this 2 is stored as 3.
        e.mois = 2;
        SetDazodoText(e.libelle, "Courses");
        // Chosen items left from an earlier entry would be written as lines of the next new
        // operation.
        store.SplitItems().clear();
    }
    // Copies the current entry, so that must be set up first: its account and affectation, for
    // example, carry over, while amount, direction and category are replaced. Line numbers start
    // at 1.
    SaisieSplitItem Item(int64_t amount, int recette, uint32_t numero, bool chosen, int categorie = 0)
    {
        SaisieSplitItem item;
        item.entry = store.Entry();
        item.entry.montant = amount;
        item.entry.recette = int16_t(recette);
        item.entry.categoriePos = int16_t(categorie);
        item.numero_sousop = numero;
        item.chosen = chosen ? 1 : 0;
        return item;
    }

    CDazodoDataStore store;
};

TEST_F(StoreEntry, NewOperationWithSplitLinesWritesOnlyChosenLines)
{
    NewEntry(10000);
    store.Entry().categoriePos = 2;
    // The two chosen items make up the 10000; the third is not chosen, so it gets neither a record
    // nor an id.
    store.SplitItems() = {Item(3000, 0, 1, true, 1), Item(7000, 0, 2, true), Item(500, 0, 3, false)};
    // Index -1 asks for a new operation. It takes id 100 and its two lines take 101 and 102, which
    // leaves 103 as the next id.
    const int index = store.CommitOperation(-1, 77);
    const auto& d = store.Data();
    ASSERT_EQ(d.operations.size(), 1u);
    const DazodoOperation& op = d.operations[size_t(index)];
    EXPECT_EQ(op.hdr.id, 100u);
    EXPECT_EQ(op.hdr.flags & (OHF_NEW | OHF_MODIFIED | OHF_IDD_GROUPE),
              OHF_NEW | OHF_MODIFIED | OHF_IDD_GROUPE);
    EXPECT_EQ(op.nbsousop, 2u);
    EXPECT_EQ(op.categorie_id, 31u);
    EXPECT_EQ(op.mois, 3);
    EXPECT_EQ(op.compte_id, 3u);
    ASSERT_EQ(d.sousOperations.size(), 2u);
    for (uint16_t i = 0; i < 2; ++i) {
        const DazodoSousOperation& line = d.sousOperations[i];
        EXPECT_EQ(line.hdr.id, 101u + i);
        EXPECT_EQ(line.priop_id, 100u);
        EXPECT_EQ(line.numero_sousop, i + 1);
        // OHF_IDD_PRIOP is in the mask but not in the expected value: the parent was itself
        // created with OHF_NEW, while a line added under a desktop operation does carry the flag.
        EXPECT_EQ(line.hdr.flags & (OHF_NEW | OHF_MODIFIED | OHF_IDD_PRIOP), OHF_NEW | OHF_MODIFIED);
    }
    EXPECT_EQ(d.sousOperations[0].categorie_id, 30u);
    EXPECT_EQ(d.sousOperations[1].categorie_id, 0u);
    EXPECT_EQ(d.sousOperations[1].montant, 7000u);
    EXPECT_TRUE(store.SplitItems().empty());
    EXPECT_EQ(store.Global().nextId, 103u);
    EXPECT_TRUE(store.dirty);

    // The saved file reads back the same records.
    WriteFile("");
    store.OpenDataFile(ProgramPath());
    ASSERT_TRUE(store.Save());
    // A second store makes sure that the values come from the file and not from memory.
    CDazodoDataStore again;
    again.OpenDataFile(ProgramPath());
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.Data().sousOperations.size(), 2u);
    EXPECT_EQ(again.Data().operations[0].nbsousop, 2u);
    EXPECT_EQ(again.Data().sousOperations[1].numero_sousop, 2);
}

TEST_F(StoreEntry, NewTransferLinksCounterpartAndLinesByTheirIds)
{
    // With two lines chosen the ids run 100 for the operation, 101 and 102 for its lines, 103 for
    // the counterpart, 104 and 105 for the counterpart's lines, and 106 comes next. With one line
    // the same order ends at 103. The first half therefore has to link to ids that come later in
    // the sequence.
    for (const bool allChosen : {true, false}) {
        SCOPED_TRACE(allChosen);
        // The store outlives a pass of the loop, so records and the id counter are put back before
        // each case.
        store.Data().operations.clear();
        store.Data().sousOperations.clear();
        store.Global().nextId = 100;
        NewEntry(10000);
        store.Entry().virement = 1;
        store.Entry().compteDestPos = 1; // account 4
        store.Entry().categoriePos = 1;
        store.Entry().affectationPos = 1;
        store.SplitItems() = {Item(4000, 0, 1, true), Item(6000, 0, 2, allChosen)};
        store.CommitOperation(-1, 77);
        const auto& d = store.Data();
        const uint32_t k = allChosen ? 2 : 1;
        ASSERT_EQ(d.operations.size(), 2u);
        ASSERT_EQ(d.sousOperations.size(), 2 * k);
        const DazodoOperation& first = d.operations[0];
        const DazodoOperation& second = d.operations[1];
        EXPECT_EQ(first.nbsousop, k);
        EXPECT_EQ(second.hdr.id, 100 + k + 1);
        EXPECT_EQ(first.opliee_id, second.hdr.id);
        EXPECT_EQ(second.opliee_id, first.hdr.id);
        EXPECT_EQ(first.compteopliee_id, 4u);
        EXPECT_EQ(second.compte_id, 4u);
        EXPECT_EQ(second.compteopliee_id, 3u);
        EXPECT_EQ(second.recette, 1);
        // The ids are unsigned, so a sum of 0 stands for three zeros: what was chosen belongs to
        // account 3 and is not carried over to account 4.
        EXPECT_EQ(second.categorie_id + second.affectation_id + second.mode_id, 0u);
        EXPECT_NE(first.affectation_id, 0u);
        for (uint32_t i = 0; i < k; ++i) {
            const DazodoSousOperation& mine = d.sousOperations[i];
            const DazodoSousOperation& theirs = d.sousOperations[k + i];
            EXPECT_EQ(mine.hdr.id, 101 + i);
            EXPECT_EQ(theirs.hdr.id, 100 + k + 2 + i);
            EXPECT_EQ(mine.opliee_id, theirs.hdr.id);
            EXPECT_EQ(theirs.opliee_id, mine.hdr.id);
            EXPECT_EQ(theirs.priop_id, second.hdr.id);
            EXPECT_EQ(theirs.compte_id, 4u);
            EXPECT_EQ(theirs.recette, 1);
        }
        EXPECT_EQ(store.Global().nextId, 100 + 2 * k + 2);
    }
}

TEST_F(StoreEntry, ChangingAnExistingTransferRewritesTheCounterpartOnly)
{
    DazodoOperation a = Operation(10, 1, 3, 5000, 0);
    a.opliee_id = 11;
    a.compteopliee_id = 4;
    a.hdr.flags |= OHF_IDD_OPLIEE | OHF_IDD_COMPTEOPLIEE;
    DazodoOperation b = Operation(11, 1, 4, 5000, 1);
    b.opliee_id = 10;
    b.compteopliee_id = 3;
    SetDazodoText(b.libelle, "Epargne");
    store.AppendRecord(a);
    store.AppendRecord(b);
    store.LoadEntry(store.Data().operations[0], store.Entry());
    EXPECT_EQ(store.Entry().compteDestPos, 1);
    EXPECT_EQ(store.Entry().virement, 1);
    store.Entry().montant = 7000;
    store.CommitOperation(0, 77);
    const auto& d = store.Data();
    ASSERT_EQ(d.operations.size(), 2u);
    EXPECT_EQ(d.operations[0].montant, 7000u);
    EXPECT_EQ(d.operations[1].montant, 7000u);
    EXPECT_EQ(d.operations[1].recette, 1);
    EXPECT_TRUE(d.operations[1].hdr.flags & OHF_MODIFIED);
    EXPECT_EQ(DazodoText(d.operations[1].libelle), "Epargne");
    // The pair already exists, so the commit updates both records in place and takes no new id;
    // the counterpart keeps its own label and direction.
    EXPECT_EQ(store.Global().nextId, 100u);

    // Deleting without the linked operation leaves it; with it, both go.
    store.DeleteOperation(0, false);
    EXPECT_TRUE(d.operations[0].hdr.flags & OHF_DELETED);
    EXPECT_FALSE(d.operations[1].hdr.flags & OHF_DELETED);
    // The deletion is only a flag, so clearing it by hand gives the second call the same pair to
    // work on.
    store.Data().operations[0].hdr.flags &= ~OHF_DELETED;
    store.DeleteOperation(0, true);
    EXPECT_TRUE(d.operations[1].hdr.flags & OHF_DELETED);
}

// A pair between two currencies, as a sync gives it (each half in its account's currency): the
// amount typed on one half reaches the other in the currency it was typed in, for the sync to
// convert, never as a figure of the other currency. A change of another field leaves the other
// half as it is.
TEST_F(StoreEntry, TheOtherHalfOfAPairFollowsTheAmountInItsTypedCurrency)
{
    struct Case {
        const char* name;
        bool amount;
    };
    for (const Case c : {Case{"amount typed", true}, Case{"label typed", false}}) {
        SCOPED_TRACE(c.name);
        store.Data().operations.clear();
        DazodoOperation a = Operation(10, 1, 3, 5000, 0);
        a.opliee_id = 11;
        a.compteopliee_id = 4;
        DazodoOperation b = Operation(11, 1, 4, 2500, 1);
        b.devise_code = kUsd;
        b.opliee_id = 10;
        b.compteopliee_id = 3;
        store.AppendRecord(a);
        store.AppendRecord(b);
        store.BeginExistingEntry(0); // as the entry screen opens it
        if (c.amount)
            store.Entry().montant = 7000;
        else
            SetDazodoText(store.Entry().libelle, "Autre");
        store.CommitOperation(0, 77);
        const DazodoOperation& other = store.Data().operations[1];
        if (c.amount) {
            // The 7000 typed in EUR turns the USD half into 7000 EUR, and both change bits are
            // set; a new amount alone would read as 7000 USD.
            EXPECT_EQ(other.montant, 7000u);
            EXPECT_EQ(other.devise_code, kEur);
            EXPECT_EQ(other.changed & (kChangedAmount | kChangedDevise), kChangedAmount | kChangedDevise);
        } else {
            EXPECT_EQ(other.montant, 2500u);
            EXPECT_EQ(other.devise_code, kUsd);
            EXPECT_FALSE(other.hdr.flags & OHF_MODIFIED);
        }
    }
}

TEST_F(StoreEntry, AccountChangeMovesTheSplitLinesWithSameNamedCategory)
{
    DazodoOperation op = Operation(10, 1, 3, 5000, 0);
    op.nbsousop = 2;
    store.AppendRecord(op);
    for (uint16_t n = 1; n <= 2; ++n) {
        DazodoSousOperation line;
        line.hdr = {uint32_t(20 + n), kDesktopRecordFlags, 1, 0, {}};
        line.priop_id = 10;
        line.compte_id = 3;
        line.categorie_id = n == 1 ? 31 : 30; // "Courses" exists in account 4, "Loisirs" not
        line.numero_sousop = n;
        store.AppendRecord(line);
    }
    store.LoadEntry(store.Data().operations[0], store.Entry());
    // Position 1 is account 4. The category goes back to none because positions count within one
    // account's list.
    store.Entry().comptePos = 1;
    store.Entry().categoriePos = 0;
    store.CommitOperation(0, 77);
    const auto& d = store.Data();
    EXPECT_EQ(d.operations[0].compte_id, 4u);
    // The operation remembers the account it was moved from, which lets the return to account 3
    // further down clear the field to 0.
    EXPECT_EQ(d.operations[0].compteorig_id, 3u);
    EXPECT_TRUE(d.operations[0].hdr.flags & OHF_IDD_COMPTEORIG);
    // The lines have to follow their operation, or they would stay in an account that no longer
    // holds their parent.
    for (const DazodoSousOperation& line : d.sousOperations) {
        EXPECT_EQ(line.compte_id, 4u);
        EXPECT_TRUE(line.hdr.flags & OHF_MODIFIED);
    }
    EXPECT_EQ(d.sousOperations[0].categorie_id, 0u); // names compare exactly: "courses" differs
    EXPECT_EQ(d.sousOperations[1].categorie_id, 0u);
    // Moving back clears the original account.
    store.Entry().comptePos = 0;
    store.CommitOperation(0, 78);
    EXPECT_EQ(d.operations[0].compteorig_id, 0u);
    EXPECT_EQ(d.sousOperations[0].compte_id, 3u);
}

TEST_F(StoreEntry, SplitLinesRemainderDivisorsAndDeletion)
{
    NewEntry(10000);
    store.SplitItems() = {Item(3000, 0, 1, true), Item(15000, 1, 2, true), Item(0, 0, 3, false)};
    // The remainder is the entry's 10000 minus 3000 of expense plus 15000 of income, so 22000 are
    // still to be spent. The unary plus below passes the check a temporary value rather than a
    // reference to the member.
    store.SetRemainder(2);
    EXPECT_EQ(+store.SplitItems()[2].entry.montant, 22000);
    EXPECT_EQ(store.SplitItems()[2].entry.recette, 0);
    store.SplitItems() = {Item(13000, 0, 1, true), Item(0, 0, 2, false)};
    // The 13000 exceed the entry's 10000 by 3000, so the remainder changes direction while its
    // amount stays positive.
    store.SetRemainder(1);
    EXPECT_EQ(+store.SplitItems()[1].entry.montant, 3000);
    EXPECT_EQ(store.SplitItems()[1].entry.recette, 1);

    // The second argument selects the share: 0, 1 and 2 divide by 2, 4 and 3, and 11 takes nine
    // tenths. With 12 the third argument is a percentage, so 2000 * 150 / 100 = 3000, and a
    // percentage of 0 leaves the amount unchanged.
    EXPECT_EQ(CDazodoDataStore::DivideAmount(10000, 2, 0), 3333);
    EXPECT_EQ(CDazodoDataStore::DivideAmount(2000, 12, 150), 3000);
    EXPECT_EQ(CDazodoDataStore::DivideAmount(2000, 12, 0), 2000);
    EXPECT_EQ(CDazodoDataStore::DivideAmount(10000, 0, 0), 5000);
    EXPECT_EQ(CDazodoDataStore::DivideAmount(10000, 1, 0), 2500);
    EXPECT_EQ(CDazodoDataStore::DivideAmount(10000, 11, 0), 9000);
}

TEST_F(StoreEntry, ExistingOperationLinesAreWrittenAtOnceAndRenumbered)
{
    store.AppendRecord(Operation(10, 1, 3, 9000, 0));
    store.LoadEntry(store.Data().operations[0], store.Entry());
    store.LoadSplitItems(0);
    ASSERT_EQ(store.SplitItems().size(), 1u);
    // An operation without lines gets one item to fill in, and -1 says that no record exists for
    // it yet.
    EXPECT_EQ(store.SplitItems()[0].recordIndex, -1);
    // A line validated twice is one record.
    store.SplitItems()[0].entry.montant = 1000;
    store.CommitSplitLine(0, 0, 5);
    store.SplitItems()[0].entry.montant = 2000;
    // The first commit tied the item to its record, so this one rewrites that record instead of
    // appending another.
    store.CommitSplitLine(0, 0, 6);
    auto& d = store.Data();
    ASSERT_EQ(d.sousOperations.size(), 1u);
    EXPECT_EQ(d.sousOperations[0].montant, 2000u);
    EXPECT_EQ(d.sousOperations[0].priop_id, 10u);
    EXPECT_TRUE(d.sousOperations[0].hdr.flags & OHF_IDD_PRIOP);
    EXPECT_EQ(d.operations[0].nbsousop, 1u);
    for (size_t line = 1; line < 3; ++line) {
        store.SplitItems().push_back(store.SplitItems()[0]);
        // The copied item still points to the first line's record, and without this reset the
        // commit would overwrite it.
        store.SplitItems()[line].recordIndex = -1;
        // On the third line the remainder is 9000 - 2000 - 2000 = 5000; on the second it is
        // replaced by 2000 just below.
        store.SetRemainder(line);
        if (line == 1)
            store.SplitItems()[line].entry.montant = 2000;
        store.CommitSplitLine(line, 0, 7);
    }
    EXPECT_EQ(d.operations[0].nbsousop, 3u);
    EXPECT_EQ(d.sousOperations[2].montant, 5000u);

    // Deleting line 2 of 3 renumbers the third, in the list and in the store.
    EXPECT_EQ(store.DeleteSplitLine(1, true), 1);
    ASSERT_EQ(store.SplitItems().size(), 2u);
    EXPECT_EQ(store.SplitItems()[1].numero_sousop, 2u);
    EXPECT_TRUE(d.sousOperations[1].hdr.flags & OHF_DELETED);
    EXPECT_EQ(d.sousOperations[2].numero_sousop, 2);
    EXPECT_EQ(d.operations[0].nbsousop, 2u);
    // The store list reloads without the deleted line, in line order.
    store.LoadSplitItems(0);
    ASSERT_EQ(store.SplitItems().size(), 2u);
    // The deleted record keeps its slot, so the second row now stands for record 2, not 1.
    EXPECT_EQ(store.SplitItems()[1].recordIndex, 2);
    // The result is the row that can be selected next: 1 above, where the third line moved up, 0
    // when the last of two rows goes, and -1 once the list is empty.
    EXPECT_EQ(store.DeleteSplitLine(1, false), 0);
    EXPECT_EQ(store.DeleteSplitLine(0, false), -1);
    EXPECT_TRUE(store.SplitItems().empty());
}

TEST_F(StoreEntry, PredefinedMonthsAndChequeNumbers)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DazodoPredefinie p;
    p.op = Operation(50, 1, 4, 1200, 0);
    p.op.date = Local(2006, 5, 31);
    p.op.mois = 13;
    p.comptedest_id = 3;
    // Rule 13 moves to the month before the given day: March 2007 gives February, and day 31
    // becomes 28. The entry's month counts from 0, hence the 1 below.
    store.LoadEntry(p, store.Entry(), Local(2007, 3, 15, 9));
    EXPECT_EQ(store.Entry().date, Local(2007, 2, 28, 12));
    EXPECT_EQ(store.Entry().mois, 1);
    EXPECT_EQ(store.Entry().comptePos, 1);
    EXPECT_EQ(store.Entry().compteDestPos, 0);
    p.op.mois = 15;
    store.LoadEntry(p, store.Entry(), Local(2007, 12, 3, 9));
    // Rule 15 moves to the month after, here across the end of the year. January has 31 days, yet
    // day 31 still becomes 28, so the cap does not follow the month's length.
    EXPECT_EQ(store.Entry().date, Local(2008, 1, 28, 12));
    EXPECT_EQ(store.Entry().mois, 0);
    p.op.mois = 6;
    store.LoadEntry(p, store.Entry(), Local(2007, 12, 3, 9));
    // A plain month such as 6 leaves the predefined date alone and only sets the budget month.
    EXPECT_EQ(store.Entry().date, p.op.date);
    EXPECT_EQ(store.Entry().mois, 5);
    // Without a date (as the desktop sends them) the entry keeps its date, whatever the month rule.
    p.op.date = CDazodoDataStore::FromFileDate(0);
    p.op.date_valeur = p.op.date;
    struct Case {
        uint8_t mois;
        uint32_t date;
        int16_t month;
    };
    const uint32_t entryDate = Local(2007, 12, 3, 9);
    // The budget month follows the rule even though the date stays: from December, 0 gives 11
    // (December itself), 6 gives 5, 13 gives 10 (November) and 15 gives 0 (January).
    for (const Case& c : {Case{0, entryDate, 11}, Case{6, entryDate, 5}, Case{13, entryDate, 10},
                          Case{15, entryDate, 0}}) {
        p.op.mois = c.mois;
        store.Entry().date = entryDate;
        store.LoadEntry(p, store.Entry(), entryDate);
        EXPECT_EQ(store.Entry().date, c.date) << int(c.mois);
        // The predefined value date is missing too, so the entry's own date stands in for it.
        EXPECT_EQ(store.Entry().dateValeur, c.date) << int(c.mois);
        EXPECT_EQ(store.Entry().mois, c.month) << int(c.mois);
    }

    DazodoMode cheque;
    cheque.hdr = {60, kDesktopRecordFlags, 1, 0, {}};
    cheque.compte_id = 3;
    cheque.type = 1;
    cheque.chequier_id = 70;
    store.AppendRecord(cheque);
    DazodoChequier book;
    book.hdr = {70, kDesktopRecordFlags, 1, 0, {}};
    book.compte_id = 3;
    book.dernier = 1234;
    SetDazodoText(book.prefixe, "AB");
    store.AppendRecord(book);
    NewEntry(100);
    store.Entry().modePos = 1;
    // With false the last number is shown as it is, padded to five digits behind the prefix; with
    // true it goes up by one and the cheque book is marked as modified.
    store.AdvanceChequeNumber(false);
    EXPECT_EQ(DazodoText(store.Entry().numero), "AB01234");
    store.AdvanceChequeNumber(true);
    EXPECT_EQ(DazodoText(store.Entry().numero), "AB01235");
    EXPECT_TRUE(store.Data().chequiers[0].hdr.flags & OHF_MODIFIED);
    // Position 0 is no mode, so there is no cheque book to advance and the number stays at 1235.
    store.Entry().modePos = 0;
    store.AdvanceChequeNumber(true);
    EXPECT_EQ(DazodoText(store.Entry().numero), "");
    EXPECT_EQ(store.Data().chequiers[0].dernier, 1235u);
}

TEST_F(StoreEntry, BudgetAlertShareOfTheObjective)
{
    const uint32_t now = Local(2007, 3, 15);
    store.Data().categories[1].objectif = 20000; // "Courses", an expense category
    store.Global().options |= kOptionObjectifExpress;
    DazodoOperation spent = Operation(10, 1, 3, 15000, 0);
    spent.categorie_id = 31;
    spent.date = Local(2007, 3, 2);
    spent.mois = 3;
    store.AppendRecord(spent);
    DazodoOperation other = spent;
    // Counted in, this copy would double the spending and give 150 percent.
    other.hdr.flags |= OHF_DELETED;
    store.AppendRecord(other);
    NewEntry(100);
    store.Entry().categoriePos = 2;
    int percent = 0;
    std::string name;
    ASSERT_TRUE(store.BudgetAlertPercent(now, percent, name));
    // 15000 of 20000 is 75 percent. The 24000 below give 120, so the share is not capped at 100.
    EXPECT_EQ(percent, 75);
    EXPECT_EQ(name, "Courses");
    store.Data().operations[0].montant = 24000;
    ASSERT_TRUE(store.BudgetAlertPercent(now, percent, name));
    EXPECT_EQ(percent, 120);
    store.Global().options &= ~kOptionObjectifExpress;
    EXPECT_FALSE(store.BudgetAlertPercent(now, percent, name));
}

class StoreSearch : public StoreEntry {
protected:
    // Prepares a new run on each call, so changed criteria take effect, and returns the ids in
    // store order, which the expected vectors rely on.
    std::vector<uint32_t> Found()
    {
        const SearchCriteria& c = store.Criteria();
        const SearchRun run = c.Prepare(store);
        std::vector<uint32_t> ids;
        for (const DazodoOperation& op : store.Data().operations)
            if (c.MatchOperation(store, run, op))
                ids.push_back(op.hdr.id);
        return ids;
    }
    // Puts the record in group 1 with budget month 3; a test that needs another group, a category
    // or a deletion alters the last record right after the call.
    void Add(uint32_t id, uint64_t montant, uint8_t recette, const char* libelle, const char* numero,
             uint32_t date, uint8_t etat = kEtatEngage, uint32_t compte = 3)
    {
        DazodoOperation op = Operation(id, 1, compte, montant, recette);
        SetDazodoText(op.libelle, libelle);
        SetDazodoText(op.numero, numero);
        op.date = op.date_valeur = date;
        op.etat = etat;
        op.mois = 3;
        store.AppendRecord(op);
    }
};

TEST_F(StoreSearch, CriteriaSelectOperations)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    Add(1, 1250, 0, "Boulangerie", "12", Local(2007, 3, 15, 0, 0), kEtatPrevu);
    Add(2, 1250, 1, "boulangerie du coin", "123", Local(2007, 3, 15, 23, 59), kEtatPointe);
    Add(3, 2000, 0, "", "012", Local(2007, 3, 1, 0, 0));
    Add(4, 1000, 0, "Loyer", "", Local(2007, 3, 31, 23, 0), kEtatEngage, 4);
    Add(5, 1000, 0, "Autre groupe", "", Local(2007, 3, 16, 0, 0));
    store.Data().operations.back().hdr.groupe_id = 2;
    Add(6, 1000, 0, "Effacée", "", Local(2007, 3, 16, 0, 0));
    store.Data().operations.back().hdr.flags |= OHF_DELETED;

    store.ResetSearchCriteria();
    SearchCriteria& c = store.Criteria();
    // With the criteria just reset, record 5 of the other group and the deleted record 6 are
    // already left out.
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2, 3, 4}));

    c.criteriaFlags |= SCF_DATE;
    // A single date covers its whole day: 10:00 finds the records at 00:00 and at 23:59.
    c.dateDebut = Local(2007, 3, 15, 10);
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2}));
    c.criteriaFlags |= SCF_DATE_INTERVALLE;
    // Both bounds widen to full days, so a start at 18:00 still takes record 3 at midnight, and an
    // end at 01:00 still takes record 4 at 23:00.
    c.dateDebut = Local(2007, 3, 1, 18);
    c.dateFin = Local(2007, 3, 31, 1);
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2, 3, 4}));
    c.dateFin = Local(2007, 3, 30);
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2, 3}));
    store.ResetSearchCriteria();

    c.criteriaFlags |= SCF_MONTANT;
    c.montantMin = c.montantMax = 1250;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2}));
    c.criteriaFlags |= SCF_MONTANT_INTERVALLE;
    c.montantMin = 1000;
    c.montantMax = 2000;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2, 3, 4}));
    c.critDepRec = 2;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{2}));
    store.ResetSearchCriteria();

    c.criteriaFlags |= SCF_LIBELLE;
    // The label matches anywhere in the text, unlike the number below, which matches from its
    // start: 12 finds 12 and 123 but not 012.
    SetDazodoText(c.libelle, "langer");
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2}));
    SetDazodoText(c.libelle, "");
    EXPECT_EQ(Found(), (std::vector<uint32_t>{3}));
    store.ResetSearchCriteria();

    c.criteriaFlags |= SCF_NUMERO;
    SetDazodoText(c.numero, "12");
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2}));
    store.ResetSearchCriteria();

    c.criteriaFlags = SCF_POINTE | SCF_PREVU;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2}));
    store.ResetSearchCriteria();
    c.critCompte = 2;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{4}));
}

TEST_F(StoreSearch, CategoryByNameOverAccountsAndSplitLines)
{
    Add(1, 100, 0, "A", "", 0);
    store.Data().operations.back().categorie_id = 31;
    Add(2, 100, 0, "B", "", 0, kEtatEngage, 4);
    store.Data().operations.back().categorie_id = 32;
    Add(3, 100, 0, "C", "", 0);
    store.AppendRecord(Categorie(33, 0, "COURSES")); // the group's own category
    DazodoSousOperation line;
    line.hdr = {9, kDesktopRecordFlags, 1, 0, {}};
    line.priop_id = 3;
    line.compte_id = 3;
    // Operation 3 has no category of its own, and MatchOperation does not look at its lines; this
    // one is found through MatchSplitLine.
    line.categorie_id = 31;
    line.montant = 60;
    store.AppendRecord(line);

    store.ResetSearchCriteria();
    SearchCriteria& c = store.Criteria();
    c.critCategorie = 1; // "Non définie"
    EXPECT_EQ(Found(), (std::vector<uint32_t>{3}));
    ChoiceList list;
    store.FillSearchChoiceList(kKindCategorie, list, 0);
    int courses = -1;
    for (size_t i = 0; i < list.entries.size(); ++i)
        courses = list.entries[i].text == "COURSES" ? int(i) : courses;
    // Rows 0 and 1 are all categories and the undefined one, so a named one sits at 2 or beyond;
    // the check also catches a name that was not found and left -1.
    ASSERT_GE(courses, 2);
    c.critCategorie = int16_t(courses);
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1, 2})); // by name in any account, any case
    // One account: its own record of that name only.
    c.critCompte = 1;
    // The rows depend on the chosen account, so the position found above no longer holds. They are
    // now all, undefined, Loisirs and Courses.
    store.FillSearchChoiceList(kKindCategorie, list, 0);
    ASSERT_EQ(list.entries.size(), 4u);
    EXPECT_EQ(list.entries[3].text, "Courses");
    c.critCategorie = 3;
    EXPECT_EQ(Found(), (std::vector<uint32_t>{1}));
    const SearchRun run = c.Prepare(store);
    EXPECT_TRUE(c.MatchSplitLine(store, run, store.Data().sousOperations[0]));
    // The same run is used again: the parent's deletion is seen at match time, and the line no
    // longer matches without a live parent.
    store.Data().operations[2].hdr.flags |= OHF_DELETED;
    EXPECT_FALSE(c.MatchSplitLine(store, run, store.Data().sousOperations[0]));
}

class StoreDue : public StoreEntry {
protected:
    void Add(uint32_t id, uint32_t groupe, uint32_t date, uint8_t etat = kEtatPrevu)
    {
        DazodoOperation op = Operation(id, groupe, groupe == 1 ? 3 : 5, 100, 0);
        op.date = op.date_valeur = date;
        op.etat = etat;
        store.AppendRecord(op);
    }
};

TEST_F(StoreDue, ScanOffersDueOperationsOfEveryGroup)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const uint32_t now = Local(2007, 3, 15, 10);
    // Due goes by calendar day: at 10:00 this record, dated 23:00 the same day, is offered, and
    // the next one, at midnight of the following day, is not.
    Add(1, 1, Local(2007, 3, 15, 23));
    Add(2, 1, Local(2007, 3, 16, 0));
    Add(3, 1, Local(2007, 3, 1), kEtatEngage);
    Add(4, 1, Local(2007, 3, 1), kEtatPointe);
    Add(5, 1, 0);
    store.Data().operations.back().hdr.flags |= OHF_DELETED;
    Add(6, 2, Local(2007, 3, 2));
    store.Global().groupePos = 1;
    store.SelectGroupe(1);
    // Cleared so that the check after the scan shows that the scan itself set it.
    store.dirty = false;

    std::vector<uint32_t> offered;
    std::vector<uint32_t> groups;
    const uint32_t paidDate = Local(2007, 3, 14);
    // The callback hands back the payment dates through its references, and a result of 1 accepts
    // them: the record turns to kEtatEngage and takes both dates. The record's group is the
    // current one during the call.
    const bool any = store.ScanDueOperations(now, [&](int index, uint32_t& date, uint32_t& valueDate) {
        offered.push_back(store.Data().operations[size_t(index)].hdr.id);
        groups.push_back(store.CurrentGroupe().hdr.id);
        date = paidDate;
        valueDate = paidDate + 86400;
        return 1;
    });
    EXPECT_TRUE(any);
    EXPECT_EQ(offered, (std::vector<uint32_t>{1, 6}));
    EXPECT_EQ(groups, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(store.CurrentGroupe().hdr.id, 2u);
    // The day of the last scan is kept, which makes a second scan on that day offer nothing; the 0
    // set further down allows one again.
    EXPECT_EQ(store.Global().echeanceDay, 15);
    EXPECT_TRUE(store.dirty);
    const DazodoOperation& paid = store.Data().operations[0];
    EXPECT_EQ(paid.etat, kEtatEngage);
    EXPECT_EQ(paid.date, paidDate);
    EXPECT_EQ(paid.date_valeur, paidDate + 86400);
    EXPECT_TRUE(paid.hdr.flags & OHF_MODIFIED);

    // The same day nothing is offered; "Fin" on the first stops the scan.
    EXPECT_FALSE(store.ScanDueOperations(now, [](int, uint32_t&, uint32_t&) { return 2; }));
    store.Global().echeanceDay = 0;
    store.Data().operations[0].etat = kEtatPrevu;
    // Records 1 and 6 are both due again, so seeing only 1 offered shows that the callback's
    // result ended the scan at once.
    store.Data().operations[5].etat = kEtatPrevu;
    offered.clear();
    store.ScanDueOperations(now, [&](int index, uint32_t&, uint32_t&) {
        offered.push_back(store.Data().operations[size_t(index)].hdr.id);
        return 1036;
    });
    EXPECT_EQ(offered, (std::vector<uint32_t>{1}));
    EXPECT_EQ(store.Data().operations[0].etat, kEtatPrevu);
}

} // namespace
