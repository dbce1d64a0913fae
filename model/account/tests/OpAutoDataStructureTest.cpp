/*
 * Checks how the fields of automatic operations convert between text and stored records, through a
 * description built on the account's sets. Each write goes to the record in the set, and the
 * fixture reads that record again to compare the stored form with the text given back. Simulations
 * share the month filter format but place it at another field.
 */
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLSimulationDataStructure.h"
#include "model/account/tests/MemoryCompte.h"

#include "model/account/tests/RecordFieldTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OpAutoDataStructureTest : public ::testing::Test {
protected:
    // The description is built from the account's sets, so compte has to be declared before it.
    OpAutoDataStructureTest()
        : mDescription(compte.GetOpAutosSet(), compte.GetAutosSsOpsSet(), compte.GetSsOpPredsSet(),
                       compte.GetCategoriesSet(), compte.GetAffectationsSet(), compte.GetModesSet(),
                       compte.GetTargetsSet())
    {
        OperationAuto loyer;
        mAuto = AddNamed(compte.GetOpAutosSet(), "Loyer", loyer);
    }

    OperationAuto Stored()
    {
        OperationAuto record;
        compte.GetOpAutosSet().ReadRecord(mAuto, &record, sizeof record);
        return record;
    }

    MemoryCompteFiles files;
    MemoryCompte compte{files};
    VRLOpAutoDataStructure mDescription;
    int16_t mAuto = 0;
};

} // namespace

TEST_F(OpAutoDataStructureTest, MonthFilterReadsAndWritesTwelveLetters)
{
    // The first letter is January in bit 0 and the twelfth is December in bit 11, so O at both
    // ends gives 0x001 + 0x800 = 0x801. A letter such as x counts as yes, and missing letters
    // count as no.
    struct Case {
        const char* text;
        uint32_t mask;
        const char* readBack;
    };
    for (const Case& c : {Case{"ONNNNNNNNNNO", 0x801, "ONNNNNNNNNNO"},
                          {"O", 0x1, "ONNNNNNNNNNN"},
                          {"xxxxxxxxxxxx", 0xFFF, "OOOOOOOOOOOO"},
                          {"", 0, "NNNNNNNNNNNN"}}) {
        SCOPED_TRACE(c.text);
        SetText(mDescription, mAuto, 6, c.text);
        EXPECT_EQ(Stored().months & 0xFFF, c.mask);
        EXPECT_EQ(TextOf(mDescription, mAuto, 6), c.readBack);
    }

    Simulation simulation;
    const int16_t id = AddNamed(compte.GetSimulationsSet(), "Épargne", simulation);
    const VRLSimulationDataStructure simulations(compte.GetSimulationsSet());
    SetText(simulations, id, 9, "ONNNNNNNNNNO");
    EXPECT_EQ(TextOf(simulations, id, 9), "ONNNNNNNNNNO");
    int16_t index = 0;
    ASSERT_TRUE(simulations.FindFieldByCode(FourCharHi("lid?"), index));
    EXPECT_EQ(index, 10);
    ASSERT_TRUE(mDescription.FindFieldByCode(FourCharHi("lid?"), index));
    EXPECT_EQ(index, 9);
}

TEST_F(OpAutoDataStructureTest, ReferencesAndSplitLineListsKeepOnlyKnownNames)
{
    SousOpPredefinie part;
    const int16_t charges = AddNamed(compte.GetSsOpPredsSet(), "Charges", part);
    const int32_t categories = compte.GetCategoriesSet().Count();

    // The unknown name and the empty entries are dropped. The stored list is then 4 bytes: a first
    // byte of 1 and, from byte 2, one id with its low byte first.
    SetText(mDescription, mAuto, 25, "Inconnue,Charges,,");
    EXPECT_EQ(TextOf(mDescription, mAuto, 25), "Charges");
    std::vector<uint8_t> list(compte.GetAutosSsOpsSet().GetSize(Stored().splitListId));
    compte.GetAutosSsOpsSet().ReadRecord(Stored().splitListId, list.data(), int32_t(list.size()));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(int16_t(list[2] | list[3] << 8), charges);

    // Unknown names leave the reference at 0 and create nothing, unlike the category field of an
    // operation.
    SetText(mDescription, mAuto, 21, "Compte inconnu");
    SetText(mDescription, mAuto, 22, "Catégorie inconnue");
    EXPECT_EQ(Stored().targetId, 0);
    EXPECT_EQ(TextOf(mDescription, mAuto, 21), "");
    EXPECT_EQ(compte.GetCategoriesSet().Count(), categories);

    EXPECT_EQ(TextOf(mDescription, mAuto, 14), "");
}
