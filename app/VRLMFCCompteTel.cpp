/*
 * Runs the downloaded-statement window: a resizing frame, an optional toolbar list of cards and
 * nine panes whose positions follow from one divider. The constructor restores the placement and
 * the stored divider, builds the panes, opens the module and then shows the window. Resizing the
 * frame and moving the divider both lead to LayoutViews, which recalculates all the pane
 * rectangles together. The module is closed before its panes and frame are released.
 */
#include "app/VRLMFCCompteTel.h"

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/statements/views/VRLTelViews.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kCompteTelDefaultWidth = 760;
constexpr int32_t kCompteTelDefaultHeight = 520;

// The values are matched by position, so their order must follow the members of VRLTelPaneFrames,
// not those of TelViewRects.
VRLTelPaneFrames FramesOf(const TelViewRects& rects)
{
    return {rects.soldes,      rects.divider, rects.bottom,  rects.dataHeader, rects.dataList,
            rects.dataDisplay, rects.header,  rects.display, rects.list};
}

} // namespace

VRLMFCCompteTel::VRLMFCCompteTel(VRLCompte* compte) : VRLCompteTel(compte)
{
    // Resizes that arrive before mViews is set are ignored by LayoutViews.
    mFrame = std::make_unique<VRLMFCResizingFrame>(ModuleFrame::kCompteTel, *this, &compte->GetWindowPositionsSet(),
                                                    [this] { LayoutViews(); });
    SetWindow(mFrame.get());
    // Without a toolbar list mCards stays null, and the card methods below fall back on the
    // module's own state.
    if (mFrame->HasToolbarList())
        mCards = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdTelChooseCard);
    mFrame->MoveWindowTo(0, 0, kCompteTelDefaultWidth, kCompteTelDefaultHeight);
    mFrame->RestorePosition();

    port::gui::ViewWindow* content = &mFrame->GetContent();
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    SetDividerPosition(DividerPosition(prefs.divider, kTelDefaultDivider));
    // Uses the restored client size, so the placement has to be settled before this point.
    mRects =
        ComputeTelViewRects({0, 0, content->ClientWidth(), content->ClientHeight()}, GetDividerPosition());
    // The factory lets the shared pane set create this window's own divider, with child number 2,
    // whose moves call LayoutViews.
    mViews = std::make_unique<VRLTelViews>(
        compte, this, content, FramesOf(mRects),
        [this](VRLCompteTel* module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame) {
            return std::make_unique<VRLMFCCompteTelViewDivider>(module, parent, frame, 2,
                                                                [this] { LayoutViews(); });
        });

    Str255 title;
    GetWindowTitle(title);
    mFrame->SetTitle(title);
    OpenModule();
    // Set only once OpenModule has returned; the destructor closes the module only when this is
    // set.
    mOpened = true;
    mViews->DefineColumns();
    LayoutViews();
    mFrame->ShowAndActivate();
    SelectFirstMatchedLine();
    UpdateMainTitle();
}

VRLMFCCompteTel::~VRLMFCCompteTel()
{
    if (mOpened) {
        // A file that cannot be written is reported; the window still goes.
        try {
            // Runs while the panes and the frame still exist. Exceptions are caught because one
            // leaving a destructor would end the program.
            CloseModule();
        } catch (...) {
            ShowCaughtFailure(true);
        }
    }
    // The panes are children of the frame's content window, so they are destroyed before it.
    mViews.reset();
    mCards.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

void VRLMFCCompteTel::LayoutViews()
{
    if (!mFrame || !mViews)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const int32_t height = content.ClientHeight();
    // Both lists keep their minimum when the window is low.
    int32_t divider = DividerPosition(GetDividerPosition(), kTelDefaultDivider);
    // A trial layout measures the lower list. If it is 30 pixels short of the minimum, a divider
    // at 200 moves up to 170, but never above kTelPaneMinimum, so in a very low window the upper
    // part wins. The module's divider position is not changed, so the panes return to it when the
    // window grows.
    const TelViewRects probe = ComputeTelViewRects({0, 0, content.ClientWidth(), height}, int16_t(divider));
    const int32_t below = probe.list.bottom - probe.list.top;
    if (below < kTelPaneMinimum)
        divider = std::max<int32_t>(kTelPaneMinimum, divider - (kTelPaneMinimum - below));
    mRects = ComputeTelViewRects({0, 0, content.ClientWidth(), height}, int16_t(divider));
    mViews->SetFrames(FramesOf(mRects));
}

void VRLMFCCompteTel::UpdateCardPopup()
{
    VRLCompteTel::UpdateCardPopup();
    if (!mCards || !mFrame)
        return;
    // Rebuilt in full from the cards, whose positions start at 1. The selection is restored only
    // when there is an entry to select.
    std::vector<std::string> entries;
    Str255 name;
    for (int16_t position = 1; position <= GetCards().Count(); ++position)
        entries.emplace_back(GetCards().GetNameAt(position, name).View());
    mFrame->GetToolBar().GetBar().SetComboEntries(kCmdTelChooseCard, entries);
    if (!entries.empty())
        mCards->SelectItem(GetCardPopupSelection());
}

void VRLMFCCompteTel::ShowCardPopup(bool show)
{
    VRLCompteTel::ShowCardPopup(show);
    if (mCards && mFrame)
        mFrame->GetToolBar().GetBar().ShowComboBox(kCmdTelChooseCard, show);
}

int16_t VRLMFCCompteTel::GetChosenCardPosition()
{
    // The toolbar list gives the position when it exists; otherwise the module's remembered
    // selection is used.
    return mCards ? int16_t(mCards->GetSelectedItem()) : GetCardPopupSelection();
}

// Like the four getters that follow, returns null while the pane set is being built or destroyed,
// so callers must test the result.
VRLTelDataListView* VRLMFCCompteTel::GetDataList()
{
    return mViews ? mViews->dataList.get() : nullptr;
}

VRLTelListView* VRLMFCCompteTel::GetOperationsList()
{
    return mViews ? mViews->list.get() : nullptr;
}

VRLTelBottomView* VRLMFCCompteTel::GetBottom()
{
    return mViews ? mViews->bottom.get() : nullptr;
}

VRLTelSoldesView* VRLMFCCompteTel::GetSoldes()
{
    return mViews ? mViews->soldes.get() : nullptr;
}

VRLTelViewDivider* VRLMFCCompteTel::GetDivider()
{
    return mViews ? mViews->divider.get() : nullptr;
}

bool VRLMFCCompteTel::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The container is consulted only when the statement module does not recognise the command.
    return VRLCompteTel::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCCompteTel::ObeyCommand(int32_t command)
{
    return VRLCompteTel::ObeyCommand(command) || ContainerObeyCommand(command);
}

CPPrintPreview* VRLMFCCompteTel::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, &GetCompte()->GetWindowPositionsSet());
}
