#pragma once
// What the container asks of a module window: its kind, whether it shows, its placement and
// the area it belongs in, its title, the command target that owns it. The desktop's module
// frames implement it; the container keeps them in its window list.

#include "foundation/Rect.h"

#include <cstdint>

class CPCommandHandler;
class Str255;
struct WindowPlacementRecord;

// The window kind of the group's accounts window: it always takes the first place of the list.
constexpr int16_t kDizorodWindowKind = 1014;
// Show states of a placement.
constexpr uint32_t kPlacementRestore = 9;
constexpr uint32_t kPlacementMaximized = 3;

class VRLModuleWindow {
public:
    virtual ~VRLModuleWindow() = default;

    virtual int16_t GetWindowKind() const = 0;
    virtual bool IsWindowVisible() = 0;
    // The show state and normal rectangle (left, top, right, bottom) of the window.
    virtual void GetWindowPlacement(WindowPlacementRecord& placement) = 0;
    virtual void SetWindowPlacement(const WindowPlacementRecord& placement) = 0;
    // Where the window belongs: top, left, bottom, right.
    virtual Rect GetWindowArea() = 0;
    virtual Str255& GetWindowTitle(Str255& title) = 0;
    // The command target of the module that owns the window; none without an owner.
    virtual CPCommandHandler* GetOwnerCommandHandler() = 0;
    // Shown and made the active window.
    virtual void ShowAndBringToFront() = 0;
};

// Brings a normal rectangle (left, top, right, bottom) back into an area, each axis on its own:
// a left edge before the area's or more than 100 pixels past it goes onto the area's edge, the
// right edge following only when it lies more than 100 pixels inside. True when it moved.
bool FitRectToArea(int32_t rect[4], const Rect& area);
