/*
 * Checks how a table view turns a selected row or column into a graph. Three ways lead there: a
 * graph kind command, opening a line's detail, and the last item of a line's menu. All three end
 * in MakeGraph, which the test class overrides to record the request, with the title supplied by
 * its GetGraphTitle.
 */
#include "ui/views/CPGraphTableView.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded request. The defaulted comparison lets a test check all four fields at once.
struct MadeGraph {
    void* owner;
    uint8_t orientation;
    uint8_t kind;
    std::string title;
    bool operator==(const MadeGraph&) const = default;
};

class GraphingTableView : public CPGraphTableView {
public:
    GraphingTableView(CPTable* table, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                      uint32_t childId)
        : CPGraphTableView(&mOwner, table, parent, rect, childId)
    {
    }
    // Names the orientation and the line in the title, so a recorded title shows which line the
    // graph was made for.
    Str255& GetGraphTitle(uint8_t orientation, int16_t line, Str255& title) override
    {
        title = Str255::FromUtf8((orientation == kColumnHeaderOrientation ? "Colonne " : "Ligne ") +
                                 std::to_string(line));
        return title;
    }
    void MakeGraph(void* owner, uint8_t orientation, uint8_t kind, const Str255& title) override
    {
        mMade.push_back({owner, orientation, kind, title.ToUtf8()});
    }
    int mOwner = 0;
    std::vector<MadeGraph> mMade;
};

using GraphTableFixture = tabletest::BasicTableViewFixture<GraphingTableView>;

TEST(GraphTableView, KindCommandsFollowTheSelection)
{
    GraphTableFixture f(3, 4);
    GraphingTableView& view = *f.view;
    // Both flags start at the opposite of what the first command should report, so a call that
    // wrote nothing would fail.
    bool enabled = true, checked = false;
    // A single cell is not a line to graph: the kind commands are still recognised but disabled,
    // and the current kind, lines, keeps its check mark.
    view.GetSelection()->SelectCell(2, 2, 0);
    for (int32_t command = kCmdGraphLines; command <= kCmdGraphPie; ++command) {
        ASSERT_TRUE(view.FindCommandStatus(command, &enabled, &checked));
        EXPECT_FALSE(enabled) << command;
        EXPECT_EQ(checked, command == kCmdGraphLines) << command;
    }
    view.GetSelection()->SelectColumn(3, 0);
    view.FindCommandStatus(914, &enabled, &checked);
    EXPECT_TRUE(enabled);
    // Obeying the command does two things: it makes kind 4 the current one, which moves the check
    // mark, and it makes a graph of the selected column at once.
    EXPECT_TRUE(view.ObeyCommand(914));
    EXPECT_EQ(view.GetGraphKind(), 4);
    ASSERT_EQ(view.mMade.size(), 1u);
    EXPECT_EQ(view.mMade[0], (MadeGraph{&view.mOwner, kColumnHeaderOrientation, 4, "Colonne 3"}));
    view.FindCommandStatus(914, &enabled, &checked);
    EXPECT_TRUE(checked);
}

TEST(GraphTableView, OpeningALineMakesItsGraph)
{
    GraphTableFixture f(3, 4);
    // No selection is set beforehand; the orientation and line passed in decide which graph is
    // made.
    f.view->OpenLineDetail(kRowHeaderOrientation, 2);
    ASSERT_EQ(f.view->mMade.size(), 1u);
    EXPECT_EQ(f.view->mMade[0].orientation, kRowHeaderOrientation);
    EXPECT_EQ(f.view->mMade[0].title, "Ligne 2");
}

TEST(GraphTableView, TheLineMenuEndsWithMakeAGraph)
{
    GraphTableFixture f(3, 4);
    f.view->GetSelection()->SelectRow(1, 0);
    CPMenu menu;
    const int16_t count = f.view->BuildLineMenu(f.rowHeader.get(), 1, menu);
    // The returned count equals the number of items, so it also serves as the index of the last
    // one, used below for its text and as the choice.
    ASSERT_EQ(count, menu.CountItems());
    Str255 text;
    EXPECT_EQ(menu.GetItemText(count, text).ToUtf8(), "Générer un graphique");
    f.view->DoLineMenuChoice(f.rowHeader.get(), 1, true, menu, menu.GetMenuId(), count);
    ASSERT_EQ(f.view->mMade.size(), 1u);
    EXPECT_EQ(f.view->mMade[0].orientation, kRowHeaderOrientation);
    EXPECT_EQ(f.view->mMade[0].title, "Ligne 1");
    // A choice inside a submenu is the table view's own.
    f.view->DoLineMenuChoice(f.rowHeader.get(), 1, false, menu, menu.GetMenuId(), count);
    EXPECT_EQ(f.view->mMade.size(), 1u);
}

} // namespace
