// The group's categories, affectations and payment modes across its open accounts: use, removal
// and renaming by name.

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/tests/GroupListsFixture.h"

#include <gtest/gtest.h>

namespace {

using GroupLists = GroupListsFixture;

// One of the three lists, as the group and an account keep it, with the operation field that
// refers to it.
struct ListKind {
    // Printed in failure traces, and compared with "modes" in the preferences test to choose which
    // dialog gets the scripted answer, so a changed label changes that choice.
    const char* label;
    // Plain function pointers are enough here because the lambdas in the table capture nothing.
    CPResourceSet& (*group)(VRLUserPreferences&);
    CPResourceSet& (*compte)(VRLCompte&);
    // Returns the new id in the list it was given. The tests look the group's id up by name and do
    // not reuse an account's id for it.
    int16_t (*add)(CPResourceSet&, std::string_view);
    // A member pointer, called through mGroupe.get() with the group's id of the entry.
    void (VRLUserPreferences::*rename)(int16_t, const Str255&);
    // Must write the same field that get reads; otherwise the checks would look at a field the
    // operation was not given.
    void (*set)(OperationRecord&, int16_t);
    int16_t (*get)(const OperationRecord&);
};

// Categories go through a lambda because AddCategorie has a further defaulted argument, and a
// function pointer does not carry defaults. A row added here is run through both tests that loop
// over the table.
const ListKind kKinds[] = {
    {"categories", [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetCategoriesSet(); },
     [](VRLCompte& c) -> CPResourceSet& { return c.GetCategoriesSet(); },
     [](CPResourceSet& l, std::string_view n) { return GroupListsFixture::AddCategorie(l, n); },
     &VRLUserPreferences::RenameCategorie, [](OperationRecord& r, int16_t id) { r.categoryId = id; },
     [](const OperationRecord& r) -> int16_t { return r.categoryId; }},
    {"affectations", [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetAffectationsSet(); },
     [](VRLCompte& c) -> CPResourceSet& { return c.GetAffectationsSet(); },
     &GroupListsFixture::AddAffectation, &VRLUserPreferences::RenameAffectation,
     [](OperationRecord& r, int16_t id) { r.affectationId = id; },
     [](const OperationRecord& r) -> int16_t { return r.affectationId; }},
    {"modes", [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetModesSet(); },
     [](VRLCompte& c) -> CPResourceSet& { return c.GetModesSet(); }, &GroupListsFixture::AddMode,
     &VRLUserPreferences::RenameMode, [](OperationRecord& r, int16_t id) { r.modeId = id; },
     [](const OperationRecord& r) -> int16_t { return r.modeId; }},
};

// Adds an operation that refers to one entry through the field of the given kind, the other
// references staying as InitOperation leaves them. The position it returns is what OperationAt and
// DeleteOperation take later.
int32_t AddOperationOf(VRLCompte& compte, const ListKind& kind, int16_t id)
{
    OperationRecord record;
    InitOperation(record);
    record.amount = -25.0;
    kind.set(record, id);
    int32_t position = 0;
    compte.AddOperation(record, position, false);
    return position;
}

} // namespace

