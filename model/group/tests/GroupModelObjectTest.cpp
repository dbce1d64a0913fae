// The group as a node of the object model: its elements by class code, and what a reference's
// node tells of its account.

#include "foundation/CPException.h"
#include "foundation/CPModelObject.h"
#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompteRefModelObject.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace groupmodelobjecttest {

namespace {

constexpr int32_t kCptA = FourCharLo("CptA");
constexpr int32_t kMode = FourCharLo("Mode");
constexpr int32_t kCate = FourCharLo("Cate");
constexpr int32_t kDevi = FourCharLo("Devi");
constexpr int32_t kFFil = FourCharLo("FFil");
constexpr int32_t kPost = FourCharLo("Post");
constexpr int32_t kModu = FourCharLo("Modu");
// The one code here that the group has no elements for: counting, fetching and creating are all
// refused.
constexpr int32_t kOper = FourCharLo("Oper");

Str255 P(std::string_view text)
{
    return Str255::FromUtf8(text);
}

// Keeps "no such class" apart from a count of zero: kCptA gives 0, kOper gives nullopt. The count
// starts at -1 so that the check proves the node itself wrote 0 when it refused.
std::optional<int32_t> CountOf(CPModelObject& node, int32_t classCode)
{
    int32_t count = -1;
    if (!node.CountElements(classCode, count)) {
        EXPECT_EQ(count, 0);
        return std::nullopt;
    }
    return count;
}

int32_t IdOf(CPModelObject& node)
{
    // Starts at -1 because 0 is a real answer: it stands for the undefined entry or for no record.
    int32_t id = -1;
    EXPECT_TRUE(node.GetID(id));
    return id;
}

std::string NameOf(CPModelObject& node)
{
    Str255 name;
    return node.GetName(name).ToUtf8();
}

// A group with four categories, two currencies, three budget lines, one mode and one filter sheet.
class GroupModelObject : public ::testing::Test {
protected:
    // Fills the group through its sets, as the counts and indexes in the tests below rely on.
    // Adding a record here changes them.
    GroupModelObject()
    {
        for (const char* name : {"Loyer", "Cinema", "Divers", "Impôts"})
            Add(mGroupe.GetCategoriesSet(), name, Categorie{});
        // Takes id 2. The group counts two currencies after this single call, so the first is
        // there from the start.
        mGroupe.AddDevise(2, "USD", 0.9);
        for (const char* name : {"Maison", "Loisirs", "Santé"}) {
            Str255 recordName = P(name);
            CPArray_T<BudgetItem> none;
            // Stored with an empty item array: the tests need the lines' names and number, not
            // their amounts.
            mGroupe.GetPostesSet().AddRecordWithItems(mGroupe.GetPostesSet().NewUniqueId(), recordName,
                                                      Poste{}, none, nullptr);
        }
        Add(mGroupe.GetModesSet(), "Carte", Mode{});
        Str255 sheet = P("Courses");
        // A sheet is added with no record bytes, a null pointer and size 0; its name is all that
        // is given.
        mGroupe.GetRecordSets()->filterSheets->AddRecord(mGroupe.GetRecordSets()->filterSheets->NewUniqueId(),
                                                         sheet, nullptr, 0, nullptr);
    }
    template <typename Set, typename Record> void Add(Set& set, const char* name, const Record& record)
    {
        Str255 recordName = P(name);
        set.AddRecord(set.NewUniqueId(), recordName, record, nullptr);
    }

