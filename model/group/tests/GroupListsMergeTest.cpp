// The accounts' categories, affectations and payment modes merged into the group's lists: when an
// account of the group opens, when it adds an entry, and when the group opens.

#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/GroupListsFixture.h"

#include <gtest/gtest.h>

namespace {

using GroupListsMerge = GroupListsFixture;

uint8_t KindOf(CPResourceSet& list, std::string_view name)
{
    Categorie record;
    InitCategorie(record);
    list.ReadRecord(list.IdByName(Str255::FromUtf8(name)), &record, int32_t(sizeof record));
    return record.kind;
}

// Checks, while ('USER', 2) is delivered, that the account's entries are already in the group.
class AttachedListsWatcher : public CPListener {
public:
    explicit AttachedListsWatcher(VRLUserPreferences& groupe) : mGroupe(groupe) { groupe.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kMsgClassGroupe && message == kMsgGroupeCompteAttached)
            seen.push_back(mGroupe.GetCategoriesSet().NameExists(Str255::FromUtf8("Courses")));
    }
    std::vector<bool> seen;

private:
    VRLUserPreferences& mGroupe;
};

} // namespace

TEST_F(GroupListsMerge, OpeningAnAccountCopiesTheEntriesTheGroupLacksOnce)
{
    AddCategorie(mGroupe->GetCategoriesSet(), "Loyer", 1);
    AddCategorie(mGroupe->GetCategoriesSet(), "Salaire", 2);
    AttachedListsWatcher watcher(*mGroupe);
    MemoryCompte& courant = Open("Courant", [](MemoryCompte& compte) {
        AddCategorie(compte.GetCategoriesSet(), "LOYER", 2); // the same entry: not copied
        AddCategorie(compte.GetCategoriesSet(), "Courses", 2);
        AddAffectation(compte.GetAffectationsSet(), "Maison");
        AddMode(compte.GetModesSet(), "Carte");
    });
    EXPECT_EQ(watcher.seen, std::vector<bool>{true});
    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    EXPECT_EQ(Names(categories), (std::vector<std::string>{"Courses", "Loyer", "Salaire"}));
    EXPECT_EQ(KindOf(categories, "Loyer"), 1);   // the group's entry is left as it was
    EXPECT_EQ(KindOf(categories, "Courses"), 2); // a copy holds the account's record
    EXPECT_EQ(Names(mGroupe->GetAffectationsSet()), std::vector<std::string>{"Maison"});
    EXPECT_EQ(Names(mGroupe->GetModesSet()), std::vector<std::string>{"Carte"});

    // A second merge adds nothing and sends nothing.
    MessageRecorder recorder(categories);
    mGroupe->MergeCompteLists(courant);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(categories.Count(), 3);

    // Another account's entry of a name the group has: the first copy stays.
    Open("Epargne", [](MemoryCompte& compte) { AddCategorie(compte.GetCategoriesSet(), "courses", 3); });
    EXPECT_EQ(Names(categories), (std::vector<std::string>{"Courses", "Loyer", "Salaire"}));
    EXPECT_EQ(KindOf(categories, "Courses"), 2);
}

TEST_F(GroupListsMerge, EntriesAddedToAnAttachedAccountReachTheGroup)
{
    MemoryCompte& courant = Open("Courant");
    AddCategorie(courant.GetCategoriesSet(), "Impôts");
    AddAffectation(courant.GetAffectationsSet(), "Voiture");
    AddMode(courant.GetModesSet(), "Virement");
    EXPECT_EQ(Names(mGroupe->GetCategoriesSet()), std::vector<std::string>{"Impôts"});
    EXPECT_EQ(Names(mGroupe->GetAffectationsSet()), std::vector<std::string>{"Voiture"});
    EXPECT_EQ(Names(mGroupe->GetModesSet()), std::vector<std::string>{"Virement"});
}

