#pragma once
// A list shown in an owner-drawn list control: rows of one height with a multiple selection,
// keyboard and mouse handling, scrolling, printing of the rows on pages, row drags carrying a
// 'Self' flavour and Select All. The control holds only the row count; rows are drawn on
// demand by DrawRow, which subclasses fill in. Rows count from 1, positions from 0.

#include "foundation/CPCommandHandler.h"
#include "port/gui/OwnerDrawnList.h"
#include "ui/views/CPDraggable.h"
#include "ui/views/CPDroppable.h"
#include "ui/views/CPList.h"
#include "ui/views/CPPane.h"

#include <memory>
#include <vector>


class CPListView : public CPList,
                   public CPPane,
                   public CPCommandHandler,
                   public CPDraggable,
                   public CPDroppable,
                   protected port::gui::OwnerDrawnListHandler {
public:
    static constexpr int16_t kScreenRowHeight = 12;
    static constexpr int16_t kPrintRowHeight = 14;

    CPListView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame, uint32_t controlId,
               int32_t extra = 0);
    ~CPListView() override;

    // The row count lives in the control.
    int32_t GetRowCount() override;
    int32_t SetRowCount(int32_t n) override;
    void Clear() override;
    bool Suspend() override;
    bool Resume() override;
    int32_t InsertRows(int32_t count, int32_t position) override;
    int32_t DeleteRows(int32_t count, int32_t position) override;
    void RowChanged(int32_t row) override;
    void RefreshAll() override;
    // Changes with every change of the rows, their content, order or height: every call that
    // tells the list so (rows set, inserted, deleted, changed, all refreshed, measured again, or
    // the pane redrawn now).
    uint32_t GetPrintedState() override { return mPrintedState; }
    void RefreshNow() override;
    // What the rows show changed in a way the list's own calls do not see (a sort, a new size).
    void PrintedStateChanged() { ++mPrintedState; }

    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    void WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t) override;
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    bool DragIsAcceptable(DragReference drag, int32_t item) override { return AcceptsDrag(drag, item); }
    bool ReceiveDrop(DragReference, int32_t, int32_t, int32_t, int32_t) override { return DragHook(); }
    void LeaveDropArea(DragReference, int32_t) override { mDropFeedback = false; }
    void AddItemFlavors(DragReference drag, int16_t item) override;
    void DrawDragOutline(DragReference drag, Rect rect, int32_t, int32_t, CPGraphicEnv& env) override;

    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    virtual int16_t GetRowHeight();
    // The control measures its rows again (after GetRowHeight changed) and redraws them.
    void RowHeightChanged();
    virtual void SelectRow(int32_t position, bool selected);
    virtual void SelectOnly(int32_t position);
    virtual void SelectAll(bool selected);
    virtual bool IsRowSelected(int32_t position);
    virtual void ScrollToSelection();
    virtual void SelectionChanged() {}
    virtual int32_t GetFirstVisibleRow();
    virtual int32_t GetLastVisibleRow();
    virtual void SetRedraw(bool on);
    virtual void SetSeparatorLines(bool on);
    virtual bool HasSeparatorLines() { return mSeparatorLines; }
    virtual void SetFullRowSelection(bool on);
    virtual bool HasFullRowSelection() { return mFullRowSelection; }
    virtual void SetRowSymbol(int32_t symbol) { mRowSymbol = symbol; }
    virtual void BeginDraw() {}
    virtual void EndDraw() {}
    virtual void EraseArea(CPGraphicEnv& env, const Rect& rect);
    virtual void DrawRowBackground(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected);
    virtual void DrawRow(CPGraphicEnv&, int32_t /*row*/, const Rect&, bool /*selected*/) {}
    virtual void DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected);
    virtual void RefreshRows(int32_t);
    virtual bool HasSelection();
    virtual bool HasSingleSelection();
    virtual bool GetFirstSelected(int32_t& position);
    virtual bool GetNextSelected(int32_t& position);
    virtual void CollectSelection(std::vector<int32_t>& positions);
    virtual Rect& GetRowRect(int32_t row, Rect& rect);
    virtual void ClickRow(int32_t /*position*/, Point /*where*/, bool /*doubleClick*/, int32_t /*flags*/) {}
    virtual void RightClickRow(int32_t /*position*/, Point /*where*/) {}
    virtual void MoveSelectedRowsTo(int32_t target);
    virtual void ScrollToTop();
    virtual void ScrollToEnd();
    virtual void ScrollToOffset(int32_t n);
    virtual void SetDragSelectionAsOne(bool on) { mDragSelectionAsOne = on; }
    virtual void SetDragOption2(bool on) { mDragOption2 = on; }
    using CPDroppable::CountDragItems;
    virtual int32_t CountDragItems();
    virtual void AddRowDragData(DragReference drag, int16_t item, int32_t position);
    virtual void AddSelectionDragData(DragReference drag, int16_t item,
                                      const std::vector<int32_t>& positions);
    virtual void FrameDragRect(CPGraphicEnv& env, const Rect& rect);
    virtual void Beep();
    virtual int16_t RowsPerPage(int16_t top, int16_t bottom);
    virtual int32_t FirstRowOfPage(int16_t page);
    virtual int32_t LastRowOfPage(int16_t page, int16_t top, int16_t bottom, int32_t first);
    virtual void PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page);
    // Only rows dragged from this very list are taken, and only while rows may be reordered.
    virtual bool AcceptsDrag(DragReference drag, int32_t item);
    virtual bool DragHook() { return false; }

    // The identity this list gives its 'Self' flavour: a number of its own, never an address.
    uint32_t GetObjectId() const { return mObjectId; }
    int32_t GetRowSymbol() const { return mRowSymbol; }
    port::gui::OwnerDrawnList& GetControl() { return *mControl; }
    // Paints the visible rows into the control's image now (tests, benchmarks).
    void PaintNow();

protected:
    int32_t ItemHeight() override { return GetRowHeight(); }
    void DrawItem(port::gui::DrawContext& context, int32_t position, const port::gui::DeviceRect& rect,
                  bool selected, bool whole) override;
    void ItemPressed(int32_t button, bool doubleClick, int32_t position, int32_t x, int32_t y) override;
    void KeyHandled(uint8_t key, bool selectionMoved) override;
    bool Wheel(int32_t delta, uint16_t modifiers) override;
    void Char(uint8_t character, int32_t keyData) override;
    void FocusChanged(bool gained) override;
    void Resized(int32_t width, int32_t height) override;
    void CursorOver(int32_t x, int32_t y) override;

    // A line along the bottom pixel row in the button-face colour, then black again.
    void DrawSeparator(CPGraphicEnv& env, const Rect& rect, int16_t right);

    std::unique_ptr<port::gui::OwnerDrawnList> mControl;
    int32_t mNextPrintRow = 0;
    bool mSeparatorLines = false;
    bool mFullRowSelection = true;
    int32_t mRowSymbol = 0;
    bool mDragSelectionAsOne = false;
    bool mDragOption2 = true;
    bool mDropFeedback = false;
    uint32_t mObjectId;
    uint32_t mPrintedState = 0;
};
