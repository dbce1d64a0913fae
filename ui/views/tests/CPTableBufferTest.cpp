/*
 * Checks the grid buffer that holds a table's values, with several kinds of value in each cell.
 * Rows, columns and kinds count from 1, and the tests fill a small grid, edit or resize it, then
 * read the cells back row after row. Resizing also records which trailing lines are totals or
 * running totals, and the total getters find their line from those flags. Block operations are
 * compared with single-value ones on a twin buffer, so the two paths must agree.
 */
#include "ui/views/tests/CPTableTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tabletest;

namespace {

// Fills an n x m grid with the values given row after row (kind 1).
void Fill(ThreeValueBuffer& buffer, int16_t rows, int16_t columns, std::initializer_list<double> values)
{
    // Resize takes, for rows and then for columns, the line count, the total flag, the cumul flag
    // and the number of data lines. The list must hold at least rows x columns values, as the
    // iterator is not checked against its end.
    buffer.Resize(rows, false, false, rows, columns, false, false, columns);
    auto value = values.begin();
    for (int16_t r = 1; r <= rows; ++r)
        for (int16_t c = 1; c <= columns; ++c)
            buffer.SetValue(MakeTableCell(r, c), 1, *value++);
}

// Takes its bounds from the buffer itself, so the result shows the size after an edit as well as
// the values; only kind 1 is read.
std::vector<double> Contents(ThreeValueBuffer& buffer)
{
    std::vector<double> values;
    for (int16_t r = 1; r <= buffer.CountRows(); ++r)
        for (int16_t c = 1; c <= buffer.CountColumns(); ++c)
            values.push_back(buffer.GetValue(MakeTableCell(r, c), 1));
    return values;
}

} // namespace

