#pragma once
// The base of every module frame window: it keeps the last placement of its kind in the
// window-position set of its module's document, is never smaller than 450 by 150 pixels, stays
// inside the free area the graphic environment leaves while that is shown, and tells the
// container of its creation, activation, title and closing. The area rules are plain functions
// of the screen and the environment's margins, below.

#include "foundation/Str255.h"
#include "model/group/VRLModuleWindow.h"
#include "ui/views/CPWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

template <class X> class CPResourceSet_T;
struct WindowPlacementRecord;
namespace port::gui {
class MdiFrame;
}

constexpr int32_t kWindowMinimumWidth = 450;
constexpr int32_t kWindowMinimumHeight = 150;
// The events the graphic environment is told besides a window's kind.
constexpr int32_t kShowViewEventExampleDizorod = 998;
constexpr int32_t kShowViewEventNoWindow = 999;

// The graphic environment's margin variables ("SCREEN_LEFT" ...), each when it exists.
struct ScreenMargins {
    std::optional<int32_t> left, top, right, bottom;
};

// The bounds windows are fitted into: the full screen, less the margins that exist while the
// graphic environment is shown (`margins` none while it is not).
Rect ScreenBoundsWithMargins(const Rect& screen, const std::optional<ScreenMargins>& margins);
// A move or resize about to happen: at least 450 by 150, then, while the environment is shown,
// the left and top inside its area and the size within it (a right margin of 0 counting as 4,
// a bottom one of 0 as 50).
void ConstrainWindowMove(int32_t& x, int32_t& y, int32_t& width, int32_t& height, const Rect& screen,
                         const std::optional<ScreenMargins>& margins);
// The rectangle (left, top, right, bottom) a maximise fills while the environment is shown (a
// right margin of 0 counting as 4, a bottom one of 0 as 54); false while it is not.
bool MaximizedWindowRect(const Rect& screen, const std::optional<ScreenMargins>& margins, int32_t rect[4]);

// The graphic environment's margins while it is shown: an installed source, else the page's
// variables "SCREEN_LEFT" ... (`TheShowView`, ready and shown); none without a page.
using ShowViewMarginsSource = std::function<std::optional<ScreenMargins>()>;
void SetShowViewMarginsSource(ShowViewMarginsSource source);
std::optional<ScreenMargins> GetShowViewMargins();
std::optional<ScreenMargins> ShowViewPageMargins();

// The frame module windows live in; the program's main window sets it, tests their own.
void SetModuleWindowFrame(port::gui::MdiFrame* frame);
port::gui::MdiFrame* GetModuleWindowFrame();

class VRLWindow : public CPWindow, public VRLModuleWindow {
public:
    // Registers the window with the container. `positions` may be none (nothing remembered).
    VRLWindow(CPWindowOwner* owner, CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind);
    ~VRLWindow() override;

    // Out of the container's list, placement stored, owner told, platform window gone.
    void Close() override;
    // The same for a window that never became usable: its placement is not stored.
    void CloseWithoutSaving();
    // The title shown is the one given followed by the window's mark, when it has one.
    void SetTitle(const Str255& title) override;
    // A text shown after every title the window is given (an account of another group says
    // which); empty for none.
    void SetTitleMark(const Str255& mark);
    void Hide() override;
    void GetScreenBounds(Rect& rect) override;
    void ConstrainPlacement(WindowPlacement& placement) override;
    void Activated() override;
    void Deactivated() override;

    virtual void SavePosition();
    // The same when the window's place, size or maximised state differs from the one stored or
    // restored last (a window not restored takes its first settled place as the one restored):
    // a move or resize that ended is kept at once, so a crash keeps it.
    void SavePositionIfMoved();
    // The remembered placement of the kind, else the current one, constrained and applied.
    virtual void RestorePosition();
    virtual int32_t GetShowViewEvent();
    void SetShowViewEvent(int32_t event) { mShowViewEvent = event; }
    bool IsDizorodWindow() const { return mKind == kDizorodWindowKind; }
    // Applies a move or resize through the size rules, as the user's dragging does.
    void MoveWindowTo(int32_t x, int32_t y, int32_t width, int32_t height);
    // The maximise command: fills the environment's area while it is shown.
    void Maximize();

    // VRLModuleWindow
    int16_t GetWindowKind() const override { return mKind; }
    bool IsWindowVisible() override { return IsVisible(); }
    void GetWindowPlacement(WindowPlacementRecord& placement) override;
    void SetWindowPlacement(const WindowPlacementRecord& placement) override;
    Rect GetWindowArea() override;
    Str255& GetWindowTitle(Str255& title) override { return GetTitle(title); }
    CPCommandHandler* GetOwnerCommandHandler() override;
    void ShowAndBringToFront() override;

protected:
    // A move or resize ended: its placement is stored (SavePositionIfMoved).
    void PlacementSettled() override;

private:
    void TellNoVisibleWindow();
    // The placement as stored or restored last: show command, then left, top, right, bottom.
    bool KnowsStoredPlace(const WindowPlacementRecord& record) const;
    void NoteStoredPlace(const WindowPlacementRecord& record);

    int16_t mKind;
    int32_t mShowViewEvent;
    Str255 mTitle;
    Str255 mTitleMark;
    CPResourceSet_T<WindowPlacementRecord>* mPositions;
    bool mClosed = false;
    std::optional<std::array<int32_t, 5>> mStoredPlace;
};