// Sets up one use of each sort, by operation, by split line and by automatic operation, then asks
// the group about each entry through the group's own id for it.
TEST_F(GroupLists, UseCountsOperationsAndSplitLinesOfOpenAccountsOnly)
{
    MemoryCompte& courant = Open("Courant");
    MemoryCompte& epargne = Open("Epargne");
    // Each entry added to an open account reaches the group by name.
    const int16_t loyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    const int16_t courses = AddCategorie(courant.GetCategoriesSet(), "Courses");
    const int16_t divers = AddCategorie(courant.GetCategoriesSet(), "Divers");
    const int16_t maison = AddAffectation(courant.GetAffectationsSet(), "Maison");
    const int16_t cheque = AddMode(courant.GetModesSet(), "Chèque");
    const int16_t carte = AddMode(courant.GetModesSet(), "Carte");
    // Written in capitals and looked up below as "Vacances", so the use is also found across a
    // difference of case.
    const int16_t vacances = AddCategorie(epargne.GetCategoriesSet(), "VACANCES");
    AddOperation(courant, loyer, 0, cheque);
    // The parent operation carries category 0, so Courses and Maison are used through the split
    // line alone. A count that looked at operations only would report both as unused.
    AddSplit(courant, AddOperation(courant, 0), courses, maison);
    AddOperation(epargne, vacances);
    // Automatic operations do not count.
    OperationAuto automatic;
    // Divers and Carte are referred to by this record and nothing else, which is why their rows
    // below expect false.
    automatic.categoryId = divers;
    automatic.modeId = carte;
    Str255 autoName = Str255::FromUtf8("Mensuel");
    courant.GetOpAutosSet().AddRecord(7, autoName, automatic, nullptr);

    // One row per entry: the group's list that holds it, the question to ask for that list, and
    // the answer expected.
    struct Case {
        const char* name;
        CPResourceSet& list;
        bool (VRLUserPreferences::*used)(int16_t);
        bool expected;
    };
    const Case cases[] = {
        {"Loyer", mGroupe->GetCategoriesSet(), &VRLUserPreferences::IsCategorieUsed, true},
        {"Courses", mGroupe->GetCategoriesSet(), &VRLUserPreferences::IsCategorieUsed, true},
        {"Divers", mGroupe->GetCategoriesSet(), &VRLUserPreferences::IsCategorieUsed, false},
        {"Vacances", mGroupe->GetCategoriesSet(), &VRLUserPreferences::IsCategorieUsed, true},
        {"Maison", mGroupe->GetAffectationsSet(), &VRLUserPreferences::IsAffectationUsed, true},
        {"Chèque", mGroupe->GetModesSet(), &VRLUserPreferences::IsModeUsed, true},
        {"Carte", mGroupe->GetModesSet(), &VRLUserPreferences::IsModeUsed, false},
    };
    for (const Case& c : cases) {
        const int16_t id = IdOf(c.list, c.name);
        // Id 0 answers "unused", as the end of this test shows, so without this stop a missing
        // entry would let the rows that expect false pass.
        ASSERT_NE(id, 0) << c.name;
        EXPECT_EQ((mGroupe.get()->*c.used)(id), c.expected) << c.name;
        // Removal is offered exactly when the entry is unused: Loyer is used, so CanRemoveRecord
        // answers false, while for Divers it answers true.
        EXPECT_EQ(c.list.CanRemoveRecord(id), !c.expected) << c.name;
    }

    // Used only in an account that is no longer open: unused.
    Close("Epargne");
    EXPECT_FALSE(mGroupe->IsCategorieUsed(IdOf(mGroupe->GetCategoriesSet(), "Vacances")));
    // 0 is what an operation without a category holds, and 999 was given to no entry here. Both
    // answer "unused" and do not fail.
    EXPECT_FALSE(mGroupe->IsCategorieUsed(0));
    EXPECT_FALSE(mGroupe->IsCategorieUsed(999));
}

