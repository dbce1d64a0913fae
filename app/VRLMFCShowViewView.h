#pragma once
// The graphic environment's view: paints the page into its window, passes it the pointer and
// the left button, and ticks it every 500 ms.

#include "modules/showview/CPShowViewView.h"
#include "port/gui/TimerSource.h"
#include "port/gui/ViewWindow.h"

#include <memory>

class VRLMFCShowViewView : public CPShowViewView, public port::gui::WindowHandler {
public:
    static constexpr int32_t kTickMilliseconds = 500;

    VRLMFCShowViewView() = default;
    ~VRLMFCShowViewView() override;

    // The window the view draws in (the frame's content); starts the timer.
    void Attach(port::gui::ViewWindow& window);

    port::gui::DrawContext* BeginClientDrawing(Rect& client) override;
    void EndClientDrawing() override;

    void Paint(port::gui::DrawContext& context) override;
    void MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y) override;
    void MouseUp(int32_t button, int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;

private:
    Rect ClientRect() const;

    port::gui::ViewWindow* mWindow = nullptr;
    port::gui::Timer mTimer;
    // One device for nested drawings (a click whose action redraws the page).
    std::unique_ptr<port::gui::DrawContext> mContext;
    int mDrawingDepth = 0;
};
