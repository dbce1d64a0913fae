/*
 * Checks that a click on the corner view opens the table menu, that Click returns whether a choice
 * was carried out, and that the click hook runs only after a dismissed menu. The menu choices are
 * queued before the click, since the menu is answered inside that call.
 */
#include "ui/views/tests/CPTableViewFixture.h"

#include "port/gui/PopupMenu.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace tabletest;

TEST(TableTopLeftView, AnyPressOpensTheTableMenu)
{
    struct Case {
        const char* name;
        std::vector<int32_t> path;
        int16_t kind, count;
        bool ran;
    };
    // A path gives one position per menu level: {4, 4} is the fourth item and then the fourth of
    // its submenu, and an empty path dismisses the menu.
    const Case cases[] = {
        {"dismissed", {}, 1, 1, false},
        {"right press, sizes submenu", {4, 4}, 1, 1, true},
        {"double click, select all", {1}, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableViewFixture f(3, 2);
        port::gui::ScriptedMenuChoices menus;
        menus.Choose(c.path);
        RecordedEnv recorded;
        f.cornerView->SetMouseButton(kMouseRightPress);
        EXPECT_EQ(f.cornerView->Click(recorded.env, Point{3, 3}, c.kind, c.count, 0), c.ran);
        // The click hook runs only when nothing was chosen.
        EXPECT_EQ(f.view->mClicksDone, c.ran ? 0 : 1);
        if (c.path == std::vector<int32_t>{4, 4}) {
            TableDisplayInfos infos;
            f.view->GetDisplayInfos(infos);
            EXPECT_EQ(infos.textSize, 12); // the fourth size, chosen in the submenu
            EXPECT_EQ(f.cornerView->GetLastChoice(), 4);
        }
    }
}
