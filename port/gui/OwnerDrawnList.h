#pragma once
// An owner-drawn list control: it knows only a number of rows of one height, a multiple
// selection and a top row; every visible row is drawn on demand by its handler. Clicks select
// as a platform list does (Shift extends from the anchor, Ctrl toggles), arrow and page keys
// move the selection, the wheel and a vertical scroll bar scroll. Positions count from 0.

#include "port/gui/ViewWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace port::gui {

class OwnerDrawnListHandler {
public:
    virtual ~OwnerDrawnListHandler() = default;
    virtual int32_t ItemHeight() = 0;
    // Draws one row; whole is false when only its selection changed.
    virtual void DrawItem(DrawContext& context, int32_t position, const DeviceRect& rect, bool selected,
                          bool whole) = 0;
    // After the control's own handling of a press (position -1: no row under the mouse); the
    // point is relative to the row's top-left.
    virtual void ItemPressed(int32_t /*button*/, bool /*doubleClick*/, int32_t /*position*/, int32_t /*x*/,
                             int32_t /*y*/)
    {
    }
    // After the control moved its selection for a navigation key.
    virtual void KeyHandled(uint8_t /*key*/, bool /*selectionMoved*/) {}
    // The wheel; answers whether it was used (else the control scrolls three rows a notch).
    virtual bool Wheel(int32_t /*delta*/, uint16_t /*modifiers*/) { return false; }
    virtual void Char(uint8_t /*character*/, int32_t /*keyData*/) {}
    virtual void FocusChanged(bool /*gained*/) {}
    virtual void Resized(int32_t /*width*/, int32_t /*height*/) {}
    virtual void CursorOver(int32_t /*x*/, int32_t /*y*/) {}
    // Paints what lies below the last row.
    virtual void PaintBackground(DrawContext& context, const DeviceRect& rect);
    // Files or text dragged from the desktop onto the list.
    virtual bool AcceptsFiles() { return false; }
    virtual bool FilesDropped(const std::vector<std::string>& /*paths*/) { return false; }
    virtual bool AcceptsText() { return false; }
    virtual bool TextDropped(const std::string& /*text*/) { return false; }
    // Whether a drop of these would take any (see WindowHandler).
    virtual bool WouldTakeFiles(const std::vector<std::string>& /*paths*/) { return true; }
    virtual bool WouldTakeText(const std::string& /*text*/) { return true; }
};

class OwnerDrawnList : private WindowHandler {
public:
    OwnerDrawnList(ViewWindow* parent, const DeviceRect& frame, OwnerDrawnListHandler* handler);
    ~OwnerDrawnList() override;

    ViewWindow& Window() { return *mWindow; }

    int32_t GetItemCount() const { return int32_t(mSelected.size()); }
    // Sets the count; selections beyond it are dropped.
    void SetItemCount(int32_t count);
    void InsertItems(int32_t position, int32_t count);
    void DeleteItem(int32_t position);

    bool IsSelected(int32_t position) const;
    void SetSelected(int32_t position, bool selected);
    void SelectAll(bool selected);
    // The first selected position at or after `from`; -1 when none.
    int32_t NextSelected(int32_t from) const;
    int32_t CountSelected() const;

    int32_t GetTopIndex() const { return mTop; }
    void SetTopIndex(int32_t top);
    // Rows that fit entirely in the client area.
    int32_t CountPerPage();
    // Scrolls so that the whole row is visible.
    void EnsureVisible(int32_t position);
    int32_t HitTest(int32_t x, int32_t y);
    DeviceRect GetItemRect(int32_t position);
    void RedrawItem(int32_t position);
    void RedrawAll();

private:
    void Paint(DrawContext& context) override;
    void MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y) override;
    void KeyDown(uint8_t key, int32_t keyData) override;
    void Char(uint8_t character, int32_t keyData) override;
    bool Wheel(int32_t delta, uint16_t modifiers, int32_t x, int32_t y) override;
    void FocusChanged(bool gained) override;
    void Resized(int32_t width, int32_t height) override;
    void CursorOver(int32_t x, int32_t y) override;
    bool AcceptsFiles() override { return mHandler != nullptr && mHandler->AcceptsFiles(); }
    bool FilesDropped(const std::vector<std::string>& paths) override
    {
        return mHandler != nullptr && mHandler->FilesDropped(paths);
    }
    bool AcceptsText() override { return mHandler != nullptr && mHandler->AcceptsText(); }
    bool TextDropped(const std::string& text) override
    {
        return mHandler != nullptr && mHandler->TextDropped(text);
    }
    bool WouldTakeFiles(const std::vector<std::string>& paths) override
    {
        return mHandler != nullptr && mHandler->WouldTakeFiles(paths);
    }
    bool WouldTakeText(const std::string& text) override
    {
        return mHandler != nullptr && mHandler->WouldTakeText(text);
    }
    void ScrollAction(bool horizontal, int32_t code, int32_t position) override;

    int32_t Height();
    void UpdateScrollBar();
    void SelectOnly(int32_t position);

    OwnerDrawnListHandler* mHandler;
    std::unique_ptr<ViewWindow> mWindow;
    std::vector<uint8_t> mSelected;
    int32_t mTop = 0;
    int32_t mAnchor = -1;
};

} // namespace port::gui
