/*
 * Checks the group's record sets directly, each built over one storage on a handle stream. Sets
 * that depend on others receive them in their constructor, so the tests change one set and then
 * look at the one that follows it, as with budget lines and their extras. Dialogs are answered by
 * scripted services, whose answers must be queued before the call that asks. Id 0 is special in
 * several sets: it is the fixed node or base sheet that cannot be removed, but an ordinary first
 * entry among the colours.
 */
#include "model/group/GroupResourceSets.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    return set.GetName(id, name).ToUtf8();
}

// Adds a record under a fresh id and returns that id, for sets whose AddRecord takes a typed
// record.
template <typename Set, typename X> int16_t Add(Set& set, const char* name, const X& record)
{
    const int16_t id = set.NewUniqueId();
    Str255 text = Str255::FromUtf8(name);
    set.AddRecord(id, text, record, nullptr);
    return id;
}

// The order of the members matters: the storage is built on the file and the order set on the
// storage, and they are destroyed in reverse. Moving one up would hand an object to its user
// before it exists.
class GroupSets : public ::testing::Test {
protected:
    MemoryGroupe mGroupe;
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    VRLUserResIndexesSet mOrders{mStorage};
};

TEST_F(GroupSets, ColourSetShowsThe32EntriesOfThePaletteWithoutStorage)
{
    // The set works on the table inside the group's settings, so a change made through it can be
    // read back here directly.
    ColorEntry* table = mGroupe.GetSettings().colors;
    VRLUserColorsSet colors(table);
    // Listens from before the rename, so the empty list of messages below means that renaming a
    // colour is not announced.
    MessageRecorder heard(colors);
    EXPECT_EQ(colors.Count(), 32);
    EXPECT_TRUE(colors.Exists(0));
    EXPECT_TRUE(colors.Exists(31));
    EXPECT_FALSE(colors.Exists(32));
    // Positions start at 1 and ids at 0, so a position is the id plus one: id 31 stands at 32.
    EXPECT_EQ(colors.IdAt(1, true), 0);
    EXPECT_EQ(colors.PositionOf(31), 32);
    EXPECT_FALSE(colors.CanCreateRecords());
    EXPECT_FALSE(colors.CanRemoveRecord(3));
    EXPECT_FALSE(colors.CanMove());
    EXPECT_EQ(colors.GetSize(5), 12u);

    Str255 name = Str255::FromUtf8("Un nom bien trop long pour la palette");
    colors.RenameRecord(0, name);
    // The entry's name field keeps the first 20 characters, and the rest is dropped without an
    // error.
    EXPECT_EQ(Str255(table[0].name).ToUtf8(), "Un nom bien trop lon");
    EXPECT_EQ(NameOf(colors, 0), "Un nom bien trop lon");
    EXPECT_TRUE(heard.Messages().empty());

    // The first entry and a missing name both answer 0.
    EXPECT_EQ(colors.IndexOfColorName(Str255::FromUtf8("UN NOM BIEN TROP LON")), 0);
    EXPECT_EQ(colors.IndexOfColorName(Str255::FromUtf8("Absente")), 0);
    colors.SetColorNameAt(3, Str255::FromUtf8("Vert"));
    EXPECT_EQ(colors.IndexOfColorName(Str255::FromUtf8("vert")), 3);
    // These two helpers use another numbering, in which id 4 is table index 3. It differs from the
    // set's own ids, where index 3 is id 3, so the two must not be mixed.
    EXPECT_EQ(VRLUserColorsSet::IdToIndex(4), 3);
    EXPECT_EQ(colors.GetColorNameById(4, name).ToUtf8(), "Vert");

    int16_t id = 0;
    // The palette has a fixed size: creation is refused and the count stays 32.
    EXPECT_FALSE(colors.CreateRecord(id, name, nullptr));
    EXPECT_EQ(colors.Count(), 32);
}

