/*
 * Runs the account's record sets against an in-memory group, account and storage stream, and
 * checks what they store, refuse, announce and remove. Sets built in a test share one storage and
 * one order set, so the effect of one set on another shows by reading that other set. The OpAutos
 * tests start from an automatic operation that already owns a split-line list and a loan, and
 * follow the three records through copying, renaming, editing and removal. Dialog answers are
 * queued before the call that asks for them and are used up in that order.
 */
#include "model/account/AccountResourceSets.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FileAliases.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The document's answers about references: ids in `used` are in use; clears are recorded.
class FakeReferences : public VRLRecordReferences {
public:
    // The record type is ignored, so an id put in `used` counts as used for records of other types
    // with the same id too.
    bool IsRecordUsed(uint32_t, int16_t id) override { return used.count(id) != 0; }
    void ClearRecord(uint32_t type, int16_t id) override { cleared.emplace_back(type, id); }

    std::set<int16_t> used;
    // Holds the type and id of each clear in call order, so a comparison with the whole vector
    // also shows a clear too many or a wrong type.
    std::vector<std::pair<uint32_t, int16_t>> cleared;
};

// Gives the ids in display order. Positions count from 1, so the loop includes Count() itself; an
// empty set gives an empty vector.
std::vector<int16_t> Ids(CPResourceSet& set)
{
    std::vector<int16_t> ids;
    for (int16_t position = 1; position <= set.Count(); ++position) {
        ids.push_back(set.IdAt(position, true));
    }
    return ids;
}

// Converts the stored name to UTF-8 so that it compares equal to the accented literals of these
// tests.
std::string NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    return set.GetName(id, name).ToUtf8();
}

// Reads a stored id list into a vector. CPArray_T counts its items from 1 here, unlike the vector
// being filled.
std::vector<int16_t> ListOf(CPResourceSet& set, int16_t id)
{
    CPArray_T<int16_t> array;
    set.ReadArray(id, array);
    std::vector<int16_t> ids;
    for (uint32_t index = 1; index <= array.GetCount(); ++index) {
        ids.push_back(array.GetItem(index));
    }
    return ids;
}

// Must return void, because ASSERT_TRUE leaves by a plain return. A failed write ends only this
// helper: the calling test is marked as failed but goes on.
void StoreList(CPResourceSet& set, int16_t id, const char* name, const std::vector<int16_t>& ids)
{
    CPArray_T<int16_t> array;
    for (int16_t item : ids) {
        array.AppendItem(item);
    }
    ASSERT_TRUE(set.WriteArray(id, Str255::FromUtf8(name), array));
}

