/*
 * Builds the detail windows: a base form that makes the frame, the currency list and the views,
 * and two derived forms that extend the command chain to an account or to the group. The opening
 * functions allocate the matching form with new, and the opener object forwards to them.
 * Construction goes from the frame and its placement to Build, which makes the views, opens the
 * module, lays it out and shows the window. Resizes and changes of the totals come back through
 * LayoutViews, and DeleteSelf ends the object. The global CurrentGroupe supplies the placements
 * and the currency codes.
 */
#include "app/VRLMFCDetail.h"

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLModuleLayouts.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/reports/VRLDetailBottomView.h"
#include "modules/reports/VRLDetailDisplayView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailTotauxView.h"

namespace {

// First size of the window, set before RestorePosition applies a stored place.
constexpr int32_t kDetailDefaultWidth = 760;
constexpr int32_t kDetailDefaultHeight = 400;

// Changes the order of the edges as well as their width: a device rectangle is written left, top,
// right, bottom, while Rect takes top, left, bottom, right. A device rectangle {0, 0, 760, 400}
// becomes Rect{0, 0, 400, 760}. The coordinates are cut to 16 bits, so they must stay within
// -32768 to 32767.
Rect ToRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

// The pointer is borrowed: the group's record sets go on owning the page setups. Null comes back
// when the group has no record sets.
VRLPageSetupSet* GroupePageSetups(VRLUserPreferences& groupe)
{
    VRLUserRecordSets* sets = groupe.GetRecordSets();
    return sets != nullptr ? sets->pageSetups.get() : nullptr;
}

} // namespace

VRLMFCDetail::VRLMFCDetail(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                           FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                           bool ownsFilter, ModuleFrame frame)
    : VRLDetail(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter), mFrameKind(frame)
{
    // Every detail window keeps its place in the open group's placements.
    mFrame = std::make_unique<VRLMFCResizingFrame>(frame, *this, GroupeWindowPlacements(CurrentGroupe),
                                                 [this] { LayoutViews(); });
    // The base gets a plain pointer while mFrame stays the owner, so the destructor has to clear
    // it before the frame goes.
    SetWindow(mFrame.get());
    // The list control exists only when the toolbar carries the combo box. Without one mDevises
    // stays null, which GetPopupDevise tests for.
    if (mFrame->GetDevisesComboBox() != nullptr)
        mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    // The default place comes first so that RestorePosition can override it; in the other order
    // the stored place would be lost.
    mFrame->MoveWindowTo(0, 0, kDetailDefaultWidth, kDetailDefaultHeight);
    mFrame->RestorePosition();
    // Only the plain window builds itself here. During this constructor virtual calls stop at this
    // class and the derived reference members are not yet bound, so the account's and the group's
    // forms pass their own frame kind and call Build from their own constructors.
    if (frame == ModuleFrame::kDetail)
        Build();
}

VRLMFCDetail::~VRLMFCDetail()
{
    // The views were made on the frame's content window and the currency list on its toolbar, so
    // they are destroyed while the frame still exists. Leaving this to the members' own
    // destruction would come too late, since the frame is reset just below.
    mBottom.reset();
    mDisplay.reset();
    mHeader.reset();
    mList.reset();
    mTotaux.reset();
    mDevises.reset();
    if (mFrame) {
        // Detached first, so that the base holds no pointer to a frame that is closing.
        SetWindow(nullptr);
        mFrame->Close();
        mFrame.reset();
    }
    // Comes last, when this detail no longer has a window.
    UpdateMainTitle();
}

// Must run once, after the frame exists and after a derived form has bound its own members,
// because Open can reach the overridden methods. Until the last view is made LayoutViews does
// nothing, so a resize in between is harmless.
void VRLMFCDetail::Build()
{
    port::gui::ViewWindow* content = &mFrame->GetContent();
    const DetailViewRects rects =
        ComputeDetailViewRects({0, 0, content->ClientWidth(), content->ClientHeight()}, IsTotalsShown());
    // The last argument is the view's id within the content window, 1 to 5, different for each
    // view.
    mTotaux = std::make_unique<VRLDetailTotauxView>(*this, content, rects.totaux, 1);
    mList = std::make_unique<VRLDetailListView>(*this, content, rects.list, 2);
    mHeader = std::make_unique<VRLDetailHeaderView>(*this, content, rects.header, 3);
    mDisplay = std::make_unique<VRLDetailDisplayView>(*this, content, rects.display, 4);
    mBottom = std::make_unique<VRLDetailBottomView>(*this, content, rects.bottom, 5);
    // Open runs once the views exist. The rectangles are then computed again, so that they follow
    // the totals state and client size as they stand after opening, and the window is shown only
    // when that is done.
    Open();
    LayoutViews();
    mFrame->ShowAndActivate();
    UpdateMainTitle();
}

