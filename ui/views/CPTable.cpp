/*
 * Supplies the values and texts of a grid spanned by a rows header and a columns header, with
 * optional Total and Cumul lines. Without a buffer, each request goes to the virtual Compute
 * methods; with one, they fill it ahead and requests read from it. mBufferValid and mStaleRows
 * record whether all of the buffer or only some rows must be computed again. Callers bracket their
 * reads with the Prepare and Release methods, which either run the compute hooks or bring the
 * buffer up to date. Changes reach listeners as broadcasts.
 */
#include "ui/views/CPTable.h"

#include "foundation/CPRGBColor.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "ui/views/CPTableBuffer.h"
#include "ui/views/CPTableHeader.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int16_t kDefaultDecimals = 2;
}

CPTable::CPTable() = default;

CPTable::~CPTable() = default;

// Only stores the header. The buffer is not laid out again here, so set both headers before
// SetBuffer, or report the change afterwards.
void CPTable::SetRowsHeader(CPTableHeader* header)
{
    mRowsHeader = header;
}

CPTableHeader* CPTable::GetRowsHeader() const
{
    return mRowsHeader;
}

void CPTable::SetColumnsHeader(CPTableHeader* header)
{
    mColumnsHeader = header;
}

CPTableHeader* CPTable::GetColumnsHeader() const
{
    return mColumnsHeader;
}

void CPTable::SetBuffer(CPTableBuffer* buffer)
{
    mBuffer = buffer;
    // Fills the new buffer at once, provided both headers are set; with a null buffer this
    // computes nothing.
    RebuildBuffer();
}

bool CPTable::GetBuffer(CPTableBuffer*& buffer) const
{
    buffer = mBuffer;
    return mBuffer != nullptr;
}

// Counts the Total and Cumul lines too; PrepareBuffer subtracts them to get the data rows.
int16_t CPTable::CountRows() const
{
    return mRowsHeader != nullptr ? mRowsHeader->GetLineCount() : 0;
}

int16_t CPTable::CountColumns() const
{
    return mColumnsHeader != nullptr ? mColumnsHeader->GetLineCount() : 0;
}

void CPTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = kDefaultDecimals;
    groupDigits = false;
}

void CPTable::GetCellNumberFormat(int16_t, int16_t, int16_t& decimals, bool& groupDigits)
{
    GetNumberFormat(decimals, groupDigits);
}

// A full rebuild covers the stale rows as well, so they are looked at only when the rest of the
// buffer is valid.
void CPTable::EnsureBufferValid()
{
    if (!mBufferValid)
        RebuildBuffer();
    else if (!mStaleRows.empty())
        RefillStaleRows();
}

void CPTable::RefillStaleRows()
{
    std::vector<int16_t> rows;
    // The list is emptied before anything is computed, so a compute method that reads the table
    // through BufferedOr does not start this refill again.
    rows.swap(mStaleRows);
    Grid grid{};
    if (!PrepareGrid(grid))
        return;
    const int16_t kinds = mBuffer->CountValueKinds();
    BeginCompute();
    for (int16_t row : rows)
        if (row >= 1 && row <= grid.dataRows)
            ComputeCells(row, 1, grid.dataColumns, kinds);
    FinishPartialFill(grid);
}

// Call before reading a row, and ReleaseRow after it. The buffer must not be set or removed in
// between, or the begin and end hooks would no longer pair up.
void CPTable::PrepareRow(int16_t row)
{
    if (mBuffer == nullptr)
        BeginComputeRow(row);
    else
        EnsureBufferValid();
}

void CPTable::ReleaseRow(int16_t row)
{
    // With a buffer, ComputeCells has already closed the row hooks during the fill.
    if (mBuffer == nullptr)
        EndComputeRow(row);
}

void CPTable::PrepareTotals()
{
    if (mBuffer == nullptr)
        BeginComputeTotals();
    else
        EnsureBufferValid();
}

void CPTable::ReleaseTotals()
{
    if (mBuffer == nullptr)
        EndComputeTotals();
}

void CPTable::PrepareCumuls()
{
    if (mBuffer == nullptr)
        BeginComputeCumuls();
    else
        EnsureBufferValid();
}

void CPTable::ReleaseCumuls()
{
    if (mBuffer == nullptr)
        EndComputeCumuls();
}

