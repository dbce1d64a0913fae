#pragma once
// The scroller part of a table view: its scroll bars count whole columns and rows, a line step
// moves one column or row, a page step as many as fit beside or below the corner, and the
// position is a column and a row number. It moves the cells view, which the headers follow.

#include "ui/views/CPScrollerView.h"

#include <cstdint>

class CPTableView;

// Which bars a table needs and their pages, from its counts and sizes in the client area.
struct TableScrollBars {
    bool horizontal = false;
    bool vertical = false;
    int32_t pageH = 1;
    int32_t pageV = 1;
};

class CPPlatformTableView : public CPScrollerView {
public:
    CPPlatformTableView(CPTableView* tableView, port::gui::ViewWindow* parent,
                        const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPPlatformTableView() override;

    CPScrollingView* GetScrollingView() override;
    void AdjustScrollbars() override;
    bool OnScroll(int32_t code, int32_t position, bool doScroll) override;
    // Moves by whole columns and rows within the bars' ranges; an axis without a usable bar stays.
    bool OnScrollBy(int32_t columns, int32_t rows, bool doScroll) override;
    // The wheel scrolls the cells and headers along with the bars.
    void WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t) override;

    // clientW and clientH are the client area without bars; the corner takes cornerW x cornerH.
    static TableScrollBars ComputeScrollBars(int32_t columns, int32_t rows, int32_t columnWidth,
                                             int32_t rowHeight, int32_t positionH, int32_t positionV,
                                             int32_t clientW, int32_t clientH, int32_t cornerW,
                                             int32_t cornerH, int32_t barW, int32_t barH);
    // Lines that fit beside or below the corner: at least 1.
    static int32_t PageOf(int32_t available, int32_t step);

private:
    void ScrollToLines(int32_t h, int32_t v);

    CPTableView* mTableView;
};
