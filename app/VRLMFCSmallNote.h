#pragma once
// The small note windows: a sticky note of an account or of the group shown as a small window
// (kind 1018, menu and keys 303, no toolbar) with the note's text in an edit view in a readable
// font. Closed by the user, the note hands its text and bounds back to the container, which
// stores them in the owning document; closed by the container, nothing is written back here.
// While it is open, what is typed reaches the document once typing pauses (or a few seconds on
// while it goes on) and when the window loses the focus, so that a crash keeps it; a move or
// resize reaches it once the window stays put.

#include "app/VRLMFCModuleWindow.h"
#include "foundation/Rect.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLSmallNoteWindows.h"
#include "ui/dialogs/CPTextView.h"
#include "ui/dialogs/TypingSaveTimer.h"
#include "ui/views/CPWindowOwner.h"

#include <memory>
#include <string>

class CPText;
class Str255;

constexpr int16_t kSmallNoteWindowKind = 1018;
constexpr int16_t kSmallNoteResource = 303;
// The note's text: the dialog face at 12 points (16 pixels on a 96-dpi screen).
constexpr int32_t kSmallNoteFontPixels = 16;

// What the container holds of an open note window.
class VRLSmallNote : public CPWindowOwner {
public:
    ~VRLSmallNote() override = default;
};

class VRLMFCSmallNote;

// Menu and keys 303; being active changes neither the toolbar nor the window list.
class VRLMFCSmallNoteWindow : public VRLMFCModuleWindow {
public:
    explicit VRLMFCSmallNoteWindow(VRLMFCSmallNote& note);

    void Activated() override;
    void Deactivated() override;

protected:
    void ContentResized(int32_t width, int32_t height) override;
    // A move or resize ended: the note's bounds reach its document at once.
    void PlacementSettled() override;

private:
    VRLMFCSmallNote& mNote;
};

// The note's text view: it tells its note of each change.
class VRLMFCSmallNoteTextView : public CPTextView {
public:
    VRLMFCSmallNoteTextView(VRLMFCSmallNote& note, port::gui::ViewWindow* parent, const Rect& rect);
    ~VRLMFCSmallNoteTextView() override = default;
    bool OnTextChanged() override;

private:
    VRLMFCSmallNote& mNote;
};

class VRLMFCSmallNote : public VRLSmallNote {
public:
    // A note of top and left -1 opens centred; a window is never under 450 x 150.
    VRLMFCSmallNote(const Str255& title, const CPText& text, const VRLSmallNoteInfos& infos);
    ~VRLMFCSmallNote() override;

    // The close box and "Fermer": text and bounds go to the container, then the note goes.
    bool Close() override;
    // What the window shows now: its text and bounds (the shown flag as it came).
    void GetContents(CPText& text, VRLSmallNoteInfos& infos);
    void LayoutViews();
    // The text changed: it is stored once typing pauses.
    void TextChanged() { mSaveTimer.Changed(); }
    // Hands text and bounds to the container when the text or the bounds differ from the ones
    // last stored (or opened with).
    void StoreIfChanged();
    // What the window shows is handed on at the next store even when unchanged.
    void NotStored() { mNotStored = true; }

    VRLMFCSmallNoteWindow* GetFrame() { return mFrame.get(); }
    CPTextView* GetTextView() { return mText.get(); }

private:
    VRLSmallNoteInfos mInfos;
    std::unique_ptr<VRLMFCSmallNoteWindow> mFrame;
    std::unique_ptr<VRLMFCSmallNoteTextView> mText;
    // The text and the bounds as the document last received them.
    std::string mStored;
    Rect mStoredBounds{};
    bool mNotStored = false;
    // A refusal of this window's text was said: the next one is said again only after a store.
    bool mRefusalSaid = false;
    TypingSaveTimer mSaveTimer{[this] { StoreIfChanged(); }};
};

// The note windows the program installs at start.
class VRLMFCSmallNoteWindows : public VRLSmallNoteWindows {
public:
    bool CreateSmallNoteWindow(const Str255& title, const CPText& text, const VRLSmallNoteInfos& infos,
                               VRLSmallNote*& note) override;
    // A note already open stays as it is.
    bool BringSmallNoteToFront(VRLSmallNote* note) override;
    void GetSmallNoteContents(VRLSmallNote* note, CPText& text, VRLSmallNoteInfos& infos) override;
    void CloseSmallNoteWindow(VRLSmallNote* note) override;
    void DisposeSmallNoteWindow(VRLSmallNote* note) override;
    void SmallNoteNotStored(VRLSmallNote* note) override;
};