Str255& CPTable::FormatValue(double value, int16_t row, int16_t column, Str255& text, uint8_t& alignment)
{
    // Zero shows as an empty text, and alignment then keeps the caller's value.
    if (value == 0.0) {
        text.InitEmpty();
        return text;
    }
    int16_t decimals = kDefaultDecimals;
    bool groupDigits = false;
    GetCellNumberFormat(row, column, decimals, groupDigits);
    // A negative number of decimals counts as 0; cast directly to unsigned it would become a huge
    // one.
    NumberToPString(value, text.GetPtr(), uint16_t(decimals < 0 ? 0 : decimals), groupDigits);
    alignment = kAlignRight;
    return text;
}

// Without a buffer the value is computed on demand; a stale buffer reads 0.0 until refilled.
template <typename Compute, typename Read> double CPTable::BufferedOr(Compute compute, Read read)
{
    if (mBuffer == nullptr)
        return compute();
    // An invalid buffer is not rebuilt here, so a Prepare method must run before the read. Stale
    // rows, in contrast, are refilled on the spot.
    if (!mBufferValid)
        return 0.0;
    if (!mStaleRows.empty())
        RefillStaleRows();
    return read();
}

// A zero total or cumul leaves the text as the caller gave it.
void CPTable::FormatNonZero(double value, int16_t column, Str255& text, uint8_t& alignment)
{
    if (value != 0.0)
        FormatValue(value, 0, column, text, alignment);
}

// Colour, style and alignment are set only when the value is computed on demand. The buffer holds
// numbers alone, so a buffered read leaves the three as the caller gave them.
double CPTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                             uint8_t& alignment)
{
    return BufferedOr([&] { return ComputeCellValue(row, column, kind, color, style, alignment); },
                      [&] { return mBuffer->GetValue(MakeTableCell(row, column), kind); });
}

Str255& CPTable::GetCellText(int16_t row, int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                             int16_t& style, uint8_t& alignment)
{
    const double value = GetCellValue(row, column, kind, color, style, alignment);
    return FormatValue(value, row, column, text, alignment);
}

double CPTable::GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                              uint8_t& alignment)
{
    return BufferedOr([&] { return ComputeTotalValue(column, kind, color, style, alignment); },
                      [&] { return mBuffer->GetTotalValue(column, kind); });
}

Str255& CPTable::GetTotalText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color, int16_t& style,
                              uint8_t& alignment)
{
    const double value = GetTotalValue(column, kind, color, style, alignment);
    // Row 0 tells GetCellNumberFormat that the value belongs to no data row. A zero total empties
    // the text here, while ComputeTotalText leaves it alone.
    return FormatValue(value, 0, column, text, alignment);
}

double CPTable::GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                              uint8_t& alignment)
{
    return BufferedOr([&] { return ComputeCumulValue(column, kind, color, style, alignment); },
                      [&] { return mBuffer->GetCumulValue(column, kind); });
}

Str255& CPTable::GetCumulText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color, int16_t& style,
                              uint8_t& alignment)
{
    const double value = GetCumulValue(column, kind, color, style, alignment);
    return FormatValue(value, 0, column, text, alignment);
}

Str255& CPTable::GetValueKindTitle(int16_t, Str255& title, CPRGBColor&)
{
    title.InitEmpty();
    return title;
}

// Answers the first character of the title, or 0 when there is none. Index 0 of a Pascal string
// holds its length, so the text starts at 1: for "Sum" the answer is the code of S.
uint8_t CPTable::HasValueKindTitle(int16_t kind, CPRGBColor& color)
{
    Str255 title;
    GetValueKindTitle(kind, title, color);
    return title.GetLength() > 0 ? title[1] : 0;
}

bool CPTable::IsCellMarked(int16_t, int16_t)
{
    return false;
}

// These hooks do nothing by default. The first two bracket a fill of the buffer; reading without a
// buffer runs the row hooks but not these two.
void CPTable::BeginCompute() {}
void CPTable::EndCompute() {}
void CPTable::BeginComputeRow(int16_t) {}
void CPTable::EndComputeRow(int16_t) {}

double CPTable::ComputeCellValue(int16_t, int16_t, int16_t, CPRGBColor&, int16_t&, uint8_t&)
{
    return 0.0;
}

// Runs only without a buffer. A buffered table gets its totals by adding up the data cells and
// asks neither these hooks nor ComputeTotalValue.
void CPTable::BeginComputeTotals() {}
void CPTable::EndComputeTotals() {}

