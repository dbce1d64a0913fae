#pragma once
// The abstract table of the reports: a grid of cells addressed by row and column lines, each
// holding one double per value kind, with optional Total and Cumul lines on both axes. A report
// supplies its values through the compute hooks, on demand or once into a value buffer, and
// calls the change operations, which bring the buffer up to date and broadcast 'TABL'.

#include "foundation/CPBroadcaster.h"
#include "foundation/FourCharCode.h"
#include "ui/views/CPTableArray.h"

#include <cstdint>
#include <vector>

class CPTableBuffer;
class CPTableHeader;
class Str255;
struct CPRGBColor;

// Messages of class 'TABL'.
constexpr FourCharCode kMsgClassTable = FourCharHi("TABL");
constexpr int32_t kMsgTableRowLinesChanged = 1;      // the rows header
constexpr int32_t kMsgTableColumnLinesChanged = 2;   // the columns header
constexpr int32_t kMsgTableRowRecordsChanged = 3;    // the rows header
constexpr int32_t kMsgTableColumnRecordsChanged = 4; // the columns header
constexpr int32_t kMsgTableCellChanged = 5;          // TableCellAddress*
constexpr int32_t kMsgTableChanged = 6;              // none

// Texts of the tables.
constexpr int16_t kTableTextList = 274;
constexpr int16_t kTextTotalLine = 1; // 27401 "Total"
constexpr int16_t kTextCumulLine = 2; // 27402 "Cumul"

// Horizontal alignment of a cell text.
constexpr uint8_t kAlignLeft = 1;
constexpr uint8_t kAlignRight = 2;
constexpr uint8_t kAlignCentre = 3;

// Text style bits.
constexpr int16_t kStyleBold = 1;

class CPTable : public CPBroadcaster {
public:
    CPTable();
    ~CPTable() override;
    CPTable(const CPTable&) = delete;
    CPTable& operator=(const CPTable&) = delete;

    virtual void SetRowsHeader(CPTableHeader* header);
    virtual CPTableHeader* GetRowsHeader() const;
    virtual void SetColumnsHeader(CPTableHeader* header);
    virtual CPTableHeader* GetColumnsHeader() const;
    // Not owned; installs and fills it.
    virtual void SetBuffer(CPTableBuffer* buffer);
    virtual bool GetBuffer(CPTableBuffer*& buffer) const;
    virtual int16_t CountRows() const;
    virtual int16_t CountColumns() const;
    virtual void GetNumberFormat(int16_t& decimals, bool& groupDigits);
    // Row 0 stands for the Total and Cumul lines.
    virtual void GetCellNumberFormat(int16_t row, int16_t column, int16_t& decimals, bool& groupDigits);

    // Reading protocol: the requests of one line are bracketed by its Prepare and Release.
    virtual void PrepareRow(int16_t row);
    virtual void ReleaseRow(int16_t row);
    virtual Str255& GetCellText(int16_t row, int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                                int16_t& style, uint8_t& alignment);
    virtual double GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                uint8_t& alignment);
    virtual void PrepareTotals();
    virtual void ReleaseTotals();
    virtual Str255& GetTotalText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                                 int16_t& style, uint8_t& alignment);
    virtual double GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                 uint8_t& alignment);
    virtual void PrepareCumuls();
    virtual void ReleaseCumuls();
    virtual Str255& GetCumulText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                                 int16_t& style, uint8_t& alignment);
    virtual double GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                 uint8_t& alignment);
    virtual Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color);
    // The first character of the kind's title, 0 when it has none.
    virtual uint8_t HasValueKindTitle(int16_t kind, CPRGBColor& color);
    virtual bool IsCellMarked(int16_t row, int16_t column);

    // Compute hooks of a report table.
    virtual void BeginCompute();
    virtual void EndCompute();
    virtual void BeginComputeRow(int16_t row);
    virtual void EndComputeRow(int16_t row);
    virtual double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                    int16_t& style, uint8_t& alignment);
    virtual void BeginComputeTotals();
    virtual void EndComputeTotals();
    virtual void ComputeTotalText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                                  int16_t& style, uint8_t& alignment);
    virtual double ComputeTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                     uint8_t& alignment);
    virtual void BeginComputeCumuls();
    virtual void EndComputeCumuls();
    virtual void ComputeCumulText(int16_t column, int16_t kind, Str255& text, CPRGBColor& color,
                                  int16_t& style, uint8_t& alignment);
    virtual double ComputeCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                     uint8_t& alignment);
    virtual int32_t OpenRowLine(int16_t row);
    virtual int32_t OpenColumnLine(int16_t column);
    // The detail object of a cell (not owned by the caller's view), null when it has none.
    virtual void* GetCellDetail(int16_t row, int16_t column, int16_t kind);

    // Change operations: the buffer is brought up to date before the message goes out.
    virtual void HeaderLinesChanged(CPTableHeader* header);
    virtual void HeaderRecordsChanged(CPTableHeader* header);
    virtual void CellChanged(const TableCellAddress& cell);
    virtual void TableChanged();
    // Marks the buffer stale; the next Prepare refills it.
    virtual void Invalidate();
    // Marks one data row's values stale: the next read refills that row and the Total and Cumul
    // lines, the other rows kept. The views are told at the first row marked since the last
    // refill; without a buffer or outside the data rows, the same as Invalidate.
    void InvalidateRow(int16_t row);

    virtual bool PrepareBuffer(int16_t& rowCount, bool& rowsHaveTotal, bool& rowsHaveCumul, int16_t& dataRows,
                               int16_t& columnCount, bool& columnsHaveTotal, bool& columnsHaveCumul,
                               int16_t& dataColumns);
    virtual void ComputeTotalsAndCumuls(int16_t dataRows, bool rowsHaveTotal, bool rowsHaveCumul,
                                        int16_t dataColumns, bool columnsHaveTotal, bool columnsHaveCumul);
    virtual void RebuildBuffer();
    virtual void RebuildRow(int16_t row);
    virtual void RebuildColumn(int16_t column);
    virtual void RebuildCell(const TableCellAddress& cell);

    bool IsBufferValid() const { return mBufferValid; }

private:
    struct Grid {
        int16_t rowCount, dataRows, columnCount, dataColumns;
        bool rowsHaveTotal, rowsHaveCumul, columnsHaveTotal, columnsHaveCumul;
    };
    bool PrepareGrid(Grid& grid);
    void ComputeCells(int16_t row, int16_t firstColumn, int16_t lastColumn, int16_t kinds);
    void FinishPartialFill(const Grid& grid);
    void EnsureBufferValid();
    void RefillStaleRows();
    Str255& FormatValue(double value, int16_t row, int16_t column, Str255& text, uint8_t& alignment);
    void FormatNonZero(double value, int16_t column, Str255& text, uint8_t& alignment);
    template <typename Compute, typename Read> double BufferedOr(Compute compute, Read read);
    void BroadcastHeaderChange(CPTableHeader* header, int32_t rowsMessage, int32_t columnsMessage);

    CPTableHeader* mRowsHeader = nullptr;
    CPTableHeader* mColumnsHeader = nullptr;
    CPTableBuffer* mBuffer = nullptr;
    bool mBufferValid = false;
    std::vector<int16_t> mStaleRows; // of a valid buffer, in the order marked
    // The data cells read for the Total and Cumul lines, kept for the next refill.
    std::vector<double> mTotalsCells;
};
