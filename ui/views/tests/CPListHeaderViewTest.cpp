/*
 * Checks a list header through its calls: how it fits columns to a frame, saves and reads them,
 * redefines, draws, hides and drags them. The fixture holds one header on a test window; a test
 * adds its own columns, acts on them and reads back widths, ids or recorded drawing calls. Column
 * indexes run from 1 and need not equal the ids. The drag test uses a subclass that counts layout
 * writes, so that it can tell a change from a press that changed nothing.
 */
#include "ui/views/CPListHeaderView.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "port/gui/MouseTracking.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct HeaderFixture : ::testing::Test {
    // Declared before the header, so the parent window is built first and destroyed last.
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 400, 18}, 1};

    void Add(int16_t id, bool visible, int16_t width, int16_t minWidth, uint16_t flags,
             const char* title = "T", int16_t maxWidth = 500)
    {
        Str255 text = Str255::FromUtf8(title);
        header.AddColumn(id, visible, width, minWidth, maxWidth, text.GetPtr(), flags);
    }
    // Reads widths in index order, with -1 for a hidden column, so one comparison covers both fit
    // and visibility. A hidden column keeps its place in the result.
    std::vector<int16_t> Widths()
    {
        std::vector<int16_t> widths;
        for (int16_t i = 1; i <= header.CountColumns(); ++i)
            widths.push_back(header.IsColumnVisible(i) ? header.GetColumns().GetItem(i).width : int16_t(-1));
        return widths;
    }
};

} // namespace

TEST_F(HeaderFixture, FittingSharesTheWidthAndHidesFromTheRight)
{
    Add(1, true, 100, 50, kColumnFixed);
    Add(2, true, 100, 50, kColumnStretching);
    Add(3, true, 300, 50, kColumnStretching);
    // At 301 and 201 the widths add up to one pixel less than the frame. At 301 the fixed column
    // keeps 100 and the remaining 200 is shared in the ratio 100 to 300, giving 50 and 150. At 201
    // both stretching columns stand at their minimum of 50. At 151 the rightmost is hidden and the
    // fixed one gives up a pixel. The cases share one header, so each starts from the widths the
    // last one left.
    const std::pair<int16_t, std::vector<int16_t>> cases[] = {
        {301, {100, 50, 150}}, {201, {100, 50, 50}}, {151, {99, 50, -1}}};
    for (const auto& [width, widths] : cases) {
        header.FrameResized(width, 18);
        EXPECT_EQ(Widths(), widths) << width;
    }
}

TEST_F(HeaderFixture, StreamRoundTripAndBadStreams)
{
    Add(1, true, 80, 20, kColumnFixed, "Date");
    Add(2, false, 50, 20, kColumnStretching, "Libellé");
    Str255 font = Str255::FromUtf8("Arial");
    header.SetFontName(font.GetPtr());
    header.SetFontSize(10);
    CPHandleStream stream(true, true);
    header.WriteColumns(stream);
    // Two columns were added, but three items of 48 bytes are expected after 12 bytes of heading,
    // 156 bytes in all. The font name and size set above come back from the same stream.
    EXPECT_EQ(stream.GetLength(), 4 + 8 + 3 * 48);

    CPListHeaderView copy(top.get(), {0, 0, 400, 18}, 2);
    stream.Seek(0, 0);
    copy.ReadColumns(stream);
    ASSERT_EQ(copy.CountColumns(), 3);
    for (int16_t i = 1; i <= 3; ++i) {
        const CPListHeaderItem read = copy.GetColumns().GetItem(i), written = header.GetColumns().GetItem(i);
        // Compares whole items byte by byte, so a field added to the item is covered without a
        // change here.
        EXPECT_EQ(std::memcmp(&read, &written, sizeof(read)), 0);
    }
    EXPECT_EQ(copy.GetFontId(), kFontIdArial);
    EXPECT_EQ(copy.GetFontSize(), 10);

    // Version 2: code 6, columns unchanged.
    CPHandleStream newer(true, true);
    // The stream holds nothing but a version. The read must throw before it touches the columns,
    // which is why the three read earlier are still there.
    newer.WriteLong(uint32_t(2));
    newer.Seek(0, 0);
    EXPECT_EQ(ErrorCodeOf([&] { copy.ReadColumns(newer); }), kErrStreamVersion);
    EXPECT_EQ(copy.CountColumns(), 3);

    // Another item size, or a count past the data: no columns.
    for (auto [count, size] : {std::pair{3, 40}, std::pair{1000, 48}}) {
        // Four longs make up the stream: version 1, count, item size and one long of data. The
        // first pass takes the header from three columns to none. The second announces 1000 items
        // with 4 bytes left and must add none to the empty header.
        CPHandleStream damaged(true, true);
        damaged.WriteLong(uint32_t(1));
        damaged.WriteLong(int32_t(count));
        damaged.WriteLong(int32_t(size));
        damaged.WriteLong(int32_t(0));
        damaged.Seek(0, 0);
        copy.ReadColumns(damaged);
        EXPECT_EQ(copy.CountColumns(), 0) << count << " " << size;
    }
}

