#pragma once
// The item of an owner-drawn list box: rows of one height numbered from 0, single or extended
// selection, its own keyboard handling, optional check boxes in front of the rows, optional
// grips by which the selected rows are dragged to a new place, and a double click that may end
// the dialog. Subclasses draw the rows (DrawRow) and keep their data.

#include "foundation/Point.h"
#include "ui/dialogs/CPDialogItem.h"

#include <cstdint>
#include <memory>

struct CPGraphicEnv;
class CPDialogListItem;
namespace port::gui {
class DialogListBox;
class DrawContext;
} // namespace port::gui

// Holds the dialog's list box for the item's life: draws its rows through the item, and turns
// the mouse into the item's selection, clicks, double clicks and row drags.
class MFCListPatcher {
public:
    explicit MFCListPatcher(CPDialogListItem* item);
    ~MFCListPatcher();
    MFCListPatcher(const MFCListPatcher&) = delete;
    MFCListPatcher& operator=(const MFCListPatcher&) = delete;

    bool IsSubclassed() const;
    port::gui::DialogListBox& Control() { return *mControl; }
    const port::gui::DialogListBox& Control() const { return *mControl; }

    void OnLButtonDown(uint16_t flags, int16_t h, int16_t v);
    void OnLButtonUp(int16_t h, int16_t v);
    void OnLButtonDblClk(int16_t h, int16_t v);
    bool IsDragging() const { return mDragging; }

private:
    void DrawItem(port::gui::DrawContext& context, int32_t row, const Rect& rect, bool selected);
    void StartDrag(int16_t row, int16_t h, int16_t v);
    void TrackDrag(int16_t h, int16_t v);
    void EndDrag(int16_t h, int16_t v);

    CPDialogListItem* mItem;
    std::unique_ptr<port::gui::DialogListBox> mControl;
    int16_t mAnchor = -1;
    // The row drag under way: the mark's row and side, and the first selected row.
    bool mDragging = false;
    int16_t mDragRow = 0;
    bool mDragBelow = false;
    int16_t mDragFirst = 0;
};

class CPDialogListItem : public CPDialogItem {
public:
    static constexpr int16_t kSingleSelection = 1;
    static constexpr int16_t kExtendedSelection = 2;
    static constexpr int16_t kGripWidth = 12;
    static constexpr int16_t kPageRows = 10;

    // The six values after the control id are taken and not used.
    CPDialogListItem(CPDialog* dialog, int32_t controlId, int32_t unused1 = 1, int32_t unused2 = 9,
                     int32_t unused3 = 0, int32_t unused4 = 0, int32_t unused5 = 0, int32_t unused6 = 0);
    ~CPDialogListItem() override;

    void OnKey(uint8_t key, int16_t modifiers) override;
    bool EndsDialog() override;
    void OnWheel(int32_t flags, bool vertical, int32_t lines, int32_t unused) override;
    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;

    virtual void ListPlaceholder() {}
    virtual void ClickRow(int16_t row);
    virtual bool DoubleClickRow(int16_t row);
    virtual void SetDoubleClickEnds(bool ends) { mDoubleClickEnds = ends; }
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void Refresh();
    virtual bool PointInList(Point point) const;
    virtual bool RowAtPoint(Point point, int16_t& row) const;
    virtual void SetMovableRows(bool movable) { mMovableRows = movable; }
    virtual bool HasMovableRows() const { return mMovableRows; }
    virtual void BeginRowMoves() {}
    virtual void EndRowMoves();
    virtual void MoveSelectedRowsTo(int16_t target);
    virtual void MoveRow(int16_t, int16_t) {}
    virtual void SetSelectionMode(int16_t mode);
    virtual int16_t GetSelectionMode() const { return mSelectionMode; }
    virtual bool IsRowSelected(int16_t row) const;
    virtual void SelectRow(int16_t row, bool selected);
    virtual void SelectOnlyRow(int16_t row);
    virtual void ShowSelection();
    virtual void DeselectAll();
    virtual void SelectAll();
    virtual bool GetFirstSelectedRow(int16_t& row) const;
    virtual bool GetNextSelectedRow(int16_t& row) const;
    virtual int16_t GetTopRow() const;
    virtual void ScrollBy(int16_t rows);
    virtual void ScrollTo(int16_t row);
    virtual int16_t CountRows() const;
    virtual int16_t AddRow(const void* bytes, int32_t length);
    virtual int16_t AddEmptyRows(int16_t count);
    virtual int16_t InsertRow(int16_t row, const void* bytes, int32_t length);
    virtual void DeleteRow(int16_t row);
    virtual void DeleteAllRows();
    virtual void SetRowData(int16_t row, const void* bytes, int32_t length);
    virtual int32_t GetRowData(int16_t row, void* buffer, int32_t maxLength) const;
    virtual void SetRowHeight(int16_t height);
    virtual int16_t GetRowHeight() const;
    virtual void SetCheckBoxes(bool checkBoxes) { mCheckBoxes = checkBoxes; }
    virtual bool HasCheckBoxes() const { return mCheckBoxes; }
    virtual void SetRowChecked(int16_t, bool) {}
    virtual bool IsRowChecked(int16_t) const { return false; }
    virtual void DrawCheckBox(CPGraphicEnv& env, int16_t row, Rect& rect, bool checked);
    virtual void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected);
    virtual void DrawRowWithGrip(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected);
    virtual void HighlightRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected);
    virtual void DrawInsertionMark(CPGraphicEnv& env, int16_t row, bool below, bool show, Point point);
    virtual void AfterMouseDown(uint16_t, int16_t, int16_t) {}
    virtual void AfterScroll(int32_t, int32_t, int32_t) {}

    // The list's bounds at the origin.
    Rect GetListBounds() const;
    bool GetRowRect(int16_t row, Rect& rect) const;
    bool IsExtendedStyle() const;
    bool WasDoubleClicked() const { return mDoubleClicked; }

protected:
    port::gui::DialogListBox& Control() { return mPatcher.Control(); }
    const port::gui::DialogListBox& Control() const { return mPatcher.Control(); }

private:
    friend class MFCListPatcher;

    bool mMovableRows = false;
    bool mDoubleClickEnds = false;
    bool mCheckBoxes = false;
    MFCListPatcher mPatcher;
    int16_t mSelectionMode = kSingleSelection;
    bool mDoubleClicked = false;
};
