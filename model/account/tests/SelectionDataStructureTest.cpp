/*
 * Reads and writes the fields of stored selections and filters as text, through descriptions that
 * find a field by its id. The fixture stores one selection with three categories and two months,
 * and the tests write a field, then read it back from the same record. Field 19 lists category
 * names and field 21 holds the months. Field 30 of a filter names the sheet it sits under, a link
 * kept in the set of sheets, so that set is checked as well.
 */
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLFilterDataStructure.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/VRLSelectionMask.h"

#include "model/account/tests/RecordFieldTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int16_t AddCategory(CPResourceSet& set, const char* name)
{
    const int16_t id = set.NewUniqueId();
    Str255 text = Str255::FromUtf8(name);
    Categorie record;
    set.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
    return id;
}

class SelectionDataStructure : public ::testing::Test {
protected:
    SelectionDataStructure()
        : mDescription(compte.GetSelectionsSet(), compte.GetCategoriesSet(), compte.GetAffectationsSet(),
                       compte.GetModesSet())
    {
        mA = AddCategory(compte.GetCategoriesSet(), "Alpha");
        mB = AddCategory(compte.GetCategoriesSet(), "Beta");
        mC = AddCategory(compte.GetCategoriesSet(), "Gamma");
        VRLSelectionMask mask;
        // The list carries its own length first: 3, then the three ids.
        const int16_t ids[] = {3, mA, mB, mC};
        mask.categories = NewHandleFromData(ids, sizeof ids);
        std::fill(std::begin(mask.months), std::end(mask.months), 0);
        // Months count from 0 here, so entries 0 and 5 become the first and sixth letters, the two
        // O in "ONNNNONNNNNN".
        mask.months[0] = mask.months[5] = 1;
        mSelection = compte.GetSelectionsSet().NewUniqueId();
        Str255 name = Str255::FromUtf8("Courses");
        compte.GetSelectionsSet().AddRecord(mSelection, name, mask, nullptr);
    }

    MemoryCompteFiles files;
    MemoryCompte compte{files};
    // The description is built from sets that belong to compte, so compte has to be declared, and
    // therefore constructed, before it.
    VRLSelectionDataStructure mDescription;
    int16_t mA = 0, mB = 0, mC = 0;
    int16_t mSelection = 0;
};

} // namespace

TEST_F(SelectionDataStructure, MonthsReadAndWriteAsTwelveLetters)
{
    EXPECT_EQ(TextOf(mDescription, mSelection, 21), "ONNNNONNNNNN");
    SetText(mDescription, mSelection, 21, "ONNNNONNNNNN");
    EXPECT_EQ(TextOf(mDescription, mSelection, 21), "ONNNNONNNNNN");
    // Six letters are enough: the months they do not reach read N afterwards.
    SetText(mDescription, mSelection, 21, "OOOOOO");
    EXPECT_EQ(TextOf(mDescription, mSelection, 21), "OOOOOONNNNNN");
}

TEST_F(SelectionDataStructure, ListsShowRemainingNamesAndChangeOnlyWhenANameMatches)
{
    // The text is made of the names still in the set, so a removed category leaves no gap or empty
    // piece between the commas.
    compte.GetCategoriesSet().RemoveRecordById(mB);
    EXPECT_EQ(TextOf(mDescription, mSelection, 19), "Alpha,Gamma");

    // Neither an empty text nor one without a known name clears the list; both writes leave it as
    // it was.
    SetText(mDescription, mSelection, 19, "");
    SetText(mDescription, mSelection, 19, "Inconnue,,");
    EXPECT_EQ(TextOf(mDescription, mSelection, 19), "Alpha,Gamma");

    // One match is enough to replace the whole list, so Alpha goes and the unknown piece is
    // dropped. The months field is untouched.
    SetText(mDescription, mSelection, 19, "Inconnue,Gamma,");
    EXPECT_EQ(TextOf(mDescription, mSelection, 19), "Gamma");
    EXPECT_EQ(TextOf(mDescription, mSelection, 21), "ONNNNONNNNNN");

    FourCharCode code = 0, type = 0;
    int16_t offset = 0, size = 0;
    // Field 20 is a 256-byte Pascal string at offset 404. Id 30 is unknown to this description,
    // although the filter description used further down has it.
    mDescription.GetFieldInfo(20, code, type, offset, size);
    EXPECT_EQ(code, FourCharHi("affe"));
    EXPECT_EQ(type, kFieldTypePString);
    EXPECT_EQ(offset, 404);
    EXPECT_EQ(size, 256);
    mDescription.GetFieldInfo(30, code, type, offset, size);
    EXPECT_EQ(code, kFieldUnknown);
}