// The member order matters: the storage is built on the stream and the order set on the storage,
// so each must be declared after what it refers to. Destruction runs the other way round. The
// group comes before the account and so outlives it.
class AccountSets : public ::testing::Test {
protected:
    // Draws a new id just before adding, so records added one after the other get different ids.
    // The record goes through the set's typed AddRecord, and the id is returned for later checks.
    template <typename Set, typename X> int16_t Add(Set& set, const char* name, const X& record)
    {
        const int16_t id = set.NewUniqueId();
        Str255 text = Str255::FromUtf8(name);
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Reads the account's opening balance afresh on each call, so a test can compare it before and
    // after a change to a set.
    double Pointe()
    {
        MontantSet report;
        return mCompte.GetReport(report).pointe;
    }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    VRLCompteResIndexesSet mOrders{mStorage};
    FakeReferences mReferences;
};

TEST_F(AccountSets, AddingAListRecordIsAnnouncedOnceByTheAccountAndRenamingOnlyByTheSet)
{
    VRLCompteCategoriesSet categories(mCompte, mStorage, mOrders, &mReferences);
    VRLCompteAffectationsSet affectations(mCompte, mStorage, mOrders, &mReferences);
    VRLCompteModesSet modes(mCompte, mStorage, mOrders, &mReferences);
    VRLCompteTauxTVASet rates(mCompte, mStorage, mOrders);
    MessageRecorder account(mCompte);
    // The two recorders listen to different senders, the account and one set, which is how the
    // test tells who announces an addition and who announces a rename.
    MessageRecorder set(categories);

    const int16_t id = Add(categories, "Loyer", Categorie{});
    Add(affectations, "Maison", Affectation{});
    Add(modes, "Carte", Mode{});
    Add(rates, "Normal", TauxTVA{});
    // Four additions in four sets must give exactly four account messages, in the order of the
    // calls. A set that announced twice would make the vector longer.
    EXPECT_EQ(
        account.NumbersOf(kMsgClassCompte),
        (std::vector<int32_t>{kMsgCategorieAdded, kMsgAffectationAdded, kMsgModeAdded, kMsgTauxTVAAdded}));
    // The message carries the account itself, not the new record or its id.
    EXPECT_EQ(account.Messages().front().parameter, static_cast<void*>(&mCompte));

    // Both recorders are emptied so that the checks below see only what the rename sends.
    account.Clear();
    set.Clear();
    Str255 name = Str255::FromUtf8("Loyer et charges");
    categories.RenameRecord(id, name);
    EXPECT_TRUE(account.Messages().empty());
    EXPECT_EQ(set.NumbersOf(kMsgClassResourceSet), (std::vector<int32_t>{kMsgResourceRenamed}));
}

TEST_F(AccountSets, ReferencedRecordsAreRemovedOnlyUnusedAndClearedFirst)
{
    VRLCompteCategoriesSet categories(mCompte, mStorage, mOrders, &mReferences);
    // Built without the references object, so this set has nobody to ask whether a record is in
    // use.
    VRLCompteChequiersSet unchecked(mCompte, mStorage, mOrders);
    const int16_t used = Add(categories, "Loyer", Categorie{});
    const int16_t unused = Add(categories, "Impôts", Categorie{});
    // Only the first category is marked, after both exist, so the two answers below differ by the
    // references alone.
    mReferences.used.insert(used);

    EXPECT_FALSE(categories.CanRemoveRecord(used));
    EXPECT_TRUE(categories.CanRemoveRecord(unused));
    categories.RemoveRecordById(unused);
    EXPECT_FALSE(categories.Exists(unused));
    // The vector holds one pair: the two questions cleared nothing, and the removal cleared the
    // references to the removed id once.
    EXPECT_EQ(mReferences.cleared,
              (std::vector<std::pair<uint32_t, int16_t>>{{Categorie::kResourceType, unused}}));

    // A set that cannot ask its document keeps every record.
    const int16_t book = Add(unchecked, "Chéquier", Chequier{});
    EXPECT_FALSE(unchecked.CanRemoveRecord(book));

    // This set takes no references object here, and it also refuses the removal of a record that
    // nothing uses.
    VRLCompteTauxTVASet rates(mCompte, mStorage, mOrders);
    EXPECT_FALSE(rates.CanRemoveRecord(Add(rates, "Normal", TauxTVA{})));
}

TEST_F(AccountSets, RecordColoursComeFromTheGroupPalette)
{
    VRLCompteCategoriesSet categories(mCompte, mStorage, mOrders);
    Categorie plain;
    Categorie coloured;
    // The colour is the index into the group's palette, so 1 means colors[1]. The plain record
    // keeps its initial value, which means no colour.
    coloured.color = 1;
    const int16_t plainId = Add(categories, "Sans", plain);
    const int16_t colouredId = Add(categories, "Avec", coloured);
    // The palette changes after the records were added, so the set must look the colour up when
    // asked and not when the record is stored.
    mGroupe.GetSettings().colors[1].red = 0x9999;

    CPRGBColor color;
    EXPECT_FALSE(categories.GetRecordColor(plainId, color));
    ASSERT_TRUE(categories.GetRecordColor(colouredId, color));
    EXPECT_EQ(color.red, 0x9999u);
    // A missing record reads as its initial values: no colour.
    EXPECT_FALSE(categories.GetRecordColor(999, color));
}

// Sets with no editor create nothing and say nothing; duplication without editing still copies.
TEST_F(AccountSets, SetsWithoutEditorCreateNothingAndDuplicateWithoutEditing)
{
    VRLCompteTauxTVASet rates(mCompte, mStorage, mOrders);
    VRLCompteOpGeneratesSet generated(mStorage);
    VRLTablePrefsSet tables(mStorage);
    VRLWindowPositionsSet windows(mStorage, kWindowPositionsType);
    VRLSmallNotesInfosSet notes(mStorage);
    // Calls go through the base class pointer, so the virtual behaviour of five different sets is
    // checked by one loop.
    for (CPResourceSet* set : std::vector<CPResourceSet*>{&rates, &generated, &tables, &windows, &notes}) {
        // Made anew for each set, so a message heard here can only come from the set of this turn.
        MessageRecorder heard(*set);
        int16_t id = 0;
        Str255 name = Str255::FromUtf8("Nouveau");
        EXPECT_FALSE(set->CreateRecord(id, name, nullptr));
        EXPECT_EQ(set->Count(), 0);
        EXPECT_TRUE(heard.Messages().empty());
        // The set is still empty, so no record has id 42; modifying a missing record answers
        // false.
        EXPECT_FALSE(set->ModifyRecord(42, name, nullptr));
    }

    TauxTVA rate;
    rate.rate = 19.6;
    const int16_t source = Add(rates, "Normal", rate);
    Str255 name = Str255::FromUtf8("Normal");
    int16_t copy = 0;
    int16_t position = 0;
    // With editing asked for, a set without an editor refuses, and no copy may be left behind: the
    // next call still gets the first free name, "Normal 1".
    EXPECT_FALSE(rates.DuplicateRecord(source, name, true, copy, &position));
    ASSERT_TRUE(rates.DuplicateRecord(source, name, false, copy, &position));
    EXPECT_NE(copy, source);
    EXPECT_EQ(NameOf(rates, copy), "Normal 1");
    TauxTVA read;
    rates.ReadRecord(copy, read);
    // Compares the whole record byte by byte, so a field lost in the copy shows even if no test
    // names it.
    EXPECT_EQ(std::memcmp(&read, &rate, sizeof rate), 0);
    // A source id that does not exist gives false.
    EXPECT_FALSE(rates.DuplicateRecord(999, name, false, copy, &position));
}

TEST_F(AccountSets, SortedSetsUseFrenchCollation)
{
    VRLCompteOpGeneratesSet generated(mStorage);
    const int16_t zebre = Add(generated, "Zèbre", GenerateAuto{});
    const int16_t ecole = Add(generated, "école", GenerateAuto{});
    const int16_t abc = Add(generated, "abc", GenerateAuto{});
    // Plain byte order would give "Zèbre", "abc", "école", since capital Z comes before small
    // letters and é after them. The expected order ignores case and accents, and differs from the
    // order of adding.
    EXPECT_EQ(Ids(generated), (std::vector<int16_t>{abc, ecole, zebre}));
}

TEST_F(AccountSets, SecurityInitialBalancesMoveThePointeOpeningBalance)
{
    // The account's own set is used, not one built on the fixture's storage, because the change
    // has to reach this account's report.
    VRLCompteTitresSet& titres = mCompte.GetTitresSet();
    mReferences.used.clear();
    Titre titre;
    titre.initialBalance = 100.0;
    const int16_t id = Add(titres, "Action", titre);
    EXPECT_DOUBLE_EQ(Pointe(), 100.0);
    titre.initialBalance = 150.0;
    // The balance goes from 100 to 150, so the report moves by the difference of 50. Adding the
    // new value whole would give 250.
    titres.WriteRecord(id, titre);
    EXPECT_DOUBLE_EQ(Pointe(), 150.0);
    // The same change through the untyped entry point moves nothing more.
    titres.CPResourceSet::WriteRecord(id, &titre, sizeof titre);
    EXPECT_DOUBLE_EQ(Pointe(), 150.0);
    titres.RemoveRecordById(id);
    // Removal takes the record's last balance of 150 back out, which returns the report to where
    // it started.
    EXPECT_DOUBLE_EQ(Pointe(), 0.0);
}

TEST_F(AccountSets, NamesOnlySetsAskTheNameWithTheirPrompt)
{
    VRLCompteDicoSet dico(mStorage, mOrders);
    VRLCompteListColumnsSet columns(mStorage);
    CPScriptedDialogServices user;
    // Two sets share this script: the text answers the dictionary's question, the cancel answers
    // the columns' question.
    user.AnswerText("Boulangerie").Cancel();
    int16_t id = 0;
    Str255 name = Str255::FromUtf8("Nouveau mot");
    ASSERT_TRUE(dico.CreateRecord(id, name, nullptr));
    // The typed text replaces the proposed name "Nouveau mot".
    EXPECT_EQ(NameOf(dico, id), "Boulangerie");
    Str255 layout = Str255::FromUtf8("Sans-nom");
    EXPECT_FALSE(columns.CreateRecord(id, layout, nullptr));
    ASSERT_EQ(user.Calls().size(), 2u);
    EXPECT_EQ(user.Calls()[0].text, "Élément du dictionnaire :");
    EXPECT_EQ(user.Calls()[1].text, "Nom de la présentation :");
    // A cancelled name question leaves no record behind.
    EXPECT_EQ(columns.Count(), 0);
}

TEST_F(AccountSets, SimulationRemovalRemovesItsLoanOnly)
{
    VRLPlacementEmpruntSet loans(mStorage);
    VRLDizoroDimulationsSet simulations(mCompte, mStorage, mOrders, loans);
    const int16_t kept = Add(loans, "Autre", PlacementEmprunt{});
    const int16_t loan = Add(loans, "Prêt", PlacementEmprunt{});
    Simulation simulation;
    // This field holds the id of the loan that goes with the simulation; the removal finds the
    // loan through it.
    simulation.int544 = loan;
    simulations.RemoveRecordById(Add(simulations, "Projet", simulation));
    // The other loan is named by no simulation and must stay.
    EXPECT_EQ(Ids(loans), (std::vector<int16_t>{kept}));
}

TEST_F(AccountSets, DestinationRefusesTheOwnFileAndReplacesALostAlias)
{
    VRLCompteTargetsSet targets(mCompte, mStorage, mOrders);
    CPScriptedDialogServices user;
    // The first answer is the account's own file, which is refused; the second is the one that
    // gets stored.
    user.AnswerFile("\\Comptes\\Courant.CPT").AnswerFile("\\Comptes\\Epargne.CPT");
    int16_t id = 0;
    Str255 name = Str255::FromUtf8("Nouvelle destination");
    ASSERT_TRUE(targets.CreateRecord(id, name, nullptr));
    // The three calls are the question, the refusal and the question again. The refused choice
    // does not end the creation.
    ASSERT_EQ(user.Calls().size(), 3u);
    EXPECT_EQ(user.Calls()[0].text, "Choisissez une destination :");
    EXPECT_EQ(user.Calls()[1].kind, CPDialogCallKind::kAlert);
    EXPECT_EQ(user.Calls()[1].text, "Vous ne pouvez établir de virement d'un compte sur lui-même !");
    // The record is named after the chosen file without folder and extension:
    // "\Comptes\Epargne.CPT" gives "Epargne", not the proposed name.
    EXPECT_EQ(NameOf(targets, id), "Epargne");
    CompteTarget target;
    targets.ReadRecord(id, target);
    EXPECT_TRUE(FileAliasExists(mStorage, target.value));

    // The alias is lost: the next edit asks for a file again and makes a new alias.
    RemoveFileAlias(mStorage, target.value);
    user.AnswerFile("\\Comptes\\Livret.CPT");
    Str255 modified;
    ASSERT_TRUE(targets.ModifyRecord(id, modified, nullptr));
    // The record is read again, since the alias made by the edit may have another id than the lost
    // one.
    targets.ReadRecord(id, target);
    EXPECT_TRUE(FileAliasExists(mStorage, target.value));
    EXPECT_EQ(NameOf(targets, id), "Livret");

    // Cancel changes nothing; removal takes the alias with the record.
    user.Cancel();
    EXPECT_FALSE(targets.ModifyRecord(id, modified, nullptr));
    targets.RemoveRecordById(id);
    // `target` still holds the alias id read before the cancelled edit, so this looks for the very
    // alias that belonged to the removed record.
    EXPECT_FALSE(FileAliasExists(mStorage, target.value));
}

TEST_F(AccountSets, AccountFiltersStoreCriteriaListsThatReadBackAsTheMask)
{
    // The sets here use the account's own storage instead of the fixture's, so the filters and the
    // categories they name live together.
    CPResourceStorage& storage = mCompte.Storage();
    VRLCompteResIndexesSet orders(storage);
    VRLCompteCategoriesSet categories(mCompte, storage, orders);
    VRLCompteFiltersSet filters(mCompte, storage);
    VRLDizoroDelectionsSet selections(mCompte, storage, orders);
    Add(categories, "Divers", Categorie{});
    const int16_t loyer = Add(categories, "Loyer", Categorie{});

    VRLSelectionMask mask;
    mask.amountMode = VRLSelectionMask::kModeAtLeast;
    mask.amountLow = 50.0;
    // An id list is a 16-bit count followed by that many ids: here count 1, then the id of
    // "Loyer", 4 bytes in all.
    const int16_t list[] = {1, loyer};
    mask.categories = NewHandleFromData(list, sizeof list);
    for (VRLSelectionMaskSet* set : std::vector<VRLSelectionMaskSet*>{&filters, &selections}) {
        Str255 name = Str255::FromUtf8("Loyers");
        set->AddRecord(9, name, mask, nullptr);
        // Called through the base class, GetSize gives the size really stored, which is not that
        // of the mask image; the typed GetSize of the next check answers with the size of the mask
        // in memory.
        EXPECT_NE(set->CPResourceSet::GetSize(9), uint32_t(VRLSelectionMask::kRecordSize));
        EXPECT_EQ(set->GetSize(9), sizeof(VRLSelectionMask));
        VRLSelectionMask read;
        set->ReadRecord(9, read);
        EXPECT_EQ(std::memcmp(read.ImageBytes(), mask.ImageBytes(), VRLSelectionMask::kRecordSize), 0);
        // The image compared above does not cover what the handle points to, so the list is
        // checked apart, by its size.
        ASSERT_EQ(GetHandleSize(read.categories), sizeof list);
    }
}

// Automatic operations with their split-line lists and loans.
class OpAutos : public AccountSets {
protected:
    // Stores the list and the loan first, because the operation's record names both. The list uses
    // the operation's own id, while the loan gets an id of its own.
    OpAutos()
    {
        StoreList(mSplitLines, mSourceId, "Salaire", {7, 8, 9});
        PlacementEmprunt loan;
        Str255 loanName = Str255::FromUtf8("Salaire");
        mLoanId = mLoans.NewUniqueId();
        mLoans.AddRecord(mLoanId, loanName, loan, nullptr);
        OperationAuto record;
        record.splitListId = mSourceId;
        record.placementId = mLoanId;
        Str255 name = Str255::FromUtf8("Salaire");
        mAutos->AddRecord(mSourceId, name, record, nullptr);
        Str255 otherName = Str255::FromUtf8("Loyer");
        // A second operation without list or loan, so a copy of the first can be seen to land
        // between the two.
        mAutos->AddRecord(kOtherId, otherName, OperationAuto{}, nullptr);
    }

