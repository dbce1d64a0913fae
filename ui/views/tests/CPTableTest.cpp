/*
 * Checks how a table delivers texts and values with and without a buffer, and how it keeps the
 * buffer's Total and Cumul lines in step with its cells. Without a buffer the prepare and release
 * calls go to the compute hooks. With one, installing it, preparing a line or reporting a change
 * fills it, and values are then read from it until it is invalidated. On both axes the data lines
 * come first, then Total, then Cumul, so the expected sums are addressed by position.
 */
#include "ui/views/tests/CPTableTestSupport.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// A table of 2 data rows and 3 data columns, both axes ending with Total and Cumul lines.
struct BufferedTable {
    // The table is declared first because the headers take its address when they are built.
    GridTable table;
    FixedHeader rows{&table, true, 2, true, true};
    FixedHeader columns{&table, false, 3, true, true};
    ThreeValueBuffer buffer;

    // Both headers exist by the time this body runs, so the buffer can be filled at once.
    BufferedTable() { table.SetBuffer(&buffer); }
    // Reads the buffer directly, without going through the table, so it shows what is really
    // stored for kind 1.
    double At(int16_t row, int16_t column) { return buffer.GetValue(MakeTableCell(row, column), 1); }
};

std::string TextOf(CPTable& table, int16_t row, int16_t column, uint8_t& alignment)
{
    // Starting from "old" proves that an empty result was written and not just left over.
    Str255 text = Str255::FromBytes("old");
    CPRGBColor color;
    int16_t style = 0;
    table.GetCellText(row, column, 1, text, color, style, alignment);
    return text.ToUtf8();
}

} // namespace

TEST(Table, ZeroValuesAreEmptyTextsAndOthersAreRightAligned)
{
    GridTable table;
    FixedHeader rows(&table, true, 2);
    FixedHeader columns(&table, false, 2);
    table.mValues = {{0.0, 1234.5}, {-0.25, 0.0}};
    // A 9 that survives the first call shows that a zero cell leaves the alignment untouched.
    uint8_t alignment = 9;
    EXPECT_EQ(TextOf(table, 1, 1, alignment), "");
    EXPECT_EQ(alignment, 9);
    EXPECT_EQ(TextOf(table, 1, 2, alignment), "1234,50");
    EXPECT_EQ(alignment, kAlignRight);
    EXPECT_EQ(TextOf(table, 2, 1, alignment), "-0,25");
}

TEST(Table, WithoutBufferTheBracketsReachTheComputeHooks)
{
    GridTable table;
    FixedHeader rows(&table, true, 2);
    FixedHeader columns(&table, false, 2);
    table.PrepareRow(2);
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    EXPECT_EQ(table.GetCellValue(2, 1, 1, color, style, alignment), 21.0);
    table.ReleaseRow(2);
    table.PrepareTotals();
    table.PrepareCumuls();
    // Reading the cell between the two row calls adds no event of its own.
    EXPECT_EQ(table.mEvents, (std::vector<std::string>{"begin 2", "end 2", "totals", "cumuls"}));
    EXPECT_EQ(table.CountRows(), 2);
    // A table with no headers counts no columns.
    EXPECT_EQ(CPTable().CountColumns(), 0);
}

TEST(Table, BufferHoldsCellsTotalsAndCumulsAlongBothAxes)
{
    BufferedTable t;
    ASSERT_TRUE(t.table.IsBufferValid());
    // Two data rows plus Total and Cumul make 4; three data columns plus the same two make 5.
    EXPECT_EQ(t.buffer.CountRows(), 4);
    EXPECT_EQ(t.buffer.CountColumns(), 5);
    EXPECT_EQ(t.At(2, 3), 23.0);
    // Total row: column sums; Cumul row: running sum of the column totals.
    EXPECT_EQ(t.At(3, 1), 11.0 + 21.0);
    // Column totals are 11 + 21 = 32 and 12 + 22 = 34, so the Cumul row holds 66 in column 2.
    EXPECT_EQ(t.At(4, 2), 32.0 + 34.0);
    EXPECT_EQ(t.At(4, 3), 32.0 + 34.0 + 36.0);
    // Total column: row sums; Cumul column: running sum down the rows.
    EXPECT_EQ(t.At(1, 4), 36.0);
    // Row totals are 11 + 12 + 13 = 36 and 21 + 22 + 23 = 66, so the Cumul column holds 102 in row
    // 2.
    EXPECT_EQ(t.At(2, 5), 36.0 + 66.0);
    // Where Total or Cumul lines cross, nothing is computed.
    EXPECT_EQ(t.At(3, 4), 0.0);
    EXPECT_EQ(t.At(4, 5), 0.0);
    // Every data cell of every kind is computed once.
    EXPECT_EQ(t.table.mComputed, 2 * 3 * 3);

    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    EXPECT_EQ(t.table.GetTotalValue(1, 1, color, style, alignment), 32.0);
    EXPECT_EQ(t.table.GetCumulValue(3, 1, color, style, alignment), 102.0);
}

