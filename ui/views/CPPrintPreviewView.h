#pragma once
// The two views of a print preview window: the scrolling view that lays the recorded pages
// out as sheets of paper in the preview's grid at the zoom's scale, finds the page at its
// top-left, scrolls to a page and lets the pages be dragged; and the scroller hosting it,
// whose wheel goes ten times as far. Each stores itself in the preview and clears it again.
// Long previews pass 32767 pixels: the view draws and takes clicks relative to its visible
// area (drawing coordinate + scroll position = image coordinate), as the table views do.

#include "foundation/CPListener.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"

class CPPrintPreview;

// Sheets start 10 pixels from the origin and are 20 points apart at the zoom.
constexpr int32_t kPreviewMargin = 10;
constexpr int32_t kPreviewGap = 20;

class CPPrintPreviewView : public CPScrollingView, public CPListener {
public:
    CPPrintPreviewView(CPPrintPreview* preview, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPPrintPreviewView() override;

    virtual void ShowPage(int number);
    virtual int GetCurrentPage();
    virtual void UpdateExtent();

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void AdjustCursor(Point where, void* scratch) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    CPScrollerView* GetScroller() override;
    void GetDrawingOrigin(int32_t& h, int32_t& v) override { h = v = 0; }
    void GetScrollOrigin(int16_t& h, int16_t& v) override { h = v = 0; }
    void GetScrollOriginLong(int32_t& h, int32_t& v) override { h = v = 0; }

    // The sheet of column c and row r (from 1) and its printable area, in image pixels (the
    // 16-bit forms clamp).
    Rect GetSheetRect(int16_t column, int16_t row) const;
    Rect GetPrintableRect(int16_t column, int16_t row) const;
    port::gui::DeviceRect GetSheetRectLong(int16_t column, int16_t row) const;
    port::gui::DeviceRect GetPrintableRectLong(int16_t column, int16_t row) const;
    // The page shown at (c, r); above the page count for an empty cell.
    int GetPageAt(int16_t column, int16_t row) const;

private:
    // The page's name ("Page 3") under its sheet.
    void DrawPageName(CPGraphicEnv& env, int number, const Rect& sheet);

    CPPrintPreview* mPreview;
};

class CPPrintPreviewScrollerView : public CPScrollerView {
public:
    CPPrintPreviewScrollerView(CPPrintPreview* preview, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPPrintPreviewScrollerView() override;

    CPScrollingView* GetScrollingView() override;
    void WheelScroll(int32_t a, int32_t b, bool vertical, int32_t delta, int32_t c) override;

private:
    CPPrintPreview* mPreview;
};
