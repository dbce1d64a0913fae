/*
 * Checks how records of the group's sets are shown and edited as numbered text fields. A
 * description is built on a set and finds a record by its id; reading a field formats the stored
 * value, and setting one parses the text and writes the record back. The tests therefore read the
 * set directly after a change, to see that the fields not named kept their values.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLColorDataStructure.h"
#include "model/account/VRLDeviseDataStructure.h"
#include "model/account/VRLPosteDataStructure.h"
#include "model/account/VRLUserCompteDataStructure.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include "model/account/tests/RecordFieldTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class GroupDataStructures : public ::testing::Test {
protected:
    MemoryGroupe mGroupe; // the currencies' owner
    // The order of these members is needed: the storage works on the stream and the orders on the
    // storage, so each must exist before the next and outlive it.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    VRLUserResIndexesSet mOrders{mStorage};
};

} // namespace

TEST_F(GroupDataStructures, EveryDescriptionStartsWithTheNameField)
{
    VRLUserDevisesSet devises(mGroupe, mStorage, mOrders);
    CPResourceSet_T<UserCompte> comptes(mStorage);
    const VRLDeviseDataStructure devise(devises);
    const VRLUserCompteDataStructure compte(comptes);
    const VRLColorDataStructure color(devises);
    const VRLPosteDataStructure poste(devises);
    const CPDataStructure* const all[] = {&devise, &compte, &color, &poste};
    for (const CPDataStructure* description : all) {
        FourCharCode code = 0, type = 0;
        int16_t offset = 0, size = 0;
        description->GetFieldInfo(1, code, type, offset, size);
        EXPECT_EQ(code, 0x656D616Eu);
        EXPECT_EQ(type, kFieldTypePString);
        // The name is kept beside the record and not within it, hence an offset that points
        // nowhere in the structure. The size is a length byte plus 255 characters.
        EXPECT_EQ(offset, -1);
        EXPECT_EQ(size, 256);
        Str255 name;
        EXPECT_EQ(description->GetFieldName(1, name).ToUtf8(), "Nom");
    }
}

TEST_F(GroupDataStructures, CurrencyRatesShowFiveDecimalsAndFieldsWriteTheWholeRecord)
{
    VRLUserDevisesSet devises(mGroupe, mStorage, mOrders);
    Devise dollar;
    dollar.rate = 0.91234;
    // A Pascal string written by hand: length 1, then the sign. Only these two bytes are copied,
    // without the literal's terminator.
    const char symbol[] = "\x01$";
    std::memcpy(dollar.symbol, symbol, 2);
    const int16_t id = AddNamed(devises, "Dollar", dollar);
    const VRLDeviseDataStructure description(devises);

    EXPECT_EQ(TextOf(description, id, 2), "0,91234");
    EXPECT_EQ(TextOf(description, id, 3), "1,00000");
    EXPECT_EQ(TextOf(description, id, 5), "$");

    SetText(description, id, 3, "2,5");
    SetText(description, id, 1, "Dollar US");
    Devise stored;
    devises.ReadRecord(id, &stored, sizeof stored);
    EXPECT_DOUBLE_EQ(stored.base, 2.5);
    // Rate and symbol were not touched by the two edits, so finding them intact shows that a field
    // write keeps the rest of the record.
    EXPECT_DOUBLE_EQ(stored.rate, 0.91234);
    EXPECT_EQ(stored.symbol[1], '$');
    EXPECT_EQ(TextOf(description, id, 1), "Dollar US");

    // An id the set does not hold raises and writes nothing; a bad number changes nothing.
    try {
        SetText(description, 999, 2, "3");
        ADD_FAILURE() << "an unknown id was written";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kErrNotFound);
    }
    EXPECT_FALSE(devises.Exists(999));
    EXPECT_THROW(SetText(description, id, 2, "trois"), CPErrorCode);
    EXPECT_EQ(TextOf(description, id, 2), "0,91234");
}

TEST_F(GroupDataStructures, AccountEntryShowsElevenFieldsOfWhichThreeAreEmpty)
{
    CPResourceSet_T<UserCompte> comptes(mStorage);
    UserCompte entry;
    // A value outside the edited field, there to show up in the final comparison if a write
    // disturbs it.
    entry.int0 = 77;
    const int16_t id = AddNamed(comptes, "Courant", entry);
    const VRLUserCompteDataStructure description(comptes);

    ASSERT_EQ(description.GetFieldCount(), 11);
    for (int16_t index = 2; index <= 4; ++index) {
        EXPECT_EQ(TextOf(description, id, index), "");
        // Writing to these fields is accepted and has no effect; the byte comparison at the end
        // would reveal a stray "x".
        SetText(description, id, index, "x");
    }
    int16_t index = 0;
    ASSERT_TRUE(description.FindFieldByName(Str255::FromUtf8("Echéancier"), index));
    EXPECT_EQ(TextOf(description, id, index), "Oui");

    SetText(description, id, index, "Non");
    UserCompte stored;
    comptes.ReadRecord(id, &stored, sizeof stored);
    UserCompte expected = entry;
    expected.echeancier = 0;
    // The whole record is compared, so the one allowed difference is the flag that "Non" turned to
    // 0.
    EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0);
}
