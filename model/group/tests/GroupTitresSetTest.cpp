// The securities of the group's open portfolio accounts as one record set: items in reference
// order, reads through the owning account, rebuilds on every change of an account's securities
// and when an account leaves.

#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/group/tests/GroupAccountsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds accounts in memory and reads them back through the group's set. Two kinds of id are in
// play: the id an account gives its own security, and the group id, which is the item's place from
// 1 to Count.
class GroupTitresSet : public GroupAccountsTest<> {
protected:
    VRLUserTitresSet& Set() { return mGroupe->GetTitresSet(); }
    // Returns the id within the account's own set, not a group id. The id must be drawn before the
    // record is added.
    static int16_t AddTitre(VRLCompte& compte, std::string_view name, double sellPrice = 0.0)
    {
        Titre titre;
        titre.sellPrice = sellPrice;
        Str255 recordName = Str255::FromUtf8(name);
        VRLCompteTitresSet& titres = compte.GetTitresSet();
        const int16_t id = titres.NewUniqueId();
        titres.AddRecord(id, recordName, titre, nullptr);
        return id;
    }
    // Walking ids from 1 to Count works because group ids are consecutive positions with no gaps.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int16_t id = 1; id <= Set().Count(); ++id) {
            Str255 name;
            names.push_back(Set().GetName(id, name).ToUtf8());
        }
        return names;
    }
    // The whole reference record is read first and written back, so the other flags keep their
    // values. A failed ASSERT leaves only this helper, not the calling test.
    void SetPortefeuille(int16_t position, bool on)
    {
        UserCompte record;
        InitUserCompte(record);
        ASSERT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        record.portefeuille = on ? 1 : 0;
        mGroupe->WriteCompteRefAt(position, record);
    }
};

} // namespace

// Three accounts stay out, each for its own reason: one with the portfolio flag off, one closed,
// one referenced but not opened.
TEST_F(GroupTitresSet, NoIncludedAccountGivesAnEmptySetAndOneChangeMessage)
{
    MemoryCompte& sans = AddCompte("Sans");
    AddTitre(sans, "Hors portefeuille");
    SetPortefeuille(1, false);
    MemoryCompte& ferme = AddCompte("Ferme");
    AddTitre(ferme, "Ferme");
    ferme.Close();
    AddCompteFile("Jamais ouvert");

    // Created after the setup, so it hears only the explicit Rebuild below.
    MessageRecorder recorder(Set());
    Set().Rebuild();
    EXPECT_EQ(Set().Count(), 0);
    EXPECT_EQ(recorder.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceSetChanged});
    for (int16_t id : {-1, 0, 1, 2})
        EXPECT_FALSE(Set().Exists(id)) << id;
}

TEST_F(GroupTitresSet, ItemsFollowReferencesThenEachAccountsOrder)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& bourse = AddCompte("Bourse");
    const int16_t courantAction = AddTitre(courant, "Action");
    const int16_t bourseAction = AddTitre(bourse, "Action", 12.5);
    const int16_t bourseObligation = AddTitre(bourse, "Obligation");

    MessageRecorder recorder(Set());
    Set().Rebuild();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Action", "Action", "Obligation"}));
    EXPECT_EQ(recorder.NumbersOf(kMsgClassResourceSet), (std::vector<int32_t>{1, 4, 4, 4}));
    EXPECT_TRUE(Set().NameExists(Str255::FromUtf8("Obligation")));
    EXPECT_FALSE(Set().NameExists(Str255::FromUtf8("Inconnue")));
    // Two items are named "Action", and the name lookup answers 0 for them. Use FindItem with the
    // account and its own id to reach one item.
    EXPECT_EQ(Set().IdByName(Str255::FromUtf8("Action")), 0);
    EXPECT_EQ(Set().IdAt(3, true), 3);

    VRLCompte* compte = nullptr;
    int16_t titreId = 0;
    // Courant supplies id 1 and Bourse ids 2 and 3, so id 2 is the "Action" of Bourse, whose price
    // is 12.5.
    ASSERT_TRUE(Set().GetItem(2, compte, titreId));
    EXPECT_EQ(compte, &bourse);
    EXPECT_EQ(titreId, bourseAction);
    Titre read;
    Set().ReadRecord(2, read);
    EXPECT_EQ(+read.sellPrice, 12.5);

    int16_t index = 0;
    ASSERT_TRUE(Set().FindItem(&courant, courantAction, index));
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(Set().FindItem(&bourse, bourseObligation, index));
    EXPECT_EQ(index, 3);
    // The account and the security id are matched as a pair: an id taken from Bourse finds nothing
    // under Courant.
    EXPECT_FALSE(Set().FindItem(&courant, bourseObligation, index));
}

