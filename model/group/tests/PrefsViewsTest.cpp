// The live views the preferences windows list: the account's categories as they are, the
// group's categories with their budget line, the group's currencies named and coloured.

#include "foundation/CPRGBColor.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLPrefsCategorieResourceSet.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLDevisesCustomResourceSet.h"
#include "model/group/VRLUserPrefsCatResourceSet.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

Str255 P(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// The messages of class 'RSRC' heard, with the first int32 of each parameter.
std::vector<std::pair<int32_t, int32_t>> ResourceMessages(const MessageRecorder& recorder)
{
    // The recorder hears more than one class of message, so the others are dropped here and the
    // order of arrival is kept. A message recorded without bytes reads as 0, so a pair ending in 0
    // means either no parameter or a parameter of 0.
    std::vector<std::pair<int32_t, int32_t>> messages;
    for (const RecordedMessage& recorded : recorder.Messages())
        if (recorded.messageClass == kMsgClassResourceSet)
            messages.emplace_back(recorded.message,
                                  recorded.bytes.empty() ? 0 : recorded.ParameterAs<int32_t>());
    return messages;
}

// The members depend on their order: mGroupe comes first so that it is already CurrentGroupe when
// the account is built and still is when the account goes, and mCategories refers into mCompte, so
// it must follow it.
class PrefsViews : public ::testing::Test {
protected:
    int16_t AddCategorie(const char* name)
    {
        Str255 text = P(name);
        // The id comes from the set, not from the position, so tests keep the returned value
        // instead of assuming 1, 2, 3.
        const int16_t id = mCategories.NewUniqueId();
        Categorie record{};
        mCategories.AddRecord(id, text, record, nullptr);
        return id;
    }
    std::vector<std::string> Names(CPResourceSet& view)
    {
        std::vector<std::string> names;
        // Positions run from 1 to Count() inclusive. The name is asked of the view and not of its
        // source, so any text the view adds appears in the result.
        for (int16_t position = 1; position <= view.Count(); ++position) {
            Str255 name;
            names.push_back(view.GetName(view.IdAt(position, false), name).ToUtf8());
        }
        return names;
    }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    VRLCompteCategoriesSet& mCategories = mCompte.GetCategoriesSet();
};

} // namespace

TEST_F(PrefsViews, AccountViewFollowsItsCategoriesInTheirOwnTerms)
{
    VRLPrefsCategorieResourceSet view(mCategories);
    // The view is built on an empty set and never rebuilt: the records added below must show
    // through it.
    EXPECT_EQ(view.Count(), 0);
    const int16_t courses = AddCategorie("Courses");
    const int16_t loyer = AddCategorie("Loyer");
    const int16_t sorties = AddCategorie("Sorties");
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Courses", "Loyer", "Sorties"}));
    EXPECT_EQ(view.IdAt(2, false), loyer);

    // The recorder is attached after the first three additions, so "Cinéma" is the first one it
    // hears. The size given is that of the int32 ResourceMessages reads back.
    MessageRecorder recorder(view, sizeof(int32_t));
    const int16_t cinema = AddCategorie("Cinéma");
    EXPECT_EQ(view.PositionOf(cinema), mCategories.PositionOf(cinema));
    Str255 renamed = P("Alimentation");
    mCategories.RenameRecord(courses, renamed);
    Categorie record{};
    mCategories.ReadRecord(loyer, record);
    // The record goes back exactly as it was read: a write is announced even when nothing in it
    // changed.
    mCategories.WriteRecord(loyer, record);
    view.Count(); // the pane's list reads the view again
    // The set is now Alimentation, Loyer, Sorties, Cinéma, so the record goes from position 3.
    // Moving 1 to 2 then swaps the first two, which gives the order expected at the end.
    mCategories.RemoveRecord(sorties, mCategories.PositionOf(sorties));
    mCategories.MoveRecord(1, 2);
    // The parameter's meaning depends on the message: an id for added, renamed and written, but
    // the former position for removed, since the record is gone by then.
    EXPECT_EQ(ResourceMessages(recorder), (std::vector<std::pair<int32_t, int32_t>>{
                                              {kMsgResourceAdded, cinema},
                                              {kMsgResourceRenamed, courses},
                                              {kMsgResourceWritten, loyer},
                                              {kMsgResourceRemoved, 3},
                                              {kMsgResourceSorted, 0},
                                          }));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Loyer", "Alimentation", "Cinéma"}));

    // Another set's messages leave the view silent.
    recorder.Clear();
    Str255 mode = P("Carte");
    Mode modeRecord{};
    mCompte.GetModesSet().AddRecord(1, mode, modeRecord, nullptr);
    EXPECT_TRUE(ResourceMessages(recorder).empty());
}