TEST_F(HeaderFixture, DefineColumnKeepsStoredWidthAndVisibility)
{
    Add(7, false, 300, 10, kColumnFixed, "Ancien");
    Str255 title = Str255::FromUtf8("Montant");
    // The id exists, so its title and flags are replaced, while the stored width of 300 is only
    // cut to the new maximum of 120 and not reset to 80. The column stays hidden although the
    // third argument is true.
    header.DefineColumn(7, false, true, 80, 20, 120, title.GetPtr(), kColumnAlignRight, 0);
    int16_t id = 0, width = 0, minWidth = 0, maxWidth = 0;
    // Starts as true, so the check below fails if the call leaves it unwritten.
    bool visible = true;
    uint16_t flags = 0;
    Str255 read;
    header.GetColumnInfo(1, id, visible, width, minWidth, maxWidth, read.GetPtr(), flags);
    EXPECT_FALSE(visible);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(read.View(), "Montant");
    EXPECT_EQ(flags, kColumnAlignRight);
    // The two flags are swapped from the first call: with the second argument true the column is
    // shown, though the third is false.
    header.DefineColumn(7, true, false, 80, 20, 120, title.GetPtr(), 0, 0);
    EXPECT_TRUE(header.IsColumnVisible(1));
    // A new column before another.
    header.DefineColumn(8, false, true, 60, 20, 120, title.GetPtr(), 0, 7);
    // The last argument, 7, names the column to stand before, so 8 takes index 1. For an index
    // past the end, GetColumnId answers 0 while HideColumn throws.
    EXPECT_EQ(header.GetColumnId(1), 8);
    EXPECT_EQ(header.GetColumnId(9), 0);
    EXPECT_EQ(ExceptionCodeOf([&] { header.HideColumn(9); }), kExceptionBadIndex);
}

TEST_F(HeaderFixture, ColumnGeometryAndShownTitles)
{
    Add(1, true, 80, 20, kColumnFixed, "Date de pointage [Date P]");
    Add(2, false, 50, 20, kColumnFixed);
    Add(3, true, 120, 20, kColumnFixed, "Historique (date)");
    // The hidden column 2 takes no room, so column 3 runs from 80 to 200. A border pixel belongs
    // to the column on its right, and a point past the last column gives the count plus one, here
    // 4.
    EXPECT_EQ(header.ColumnLeft(3), 80);
    EXPECT_EQ(header.ColumnAt(79), 1);
    EXPECT_EQ(header.ColumnAt(80), 3);
    EXPECT_EQ(header.ColumnAt(200), 4);

    RecordedEnv recorded;
    // Rect lists top, left, bottom, right, unlike the frame given to the constructor. The first
    // title is drawn as its part in brackets, the other without its part in parentheses.
    header.Draw(recorded.env, {0, 0, 18, 400}, {0, 0, 18, 400});
    const auto texts = recorded.device.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Date P");
    EXPECT_EQ(texts[1].text, "Historique");
    EXPECT_EQ(texts[1].args[0], 85);
}

TEST_F(HeaderFixture, HidingRefitsOnlyThroughSetColumnVisible)
{
    Add(1, true, 100, 50, kColumnFixed);
    Add(2, true, 100, 50, kColumnStretching);
    header.FrameResized(301, 18);
    EXPECT_EQ(Widths(), (std::vector<int16_t>{100, 200}));
    // HideColumn leaves the other widths alone, so column 1 stays at 100. SetColumnVisible fits
    // the columns again, and the stretching column then fills the header by itself.
    header.HideColumn(2);
    EXPECT_EQ(header.GetColumns().GetItem(1).width, 100);
    header.SetColumnVisible(2, true);
    header.SetColumnVisible(1, false);
    EXPECT_EQ(Widths(), (std::vector<int16_t>{-1, int16_t(header.GetWidth() - 1)}));
    EXPECT_FALSE(header.CanResizeColumn(2));
}