    static constexpr int16_t kOtherId = 6;

    VRLCompteAutosSsOpsSet mSplitLines{mStorage};
    VRLPlacementEmpruntSet mLoans{mStorage};
    // Declared after the split lines and loans that its constructor takes by reference.
    std::unique_ptr<VRLCompteOpAutosSet> mAutos =
        std::make_unique<VRLCompteOpAutosSet>(mCompte, mStorage, mOrders, mSplitLines, mLoans);
    const int16_t mSourceId = 5;
    int16_t mLoanId = 0;
};

TEST_F(OpAutos, DuplicateCopiesListAndLoanUnderNewIdsAndRemovalTakesOnlyThose)
{
    Str255 name = Str255::FromUtf8("Salaire");
    int16_t copy = 0;
    int16_t position = 0;
    ASSERT_TRUE(mAutos->DuplicateRecord(mSourceId, name, false, copy, &position));
    // The copy lands directly behind its source and not at the end, hence position 2.
    EXPECT_EQ(Ids(*mAutos), (std::vector<int16_t>{mSourceId, copy, kOtherId}));
    EXPECT_EQ(position, 2);
    OperationAuto read;
    mAutos->ReadRecord(copy, read);
    // The copied list takes the id of the copied operation. Had the copy kept the source's list
    // id, removing the copy would take the source's lines with it.
    EXPECT_EQ(read.splitListId, copy);
    EXPECT_EQ(ListOf(mSplitLines, copy), (std::vector<int16_t>{7, 8, 9}));
    // Zero would mean no loan; the next check rules out that both operations share one.
    ASSERT_NE(read.placementId, 0);
    EXPECT_NE(read.placementId, mLoanId);
    EXPECT_TRUE(mLoans.Exists(read.placementId));

    mAutos->RemoveRecordById(copy);
    EXPECT_FALSE(mSplitLines.Exists(copy));
    EXPECT_FALSE(mLoans.Exists(read.placementId));
    EXPECT_EQ(ListOf(mSplitLines, mSourceId), (std::vector<int16_t>{7, 8, 9}));
    EXPECT_TRUE(mLoans.Exists(mLoanId));
}

TEST_F(OpAutos, ReadingGivesTheOwnIdAndRenamingRenamesListAndLoan)
{
    OperationAuto stored;
    stored.splitListId = 77;
    stored.placementId = mLoanId;
    // The base class writes the bytes as they are, which plants a wrong list id of 77 in storage.
    mAutos->CPResourceSet::WriteRecord(mSourceId, &stored, sizeof stored);
    OperationAuto read;
    mAutos->ReadRecord(mSourceId, read);
    // The typed read replaces the stored list id with the record's own id, so the 77 never reaches
    // the caller.
    EXPECT_EQ(read.splitListId, mSourceId);

    Str255 name = Str255::FromUtf8("Paie");
    mAutos->RenameRecord(mSourceId, name);
    EXPECT_EQ(NameOf(mSplitLines, mSourceId), "Paie");
    EXPECT_EQ(NameOf(mLoans, mLoanId), "Paie");
}

TEST_F(OpAutos, EditorStoresListAndNewLoanOnOkAndNothingOnCancel)
{
    VRLScriptedEditDialogServices dialogs;
    // The cancel is for the ModifyRecord call and the accepted edit for the CreateRecord call
    // after it.
    dialogs.Cancel().Accept([](VRLEditDialogCall& call) {
        call.splitLines->AppendItem(int16_t(10));
        *call.hasLoan = true;
    });
    Str255 name;
    int16_t position = 0;
    EXPECT_FALSE(mAutos->ModifyRecord(mSourceId, name, &position));
    EXPECT_EQ(ListOf(mSplitLines, mSourceId), (std::vector<int16_t>{7, 8, 9}));

    int16_t id = 0;
    Str255 newName = Str255::FromUtf8("Loyer");
    const int16_t loanCount = mLoans.Count();
    ASSERT_TRUE(mAutos->CreateRecord(id, newName, &position));
    OperationAuto created;
    mAutos->ReadRecord(id, created);
    // The new operation starts with an empty list, so the 10 added in the dialog is its only item.
    // The list is found under the new operation's id.
    EXPECT_EQ(ListOf(mSplitLines, id), (std::vector<int16_t>{10}));
    EXPECT_EQ(mLoans.Count(), loanCount + 1);
    EXPECT_TRUE(mLoans.Exists(created.placementId));
    EXPECT_EQ(dialogs.Calls().size(), 2u);
}

TEST_F(OpAutos, EditingACopyFirstLeavesTheSourceListAlone)
{
    VRLScriptedEditDialogServices dialogs;
    dialogs.Accept([](VRLEditDialogCall& call) { call.splitLines->AppendItem(int16_t(11)); });
    Str255 name = Str255::FromUtf8("Copie");
    int16_t copy = 0;
    // The caller may pass null when it does not need the new position.
    ASSERT_TRUE(mAutos->DuplicateRecord(mSourceId, name, true, copy, nullptr));
    EXPECT_EQ(ListOf(mSplitLines, mSourceId), (std::vector<int16_t>{7, 8, 9}));
    // The dialog started from the copied items and added 11 to them under the copy's id; the
    // source keeps its three.
    EXPECT_EQ(ListOf(mSplitLines, copy), (std::vector<int16_t>{7, 8, 9, 11}));
}

TEST_F(OpAutos, AListWhoseCountDoesNotFitIsRefusedAndNothingIsCopied)
{
    // An empty list is its zero count alone.
    StoreList(mSplitLines, 9, "Vide", {});
    EXPECT_EQ(mSplitLines.GetSize(9), 2u);
    EXPECT_TRUE(ListOf(mSplitLines, 9).empty());

    // Count 3 but room for one id: 2 + 2 bytes.
    const int16_t bad[] = {3, 7};
    // Writing through the base class goes past the list writer, the only way here to store a count
    // that disagrees with the size.
    mSplitLines.CPResourceSet::WriteRecord(mSourceId, bad, sizeof bad);
    CPArray_T<int16_t> array;
    EXPECT_EQ(ErrorCodeOf([&] { mSplitLines.ReadArray(mSourceId, array); }), kErrBadCountedBlock);
    // The failed read hands back no partial list, not even the one id that was there.
    EXPECT_EQ(array.GetCount(), 0u);

    const int16_t count = mAutos->Count();
    Str255 name = Str255::FromUtf8("Copie");
    int16_t copy = 0;
    EXPECT_EQ(ErrorCodeOf([&] { mAutos->DuplicateRecord(mSourceId, name, false, copy, nullptr); }),
              kErrBadCountedBlock);
    // The bad list stops the duplication without leaving a new operation in the set.
    EXPECT_EQ(mAutos->Count(), count);
}

} // namespace