// Recomputes the view rectangles from the current client area and totals state, so it can be
// called again at any time. The frame calls it on a resize, Build after opening and
// MoveViewsForTotals after a switch.
void VRLMFCDetail::LayoutViews()
{
    // The frame's callback is installed before Build makes the views, so a call may find some of
    // them null.
    if (!mFrame || !mTotaux || !mList || !mHeader || !mDisplay || !mBottom)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const DetailViewRects rects =
        ComputeDetailViewRects({0, 0, content.ClientWidth(), content.ClientHeight()}, IsTotalsShown());
    mTotaux->SetFrame(ToRect(rects.totaux), true);
    mHeader->SetFrame(ToRect(rects.header), true);
    mDisplay->SetFrame(ToRect(rects.display), true);
    mList->SetFrame(ToRect(rects.list), true);
    mBottom->SetFrame(ToRect(rects.bottom), true);
    // The header fits itself to its new width, so its frame has to be set before this.
    mHeader->FitToWidth();
}

// The show argument only sets the visibility of the totals view. The rectangles depend on
// IsTotalsShown, so that state must already agree with show when this is called.
void VRLMFCDetail::MoveViewsForTotals(bool show)
{
    if (mTotaux)
        mTotaux->SetVisible(show);
    LayoutViews();
}

void VRLMFCDetail::SetWindowTitle(const Str255& title)
{
    if (mFrame)
        mFrame->SetTitle(title);
}

// The base is asked first, then the container. The first to return true ends the search, so
// enabled and checked come from that one. ObeyCommand uses the same order, which must be kept so
// that the one reporting a command's status is also the one to carry it out.
bool VRLMFCDetail::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return VRLDetail::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCDetail::ObeyCommand(int32_t command)
{
    return VRLDetail::ObeyCommand(command) || ContainerObeyCommand(command);
}

void VRLMFCDetail::ShowDefault()
{
    // The currency lines are reloaded before the base shows its defaults, so that a currency it
    // selects is looked up in the fresh list.
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLDetail::ShowDefault();
}

// Turns the selected line into a currency code through the open group. The result is 0 when the
// toolbar has no currency list or no group is open, so callers must take 0 as no choice.
FourCharCode VRLMFCDetail::GetPopupDevise()
{
    if (!mDevises || CurrentGroupe == nullptr)
        return 0;
    return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(mDevises->GetSelectedItem())));
}

// The reverse way: the group turns the code into a currency id and the combo box selects by that
// id. Nothing happens without a combo box or an open group.
void VRLMFCDetail::SetPopupDevise(FourCharCode code)
{
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr && CurrentGroupe != nullptr)
        mFrame->GetDevisesComboBox()->SelectDevise(CurrentGroupe->FindDeviseId(int32_t(code)));
}

CPPrintPreview* VRLMFCDetail::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, GroupeWindowPlacements(CurrentGroupe));
}

void VRLMFCDetail::DeleteSelf()
{
    // The flag is set before the delete, so a nested call made while the destructor runs returns
    // here instead of deleting the object twice. Since the object deletes itself, it must have
    // been made with new, and nothing may touch it after this call.
    if (mClosing)
        return;
    mClosing = true;
    delete this;
}

// --- The account's and the group's forms ---

VRLMFCCompteDetail::VRLMFCCompteDetail(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                       FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                       VRLPageSetupSet* pageSetups, bool ownsFilter)
    : VRLMFCDetail(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter,
                   ModuleFrame::kCompteDetail),
      mCompte(compte)
{
    // By now mCompte is bound and the overrides below are in effect. If Build throws, the base is
    // already complete, so its destructor runs and takes down the views and the frame.
    Build();
}

// Asks the detail and its container, then the account, then the open group, and stops at the first
// that answers. The group comes from CurrentGroupe, which may be null, hence the test.
bool VRLMFCCompteDetail::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return VRLMFCDetail::FindCommandStatus(command, enabled, checked) ||
           mCompte.FindCommandStatus(command, enabled, checked) ||
           (CurrentGroupe != nullptr && CurrentGroupe->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCCompteDetail::ObeyCommand(int32_t command)
{
    return VRLMFCDetail::ObeyCommand(command) || mCompte.ObeyCommand(command) ||
           (CurrentGroupe != nullptr && CurrentGroupe->ObeyCommand(command));
}

VRLMFCUserDetail::VRLMFCUserDetail(VRLUserPreferences& groupe, CPModelObject& parent, VRLDetailFilter* filter,
                                   FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                   VRLPageSetupSet* pageSetups, bool ownsFilter)
    : VRLMFCDetail(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter,
                   ModuleFrame::kUserDetail),
      mGroupe(groupe)
{
    Build();
}

// The group here is the one the window was opened for, held by reference, so it needs no null test
// and does not follow CurrentGroupe.
bool VRLMFCUserDetail::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return VRLMFCDetail::FindCommandStatus(command, enabled, checked) ||
           mGroupe.FindCommandStatus(command, enabled, checked);
}