TEST(Table, CumulWithoutTotalRunsOverTheColumnTotals)
{
    GridTable table;
    FixedHeader rows(&table, true, 2, false, true);
    FixedHeader columns(&table, false, 2);
    ThreeValueBuffer buffer;
    table.SetBuffer(&buffer);
    EXPECT_EQ(buffer.GetValue(MakeTableCell(3, 1), 1), 32.0);
    EXPECT_EQ(buffer.GetValue(MakeTableCell(3, 2), 1), 32.0 + 34.0);
}

TEST(Table, InvalidBufferReadsZeroUntilTheNextPreparation)
{
    BufferedTable t;
    // Changing the values alone tells the table nothing; the buffer still holds the old ones.
    t.table.mValues = {{5, 0, 0}, {0, 0, 0}};
    MessageLog log(kMsgClassTable);
    t.table.AddListener(&log);
    t.table.Invalidate();
    EXPECT_FALSE(t.table.IsBufferValid());
    // Invalidate announces the change but does not refill, so listeners hear of it while the
    // buffer is still stale.
    EXPECT_EQ(log.mMessages, (std::vector<int32_t>{kMsgTableChanged}));
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    // A stale buffer gives 0, neither the old 11 nor the new 5.
    EXPECT_EQ(t.table.GetCellValue(1, 1, 1, color, style, alignment), 0.0);
    EXPECT_EQ(t.table.GetTotalValue(1, 1, color, style, alignment), 0.0);
    // Preparing the totals refills the whole buffer, cells included.
    t.table.PrepareTotals();
    EXPECT_EQ(t.table.GetCellValue(1, 1, 1, color, style, alignment), 5.0);
    EXPECT_EQ(t.table.GetTotalValue(1, 1, color, style, alignment), 5.0);
}

TEST(Table, BufferInstalledBeforeTheHeadersStaysUnfilled)
{
    GridTable table;
    ThreeValueBuffer buffer;
    table.SetBuffer(&buffer);
    // With no headers there are no lines to size the buffer by, so installing it does not make it
    // valid. The first preparation after the headers exist fills it.
    EXPECT_FALSE(table.IsBufferValid());
    FixedHeader rows(&table, true, 1);
    FixedHeader columns(&table, false, 1);
    table.PrepareRow(1);
    EXPECT_TRUE(table.IsBufferValid());
    EXPECT_EQ(buffer.GetValue(MakeTableCell(1, 1), 1), 11.0);
}

TEST(Table, ChangesRefillTheBufferBeforeBroadcasting)
{
    BufferedTable t;
    MessageLog log(kMsgClassTable);
    t.table.AddListener(&log);
    double seen = 0;
    TableCellAddress changed{};
    // Looks into the buffer while the message is being delivered, so a value seen here was stored
    // before the broadcast.
    struct Reader : CPListener {
        BufferedTable* t;
        double* seen;
        TableCellAddress* changed;
        void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t message, void* parameter) override
        {
            *seen = t->At(1, 1);
            // The parameter is taken for a cell address only with this message.
            if (message == kMsgTableCellChanged)
                *changed = *static_cast<TableCellAddress*>(parameter);
        }
    } reader;
    reader.t = &t;
    reader.seen = &seen;
    reader.changed = &changed;
    t.table.AddListener(&reader);

    t.table.mValues = {{7, 0, 0}, {0, 0, 0}};
    // Reset so that only the work done by CellChanged is counted.
    t.table.mComputed = 0;
    TableCellAddress cell = MakeTableCell(1, 1);
    t.table.CellChanged(cell);
    EXPECT_EQ(seen, 7.0);
    EXPECT_EQ(t.table.mComputed, 3);   // that cell's kinds only
    // The 21 is the stored value of row 2, although the new values hold 0 there: only the reported
    // cell was computed again, and the total was rebuilt from what the buffer held.
    EXPECT_EQ(t.At(3, 1), 7.0 + 21.0); // totals follow
    EXPECT_EQ(changed, cell);

    // Building this header attaches it as the table's rows header, so the next line puts the real
    // one back.
    FixedHeader stranger(&t.table, true, 9);
    t.table.SetRowsHeader(&t.rows);
    t.table.mValues = {{8, 0, 0}, {0, 0, 0}};
    t.table.HeaderLinesChanged(&stranger);
    EXPECT_EQ(seen, 7.0); // refilled, but nothing broadcast
    EXPECT_EQ(t.At(1, 1), 8.0);
    t.table.HeaderLinesChanged(&t.rows);
    t.table.HeaderLinesChanged(&t.columns);
    t.table.HeaderRecordsChanged(&t.rows);
    t.table.HeaderRecordsChanged(&t.columns);
    t.table.TableChanged();
    // The list starts with CellChanged and has no entry for the unattached header.
    EXPECT_EQ(log.mMessages, (std::vector<int32_t>{kMsgTableCellChanged, kMsgTableRowLinesChanged,
                                                   kMsgTableColumnLinesChanged, kMsgTableRowRecordsChanged,
                                                   kMsgTableColumnRecordsChanged, kMsgTableChanged}));
}

