/*
 * Ties a window to the position set that remembers its placement by kind, the container that lists
 * it, and the graphic environment whose margins shrink the free area. The plain functions turn a
 * screen and optional margins into bounds, move limits and a maximised rectangle; the methods feed
 * them from GetShowViewMargins. Placements are read with GetWindowPlacement, compared with
 * mStoredPlace and written by SavePosition, when a move settles or the window closes.
 * SetModuleWindowFrame must have run before a window is constructed.
 */
#include "platform/window/VRLWindow.h"

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPViewServices.h"
#include "foundation/FileFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "model/account/ResourceSetRecords.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLShowView.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPWindowOwner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Used for a right or bottom margin that is missing or 0. On a 768 high screen without margins a
// move allows a height of 718, while a maximise ends at 714.
constexpr int32_t kRightMarginInstead = 4;
constexpr int32_t kBottomMarginOnMove = 50;
constexpr int32_t kBottomMarginOnMaximize = 54;

// Local to the function, so it is built at first use, whatever the order in which static objects
// are set up.
ShowViewMarginsSource& MarginsSource()
{
    static ShowViewMarginsSource source;
    return source;
}

// Held without ownership: it has to be reset to null before the frame is destroyed, as the window
// tests do in TearDown.
port::gui::MdiFrame* sFrame = nullptr;

// The margins of a shown environment, a missing one counting 0 and the right and bottom ones
// replaced when 0.
void MarginsWithSubstitutes(const ScreenMargins& margins, int32_t bottomInstead, int32_t& left, int32_t& top,
                            int32_t& right, int32_t& bottom)
{
    left = margins.left.value_or(0);
    top = margins.top.value_or(0);
    right = margins.right.value_or(0);
    bottom = margins.bottom.value_or(0);
    // A substitute is not a minimum: a right margin of 1 stays 1, only 0 becomes 4.
    if (right == 0)
        right = kRightMarginInstead;
    if (bottom == 0)
        bottom = bottomInstead;
}

// Called while the constructor sets up its base class, so opening a window without a frame throws
// before the container hears of the window.
port::gui::MdiFrame& FrameOrFail()
{
    if (sFrame == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    return *sFrame;
}

} // namespace

// Takes the margins as they are, without the substitutes used for moves and maximising: 20, 30,
// 10, 0 on 1024 by 768 gives left 20, top 30, right 1014, bottom 768.
Rect ScreenBoundsWithMargins(const Rect& screen, const std::optional<ScreenMargins>& margins)
{
    Rect bounds = screen;
    if (!margins)
        return bounds;
    if (margins->left)
        bounds.left = int16_t(bounds.left + *margins->left);
    if (margins->top)
        bounds.top = int16_t(bounds.top + *margins->top);
    if (margins->right)
        bounds.right = int16_t(bounds.right - *margins->right);
    if (margins->bottom)
        bounds.bottom = int16_t(bounds.bottom - *margins->bottom);
    return bounds;
}

void ConstrainWindowMove(int32_t& x, int32_t& y, int32_t& width, int32_t& height, const Rect& screen,
                         const std::optional<ScreenMargins>& margins)
{
    // The minimum comes first and the area's limit last, so in a small area the limit wins and the
    // window ends below the minimum.
    width = std::max(width, kWindowMinimumWidth);
    height = std::max(height, kWindowMinimumHeight);
    if (!margins)
        return;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    MarginsWithSubstitutes(*margins, kBottomMarginOnMove, left, top, right, bottom);
    // A window is pushed right or down into the area; one that starts further in keeps its x and
    // y. The size is limited by the whole area, not by the room left after x and y.
    x = std::max(x, screen.left + left);
    y = std::max(y, screen.top + top);
    width = std::min(width, screen.right - right - (screen.left + left));
    height = std::min(height, screen.bottom - bottom - (screen.top + top));
}

bool MaximizedWindowRect(const Rect& screen, const std::optional<ScreenMargins>& margins, int32_t rect[4])
{
    // On false `rect` is left unwritten, so the result has to be tested before it is used.
    if (!margins)
        return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    MarginsWithSubstitutes(*margins, kBottomMarginOnMaximize, left, top, right, bottom);
    rect[0] = screen.left + left;
    rect[1] = screen.top + top;
    rect[2] = screen.right - right;
    rect[3] = screen.bottom - bottom;
    return true;
}

