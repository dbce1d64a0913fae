#pragma once
// A row of equally wide panels side by side in a scrolling image, one of which (the current
// panel) fills the view: a handle strip runs down the left edge of every panel, and the next
// panel's strip shows at the view's right edge. Dragging a strip slides to the next or the
// previous panel with an animation. Derived views say how many panels there are, which one is
// current, and draw and handle them; this class holds the geometry and does the layout, the
// sliding, the handles and the help text.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "ui/views/CPScrollingView.h"

#include <cstdint>
#include <vector>

// The geometry, as plain functions of the view's width and the handle width.
int32_t SlidingPanelWidth(int32_t viewWidth, int16_t handleWidth);
int32_t SlidingImageWidth(int32_t viewWidth, int16_t handleWidth, int16_t panelCount);
// The horizontal scroll position that shows `panel` (from 1).
int32_t SlidingPanelPosition(int32_t viewWidth, int16_t handleWidth, int16_t panel);
// The scroll positions of an animated slide from `from` to `to` at `speed` (clamped to 10-50):
// full steps, an accelerating start and a braking end; the last position is `to`.
std::vector<int32_t> SlidingSteps(int32_t from, int32_t to, int16_t speed);
// The panel made current after a drag of a handle that scrolled the view by `scrolled` pixels
// (positive: forward, the mouse moving left).
int16_t PanelAfterDrag(int16_t current, int16_t count, int32_t scrolled, int16_t handleWidth);

// The flavour the drag of a figure offers: its text.
constexpr FourCharCode kFlavorMacText = FourCharHi("TEXT");

class VRLSlidingPanels : public CPScrollingView {
public:
    static constexpr int16_t kDefaultVerticalMargin = 6;
    static constexpr int16_t kDefaultHorizontalInset = 16;
    static constexpr int16_t kDefaultHandleWidth = 16;

    VRLSlidingPanels(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                     int32_t extra = 0);
    ~VRLSlidingPanels() override;

    virtual int16_t GetPanelCount() = 0;
    virtual int16_t GetCurrentPanel() = 0;
    virtual int16_t SetCurrentPanel(int16_t panel) = 0;
    // Sizes the image (count x panel width + handle) and shows the current panel at once.
    virtual void LayoutPanels();
    virtual void SlideToPanel(int16_t panel, int16_t speed);
    virtual void DrawPanel(CPGraphicEnv& env, int16_t panel, const Rect& content) = 0;
    virtual void AdjustPanelCursor(int16_t panel, const Rect& content, Point where, int32_t modifiers) = 0;
    virtual bool ClickPanel(CPGraphicEnv& env, int16_t panel, const Rect& content, Point where,
                            int32_t modifiers) = 0;
    virtual bool GetPanelHelpText(int16_t panel, const Rect& content, Point where, Str255& text) = 0;
    // Makes panel current - n current, within 1 to the count.
    virtual void StepPanels(int16_t n);

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void FrameResized(int16_t width, int16_t height) override;
    void AdjustCursor(Point where, void* scratch) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    // A wheel turned by n notches makes panel current - n current.
    bool Wheel(int32_t delta, uint16_t modifiers, int32_t x, int32_t y) override;
    void WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t) override;
    // The drag text, when a derived view set one, as a 'TEXT' flavour.
    void AddItemFlavors(DragReference drag, int16_t item) override;

    int16_t GetVerticalMargin() const { return mVerticalMargin; }
    int16_t GetHorizontalInset() const { return mHorizontalInset; }
    int16_t GetHandleWidth() const { return mHandleWidth; }
    const Str255& GetDragText() const { return mDragText; }
    // The content rectangle of a panel, in image coordinates.
    Rect GetPanelContent(int16_t panel);

protected:
    // Activating or leaving the view redraws it at once.
    void FocusChanged(bool gained) override;

    int16_t mVerticalMargin = kDefaultVerticalMargin;
    int16_t mHorizontalInset = kDefaultHorizontalInset;
    int16_t mHandleWidth = kDefaultHandleWidth;
    Str255 mDragText;
    // The press ClickPanel answers: its kind and click count as Click received them.
    int16_t mPressKind = 1;
    int16_t mPressCount = 1;

private:
    bool IsOnHandle(Point where);
    Point InPanel(Point where, int16_t panel);
};
