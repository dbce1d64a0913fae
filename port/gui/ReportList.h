#pragma once
// An owner-drawn list in report view, in place of a control of a dialog window: columns with a
// caption, a width and an alignment, rows of cell texts with an optional image per cell and
// an item datum, a header that hosts drop-down lists and captions of its own, and the events
// of a pen (down, tap), keys, typed characters and header clicks for its handler. The handler
// paints the background and the cells; what it leaves is drawn plainly. Columns keep their
// widths: the header cannot be dragged. The rows scroll by the keys, a vertical scroll bar shown
// while they do not fit, the wheel and a drag of the pen; a tap reaches the handler only when the
// pen left the row it went down on with the list unmoved, so it acts on the row drawn there.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace port::gui {

class DialogWindow;
class OffscreenImage;

constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 1;
constexpr int32_t kAlignCenter = 2;

// The width of the vertical scroll bar (shown while the rows do not fit).
constexpr int32_t kReportScrollBarWidth = 13;

// Row states.
constexpr uint32_t kRowFocused = 0x1;
constexpr uint32_t kRowSelected = 0x2;

struct ReportColumn {
    std::string caption;
    int32_t width = 0;
    int32_t format = kAlignLeft;
};

class ReportListHandler {
public:
    virtual ~ReportListHandler() = default;
    // Answers true when it painted the rows area's background.
    virtual bool EraseBackground(DrawContext& /*context*/, const DeviceRect& /*client*/) { return false; }
    // Answers true when it drew the cell (the list then skips it).
    virtual bool DrawCell(DrawContext& /*context*/, int32_t /*row*/, int32_t /*column*/,
                          const DeviceRect& /*cell*/)
    {
        return false;
    }
    virtual void PenDown(int32_t /*x*/, int32_t /*y*/) {}
    virtual void Tapped(int32_t /*x*/, int32_t /*y*/) {}
    // Answers true when it took the key (the list's own handling is then skipped).
    virtual bool KeyDown(uint16_t /*key*/, uint16_t /*modifiers*/) { return false; }
    virtual void Char(uint8_t /*character*/) {}
    virtual void FocusLost() {}
    virtual void HeaderItemClicked(int32_t /*column*/) {}
    virtual void HeaderChoice(int32_t /*boxId*/, int32_t /*index*/) {}
    virtual void HeaderCloseUp(int32_t /*boxId*/) {}
    // Every row was taken out: a row number kept from before names nothing any more.
    virtual void RowsReplaced() {}
};

class ReportList {
public:
    // Takes the place and size of the dialog's control `controlId` (which is hidden).
    ReportList(DialogWindow& dialog, int32_t controlId, ReportListHandler* handler);
    ~ReportList();
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    // Columns.
    void InsertColumn(int32_t index, const std::string& caption, int32_t width, int32_t format);
    int32_t ColumnCount() const { return int32_t(mColumns.size()); }
    void SetColumnWidth(int32_t index, int32_t width);
    void SetColumnCaption(int32_t index, const std::string& caption);
    const ReportColumn& Column(int32_t index) const { return mColumns[size_t(index)]; }

    // Rows.
    int32_t InsertItem(int32_t index, const std::string& text);
    void SetItemText(int32_t row, int32_t column, const std::string& text);
    std::string GetItemText(int32_t row, int32_t column) const;
    void SetItemImage(int32_t row, int32_t column, int32_t image);
    int32_t GetItemImage(int32_t row, int32_t column) const;
    void SetItemData(int32_t row, intptr_t data);
    intptr_t GetItemData(int32_t row) const;
    void DeleteAllItems();
    int32_t ItemCount() const { return int32_t(mRows.size()); }
    uint32_t GetItemState(int32_t row) const;
    void SetItemState(int32_t row, uint32_t mask, uint32_t state);
    void SetSelectionMark(int32_t row) { mSelectionMark = row; }
    int32_t SelectionMark() const { return mSelectionMark; }
    // Changes each time every row is taken out: a row number is good only for its generation.
    uint32_t RowsGeneration() const { return mGeneration; }