// An installed source replaces the page altogether; an empty function brings the page's variables
// back.
void SetShowViewMarginsSource(ShowViewMarginsSource source)
{
    MarginsSource() = std::move(source);
}

std::optional<ScreenMargins> ShowViewPageMargins()
{
    if (TheShowView == nullptr || !TheShowView->IsReady() || !TheShowView->IsActive())
        return std::nullopt;
    auto read = [](const char* name) -> std::optional<int32_t> {
        std::string value;
        if (!TheShowView->GetVariable(name, value))
            return std::nullopt;
        // A margin the script wrote that is no whole number counts as missing.
        char* end = nullptr;
        // `end` shows where the number stopped, so text after it is noticed: "12px" and "bas" both
        // count as missing, "-5" is -5.
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || end == value.c_str() || *end != 0)
            return std::nullopt;
        // Clamped before it is narrowed: "40000" gives 32767.
        return int32_t(std::clamp<long>(number, -32768, 32767));
    };
    return ScreenMargins{read("SCREEN_LEFT"), read("SCREEN_TOP"), read("SCREEN_RIGHT"),
                         read("SCREEN_BOTTOM")};
}

std::optional<ScreenMargins> GetShowViewMargins()
{
    return MarginsSource() ? MarginsSource()() : ShowViewPageMargins();
}

void SetModuleWindowFrame(port::gui::MdiFrame* frame)
{
    sFrame = frame;
}

port::gui::MdiFrame* GetModuleWindowFrame()
{
    return sFrame;
}

// The event starts equal to the kind; SetShowViewEvent changes it without touching the kind the
// placement is stored under. `positions` is kept as a plain pointer and written to at the close,
// so it must outlive the window unless CloseWithoutSaving is used.
VRLWindow::VRLWindow(CPWindowOwner* owner, CPResourceSet_T<WindowPlacementRecord>* positions, int16_t kind)
    : CPWindow(owner, FrameOrFail()), mKind(kind), mShowViewEvent(kind), mPositions(positions)
{
    GetPlatformWindow()->SetMinimumSize(kWindowMinimumWidth, kWindowMinimumHeight);
    if (TheContainer != nullptr)
        TheContainer->AddWindow(this);
}

VRLWindow::~VRLWindow()
{
    // Close passes on a failed store, and an exception leaving a destructor would end the program.
    // Virtual calls made from here stop at this class, so a derived SavePosition runs only if
    // Close was called earlier.
    try {
        Close();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing a window failed\n");
    }
}

void VRLWindow::Close()
{
    if (mClosed)
        return;
    // Set before the work starts, so a nested call or the destructor's later one returns at once.
    mClosed = true;
    if (TheContainer != nullptr)
        TheContainer->RemoveWindow(this);
    // The place has to be read while the platform window exists, hence before CPWindow::Close. If
    // storing throws, the window is still closed before the exception goes on.
    try {
        SavePosition();
    } catch (...) {
        CPWindow::Close();
        throw;
    }
    CPWindow::Close();
    TellNoVisibleWindow();
}

void VRLWindow::CloseWithoutSaving()
{
    // SavePosition returns when there is no set, and this lasts for the rest of the window's life.
    mPositions = nullptr;
    Close();
}

void VRLWindow::SetTitle(const Str255& title)
{
    // Kept without the mark, so a new mark replaces the old one instead of adding to it: "Courant"
    // with the mark " (B)" shows "Courant (B)", and an empty mark shows "Courant" again.
    mTitle = title;
    Str255 shown;
    shown.InitConcat(mTitle, mTitleMark);
    CPWindow::SetTitle(shown);
    if (TheContainer != nullptr)
        TheContainer->WindowTitleChanged(this);
}

void VRLWindow::SetTitleMark(const Str255& mark)
{
    if (mark == mTitleMark)
        return;
    // No text has come through SetTitle yet, so the title the window has now becomes the one the
    // mark follows.
    if (mTitle.GetLength() == 0)
        GetTitle(mTitle);
    mTitleMark = mark;
    SetTitle(mTitle);
}

