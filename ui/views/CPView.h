#pragma once
// The base of every drawn view: a pane with a child window of its own, drawn through one
// virtual operation, optionally through an off-screen image, turning the window's mouse,
// key, focus, cursor and size events into the pane's operations. Also a drag source.

#include "port/gui/DrawContext.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPDraggable.h"
#include "ui/views/CPPane.h"

#include <memory>

namespace port::gui {
class OffscreenImage;
}

// The platform window a view or a scroller embeds, with the parent it was given.
class CPPlatformView {
public:
    CPPlatformView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                   port::gui::WindowHandler* handler);
    virtual ~CPPlatformView();

    port::gui::ViewWindow& GetViewWindow() { return *mViewWindow; }
    port::gui::ViewWindow* GetParentWindow() const { return mParentWindow; }
    uint32_t GetChildId() const { return mChildId; }

protected:
    port::gui::ViewWindow* mParentWindow;
    std::unique_ptr<port::gui::ViewWindow> mViewWindow;
    uint32_t mChildId;
};

class CPView : public CPPane, public CPPlatformView, public CPDraggable, protected port::gui::WindowHandler {
public:
    CPView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
           int32_t extra = 0);
    ~CPView() override;

    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    void AddItemFlavors(DragReference, int16_t) override {}

    virtual void Draw(CPGraphicEnv& env, Rect frame, Rect update);
    virtual bool SetOffscreen(bool on);
    virtual bool DrawBuffered(CPGraphicEnv& env, Rect frame, Rect update);
    virtual bool PrepareOffscreen() { return true; }
    virtual void DiscardOffscreen();
    virtual bool HasOffscreen();
    virtual bool RenderOffscreen(CPGraphicEnv& env);
    virtual bool BlitOffscreen(CPGraphicEnv& env, Rect frame, Rect update);
    virtual void NullHook(int32_t) {}
    virtual Rect& GetViewFrame(Rect& rect);
    virtual bool PointInView(Point where);
    virtual Point& PinPoint(Point& where);
    virtual void SpareHookA() {}
    virtual void SpareHookB() {}
    virtual void IdleHook() {}
    using CPDraggable::BeginDrag;
    virtual bool BeginDrag(int32_t a, int32_t b, Point start, int16_t itemCount, bool& started);

    bool IsOffscreen() const { return mOffscreenDrawing; }
    // Paints the view into its window's image now, as a paint event would (tests, benchmarks).
    void PaintNow();

protected:
    // Window events.
    void Paint(port::gui::DrawContext& context) override;
    void MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y) override;
    void KeyDown(uint8_t key, int32_t keyData) override;
    void Char(uint8_t character, int32_t keyData) override;
    void FocusChanged(bool gained) override;
    void Resized(int32_t width, int32_t height) override;
    void CursorOver(int32_t x, int32_t y) override;

    // A press at a point of the window (device coordinates) reaches Click in the view's own
    // coordinates, with an environment on the window.
    void ClickAt(int32_t x, int32_t y, int16_t kind, int16_t count);

    std::unique_ptr<port::gui::OffscreenImage> mOffscreen;
    uint16_t mDragReference = 0;
    bool mOffscreenDrawing = false;
};

// Switches a view's off-screen drawing on for the length of a scope.
class ViewFlagSaver {
public:
    explicit ViewFlagSaver(CPView* view);
    ~ViewFlagSaver();
    ViewFlagSaver(const ViewFlagSaver&) = delete;
    ViewFlagSaver& operator=(const ViewFlagSaver&) = delete;

private:
    CPView* mView;
    bool mPrevious;
};
