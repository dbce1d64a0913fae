#pragma once
// The graphic environment's frame: a window of the main window that lies behind the module
// windows and never takes activation; its content is the page's view.

#include "modules/showview/CPShowViewWindow.h"

#include <memory>

namespace port::gui {
class MdiBackgroundWindow;
class MdiFrame;
class ViewWindow;
class WindowHandler;
} // namespace port::gui

class VRLMFCShowViewWindow : public CPShowViewWindow {
public:
    VRLMFCShowViewWindow(port::gui::MdiFrame& frame, port::gui::WindowHandler* viewHandler);
    ~VRLMFCShowViewWindow() override;

    void ShowFrame() override;
    void HideFrame() override;
    port::gui::ViewWindow& ViewWindow();

private:
    std::unique_ptr<port::gui::MdiBackgroundWindow> mWindow;
};
