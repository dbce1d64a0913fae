/*
 * Owns the background window behind the page and passes show, hide and view requests to it; the
 * view handler is handed over as a plain pointer and stays the caller's.
 */
#include "app/VRLMFCShowViewWindow.h"

#include "port/gui/MdiBackgroundWindow.h"

VRLMFCShowViewWindow::VRLMFCShowViewWindow(port::gui::MdiFrame& frame, port::gui::WindowHandler* viewHandler)
    : mWindow(std::make_unique<port::gui::MdiBackgroundWindow>(frame, viewHandler))
{
}

VRLMFCShowViewWindow::~VRLMFCShowViewWindow() = default;

void VRLMFCShowViewWindow::ShowFrame()
{
    mWindow->Show();
}

void VRLMFCShowViewWindow::HideFrame()
{
    mWindow->Hide();
}

port::gui::ViewWindow& VRLMFCShowViewWindow::ViewWindow()
{
    return mWindow->View();
}
