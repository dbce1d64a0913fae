// Order changes of the group and of its accounts reach the files as they are made: the files as a
// crash leaves them (copied while the documents are open), opened again, show the order shown.

#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/totals/VRLSelectionMask.h"
#include "platform/win/tests/FilesLeftOpenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {


// The lines a list of the set shows: names, sub-records indented, the end node as "--".
std::vector<std::string> Shown(CPResourceSet& set)
{
    std::vector<std::string> lines;
    for (int16_t line = 1; line <= set.CountAll(true); ++line) {
        bool isSubRecord = false;
        const int16_t id = set.FlatIdAt(line, true, isSubRecord);
        Str255 name;
        if (isSubRecord)
            lines.push_back("  " + set.GetSubSet()->GetName(id, name).ToUtf8());
        else
            lines.push_back(id == 0 ? "--" : set.GetName(id, name).ToUtf8());
    }
    return lines;
}

void Reverse(CPResourceSet& set)
{
    for (int16_t position = 2; position <= set.Count(); ++position)
        set.MoveRecord(position, 1);
}

// A group made by the new-accounts assistant with the account "Courant". Its categories and the
// account's affectations are reversed, it has the budget line "Courses", the filter sheet
// "Maison" and the filter "Gros" on no sheet; closed once, so that these orders are stored.
class OrdersKeptAtCrash : public FilesLeftOpenFixture {
protected:
    void SetUp() override
    {
        FilesLeftOpenFixture::SetUp();
        MakeGroup();
        VRLCompte& compte = *mContainer->GetNthDocument(1);
        ASSERT_GT(CurrentGroupe->GetCategoriesSet().Count(), 3);
        ASSERT_GT(compte.GetAffectationsSet().Count(), 2);
        Reverse(CurrentGroupe->GetCategoriesSet());
        Reverse(compte.GetAffectationsSet());
        Str255 sheet = Str255::FromUtf8("Maison");
        compte.GetFiltersSetsSet().AddRecord(compte.GetFiltersSetsSet().NewUniqueId(), sheet, nullptr, 0,
                                             nullptr);
        VRLSelectionMask mask;
        Str255 filter = Str255::FromUtf8("Gros");
        compte.GetFiltersSet().AddRecord(compte.GetFiltersSet().NewUniqueId(), filter, mask, nullptr);
        ASSERT_TRUE(CurrentGroupe->SetCategoriePoste(Category(1), Str255::FromUtf8("Courses"), true));
        CurrentGroupe->SetCategoriePoste(Category(1), Str255(), false);
        CloseAll();
        Reopen("Choix\\Famille");
    }

    Str255 Category(int16_t position)
    {
        Str255 name;
        VRLUserCategoriesSet& categories = CurrentGroupe->GetCategoriesSet();
        return categories.GetName(categories.IdAt(position, true), name);
    }
};

} // namespace

TEST_F(OrdersKeptAtCrash, FilesLeftOpenHoldTheOrderShown)
{
    struct Case {
        const char* change;
        std::function<void(VRLUserPreferences&, VRLCompte&)> make;
        std::function<CPResourceSet&(VRLUserPreferences&, VRLCompte&)> list;
    };
    auto postes = [](VRLUserPreferences& g, VRLCompte&) -> CPResourceSet& { return g.GetPostesSet(); };
    auto categories = [](VRLUserPreferences& g, VRLCompte&) -> CPResourceSet& {
        return g.GetCategoriesSet();
    };
    auto affectations = [](VRLUserPreferences&, VRLCompte& c) -> CPResourceSet& {
        return c.GetAffectationsSet();
    };
    auto sheets = [](VRLUserPreferences&, VRLCompte& c) -> CPResourceSet& { return c.GetFiltersSetsSet(); };
    const std::vector<Case> cases = {
        {"a category filed under a budget line",
         [this](VRLUserPreferences& g, VRLCompte&) {
             ASSERT_TRUE(g.SetCategoriePoste(Category(2), Str255::FromUtf8("Courses"), false));
         },
         postes},
        {"the categories sorted", [](VRLUserPreferences& g, VRLCompte&) { g.GetCategoriesSet().Sort(); },
         categories},
        {"a new category, last",
         [](VRLUserPreferences& g, VRLCompte&) {
             VRLUserCategoriesSet& set = g.GetCategoriesSet();
             int16_t id = 1;
             while (set.Exists(id))
                 ++id;
             Categorie record;
             set.InitRecord(id, record);
             Str255 name = Str255::FromUtf8("Abonnements");
             set.AddRecord(id, name, record, nullptr);
         },
         categories},
        {"a filter moved to a sheet",
         [](VRLUserPreferences&, VRLCompte& c) {
             CPResourceSet& set = c.GetFiltersSetsSet();
             ASSERT_TRUE(set.MoveUnder(c.GetFiltersSet().IdAt(1, true), set.IdAt(1, true)));
         },
         sheets},
        {"the affectations sorted", [](VRLUserPreferences&, VRLCompte& c) { c.GetAffectationsSet().Sort(); },
         affectations},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::vector<std::string> before = Shown(c.list(*CurrentGroupe, *mCompte));
        c.make(*CurrentGroupe, *mCompte);
        const std::vector<std::string> shown = Shown(c.list(*CurrentGroupe, *mCompte));
        EXPECT_NE(shown, before);

        // The files as a kill leaves them, then a new start over them.
        ReopenAsAKillLeavesThem();
        EXPECT_EQ(Shown(c.list(*CurrentGroupe, *mCompte)), shown);
        CloseAll();
        Reopen("Choix\\Famille");
    }
}
