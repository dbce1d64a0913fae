/*
 * Checks the comparisons that sort operations and their split lines by a key, along with those for
 * amounts, texts and record names and the small code tables. A reference is ordered by the name it
 * has in its own operation's account, which is why the fixture builds two in-memory accounts that
 * use one id for different names. Split lines answer some keys themselves and others through their
 * parent. The closing test fills a new operation from an account's defaults under a frozen clock.
 */
#include "model/account/RecordOrderings.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/FrozenClock.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int32_t Sign(int32_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

// Debits come before zero and credits after it, each side ordered by size, so -10 precedes -50
// where a plain numeric sort would put -50 first.
TEST(RecordOrderings, AmountsSortDebitsNearestZeroFirst)
{
    std::vector<double> amounts = {80.0, 0.0, -50.0, 5.0, -10.0};
    std::sort(amounts.begin(), amounts.end(), [](double a, double b) { return CompareAmounts(a, b) < 0; });
    EXPECT_EQ(amounts, (std::vector<double>{-10.0, -50.0, 0.0, 5.0, 80.0}));
    EXPECT_EQ(CompareAmounts(-10.0, -10.0), 0);
    EXPECT_EQ(CompareAmounts(0.0, -0.01), 1);
    EXPECT_EQ(CompareAmounts(-0.01, 0.0), -1);
}

// Accents weigh less than letters: "école" precedes "état" because c comes before t. Case alone is
// enough to make two texts differ, and this test leaves open which of them comes first.
TEST(RecordOrderings, TextsFollowFrenchCollationWithCase)
{
    const Str255 ecole = Str255::FromUtf8("école");
    const Str255 ecoleUpper = Str255::FromUtf8("École");
    const Str255 etat = Str255::FromUtf8("état");
    const Str255 zebre = Str255::FromUtf8("zèbre");
    EXPECT_EQ(CompareTexts(ecole.GetPtr(), zebre.GetPtr()), -1);
    EXPECT_EQ(CompareTexts(etat.GetPtr(), ecole.GetPtr()), 1);
    EXPECT_NE(CompareTexts(ecole.GetPtr(), ecoleUpper.GetPtr()), 0);
    EXPECT_EQ(CompareTexts(ecole.GetPtr(), ecole.GetPtr()), 0);
}

TEST(RecordOrderings, AbsentReferencesSortFirst)
{
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet set{storage, FourCharLo("CATE"), 4};
    // The data is a dummy, since only the names decide: id 4, "Alimentation", precedes id 3,
    // "Banque", despite the larger id.
    const int32_t data = 0;
    Str255 alimentation = Str255::FromUtf8("Alimentation");
    Str255 banque = Str255::FromUtf8("Banque");
    set.AddRecord(3, banque, &data, sizeof data, nullptr);
    set.AddRecord(4, alimentation, &data, sizeof data, nullptr);

    EXPECT_EQ(CompareItemsByName(set, 4, set, 3), -1);
    EXPECT_EQ(CompareItemsByName(set, 3, set, 4), 1);
    EXPECT_EQ(CompareItemsByName(set, 0, set, 4), -1);
    EXPECT_EQ(CompareItemsByName(set, 4, set, 99), 1); // 99: no longer in the set
    EXPECT_EQ(CompareItemsByName(set, 0, set, 99), 0);
}

// Indexes start at 1, hence the index - 1 into the tables. The two functions of a pair must invert
// each other over the table: index 5 gives kind 8, and kind 8 gives index 5 back.
TEST(RecordOrderings, ValueMaps)
{
    const uint8_t codes[] = {1, 3, 5, 6, 2, 4, 7};
    for (uint8_t index = 1; index <= 7; ++index) {
        EXPECT_EQ(CodeFromIndex(index), codes[index - 1]);
        EXPECT_EQ(FindCodeIndex(codes[index - 1]), index);
    }
    EXPECT_EQ(CodeFromIndex(0), 1);
    EXPECT_EQ(FindCodeIndex(9), 1);

    const uint8_t kinds[] = {0, 1, 2, 3, 8, 4};
    for (uint8_t index = 1; index <= 6; ++index) {
        EXPECT_EQ(MapCodeToIndex(index), kinds[index - 1]);
        EXPECT_EQ(MapKindToIndex(kinds[index - 1]), index);
    }
    // Kinds outside the table map to index 2, the index of kind 1, and MapCodeToIndex answers the
    // out-of-range index 7 with that same kind.
    for (uint8_t kind : {5, 6, 7, 9, 200}) {
        EXPECT_EQ(MapKindToIndex(kind), 2);
    }
    EXPECT_EQ(MapCodeToIndex(7), 1);
    EXPECT_EQ(ClampChoice(2), 2);
    EXPECT_EQ(ClampChoice(4), 0);
}

