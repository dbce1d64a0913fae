/*
 * Checks the list item's keys, row data, mouse selection, row dragging, double-clicks and drawing.
 * Keys go straight to OnKey, but clicks and drags are only queued on mUser and take effect when
 * the dialog waits for its hits, so the selection is read after Hits or WaitItemHit. A click gives
 * two hits in these tests and a drag three, and a change in the number of hits would upset the
 * steps that follow. Rows count from 0.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "port/gui/DialogMessage.h"
#include "port/gui/RecordingContext.h"
#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/views/CPGraphicEnv.h"

#include <string>
#include <vector>

using namespace choicetest;

namespace {

// The rows stay in the control after an item: each list starts from an empty control.
void Fill(CPDialogTextListItem& list, int16_t rows)
{
    list.DeleteAllRows();
    // Each text is the row's starting number, so the texts read back later show where each row
    // went.
    for (int16_t row = 0; row < rows; ++row)
        list.AddTextRow(Str255::FromBytes(std::to_string(row)));
}

std::vector<int16_t> Selected(const CPDialogListItem& list)
{
    std::vector<int16_t> rows;
    for (int16_t row = 0; row < list.CountRows(); ++row)
        if (list.IsRowSelected(row))
            rows.push_back(row);
    return rows;
}

} // namespace

TEST_F(ChoiceTest, ListPageAndEndKeys)
{
    struct Case {
        int16_t rows;
        int16_t selected; // -1: none
        uint8_t key;
        int16_t expected; // -1: none
    };
    // Moves stop at the ends: Page Down from 35 of 40 gives 39, not a row past the end. With
    // nothing selected, the arrows start on row 0, and Page Down goes to row 10, or to the last
    // row, 7, in a list of eight. An empty list selects nothing for any of its four keys.
    const Case cases[] = {
        {40, 35, port::gui::kKeyPageDown, 39}, {40, 4, port::gui::kKeyPageUp, 0},
        {40, -1, port::gui::kKeyPageDown, 10}, {8, -1, port::gui::kKeyPageDown, 7},
        {40, 5, port::gui::kKeyEnd, 39},       {40, 5, port::gui::kKeyHome, 0},
        {40, 0, port::gui::kKeyUp, 0},         {40, 39, port::gui::kKeyDown, 39},
        {40, -1, port::gui::kKeyDown, 0},      {40, -1, port::gui::kKeyUp, 0},
        {0, -1, port::gui::kKeyDown, -1},      {0, -1, port::gui::kKeyHome, -1},
        {0, -1, port::gui::kKeyPageDown, -1},  {0, -1, port::gui::kKeyEnd, -1},
    };
    for (const Case& c : cases) {
        CPDialogTextListItem list(mDialog.get(), kList);
        Fill(list, c.rows);
        // -1 leaves no row selected.
        list.SelectOnlyRow(c.selected);
        list.OnKey(c.key, 0);
        const std::vector<int16_t> expected =
            c.expected < 0 ? std::vector<int16_t>{} : std::vector<int16_t>{c.expected};
        EXPECT_EQ(Selected(list), expected) << int(c.key) << " from " << c.selected << " of " << c.rows;
    }
}

TEST_F(ChoiceTest, ListRowsOfAnEmptyList)
{
    CPDialogListItem list(mDialog.get(), kList);
    // With no rows there is nowhere to scroll, so the top row stays 0 instead of becoming 3 or 2.
    list.ScrollBy(3);
    list.ScrollTo(2);
    EXPECT_EQ(list.GetTopRow(), 0);
    // The three rows are added although the result is -1, so it must not be read as the first new
    // row's number. AddRow, by contrast, answers the new row's index, 3.
    EXPECT_EQ(list.AddEmptyRows(3), -1);
    EXPECT_EQ(list.CountRows(), 3);
    EXPECT_EQ(list.AddRow("abcdef", 6), 3);
    char buffer[4] = {};
    // Six bytes are stored but the buffer takes four, and the result is the number copied. No
    // closing zero is added, hence the explicit length in the next check. A row that does not
    // exist gives 0.
    EXPECT_EQ(list.GetRowData(3, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(list.GetRowData(9, buffer, 4), 0);
}

TEST_F(ChoiceTest, ListMouseSelectionByMode)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, 6);
    EXPECT_EQ(list.GetSelectionMode(), CPDialogListItem::kExtendedSelection);
    // The plain click on 1 sets the anchor, Shift extends from it to 3, and Control adds row 5
    // without dropping the others.
    mUser.ClickRow(kList, 1)
        .ClickRow(kList, 3, port::gui::kMessageShift)
        .ClickRow(kList, 5, port::gui::kMessageControl);
    Hits(6);
    EXPECT_EQ(Selected(list), (std::vector<int16_t>{1, 2, 3, 5}));
    // Control and A select all six rows, in extended mode only: the same key does nothing once the
    // mode is single.
    list.OnKey('a', port::gui::kMessageControl);
    EXPECT_EQ(Selected(list).size(), 6u);

    // A click beside the rows forgets the anchor: the next Shift-click selects one row.
    mUser.Click(kList).ClickRow(kList, 4, port::gui::kMessageShift);
    Hits(4);
    EXPECT_EQ(Selected(list), (std::vector<int16_t>{4}));

    list.SetSelectionMode(CPDialogListItem::kSingleSelection);
    // In single mode Shift extends nothing and Control adds nothing: the later click replaces the
    // earlier row.
    mUser.ClickRow(kList, 2, port::gui::kMessageShift).ClickRow(kList, 3, port::gui::kMessageControl);
    Hits(4);
    EXPECT_EQ(Selected(list), (std::vector<int16_t>{3}));
    // Control on the row already selected clears it, so single mode can also end with no row.
    mUser.ClickRow(kList, 3, port::gui::kMessageControl);
    Hits(2);
    EXPECT_TRUE(Selected(list).empty());
    list.OnKey('a', port::gui::kMessageControl);
    EXPECT_TRUE(Selected(list).empty());
}

// The rows dragged take the place of the row they are released on: after it when they come from
// above, in front of it otherwise; they stay selected there.
TEST_F(ChoiceTest, ListDragsTheSelectedRowsByTheirGrip)
{
    struct Case {
        std::vector<int16_t> selected;
        int16_t from;
        int16_t onto;
        std::vector<std::string> order;
        std::vector<int16_t> selectedAfter;
    };
    // Rows 2 and 3 released on 5 come from above, so they go after it and become rows 4 and 5. Row
    // 7 released on 2 goes in front of it and becomes row 2. A release on one of the dragged rows
    // changes nothing.
    const Case cases[] = {
        {{2, 3}, 2, 5, {"0", "1", "4", "5", "2", "3", "6", "7", "8", "9"}, {4, 5}},
        {{7}, 7, 2, {"0", "1", "7", "2", "3", "4", "5", "6", "8", "9"}, {2}},
        {{4}, 4, 4, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {4}},
        {{4}, 4, 5, {"0", "1", "2", "3", "5", "4", "6", "7", "8", "9"}, {5}},
        {{5}, 5, 4, {"0", "1", "2", "3", "5", "4", "6", "7", "8", "9"}, {4}},
        {{0}, 0, 9, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, {9}},
        {{2, 3}, 3, 3, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {2, 3}},
        {{2, 3}, 3, 4, {"0", "1", "4", "2", "3", "5", "6", "7", "8", "9"}, {3, 4}},
    };
    for (const Case& c : cases) {
        CPDialogTextListItem list(mDialog.get(), kList);
        Fill(list, 10);
        // Each list must be made movable before the drag.
        list.SetMovableRows(true);
        for (const int16_t row : c.selected)
            list.SelectRow(row, true);
        mUser.DragRows(kList, c.from, c.onto);
        Hits(3);
        EXPECT_EQ(RowTexts(list), c.order) << c.from << " onto " << c.onto;
        EXPECT_EQ(Selected(list), c.selectedAfter) << c.from << " onto " << c.onto;
    }
}

TEST_F(ChoiceTest, ListDoubleClickEndsTheDialogOnlyWhenAsked)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, 4);
    Window().SetFocusControl(kList); // no hit for the focus moving onto the list
    // A double-click gives two hits. The first never ends the dialog, and the second does so only
    // when the list was told to. Row 2 is selected either way.
    for (const bool ends : {false, true}) {
        list.SetDoubleClickEnds(ends);
        mUser.DoubleClickRow(kList, 2);
        EXPECT_EQ(mDialog->WaitItemHit(), kList);
        EXPECT_FALSE(mDialog->IsExitHit(kList));
        EXPECT_EQ(mDialog->WaitItemHit(), kList);
        EXPECT_EQ(mDialog->IsExitHit(kList), ends);
        EXPECT_EQ(Selected(list), (std::vector<int16_t>{2}));
    }
}

TEST_F(ChoiceTest, ListCheckBoxesAndGripsDraw)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, 2);
    port::gui::RecordingContext context;
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    Rect rect{0, 20, 13, 120};
    list.DrawCheckBox(env, 0, rect, true);
    // The box takes 13 from the left of the rectangle it is given, so what is drawn next starts at
    // 33.
    EXPECT_EQ(rect.left, 20 + 13);
    std::vector<port::gui::DrawCall> lines;
    for (const port::gui::DrawCall& call : context.CallsNamed("LineTo"))
        if (call.pen == 0xDD0806u)
            lines.push_back(call);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].args, (std::vector<int32_t>{23, 6, 25, 8}));

    // The context keeps adding calls, so without this the check box's lines would come before the
    // grip's and shift the indexes below.
    context.ClearCalls();
    list.DrawRowWithGrip(env, 1, {0, 0, 13, 120}, false);
    const auto grip = context.CallsNamed("LineTo");
    ASSERT_GE(grip.size(), 7u);
    EXPECT_EQ(grip[0].args, (std::vector<int32_t>{6, 3, 4, 5}));
    EXPECT_EQ(grip[3].args, (std::vector<int32_t>{6, 3, 6, 10}));
    const auto texts = context.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1");
    // The row's text starts at 15 or further right, clear of the grip.
    EXPECT_GE(texts[0].args[0], 12 + 3);
}
