#pragma once
// The panes of the statement window as the views tests lay them out in an 800 by 600 window,
// and a person's press on one of them.

#include "modules/statements/views/VRLTelViews.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/ViewWindow.h"

inline VRLTelPaneFrames TelTestFrames()
{
    return VRLTelPaneFrames{{0, 0, 800, 50},    {0, 217, 800, 221},   {0, 584, 800, 600},
                            {0, 50, 783, 67},   {0, 67, 800, 217},    {783, 50, 800, 67},
                            {0, 221, 783, 238}, {783, 221, 800, 238}, {0, 238, 800, 584}};
}

// A press of a mouse button on a view, released where it began.
inline void PressOnView(port::gui::ViewWindow& window, int32_t x, int32_t y,
                        int32_t button = port::gui::kMouseLeft)
{
    int32_t sx = x, sy = y;
    window.ClientToScreen(sx, sy);
    port::gui::ScriptedMouse mouse(sx, sy);
    mouse.Release();
    window.SendMouseDown(button, false, x, y);
    window.SendMouseUp(button, x, y);
}
