/*
 * Checks a column layout built over a data description: each of twelve fields is a used column,
 * found by its index from 1 or by its name, and without a description there are no columns. Failed
 * lookups leave the caller's name or index alone but clear the used flag.
 */
#include "foundation/CPImExStructure.h"
#include "foundation/CPDataStructure.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Twelve fields named "Champ 1" to "Champ 12".
class TwelveFields : public CPDataStructure {
public:
    TwelveFields() : CPDataStructure(12) {}
    Str255& GetFieldName(int16_t index, Str255& name) const override
    {
        name = Str255::FromUtf8("Champ " + std::to_string(index));
        return name;
    }
    bool FindFieldByName(const Str255& name, int16_t& index) const override
    {
        // Compares with the names GetFieldName builds, so both directions agree; the index is
        // written only on a match.
        for (int16_t i = 1; i <= 12; ++i) {
            Str255 field;
            if (GetFieldName(i, field) == name) {
                index = i;
                return true;
            }
        }
        return false;
    }
};

TEST(CPImExStructure, OverADescriptionEveryFieldIsAUsedColumn)
{
    const TwelveFields fields;
    const CPImExStructure layout(&fields);
    EXPECT_TRUE(layout.HasColumnNames());
    EXPECT_EQ(layout.GetColumnCount(), 12);

    Str255 name;
    bool used = false;
    EXPECT_EQ(layout.GetColumn(3, name, used), Str255::FromUtf8("Champ 3"));
    EXPECT_TRUE(used);

    // Out of range the caller's name stays and the column is not used.
    name = Str255::FromUtf8("avant");
    layout.GetColumn(13, name, used);
    EXPECT_EQ(name, Str255::FromUtf8("avant"));
    EXPECT_FALSE(used);

    Str255 wanted = Str255::FromUtf8("Champ 7");
    int16_t index = 0;
    EXPECT_TRUE(layout.FindColumn(wanted, index, used));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(used);

    wanted = Str255::FromUtf8("Inconnu");
    // 99 is no valid index, so finding it unchanged shows that the failed search wrote nothing.
    index = 99;
    EXPECT_FALSE(layout.FindColumn(wanted, index, used));
    EXPECT_EQ(index, 99);
    EXPECT_FALSE(used);
}

TEST(CPImExStructure, WithoutDescriptionThereIsNoColumn)
{
    const CPImExStructure layout;
    EXPECT_EQ(layout.GetColumnCount(), 0);
    Str255 name = Str255::FromUtf8("Date");
    // Starts as true, so the false below must come from the call.
    bool used = true;
    layout.GetColumn(1, name, used);
    EXPECT_EQ(name, Str255::FromUtf8("Date"));
    EXPECT_FALSE(used);
    int16_t index = 4;
    EXPECT_FALSE(layout.FindColumn(name, index, used));
    EXPECT_EQ(index, 4);
}

TEST(CPImExStructure, TheSyncEngineGivesTheColumnNamesAnswer)
{
    const TwelveFields fields;
    // The second argument is the answer HasColumnNames gives; left out, as in the first test, the
    // answer is true.
    EXPECT_FALSE(CPImExStructure(&fields, false).HasColumnNames());
}

} // namespace