namespace {

// Two accounts whose categories share ids under different names, as accounts of one group do.
class OperationOrderings : public ::testing::Test {
protected:
    // Id 1 exists in both accounts under different names, id 2 only in the first. The file name
    // given to the second account is what kSortCompte compares.
    OperationOrderings()
    {
        MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Banque.CPT").GetPtr(), mFilesB.spec);
        AddCategory(mStorageA, 1, "Salaire");
        AddCategory(mStorageA, 2, "Alimentation");
        AddCategory(mStorageB, 1, "Voiture");
    }

    static void AddCategory(CPResourceStorage& storage, int16_t id, const char* name)
    {
        Categorie record;
        InitCategorie(record);
        const Str255 text = Str255::FromUtf8(name);
        storage.Add(storage.MapType(Categorie::kResourceType), id, text, &record, sizeof record, nullptr);
    }

    static OperationRecord Operation()
    {
        OperationRecord record{};
        record.date = StoredDate(MakeDate(10, 6, 2024));
        record.month = 6;
        record.state = kStateEngage;
        return record;
    }

    // The first operation belongs to the first account in each call; passing false for sameAccount
    // resolves the second one's references in the other account.
    int32_t Compare(const OperationRecord& a, const OperationRecord& b, uint8_t key, bool sameAccount = true)
    {
        return CompareOperations(mCompteA, a, sameAccount ? mCompteA : mCompteB, b, key);
    }

    // Members are built in this order: files before the accounts that use them, accounts before
    // the storage references taken from them. The constructor body can then fill the storages.
    MemoryCompteFiles mFilesA;
    MemoryCompteFiles mFilesB;
    MemoryCompte mCompteA{mFilesA};
    MemoryCompte mCompteB{mFilesB};
    CPResourceStorage& mStorageA = mCompteA.Storage();
    CPResourceStorage& mStorageB = mCompteB.Storage();
};

} // namespace

TEST_F(OperationOrderings, StatesSortPointeFirst)
{
    std::vector<OperationRecord> operations(3, Operation());
    operations[0].state = kStatePrevu;
    operations[2].state = kStatePointe;
    std::stable_sort(operations.begin(), operations.end(),
                     [this](const auto& a, const auto& b) { return Compare(a, b, kSortEtat) < 0; });
    EXPECT_EQ(operations[0].state, kStatePointe);
    EXPECT_EQ(operations[1].state, kStateEngage);
    EXPECT_EQ(operations[2].state, kStatePrevu);
}

TEST_F(OperationOrderings, CategoriesByNameInEachOperationsAccountAbsentFirst)
{
    OperationRecord salaire = Operation();
    salaire.categoryId = 1;
    OperationRecord alimentation = Operation();
    alimentation.categoryId = 2;
    OperationRecord none = Operation();
    OperationRecord vanished = Operation();
    vanished.categoryId = 9;

    // "Alimentation" precedes "Salaire" although its id is larger. Id 9 has no record and ranks
    // with the absent references, ahead of the named ones.
    EXPECT_EQ(Compare(alimentation, salaire, kSortCategorie), -1);
    EXPECT_EQ(Compare(none, alimentation, kSortCategorie), -1);
    EXPECT_EQ(Compare(vanished, alimentation, kSortCategorie), -1);
    EXPECT_EQ(Compare(none, vanished, kSortCategorie), 0);
    // Id 1 is "Salaire" in the first account, "Voiture" in the second.
    EXPECT_EQ(Compare(salaire, salaire, kSortCategorie, false), -1);
    EXPECT_EQ(Compare(alimentation, salaire, kSortCategorie, false), -1);
}