TEST_F(PrefsViews, GroupViewNamesTheBudgetLineButFindsPlainNames)
{
    VRLUserCategoriesSet& categories = mGroupe.GetCategoriesSet();
    Str255 name = P("Alimentation");
    Categorie record{};
    categories.AddRecord(categories.NewUniqueId(), name, record, nullptr);
    // The tie to the budget line is asserted because the decorated name below depends on it.
    ASSERT_TRUE(mGroupe.SetCategoriePoste(P("Alimentation"), P("Courses"), true));
    VRLUserPrefsCatResourceSet view(mGroupe, categories);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Alimentation (Courses)"}));
    // The budget line is display text only. Lookups go by the plain name, so a string obtained
    // from GetName can't be handed back to IdByName or NameExists.
    EXPECT_EQ(view.IdByName(P("Alimentation")), categories.IdByName(P("Alimentation")));
    EXPECT_FALSE(view.NameExists(P("Alimentation (Courses)")));
}

TEST_F(PrefsViews, CurrenciesNamedAndColouredByZoneAndReference)
{
    // Reads the record before changing its name, so that the rate given by AddDevise survives the
    // write.
    auto setName = [&](int16_t id, const char* monnaie) {
        Devise devise;
        InitDevise(devise);
        mGroupe.GetDevisesSet().ReadRecord(id, devise);
        const Str255 text = P(monnaie);
        // Copies the length byte and the characters, so 5 bytes for "Euro". The text has to fit in
        // devise.name, as the copy doesn't check it.
        std::memcpy(devise.name, text.GetPtr(), size_t(text.GetLength()) + 1);
        mGroupe.GetDevisesSet().WriteRecord(id, devise);
    };
    // Currency 1 was made by the group's constructor, so it only needs its name.
    setName(1, "Euro");
    mGroupe.AddDevise(2, "DEM");
    setName(2, "Mark");
    mGroupe.AddDevise(3, "USD");
    setName(3, "Dollar");
    // Left without a currency name on purpose: the parentheses are still shown, empty.
    mGroupe.AddDevise(4, "GBP");

    VRLDevisesCustomResourceSet view(mGroupe.GetDevisesSet());
    struct Case {
        int16_t id;
        const char* name;
        bool coloured;
        CPRGBColor colour;
    };
    // The reference mark goes with currency 1. "EUR" gets no zone mark, while "DEM" gets one from
    // its code although it isn't the reference.
    const Case cases[] = {
        {1, "EUR (Euro) [Référence]", true, {0xDD6B, 0x08C2, 0x06A2}},
        {2, "DEM (Mark) [Zone Euro]", true, {0, 0, 0xD400}},
        {3, "USD (Dollar)", false, {}},
        {4, "GBP ()", false, {}},
    };
    for (const Case& c : cases) {
        Str255 name;
        EXPECT_EQ(view.GetName(c.id, name).ToUtf8(), c.name);
        // An arbitrary colour that must come back untouched when GetRecordColor answers false.
        CPRGBColor colour{1, 2, 3};
        EXPECT_EQ(view.GetRecordColor(c.id, colour), c.coloured) << c.name;
        EXPECT_EQ(colour, c.coloured ? c.colour : (CPRGBColor{1, 2, 3})) << c.name;
    }

    // A legacy euro-zone reference carries both marks, in the reference colour.
    MemoryGroupe mark{"DEM"};
    // The second group is CurrentGroupe until the end of this test, and setName works on mGroupe
    // only, so the name is written by hand here.
    Devise devise;
    InitDevise(devise);
    mark.GetDevisesSet().ReadRecord(1, devise);
    const Str255 monnaie = P("Mark");
    std::memcpy(devise.name, monnaie.GetPtr(), size_t(monnaie.GetLength()) + 1);
    mark.GetDevisesSet().WriteRecord(1, devise);
    VRLDevisesCustomResourceSet markView(mark.GetDevisesSet());
    Str255 name;
    EXPECT_EQ(markView.GetName(1, name).ToUtf8(), "DEM (Mark) [Zone Euro] [Référence]");
    CPRGBColor colour;
    // Asserted, because the colour is only worth comparing when the view says it gave one.
    ASSERT_TRUE(markView.GetRecordColor(1, colour));
    EXPECT_EQ(colour, (CPRGBColor{0xDD6B, 0x08C2, 0x06A2}));
}
