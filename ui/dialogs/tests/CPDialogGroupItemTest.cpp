/*
 * Checks the items that act on several controls together, and the etched lines of separators and
 * frames. Bounds are read before an item is built or moved, then compared with those the dialog
 * gives afterwards. Drawing goes to a recording context, where the arguments of a line are its
 * start and end points, x before y, relative to the item's corner.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDesktopShellServices.h"
#include "port/gui/RecordingContext.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/views/CPGraphicEnv.h"

#include <vector>

using namespace choicetest;

namespace {

Rect BoundsOf(CPDialog& dialog, int32_t id)
{
    return dialog.GetItemBounds(id);
}

} // namespace

TEST_F(ChoiceTest, GroupShowsAndHidesItsRanges)
{
    // The group's own control is kBox, and its first range runs from kInBox1 to kInBox2. The last
    // argument starts it hidden.
    CPDialogGroupItem group(mDialog.get(), kBox, kInBox1, kInBox2, false);
    for (const int32_t id : {kBox, kInBox1, kInBox2})
        EXPECT_FALSE(Window().IsControlVisible(id)) << id;
    group.Show();
    // Show brings back the controls of the ranges but leaves the group's own control hidden.
    EXPECT_FALSE(Window().IsControlVisible(kBox));
    EXPECT_TRUE(Window().IsControlVisible(kInBox1));
    EXPECT_TRUE(Window().IsControlVisible(kInBox2));

    const Rect box = BoundsOf(*mDialog, kBox);
    const Rect first = BoundsOf(*mDialog, kInBox1);
    const Rect second = BoundsOf(*mDialog, kInBox2);
    // Ranges are not merged: kInBox2 now lies in two of them, so a move by 10 shifts it by 10
    // twice, 20 in all.
    group.AddItems(kInBox2, kInBox2);
    group.MoveBy(10, 0);
    EXPECT_EQ(BoundsOf(*mDialog, kBox).left, box.left + 10);
    EXPECT_EQ(BoundsOf(*mDialog, kInBox1).left, first.left + 10);
    EXPECT_EQ(BoundsOf(*mDialog, kInBox2).left, second.left + 20); // listed twice
    EXPECT_EQ(BoundsOf(*mDialog, kInBox2).top, second.top);
}

TEST_F(ChoiceTest, PanelTakesTheOwnersPlace)
{
    CPDialogGroupBoxItem owner(mDialog.get(), kBox);
    // These bounds must be read before the panel item is built, because its constructor moves the
    // controls.
    const Rect panel = BoundsOf(*mDialog, kPanel);
    const Rect inside = BoundsOf(*mDialog, kInPanel);
    const Rect target = BoundsOf(*mDialog, kBox);
    CPDialogPanelItem item(mDialog.get(), kPanel, kInPanel, kInPanel, &owner, true);
    EXPECT_EQ(BoundsOf(*mDialog, kPanel).left, target.left);
    EXPECT_EQ(BoundsOf(*mDialog, kPanel).top, target.top);
    // The inner control keeps its distance from the panel: with the panel at 200 and the owner at
    // 50, a control at 210 goes to 60.
    EXPECT_EQ(BoundsOf(*mDialog, kInPanel).left, inside.left - (panel.left - target.left));
    EXPECT_FALSE(Window().IsControlVisible(kPanel));
    EXPECT_TRUE(Window().IsControlVisible(kInPanel));
    // Hiding the owner also hides what the panel holds.
    owner.Hide();
    EXPECT_FALSE(Window().IsControlVisible(kInPanel));
}

TEST_F(ChoiceTest, GroupBoxPopUpAnswersItsPopUpsChoice)
{
    CPDialogGroupBoxPopUpItem box(mDialog.get(), kPopUp, kBox, kListMonths, 2);
    EXPECT_EQ(box.GetSelection(), 2);
    mUser.Choose(kPopUp, 4);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    // The hit carries the pop-up's id and leaves the dialog open, while the box answers the new
    // selection.
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(box.GetSelection(), 4);
}

TEST_F(ChoiceTest, SeparatorsAndFramesDrawEtchedLines)
{
    struct Case {
        int16_t width;
        int16_t height;
        std::vector<std::vector<int32_t>> lines;
    };
    // The longer side gives the direction: 100 x 3 draws two horizontal lines, at y 1 and 2, and 3
    // x 40 two vertical ones, at x 1 and 2. A square counts as vertical, and its lines stay near
    // the left edge, not in the middle.
    const Case cases[] = {
        {100, 3, {{0, 1, 100, 1}, {0, 2, 100, 2}}},
        {3, 40, {{1, 0, 1, 40}, {2, 0, 2, 40}}},
        {20, 20, {{1, 0, 1, 20}, {2, 0, 2, 20}}},
    };
    CPDialogLineItem line(mDialog.get(), kLine);
    const Rect bounds = line.GetBounds();
    for (const Case& c : cases) {
        // A Rect is top, left, bottom, right, so the height is added before the width.
        line.SetBounds(
            {bounds.top, bounds.left, int16_t(bounds.top + c.height), int16_t(bounds.left + c.width)});
        port::gui::RecordingContext context;
        CPGraphicEnv env;
        InitGraphicEnv(env, &context);
        line.Draw(env);
        std::vector<std::vector<int32_t>> lines;
        for (const port::gui::DrawCall& call : context.CallsNamed("LineTo"))
            lines.push_back(call.args);
        EXPECT_EQ(lines, c.lines) << c.width << " x " << c.height;
    }

    CPDialogRectItem frame(mDialog.get(), kLine);
    frame.SetBounds({bounds.top, bounds.left, int16_t(bounds.top + 10), int16_t(bounds.left + 20)});
    port::gui::RecordingContext context;
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    frame.Draw(env);
    const auto lines = context.CallsNamed("LineTo");
    ASSERT_GE(lines.size(), 4u);
    // In a frame 20 wide and 10 high, the last column is 19 and the last row 9. Of the last four
    // lines, the first goes up the inner left side, from y 8 to 1, and the last runs along the
    // bottom from right to left.
    EXPECT_EQ(lines[lines.size() - 4].args, (std::vector<int32_t>{1, 8, 1, 1}));
    EXPECT_EQ(lines.back().args, (std::vector<int32_t>{19, 9, 0, 9}));
}