void CPTable::ComputeTotalText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color, int16_t& style,
                               uint8_t& alignment)
{
    FormatNonZero(ComputeTotalValue(column, kind, color, style, alignment), column, text, alignment);
}

double CPTable::ComputeTotalValue(int16_t, int16_t, CPRGBColor&, int16_t&, uint8_t&)
{
    return 0.0;
}

void CPTable::BeginComputeCumuls() {}
void CPTable::EndComputeCumuls() {}

void CPTable::ComputeCumulText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color, int16_t& style,
                               uint8_t& alignment)
{
    FormatNonZero(ComputeCumulValue(column, kind, color, style, alignment), column, text, alignment);
}

double CPTable::ComputeCumulValue(int16_t, int16_t, CPRGBColor&, int16_t&, uint8_t&)
{
    return 0.0;
}

int32_t CPTable::OpenRowLine(int16_t row)
{
    return row;
}

int32_t CPTable::OpenColumnLine(int16_t column)
{
    return column;
}

void* CPTable::GetCellDetail(int16_t, int16_t, int16_t)
{
    return nullptr;
}

void CPTable::BroadcastHeaderChange(CPTableHeader* header, int32_t rowsMessage, int32_t columnsMessage)
{
    // The buffer is rebuilt before the broadcast, so listeners that read the table in reply find
    // the new values. This happens even for a header that is null or not one of the table's two,
    // though no message follows then.
    if (mBuffer != nullptr)
        RebuildBuffer();
    if (header == nullptr)
        return;
    if (header == mRowsHeader)
        Broadcast(kMsgClassTable, rowsMessage, header);
    else if (header == mColumnsHeader)
        Broadcast(kMsgClassTable, columnsMessage, header);
}

void CPTable::HeaderLinesChanged(CPTableHeader* header)
{
    BroadcastHeaderChange(header, kMsgTableRowLinesChanged, kMsgTableColumnLinesChanged);
}

void CPTable::HeaderRecordsChanged(CPTableHeader* header)
{
    BroadcastHeaderChange(header, kMsgTableRowRecordsChanged, kMsgTableColumnRecordsChanged);
}

void CPTable::CellChanged(const TableCellAddress& cell)
{
    if (mBuffer != nullptr)
        RebuildCell(cell);
    // Listeners get a pointer to this local copy, so it is good only during the broadcast and must
    // not be kept.
    TableCellAddress parameter = cell;
    Broadcast(kMsgClassTable, kMsgTableCellChanged, &parameter);
}

// Recomputes the buffer at once. Invalidate sends the same message but leaves the work to the next
// Prepare call.
void CPTable::TableChanged()
{
    if (mBuffer != nullptr)
        RebuildBuffer();
    Broadcast(kMsgClassTable, kMsgTableChanged);
}

void CPTable::Invalidate()
{
    if (mBuffer != nullptr)
        mBufferValid = false;
    // The whole buffer is now out of date, so a list of single rows has no more meaning.
    mStaleRows.clear();
    Broadcast(kMsgClassTable, kMsgTableChanged);
}

// Marks one data row for a later refill. When the buffer is missing or already invalid, or the row
// is no data row, the whole table is invalidated instead.
void CPTable::InvalidateRow(int16_t row)
{
    // With 12 lines including a Total and a Cumul, the data rows are 1 to 10.
    const int16_t dataRows = mRowsHeader == nullptr
                                 ? 0
                                 : int16_t(mRowsHeader->GetLineCount() - (mRowsHeader->HasTotal() ? 1 : 0) -
                                           (mRowsHeader->HasCumul() ? 1 : 0));
    if (mBuffer == nullptr || !mBufferValid || row < 1 || row > dataRows) {
        Invalidate();
        return;
    }
    // Only the first stale row is announced. Further rows join the list silently until a refill
    // empties it, so many changes in a row cost one message.
    const bool first = mStaleRows.empty();
    if (std::find(mStaleRows.begin(), mStaleRows.end(), row) == mStaleRows.end())
        mStaleRows.push_back(row);
    if (first)
        Broadcast(kMsgClassTable, kMsgTableChanged);
}

