// The card views of an account's payment modes: which modes they keep, in which order, and how
// they follow the modes set.

#include "foundation/CPErrorCode.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCartesResourceSet.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The views are built inside the tests on mModes, which is declared last because it needs the
// account, the storage and the order set before it.
class CartesViews : public ::testing::Test {
protected:
    // Stores a payment mode with only its kind and its separate-statement mark set, since these
    // are what the views choose by.
    int16_t Add(const char* name, uint8_t type, bool separate = false)
    {
        Mode mode{};
        mode.type = type;
        mode.separateStatement = separate ? 1 : 0;
        const int16_t id = mModes.NewUniqueId();
        Str255 text = Str255::FromUtf8(name);
        mModes.AddRecord(id, text, mode, nullptr);
        return id;
    }
    static std::vector<int16_t> Ids(CPResourceSet& set)
    {
        std::vector<int16_t> ids;
        for (int16_t position = 1; position <= set.Count(); ++position)
            ids.push_back(set.IdAt(position, true));
        return ids;
    }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    VRLCompteResIndexesSet mOrders{mStorage};
    VRLCompteModesSet mModes{mCompte, mStorage, mOrders};
};

TEST_F(CartesViews, KeepTheCardsInTheModesOrder)
{
    Add("Chèque", kModeTypeCheque);
    const int16_t visa = Add("Visa", kModeTypeCarteCredit, true);
    Add("Remise", kModeTypeRemise);
    const int16_t magasin = Add("Magasin", kModeTypeCarteMagasin);
    Add("Virement", kModeTypeVirement, true);
    // A kind that is none of the named ones must be left out and not taken for a card.
    Add("Hors liste", 9);

    VRLCartesResourceSet cartes(mModes);
    VRLCartesSepareesResourceSet separees(mModes);
    EXPECT_EQ(cartes.Count(), 2);
    EXPECT_EQ(Ids(cartes), (std::vector<int16_t>{visa, magasin}));
    // Positions are those of the view: "Magasin" is fourth among the modes but second among the
    // cards.
    EXPECT_EQ(cartes.PositionOf(magasin), 2);
    // "Virement" also asks for a separate statement but is no card, so the mark alone does not
    // bring it in.
    EXPECT_EQ(Ids(separees), (std::vector<int16_t>{visa}));
}

TEST_F(CartesViews, TheKindAloneCountsNotTheName)
{
    Add("Carte bleue", kModeTypeCheque, true);
    VRLCartesResourceSet cartes(mModes);
    EXPECT_EQ(cartes.Count(), 0);
    // Looking up a name through the view finds only what the view keeps, though the mode exists in
    // the set behind it.
    EXPECT_FALSE(cartes.NameExists(Str255::FromUtf8("Carte bleue")));
}

TEST_F(CartesViews, AnEmptyViewRaisesTheNotFoundCodeAtAnyPosition)
{
    Add("Chèque", kModeTypeCheque);
    VRLCartesResourceSet cartes(mModes);
    EXPECT_EQ(cartes.Count(), 0);
    try {
        cartes.IdAt(1, true);
        // Reached only if IdAt returned normally, which would be a wrong answer for an empty view.
        FAIL() << "no error raised";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kErrNotFound);
    }
}

TEST_F(CartesViews, FollowTheModesSetFromTheFirstQuery)
{
    const int16_t cheque = Add("Chèque", kModeTypeCheque);
    VRLCartesResourceSet cartes(mModes);
    VRLCartesSepareesResourceSet separees(mModes);

    // A change before the first query shows at that query.
    Mode mode{};
    // Reads the record first so that the write below changes only the kind.
    mModes.ReadRecord(cheque, mode);
    mode.type = kModeTypeCarteCredit;
    mModes.WriteRecord(cheque, mode);
    EXPECT_EQ(Ids(cartes), (std::vector<int16_t>{cheque}));
    EXPECT_EQ(separees.Count(), 0);

    // Later changes follow the set's messages, each view on its own.
    mode.separateStatement = 1;
    // Only the mark changes here, and the mode joins the second view without being added again.
    mModes.WriteRecord(cheque, mode);
    EXPECT_EQ(Ids(separees), (std::vector<int16_t>{cheque}));
    const int16_t magasin = Add("Magasin", kModeTypeCarteMagasin);
    EXPECT_EQ(Ids(cartes), (std::vector<int16_t>{cheque, magasin}));
    mode.type = kModeTypeVirement;
    mModes.WriteRecord(cheque, mode);
    // The mode stops being a card, so both views must drop it, though its separate-statement mark
    // is still 1.
    EXPECT_EQ(Ids(cartes), (std::vector<int16_t>{magasin}));
    EXPECT_EQ(separees.Count(), 0);
}

} // namespace
