#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PopupMenu.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

void Press(CPTableCellsView& cells, int32_t x, int32_t y, std::vector<std::pair<int32_t, int32_t>> moves,
           int16_t count = 1)
{
    port::gui::ViewWindow& window = cells.GetViewWindow();
    int32_t sx = x, sy = y;
    window.ClientToScreen(sx, sy);
    port::gui::ScriptedMouse mouse(sx, sy);
    for (auto [mx, my] : moves) {
        window.ClientToScreen(mx, my);
        mouse.MoveTo(mx, my);
    }
    mouse.Release();
    RecordedEnv recorded;
    cells.Click(recorded.env, Point{int16_t(y), int16_t(x)}, 1, count, 0);
}

} // namespace

TEST(TableCellsView, DraggingSelectsCellAfterCellAndDoubleClickOpensTheLastOne)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    // From cell (1, 1) across to column 3 of row 2.
    Press(*f.cells, 10, 5, {{90, 5}, {170, 20}});
    EXPECT_TRUE(s.IsCellSelected(3, 2));
    EXPECT_EQ(s.GetCount(), 1u);
    EXPECT_EQ(f.cells->GetLastTrackedColumn(), 3);
    // A double click on that cell opens it; on another cell it does not.
    Press(*f.cells, 170, 20, {}, 2);
    EXPECT_EQ(f.table.mEvents.back(), "detail 2,3");
    f.table.mEvents.clear();
    Press(*f.cells, 10, 5, {}, 2);
    EXPECT_TRUE(f.table.mEvents.empty());
}

TEST(TableCellsView, PressOnASelectedRowChangesNothing)
{
    TableViewFixture f(6, 4);
    CPTableSelection& s = *f.view->GetSelection();
    s.SelectRow(2, 0);
    Press(*f.cells, 90, 20, {{170, 50}});
    EXPECT_EQ(s.GetKind(), CPTableSelection::kKindRows);
    EXPECT_TRUE(s.IsRowSelected(2));
}

TEST(TableCellsView, SwappedTablesReadTheTableByItsRows)
{
    TableViewFixture f(3, 2);
    f.view->SwapRowsAndColumns();
    f.cells->mDrawn.clear();
    f.cells->PaintNow();
    // View column 3 is table row 3; view row 2 is table column 2.
    ASSERT_FALSE(f.cells->mDrawn.empty());
    EXPECT_EQ(f.cells->mDrawn.back(), std::make_pair(int16_t(3), int16_t(2)));
    EXPECT_EQ(f.cells->GetTotalWidth(), 3 * f.view->GetColumnWidth(1));
}

TEST(TableCellsView, LongPressSelectsThenOpensTheCellMenu)
{
    TableViewFixture f(6, 4);
    port::gui::ScriptedMenuChoices menus;
    menus.Choose({3});
    port::gui::ViewWindow& window = f.cells->GetViewWindow();
    int32_t x = 90, y = 20;
    window.ClientToScreen(x, y);
    port::gui::ScriptedMouse mouse(x, y);
    mouse.Hold(1200);
    mouse.Release();
    RecordedEnv recorded;
    f.cells->Click(recorded.env, Point{20, 90}, 1, 1, 0);
    EXPECT_TRUE(f.view->GetSelection()->IsCellSelected(2, 2));
    EXPECT_EQ(f.view->mExported, (std::vector<int16_t>{1}));
}

namespace {

// A context of the same image kind that is not the view's own: its lines go the plain way.
class PlainLinesContext : public port::gui::PainterContext {
public:
    using PainterContext::PainterContext;
};

} // namespace

TEST(TableCellsView, GridInTheViewsImageMatchesLinesDrawnOneByOne)
{
    // Rows with separators, a narrow table and one wider than the view (its lines cut at the
    // edge): level lines of every kind.
    for (const int16_t columns : {3, 12})
        for (const bool scrolled : {false, true}) {
            TableViewFixture f(12, columns);
            f.view->ToggleSeparators();
            if (scrolled)
                f.view->WheelScroll(0, 0, true, -3, 0);
            f.cells->PaintNow();
            port::gui::OffscreenImage& shown = f.cells->GetViewWindow().RetainedImage();
            ASSERT_FALSE(shown.IsNull());

            port::gui::OffscreenImage plain;
            ASSERT_TRUE(plain.Create(shown.Width(), shown.Height()));
            PlainLinesContext context(plain);
            ASSERT_FALSE(f.cells->IsOffscreen());
            f.cells->DrawAtPosition(context);
            EXPECT_TRUE(shown.SameAs(plain)) << columns << (scrolled ? " scrolled" : " at the top");
        }
}

TEST(TableCellsView, AWindowSizedImageIsPaintedWholeOverAFormerImagesPixels)
{
    // The image takes the pixels a former window's image gave back, unfilled: whatever the
    // table's size and scroll position, the view writes every one of them.
    struct Case {
        int16_t rows, columns;
        int32_t columnsScrolled, rowsScrolled;
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{3, 2, 0, 0}, Case{60, 3, 0, 10}, Case{5, 30, 8, 0},
                         Case{80, 40, 100, 100}}) {
        {
            port::gui::OffscreenImage former;
            ASSERT_TRUE(former.Create(1024, 768));
            former.Fill(0x00FF00u);
        }
        TableViewFixture f(c.rows, c.columns, 1024, 768);
        if (c.columnsScrolled != 0)
            f.view->WheelScroll(0, 0, false, -c.columnsScrolled, 0);
        if (c.rowsScrolled != 0)
            f.view->WheelScroll(0, 0, true, -c.rowsScrolled, 0);
        EXPECT_TRUE(f.cells->PaintsEveryPixel());
        f.cells->PaintNow();
        port::gui::OffscreenImage& shown = f.cells->GetViewWindow().RetainedImage();
        ASSERT_FALSE(shown.IsNull());

        port::gui::OffscreenImage plain;
        ASSERT_TRUE(plain.Create(shown.Width(), shown.Height()));
        port::gui::PainterContext context(plain);
        f.cells->DrawAtPosition(context);
        EXPECT_TRUE(shown.SameAs(plain)) << c.rows << " x " << c.columns << " scrolled " << c.columnsScrolled
                                         << ", " << c.rowsScrolled;
    }
}
