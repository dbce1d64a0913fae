/*
 * Checks what presses with and without modifiers, keys and Clear do to a table's selection, and
 * when listeners hear of it. An item is a column and row pair in which 0 means the whole line: {0,
 * 2} is row 2, {3, 0} is column 3 and {2, 2} is a single cell. The keys move from the anchor,
 * which a press sets and a deselecting press resets to {0, 0}. The tests compare the whole list of
 * items, so leftovers and wrong order show up too.
 */
#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/ViewWindow.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

std::vector<CPTableSelectionItem> Items(const CPTableSelection& selection)
{
    std::vector<CPTableSelectionItem> items;
    // Items are numbered from 1 up to and including the count.
    for (uint32_t i = 1; i <= selection.GetCount(); ++i) {
        CPTableSelectionItem item;
        selection.GetItem(i, item);
        items.push_back(item);
    }
    return items;
}

using Items_ = std::vector<CPTableSelectionItem>;

} // namespace

TEST(TableSelection, PlainAndControlPressesOnRows)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    s.SelectRow(2, 0);
    s.SelectRow(2, 0); // already selected: unchanged
    EXPECT_EQ(Items(s), (Items_{{0, 2}}));
    s.SelectRow(3, 0);
    EXPECT_EQ(Items(s), (Items_{{0, 3}}));
    s.SelectRow(4, kModifierShift); // Shift alone adds nothing to rows
    EXPECT_EQ(Items(s), (Items_{{0, 3}}));

    s.Clear();
    // Control toggles: rows 2 and 5 are added, then the second press on row 2 removes it and
    // leaves row 5 alone.
    s.SelectRow(2, kModifierControl);
    s.SelectRow(5, kModifierControl);
    s.SelectRow(2, kModifierControl);
    EXPECT_EQ(Items(s), (Items_{{0, 5}}));
    // The last press deselected a row, so no item is left to move from even though row 5 is still
    // selected.
    EXPECT_EQ(s.GetAnchor(), (CPTableSelectionItem{0, 0}));
    // Without an anchor the arrow keys do nothing.
    f.view->HandleKeyDown(port::gui::kKeyDown, 0);
    EXPECT_EQ(Items(s), (Items_{{0, 5}}));
    // The column comes first: any cell of row 5 counts as selected when the row is.
    EXPECT_TRUE(s.IsCellSelected(3, 5));
    EXPECT_FALSE(s.IsCellSelected(3, 4));
}

TEST(TableSelection, ShiftOnAColumnSelectsItAlone)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    s.SelectColumn(1, 0);
    // Shift does not extend from column 1 to 3; it replaces the selection just as a plain press
    // does.
    s.SelectColumn(3, kModifierShift);
    EXPECT_EQ(Items(s), (Items_{{3, 0}}));
    EXPECT_EQ(s.GetKind(), CPTableSelection::kKindColumns);
    EXPECT_TRUE(s.IsCellSelected(3, 6));
    // A cell replaces the columns.
    s.SelectCell(2, 2, 0);
    EXPECT_EQ(Items(s), (Items_{{2, 2}}));
    EXPECT_EQ(s.GetKind(), CPTableSelection::kKindCell);
}

TEST(TableSelection, KeysMoveTheAnchorWithinTheTable)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    struct Case {
        CPTableSelectionItem from;
        uint8_t key;
        CPTableSelectionItem to;
    };
    // Moves stop at the edges of the 6 by 4 table: Page Down from row 3 lands on row 6, and Left
    // from column 1 stays. A selected row or column keeps its 0, so Up from {0, 3} gives {0, 2}.
    const Case cases[] = {
        {{2, 6}, port::gui::kKeyDown, {2, 6}},     {{1, 3}, port::gui::kKeyLeft, {1, 3}},
        {{2, 3}, port::gui::kKeyPageDown, {2, 6}}, {{2, 3}, port::gui::kKeyRight, {3, 3}},
        {{4, 5}, port::gui::kKeyHome, {1, 1}},     {{1, 1}, port::gui::kKeyEnd, {4, 6}},
        {{0, 3}, port::gui::kKeyUp, {0, 2}},       {{1, 0}, port::gui::kKeyLeft, {1, 0}},
    };
    for (const Case& c : cases) {
        // Clearing first keeps the previous case's items and anchor out of this one.
        s.Clear();
        if (c.from.row == 0)
            s.SelectColumn(c.from.column, 0);
        else if (c.from.column == 0)
            s.SelectRow(c.from.row, 0);
        else
            s.SelectCell(c.from.column, c.from.row, 0);
        EXPECT_FALSE(f.view->HandleKeyDown(c.key, 0)); // the key goes on
        EXPECT_EQ(Items(s), (Items_{c.to})) << int(c.key) << " from " << c.from.column << "," << c.from.row;
    }
}

TEST(TableSelection, ListenersSeeTheOldItemsWhileItClears)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    // Reads the count from inside the message, which shows the state the selection is in at that
    // very moment.
    struct Reader : CPListener {
        CPTableSelection* selection;
        std::vector<uint32_t> counts;
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
        {
            if (messageClass == kMsgClassTableView && message == kMsgTableViewSelection)
                counts.push_back(selection->GetCount());
        }
    } reader;
    reader.selection = &s;
    f.view->AddListener(&reader);
    s.SelectRow(2, 0);
    s.SelectRow(3, kModifierControl);
    // The two presses were announced as well, so their counts are dropped before Clear is watched.
    reader.counts.clear();
    s.Clear();
    // The message goes out before the items are removed, so the listener still counts 2, while the
    // count read afterwards is 0.
    EXPECT_EQ(reader.counts, (std::vector<uint32_t>{2}));
    EXPECT_EQ(s.GetCount(), 0u);
    // A cell beyond the table changes nothing but is still announced.
    s.SelectCell(9, 9, 0);
    // One message came from Clear and one from the cell outside the table.
    EXPECT_EQ(reader.counts.size(), 2u);
    EXPECT_EQ(s.GetCount(), 0u);
}