TEST_F(GroupSets, EditingAColourStoresTheChosenComponentsOrTheNameWithShift)
{
    ColorEntry* table = mGroupe.GetSettings().colors;
    VRLUserColorsSet colors(table);
    // The low byte is filled as well, to show what an accepted edit does to it.
    table[2].red = 0x9999;
    VRLScriptedEditDialogServices dialogs;
    // Answers are used in order: the first edit is cancelled, the second accepted. The dialog
    // works on the upper byte of each component, so 0x9999 is shown as 0x99.
    dialogs.Cancel().Accept([](VRLEditDialogCall& call) {
        EXPECT_EQ(call.color[0], 0x99);
        call.color[1] = 0x10;
    });
    Str255 name;
    int16_t position = 0;
    EXPECT_FALSE(colors.ModifyRecord(2, name, &position));
    // A cancelled edit leaves the table as it was. The leading plus hands the check a plain value
    // and not a reference to the field.
    EXPECT_EQ(+table[2].green, 0u);
    ASSERT_TRUE(colors.ModifyRecord(2, name, &position));
    // Red was not touched in the dialog, yet it comes back as 0x9900: accepting writes every
    // component from its upper byte and clears the lower one. Green, given as 0x10, becomes
    // 0x1000.
    EXPECT_EQ(+table[2].red, 0x9900u);
    EXPECT_EQ(+table[2].green, 0x1000u);
    EXPECT_EQ(position, 3);

    // Replaces the key query for the whole process, with Shift reported as held. The edit then
    // asks for the name and not for the components.
    port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, false, false}; });
    CPScriptedDialogServices user;
    user.AnswerText("Loisirs");
    const bool renamed = colors.ModifyRecord(2, name, &position);
    // Put back before the assertion, because a failed ASSERT leaves the function at once and later
    // tests would still see the key held. That is why the result is kept in a variable first.
    port::SetModifierKeyQuery({});
    ASSERT_TRUE(renamed);
    EXPECT_EQ(Str255(table[2].name).ToUtf8(), "Loisirs");
    EXPECT_EQ(user.Calls().front().text, "Nom de la couleur ?");
}

TEST_F(GroupSets, SchedulesOfRemovedReferencesGoAtTheNextMessage)
{
    CPResourceSet_T<UserCompte> references(mStorage);
    // Takes the references it has to follow, so it is declared after them.
    VRLUserDizorodEventsSet schedules(mStorage, references);
    const int16_t kept = Add(references, "Courant", UserCompte{});
    const int16_t gone = Add(references, "Epargne", UserCompte{});
    CPArray_T<VRLUserEcheancierItem> items;
    Str255 name = Str255::FromUtf8("Courant");
    // The schedule is stored under the id of its reference; that shared id is what ties the two
    // together.
    schedules.AddRecordWithItems(kept, name, VRLUserEcheancierHeader{}, items, nullptr);
    name = Str255::FromUtf8("Epargne");
    schedules.AddRecordWithItems(gone, name, VRLUserEcheancierHeader{}, items, nullptr);

    // Only the references are touched here. The schedule set reacts by itself, dropping the
    // schedule whose reference is gone and keeping the other.
    references.RemoveRecordById(gone);
    EXPECT_TRUE(schedules.Exists(kept));
    EXPECT_FALSE(schedules.Exists(gone));
}

// Adds the budget sets in the order they need one another: the lines take the categories, the
// extras take the lines.
class BudgetSets : public GroupSets {
protected:
    VRLUserCategoriesSet mCategories{mGroupe, mStorage, mOrders};
    VRLUserPostesSet mPostes{mGroupe, mStorage, mOrders, mCategories};
    VRLUserPostesExtraSet mExtras{mStorage, mPostes};
};