TEST_F(GroupListsMerge, UnnamedAccountEntriesLeaveTheAccountAndItsOperations)
{
    MemoryCompte& courant = Open("Courant");
    // Operations refer to the ids the unnamed entries are given below.
    constexpr int16_t kCategorie = 40, kAffectation = 41, kMode = 42;
    const int32_t operation = AddOperation(courant, kCategorie, kAffectation, kMode);
    const int32_t line = AddSplit(courant, operation, kCategorie, kAffectation);
    const int16_t named = AddCategorie(courant.GetCategoriesSet(), "Courses");
    const int32_t kept = AddOperation(courant, named);

    // Each add is announced, and the merge that follows removes the unnamed entry at once.
    Str255 empty;
    Categorie categorie;
    InitCategorie(categorie);
    courant.GetCategoriesSet().AddRecord(kCategorie, empty, categorie, nullptr);
    Affectation affectation;
    InitAffectation(affectation);
    courant.GetAffectationsSet().AddRecord(kAffectation, empty, affectation, nullptr);
    Mode mode;
    InitMode(mode);
    courant.GetModesSet().AddRecord(kMode, empty, mode, nullptr);

    EXPECT_EQ(Names(courant.GetCategoriesSet()), std::vector<std::string>{"Courses"});
    EXPECT_EQ(courant.GetAffectationsSet().Count(), 0);
    EXPECT_EQ(courant.GetModesSet().Count(), 0);
    const OperationRecord record = OperationAt(courant, operation);
    EXPECT_EQ(record.categoryId, 0);
    EXPECT_EQ(record.affectationId, 0);
    EXPECT_EQ(record.modeId, 0);
    EXPECT_EQ(SplitAt(courant, line).categoryId, 0);
    EXPECT_EQ(SplitAt(courant, line).affectationId, 0);
    EXPECT_EQ(OperationAt(courant, kept).categoryId, named);
    EXPECT_EQ(Names(mGroupe->GetCategoriesSet()), std::vector<std::string>{"Courses"});
    EXPECT_EQ(mGroupe->GetAffectationsSet().Count(), 0);
    EXPECT_EQ(mGroupe->GetModesSet().Count(), 0);
}

TEST_F(GroupListsMerge, OpeningTheGroupPurgesItsUnnamedEntriesThenMergesTheOpenAccounts)
{
    MemoryCompte& courant = Open("Courant");
    AddOperation(courant, AddCategorie(courant.GetCategoriesSet(), "Courses"));
    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    // The group lost the entry while the account kept it; the group also holds an unnamed one.
    categories.RemoveRecordById(IdOf(categories, "Courses"));
    AddCategorie(categories, "");
    AddCategorie(categories, "Salaire");
    ASSERT_EQ(Names(categories), (std::vector<std::string>{"", "Salaire"}));
    // Epargne is not open: it brings nothing.
    Open("Epargne", [](MemoryCompte& compte) { AddCategorie(compte.GetCategoriesSet(), "Epargne"); });
    Close("Epargne");
    categories.RemoveRecordById(IdOf(categories, "Epargne"));

    mGroupe->Open(false, false);
    EXPECT_EQ(Names(categories), (std::vector<std::string>{"Courses", "Salaire"}));
    EXPECT_EQ(Names(courant.GetCategoriesSet()), std::vector<std::string>{"Courses"});
}

TEST_F(GroupListsMerge, ARecordStoredShortIsCopiedWithTheInitialValueBehindIt)
{
    Open("Courant", [](MemoryCompte& compte) {
        CPResourceSet& categories = compte.GetCategoriesSet();
        Categorie record;
        InitCategorie(record);
        record.color = 7;
        Add(categories, "Alpha", &record, int32_t(sizeof record));
        record.color = 0;
        const int16_t beta = Add(categories, "Beta", &record, int32_t(sizeof record));
        // An older file's record that ends before the colour.
        CPResourceStorage& storage = compte.Storage();
        const uint32_t key = storage.MapType(Categorie::kResourceType);
        storage.Write(key, beta, &record, 10);
        storage.ReleaseType(key);
    });
    CPResourceSet& categories = mGroupe->GetCategoriesSet();
    Categorie copy;
    categories.ReadRecord(IdOf(categories, "Alpha"), &copy, int32_t(sizeof copy));
    EXPECT_EQ(copy.color, 7);
    categories.ReadRecord(IdOf(categories, "Beta"), &copy, int32_t(sizeof copy));
    EXPECT_EQ(copy.color, 0);
}