namespace {

// A header that keeps its layout, counting the times it is written.
class KeptHeader : public CPListHeaderView {
public:
    using CPListHeaderView::CPListHeaderView;
    void StoreColumns() override { ++stores; }
    int stores = 0;
};

// A press on the header at `from` (its own coordinates), dragged to `to` and released there.
void PressAndDrag(CPListHeaderView& header, int32_t from, int32_t to)
{
    port::gui::ViewWindow& window = header.GetViewWindow();
    int32_t sx = from, sy = 6, tx = to, ty = 6;
    window.ClientToScreen(sx, sy);
    window.ClientToScreen(tx, ty);
    // The moves and the release are scripted before the mouse-down is sent, so a drag followed
    // inside that call finds them ready. The script takes screen coordinates, the two messages the
    // header's own.
    port::gui::ScriptedMouse mouse(sx, sy);
    // A press in place gets no moves. A drag stops halfway first: from 250 to 10 it passes 130.
    if (to != from) {
        mouse.MoveTo((sx + tx) / 2, sy);
        mouse.MoveTo(tx, ty);
    }
    mouse.Release();
    window.SendMouseDown(port::gui::kMouseLeft, false, from, 6);
    window.SendMouseUp(port::gui::kMouseLeft, to, 6);
}

} // namespace

// A person's drags write the layout at once, each change once; a drag that changes nothing and a
// click on a title write nothing.
TEST(HeaderLayoutKept, EveryDragThatChangesTheColumnsWritesThemOnce)
{
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    KeptHeader header{top.get(), {0, 0, 400, 18}, 1};
    for (int16_t id = 1; id <= 3; ++id) {
        Str255 title = Str255::FromUtf8("T" + std::to_string(id));
        header.AddColumn(id, true, 100, 20, 300, title.GetPtr(), kColumnFixed);
    }
    const auto order = [&header] {
        std::string ids;
        for (int16_t index = 1; index <= header.CountColumns(); ++index)
            ids += std::to_string(header.GetColumnId(index));
        return ids + " " + std::to_string(header.GetColumns().GetItem(1).width);
    };
    struct Step {
        const char* what;
        int32_t from, to;
        std::string shown;
        int stores;
    };
    // The steps build on one another and the store count is a running total. Column 3, at 200 to
    // 300, is dropped on column 1; its right border, now at 100, is then dragged to 130, which is
    // where the last step presses.
    const Step steps[] = {
        {"a click on a title", 50, 50, "123 100", 0},
        {"the third title dragged onto the first", 250, 10, "312 100", 1},
        {"a title dragged within itself", 40, 60, "312 100", 1},
        {"the first column's border dragged 30 pixels", 100, 130, "312 130", 2},
        {"a border pressed and released in place", 130, 130, "312 130", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        PressAndDrag(header, step.from, step.to);
        EXPECT_EQ(order(), step.shown);
        EXPECT_EQ(header.stores, step.stores);
    }
}

// A column shown through the corner box holds its title whole while the frame has room: a
// column fitted to short known texts ("EUR") shows "Devise", not "Devis"; a column already
// wider keeps its width.
TEST_F(HeaderFixture, AColumnShownHoldsItsTitle)
{
    Add(1, true, 120, 50, kColumnFixed, "Compte");
    Add(2, false, 20, 20, kColumnFixed, "Devise", 20);
    Add(3, false, 200, 20, kColumnFixed, "Banque");
    header.FrameResized(600, 18);
    header.SetColumnVisible(2, true);
    header.SetColumnVisible(3, true);
    int32_t title = 0;
    {
        MFCGraphicContextBuilder builder(header);
        title = header.ColumnTitleWidth(*builder.GetGraphicEnv(), 2);
    }
    // With a title of 20 pixels or less, the stored width of 20 would pass the next check
    // untouched. Above 20, the column must have grown past its own maximum of 20 as well.
    ASSERT_GT(title, 20);
    EXPECT_GE(header.GetColumns().GetItem(2).width, title);
    EXPECT_GE(header.GetColumns().GetItem(3).width, 200);
}