TEST_F(SelectionDataStructure, FilterSheetOfAFilterThatNoSheetHolds)
{
    VRLSelectionMask mask;
    const int16_t filter = compte.GetFiltersSet().NewUniqueId();
    Str255 name = Str255::FromUtf8("Loisirs");
    compte.GetFiltersSet().AddRecord(filter, name, mask, nullptr);
    const VRLFilterDataStructure description(compte.GetFiltersSet(), compte.GetFiltersSetsSet(),
                                             compte.GetCategoriesSet(), compte.GetAffectationsSet(),
                                             compte.GetModesSet());
    Str255 fieldName;
    EXPECT_EQ(description.GetFieldName(30, fieldName).ToUtf8(), "Feuille de filtres");
    EXPECT_EQ(TextOf(description, filter, 30), "");
    // The filter sits under no sheet, so the field reads empty, and naming an unknown sheet leaves
    // it so.
    SetText(description, filter, 30, "Feuille inconnue");
    EXPECT_EQ(TextOf(description, filter, 30), "");
}

TEST_F(SelectionDataStructure, FilterSheetFieldMovesTheFilterUnderTheSheetNamed)
{
    VRLSelectionMask mask;
    const int16_t filter = compte.GetFiltersSet().NewUniqueId();
    Str255 name = Str255::FromUtf8("Loisirs");
    compte.GetFiltersSet().AddRecord(filter, name, mask, nullptr);
    VRLCompteFiltersSetsSet& sheets = compte.GetFiltersSetsSet();
    int16_t sheetIds[2] = {};
    for (int i = 0; i < 2; ++i) {
        Str255 sheetName = Str255::FromUtf8(i == 0 ? "Maison" : "Vacances");
        sheetIds[i] = sheets.NewUniqueId();
        sheets.AddRecord(sheetIds[i], sheetName, nullptr, 0, nullptr);
    }
    sheets.GetIndex()->Rebuild(); // the new filter joins the tree under no sheet
    const VRLFilterDataStructure description(compte.GetFiltersSet(), sheets, compte.GetCategoriesSet(),
                                             compte.GetAffectationsSet(), compte.GetModesSet());
    int16_t rank = 0;

    SetText(description, filter, 30, "Vacances");
    EXPECT_EQ(TextOf(description, filter, 30), "Vacances");
    EXPECT_TRUE(sheets.FindSubRecord(sheetIds[1], filter, rank));

    // A filter sits under one sheet at a time: moving it to "Maison" takes it out of "Vacances",
    // whose count falls back to 0.
    SetText(description, filter, 30, "Maison");
    EXPECT_EQ(TextOf(description, filter, 30), "Maison");
    EXPECT_TRUE(sheets.FindSubRecord(sheetIds[0], filter, rank));
    EXPECT_FALSE(sheets.FindSubRecord(sheetIds[1], filter, rank));
    EXPECT_EQ(sheets.CountSubRecords(sheetIds[1]), 0);

    // An unknown sheet or an empty text leaves the filter where it is; the filter's mask stays.
    for (const char* text : {"Inconnue", ""}) {
        SetText(description, filter, 30, text);
        EXPECT_EQ(TextOf(description, filter, 30), "Maison") << text;
    }
    // The moves change the sheets alone; the filter record is neither duplicated nor removed.
    EXPECT_EQ(compte.GetFiltersSet().Count(), 1);
}
