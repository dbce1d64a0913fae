#pragma once
// The view that draws a show view's page and passes it the pointer, the left button and the
// timer. The desktop derives the real view over a window; tests derive one over a recording
// context. The link to the page is not owned; either end going first unlinks both.

#include "foundation/Rect.h"

#include <cstdint>

class CPShowView;
struct CPGraphicEnv;

namespace port::gui {
class DrawContext;
}

class CPShowViewView {
public:
    CPShowViewView() = default;
    virtual ~CPShowViewView();
    CPShowViewView(const CPShowViewView&) = delete;
    CPShowViewView& operator=(const CPShowViewView&) = delete;

    // Sets both ends of the link; answers the view.
    CPShowViewView* SetShowView(CPShowView* page);
    CPShowView* GetShowView() const { return mShowView; }
    void Unlink() { mShowView = nullptr; }

    // A drawing context over the client area, and that area; none when the view cannot draw.
    virtual port::gui::DrawContext* BeginClientDrawing(Rect& client) = 0;
    virtual void EndClientDrawing() = 0;

    // What the window's messages call. Paint: the page draws whole (the clip is the page).
    void OnDraw(port::gui::DrawContext& context, const Rect& client);
    // The pointer over the client area (cursor message).
    void OnPointer(int32_t h, int32_t v);
    void OnLButtonDown(int32_t h, int32_t v);
    void OnLButtonUp(int32_t h, int32_t v);
    // The timer: a failure is dropped, the next tick runs.
    void OnTimer();

private:
    enum class Pointer { kMove, kDown, kUp };
    void PassPointer(Pointer what, int32_t h, int32_t v);

    CPShowView* mShowView = nullptr;
};