// Reads the layout from the headers and sizes the buffer to match. If the buffer or a header is
// missing, the answer is false and the output arguments stay untouched.
bool CPTable::PrepareBuffer(int16_t& rowCount, bool& rowsHaveTotal, bool& rowsHaveCumul, int16_t& dataRows,
                            int16_t& columnCount, bool& columnsHaveTotal, bool& columnsHaveCumul,
                            int16_t& dataColumns)
{
    if (mBuffer == nullptr || mRowsHeader == nullptr || mColumnsHeader == nullptr)
        return false;
    rowCount = mRowsHeader->GetLineCount();
    rowsHaveTotal = mRowsHeader->HasTotal();
    rowsHaveCumul = mRowsHeader->HasCumul();
    dataRows = int16_t(rowCount - (rowsHaveTotal ? 1 : 0) - (rowsHaveCumul ? 1 : 0));
    columnCount = mColumnsHeader->GetLineCount();
    columnsHaveTotal = mColumnsHeader->HasTotal();
    columnsHaveCumul = mColumnsHeader->HasCumul();
    dataColumns = int16_t(columnCount - (columnsHaveTotal ? 1 : 0) - (columnsHaveCumul ? 1 : 0));
    mBuffer->Resize(rowCount, rowsHaveTotal, rowsHaveCumul, dataRows, columnCount, columnsHaveTotal,
                    columnsHaveCumul, dataColumns);
    return true;
}

bool CPTable::PrepareGrid(Grid& grid)
{
    return PrepareBuffer(grid.rowCount, grid.rowsHaveTotal, grid.rowsHaveCumul, grid.dataRows,
                         grid.columnCount, grid.columnsHaveTotal, grid.columnsHaveCumul, grid.dataColumns);
}

// Computes every kind of cells (row, firstColumn..lastColumn) into the buffer, bracketed by the row
// hooks; each cell's kinds are written at once.
void CPTable::ComputeCells(int16_t row, int16_t firstColumn, int16_t lastColumn, int16_t kinds)
{
    BeginComputeRow(row);
    CPRGBColor color{};
    int16_t style = 0;
    uint8_t alignment = 0;
    // A negative count must become 0 before the cast to size_t, or the vector would ask for an
    // enormous size.
    std::vector<double> values(size_t(std::max<int16_t>(kinds, 0)));
    for (int16_t column = firstColumn; column <= lastColumn; ++column) {
        for (int16_t kind = 1; kind <= kinds; ++kind)
            values[size_t(kind - 1)] = ComputeCellValue(row, column, kind, color, style, alignment);
        if (kinds >= 1)
            mBuffer->SetValues(MakeTableCell(row, column), values.data(), kinds);
    }
    EndComputeRow(row);
}

void CPTable::RebuildBuffer()
{
    // Each data row is computed below, so no stale row has to be remembered.
    mStaleRows.clear();
    Grid grid{};
    if (!PrepareGrid(grid))
        return;
    const int16_t kinds = mBuffer->CountValueKinds();
    BeginCompute();
    for (int16_t row = 1; row <= grid.dataRows; ++row)
        ComputeCells(row, 1, grid.dataColumns, kinds);
    EndCompute();
    // Must follow the rows, because the totals are summed from the cells just written.
    ComputeTotalsAndCumuls(grid.dataRows, grid.rowsHaveTotal, grid.rowsHaveCumul, grid.dataColumns,
                           grid.columnsHaveTotal, grid.columnsHaveCumul);
    // Set only once cells, totals and cumuls are all in place.
    mBufferValid = true;
}

// Closes the fill that BeginCompute opened and adds up all totals again, since one changed cell
// alters its row, its column and the cumuls after them. mBufferValid is left as it is: a partial
// fill cannot make an invalid buffer valid.
void CPTable::FinishPartialFill(const Grid& grid)
{
    EndCompute();
    ComputeTotalsAndCumuls(grid.dataRows, grid.rowsHaveTotal, grid.rowsHaveCumul, grid.dataColumns,
                           grid.columnsHaveTotal, grid.columnsHaveCumul);
}

void CPTable::RebuildRow(int16_t row)
{
    Grid grid{};
    if (!PrepareGrid(grid))
        return;
    BeginCompute();
    ComputeCells(row, 1, grid.dataColumns, mBuffer->CountValueKinds());
    FinishPartialFill(grid);
}

// The row hooks still run once for each data row, although only one cell is computed in it.
void CPTable::RebuildColumn(int16_t column)
{
    Grid grid{};
    if (!PrepareGrid(grid))
        return;
    const int16_t kinds = mBuffer->CountValueKinds();
    BeginCompute();
    for (int16_t row = 1; row <= grid.dataRows; ++row)
        ComputeCells(row, column, column, kinds);
    FinishPartialFill(grid);
}

