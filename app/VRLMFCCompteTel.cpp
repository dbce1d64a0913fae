#include "app/VRLMFCCompteTel.h"

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCReportViews.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/views/VRLTelBottomView.h"
#include "modules/statements/views/VRLTelDataDisplayView.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "modules/statements/views/VRLTelDataListView.h"
#include "modules/statements/views/VRLTelHeaderView.h"
#include "modules/statements/views/VRLTelListView.h"
#include "modules/statements/views/VRLTelSoldesView.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kDefaultWidth = 760;
constexpr int32_t kDefaultHeight = 520;

Rect ToRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

} // namespace

VRLMFCCompteTel::VRLMFCCompteTel(VRLCompte* compte) : VRLCompteTel(compte)
{
    mFrame = std::make_unique<VRLMFCCompteTelFrame>(*this, &compte->GetWindowPositionsSet(),
                                                    [this] { LayoutViews(); });
    SetWindow(mFrame.get());
    if (mFrame->HasToolbarList())
        mCards = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdTelChooseCard);
    mFrame->MoveWindowTo(0, 0, kDefaultWidth, kDefaultHeight);
    mFrame->RestorePosition();

    port::gui::ViewWindow* content = &mFrame->GetContent();
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    SetDividerPosition(DividerPosition(prefs.divider, kTelDefaultDivider));
    mRects =
        ComputeTelViewRects({0, 0, content->ClientWidth(), content->ClientHeight()}, GetDividerPosition());
    mSoldes = std::make_unique<VRLTelSoldesView>(compte, this, content, mRects.soldes, 1);
    mDivider = std::make_unique<VRLMFCCompteTelViewDivider>(this, content, mRects.divider, 2,
                                                            [this] { LayoutViews(); });
    mBottom = std::make_unique<VRLTelBottomView>(compte, this, content, mRects.bottom, 3);
    mDataHeader = std::make_unique<VRLTelDataHeaderView>(compte, this, content, mRects.dataHeader, 4);
    mDataList = std::make_unique<VRLTelDataListView>(compte, this, content, mRects.dataList, 5);
    mDataDisplay = std::make_unique<VRLTelDataDisplayView>(compte, this, content, mRects.dataDisplay, 6);
    mHeader = std::make_unique<VRLTelHeaderView>(compte, this, content, mRects.header, 7);
    mDisplay = std::make_unique<VRLStdListDisplayView>(this, content, mRects.display, 8);
    mList = std::make_unique<VRLTelListView>(compte, this, content, mRects.list, 9);

    Str255 title;
    GetWindowTitle(title);
    mFrame->SetTitle(title);
    OpenModule();
    mOpened = true;
    mDataHeader->DefineColumns();
    mHeader->DefineColumns();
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
            CloseModule();
        } catch (...) {
            ShowCaughtFailure(true);
        }
    }
    mList.reset();
    mDisplay.reset();
    mHeader.reset();
    mDataDisplay.reset();
    mDataList.reset();
    mDataHeader.reset();
    mBottom.reset();
    mDivider.reset();
    mSoldes.reset();
    mCards.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

void VRLMFCCompteTel::LayoutViews()
{
    if (!mFrame || !mList || !mDataList)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const int32_t height = content.ClientHeight();
    // Both lists keep their minimum when the window is low.
    int32_t divider = DividerPosition(GetDividerPosition(), kTelDefaultDivider);
    const TelViewRects probe = ComputeTelViewRects({0, 0, content.ClientWidth(), height}, int16_t(divider));
    const int32_t below = probe.list.bottom - probe.list.top;
    if (below < kTelPaneMinimum)
        divider = std::max<int32_t>(kTelPaneMinimum, divider - (kTelPaneMinimum - below));
    mRects = ComputeTelViewRects({0, 0, content.ClientWidth(), height}, int16_t(divider));
    mSoldes->SetFrame(ToRect(mRects.soldes), true);
    mDivider->SetFrame(ToRect(mRects.divider), true);
    mBottom->SetFrame(ToRect(mRects.bottom), true);
    mDataHeader->SetFrame(ToRect(mRects.dataHeader), true);
    mDataList->SetFrame(ToRect(mRects.dataList), true);
    mDataDisplay->SetFrame(ToRect(mRects.dataDisplay), true);
    mHeader->SetFrame(ToRect(mRects.header), true);
    mDisplay->SetFrame(ToRect(mRects.display), true);
    mList->SetFrame(ToRect(mRects.list), true);
    mDataHeader->FitToWidth();
}

void VRLMFCCompteTel::UpdateCardPopup()
{
    VRLCompteTel::UpdateCardPopup();
    if (!mCards || !mFrame)
        return;
    std::vector<std::string> entries;
    Str255 name;
    for (int16_t position = 1; position <= GetCards().Count(); ++position)
        entries.emplace_back(GetCards().GetNameAt(position, name).View());
    mFrame->GetToolBar().GetBar().SetComboEntries(kCmdTelChooseCard, entries);
    if (!entries.empty())
        mCards->SelectItem(GetCardPopupSelection());
}

int16_t VRLMFCCompteTel::GetChosenCardPosition()
{
    return mCards ? int16_t(mCards->GetSelectedItem()) : GetCardPopupSelection();
}

bool VRLMFCCompteTel::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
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
