#include "app/VRLMFCSmallNote.h"

#include "foundation/NotStoredTexts.h"

#include "app/VRLMFCMainFrm.h"
#include "foundation/CPText.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "model/account/SmallNoteRecords.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/ViewWindow.h"

#include <algorithm>

namespace {

CPResourceSet_T<WindowPlacementRecord>* GroupePlacements()
{
    VRLUserRecordSets* sets = CurrentGroupe != nullptr ? CurrentGroupe->GetRecordSets() : nullptr;
    return sets != nullptr ? sets->windowPlacements.get() : nullptr;
}

} // namespace

VRLMFCSmallNoteWindow::VRLMFCSmallNoteWindow(VRLMFCSmallNote& note)
    : VRLMFCModuleWindow(note, GroupePlacements(), kSmallNoteWindowKind, kSmallNoteResource, "VRL_SMALLNOTE",
                         false),
      mNote(note)
{
}

void VRLMFCSmallNoteWindow::Activated()
{
    VRLWindow::Activated();
    if (TheMainFrame != nullptr)
        TheMainFrame->ShowModuleMenu(&GetMenu(), kSmallNoteResource);
}

void VRLMFCSmallNoteWindow::Deactivated()
{
    mNote.StoreIfChanged();
    if (TheMainFrame != nullptr)
        TheMainFrame->ShowDefaultMenu();
    VRLWindow::Deactivated();
}

void VRLMFCSmallNoteWindow::ContentResized(int32_t, int32_t)
{
    mNote.LayoutViews();
}

void VRLMFCSmallNoteWindow::PlacementSettled()
{
    VRLMFCModuleWindow::PlacementSettled();
    mNote.StoreIfChanged();
}

VRLMFCSmallNote::VRLMFCSmallNote(const Str255& title, const CPText& text, const VRLSmallNoteInfos& infos)
    : mInfos(infos)
{
    mFrame = std::make_unique<VRLMFCSmallNoteWindow>(*this);
    SetWindow(mFrame.get());
    // The record's bounds, at least 450 by 150; a note not placed yet is centred.
    const Rect bounds = GetSmallNoteBounds(mInfos);
    const bool centred = bounds.top == -1 && bounds.left == -1;
    const int32_t width = std::max<int32_t>(kWindowMinimumWidth, bounds.right - bounds.left);
    const int32_t height = std::max<int32_t>(kWindowMinimumHeight, bounds.bottom - bounds.top);
    mFrame->MoveWindowTo(bounds.left, bounds.top, width, height);
    if (port::gui::MdiChildWindow* platform = mFrame->GetPlatformWindow()) {
        if (centred)
            platform->CentreInFrame();
        // A note floats above the module windows.
        platform->SetStaysOnTop(true);
    }
    mFrame->SetTitle(title);
    port::gui::ViewWindow& content = mFrame->GetContent();
    mText = std::make_unique<VRLMFCSmallNoteTextView>(
        *this, &content, Rect{0, 0, int16_t(content.ClientHeight()), int16_t(content.ClientWidth())});
    mText->WriteToEdit(text);
    mStored = text.CharacterBytes();
    port::gui::FontSpec font;
    font.face = "MS Sans Serif";
    font.pixelHeight = kSmallNoteFontPixels;
    mText->Edit().SetFont(font);
    LayoutViews();
    mFrame->ShowAndActivate();
    // The window is its text: typing goes there at once.
    mText->Edit().TakeFocus();
    CPText shown;
    VRLSmallNoteInfos opened;
    GetContents(shown, opened);
    mStoredBounds = GetSmallNoteBounds(opened);
}

VRLMFCSmallNote::~VRLMFCSmallNote()
{
    mSaveTimer.Stop();
    mText.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame->Close();
        mFrame.reset();
    }
}

void VRLMFCSmallNote::LayoutViews()
{
    if (!mFrame || !mText)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    mText->SetFrame(Rect{0, 0, int16_t(content.ClientHeight()), int16_t(content.ClientWidth())}, true);
}

void VRLMFCSmallNote::GetContents(CPText& text, VRLSmallNoteInfos& infos)
{
    infos = mInfos;
    if (mText)
        mText->ReadFromEdit(text);
    if (mFrame) {
        WindowPlacement placement;
        mFrame->GetPlacement(placement);
        const port::gui::DeviceRect& normal = placement.normal;
        SetSmallNoteBounds(infos, Rect{int16_t(normal.top), int16_t(normal.left), int16_t(normal.bottom),
                                       int16_t(normal.right)});
    }
}

void VRLMFCSmallNote::StoreIfChanged()
{
    mSaveTimer.Stop();
    if (!mText || TheContainer == nullptr)
        return;
    CPText text;
    VRLSmallNoteInfos infos;
    GetContents(text, infos);
    const std::string bytes = text.CharacterBytes();
    const Rect bounds = GetSmallNoteBounds(infos);
    if (bytes == mStored && bounds == mStoredBounds && !mNotStored)
        return;
    // From a timer or a change of window: a refused store is said at once, the text stays in the
    // window and is tried again at the next change.
    // The window's own refusal is said even when the same words were said for another write of
    // its owner, so what is typed is never taken for stored.
    if (!mRefusalSaid)
        StoredAgain();
    if (!TheContainer->SmallNoteChanged(this, text, infos)) {
        mRefusalSaid = true;
        return;
    }
    mRefusalSaid = false;
    mStored = bytes;
    mStoredBounds = bounds;
    mNotStored = false;
}

bool VRLMFCSmallNote::Close()
{
    mSaveTimer.Stop();
    CPText text;
    VRLSmallNoteInfos infos;
    GetContents(text, infos);
    VRLSmallNote* self = this;
    // The container hands text and bounds to the owner and takes the note out of its list; a note
    // the owner's files refuse is said, and its window stays open with its text.
    if (TheContainer != nullptr && !TheContainer->SmallNoteClosed(self, text, infos))
        return false;
    delete this;
    return false;
}

VRLMFCSmallNoteTextView::VRLMFCSmallNoteTextView(VRLMFCSmallNote& note, port::gui::ViewWindow* parent,
                                                 const Rect& rect)
    : CPTextView(&note, parent, rect, 1), mNote(note)
{
}

bool VRLMFCSmallNoteTextView::OnTextChanged()
{
    mNote.TextChanged();
    return false;
}

bool VRLMFCSmallNoteWindows::CreateSmallNoteWindow(const Str255& title, const CPText& text,
                                                   const VRLSmallNoteInfos& infos, VRLSmallNote*& note)
{
    note = new VRLMFCSmallNote(title, text, infos);
    return true;
}

bool VRLMFCSmallNoteWindows::BringSmallNoteToFront(VRLSmallNote*)
{
    return false;
}

void VRLMFCSmallNoteWindows::GetSmallNoteContents(VRLSmallNote* note, CPText& text, VRLSmallNoteInfos& infos)
{
    if (auto* window = dynamic_cast<VRLMFCSmallNote*>(note))
        window->GetContents(text, infos);
}

void VRLMFCSmallNoteWindows::CloseSmallNoteWindow(VRLSmallNote* note)
{
    delete note;
}

void VRLMFCSmallNoteWindows::DisposeSmallNoteWindow(VRLSmallNote* note)
{
    delete note;
}

void VRLMFCSmallNoteWindows::SmallNoteNotStored(VRLSmallNote* note)
{
    if (auto* window = dynamic_cast<VRLMFCSmallNote*>(note))
        window->NotStored();
}