TEST_F(GroupTitresSet, IdsOutsideTheItemsReadNothing)
{
    AddTitre(AddCompte("Bourse"), "Action", 3.0);
    Set().Rebuild();
    // With a single item, -1 and 0 lie below the range and 2 is the first id past it.
    for (int16_t id : {int16_t(-1), int16_t(0), int16_t(2)}) {
        EXPECT_FALSE(Set().Exists(id)) << id;
        Titre record;
        // The 99.0 here and the "avant" below are markers: they must survive, since a refused read
        // leaves the caller's values alone.
        record.sellPrice = 99.0;
        Set().ReadRecord(id, record);
        EXPECT_EQ(+record.sellPrice, 99.0) << id;
        Str255 name = Str255::FromUtf8("avant");
        EXPECT_EQ(Set().GetName(id, name).ToUtf8(), "avant") << id;
        VRLCompte* compte = nullptr;
        int16_t titreId = 0;
        EXPECT_FALSE(Set().GetItem(id, compte, titreId)) << id;
        EXPECT_FALSE(Set().GetItemCompte(id, compte)) << id;
        EXPECT_FALSE(Set().GetItemTitreId(id, titreId)) << id;
    }
}

TEST_F(GroupTitresSet, AnAccountsSecurityChangeRebuildsAndShiftsLaterIds)
{
    MemoryCompte& bourse = AddCompte("Bourse");
    AddTitre(bourse, "A");
    const int16_t b = AddTitre(bourse, "B");
    AddTitre(bourse, "C");
    Set().Rebuild();
    ASSERT_EQ(Set().Count(), 3);

    // No Rebuild is called from here on. Removing B moves C from group id 3 to 2, so a group id
    // must not be kept across a change.
    bourse.GetTitresSet().RemoveRecord(b, bourse.GetTitresSet().PositionOf(b));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    AddTitre(bourse, "D");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(GroupTitresSet, WritingThroughTheGroupSetChangesNoAccount)
{
    MemoryCompte& bourse = AddCompte("Bourse");
    const int16_t id = AddTitre(bourse, "Action", 5.0);
    Set().Rebuild();
    MessageRecorder recorder(Set());
    Titre changed;
    changed.sellPrice = 77.0;
    // The write is announced to listeners, yet the account keeps 5.0: the group set is a view for
    // reading, and edits must go to the account's own set.
    Set().WriteRecord(1, changed);
    EXPECT_EQ(recorder.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceWritten});
    Titre stored;
    bourse.GetTitresSet().ReadRecord(id, stored);
    EXPECT_EQ(+stored.sellPrice, 5.0);
}

TEST_F(GroupTitresSet, ClosingAnAccountDropsItsItemsAtOnce)
{
    MemoryCompte& courant = AddCompte("Courant");
    MemoryCompte& bourse = AddCompte("Bourse");
    AddTitre(courant, "Action");
    AddTitre(bourse, "Obligation");
    Set().Rebuild();
    ASSERT_EQ(Set().Count(), 2);

    // The count must be right as soon as Close returns, because later reads go through the account
    // an item points to.
    bourse.Close();
    EXPECT_EQ(Names(), std::vector<std::string>{"Action"});
    VRLCompte* compte = nullptr;
    ASSERT_TRUE(Set().GetItemCompte(1, compte));
    EXPECT_EQ(compte, &courant);
    EXPECT_FALSE(Set().NameExists(Str255::FromUtf8("Obligation")));
}

TEST_F(GroupTitresSet, AnAccountWhoseReferenceWentIsDroppedWhenItCloses)
{
    MemoryCompte& bourse = AddCompte("Bourse");
    AddTitre(bourse, "Obligation");
    Set().Rebuild();
    ASSERT_EQ(Set().Count(), 1);
    // With the reference gone first, the closing account has no position left to be found by, yet
    // its item must still go.
    mGroupe->RemoveCompteRef(1);
    bourse.Close();
    EXPECT_EQ(Set().Count(), 0);
    EXPECT_FALSE(Set().Exists(1));
}
