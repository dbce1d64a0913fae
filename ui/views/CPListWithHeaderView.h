#pragma once
// A list whose rows are drawn cell by cell in the columns of a header above it: each visible
// column becomes a cell of every row, with the column's alignment and truncation, optional
// grid lines, cell click hooks, printing fitted to the page and rows written as text.

#include "ui/views/CPListView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CPFormattedStream;
class ScreenMeasuringEnv;
class CPListHeaderView;
class Str255;

class CPListWithHeaderView : public CPListView {
public:
    static constexpr int16_t kRowSymbolWidth = 12;
    // How much wider than its text a cell must be to show it whole (it draws in its width less
    // 10 pixels, and one to spare).
    static constexpr int16_t kCellTextRoom = 11;
    // What a printed row has beyond its text's ascent and descent: a unit above it, the two
    // units rows print lower, the row's line under it and a unit over it for the printer's
    // rounding.
    static constexpr int16_t kPrintRowRoom = 5;

    using CPListView::CPListView;

    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags) override;
    void RightClickRow(int32_t position, Point where) override;
    void PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page) override;
    // Counts the pages with a new print layout (MeasurePrintLines), which every door then draws.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The same count in steps, for a preview: the first page's rows measured and cut, then more
    // pages at each further call.
    bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    bool CountMorePages(int16_t& across, int16_t& down) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    void MoveBy(int16_t dh, int16_t dv, bool redraw) override;

    // On screen a row is at least as high as a line of its cells' text needs: above the lists'
    // default size, the size and 5 pixels. A printed row is at least PrintedTextRowHeight.
    int16_t GetRowHeight() override;
    // What a printed row needs for a line of its cells' text: the font's ascent and descent at
    // the cells' size, the row's line under the text and the two units rows print lower.
    int16_t PrintedTextRowHeight();
    // The printed row height of a list whose pages its owner cuts: the lists' printed height or
    // PrintedTextRowHeight, the larger.
    int16_t GetPrintRowHeight() { return std::max(kPrintRowHeight, PrintedTextRowHeight()); }
    // The size of the cells' text: the header's, unless the list keeps it elsewhere.
    virtual int16_t GetCellTextSize();

    virtual CPListHeaderView* GetHeaderView() = 0;
    virtual void SetGridLines(bool on);
    virtual bool HasGridLines() { return mGridLines; }
    // The visible cells of a row (from 1) as one line of delimited text.
    virtual void WriteRowText(int32_t row, CPFormattedStream& stream);
    virtual void WriteRows(const std::vector<int32_t>& rows, CPFormattedStream& stream);
    virtual void WriteSelectedRows(CPFormattedStream& stream);
    virtual void PrepareRowStyle(CPGraphicEnv& env, int32_t row);
    virtual Str255& GetCellText(int32_t row, int16_t columnId, Str255& text);
    // The text a cell prints: its cell text, unless the list draws the cell blank on paper.
    virtual Str255& GetPrintCellText(int32_t row, int16_t columnId, Str255& text)
    {
        return GetCellText(row, columnId, text);
    }
    virtual void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                          bool selected);
    virtual void DrawCellSelection(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell);
    virtual void ClickCell(int32_t /*position*/, int16_t /*columnId*/, Point /*where*/, bool /*doubleClick*/,
                           int32_t /*flags*/)
    {
    }
    virtual void RightClickCell(int32_t /*position*/, int16_t /*columnId*/, Point /*where*/) {}
    virtual void DrawGridLines(CPGraphicEnv& env, const Rect& rect);
    // The printed columns of a page of that width: those of the print layout its pages were
    // counted with (MeasurePrintLines), which every door prints (the print, the preview, a
    // module's own print); a list drawn on paper without a count is fitted in `env` from the
    // texts of rows `firstRow` to `lastRow`. Every page of a printout takes the same widths until
    // ClearPrintColumns. A printable whose rows are its own calls this first with them.
    void EnsurePrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow, int32_t lastRow);
    void ClearPrintColumns();
    // The print layout of rows `firstRow` to `lastRow` on a page of that width: the columns
    // fitted (EnsurePrintColumns) and the lines each row prints on at those widths, as the
    // screen's fonts measure them: a text wider than its column wraps at its words. Pages are cut
    // with these heights and every door draws them: a printed cell draws the lines counted here,
    // each whole. Kept until the next measure or ClearPrintLines.
    void MeasurePrintLines(int16_t pageWidth, int32_t firstRow, int32_t lastRow);
    // The same layout with no row measured yet: the rows' lines are measured as the pages are
    // cut (PrintedRowHeight, LastRowFitting), so that a preview's first page is laid out at the
    // cost of its own rows and the fit.
    void StartPrintLines(int16_t pageWidth, int32_t firstRow, int32_t lastRow);
    void ClearPrintLines();
    // The height a row prints in: `base` (a row of one line) and a line more for each further
    // line of its wrapped texts.
    int16_t PrintedRowHeight(int32_t row, int16_t base);
    // The last row from `first` (at most `last`) whose rows fit `room` at their printed heights;
    // at least `first`, so that every page takes a row.
    int32_t LastRowFitting(int32_t first, int32_t last, int32_t room, int16_t base);
    // Readies a row for GetCellText (a list that reads its rows into a buffer); false for a row
    // with no cells.
    virtual bool LoadCellRow(int32_t /*row*/) { return true; }

