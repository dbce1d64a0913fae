// The group forms of the selection mask's criteria lists: a group mask names the group's
// categories, affectations and modes, and reads back wherever those names exist.

#include "foundation/CPException.h"
#include "foundation/MemoryHandles.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace groupselectionmasktest {

namespace {

// An id list as the mask keeps it: int16 count, then the ids.
Handle MaskIdList(std::initializer_list<int16_t> ids)
{
    // The braces make a vector of one element, the count; parentheses would make that many zeros
    // instead. MaskIdList({8, 3}) therefore gives the int16 values 2, 8, 3, six bytes in all, and
    // an empty list gives a single 0.
    std::vector<int16_t> list{int16_t(ids.size())};
    list.insert(list.end(), ids);
    return NewHandleFromData(list.data(), int32_t(list.size() * sizeof(int16_t)));
}

// Undoes MaskIdList. A null handle and a list with count 0 both read as an empty vector, so a
// comparison can't tell them apart. The ids are copied out while the handle is locked, and the
// vector stays valid afterwards.
std::vector<int16_t> MaskIds(Handle list)
{
    if (list == nullptr)
        return {};
    HandleLock lock(list);
    int16_t count = 0;
    std::memcpy(&count, lock.GetData(), sizeof count);
    std::vector<int16_t> ids(static_cast<size_t>(count));
    // The ids start 2 bytes in, after the int16 count. The length comes from that count alone, so
    // the handle must really hold as many ids as it announces.
    std::memcpy(ids.data(), static_cast<const uint8_t*>(lock.GetData()) + 2, ids.size() * sizeof(int16_t));
    return ids;
}

// Callers name the record type X, since it can't be deduced from the set. The record itself is
// default-built: these tests depend on the id and the name.
template <typename X, typename Set> void AddNamed(Set& set, int16_t id, const char* text)
{
    Str255 name = Str255::FromUtf8(text);
    set.AddRecord(id, name, X{}, nullptr);
}

// The group's lists under ids of the test's choosing.
void FillLists(VRLUserPreferences& group, int16_t loyer, int16_t impots, int16_t maison, int16_t cheque)
{
    AddNamed<Categorie>(group.GetCategoriesSet(), loyer, "Loyer");
    AddNamed<Categorie>(group.GetCategoriesSet(), impots, "Impôts");
    AddNamed<Affectation>(group.GetAffectationsSet(), maison, "Maison");
    AddNamed<Mode>(group.GetModesSet(), cheque, "Chèque");
}

VRLSelectionMask MaskOf(Handle categories, Handle affectations, Handle modes)
{
    VRLSelectionMask mask;
    mask.categories = categories;
    mask.affectations = affectations;
    mask.modes = modes;
    return mask;
}

// A group whose files are not open: it has no record sets.
class ClosedGroupe : public MemoryGroupe {
public:
    VRLUserRecordSets* GetRecordSets() override { return nullptr; }
};

} // namespace

// The ids in the two groups differ while the names agree, so a correct result can only come from
// the names. The order is that of the mask, not of the ids: {8, 3} means Impôts then Loyer, which
// reads as {12, 11} in the second group.
TEST(GroupSelectionMask, GroupMaskReadsBackByNameInAnotherGroupAndInAnAccount)
{
    // Declared outside the block because the list must outlive the group that wrote it: the later
    // reads run once that group is gone.
    Handle list = nullptr;
    {
        MemoryGroupe groupe;
        FillLists(groupe, 3, 8, 4, 5);
        const VRLSelectionMask mask = MaskOf(MaskIdList({8, 3}), MaskIdList({4}), MaskIdList({5}));
        // The handle starts null and is filled by the encoding. It is then the caller's, which is
        // why a stack handle takes it over after the block.
        mask.EncodeWithGroupeSets(list, groupe);
        ASSERT_NE(list, nullptr);
        VRLSelectionMask read;
        ASSERT_TRUE(read.DecodeWithGroupeSets(list, groupe));
        EXPECT_EQ(MaskIds(read.categories), (std::vector<int16_t>{8, 3}));
        EXPECT_EQ(MaskIds(read.affectations), (std::vector<int16_t>{4}));
        EXPECT_EQ(MaskIds(read.modes), (std::vector<int16_t>{5}));
    }
    CPStackHandle owned(list);

    MemoryGroupe autre;
    FillLists(autre, 11, 12, 13, 14);
    VRLSelectionMask read;
    ASSERT_TRUE(read.DecodeWithGroupeSets(list, autre));
    EXPECT_EQ(MaskIds(read.categories), (std::vector<int16_t>{12, 11}));
    EXPECT_EQ(MaskIds(read.affectations), (std::vector<int16_t>{13}));
    EXPECT_EQ(MaskIds(read.modes), (std::vector<int16_t>{14}));

    MemoryCompteFiles files;
    MemoryCompte account(files);
    Str255 name = Str255::FromUtf8("Impôts");
    Categorie category;
    // The account knows Impôts, under 21, but has no Loyer. Impôts comes first in the encoded
    // order, so the check is on the first id read and says nothing of how the absent name is
    // treated.
    account.GetCategoriesSet().AddRecord(21, name, InitCategorie(category), nullptr);
    VRLSelectionMask inAccount;
    ASSERT_TRUE(inAccount.DecodeWithDizoroDets(list, account));
    EXPECT_EQ(MaskIds(inAccount.categories)[0], 21);
}

