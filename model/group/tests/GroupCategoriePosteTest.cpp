// Categories filed under budget lines by name, as the category text import does.

#include "foundation/CPArray.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPrefsCatResourceSet.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GroupCategoriePoste : public ::testing::Test {
protected:
    // Budget lines Maison, Loisirs (Loisirs without categories); Loyer under Maison, Cinema and
    // Divers under no budget line.
    GroupCategoriePoste()
    {
        AddPoste("Maison");
        AddPoste("Loisirs");
        for (const char* name : {"Loyer", "Cinema", "Divers"}) {
            Str255 recordName = Str255::FromUtf8(name);
            Categorie record{};
            mGroupe.GetCategoriesSet().AddRecord(mGroupe.GetCategoriesSet().NewUniqueId(), recordName, record,
                                                 nullptr);
        }
        EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Loyer"), P("Maison"), false));
    }
    void AddPoste(const char* name)
    {
        Str255 recordName = Str255::FromUtf8(name);
        CPArray_T<BudgetItem> none;
        mGroupe.GetPostesSet().AddRecordWithItems(mGroupe.GetPostesSet().NewUniqueId(), recordName, Poste{},
                                                  none, nullptr);
    }
    static Str255 P(const char* text) { return Str255::FromUtf8(text); }
    // The tree, budget lines in capitals' place marked "=", the end node as "|".
    std::vector<std::string> Tree()
    {
        VRLUserPostesSet& postes = mGroupe.GetPostesSet();
        std::vector<std::string> lines;
        const int16_t count = postes.CountAll(true);
        for (int16_t line = 1; line <= count; ++line) {
            bool isCategory = false;
            const int16_t id = postes.FlatIdAt(line, true, isCategory);
            Str255 name;
            if (isCategory)
                lines.push_back(mGroupe.GetCategoriesSet().GetName(id, name).ToUtf8());
            else
                lines.push_back(id == 0 ? "|" : "=" + postes.GetName(id, name).ToUtf8());
        }
        return lines;
    }
    std::string PosteOf(const char* category)
    {
        Str255 poste = P("inchangé");
        return mGroupe.GetCategoriePoste(P(category), poste) ? poste.ToUtf8() : "";
    }

    MemoryGroupe mGroupe;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(GroupCategoriePoste, CategoryGoesDirectlyAfterItsBudgetLine)
{
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "|", "Cinema", "Divers"}));
    EXPECT_EQ(PosteOf("Loyer"), "Maison");
    EXPECT_EQ(PosteOf("Divers"), "");

    // From below the end node to a line further up that has categories: first under it.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Divers"), P("Maison"), false));
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Divers", "Loyer", "=Loisirs", "|", "Cinema"}));

    // Up to a line further down without categories.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Loyer"), P("Loisirs"), false));
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Divers", "=Loisirs", "Loyer", "|", "Cinema"}));
    EXPECT_EQ(PosteOf("Loyer"), "Loisirs");

    // An empty name: under no budget line, right after the end node.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Divers"), P(""), false));
    EXPECT_EQ(Tree(), (Lines{"=Maison", "=Loisirs", "Loyer", "|", "Divers", "Cinema"}));
}

TEST_F(GroupCategoriePoste, AlreadyFirstUnderItsLineStillAnnouncesTheMove)
{
    MessageRecorder messages(mGroupe.GetPostesSet(), sizeof(int16_t) * 2);
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Loyer"), P("Maison"), false));
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "|", "Cinema", "Divers"}));
    ASSERT_EQ(messages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceMoved});
}

// The categories under no budget line are listed in the categories' order: after a sort or a
// move of the categories, the tree shows the new order at once and its views are told.
TEST_F(GroupCategoriePoste, CategoriesUnderNoBudgetLineFollowTheCategoriesOrder)
{
    VRLUserCategoriesSet& categories = mGroupe.GetCategoriesSet();
    Str255 name = P("Assurances");
    Categorie record{};
    categories.AddRecord(categories.NewUniqueId(), name, record, nullptr);
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "|", "Cinema", "Divers", "Assurances"}));

    MessageRecorder messages(mGroupe.GetPostesSet());
    categories.Sort();
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "|", "Assurances", "Cinema", "Divers"}));
    EXPECT_EQ(messages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceSorted});

    // Divers from the third place to the first: Divers, Assurances, Cinema, Loyer.
    categories.MoveRecord(3, 1);
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "|", "Divers", "Assurances", "Cinema"}));
    EXPECT_EQ(PosteOf("Loyer"), "Maison");
}

TEST_F(GroupCategoriePoste, UnknownBudgetLinesAndCategories)
{
    // Created when asked, with no amounts, before the end node.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Cinema"), P("Sorties"), true));
    EXPECT_EQ(Tree(), (Lines{"=Maison", "Loyer", "=Loisirs", "=Sorties", "Cinema", "|", "Divers"}));
    const int16_t sorties = mGroupe.GetPostesSet().IdByName(P("Sorties"));
    EXPECT_EQ(mGroupe.GetPostesSet().GetSize(sorties), 24u);

    // Not asked: under no budget line, and still true.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Loyer"), P("Voyages"), false));
    EXPECT_FALSE(mGroupe.GetPostesSet().NameExists(P("Voyages")));
    EXPECT_EQ(PosteOf("Loyer"), "");

    // An unknown category creates nothing.
    EXPECT_FALSE(mGroupe.SetCategoriePoste(P("Inconnue"), P("Voyages"), true));
    EXPECT_FALSE(mGroupe.GetPostesSet().NameExists(P("Voyages")));
}

TEST_F(GroupCategoriePoste, PreferencesViewNamesCategoriesWithTheirBudgetLine)
{
    VRLUserCategoriesSet& categories = mGroupe.GetCategoriesSet();
    VRLUserPrefsCatResourceSet view(mGroupe, categories);
    auto nameAt = [&](int16_t position) {
        Str255 name;
        return view.GetName(view.IdAt(position, false), name).ToUtf8();
    };
    ASSERT_EQ(view.Count(), 3);
    EXPECT_EQ((Lines{nameAt(1), nameAt(2), nameAt(3)}), (Lines{"Loyer (Maison)", "Cinema", "Divers"}));
    // Look-ups keep the plain names.
    EXPECT_EQ(view.IdByName(P("Loyer")), categories.IdByName(P("Loyer")));
    EXPECT_FALSE(view.NameExists(P("Loyer (Maison)")));

    // Filing, renaming the budget line and adding a category show at once.
    EXPECT_TRUE(mGroupe.SetCategoriePoste(P("Divers"), P("Loisirs"), false));
    Str255 loisirs = P("Sorties");
    mGroupe.GetPostesSet().RenameRecord(mGroupe.GetPostesSet().IdByName(P("Loisirs")), loisirs);
    Str255 name = P("Voyage");
    Categorie record{};
    categories.AddRecord(categories.NewUniqueId(), name, record, nullptr);
    ASSERT_EQ(view.Count(), 4);
    Str255 shown;
    EXPECT_EQ(view.GetName(categories.IdByName(P("Divers")), shown).ToUtf8(), "Divers (Sorties)");
    EXPECT_EQ(view.GetName(categories.IdByName(P("Voyage")), shown).ToUtf8(), "Voyage");
}
