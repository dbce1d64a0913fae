#pragma once
// The body of a table view: every cell with its values, one strip per value kind shown, the
// grid, the frame and separators, note marks and the selection frame. Cells are selected by
// pressing and dragging, give their menu on a right or long press and open their detail on a
// double click. Scrolling it scrolls both headers along.
//
// Sizes are uniform, so offsets and totals are products and only the visible cells are
// visited. It draws relative to its visible area, in 16-bit coordinates however long the
// table is.

#include "foundation/CPListener.h"
#include "ui/views/CPScrollingView.h"

#include <cstdint>

class CPMenu;
class CPTable;
class CPTableHeader;
class CPTableView;

class CPTableCellsView : public CPScrollingView, public CPListener {
public:
    CPTableCellsView(CPTable* table, CPTableView* tableView, port::gui::ViewWindow* parent,
                     const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPTableCellsView() override;

    virtual int16_t GetRowCount() const;
    virtual int16_t GetColumnCount() const;
    virtual int16_t GetLinesPerRow() const;
    virtual int32_t GetTotalHeight() const;
    virtual int32_t GetTotalWidth() const;
    virtual int16_t GetRowHeight(int16_t row) const;
    virtual int16_t GetColumnWidth(int16_t column) const;
    virtual bool HasColumnSeparator(int16_t column) const;
    virtual bool HasRowSeparator(int16_t row) const;
    virtual int16_t ClickCell(Point where, int16_t column, int16_t row, int16_t kind, int16_t count);
    virtual int16_t PopUpCellMenu(int16_t column, int16_t row, Point where);
    virtual void ResetTracking();
    virtual bool GetCellTextAt(Point where, int16_t column, int16_t row, Str255& text, Rect& area);
    virtual bool GetCellName(Point where, int16_t column, int16_t row, Str255& text, Rect& area,
                             int32_t extra);
    virtual int32_t OpenCell(int16_t column, int16_t row, int16_t kind);
    virtual int16_t AppendCellMenuItems(CPMenu& menu, int16_t column, int16_t row);
    virtual void DoCellMenuItem(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t index, int16_t column,
                                int16_t row);
    virtual void BeginLine(CPTableHeader* rowsHeader, int16_t row);
    virtual void EndLine(CPTableHeader* rowsHeader, int16_t row);
    virtual void RedrawCell(CPGraphicEnv& env, int16_t column, int16_t row, bool selected);
    virtual void DrawCellValues(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                                const Rect& cell, bool colour);
    virtual void DrawCell(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                          int16_t kind, const Rect& strip, bool colour);
    virtual bool IsCellMarked(CPTableHeader* rowsHeader, int16_t row, int16_t column);
    virtual void GetLargestCellSize(int16_t& width, int16_t& height);
    virtual void MeasureCell(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                             int16_t& width, int16_t& height);
    virtual void MeasureCellValue(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                                  int16_t kind, int16_t& width, int16_t& height);
    virtual bool TrackDrag(Point where, int16_t column, int16_t row, bool& started);
    void DrawDragOutline(DragReference drag, Rect rect, int32_t, int32_t, CPGraphicEnv& env) override;
    virtual void DragStarted() {}
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool GetTextAtEx(Point where, Str255& text, Rect& area, int32_t extra) override;
    void AddItemFlavors(DragReference drag, int16_t item) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool PaintsEveryPixel() override;
    CPScrollerView* GetScroller() override;
    void ScrolledTo(int32_t h, int32_t v, bool redraw) override;
    void ScrolledBy(int32_t dh, int32_t dv, bool redraw) override;
    // Drawing coordinates are relative to the visible area (see the class comment).
    void GetDrawingOrigin(int32_t& h, int32_t& v) override { h = v = 0; }
    void GetScrollOrigin(int16_t& h, int16_t& v) override { h = v = 0; }
    void GetScrollOriginLong(int32_t& h, int32_t& v) override { h = v = 0; }

    CPTable* GetTable() const { return mTable; }
    int16_t GetLastTrackedColumn() const { return mLastColumn; }
    int16_t GetLastTrackedRow() const { return mLastRow; }

private:
    // The view's column and row under a drawing point, with no lower bound.
    bool FindCell(Point where, int16_t& column, int16_t& row) const;
    // The table's row and column of a view cell, after any swap.
    void TableCellOf(int16_t column, int16_t row, int16_t& tableRow, int16_t& tableColumn) const;
    void DrawNoteMark(CPGraphicEnv& env, const Rect& cell);

    CPTable* mTable;
    CPTableView* mTableView;
    int16_t mLastColumn = 0;
    int16_t mLastRow = 0;
};