TEST_F(BudgetSets, ExtrasFollowTheNamesAndRemovalsOfTheirBudgetLines)
{
    CPArray_T<BudgetItem> amounts;
    CPArray_T<PosteExtraItem> extras;
    Str255 name = Str255::FromUtf8("Maison");
    const int16_t maison = mPostes.NewUniqueId();
    mPostes.AddRecordWithItems(maison, name, Poste{}, amounts, nullptr);
    Str255 extraName = Str255::FromUtf8("maison");
    // Uses the id of the budget line, which links the extras to it, and a name that differs from
    // the line's in case only.
    mExtras.AddRecordWithItems(maison, extraName, PosteExtra{}, extras, nullptr);
    name = Str255::FromUtf8("Loisirs");
    const int16_t loisirs = mPostes.NewUniqueId();
    mPostes.AddRecordWithItems(loisirs, name, Poste{}, amounts, nullptr);

    // A case-only difference is set right at the next sync, without a number.
    mExtras.SyncWithPostes();
    EXPECT_EQ(NameOf(mExtras, maison), "Maison");

    Str255 renamed = Str255::FromUtf8("Logement");
    // No sync is called this time: the extras take the new name from the rename itself.
    mPostes.RenameRecord(maison, renamed);
    EXPECT_EQ(NameOf(mExtras, maison), "Logement");
    // A budget line without extras is renamed alone.
    Str255 other = Str255::FromUtf8("Sorties");
    mPostes.RenameRecord(loisirs, other);
    // Following a rename must not create extras for a line that had none.
    EXPECT_FALSE(mExtras.Exists(loisirs));

    mPostes.RemoveRecordById(maison);
    EXPECT_FALSE(mExtras.Exists(maison));
}

TEST_F(BudgetSets, AnItemCountThatDoesNotFitTheRecordIsRefusedWithNothingAppended)
{
    // Header, a count of 3, room for one item.
    std::vector<uint8_t> bytes(sizeof(PosteExtra) + 2 + sizeof(PosteExtraItem));
    const int16_t count = 3;
    std::memcpy(bytes.data() + sizeof(PosteExtra), &count, sizeof count);
    Str255 name = Str255::FromUtf8("Maison");
    // Calls the base class on purpose to store the bytes as they are; the typed call takes an item
    // array and could not express a count that disagrees with it.
    mExtras.CPResourceSet::AddRecord(4, name, bytes.data(), int32_t(bytes.size()), nullptr);

    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    // One item is there beforehand, so the final count of 1 shows the array was neither emptied
    // nor added to.
    items.AppendItem(PosteExtraItem{});
    EXPECT_EQ(ErrorCodeOf([&] { mExtras.ReadRecordWithItems(4, header, items); }), kErrBadCountedBlock);
    EXPECT_EQ(items.GetCount(), 1u);
}

TEST_F(BudgetSets, TheNodeOfUnassignedCategoriesStaysAndCategoriesEditTheirBudgetLine)
{
    EXPECT_EQ(NameOf(mPostes, 0), "Catégories non affectées");
    // Id 0 is the node for categories without a budget line. It has to stay, whereas an ordinary
    // line such as Maison can go.
    EXPECT_FALSE(mPostes.CanRemoveRecord(0));
    CPArray_T<BudgetItem> amounts;
    Str255 name = Str255::FromUtf8("Maison");
    const int16_t maison = mPostes.NewUniqueId();
    mPostes.AddRecordWithItems(maison, name, Poste{}, amounts, nullptr);
    EXPECT_TRUE(mPostes.CanRemoveRecord(maison));
    const int16_t loyer = Add(mCategories, "Loyer", Categorie{});

    VRLScriptedEditDialogServices dialogs;
    // Set to a value the dialog does not start with, so the check for 0 proves the dialog was
    // really asked.
    int16_t startedWith = -1;
    dialogs.Accept([&](VRLEditDialogCall& call) {
        startedWith = *call.poste;
        // The dialog offers the choice of a budget line, and writing an id here files the category
        // under it.
        EXPECT_TRUE(call.offerPoste);
        *call.poste = maison;
    });
    Str255 categoryName;
    ASSERT_TRUE(mCategories.ModifyRecord(loyer, categoryName, nullptr));
    EXPECT_EQ(startedWith, 0);
    int16_t parent = 0;
    // The choice is stored as a parent link in the budget lines, so it is read back from them and
    // not from the category.
    ASSERT_TRUE(mPostes.FindParent(loyer, parent));
    EXPECT_EQ(parent, maison);
}