TEST_F(OperationOrderings, NumberKeysAndTextKeys)
{
    struct Case {
        uint8_t key;
        void (*change)(OperationRecord& a, OperationRecord& b);
        int32_t expected;
    };
    // Each row starts from two equal operations, so only the fields it changes can decide.
    // kSortMontantHT compares the amount less its tvaAmount: 100 - 30 = 70 comes before 80.
    // kSortQuantite puts 5.0 without isTitre before 2.0 with it, so the flag matters as well as
    // the number. The ids of 4 for kSortTiers and kSortAffaire tie with an absent reference, and
    // key 25, which matches no ordering, gives 0 whatever the amounts.
    const Case cases[] = {
        {kSortDate, [](auto& a, auto& b) { b.date = StoredDate(MakeDate(11, 6, 2024)); }, -1},
        // Dates past 2038 are later than dates before.
        {kSortDate, [](auto& a, auto& b) { a.date = StoredDate(MakeDate(1, 1, 2040)); }, 1},
        {kSortDatePointage, [](auto& a, auto& b) { a.pointedDate = StoredDate(MakeDate(20, 6, 2024)); }, 1},
        {kSortNoPiece,
         [](auto& a, auto& b) {
             // Byte 0 holds the length. As plain text "123" would precede "42", yet it is expected
             // after it, as the larger number.
             a.noPiece[0] = 3;
             std::memcpy(a.noPiece + 1, "123", 3);
             b.noPiece[0] = 2;
             std::memcpy(b.noPiece + 1, "42", 2);
         },
         1},
        {kSortLibelle,
         [](auto& a, auto& b) {
             // The labels differ only in case, and the lower case one comes first.
             a.label[0] = 1;
             a.label[1] = 'b';
             b.label[0] = 1;
             b.label[1] = 'B';
         },
         -1},
        {kSortMois,
         [](auto& a, auto& b) {
             // The year comes from the operation's date, so month 12 of 2024 precedes month 1 of
             // 2025; the month numbers alone would give the opposite.
             a.month = 12;
             b.date = StoredDate(MakeDate(10, 1, 2025));
             b.month = 1;
         },
         -1},
        {kSortMois, [](auto& a, auto& b) { a.month = 7; }, 1},
        {kSortMontant, [](auto& a, auto& b) { a.amount = -10.0, b.amount = -50.0; }, -1},
        {kSortMontantHT, [](auto& a, auto& b) { a.amount = 100.0, a.tvaAmount = 30.0, b.amount = 80.0; }, -1},
        {kSortQuantite, [](auto& a, auto& b) { a.quantity = 5.0, b.quantity = 2.0, b.isTitre = 1; }, -1},
        {kSortNote, [](auto& a, auto& b) { a.noteRef = 4; }, 1},
        {kSortPiece, [](auto& a, auto& b) { b.documentRef = 4; }, -1},
        {kSortCreation, [](auto& a, auto& b) { a.header.created = 100; }, 1},
        {kSortTiers, [](auto& a, auto& b) { a.tiersId = 4; }, 0},
        {kSortAffaire, [](auto& a, auto& b) { a.affaireId = 4; }, 0},
        {25, [](auto& a, auto& b) { a.amount = 4.0; }, 0},
    };
    // Only the sign is checked, so a comparison may return any size of positive or negative value.
    for (const Case& c : cases) {
        OperationRecord a = Operation();
        OperationRecord b = Operation();
        c.change(a, b);
        EXPECT_EQ(Sign(Compare(a, b, c.key)), c.expected) << "key " << int(c.key);
    }
    // Key 23: the accounts' file names, "Banque" before "Courant".
    EXPECT_EQ(Compare(Operation(), Operation(), kSortCompte, false), 1);
}

TEST_F(OperationOrderings, SplitLinesUseTheirOwnFieldsOrTheirParents)
{
    OperationRecord parent1 = Operation();
    OperationRecord parent2 = Operation();
    parent2.date = StoredDate(MakeDate(1, 1, 2024));
    parent1.categoryId = 2;
    SousOperationRecord line1{};
    line1.categoryId = 1;
    line1.month = 3;
    SousOperationRecord line2{};
    line2.categoryId = 2;
    line2.month = 11;

    // The category comes from the line: "Salaire" of line1 follows "Alimentation" of line2. The
    // date comes from the parents: 10/6/2024 is later than 1/1/2024.
    EXPECT_EQ(CompareSousOperations(mCompteA, parent1, line1, mCompteA, parent2, line2, kSortCategorie), 1);
    EXPECT_EQ(CompareSousOperations(mCompteA, parent1, line1, mCompteA, parent2, line2, kSortDate), 1);
    // The month of a split line alone, without the year of its parent's date.
    EXPECT_EQ(CompareSousOperations(mCompteA, parent1, line1, mCompteA, parent2, line2, kSortMois), -1);

    // An operation and a split line compare by the same rules, and swapping the two sides flips
    // the sign. For the date the line again answers with its parent's, 1/1/2024.
    EXPECT_EQ(CompareSousOpWithOp(mCompteA, parent2, line1, mCompteA, parent1, kSortCategorie), 1);
    EXPECT_EQ(CompareOpWithSousOp(mCompteA, parent1, mCompteA, parent2, line1, kSortCategorie), -1);
    EXPECT_EQ(CompareOpWithSousOp(mCompteA, parent1, mCompteA, parent2, line1, kSortDate), 1);
}

TEST_F(OperationOrderings, NewOperationTakesTheAccountsDefaults)
{
    // The clock has to be frozen before the record is initialised, since the date is taken from
    // it. With kMonthRuleNext, December moves on to month 1, wrapping past 12.
    FrozenClock clock(MakeDate(3, 12, 2024));
    OperationDefaults defaults;
    InitOperationDefaults(defaults);
    defaults.monthRule = kMonthRuleNext;
    defaults.categoryId = 2;
    defaults.state = kStatePrevu;
    mCompteA.SetDefaultValues(defaults);
    OperationRecord record;
    InitOperationForCompte(record, mCompteA, false);
    EXPECT_EQ(record.month, 1);
    EXPECT_EQ(record.categoryId, 2);
    EXPECT_EQ(record.state, kStatePrevu);
    EXPECT_EQ(record.date.Stored(), MakeDate(3, 12, 2024));
}