void CPTable::RebuildCell(const TableCellAddress& cell)
{
    Grid grid{};
    if (!PrepareGrid(grid))
        return;
    BeginCompute();
    ComputeCells(cell.row, cell.column, cell.column, mBuffer->CountValueKinds());
    FinishPartialFill(grid);
}

// The data cells are read at once with all their kinds; each kind's lines are added in the order of the
// lines, as one kind after the other would add them.
void CPTable::ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul,
                                     int16_t dataColumns, bool columnsHaveTotal, bool columnsHaveCumul)
{
    if (mBuffer == nullptr)
        return;
    const int16_t kinds = mBuffer->CountValueKinds();
    if (kinds < 1)
        return;
    const size_t rows = size_t(std::max<int16_t>(dataRows, 0));
    const size_t columns = size_t(std::max<int16_t>(dataColumns, 0));
    const size_t width = size_t(kinds);
    // The scratch array is a member, so its memory is reused by the next run instead of being
    // allocated anew.
    std::vector<double>& cells = mTotalsCells;
    cells.resize(rows * columns * width);
    const auto cellAt = [&](int16_t row, int16_t column) {
        // Rows follow each other, and the kinds of one cell lie side by side. With 3 columns and 2
        // kinds, row 2 column 3 starts at (1 * 3 + 2) * 2 = 10. GetBlockValues has to fill the
        // array in this same order.
        return cells.data() + (size_t(row - 1) * columns + size_t(column - 1)) * width;
    };
    if (!cells.empty())
        mBuffer->GetBlockValues(dataRows, dataColumns, kinds, cells.data());
    // One axis's Total and Cumul lines: for each line `at` of the axis (its cell across line
    // `across` is `cellOf(at, across)`), the sum across the other axis and the running sum.
    std::vector<double> total(width), cumul(width);
    const auto addUp = [&](int16_t lines, int16_t acrossLines, bool hasTotal, bool hasCumul, auto cellOf,
                           auto totalCell, auto cumulCell) {
        if (!hasTotal && !hasCumul)
            return;
        // The cumul is cleared once for the axis and the total again for each line. Line sums of
        // 5, 7 and 1 therefore give cumuls of 5, 12 and 13.
        std::fill(cumul.begin(), cumul.end(), 0.0);
        for (int16_t at = 1; at <= lines; ++at) {
            std::fill(total.begin(), total.end(), 0.0);
            for (int16_t across = 1; across <= acrossLines; ++across) {
                const double* cell = cellOf(at, across);
                for (size_t kind = 0; kind < width; ++kind)
                    total[kind] += cell[kind];
            }
            if (hasTotal)
                mBuffer->SetValues(totalCell(at), total.data(), kinds);
            // The total is summed even when only a Cumul line is shown, as the running sum is
            // built from it.
            if (hasCumul) {
                for (size_t kind = 0; kind < width; ++kind)
                    cumul[kind] += total[kind];
                mBuffer->SetValues(cumulCell(at), cumul.data(), kinds);
            }
        }
    };
    // The Total and Cumul rows, column by column.
    const int16_t totalRow = int16_t(dataRows + 1);
    // Cumul comes after Total if there is one: with 10 data rows it is row 12, otherwise row 11.
    // The columns follow the same rule.
    const int16_t cumulRow = int16_t(rowsHaveTotal ? dataRows + 2 : dataRows + 1);
    // The lines of this pass are columns, so the first function swaps its arguments before asking
    // cellAt.
    addUp(
        dataColumns, dataRows, rowsHaveTotal, rowsHaveCumul,
        [&](int16_t column, int16_t row) { return cellAt(row, column); },
        [&](int16_t column) { return MakeTableCell(totalRow, column); },
        [&](int16_t column) { return MakeTableCell(cumulRow, column); });
    // The Total and Cumul columns, row by row.
    const int16_t totalColumn = int16_t(dataColumns + 1);
    const int16_t cumulColumn = int16_t(columnsHaveTotal ? dataColumns + 2 : dataColumns + 1);
    addUp(
        dataRows, dataColumns, columnsHaveTotal, columnsHaveCumul,
        [&](int16_t row, int16_t column) { return cellAt(row, column); },
        [&](int16_t row) { return MakeTableCell(row, totalColumn); },
        [&](int16_t row) { return MakeTableCell(row, cumulColumn); });
}
