/*
 * Checks how the list descriptions of categories, payment modes, cheque books and bank labels turn
 * record fields into cell text and back. Each test adds a named record to a set of an in-memory
 * account, builds the description over that set, then writes and reads columns by number. What was
 * stored is checked by reading the record again, so a text that merely reads back well is not
 * enough. Refused or unknown input is tested beside the accepted one.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLChequierDataStructure.h"
#include "model/account/VRLLibelleTelDataStructure.h"
#include "model/account/VRLModeDataStructure.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include "model/account/tests/RecordFieldTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Copies the stored bytes into a fresh record, so X must be the type that the set holds under this
// id.
template <typename X> X Read(CPResourceSet& set, int16_t id)
{
    X record;
    set.ReadRecord(id, &record, sizeof record);
    return record;
}

// A group that keeps budget lines of categories in a map.
class PosteGroupe : public MemoryGroupe {
public:
    // A category without a budget line answers false and leaves poste untouched.
    bool GetCategoriePoste(const Str255& category, Str255& poste) override
    {
        const auto it = mPostes.find(category.ToUtf8());
        if (it == mPostes.end())
            return false;
        poste = Str255::FromUtf8(it->second);
        return true;
    }
    bool SetCategoriePoste(const Str255& category, const Str255& poste, bool) override
    {
        mPostes[category.ToUtf8()] = poste.ToUtf8();
        return true;
    }

    std::map<std::string, std::string> mPostes;
};

class ListDataStructures : public ::testing::Test {
protected:
    // Declared before the account, hence destroyed after it: the account's destructor still stores
    // records into these streams.
    MemoryCompteFiles files;
    MemoryCompte compte{files};
};

} // namespace

TEST_F(ListDataStructures, CategoryPosteComesFromTheOpenGroup)
{
    Categorie voyages;
    const int16_t id = AddNamed(compte.GetCategoriesSet(), "Voyages", voyages);
    const VRLCategorieDataStructure description(compte.GetCategoriesSet());
    {
        // The group lives only in this inner scope. The text is empty before the map has an entry
        // and again once the group is gone, so the column keeps no copy in the account.
        PosteGroupe groupe;
        EXPECT_EQ(TextOf(description, id, 3), "");
        SetText(description, id, 3, "Loisirs");
        EXPECT_EQ(groupe.mPostes["Voyages"], "Loisirs");
        EXPECT_EQ(TextOf(description, id, 3), "Loisirs");
    }
    EXPECT_EQ(TextOf(description, id, 3), "");
}

TEST_F(ListDataStructures, ModeChequeBookAndRules)
{
    Chequier carnet;
    const int16_t chequier = AddNamed(compte.GetChequiersSet(), "Carnet 1", carnet);
    Mode cheque;
    cheque.chequierId = chequier;
    const int16_t id = AddNamed(compte.GetModesSet(), "Chèque", cheque);
    const VRLModeDataStructure description(compte.GetModesSet(), compte.GetChequiersSet());

    EXPECT_EQ(TextOf(description, id, 3), "Carnet 1");
    // Choosing entry-time selection also clears the link to Carnet 1: the flag and a cheque book
    // id exclude each other.
    SetText(description, id, 3, "À la saisie");
    EXPECT_EQ(Read<Mode>(compte.GetModesSet(), id).chequierAtEntry, 1);
    EXPECT_EQ(Read<Mode>(compte.GetModesSet(), id).chequierId, 0);
    EXPECT_EQ(TextOf(description, id, 3), "À la saisie");

    // Compared with case: a lower-case text is no "À la saisie" and names no cheque book.
    SetText(description, id, 3, "à la saisie");
    EXPECT_EQ(Read<Mode>(compte.GetModesSet(), id).chequierAtEntry, 0);
    EXPECT_EQ(TextOf(description, id, 3), "");

    EXPECT_EQ(TextOf(description, id, 4), "0");
    // The text is one above the stored kind: 3 enables the debit rule with kind 2, while 0
    // disables it.
    SetText(description, id, 4, "3");
    const Mode stored = Read<Mode>(compte.GetModesSet(), id);
    EXPECT_EQ(stored.debit.enabled, 1);
    EXPECT_EQ(stored.debit.kind, 2);
    EXPECT_EQ(TextOf(description, id, 4), "3");
    SetText(description, id, 4, "0");
    EXPECT_EQ(Read<Mode>(compte.GetModesSet(), id).debit.enabled, 0);
}

TEST_F(ListDataStructures, NextChequeNumberTouchesOnlyItsTwoBytes)
{
    const int16_t id = AddNamed(compte.GetChequiersSet(), "Carnet", Chequier{});
    const VRLChequierDataStructure description(compte.GetChequiersSet());

    EXPECT_EQ(TextOf(description, id, 4), "1000001");
    // The number is kept as an offset from firstNumber: 1000025 - 1000000 = 25. The first number
    // and the count must stay as they were.
    SetText(description, id, 4, "1000025");
    Chequier stored = Read<Chequier>(compte.GetChequiersSet(), id);
    EXPECT_EQ(stored.nextOffset, 25);
    EXPECT_EQ(stored.firstNumber, 1000000);
    EXPECT_EQ(stored.count, 50);

    // This number needs an offset of 100000, more than two bytes can hold. The call throws and the
    // stored offset remains 25.
    EXPECT_THROW(SetText(description, id, 4, "1100000"), CPErrorCode);
    EXPECT_EQ(Read<Chequier>(compte.GetChequiersSet(), id).nextOffset, 25);
}

TEST_F(ListDataStructures, BankLabelReferencesCreateNothing)
{
    const int16_t id = AddNamed(compte.GetLibellesSet(), "Prélèvement", LibelleTelematique{});
    const VRLLibelleTelDataStructure description(compte.GetLibellesSet(), compte.GetCategoriesSet(),
                                                 compte.GetAffectationsSet(), compte.GetModesSet());
    const int32_t affectations = compte.GetAffectationsSet().Count();
    // An unknown name is dropped instead of being added to the set it refers to, so the cell reads
    // back empty and the count stays equal.
    SetText(description, id, 6, "Inconnue");
    EXPECT_EQ(TextOf(description, id, 6), "");
    EXPECT_EQ(compte.GetAffectationsSet().Count(), affectations);
}