TEST(TableBuffer, GridEditsKeepEveryOtherCellInPlace)
{
    struct Case {
        const char* name;
        void (*edit)(ThreeValueBuffer&);
        int16_t rows, columns;
        std::vector<double> expected;
    };
    // Each edit starts from the rows 1 2 and 3 4. Inserting at n puts a zero line before the old
    // line n, so a row inserted at 2 gives 1 2, 0 0, 3 4. Resize adds lines at the end but drops
    // them from the front: going down to one column leaves 2 and 4. A size of 0 changes nothing.
    const Case cases[] = {
        {"add column", [](ThreeValueBuffer& b) { b.AddColumn(); }, 2, 3, {1, 2, 0, 3, 4, 0}},
        {"insert column 1", [](ThreeValueBuffer& b) { b.InsertColumn(1); }, 2, 3, {0, 1, 2, 0, 3, 4}},
        {"delete column 1", [](ThreeValueBuffer& b) { b.DeleteColumn(1); }, 2, 1, {2, 4}},
        {"delete column 2", [](ThreeValueBuffer& b) { b.DeleteColumn(2); }, 2, 1, {1, 3}},
        {"add row", [](ThreeValueBuffer& b) { b.AddRow(); }, 3, 2, {1, 2, 3, 4, 0, 0}},
        {"insert row 2", [](ThreeValueBuffer& b) { b.InsertRow(2); }, 3, 2, {1, 2, 0, 0, 3, 4}},
        {"delete row 1", [](ThreeValueBuffer& b) { b.DeleteRow(1); }, 1, 2, {3, 4}},
        {"resize to 0 keeps all",
         [](ThreeValueBuffer& b) { b.Resize(0, false, false, 0, 0, false, false, 0); },
         2,
         2,
         {1, 2, 3, 4}},
        {"grow both",
         [](ThreeValueBuffer& b) { b.Resize(3, false, false, 3, 3, false, false, 3); },
         3,
         3,
         {1, 2, 0, 3, 4, 0, 0, 0, 0}},
        {"shrink columns drops the first",
         [](ThreeValueBuffer& b) { b.Resize(2, false, false, 2, 1, false, false, 1); },
         2,
         1,
         {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeValueBuffer buffer;
        Fill(buffer, 2, 2, {1, 2, 3, 4});
        c.edit(buffer);
        EXPECT_EQ(buffer.CountRows(), c.rows);
        EXPECT_EQ(buffer.CountColumns(), c.columns);
        // The count is of cells, not of values, so the number of kinds does not enter into it.
        EXPECT_EQ(buffer.GetCount(), uint32_t(c.rows * c.columns));
        EXPECT_EQ(Contents(buffer), c.expected);
    }
}

TEST(TableBuffer, ShrinkingToOneRowKeepsTheLastRow)
{
    ThreeValueBuffer buffer;
    Fill(buffer, 2, 3, {1, 2, 3, 4, 5, 6});
    buffer.Resize(1, false, false, 1, 3, false, false, 3);
    EXPECT_EQ(Contents(buffer), (std::vector<double>{4, 5, 6}));
}

TEST(TableBuffer, CellsOutsideTheGridReadZeroAndIgnoreWrites)
{
    ThreeValueBuffer buffer;
    Fill(buffer, 2, 2, {1, 2, 3, 4});
    // One address just before and one just past the grid on each axis.
    for (TableCellAddress cell :
         {MakeTableCell(0, 1), MakeTableCell(1, 0), MakeTableCell(3, 1), MakeTableCell(1, 3)}) {
        buffer.SetValue(cell, 1, 99);
        EXPECT_EQ(buffer.GetValue(cell, 1), 0.0);
    }
    // A write without a column check could land in another row: (1, 3) taken as a plain offset in
    // a 2 x 2 grid is cell (2, 1), which must still hold 3.
    EXPECT_EQ(Contents(buffer), (std::vector<double>{1, 2, 3, 4}));
    ThreeValues item;
    EXPECT_FALSE(buffer.GetItem(MakeTableCell(3, 1), &item));
    EXPECT_FALSE(buffer.SetItem(MakeTableCell(1, 3), &item));
    // Kinds are kept apart within one cell.
    buffer.SetValue(MakeTableCell(1, 1), 3, 7.5);
    EXPECT_EQ(buffer.GetValue(MakeTableCell(1, 1), 1), 1.0);
    EXPECT_EQ(buffer.GetValue(MakeTableCell(1, 1), 3), 7.5);
}

TEST(TableBuffer, TotalAndCumulLinesAreFoundFromTheFlags)
{
    ThreeValueBuffer buffer;
    Fill(buffer, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    buffer.Resize(3, true, true, 1, 3, true, true, 1);
    EXPECT_EQ(buffer.GetTotalValue(2, 1), 5.0); // second-to-last row
    EXPECT_EQ(buffer.GetCumulValue(2, 1), 8.0);
    EXPECT_EQ(buffer.GetRowTotalValue(1, 1), 2.0); // second-to-last column
    EXPECT_EQ(buffer.GetRowCumulValue(1, 1), 3.0);
    // Without a cumul line the total moves to the last line, so column 2 now gives cell (3, 2),
    // which is 8.
    buffer.Resize(3, true, false, 2, 3, true, false, 2);
    EXPECT_EQ(buffer.GetTotalValue(2, 1), 8.0); // last row
    EXPECT_EQ(buffer.GetRowTotalValue(1, 1), 3.0);

    ThreeValueBuffer empty;
    // The flags announce total lines that a grid of no lines cannot hold, so the getters must
    // return 0 instead of reading before the first cell.
    empty.Resize(0, true, true, 0, 0, true, true, 0);
    EXPECT_EQ(empty.GetTotalValue(1, 1), 0.0);
    EXPECT_EQ(empty.GetRowTotalValue(1, 1), 0.0);
}

// The block operations read and write what the cell-by-cell ones do, kind by kind, inside and
// outside the grid.
TEST(TableBuffer, BlockReadsAndCellWritesMatchTheValueByValueOperations)
{
    ThreeValueBuffer block, single;
    for (ThreeValueBuffer* buffer : {&block, &single})
        buffer->Resize(3, true, false, 2, 4, false, true, 3);
    // The grid is 3 x 4, so the loops run one line past it on both sides; those writes must be
    // ignored alike by both buffers.
    for (int16_t r = 0; r <= 4; ++r) {
        for (int16_t c = 0; c <= 5; ++c) {
            const double values[3] = {r * 10.0 + c, -0.5 * c, r - c + 0.25};
            block.SetValues(MakeTableCell(r, c), values, 3);
            for (int16_t kind = 1; kind <= 3; ++kind)
                single.SetValue(MakeTableCell(r, c), kind, values[kind - 1]);
        }
    }
    // Two kinds only: the third stays as it was.
    const double two[2] = {7.0, 8.0};
    block.SetValues(MakeTableCell(2, 2), two, 2);
    single.SetValue(MakeTableCell(2, 2), 1, 7.0);
    single.SetValue(MakeTableCell(2, 2), 2, 8.0);

    // Prefilled with -1 so that cells outside the grid, such as row 4, match only if the block
    // read writes their zeros.
    std::vector<double> read(size_t(4 * 5 * 3), -1.0), expected;
    // The output must have room for 4 x 5 x 3 = 60 values, laid out by row, then column, then
    // kind.
    block.GetBlockValues(4, 5, 3, read.data());
    for (int16_t r = 1; r <= 4; ++r)
        for (int16_t c = 1; c <= 5; ++c)
            for (int16_t kind = 1; kind <= 3; ++kind) {
                expected.push_back(single.GetValue(MakeTableCell(r, c), kind));
                EXPECT_EQ(block.GetValue(MakeTableCell(r, c), kind), expected.back()) << r << "," << c;
            }
    EXPECT_EQ(read, expected);
    // Cell (2, 2), kind 3 is at index ((2 - 1) * 5 + 1) * 3 + 2 = 20, and still holds the 0.25
    // from the first pass.
    EXPECT_EQ(expected[size_t(((2 - 1) * 5 + 1) * 3 + 2)], 2 - 2 + 0.25) << "third kind of (2, 2) kept";
}

TEST(TableBuffer, BaseBufferHasNoKindsAndReadsZero)
{
    double empty = 0, work = 0;
    CPTableBuffer buffer(sizeof(double), &empty, &work);
    buffer.Resize(2, false, false, 2, 2, false, false, 2);
    // The base class knows no kinds, so kind 1 reads back as 0 even after 5 is written to it.
    buffer.SetValue(MakeTableCell(1, 1), 1, 5.0);
    EXPECT_EQ(buffer.CountValueKinds(), 0);
    EXPECT_EQ(buffer.GetValue(MakeTableCell(1, 1), 1), 0.0);
}