// Removes a category used by an operation in one account and by an automatic operation in the
// other, then a payment mode used by an automatic operation alone.
TEST_F(GroupLists, RemovalSparesOnlyTheOpenAccountsThatUseTheEntry)
{
    MemoryCompte& courant = Open("Courant");
    MemoryCompte& epargne = Open("Epargne");
    AddOperation(courant, AddCategorie(courant.GetCategoriesSet(), "Loyer"));
    // Matches the group's "Loyer" without regard to case, so the removal of the group's entry
    // reaches this one too.
    const int16_t loyerEpargne = AddCategorie(epargne.GetCategoriesSet(), "loyer");
    const int16_t carte = AddMode(courant.GetModesSet(), "Carte");
    OperationAuto automatic;
    automatic.categoryId = loyerEpargne;
    Str255 autoName = Str255::FromUtf8("Mensuel");
    epargne.GetOpAutosSet().AddRecord(7, autoName, automatic, nullptr);
    // The same record is reused for Courant. Without this reset it would carry Epargne's category
    // id into an account where that id means something else or nothing.
    automatic.categoryId = 0;
    automatic.modeId = carte;
    courant.GetOpAutosSet().AddRecord(7, autoName, automatic, nullptr);

    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    const int16_t loyer = IdOf(categories, "Loyer");
    // CanRemoveRecord only advises the caller: the direct RemoveRecordById below still takes the
    // entry out of the group.
    EXPECT_FALSE(categories.CanRemoveRecord(loyer));
    // Drops whatever the preparation noted, so the comparison below sees the removal alone.
    mGroupe->replaced.clear();
    categories.RemoveRecordById(loyer);
    EXPECT_FALSE(categories.Exists(loyer));
    // One note for the removal: the group's id of the entry, and 0 because no other entry takes
    // its place.
    EXPECT_EQ(mGroupe->replaced, (std::vector<ListsGroupe::Replacement>{{'C', loyer, 0}}));
    // Courant keeps its entry because an operation still refers to it; removing it would leave
    // that operation with an id that names nothing.
    EXPECT_EQ(Names(courant.GetCategoriesSet()), std::vector<std::string>{"Loyer"});
    // Unused in Epargne: removed there, its automatic operation cleared first.
    EXPECT_TRUE(Names(epargne.GetCategoriesSet()).empty());
    epargne.GetOpAutosSet().ReadRecord(7, automatic);
    EXPECT_EQ(automatic.categoryId, 0);

    // A payment mode counts only through operations.
    CPResourceSet& modes = mGroupe->GetModesSet();
    // Courant refers to Carte from an automatic operation only. That does not spare the entry, so
    // it goes and the reference is set to 0.
    modes.RemoveRecordById(IdOf(modes, "Carte"));
    EXPECT_TRUE(Names(courant.GetModesSet()).empty());
    courant.GetOpAutosSet().ReadRecord(7, automatic);
    EXPECT_EQ(automatic.modeId, 0);
}

// Covers three situations in one rename: an account with the old name only (Courant), one with
// both names (Epargne) and a closed one (Livret). The group keeps its id, Courant renames in
// place, and Epargne folds the old entry into the one it already has.
TEST_F(GroupLists, RenameToAFreeNameRenamesTheGroupAndEveryOpenAccount)
{
    MemoryCompte& courant = Open("Courant");
    MemoryCompte& epargne = Open("Epargne");
    // The accounts are shared by the three rounds. Each round works on another list, so the names
    // compared are those of that round alone.
    for (const ListKind& kind : kKinds) {
        SCOPED_TRACE(kind.label);
        // Livret holds the old name and stays closed.
        Open("Livret", [&](MemoryCompte& livret) { kind.add(kind.compte(livret), "Loyer"); });
        // Closed before the rename, so the old name survives in it for the last step of the round.
        Close("Livret");
        CPResourceSet& own = kind.compte(courant);
        const int16_t courantLoyer = kind.add(own, "Loyer");
        const int32_t courantOperation = AddOperationOf(courant, kind, courantLoyer);
        // Epargne holds both names, the group only the old one.
        const int16_t epargneLoyer = kind.add(kind.compte(epargne), "Loyer");
        // Adding to an open account also copies the name into the group, which is why the group's
        // copy has to be taken out again further down.
        const int16_t epargneHabitation = kind.add(kind.compte(epargne), "Habitation");
        const int32_t fromLoyer = AddOperationOf(epargne, kind, epargneLoyer);
        // Must come before the group's Habitation is removed. The removal spares an entry that an
        // operation uses; without this operation Epargne would lose its Habitation too and no
        // longer hold both names.
        const int32_t fromHabitation = AddOperationOf(epargne, kind, epargneHabitation);
        CPResourceSet& list = kind.group(*mGroupe);
        list.RemoveRecordById(IdOf(list, "Habitation"));
        // Were the name still taken, the rename would go the merging way and test something else.
        ASSERT_FALSE(list.NameExists(Str255::FromUtf8("Habitation")));
        const int16_t loyer = IdOf(list, "Loyer");
        mGroupe->replaced.clear();

        (mGroupe.get()->*kind.rename)(loyer, Str255::FromUtf8("Habitation"));
        EXPECT_EQ(Names(list), std::vector<std::string>{"Habitation"});
        // The group's entry is renamed in place, so ids held elsewhere stay valid and no
        // replacement is noted.
        EXPECT_EQ(IdOf(list, "Habitation"), loyer);
        EXPECT_TRUE(mGroupe->replaced.empty());
        EXPECT_EQ(Names(own), std::vector<std::string>{"Habitation"});
        // The operation still holds the same id; only the name behind that id has changed.
        EXPECT_EQ(kind.get(OperationAt(courant, courantOperation)), courantLoyer);
        EXPECT_EQ(Names(kind.compte(epargne)), std::vector<std::string>{"Habitation"});
        // This operation moved from Epargne's Loyer id to its Habitation id, because the Loyer
        // entry is gone after the merge.
        EXPECT_EQ(kind.get(OperationAt(epargne, fromLoyer)), epargneHabitation);
        EXPECT_EQ(kind.get(OperationAt(epargne, fromHabitation)), epargneHabitation);

        // The closed account kept the old name: it comes back into the group when it opens.
        Open("Livret");
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Habitation", "Loyer"}));
        // Closed again so that the next round starts with Livret closed, as this one did.
        Close("Livret");
    }
}

