/*
 * Checks how an account keeps the ids its records hold to categories, modes, cheque books,
 * destinations and securities. Such an id may sit in operations, split lines, the entry defaults
 * or records of other sets, and the tests look at three actions on it: asking whether it is used,
 * replacing it by another, and clearing it to 0. Each test builds the references through the
 * account's own calls, acts once, then reads the records back. The last test takes records over
 * from a group, where they are matched by name because ids differ between the two.
 */
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace {

// Starts with three categories whose ids the tests use directly: 1 Loyer, 2 Courses, 3
// Alimentation.
class CompteIndexes : public ::testing::Test {
protected:
    CompteIndexes()
    {
        mCompte.Initialise(false);
        AddCategorie(1, "Loyer");
        AddCategorie(2, "Courses");
        AddCategorie(3, "Alimentation");
    }

    void AddCategorie(int16_t id, const char* name)
    {
        Str255 text = Str255::FromUtf8(name);
        mCompte.GetCategoriesSet().AddRecord(id, text, Categorie{}, nullptr);
    }
    // Returns the position rather than the number, since the account's calls for reading,
    // modifying and deleting take a position.
    int32_t AddOperation(int16_t categoryId, int16_t affectationId = 0)
    {
        OperationRecord record;
        InitOperation(record);
        record.amount = -10.0;
        record.categoryId = categoryId;
        record.affectationId = affectationId;
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
        return position;
    }
    // The parent is read back first, because a split line is initialised from the stored operation
    // it belongs to.
    int32_t AddSplit(int32_t operationPosition, int16_t categoryId)
    {
        OperationRecord parent;
        mCompte.GetOperationAt(operationPosition, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.categoryId = categoryId;
        int32_t position = 0;
        mCompte.AddSousOperation(operationPosition, line, position);
        return position;
    }
    int16_t CategoryAt(int32_t position)
    {
        OperationRecord record;
        mCompte.GetOperationAt(position, record);
        return record.categoryId;
    }
    int16_t SplitCategoryAt(int32_t position)
    {
        SousOperationRecord line;
        mCompte.GetSousOperationAt(position, line);
        return line.categoryId;
    }

    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

// Category 2 is placed in each kind of holder: a live operation, its split line, a deleted
// operation, the entry defaults and an automatic operation. Replacing it by 3 must reach them all
// except the deleted one.
TEST_F(CompteIndexes, ReplacementRewritesLiveOperationsSplitLinesDefaultsAndSets)
{
    const int32_t a = AddOperation(2);
    const int32_t line = AddSplit(a, 2);
    const int32_t deleted = AddOperation(2);
    mCompte.DeleteOperation(deleted);
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    defaults.categoryId = 2;
    mCompte.SetDefaultValues(defaults);
    OperationAuto automatic;
    automatic.categoryId = 2;
    Str255 name = Str255::FromUtf8("Marché");
    mCompte.GetOpAutosSet().AddRecord(7, name, automatic, nullptr);

    MessageRecorder recorder(mCompte);
    mCompte.ReplaceCategorie(2, 3);
    // One message per kind of change, in this order. The rewritten automatic operation adds none
    // in this class.
    EXPECT_EQ(
        recorder.NumbersOf(kMsgClassCompte),
        (std::vector<int32_t>{kMsgOperationModified, kMsgSousOperationModified, kMsgCompteDefaultsChanged}));
    EXPECT_EQ(CategoryAt(a), 3);
    EXPECT_EQ(SplitCategoryAt(line), 3);
    EXPECT_EQ(CategoryAt(deleted), 2); // a deleted block is never rewritten
    EXPECT_EQ(mCompte.GetDefaultValues(defaults).categoryId, 3);
    mCompte.GetOpAutosSet().ReadRecord(7, automatic);
    EXPECT_EQ(automatic.categoryId, 3);

    // An id no longer in its set, and 0, change nothing.
    recorder.Clear();
    OperationRecord stale;
    mCompte.GetOperationAt(a, stale);
    // No category 9 exists, so the operation now carries an id that leads nowhere.
    stale.categoryId = 9;
    mCompte.ModifyOperation(a, stale);
    // ModifyOperation may send messages of its own; they are dropped so that the check below sees
    // only those of the replacement and the clearing.
    recorder.Clear();
    mCompte.ReplaceCategorie(9, 1);
    mCompte.ClearCategorie(0);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(CategoryAt(a), 9);
}

// Being used means being held by a live operation or split line. An automatic operation does not
// block the removal of a category; its reference is set to 0 instead.
TEST_F(CompteIndexes, OnlyLiveOperationsMakeARecordUsedAndRemovalClearsTheRest)
{
    OperationAuto automatic;
    automatic.categoryId = 1;
    Str255 name = Str255::FromUtf8("Loyer mensuel");
    mCompte.GetOpAutosSet().AddRecord(7, name, automatic, nullptr);
    // Deleted at once: together with the automatic operation it refers to category 1, and neither
    // makes it used.
    const int32_t deleted = AddOperation(1);
    mCompte.DeleteOperation(deleted);
    EXPECT_FALSE(mCompte.IsCategorieUsed(1));

    const int32_t a = AddOperation(0);
    // The operation itself has no category, so the split line alone makes category 2 used and
    // prevents its removal.
    AddSplit(a, 2);
    EXPECT_TRUE(mCompte.IsCategorieUsed(2));
    EXPECT_FALSE(mCompte.GetCategoriesSet().CanRemoveRecord(2));

    ASSERT_TRUE(mCompte.GetCategoriesSet().CanRemoveRecord(1));
    mCompte.GetCategoriesSet().RemoveRecordById(1);
    EXPECT_FALSE(mCompte.GetCategoriesSet().Exists(1));
    mCompte.GetOpAutosSet().ReadRecord(7, automatic);
    EXPECT_EQ(automatic.categoryId, 0);
}

TEST_F(CompteIndexes, RenameOntoAnotherNameMerges)
{
    const int32_t a = AddOperation(2);
    // Its own name again: the category must not be merged into itself and lost.
    mCompte.RenameCategorie(2, Str255::FromUtf8("Courses"));
    EXPECT_TRUE(mCompte.GetCategoriesSet().Exists(2));

    mCompte.RenameCategorie(2, Str255::FromUtf8("Nourriture"));
    Str255 name;
    EXPECT_EQ(mCompte.GetCategoriesSet().GetName(2, name).ToUtf8(), "Nourriture");

    // This name belongs to category 3, so category 2 disappears and its operation moves to 3.
    mCompte.RenameCategorie(2, Str255::FromUtf8("Alimentation"));
    EXPECT_FALSE(mCompte.GetCategoriesSet().Exists(2));
    EXPECT_EQ(CategoryAt(a), 3);
}

TEST_F(CompteIndexes, ModesCountChequeBooksAndDestinationsOnlyWhenNotChosenAtEntry)
{
    Str255 name = Str255::FromUtf8("Carnet");
    mCompte.GetChequiersSet().AddRecord(4, name, Chequier{}, nullptr);
    name = Str255::FromUtf8("Epargne");
    mCompte.GetTargetsSet().AddRecord(5, name, CompteTarget{}, nullptr);
    Mode atEntry;
    // With this flag set, the cheque book id held by the mode does not count as a use. The flag
    // byte4 does the same for the destination, whose id is in int6.
    atEntry.chequierAtEntry = 1;
    atEntry.chequierId = 4;
    atEntry.byte4 = 1;
    atEntry.int6 = 5;
    name = Str255::FromUtf8("Chèque");
    mCompte.GetModesSet().AddRecord(1, name, atEntry, nullptr);
    EXPECT_FALSE(mCompte.IsChequierUsed(4));
    EXPECT_FALSE(mCompte.IsTargetUsed(5));

    // The cheque book is cleared whatever the flag; the destination only without it.
    mCompte.ClearChequier(4);
    // Changes nothing here, because byte4 is set: the mode still holds 5 afterwards.
    mCompte.ClearTarget(5);
    Mode mode;
    mCompte.GetModesSet().ReadRecord(1, mode);
    EXPECT_EQ(mode.chequierId, 0);
    EXPECT_EQ(mode.int6, 5);

    OpPredefinie predefined;
    // A predefined operation naming the destination is enough to make it used, with no operation
    // in the account.
    predefined.targetId = 5;
    name = Str255::FromUtf8("Virement");
    mCompte.GetOpPredsSet().AddRecord(8, name, predefined, nullptr);
    EXPECT_TRUE(mCompte.IsTargetUsed(5));
}

// Both operations hold security 6, but only the one marked isTitre counts. In the other the id is
// ignored, and so it is left in place.
TEST_F(CompteIndexes, SecuritiesAreReplacedOnlyInSecurityOperations)
{
    Str255 name = Str255::FromUtf8("Action");
    mCompte.GetTitresSet().AddRecord(6, name, Titre{}, nullptr);
    OperationRecord record;
    InitOperation(record);
    record.isTitre = 1;
    record.titreId = 6;
    int32_t titre = 0;
    mCompte.AddOperation(record, titre, false);
    // The same record is added again with only the mark removed, so the two differ in nothing else
    // the test sets.
    record.isTitre = 0;
    int32_t plain = 0;
    mCompte.AddOperation(record, plain, false);

    EXPECT_TRUE(mCompte.IsTitreUsed(6));
    mCompte.ClearTitre(6);
    mCompte.GetOperationAt(titre, record);
    EXPECT_EQ(record.titreId, 0);
    // Clearing removes the security but leaves the operation a security operation.
    EXPECT_EQ(record.isTitre, 1);
    mCompte.GetOperationAt(plain, record);
    EXPECT_EQ(record.titreId, 6);
}

// The ids differ on purpose: Courses is 8 in the group and 2 in the account, and Loyer is 7 in the
// group and missing from the account.
TEST(CompteRecordsFromGroupe, FoundByNameOrCopiedInWhenAsked)
{
    MemoryGroupe groupe;
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    compte.Initialise(false);
    Str255 name = Str255::FromUtf8("Loyer");
    groupe.GetCategoriesSet().AddRecord(7, name, Categorie{}, nullptr);
    Str255 own = Str255::FromUtf8("Courses");
    compte.GetCategoriesSet().AddRecord(2, own, Categorie{}, nullptr);
    groupe.GetCategoriesSet().AddRecord(8, own, Categorie{}, nullptr);

    // Neither 0 nor an id unknown to the group yields a record, even when copying is asked for.
    EXPECT_EQ(compte.CategorieFromGroupe(0, true), 0);
    EXPECT_EQ(compte.CategorieFromGroupe(99, true), 0);
    // Found by name, so the answer is the account's own id, 2, and not the group's 8.
    EXPECT_EQ(compte.CategorieFromGroupe(8, false), 2);
    // Without permission to copy, a missing name answers 0 and the account's set stays as it was.
    EXPECT_EQ(compte.CategorieFromGroupe(7, false), 0);
    EXPECT_FALSE(compte.GetCategoriesSet().NameExists(name));

    // Created only now, so that the categories added while setting up are not among its messages.
    MessageRecorder messages{compte};
    const int16_t id = compte.CategorieFromGroupe(7, true);
    ASSERT_NE(id, 0);
    Str255 copied;
    EXPECT_EQ(std::string(compte.GetCategoriesSet().GetName(id, copied).View()), "Loyer");
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCategorieAdded});
    // The second call finds the copy by its name and returns the same id instead of adding
    // another.
    EXPECT_EQ(compte.CategorieFromGroupe(7, true), id);

    Mode mode;
    // The cheque book and destination ids are dropped when the mode is copied into the account,
    // while its colour is kept.
    mode.chequierId = 3;
    mode.int6 = 5;
    mode.color = 4;
    Str255 modeName = Str255::FromUtf8("Chèque");
    groupe.GetModesSet().AddRecord(2, modeName, mode, nullptr);
    Mode read;
    compte.GetModesSet().ReadRecord(compte.ModeFromGroupe(2, true), read);
    EXPECT_EQ(read.chequierId, 0);
    EXPECT_EQ(read.int6, 0);
    EXPECT_EQ(read.color, 4);
}

} // namespace