void VRLWindow::Hide()
{
    CPWindow::Hide();
    TellNoVisibleWindow();
}

void VRLWindow::GetScreenBounds(Rect& rect)
{
    Rect screen;
    ::GetScreenBounds(screen);
    rect = ScreenBoundsWithMargins(screen, GetShowViewMargins());
}

void VRLWindow::ConstrainPlacement(WindowPlacement& placement)
{
    // The base rules apply in both cases; the environment's area is a further limit, put on the
    // normal rectangle and not on the show command.
    CPWindow::ConstrainPlacement(placement);
    if (!GetShowViewMargins())
        return;
    Rect bounds;
    GetScreenBounds(bounds);
    int32_t rect[4] = {placement.normal.left, placement.normal.top, placement.normal.right,
                       placement.normal.bottom};
    FitRectToArea(rect, bounds);
    placement.normal = {rect[0], rect[1], rect[2], rect[3]};
}

void VRLWindow::Activated()
{
    CPWindow::Activated();
    if (TheContainer != nullptr)
        TheContainer->WindowActivated(this);
    // Only the page's presence is tested, so the event is posted even while the page is not shown.
    if (TheShowView != nullptr)
        TheShowView->PostEvent(int16_t(GetShowViewEvent()), true);
}

void VRLWindow::Deactivated()
{
    CPWindow::Deactivated();
    if (TheContainer != nullptr)
        TheContainer->WindowDeactivated(this);
}

void VRLWindow::SavePosition()
{
    if (mPositions == nullptr || GetPlatformWindow() == nullptr)
        return;
    // The record is found by kind and named by the present title, so windows of one kind overwrite
    // each other's and the last one written stays.
    WindowPlacementRecord record;
    GetWindowPlacement(record);
    Str255 title;
    GetTitle(title);
    // Refused: said naming the document, and the window stays where it was put (written again
    // at the next move or at the close).
    if (StoreOutsideCommand(*mPositions, OutsideStore::kSettings, [&] {
            mPositions->StoreRecordOrRaise(mKind, title, &record, int32_t(sizeof record));
        }))
        NoteStoredPlace(record);
}

void VRLWindow::SavePositionIfMoved()
{
    if (mPositions == nullptr || GetPlatformWindow() == nullptr)
        return;
    WindowPlacementRecord record;
    GetWindowPlacement(record);
    // A window that opened without its stored place (a preview, a small note) keeps the place it
    // first settled in as it came; only a later move is the person's.
    if (!mStoredPlace)
        NoteStoredPlace(record);
    else if (!KnowsStoredPlace(record))
        SavePosition();
}

void VRLWindow::PlacementSettled()
{
    // Heard from a timer: a failed write is logged, the next move and the closing write again.
    try {
        SavePositionIfMoved();
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing a window's place failed\n");
    }
}

namespace {

// Flattens a record into five numbers that compare as one value: a maximised window with the
// normal place 60, 55, 590, 335 gives 3, 60, 55, 590, 335. normalPosition must stay four 32-bit
// numbers, or the copy would not fit behind the show command.
std::array<int32_t, 5> PlaceOf(const WindowPlacementRecord& record)
{
    std::array<int32_t, 5> place{int32_t(record.showCommand)};
    std::memcpy(place.data() + 1, record.normalPosition, sizeof(record.normalPosition));
    return place;
}

} // namespace

bool VRLWindow::KnowsStoredPlace(const WindowPlacementRecord& record) const
{
    // An empty mStoredPlace equals no place, so before the first note the answer is false.
    return mStoredPlace == PlaceOf(record);
}

void VRLWindow::NoteStoredPlace(const WindowPlacementRecord& record)
{
    mStoredPlace = PlaceOf(record);
}