// The group already holds the target name, so its old entry disappears into the existing one. What
// happens in an account depends on whether that account itself holds the target name.
TEST_F(GroupLists, RenameToATakenNameMergesTheEntryIntoIt)
{
    MemoryCompte& courant = Open("Courant");
    MemoryCompte& epargne = Open("Epargne");
    const int16_t courantLoyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    const int32_t operation = AddOperation(courant, courantLoyer);
    const int32_t line = AddSplit(courant, operation, courantLoyer);
    const int16_t epargneLoyer = AddCategorie(epargne.GetCategoriesSet(), "Loyer");
    const int16_t epargneHabitation = AddCategorie(epargne.GetCategoriesSet(), "Habitation");
    // The parent has no category, so Epargne's use of Loyer lies on the split line alone and the
    // move must reach split lines.
    const int32_t parent = AddOperation(epargne, 0);
    const int32_t epargneLine = AddSplit(epargne, parent, epargneLoyer);

    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    const int16_t loyer = IdOf(categories, "Loyer");
    // The group received this entry when it was added to Epargne; Courant does not have it.
    const int16_t habitation = IdOf(categories, "Habitation");
    mGroupe->replaced.clear();
    // Capitals show both that the taken name is found without regard to case and whose spelling is
    // kept where.
    mGroupe->RenameCategorie(loyer, Str255::FromUtf8("HABITATION"));

    EXPECT_EQ(Names(categories), std::vector<std::string>{"Habitation"}); // the group's spelling stays
    // Two notes in this order: first the old id gives way to habitation, then the old id is
    // removed, noted with 0 like a plain removal. Reversed, the uses would be cleared before they
    // could move.
    EXPECT_EQ(mGroupe->replaced,
              (std::vector<ListsGroupe::Replacement>{{'C', loyer, habitation}, {'C', loyer, 0}}));
    // Courant had only the old name: renamed as given, its uses unchanged.
    EXPECT_EQ(Names(courant.GetCategoriesSet()), std::vector<std::string>{"HABITATION"});
    // Courant's entry kept its id under the new name, so neither the operation nor its split line
    // had to be rewritten.
    EXPECT_EQ(OperationAt(courant, operation).categoryId, courantLoyer);
    EXPECT_EQ(SplitAt(courant, line).categoryId, courantLoyer);
    // Epargne had both: the old entry's uses moved, the old entry gone.
    EXPECT_EQ(Names(epargne.GetCategoriesSet()), std::vector<std::string>{"Habitation"});
    EXPECT_EQ(SplitAt(epargne, epargneLine).categoryId, epargneHabitation);
}