// Decoding reports bad input by its return value and keeps the mask as it was, whereas encoding
// for a group without record sets throws.
TEST(GroupSelectionMask, DamagedListLeavesTheMaskAndAClosedGroupRaises)
{
    MemoryGroupe groupe;
    FillLists(groupe, 3, 8, 4, 5);
    VRLSelectionMask read = MaskOf(MaskIdList({3}), nullptr, nullptr);
    const uint8_t junk[] = {9, 9, 9};
    CPStackHandle damaged(NewHandleFromData(junk, sizeof junk));
    // Both rounds share one mask, first with no list and then with three bytes of junk. A partial
    // change made by either would show as something other than {3}.
    for (Handle list : {Handle(nullptr), damaged.GetHandle()}) {
        EXPECT_FALSE(read.DecodeWithGroupeSets(list, groupe));
        EXPECT_EQ(MaskIds(read.categories), (std::vector<int16_t>{3}));
    }

    ClosedGroupe closed;
    Handle list = nullptr;
    // Written as try and catch so that the error code can be checked too; reaching the line after
    // the call counts as a failure.
    try {
        read.EncodeWithGroupeSets(list, closed);
        ADD_FAILURE() << "a group not open has no lists to name";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetCode(), 2);
    }
    // The exception comes before any handle is made, so the caller has nothing to dispose of.
    EXPECT_EQ(list, nullptr);
}

TEST(GroupSelectionMask, GroupFiltersAreStoredInTheGroupForm)
{
    MemoryGroupe groupe;
    FillLists(groupe, 3, 8, 4, 5);
    VRLSelectionMask mask = MaskOf(MaskIdList({8}), nullptr, MaskIdList({5}));
    Str255 name = Str255::FromUtf8("Fiscal");
    CPResourceSet& filters = *groupe.GetRecordSets()->filters;
    // The cast relies on the group's filter set being a VRLSelectionMaskSet; it is needed to reach
    // the AddRecord that takes a mask.
    static_cast<VRLSelectionMaskSet&>(filters).AddRecord(7, name, mask, nullptr);

    CPResourceStorage& storage = groupe.GetStorage();
    // The key from MapType serves both the size query and the read, and is given back with
    // ReleaseType once the bytes are copied.
    const uint32_t key = storage.MapType(filters.GetType());
    std::vector<uint8_t> stored(storage.GetSize(key, 7));
    storage.Read(key, 7, stored.data(), uint32_t(stored.size()));
    storage.ReleaseType(key);
    Handle expected = nullptr;
    mask.EncodeWithGroupeSets(expected, groupe);
    CPStackHandle owned(expected);
    // The sizes must agree before the bytes are compared, or memcmp could run past the end of the
    // shorter block.
    ASSERT_EQ(stored.size(), size_t(GetHandleSize(expected)));
    HandleLock lock(expected);
    EXPECT_EQ(std::memcmp(stored.data(), lock.GetData(), stored.size()), 0);
}

}  // namespace groupselectionmasktest
