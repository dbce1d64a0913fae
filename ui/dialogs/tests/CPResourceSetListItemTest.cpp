/*
 * Exercises a list of a set's records: its row texts, the translation between rows and record ids,
 * and its reaction to changes in the set. Ids and ArrayOf convert between CPArray_T and plain
 * containers. Rows count from 0, and an optional first row stands for id 0, no record.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPArray.h"
#include "ui/dialogs/CPResourceSetListItem.h"

#include <string>
#include <vector>

using namespace choicetest;

namespace {

std::vector<int16_t> Ids(const CPResourceSetListItem& list)
{
    CPArray_T<int16_t> ids;
    list.GetSelectedRecordIds(ids);
    std::vector<int16_t> values;
    // CPArray_T items count from 1, hence the inclusive end.
    for (uint32_t index = 1; index <= ids.GetCount(); ++index)
        values.push_back(ids.GetItem(index));
    return values;
}

CPArray_T<int16_t> ArrayOf(std::initializer_list<int16_t> values)
{
    CPArray_T<int16_t> array;
    for (const int16_t value : values)
        array.AppendItem(value);
    return array;
}

} // namespace

TEST_F(ChoiceTest, RecordSetListShowsTheRecordsAfterTheNoneRow)
{
    const int16_t banque = mSet.Add("Banque");
    mSet.Add("Bons");
    const int16_t caisse = mSet.Add("Caisse");
    CPResourceSetListItem list(mDialog.get(), &mSet, true, nullptr, kList);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Non défini", "Banque", "Bons", "Caisse"}));
    list.SelectOnlyRow(0);
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{0}));
    list.SelectOnlyRow(1);
    list.SelectRow(3, true);
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{banque, caisse}));

    // 999 names no record and is passed over; the ids come back in row order, not in the order
    // given.
    list.SetSelectedRecordIds(ArrayOf({caisse, 999, banque}));
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{banque, caisse}));
    list.SetSelectedRecordIds(ArrayOf({}));
    EXPECT_TRUE(Ids(list).empty());
}

TEST_F(ChoiceTest, RecordSetListWithCheckBoxesReportsTheCheckedRows)
{
    const int16_t a = mSet.Add("A");
    mSet.Add("B");
    const int16_t c = mSet.Add("C");
    const Str255 none = Text("Aucun");
    CPResourceSetListItem list(mDialog.get(), &mSet, true, &none, kList);
    list.SetCheckBoxes(true);
    list.SetSelectedRecordIds(ArrayOf({c, 0}));
    // With check boxes a second call adds to the checks instead of replacing them, so A joins C
    // and the none row.
    list.SetSelectedRecordIds(ArrayOf({a}));
    int16_t row = 0;
    // A checked row is not a selected row.
    EXPECT_FALSE(list.GetFirstSelectedRow(row));
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{0, a, c}));
    Str255 text;
    EXPECT_EQ(list.GetRowText(0, text).ToUtf8(), "Aucun");
    // Row 1 is A, behind the none row; the click clears its check.
    list.ClickRow(1);
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{0, c}));
}

TEST_F(ChoiceTest, RecordSetListFollowsTheSet)
{
    const int16_t a = mSet.Add("A");
    const int16_t b = mSet.Add("B");
    CPResourceSetListItem list(mDialog.get(), &mSet, false, nullptr, kList);
    const int16_t c = mSet.Add("C");
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "B", "C"}));
    // A record added to the set becomes the list's selection.
    EXPECT_EQ(Ids(list), (std::vector<int16_t>{c}));
    mSet.RemoveRecord(a, mSet.PositionOf(a));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"B", "C"}));
    Str255 name = Text("Bons");
    mSet.RenameRecord(b, name);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Bons", "C"}));
}
