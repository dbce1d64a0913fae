/*
 * Gives the schedule its desktop window and ties the two lifetimes together: the constructor makes
 * the frame, then the calendar view inside its content, then shows them, and the destructor takes
 * down the view before the frame. Later resizes of the frame come back through LayoutViews.
 */
#include "app/calendar/VRLMFCUserEcheancier.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCPrintPreview.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int16_t kEcheancierFirstTop = 20;
constexpr int16_t kEcheancierFirstLeft = 20;
constexpr int16_t kFirstWidth = 800;
constexpr int16_t kFirstHeight = 600;

} // namespace

VRLMFCUserEcheancierWindow::VRLMFCUserEcheancierWindow(VRLMFCUserEcheancier& module)
    : VRLMFCModuleWindow(module, GroupeWindowPlacements(module.GetGroupe()), kEcheancierKindId,
                         kEcheancierResourceId, "VRLUSER_ECHEANCIER"),
      mModule(module)
{
}

void VRLMFCUserEcheancierWindow::ContentResized(int32_t, int32_t)
{
    mModule.LayoutViews();
}

VRLMFCUserEcheancier::VRLMFCUserEcheancier(VRLUserPreferences* groupe, bool registered)
    : VRLUserEcheancier(groupe, registered)
{
    try {
        mFrame = std::make_unique<VRLMFCUserEcheancierWindow>(*this);
    } catch (...) {
        // The base constructor has already entered this object in the group's slot, so it is taken
        // out before the exception goes on.
        if (registered && groupe->GetModuleSlot(GroupeModuleSlot::kEcheancier) == this)
            groupe->SetModuleSlot(GroupeModuleSlot::kEcheancier, nullptr);
        throw;
    }
    SetWindow(mFrame.get());
    // Inside the room module windows have (the graphic environment's margins), as every first
    // placement; a placement stored for the schedule replaces it.
    mFrame->MoveWindowTo(kEcheancierFirstLeft, kEcheancierFirstTop, kFirstWidth, kFirstHeight);
    port::gui::ViewWindow& content = mFrame->GetContent();
    mView = std::make_unique<VRLUserEcheancierView>(
        *this, &content, port::gui::DeviceRect{0, 0, content.ClientWidth(), content.ClientHeight()}, 1);
    Show();
    // Show may restore a placement of another size, so the view is fitted again.
    LayoutViews();
    mFrame->ShowAndActivate();
    // UpdateTitle tells the main window only for an active frame, and Show ran it before the
    // activation above.
    if (TheMainFrame != nullptr)
        TheMainFrame->UpdateTitle();
}

VRLMFCUserEcheancier::~VRLMFCUserEcheancier()
{
    // The view sits in the frame's content and goes first; the base class then drops its window
    // pointer before the frame closes.
    mView.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame->Close();
        mFrame.reset();
    }
}

void VRLMFCUserEcheancier::LayoutViews()
{
    // The frame may be resized before the constructor has made the view.
    if (!mFrame || !mView)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    // Rect takes top, left, bottom, right, so the height comes before the width.
    mView->SetFrame(Rect{0, 0, int16_t(content.ClientHeight()), int16_t(content.ClientWidth())}, true);
}

void VRLMFCUserEcheancier::UpdateTitle()
{
    VRLUserEcheancier::UpdateTitle();
    if (!mFrame || !mFrame->IsActive())
        return;
    if (TheApp != nullptr)
        TheApp->UpdateWindowsMenu(&mFrame->GetMenu(), mFrame.get());
    if (TheMainFrame != nullptr)
        TheMainFrame->UpdateTitle();
}

CPPrintPreview* VRLMFCUserEcheancier::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, GroupeWindowPlacements(GetGroupe()));
}