// Four requests that must leave the lists, the operation and the notes untouched: a change of case
// only, an empty name, an id no entry has, and id 0.
TEST_F(GroupLists, RenamesThatChangeNothing)
{
    MemoryCompte& courant = Open("Courant");
    const int16_t courantLoyer = AddCategorie(courant.GetCategoriesSet(), "Loyer");
    const int32_t operation = AddOperation(courant, courantLoyer);
    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    const int16_t loyer = IdOf(categories, "Loyer");

    const struct {
        int16_t id;
        const char* name;
    } cases[] = {{loyer, "LOYER"}, {loyer, ""}, {999, "Habitation"}, {0, "Habitation"}};
    // The cases run on the same group, so a change made by one of them would also fail those after
    // it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mGroupe->RenameCategorie(c.id, Str255::FromUtf8(c.name));
        EXPECT_EQ(Names(categories), std::vector<std::string>{"Loyer"});
        EXPECT_EQ(Names(courant.GetCategoriesSet()), std::vector<std::string>{"Loyer"});
        EXPECT_EQ(OperationAt(courant, operation).categoryId, courantLoyer);
        // The notes are not cleared beforehand, so this also shows that the preparation left none.
        EXPECT_TRUE(mGroupe->replaced.empty());
    }
}

// "Modifier" in the group's preferences is the group's rename of the entry: a new name reaches
// every open account, whose operations keep their entry under it (the group's reports then find
// them there, not under "Non défini"); a closed account keeps the old name until it opens.
TEST_F(GroupLists, ARenameInThePreferencesReachesEveryOpenAccount)
{
    MemoryCompte& courant = Open("Courant");
    MemoryCompte& epargne = Open("Epargne");
    for (const ListKind& kind : kKinds) {
        SCOPED_TRACE(kind.label);
        CPResourceSet& own = kind.compte(courant);
        const int16_t courantTransport = kind.add(own, "Transport");
        const int32_t essence = AddOperationOf(courant, kind, courantTransport);
        // Epargne has the entry but no operation on it: the rename has to reach it whether it is
        // used or not.
        kind.add(kind.compte(epargne), "Transport");
        CPResourceSet& list = kind.group(*mGroupe);
        const int16_t transport = IdOf(list, "Transport");
        mGroupe->replaced.clear();

        // The record's dialog, as the preferences' pane opens it, answers the new name (a payment
        // mode's is the name question).
        VRLScriptedEditDialogServices editDialogs;
        // Both services are declared inside the loop, so each round has its own answers and none
        // is left over for the next list.
        CPScriptedDialogServices dialogs;
        if (std::string_view(kind.label) == "modes")
            dialogs.AnswerText("Voiture");
        else
            editDialogs.Accept([](VRLEditDialogCall& call) { *call.name = Str255::FromUtf8("Voiture"); });
        Str255 name;
        int16_t position = 0;
        // Goes through the list's own edit, not RenameCategorie and its like, yet must have the
        // same effect on the accounts.
        ASSERT_TRUE(list.ModifyRecord(transport, name, &position));

        EXPECT_EQ(Names(list), std::vector<std::string>{"Voiture"});
        EXPECT_EQ(IdOf(list, "Voiture"), transport);
        EXPECT_EQ(Names(own), std::vector<std::string>{"Voiture"});
        // The operation was not rewritten: it holds the id it had, and the next check finds that
        // id under the new name.
        EXPECT_EQ(kind.get(OperationAt(courant, essence)), courantTransport);
        EXPECT_EQ(IdOf(own, "Voiture"), courantTransport);
        EXPECT_EQ(Names(kind.compte(epargne)), std::vector<std::string>{"Voiture"});
        EXPECT_TRUE(mGroupe->replaced.empty());

        // Taken out of the open accounts with the group's record, once no operation uses it.
        courant.DeleteOperation(essence);
        // The operation has to be deleted first. While it refers to the entry, Courant would be
        // spared and keep it.
        list.RemoveRecordById(transport);
        EXPECT_TRUE(Names(own).empty());
    }
}