bool VRLMFCUserDetail::ObeyCommand(int32_t command)
{
    return VRLMFCDetail::ObeyCommand(command) || mGroupe.ObeyCommand(command);
}

// --- The six openings ---

VRLDetail* OpenCompteDetailModule(VRLCompte& compte, VRLDetailFilter* filter, uint8_t kind,
                                  VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    // The account is its own parent here, and its currency serves both as the detail's currency
    // and as the display currency. CreateCompteDetailModule leaves these choices to the caller.
    const FourCharCode devise = compte.GetDeviseCode();
    return new VRLMFCCompteDetail(compte, compte, filter, devise, devise, kind, pageSetups, ownsFilter);
}

VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                    FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                    VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    return new VRLMFCCompteDetail(compte, parent, filter, devise, displayDevise, kind, pageSetups,
                                  ownsFilter);
}

VRLDetail* OpenUserDetailModule(VRLUserPreferences& groupe, VRLDetailFilter* filter, uint8_t kind,
                                VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    // Both currencies start as the group's reference currency. A null pageSetups falls back on the
    // group's own set, which may itself be null; CreateUserDetailModule passes null on unchanged.
    const auto devise = FourCharCode(groupe.GetReferenceDeviseCode());
    return new VRLMFCUserDetail(groupe, groupe, filter, devise, devise, kind,
                                pageSetups != nullptr ? pageSetups : GroupePageSetups(groupe), ownsFilter);
}

VRLDetail* CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent, VRLDetailFilter* filter,
                                  FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                  VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    return new VRLMFCUserDetail(groupe, parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
}

VRLDetail* CreateDetailModule(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode devise,
                              FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                              bool ownsFilter)
{
    // The frame argument is left at its default, ModuleFrame::kDetail, so the constructor calls
    // Build itself and the window is shown on return.
    return new VRLMFCDetail(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
}

VRLDetail* CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter, FourCharCode devise,
                                 FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                 bool ownsFilter)
{
    return new VRLMFCDetail(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::OpenCompteDetailModule(VRLCompte& compte, VRLDetailFilter* filter,
                                                      uint8_t kind, VRLPageSetupSet* pageSetups,
                                                      bool ownsFilter)
{
    // The leading :: is needed in these forwarding methods: without it the name would resolve to
    // the member itself and the call would recurse without end.
    return ::OpenCompteDetailModule(compte, filter, kind, pageSetups, ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent,
                                                        VRLDetailFilter* filter, FourCharCode devise,
                                                        FourCharCode displayDevise, uint8_t kind,
                                                        VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    return ::CreateCompteDetailModule(compte, parent, filter, devise, displayDevise, kind, pageSetups,
                                      ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::OpenUserDetailModule(VRLUserPreferences& groupe, VRLDetailFilter* filter,
                                                    uint8_t kind, VRLPageSetupSet* pageSetups,
                                                    bool ownsFilter)
{
    return ::OpenUserDetailModule(groupe, filter, kind, pageSetups, ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent,
                                                      VRLDetailFilter* filter, FourCharCode devise,
                                                      FourCharCode displayDevise, uint8_t kind,
                                                      VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    return ::CreateUserDetailModule(groupe, parent, filter, devise, displayDevise, kind, pageSetups,
                                    ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::CreateDetailModule(CPModelObject& parent, VRLDetailFilter* filter,
                                                  FourCharCode devise, FourCharCode displayDevise,
                                                  uint8_t kind, VRLPageSetupSet* pageSetups, bool ownsFilter)
{
    return ::CreateDetailModule(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
}

VRLDetail* VRLMFCDetailOpener::CreateSubDetailModule(VRLDetail& parent, VRLDetailFilter* filter,
                                                     FourCharCode devise, FourCharCode displayDevise,
                                                     uint8_t kind, VRLPageSetupSet* pageSetups,
                                                     bool ownsFilter)
{
    return ::CreateSubDetailModule(parent, filter, devise, displayDevise, kind, pageSetups, ownsFilter);
}