TEST_F(GroupSets, GroupMasksNameTheirCategoriesAndKeepTheBaseSheet)
{
    VRLUserCategoriesSet categories(mGroupe, mStorage, mOrders);
    VRLUserAffectationsSet affectations(mGroupe, mStorage, mOrders);
    VRLUserModesSet modes(mGroupe, mStorage, mOrders);
    const VRLGroupMaskSets sets{categories, affectations, modes};
    VRLUserFiltersSet filters(mGroupe, mStorage, sets);
    VRLUserFiltersSetsSet sheets(mGroupe, mStorage, mOrders, filters);
    // Added first so that the id under test is not the first one handed out.
    Add(categories, "Divers", Categorie{});
    const int16_t loyer = Add(categories, "Loyer", Categorie{});

    VRLSelectionMask mask;
    const int16_t list[] = {1, loyer};
    // The mask carries the list as a handle, which the filter must store and give back as a handle
    // of its contents, not as an address.
    mask.categories = NewHandleFromData(list, sizeof list);
    Str255 name = Str255::FromUtf8("Logement");
    filters.AddRecord(7, name, mask, nullptr);
    VRLSelectionMask read;
    filters.ReadRecord(7, read);
    ASSERT_NE(read.categories, nullptr);
    // Stops before the copy below if the size differs, so the copy cannot read past the end of the
    // handle.
    ASSERT_EQ(GetHandleSize(read.categories), sizeof list);
    int16_t readList[2] = {};
    {
        // Keeps the handle's data in place while it is copied; the inner block ends the lock
        // before the checks.
        HandleLock lock(read.categories);
        std::memcpy(readList, lock.GetData(), sizeof readList);
    }
    EXPECT_EQ(readList[1], loyer);

    EXPECT_EQ(NameOf(sheets, 0), "Feuille de base");
    EXPECT_FALSE(sheets.CanRemoveRecord(0));
    // Sheets and filters are linked: the sheet set gives back the very filter set it was built
    // with.
    EXPECT_EQ(sheets.GetSubSet(), &filters);
}

TEST_F(GroupSets, ReferenceCurrencyAndNamesOnlySets)
{
    VRLUserDevisesSet devises(mGroupe, mStorage, mOrders);
    // No currency has been added here, so the answer goes by the id: 1 is the reference currency
    // and stays, 2 may be removed.
    EXPECT_FALSE(devises.CanRemoveRecord(1));
    EXPECT_TRUE(devises.CanRemoveRecord(2));

    VRLUserResIndexesSet& orders = mOrders;
    Str255 first = Str255::FromUtf8("Ordre");
    Str255 second = Str255::FromUtf8("Ordre");
    // The second record has the same name as the first and a different id. This set accepts both
    // and leaves the name as given.
    orders.AddRecord(10, first, "", 0, nullptr);
    orders.AddRecord(11, second, "", 0, nullptr);
    EXPECT_EQ(NameOf(orders, 11), "Ordre");

    VRLUserModesSet modes(mGroupe, mStorage, mOrders);
    CPScriptedDialogServices user;
    user.AnswerText("Virement");
    int16_t id = 0;
    Str255 name = Str255::FromUtf8("Nouveau mode");
    // The name passed in is only the proposal. The set asks for one, and the answer "Virement" is
    // what gets stored under the new id.
    ASSERT_TRUE(modes.CreateRecord(id, name, nullptr));
    EXPECT_EQ(user.Calls().front().text, "Modes");
    EXPECT_EQ(NameOf(modes, id), "Virement");
}

} // namespace
