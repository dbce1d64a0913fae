// Order changes of the group and of its accounts reach the files as they are made: the files as a
// crash leaves them (copied while the documents are open), opened again, show the order shown.

#include "foundation/CPHandleStream.h"
#include "foundation/XmdTransferText.h"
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
        // The account's transfer text holds "Gros" in a new sheet "Voiture"; both are gone when it
        // is imported, which brings them back under their ids and files the filter in its sheet.
        {"a filter's sheet brought by an .XMD import",
         [](VRLUserPreferences&, VRLCompte& c) {
             CPResourceSet& set = c.GetFiltersSetsSet();
             const int16_t voiture = set.NewUniqueId(), gros = c.GetFiltersSet().IdAt(1, true);
             Str255 name = Str255::FromUtf8("Voiture");
             set.AddRecord(voiture, name, nullptr, 0, nullptr);
             ASSERT_TRUE(set.MoveUnder(gros, voiture));
             CPHandleStream text{true, true};
             c.ExportToText(text, 1, kXmdFormWin);
             c.GetFiltersSet().RemoveRecordById(gros);
             set.RemoveRecordById(voiture);
             text.Seek(0, kSeekFromStart);
             ASSERT_TRUE(c.ImportFromText(text, kXmdFormWin));
             ASSERT_EQ(Shown(set), (std::vector<std::string>{"Maison", "Voiture", "  Gros", "--"}));
         },
         sheets},
        // Those filed under nothing keep the order a move gave them, not the records' order.
        {"a category moved among those under no budget line",
         [](VRLUserPreferences& g, VRLCompte&) {
             CPResourceSet& set = g.GetPostesSet();
             const int16_t last = set.CountAll(true);
             set.MoveRecord(last, static_cast<int16_t>(last - 1));
         },
         postes},
        {"a filter moved among those on no sheet",
         [](VRLUserPreferences&, VRLCompte& c) {
             VRLSelectionMask mask;
             Str255 name = Str255::FromUtf8("Petits");
             c.GetFiltersSet().AddRecord(c.GetFiltersSet().NewUniqueId(), name, mask, nullptr);
             CPResourceSet& set = c.GetFiltersSetsSet();
             const int16_t last = set.CountAll(true);
             set.MoveRecord(last, static_cast<int16_t>(last - 1));
         },
         sheets},
        // The list rebuilt from the records drops the filter gone; the new one under its id is
        // filed under no sheet, in the list and in what is stored.
        {"a filed filter deleted, then a new filter given its id",
         [](VRLUserPreferences&, VRLCompte& c) {
             CPResourceSet& set = c.GetFiltersSetsSet();
             const int16_t gros = c.GetFiltersSet().IdAt(1, true);
             ASSERT_TRUE(set.MoveUnder(gros, set.IdAt(1, true)));
             c.GetFiltersSet().RemoveRecordById(gros);
             Shown(set);
             VRLSelectionMask mask;
             Str255 name = Str255::FromUtf8("Petits");
             c.GetFiltersSet().AddRecord(gros, name, mask, nullptr);
         },
         sheets},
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
        // And after a closing, at the next start.
        CloseAll();
        Reopen("Choix\\Famille");
        EXPECT_EQ(Shown(c.list(*CurrentGroupe, *mCompte)), shown);
    }
}
