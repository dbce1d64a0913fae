/*
 * Drives the row and column header views with a scripted mouse and checks resizing, scrolling
 * selection, opening a line and the line menu. The mouse path is queued before Click is called,
 * because the view follows the mouse until its release inside that call. A Point holds the
 * vertical coordinate first, while the scripted mouse takes x then y, so the same spot is written
 * in opposite orders.
 */
#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/PopupMenu.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// A mouse that starts at a point of the view's window and moves through others, then releases.
struct MouseIn {
    port::gui::ViewWindow& window;
    std::unique_ptr<port::gui::ScriptedMouse> mouse;

    MouseIn(CPView& view, int32_t x, int32_t y) : window(view.GetViewWindow())
    {
        // The scripted mouse works in screen coordinates; the call converts x and y in place.
        window.ClientToScreen(x, y);
        mouse = std::make_unique<port::gui::ScriptedMouse>(x, y);
    }
    MouseIn& To(int32_t x, int32_t y)
    {
        window.ClientToScreen(x, y);
        mouse->MoveTo(x, y);
        return *this;
    }
    void Release() { mouse->Release(); }
};

} // namespace

TEST(TableHeaderView, DraggingAnEdgeResizesTheLineOrTheOtherHeader)
{
    struct Case {
        const char* name;
        int32_t press, release;
        int16_t columnWidth, rowHeaderWidth;
    };
    // Columns are 80 wide and the row header 100. Dragging from 79 to 119 adds 40 and gives 120,
    // dragging to 400 stops at the limit of 150, and a press at 1 takes the edge of the row header
    // instead, 100 + 30 = 130.
    const Case cases[] = {
        {"trailing edge of column 1", 79, 119, 120, 100},
        {"held within the limits", 79, 400, 150, 100},
        {"edge before column 1", 1, 31, 80, 130},
        {"back where it started", 79, 79, 80, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableViewFixture f(3, 4);
        ViewLog log(*f.view);
        MouseIn mouse(*f.columnHeader, c.press, 5);
        mouse.To(c.release, 5).Release();
        RecordedEnv recorded;
        f.columnHeader->Click(recorded.env, Point{5, int16_t(c.press)}, 1, 1, 0);
        EXPECT_EQ(f.view->GetColumnWidth(1), c.columnWidth);
        EXPECT_EQ(f.view->GetHeaderSize(kRowHeaderOrientation), c.rowHeaderWidth);
        // A drag that ends where it began must not announce a change.
        if (c.press == c.release) {
            EXPECT_TRUE(log.mMessages.empty());
        }
    }
}

TEST(TableHeaderView, SelectingPastTheBottomScrollsAndSelectsTheEdgeRow)
{
    TableViewFixture f(200, 3);
    const int16_t bottom = f.rowHeader->GetHeight();
    MouseIn mouse(*f.rowHeader, 10, 20);
    // Each of the three moves below the bottom scrolls by one row, hence the scroll position of 3.
    mouse.To(10, bottom + 30).To(10, bottom + 30).To(10, bottom + 30).Release();
    RecordedEnv recorded;
    f.rowHeader->Click(recorded.env, Point{20, 10}, 1, 1, 0);
    int32_t h = 0, v = 0;
    f.cells->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 3);
    CPTableSelection& s = *f.view->GetSelection();
    ASSERT_EQ(s.GetCount(), 1u);
    CPTableSelectionItem item;
    s.GetItem(1, item);
    // Rows are 15 high, so 3 x 15 is the height scrolled away. With a bottom of 150, for example,
    // (45 + 150) / 15 + 1 selects row 14.
    EXPECT_EQ(item.row, (3 * 15 + bottom) / 15 + 1);
}

TEST(TableHeaderView, DoubleClickOpensTheTrackedLine)
{
    TableViewFixture f(6, 3);
    RecordedEnv recorded;
    {
        // The inner block ends the mouse script before the double click, which is sent without
        // one.
        MouseIn mouse(*f.rowHeader, 10, 37);
        mouse.Release();
        // At 15 per row, a press at 37 falls in row 3, since 37 / 15 is 2.
        f.rowHeader->Click(recorded.env, Point{37, 10}, 1, 1, 0);
    }
    EXPECT_TRUE(f.view->GetSelection()->IsRowSelected(3));
    f.rowHeader->Click(recorded.env, Point{37, 10}, 1, 2, 0);
    EXPECT_EQ(f.table.mEvents.back(), "open row 3");
    // A press beyond the last line selects nothing.
    f.rowHeader->Click(recorded.env, Point{200, 10}, 1, 1, 0);
    // Six rows end at 90, so the press at 200 meets no line and row 3 stays selected.
    EXPECT_TRUE(f.view->GetSelection()->IsRowSelected(3));
}

TEST(TableHeaderView, RightPressSelectsThenOpensTheLineMenu)
{
    TableViewFixture f(6, 3);
    port::gui::ScriptedMenuChoices menus;
    menus.Choose({3}); // copy line 1, separator, export line 1
    // The right button counts as held for as long as this object lives.
    port::gui::ScopedInputModifiers right(kModifierRightButton);
    MouseIn mouse(*f.columnHeader, 90, 5);
    mouse.To(90, 5).Release();
    RecordedEnv recorded;
    f.columnHeader->Click(recorded.env, Point{5, 90}, 1, 1, kModifierRightButton);
    EXPECT_TRUE(f.view->GetSelection()->IsColumnSelected(2));
    // The recorded 1 is the value line that was exported, not the number of the selected column.
    EXPECT_EQ(f.view->mExported, (std::vector<int16_t>{1}));
}