    MemoryGroupe mGroupe;
    // The tests call through the base type, as a caller that knows the object model and not the
    // group would.
    CPModelObject& mNode = mGroupe;
};

TEST_F(GroupModelObject, ElementsAreCountedByClassCode)
{
    // Categories, modes and filter sheets count one more than were added, for their undefined or
    // base entry: four categories give 5, one mode gives 2. The three budget lines give 3, without
    // such an extra. Operations are not elements of the group, so they give no count at all.
    const std::pair<int32_t, std::optional<int32_t>> cases[] = {
        {kCate, 5}, {kDevi, 2}, {kPost, 3}, {kMode, 2},
        {kFFil, 2}, {kCptA, 0}, {kModu, 0}, {kOper, std::nullopt},
    };
    for (const auto& [classCode, count] : cases) {
        SCOPED_TRACE(classCode);
        EXPECT_EQ(CountOf(mNode, classCode), count);
    }
}

TEST_F(GroupModelObject, RecordElementsByIndexAndByName)
{
    CPModelObjectPtr node;
    // Indexes start at 1 and the undefined entry comes after the named ones, so with four named
    // categories it stands at 5.
    ASSERT_TRUE(mNode.GetElementByIndex(kCate, 5, node));
    EXPECT_EQ(node->GetClassCode(), kCate);
    EXPECT_EQ(IdOf(*node), 0); // the undefined category
    ASSERT_TRUE(mNode.GetElementByName(kCate, P("Impôts"), node));
    EXPECT_EQ(NameOf(*node), "Impôts");
    EXPECT_EQ(CountOf(*node, FourCharLo("AnnB")), 65535);

    ASSERT_TRUE(mNode.GetElementByName(kDevi, P("USD"), node));
    EXPECT_EQ(IdOf(*node), 2);
    // Loisirs is the second line added. By alphabet the second would be Maison, so the index
    // follows the order of adding here.
    ASSERT_TRUE(mNode.GetElementByIndex(kPost, 2, node));
    EXPECT_EQ(NameOf(*node), "Loisirs");
    ASSERT_TRUE(mNode.GetElementByIndex(kMode, 1, node));
    EXPECT_EQ(NameOf(*node), "Carte");
    ASSERT_TRUE(mNode.GetElementByName(kFFil, P("Courses"), node));
    EXPECT_EQ(node->GetClassCode(), kFFil);
    // A sheet has filters as its own elements, and this new one has none yet.
    EXPECT_EQ(CountOf(*node, FourCharLo("Filt")), 0);

    // Past the last record the node stands for no record, and still answers.
    ASSERT_TRUE(mNode.GetElementByIndex(kDevi, 9, node));
    // With two currencies, index 9 still succeeds and gives a node with id 0. A caller must look
    // at the id; the result alone does not tell that a record exists.
    EXPECT_EQ(IdOf(*node), 0);

    // Emptied first, so that the last check shows the refused calls put nothing into it.
    node.reset();
    EXPECT_FALSE(mNode.GetElementByIndex(kOper, 1, node));
    EXPECT_FALSE(mNode.GetElementByName(kOper, P("x"), node));
    // Modules can be counted, but they cannot be fetched by name.
    EXPECT_FALSE(mNode.GetElementByName(kModu, P("x"), node));
    EXPECT_EQ(node, nullptr);
}

TEST_F(GroupModelObject, ModulesAreTheAttachedObjects)
{
    int module = 0;
    // The address of an int will do, since the group is asked to count what is attached and not to
    // use it as a node.
    mGroupe.AttachObject(&module);
    EXPECT_EQ(CountOf(mNode, kModu), 1);
    CPModelObjectPtr node;
    // The desktop layer gives the modules' nodes; there is none to hand out here.
    for (int32_t index : {0, 1, 2})
        EXPECT_FALSE(mNode.GetElementByIndex(kModu, index, node)) << index;
    EXPECT_FALSE(mNode.CreateElement(kModu, node));
}

// The five classes kept as records can be created through the node. References to accounts and
// operations are refused, and the refusal must leave the group as it was.
TEST_F(GroupModelObject, CreatingAnElementAddsARecordToItsSet)
{
    for (int32_t classCode : {kMode, kCate, kDevi, kFFil, kPost}) {
        SCOPED_TRACE(classCode);
        // Taken in each round because the classes start from different counts.
        const std::optional<int32_t> before = CountOf(mNode, classCode);
        CPModelObjectPtr node;
        ASSERT_TRUE(mNode.CreateElement(classCode, node));
        EXPECT_EQ(node->GetClassCode(), classCode);
        // Shows that a real record was made, not a node on the undefined entry with id 0.
        EXPECT_NE(IdOf(*node), 0);
        EXPECT_EQ(CountOf(mNode, classCode), *before + 1);
    }
    for (int32_t classCode : {kCptA, kOper}) {
        CPModelObjectPtr node;
        EXPECT_FALSE(mNode.CreateElement(classCode, node));
        EXPECT_EQ(node, nullptr);
    }
    EXPECT_EQ(CountOf(mNode, kCptA), 0);
}

// With no record sets, a question about one of the lists throws a CPException and does not answer
// zero, so a caller cannot mistake a closed group for an empty one.
TEST(GroupModelObjectClosed, ListsOfAGroupNotOpenRaiseTheGroupsError)
{
    class Unopened : public MemoryGroupe {
    public:
        // Stands in for a group that has not been opened.
        VRLUserRecordSets* GetRecordSets() override { return nullptr; }
    } unopened;
    CPModelObject& node = unopened;
    int32_t count = 0;
    CPModelObjectPtr element;
    EXPECT_THROW(node.CountElements(kFFil, count), CPException);
    EXPECT_THROW(node.GetElementByIndex(kCate, 1, element), CPException);
    // The currencies are still counted, although GetRecordSets answers null.
    EXPECT_TRUE(node.CountElements(kDevi, count));
}

// References: their account's file, whether it is open, and the open account's own node.
class GroupReferenceNodes : public GroupAccountsTest<> {};

TEST_F(GroupReferenceNodes, ReferencesTellTheirFileAndOpenAccount)
{
    MemoryCompteFiles& courant = AddCompteFile("Courant");
    AddCompteFile("Epargne");
    CPModelObject& group = *mGroupe;
    // References count whether or not their account is open; neither is at this point.
    EXPECT_EQ(CountOf(group, kCptA), 2);

    CPModelObjectPtr node;
    ASSERT_TRUE(group.GetElementByName(kCptA, P("Courant"), node));
    CPPropertyValue value;
    ASSERT_TRUE(node->GetProperty(kPropertyCompteFile, value));
    Str255 path;
    // The expected path is built from the file's own spec, written straight into the string's
    // buffer.
    FileSpecToPath(courant.spec, path.GetPtr());
    EXPECT_EQ(value.GetText().ToUtf8(), path.ToUtf8());
    ASSERT_TRUE(node->GetProperty(kPropertyCompteOpen, value));
    EXPECT_FALSE(value.GetFlag());
    CPModelObjectPtr account;
    // A closed account has no node to give, so the call answers false.
    EXPECT_FALSE(node->GetPropertyObject(kPropertyCompte, account));

    // The node was fetched before this. That it then answers "open" shows it looks the state up at
    // each question and does not keep what it found when it was made.
    MemoryCompte& compte = OpenCompte(courant);
    ASSERT_TRUE(node->GetProperty(kPropertyCompteOpen, value));
    EXPECT_TRUE(value.GetFlag());
    ASSERT_TRUE(node->GetPropertyObject(kPropertyCompte, account));
    // The very account object is handed out, not a copy or a second node on it.
    EXPECT_EQ(account.get(), static_cast<CPModelObject*>(&compte));
    account.reset(); // the account's own node stays with the account

    // The second reference's file is gone: no path is answered, and no one is asked.
    std::filesystem::remove(Disk("Comptes/Epargne.CPT"));
    // Epargne was the second file added, hence index 2.
    ASSERT_TRUE(group.GetElementByIndex(kCptA, 2, node));
    // The missing file fails this one property. The node still answers the next one, with "not
    // open".
    EXPECT_FALSE(node->GetProperty(kPropertyCompteFile, value));
    ASSERT_TRUE(node->GetProperty(kPropertyCompteOpen, value));
    EXPECT_FALSE(value.GetFlag());
    // Past the last reference the node stands for none: the base answers.
    ASSERT_TRUE(group.GetElementByIndex(kCptA, 3, node));
    // A false result means the property is not answered at all; for a closed account the call
    // succeeds and the flag is false.
    EXPECT_FALSE(node->GetProperty(kPropertyCompteOpen, value));
}

} // namespace

}  // namespace groupmodelobjecttest