protected:
    // The part of a printed page's rows band that whole rows fill: its frame and grid lines end
    // there, with no sliver of an empty row under them.
    Rect PrintedRowsRect(const Rect& pageRect);
    // The screen row height of a list whose own height is `own` at its cells' text size.
    int16_t ScreenRowHeight(int16_t own);

    struct ColumnLayout {
        int16_t id = 0;
        int16_t width = 0;
        uint16_t flags = 0;
    };
    // The visible columns of the header, in order.
    std::vector<ColumnLayout> VisibleColumns();
    void ReadVisibleColumns(std::vector<ColumnLayout>& columns);
    // The visible columns: those read once for the row being drawn (its cells and grid lines),
    // else read into `own`.
    const std::vector<ColumnLayout>& RowColumns(std::vector<ColumnLayout>& own);
    // Whether the first visible cell is narrower than its title (a row symbol takes the room).
    bool HasRowSymbolRoom();
    // Walks the visible cells of a row, as drawn.
    template <typename Visit> void ForEachCell(const Rect& rect, Visit visit);

    // Draws rows `first` to `last` from the page's top, each at its printed height over `base`.
    void PrintRowsAtHeights(CPGraphicEnv& env, const Rect& pageRect, int32_t first, int32_t last,
                            int16_t base);

    bool mGridLines = false;

private:
    std::vector<ColumnLayout> mRowColumns;
    bool mDrawingRow = false;
    // The lines of each measured printed row (from mPrintLinesFirst), the height of a further
    // line, the first row of each page the list cuts itself, and where the last page's rows end.
    std::vector<uint8_t> mPrintLines;
    int32_t mPrintLinesFirst = 1;
    // The last row measured so far.
    int32_t mPrintLinesMeasured = 0;
    // The page cutting a stepwise count goes on with: the room and row height of its pages and
    // the first row of the next page.
    int32_t mCutRoom = 0;
    int16_t mCutBase = 0;
    int32_t mCutNext = 1;
    // Measures the lines of the rows up to `row` (at most the layout's last).
    void MeasurePrintLinesTo(int32_t row);
    // Cuts pages from mCutNext until `rows` more rows have pages; true once every row has one.
    bool CutMorePages(int32_t rows);
    int16_t mPrintLineHeight = 0;
    std::vector<int32_t> mPrintPageStarts;
    int32_t mPrintedRowsBottom = -1;
    // The screen's measure the print layout was made in, and the room each wrapping column's
    // lines were counted in; drawn cells wrap in them.
    struct PrintRoom {
        int16_t id, room, lines;
    };
    // Shared, not unique: the inherited constructors are made where the type is incomplete.
    std::shared_ptr<ScreenMeasuringEnv> mPrintMeasure;
    std::vector<PrintRoom> mPrintRooms;
    uint8_t PrintLinesOf(int32_t row) const;
    // The lines a printed text of the column takes, as the layout counted them.
    std::vector<std::string> PrintedLinesOf(const CPGraphicEnv& env, int16_t columnId, const Str255& text,
                                            uint8_t lines);
    // Each column as wide as its widest text needs (at least its minimum), the stretching ones
    // (the label) sharing what the others leave (docs/ui-views.md); with `lines` the texts wrap,
    // and the free columns share the room for the fewest printed lines.
    void FitPrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow, int32_t lastRow,
                         bool lines = false);
    // The rows of one printed page and the page's frame, with the header already fitted.
    void DrawListPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect);
};
