/*
 * Copies one table line into one graph series and opens the detail behind its values. Construction
 * claims the next series number and fills it at once. The line may be a row or a column of the
 * table; comparing headers tells which, and the cell coordinates are swapped to suit.
 */
#include "ui/views/CPTableGraphSerie.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableView.h"

CPTableGraphSerie::CPTableGraphSerie(CPGraph* graph, CPTableView* view, CPTableHeader* lineHeader,
                                     CPTableHeader* categoryHeader, int16_t line, int16_t kind)
    : mView(view), mGraph(graph), mTable(view->GetTable()), mLineHeader(lineHeader),
      mCategoryHeader(categoryHeader), mLine(line), mKind(kind), mIndex(int16_t(graph->GetSeriesCount() + 1))
{
    mGraph->SetSeriesCount(mIndex);
    Fill();
}

void CPTableGraphSerie::Fill()
{
    const auto count = int16_t(mCategoryHeader->CountItems());
    CPRGBColor color;
    Str255 title;
    int16_t style = 0;
    mLineHeader->GetLineKindTitle(mLine, mKind, title, style, color);
    mGraph->ClearSeriesValues(mIndex);
    mGraph->SetSeriesInfo(mIndex, title, color);
    uint8_t alignment = 0;
    const bool lineIsRow = mLineHeader == mTable->GetRowsHeader();
    // Cells are read between PrepareRow and ReleaseRow. A row line needs one pair around the loop;
    // a column line meets a different row at each category and needs a pair per step.
    if (lineIsRow)
        mTable->PrepareRow(mLine);
    for (int16_t c = 1; c <= count; ++c) {
        // Starts from the series colour again, so a colour set by one cell does not carry over to
        // the next.
        CPRGBColor valueColor = color;
        const int16_t row = lineIsRow ? mLine : c;
        const int16_t column = lineIsRow ? c : mLine;
        if (!lineIsRow)
            mTable->PrepareRow(row);
        const double value = mTable->GetCellValue(row, column, mKind, valueColor, style, alignment);
        mGraph->SetValue(mIndex, c, value, valueColor);
        if (!lineIsRow)
            mTable->ReleaseRow(row);
    }
    if (lineIsRow)
        mTable->ReleaseRow(mLine);
}

void CPTableGraphSerie::OpenDetail(int16_t category)
{
    const bool lineIsRow = mLineHeader == mTable->GetRowsHeader();
    void* detail = lineIsRow ? mTable->GetCellDetail(mLine, category, mKind)
                             : mTable->GetCellDetail(category, mLine, mKind);
    if (detail != nullptr)
        mView->CellOpened(detail);
}
