/*
 * A scrolling view that records the calls it receives, and a scroller that owns it.
 * HostingScroller builds the view inside its own window at its full size, then sets the pointer
 * back to itself, so each can reach the other through GetScrollingView and GetScroller. Tests read
 * the counters and last values from the public fields.
 */
#pragma once
// A scroller hosting one scrolling view that fills its client area, for the scrolling tests.

#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"

#include <memory>

class HostedView : public CPScrollingView {
public:
    using CPScrollingView::CPScrollingView;

    CPScrollerView* GetScroller() override { return scroller; }
    void Draw(CPGraphicEnv&, Rect frame, Rect update) override
    {
        ++draws;
        lastFrame = frame;
        lastUpdate = update;
    }
    bool Click(CPGraphicEnv&, Point where, int16_t, int16_t count, int32_t) override
    {
        lastClick = where;
        lastCount = count;
        return true;
    }
    void ScrolledBy(int32_t dh, int32_t dv, bool) override
    {
        ++scrolledBy;
        // The vertical distance goes first in a Point; both are narrowed to 16 bits, so test
        // scrolls must stay within that range.
        lastScrolledBy = {int16_t(dv), int16_t(dh)};
    }

    // Not owned: the scroller owns this view. It is null until the scroller's constructor body
    // runs, and GetScroller returns null until then.
    CPScrollerView* scroller = nullptr;
    int draws = 0;
    int scrolledBy = 0;
    Point lastScrolledBy;
    Rect lastFrame;
    Rect lastUpdate;
    Point lastClick;
    int16_t lastCount = 0;
};

class HostingScroller : public CPScrollerView {
public:
    // The base is built before the member, which is what makes GetViewWindow() usable as the
    // view's parent.
    HostingScroller(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect)
        : CPScrollerView(parent, rect, 1),
          view(std::make_unique<HostedView>(&GetViewWindow(),
                                            port::gui::DeviceRect{0, 0, rect.Width(), rect.Height()}, 2))
    {
        view->scroller = this;
    }
    CPScrollingView* GetScrollingView() override { return view.get(); }

    std::unique_ptr<HostedView> view;
};