// Totals and cumuls add each kind's lines in their order, bit for bit, whichever lines end the
// axes, after a whole fill and after a stale row's refill.
TEST(Table, TotalsAddTheLinesInTheirOrder)
{
    // The large values make the order of adding visible. Column 2 from the top gives 1e16 - 1e16 +
    // 1 = 1, but from the bottom the 1 is lost in rounding and the sum is 0.
    const std::vector<std::vector<double>> values = {
        {0.1, 1e16, -3.3, 0.7, 2.5}, {0.2, -1e16, 1e-3, 1e16, -0.1}, {0.3, 1.0, 7.77, -1e16, 0.05}};
    // Differs from the first grid in row 2 only, the one row that is invalidated below.
    const std::vector<std::vector<double>> refilled = {
        {0.1, 1e16, -3.3, 0.7, 2.5}, {-0.6, 1e-9, 1e16, 0.4, 3.0}, {0.3, 1.0, 7.77, -1e16, 0.05}};
    for (const bool total : {false, true}) {
        for (const bool cumul : {false, true}) {
            SCOPED_TRACE(std::string(total ? "total" : "") + (cumul ? " cumul" : ""));
            GridTable table;
            FixedHeader rows(&table, true, 3, total, cumul);
            FixedHeader columns(&table, false, 5, total, cumul);
            ThreeValueBuffer buffer;
            table.mValues = values;
            table.SetBuffer(&buffer);
            for (const auto* grid : {&values, &refilled}) {
                if (grid == &refilled) {
                    table.mValues = refilled;
                    table.InvalidateRow(2);
                    // Preparing row 1 is enough to refresh the stale row 2, because the totals
                    // depend on every row.
                    table.PrepareRow(1);
                }
                const auto at = [&](int16_t row, int16_t column) {
                    return buffer.GetValue(MakeTableCell(row, column), 1);
                };
                // Carries the sum of the column totals along the Cumul row; each column is added
                // from the top first, then joined to it.
                double running = 0.0;
                for (int16_t column = 1; column <= 5; ++column) {
                    double sum = 0.0;
                    for (int16_t row = 1; row <= 3; ++row)
                        sum += (*grid)[size_t(row - 1)][size_t(column - 1)];
                    running += sum;
                    if (total) {
                        EXPECT_EQ(at(4, column), sum) << column;
                    }
                    if (cumul) {
                        EXPECT_EQ(at(total ? 5 : 4, column), running) << column;
                    }
                }
                // The same check along the other axis: Total is in column 6, and Cumul in column
                // 7, or 6 without Total.
                running = 0.0;
                for (int16_t row = 1; row <= 3; ++row) {
                    double sum = 0.0;
                    for (int16_t column = 1; column <= 5; ++column)
                        sum += (*grid)[size_t(row - 1)][size_t(column - 1)];
                    running += sum;
                    if (total) {
                        EXPECT_EQ(at(row, 6), sum) << row;
                    }
                    if (cumul) {
                        EXPECT_EQ(at(row, total ? 7 : 6), running) << row;
                    }
                }
            }
        }
    }
}
