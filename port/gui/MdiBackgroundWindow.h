#pragma once
// A window of the multiple-document frame that lies behind every child window and never takes
// activation: it fills the frame's client area, a click on it reaches its content without
// activating it or changing the children's order, and it takes no keyboard focus. The graphic
// environment's page lives in one.

#include <memory>

namespace port::gui {

class MdiFrame;
class ViewWindow;
class WindowHandler;

class MdiBackgroundWindow {
public:
    MdiBackgroundWindow(MdiFrame& frame, WindowHandler* handler);
    ~MdiBackgroundWindow();
    MdiBackgroundWindow(const MdiBackgroundWindow&) = delete;
    MdiBackgroundWindow& operator=(const MdiBackgroundWindow&) = delete;

    // The content: painted, clicked and drawn into like any view window.
    ViewWindow& View() { return *mView; }
    void Show();
    void Hide();
    bool IsVisible() const;

private:
    class Keeper;
    std::unique_ptr<ViewWindow> mView;
    std::unique_ptr<Keeper> mKeeper;
};

} // namespace port::gui
