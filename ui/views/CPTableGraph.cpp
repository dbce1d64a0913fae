/*
 * Turns the table lines selected in a view into graph series and keeps them up to date. The
 * selection is read into a list of followed lines, and later messages from the table or the view
 * rebuild the series from that list, not from the selection. Series objects are created line by
 * line and, within a line, kind by kind, so an object's position in the array equals its series
 * number in the graph; opening a value relies on this.
 */
#include "ui/views/CPTableGraph.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableGraphSerie.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

CPTableGraph::CPTableGraph(CPTableView* view) : CPGraph(0), mView(view), mTable(view->GetTable())
{
    CPTableSelection* selection = view->GetSelection();
    mSelectionKind = selection != nullptr ? selection->GetKind() : CPTableSelection::kKindNone;
    // The series follow the lines selected as whole rows or whole columns of the view.
    const uint8_t wholeLines = view->GetFirstHeaderOrientation() == kRowHeaderOrientation
                                   ? CPTableSelection::kKindRows
                                   : CPTableSelection::kKindColumns;
    // Any other kind of selection, a missing one included, takes the columns as lines and the rows
    // as categories.
    const bool rowsAreLines = mSelectionKind == wholeLines;
    mLineHeader = rowsAreLines ? mTable->GetRowsHeader() : mTable->GetColumnsHeader();
    mCategoryHeader = rowsAreLines ? mTable->GetColumnsHeader() : mTable->GetRowsHeader();
    FollowSelection(selection);
}

CPTableGraph::~CPTableGraph()
{
    RemoveAllSeries();
    DeleteSeriesObjects();
}

// The array holds plain pointers that the graph owns. Each leaves the array before its delete, so
// no freed object stays reachable there; positions start at 1.
void CPTableGraph::DeleteSeriesObjects()
{
    while (mSeriesObjects.GetCount() > 0) {
        auto* serie = static_cast<CPTableGraphSerie*>(mSeriesObjects.GetObjectAt(1));
        mSeriesObjects.RemoveObjectAt(1);
        delete serie;
    }
}

void CPTableGraph::FollowSelection(CPTableSelection* selection)
{
    const uint32_t count = selection != nullptr ? selection->GetCount() : 0;
    for (uint32_t i = 1; i <= count; ++i) {
        CPTableSelectionItem item;
        selection->GetItem(i, item);
        const int16_t line = item.GetLine(mSelectionKind);
        TableGraphLine followed;
        if (line > mLineHeader->CountItems()) {
            followed.value = line;
        } else {
            followed.isRecordId = 1;
            followed.value = mLineHeader->GetLineId(line);
        }
        mFollowedLines.AppendItem(followed);
    }
    UpdateCategories();
    UpdateSeries();
    mTable->AddListener(this);
    // The number of value kinds shown is the view's: follow it too.
    mView->AddListener(this);
}

void CPTableGraph::UpdateCategories()
{
    int16_t count = mCategoryHeader->GetLineCount();
    // Total and Cumul are not categories: 12 data lines with both make 14 lines, and 14 - 1 - 1 =
    // 12.
    count = int16_t(count - (mCategoryHeader->HasTotal() ? 1 : 0) - (mCategoryHeader->HasCumul() ? 1 : 0));
    for (int16_t c = 1; c <= count; ++c) {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color;
        mCategoryHeader->GetLineTitle(c, title, style, color);
        SetCategoryLabel(c, title);
    }
}

void CPTableGraph::UpdateSeries()
{
    // The count must drop to 0 before new series are made, since each takes GetSeriesCount() + 1
    // as its number.
    SetSeriesCount(0);
    DeleteSeriesObjects();
    // Start the category count afresh so that a header grown shorter is recounted.
    ClearValues();
    const int16_t kinds = mView->GetLinesPerRow();
    for (uint32_t i = 1; i <= mFollowedLines.GetCount(); ++i) {
        const TableGraphLine followed = mFollowedLines.GetItem(i);
        // Ids are looked up again on each rebuild, so the series finds its record's current line.
        const int16_t line = followed.isRecordId ? mLineHeader->FindLineOfId(followed.value) : followed.value;
        // Two lines with three kinds give series 1 to 3 for the first line and 4 to 6 for the
        // second.
        for (int16_t kind = 1; kind <= kinds; ++kind)
            mSeriesObjects.AddObject(
                new CPTableGraphSerie(this, mView, mLineHeader, mCategoryHeader, line, kind));
    }
}

void CPTableGraph::OpenValue(int16_t series, int16_t category)
{
    if (series < 1 || uint32_t(series) > mSeriesObjects.GetCount())
        return;
    static_cast<CPTableGraphSerie*>(mSeriesObjects.GetObjectAt(uint32_t(series)))->OpenDetail(category);
}

void CPTableGraph::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*)
{
    if (messageClass == kMsgClassTable && sender == mTable) {
        // Lines redefined or records renamed: relabel and recount the categories too.
        if (message == kMsgTableRowLinesChanged || message == kMsgTableColumnLinesChanged ||
            message == kMsgTableRowRecordsChanged || message == kMsgTableColumnRecordsChanged) {
            UpdateCategories();
            UpdateSeries();
        } else if (message == kMsgTableCellChanged || message == kMsgTableChanged) {
            // Even a single changed cell rebuilds all series; the category labels are kept.
            UpdateSeries();
        }
    } else if (messageClass == kMsgClassTableView && sender == static_cast<CPBroadcaster*>(mView) &&
               message == kMsgTableViewLinesPerRow) {
        UpdateSeries();
    }
}
