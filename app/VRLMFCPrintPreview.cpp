/*
 * Shows a printable in a module window of its own. VRLPrintPreview blocks some commands and
 * composes the title; VRLMFCPrintPreview adds the frame, a scroller inside it and the page view
 * inside the scroller. Construction builds these, but the window is placed, laid out and shown in
 * RecordPages, so that call must follow. Commands the preview does not take go on to the
 * container.
 */
#include "app/VRLMFCPrintPreview.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLContainer.h"
#include "modules/common/VRLModule.h"
#include "ui/views/CPPrintPreviewView.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int32_t kCmdNewGroupe = 1024;
constexpr int32_t kCmdOpenGroupe = 1025;
constexpr int32_t kCmdGroupeFile = 1030;
constexpr int32_t kCmdNewCompte = 57600;
constexpr int32_t kCmdOpenCompte = 57601;

bool IsDisabledInPreview(int32_t command)
{
    return command == kCmdNewGroupe || command == kCmdOpenGroupe || command == kCmdGroupeFile ||
           command == kCmdNewCompte || command == kCmdOpenCompte;
}

// Reorders left, top, right, bottom into top, left, bottom, right and narrows to 16 bits: a
// content of 800 by 600 becomes {0, 0, 600, 800}. Coordinates must stay within 32767.
Rect ToFrame(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

} // namespace

// The owner is not used at this level; the derived class keeps it to find the window it opens
// over.
VRLPrintPreview::VRLPrintPreview(CPWindowOwner*, CPLifeControler* life, CPPrintable* printable,
                                 const CPPrintFormat& format, const Str255& title)
    : CPPrintPreview(0, printable, format, title), CPLifeDependant(life)
{
}

bool VRLPrintPreview::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (IsDisabledInPreview(command)) {
        if (enabled != nullptr)
            *enabled = false;
        // True with enabled false means "known, but greyed". Answering false would let the
        // container be asked, and it could enable the command.
        return true;
    }
    return CPPrintPreview::FindCommandStatus(command, enabled, checked);
}

bool VRLPrintPreview::ObeyCommand(int32_t command)
{
    // Claims the command without doing anything, so it does not travel on to the container even if
    // it arrives by another way than the greyed menu.
    if (IsDisabledInPreview(command))
        return true;
    return CPPrintPreview::ObeyCommand(command);
}

void VRLPrintPreview::RecordPages()
{
    Str255 title = Str255::FromStringTable(kWindowTitlesList, kTextPreviewTitle);
    // The title given at construction is put into the placeholder of the stored text. This comes
    // before the base class records the pages, so the full title is already set by then.
    const Str255 given = GetTitle();
    ReplacePlaceholder(title.GetPtr(), 1, given.GetPtr());
    SetTitle(title);
    CPPrintPreview::RecordPages();
}

VRLMFCPrintPreviewWindow::VRLMFCPrintPreviewWindow(VRLMFCPrintPreview& preview,
                                                   CPResourceSet_T<WindowPlacementRecord>* positions)
    : VRLMFCModuleWindow(preview, positions, kPrintPreviewWindowKind, kPrintPreviewResource, "VRL_PREVIEW",
                         true),
      mPreview(preview)
{
}

void VRLMFCPrintPreviewWindow::ContentResized(int32_t, int32_t)
{
    // Can arrive while the preview is still being built; LayoutViews returns early until frame,
    // scroller and view all exist.
    mPreview.LayoutViews();
}

VRLMFCPrintPreview::VRLMFCPrintPreview(CPWindowOwner* owner, CPLifeControler* life, CPPrintable* printable,
                                       const CPPrintFormat& format, const Str255& title,
                                       CPResourceSet_T<WindowPlacementRecord>* positions)
    : VRLPrintPreview(owner, life, printable, format, title), mOwner(owner)
{
    // The order matters: the content can be measured once the frame exists, the scroller needs
    // that content as its parent, and the view is created inside the scroller's own window.
    mFrame = std::make_unique<VRLMFCPrintPreviewWindow>(*this, positions);
    SetWindow(mFrame.get());
    UpdateViewRect();
    mScroller = std::make_unique<CPPrintPreviewScrollerView>(this, &mFrame->GetContent(), mViewRect, 1);
    mView = std::make_unique<CPPrintPreviewView>(this, &mScroller->GetViewWindow(), mViewRect, 2);
}