void VRLWindow::RestorePosition()
{
    WindowPlacementRecord record;
    // Without a stored record the current placement goes through the same steps, so it too is
    // constrained and noted.
    if (mPositions == nullptr || !mPositions->ReadRecordIfExists(mKind, record))
        GetWindowPlacement(record);
    WindowPlacement placement;
    // Any stored state other than maximised opens as normal.
    placement.showCommand = record.showCommand == kShowMaximized ? kShowMaximized : kShowNormal;
    int32_t rect[4];
    std::memcpy(rect, record.normalPosition, sizeof(rect));
    placement.normal = {rect[0], rect[1], rect[2], rect[3]};
    ConstrainPlacement(placement);
    SetPlacement(placement);
    // Where the window opens is not a move of the person's: nothing to store until one.
    GetWindowPlacement(record);
    // Noted from the window, not from the stored record: constraining may have changed the
    // numbers, and the old ones would make the first settling look like a move.
    NoteStoredPlace(record);
}

int32_t VRLWindow::GetShowViewEvent()
{
    // Only this kind has a special case: 998 when the open group's file is the example group,
    // worked out at each call from the group that is current then.
    if (mShowViewEvent != kDizorodWindowKind || TheGlobalPreferences == nullptr || CurrentGroupe == nullptr)
        return mShowViewEvent;
    CPFileSpec example, open;
    if (!TheGlobalPreferences->GetExampleGroupe(example))
        return mShowViewEvent;
    CurrentGroupe->GetFileSpec(open);
    return IsSameFile(example, open) ? kShowViewEventExampleDizorod : mShowViewEvent;
}

void VRLWindow::MoveWindowTo(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Rect screen;
    ::GetScreenBounds(screen);
    ConstrainWindowMove(x, y, width, height, screen, GetShowViewMargins());
    // Rect takes top, left, bottom, right, hence y before x.
    SetFrame(Rect{int16_t(y), int16_t(x), int16_t(y + height), int16_t(x + width)});
}

void VRLWindow::Maximize()
{
    Rect screen;
    ::GetScreenBounds(screen);
    int32_t rect[4];
    if (!MaximizedWindowRect(screen, GetShowViewMargins(), rect)) {
        SetMaximized(true);
        return;
    }
    // The window gets a normal placement as large as the area, so it is recorded as normal and not
    // as maximised: on 1024 by 768 with no margin variables, 0, 0, 1020, 714.
    WindowPlacement placement;
    placement.showCommand = kShowNormal;
    placement.normal = {rect[0], rect[1], rect[2], rect[3]};
    SetPlacement(placement);
}

void VRLWindow::GetWindowPlacement(WindowPlacementRecord& record)
{
    WindowPlacement placement;
    GetPlacement(placement);
    // Reset first, so fields not filled below do not carry over what the caller's record held.
    record = WindowPlacementRecord{};
    record.showCommand = uint32_t(placement.showCommand);
    const int32_t rect[4] = {placement.normal.left, placement.normal.top, placement.normal.right,
                             placement.normal.bottom};
    std::memcpy(record.normalPosition, rect, sizeof(rect));
}

// Unlike RestorePosition, this neither calls ConstrainPlacement nor notes the place as stored, so
// a later settling can write it as a move.
void VRLWindow::SetWindowPlacement(const WindowPlacementRecord& record)
{
    WindowPlacement placement;
    placement.showCommand = record.showCommand == kShowMaximized ? kShowMaximized : kShowNormal;
    int32_t rect[4];
    std::memcpy(rect, record.normalPosition, sizeof(rect));
    placement.normal = {rect[0], rect[1], rect[2], rect[3]};
    SetPlacement(placement);
}

Rect VRLWindow::GetWindowArea()
{
    Rect area;
    GetScreenBounds(area);
    return area;
}

CPCommandHandler* VRLWindow::GetOwnerCommandHandler()
{
    return GetOwner();
}

void VRLWindow::ShowAndBringToFront()
{
    ShowAndActivate();
}

void VRLWindow::TellNoVisibleWindow()
{
    // The graphic environment hears when no listed window is visible any more.
    if (TheShowView == nullptr || TheContainer == nullptr)
        return;
    // Windows are numbered from 1. This window is passed over because Hide leaves it in the list,
    // whereas Close has already taken it out.
    for (int16_t n = 1; n <= TheContainer->CountWindows(); ++n) {
        VRLModuleWindow* window = TheContainer->GetNthWindow(n);
        if (window != nullptr && window != this && window->IsWindowVisible())
            return;
    }
    TheShowView->PostEvent(int16_t(kShowViewEventNoWindow), true);
}