    // Geometry, in the list's coordinates: the header on top, then the rows.
    int32_t Width() const;
    int32_t Height() const;
    int32_t HeaderHeight() const { return mHeaderHeight; }
    int32_t RowHeight() const { return mRowHeight; }
    int32_t TopIndex() const { return mTop; }
    int32_t CountPerPage() const;
    // The row's bounding rectangle across every column.
    DeviceRect ItemRect(int32_t row) const;
    DeviceRect HeaderItemRect(int32_t column) const;
    int32_t HorizontalScroll() const { return mScrollX; }
    // The top row, held between 0 and the last top that leaves no page partly empty.
    void ScrollTo(int32_t topRow);
    void EnsureVisible(int32_t row);
    // Whether the rows do not fit: the scroll bar is shown over the list's right edge.
    bool NeedsScrollBar() const { return ItemCount() > CountPerPage(); }

    // Cell images: their size and how one is drawn (none: the list has no images).
    using ImagePainter = std::function<void(DrawContext& context, int32_t image, int32_t x, int32_t y)>;
    void SetImages(int32_t size, ImagePainter painter);
    bool HasImages() const { return bool(mImagePainter); }
    int32_t ImageSize() const { return mImageSize; }
    void DrawImage(DrawContext& context, int32_t image, int32_t x, int32_t y) const;
    // Whether a point of a row lies on the row's label rather than on its image.
    bool OnLabel(int32_t row, int32_t x) const;

    // Children of the header.
    void AddHeaderChoice(int32_t id, const DeviceRect& rect, const std::vector<std::string>& entries);
    void AddHeaderCaption(int32_t id, const DeviceRect& rect, bool bold);
    void MoveHeaderChild(int32_t id, const DeviceRect& rect);
    bool HasHeaderChild(int32_t id) const;
    DeviceRect HeaderChildRect(int32_t id) const;
    int32_t GetHeaderChoice(int32_t id) const;
    void SetHeaderChoice(int32_t id, int32_t index);
    std::vector<std::string> HeaderChoiceEntries(int32_t id) const;
    void SetHeaderCaption(int32_t id, const std::string& text);
    std::string GetHeaderCaption(int32_t id) const;
    // The width of a text in the caption's font.
    int32_t HeaderTextWidth(int32_t id, const std::string& text) const;

    // Takes the place of its control again (after the dialog was laid out from another template).
    void Relayout();

    // Drawing, timer and focus.
    void Repaint();
    void RedrawRow(int32_t row);
    bool Render(OffscreenImage& image) const;
    void StartTimer(int32_t milliseconds, std::function<void()> tick);
    void StopTimer();
    void TakeFocus();

    // As a person does them; also what the widget's own events call.
    void SendPenDown(int32_t x, int32_t y);
    void SendTap(int32_t x, int32_t y);
    void SendKey(uint16_t key, uint16_t modifiers = 0);
    void SendChar(uint8_t character);
    void SendHeaderClick(int32_t column);
    void SendHeaderChoice(int32_t id, int32_t index);
    void SendFocusLost();
    // Wheel turns (positive away from the person: the rows move down), three rows a notch.
    void SendWheel(int32_t notches);
    // The list's own handling of a key: Up, Down, Page up, Page down, Home and End move the
    // focused and selected row.
    void DefaultKeyDown(uint16_t key, uint16_t modifiers);

    // Paints into a drawing device the size of the list (the widget's paint and Render).
    void Paint(DrawContext& context);
    QWidget* Widget() const;

    struct Impl;

private:
    struct Row {
        std::vector<std::string> texts;
        std::vector<int32_t> images;
        intptr_t data = 0;
        uint32_t state = 0;
    };

    std::unique_ptr<Impl> mImpl;
    ReportListHandler* mHandler;
    std::vector<ReportColumn> mColumns;
    std::vector<Row> mRows;
    int32_t mHeaderHeight = 18;
    int32_t mRowHeight = 16;
    int32_t mTop = 0;
    int32_t mScrollX = 0;
    int32_t mSelectionMark = -1;
    uint32_t mGeneration = 0;
    int32_t mImageSize = 0;
    ImagePainter mImagePainter;
};

} // namespace port::gui
