#pragma once
// The owner-drawn list box of a dialog, reached by its control id: rows from 0 of one height,
// each with a Windows-1252 text and an int32 item data, a selection of any rows, a top row,
// and rows drawn by a hook through the drawing device. Points and rectangles are in the list's
// own coordinates. Built by the dialog's list items for their lifetime.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QListWidget;
class QObject;

namespace port::gui {

class DialogWindow;

class DialogListBox {
public:
    DialogListBox(DialogWindow* window, int32_t id);
    ~DialogListBox();
    DialogListBox(const DialogListBox&) = delete;
    DialogListBox& operator=(const DialogListBox&) = delete;

    // False when the dialog has no list box of that id; every operation then does nothing.
    bool IsValid() const { return mList != nullptr; }
    uint32_t Style() const { return mStyle; }

    int32_t Count() const;
    // Before `row`; -1 or past the end appends. Answers the new row's index.
    int32_t Insert(int32_t row, std::string_view text);
    void Delete(int32_t row);
    std::string Text(int32_t row) const;
    void SetItemData(int32_t row, int32_t value);
    int32_t ItemData(int32_t row) const;

    bool IsSelected(int32_t row) const;
    void SetSelected(int32_t row, bool selected);
    void ClearSelection();
    // The row of the keyboard caret, without changing the selection; -1 for none.
    void SetCaret(int32_t row);
    int32_t Caret() const;

    int32_t TopRow() const;
    void SetTopRow(int32_t row);
    int32_t RowHeight() const { return mRowHeight; }
    void SetRowHeight(int32_t height);
    // Rows that fit in the list.
    int32_t VisibleRows() const;
    // The row nearest the point (clamped to the rows) and whether the point lies on it.
    bool RowAt(int32_t h, int32_t v, int32_t& row) const;
    bool RowRect(int32_t row, DeviceRect& rect) const;
    // The list's area, at the origin.
    DeviceRect Bounds() const;

    // Suspends or resumes the list's painting.
    void SetRedraw(bool redraw);
    void Repaint();
    void Invalidate();
    void TakeFocus();

    // Draws one row on the device, in list coordinates; none leaves the platform's drawing.
    using DrawHook =
        std::function<void(DrawContext& context, int32_t row, const DeviceRect& rect, bool selected)>;
    void SetDrawHook(DrawHook hook);
    // Called with the mouse point while the left button moves over the list.
    void SetMouseMoveHook(std::function<void(int32_t h, int32_t v)> hook);
    // Called after the user scrolled with the scroll bar: the platform's scroll code (0 line up,
    // 1 line down, 2 page up, 3 page down, 5 thumb track, 6 top, 7 bottom) and the top row.
    void SetScrollHook(std::function<void(int32_t code, int32_t position)> hook);

private:
    class RowDelegate;
    class MoveFilter;

    QListWidget* mList = nullptr;
    uint32_t mStyle = 0;
    int32_t mRowHeight = 13;
    RowDelegate* mDelegate = nullptr;
    MoveFilter* mMoveFilter = nullptr;
    // Owns the connection of the scroll bar: deleting it disconnects.
    QObject* mScrollContext = nullptr;
};

} // namespace port::gui