VRLMFCPrintPreview::~VRLMFCPrintPreview()
{
    // The views first (each clears itself from the preview), then the frame with its placement.
    mView.reset();
    mScroller.reset();
    if (mFrame) {
        // The base preview lets go of the window before it is closed and deleted, so it is not
        // left pointing at a dead frame.
        SetWindow(nullptr);
        mFrame->Close();
        mFrame.reset();
    }
}

void VRLMFCPrintPreview::UpdateViewRect()
{
    if (!mFrame)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    mViewRect = {0, 0, content.ClientWidth(), content.ClientHeight()};
}

void VRLMFCPrintPreview::LayoutViews()
{
    if (!mFrame || !mView || !mScroller)
        return;
    UpdateViewRect();
    // The first pass gives both views the whole content, so that the scroller can work out its
    // bars from the full size. The second pass then shrinks the page view to what the bars leave.
    mScroller->SetFrame(ToFrame(mViewRect), true);
    mView->SetFrame(ToFrame(mViewRect), true);
    // The page view leaves the scroller's bars uncovered once they are known.
    mScroller->Update();
    Rect client;
    mView->SetFrame(mScroller->GetClientFrame(client), true);
    // Updated again because the page view's frame has just changed.
    mScroller->Update();
}

void VRLMFCPrintPreview::RecordPages()
{
    // The pages and the final title come first, so the window appears with its contents ready.
    VRLPrintPreview::RecordPages();
    if (!mFrame)
        return;
    // A preview never reads its stored place: it opens over the window it shows, one step down
    // and right as new windows cascade, kept on the screen.
    WindowPlacement placement;
    // The frame's own placement serves as the fallback when there is no owner or the owner has no
    // window.
    mFrame->GetPlacement(placement);
    if (CPWindow* shown = mOwner != nullptr ? mOwner->GetWindow() : nullptr) {
        shown->GetPlacement(placement);
        constexpr int32_t kCascadeStep = 24;
        // All four edges move by the same step, so the size is kept: 100, 80, 900, 680 becomes
        // 124, 104, 924, 704, still 800 by 600.
        placement.normal.left += kCascadeStep;
        placement.normal.top += kCascadeStep;
        placement.normal.right += kCascadeStep;
        placement.normal.bottom += kCascadeStep;
    }
    mFrame->ConstrainPlacement(placement);
    mFrame->SetPlacement(placement);
    // Laid out at the final size before the window is shown.
    LayoutViews();
    mFrame->ShowAndActivate();
}

bool VRLMFCPrintPreview::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The container is asked only when the preview answers false, so the commands greyed above
    // stay greyed.
    return VRLPrintPreview::FindCommandStatus(command, enabled, checked) ||
           (TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCPrintPreview::ObeyCommand(int32_t command)
{
    return VRLPrintPreview::ObeyCommand(command) ||
           (TheContainer != nullptr && TheContainer->ObeyCommand(command));
}

CPPrintPreview* CreateModulePrintPreview(VRLModule& module, CPPrintable* printable, CPPrintFormat* format,
                                         CPResourceSet_T<WindowPlacementRecord>* positions)
{
    Str255 title;
    // A module without a window gives an empty title.
    if (CPWindow* window = module.GetWindow())
        window->GetTitle(title);
    // The module serves both as owner and as life controller. The format is dereferenced, so it
    // must not be null, and the new preview is handed back as a plain pointer that nothing here
    // keeps.
    return new VRLMFCPrintPreview(&module, &module, printable, *format, title, positions);
}
