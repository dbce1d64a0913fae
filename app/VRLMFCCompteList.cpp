/*
 * Builds and runs an account's register window: a frame with two alternative menus and six panes
 * placed by a pure rectangle calculation. Construction makes the frame, then the panes, opens the
 * module, restores the placement and lays everything out; destruction goes the other way. Every
 * resize or pane change ends in LayoutViews, which recomputes the rectangles from the client size
 * and the stored display choices. Commands go to the register first and then to the container, and
 * a change of account type reaches the frame as a message that swaps its menu.
 */
#include "app/VRLMFCCompteList.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/CPException.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLListBottomView.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLListView.h"
#include "port/gui/MainFrame.h"
#include "resources/MenuResources.h"

#include <cstdio>

namespace {

constexpr int32_t kSoldesBottom = 49;
constexpr int32_t kHeaderHeight = 17;
constexpr int32_t kDisplayWidth = 17;
constexpr int32_t kBottomHeight = 16;
constexpr int32_t kTotauxTop = 44;
constexpr const char* kQuickSearchInitial = "Recherche";
constexpr int32_t kCompteListDefaultWidth = 940;
constexpr int32_t kCompteListDefaultHeight = 560;

// Reorders left, top, right, bottom into top, left, bottom, right and narrows each value to 16
// bits, so coordinates must fit that range.
Rect ToRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

} // namespace

// For 940 x 560 with both bands shown, top is 48 and bottom is 516, so the header spans 48 to 65
// and the list 65 to 516. With both hidden, top is -1 and bottom is 544, and the list runs from 16
// to 544.
std::array<port::gui::DeviceRect, 6> ComputeCompteListRects(int32_t width, int32_t height, bool soldesShown,
                                                            bool totauxShown)
{
    std::array<port::gui::DeviceRect, 6> rects{};
    // The header starts one pixel above the lower edge of the balances band so that their borders
    // share a line. When the band is hidden, -1 puts the header's top border just outside the
    // client area.
    const int32_t top = soldesShown ? kSoldesBottom - 1 : -1;
    const int32_t bottom = totauxShown ? height - kTotauxTop : height - kBottomHeight;
    // The rectangles of the two optional bands are filled in even when hidden; LayoutViews decides
    // whether those panes are visible.
    rects[kPaneSoldes] = {-1, -1, width, kSoldesBottom};
    rects[kPaneHeader] = {-1, top, width - 16, top + kHeaderHeight};
    // Starts at width - 17 while the header ends at width - 16, so these two also overlap by one
    // pixel.
    rects[kPaneDisplay] = {width - kDisplayWidth, top, width, top + kHeaderHeight};
    rects[kPaneBottom] = {-1, height - kBottomHeight, width, height};
    rects[kPaneTotaux] = {-1, height - kTotauxTop, width, height - 15};
    rects[kPaneList] = {0, top + kHeaderHeight, width, bottom};
    return rects;
}

// The keys are chosen once from the initial account type and stay the same when the menu is
// switched later.
VRLMFCCompteListWindow::VRLMFCCompteListWindow(VRLModule& module,
                                               CPResourceSet_T<WindowPlacementRecord>* positions, bool titres)
    : VRLMFCModuleWindow(module, positions, kCompteListKind, kCompteListResource, "VRLCOMPTE_LIST_OPER"),
      mTitresShown(titres), mAccelerators(titres ? kCompteListTitresResource : kCompteListResource)
{
    // Loaded for every account, not only a securities one, because SelectModuleMenu may switch to
    // it while the window is open.
    const MenuResource* menu = FindMenuResource(kCompteListTitresResource);
    if (menu == nullptr) {
        std::fprintf(stderr, "%s", "Failed to create IDR_VRLCOMPTE_LIST_TITRES menu\n");
        // Must come before the throw: an exception leaving a constructor means this class's
        // destructor will not run.
        CloseWithoutSaving();
        throw CPException(2, kErrorTextList, kTextGeneralError);
    }
    mTitresMenu = std::make_unique<port::gui::FrameMenu>(*menu);
    GetToolBar().GetBar().PlaceEdit(kCmdQuickSearchField, kQuickSearchWidth, kCmdQuickSearch,
                                    kQuickSearchInitial);
}

VRLMFCCompteListWindow::~VRLMFCCompteListWindow()
{
    // The main frame may still be showing the menu owned by this window. It is replaced before
    // mTitresMenu is destroyed, otherwise the frame would keep a dangling pointer.
    if (TheMainFrame != nullptr && mTitresMenu && TheMainFrame->GetFrame().GetMenu() == mTitresMenu.get())
        TheMainFrame->ShowDefaultMenu();
}

port::gui::FrameMenu& VRLMFCCompteListWindow::GetShownMenu()
{
    return mTitresShown ? *mTitresMenu : GetMenu();
}

void VRLMFCCompteListWindow::Activated()
{
    VRLMFCModuleWindow::Activated();
    // Runs after the base activation so that the menu matching the account type is the last one
    // set. The windows list is updated in that menu before it is shown.
    if (TheApp != nullptr)
        TheApp->UpdateWindowsMenu(&GetShownMenu(), this);
    if (TheMainFrame != nullptr)
        TheMainFrame->ShowModuleMenu(&GetShownMenu(), mAccelerators);
}

// Either of the two menus counts as this window's own, so the test holds after a switch to the
// securities menu.
bool VRLMFCCompteListWindow::ShowsOwnMenu() const
{
    return VRLMFCModuleWindow::ShowsOwnMenu() ||
           (TheMainFrame != nullptr && TheMainFrame->GetFrame().GetMenu() == mTitresMenu.get());
}

// An inactive window only records the choice, leaving the main frame's current menu alone;
// Activated shows the chosen one later.
void VRLMFCCompteListWindow::SelectModuleMenu(bool titres)
{
    mTitresShown = titres;
    if (IsActive() && TheMainFrame != nullptr) {
        if (TheApp != nullptr)
            TheApp->UpdateWindowsMenu(&GetShownMenu(), this);
        TheMainFrame->ShowModuleMenu(&GetShownMenu(), mAccelerators);
    }
}

VRLMFCCompteList::VRLMFCCompteList(VRLCompte* compte) : VRLWinCompteList(compte)
{
    mFrame = std::make_unique<VRLMFCCompteListWindow>(*this, &compte->GetWindowPositionsSet(),
                                                      compte->IsCompteTitres());
    mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    port::gui::ViewWindow& content = mFrame->GetContent();
    content.SetHandler(this);
    // Gives the panes their first rectangles. mStoredChoices is still false here, so both optional
    // bands are counted as shown.
    ComputeViewRects();
    // The last argument numbers the panes 1 to 6, which is each CompteListPane value plus one.
    mPanes.push_back(std::make_unique<VRLListSoldesView>(compte, this, &content, mRects[kPaneSoldes], 1));
    mPanes.push_back(std::make_unique<VRLListView>(compte, this, &content, mRects[kPaneList], 2));
    mPanes.push_back(std::make_unique<VRLListHeaderView>(compte, this, &content, mRects[kPaneHeader], 3));
    mPanes.push_back(std::make_unique<VRLListDisplayView>(compte, this, &content, mRects[kPaneDisplay], 4));
    mPanes.push_back(std::make_unique<VRLListTotauxView>(compte, this, &content, mRects[kPaneTotaux], 5));
    mPanes.push_back(std::make_unique<VRLListBottomView>(compte, this, &content, mRects[kPaneBottom], 6));
    // A pane made after its window was shown shows only when told.
    for (const std::unique_ptr<CPPane>& pane : mPanes)
        pane->Show();
    OpenWindow();
    // Without a stored placement the window opens large enough for its default columns.
    mFrame->MoveWindowTo(0, 0, kCompteListDefaultWidth, kCompteListDefaultHeight);
    // Follows the default size so that a stored placement, if there is one, overrides it.
    mFrame->RestorePosition();
    mFrame->ShowAndActivate();
    // The client size may have changed since OpenWindow laid the panes out, so they are placed
    // again.
    LayoutViews();
}

VRLMFCCompteList::~VRLMFCCompteList()
{
    // Detached first so that no resize reaches this object while its panes are being destroyed.
    if (mFrame)
        mFrame->GetContent().SetHandler(nullptr);
    // The panes go first: the header stores its columns, each pane clears its pointer.
    while (!mPanes.empty())
        mPanes.pop_back();
    // The currency list was made on the frame's toolbar, so it has to go before the frame.
    mDevises.reset();
    mFrame.reset();
    if (TheMainFrame != nullptr)
        TheMainFrame->UpdateTitle();
}

void VRLMFCCompteList::OpenWindow()
{
    VRLWinCompteList::OpenWindow();
    // Set only after the base has opened the module; from here on the list preferences decide
    // which bands show.
    mStoredChoices = true;
    LayoutViews();
}

void VRLMFCCompteList::ComputeViewRects()
{
    if (!mFrame)
        return;
    port::gui::ViewWindow& content = mFrame->GetContent();
    const VRLCompteListPrefs& params = *GetListParams();
    mRects = ComputeCompteListRects(content.ClientWidth(), content.ClientHeight(),
                                    !mStoredChoices || params.showSoldes != 0,
                                    !mStoredChoices || params.showTotaux != 0);
}

void VRLMFCCompteList::LayoutViews()
{
    // The content handler is attached before the panes are made, so a resize can arrive with no
    // list pane yet; it is then ignored.
    if (!mFrame || listView == nullptr)
        return;
    ComputeViewRects();
    const VRLCompteListPrefs& params = *GetListParams();
    auto place = [this](CPPane* pane, CompteListPane which) {
        if (pane != nullptr)
            pane->SetFrame(ToRect(mRects[which]), true);
    };
    place(soldesView, kPaneSoldes);
    place(headerView, kPaneHeader);
    place(displayView, kPaneDisplay);
    place(listView, kPaneList);
    place(totauxView, kPaneTotaux);
    place(bottomView, kPaneBottom);
    // Before the stored choices apply, the panes keep the visibility the constructor gave them.
    if (mStoredChoices) {
        if (soldesView != nullptr)
            soldesView->SetVisible(params.showSoldes != 0);
        if (totauxView != nullptr)
            totauxView->SetVisible(params.showTotaux != 0);
    }
}

void VRLMFCCompteList::PanesChanged()
{
    LayoutViews();
}

void VRLMFCCompteList::Resized(int32_t, int32_t)
{
    LayoutViews();
}

void VRLMFCCompteList::QuickSearch()
{
    const std::string text = mFrame->GetToolBar().GetBar().EditText(kCmdQuickSearchField);
    SetQuickSearchText(Str255::FromBytes(text));
}

bool VRLMFCCompteList::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The register answers first; the container is asked only about commands the register does not
    // know.
    if (VRLWinCompteList::FindCommandStatus(command, enabled, checked))
        return true;
    return TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked);
}

bool VRLMFCCompteList::ObeyCommand(int32_t command)
{
    // The toolbar's search command is taken before the base sees it, since the text has to be read
    // from this window's toolbar field.
    if (command == kCmdQuickSearch) {
        QuickSearch();
        return true;
    }
    if (VRLWinCompteList::ObeyCommand(command))
        return true;
    return TheContainer != nullptr && TheContainer->ObeyCommand(command);
}

void VRLMFCCompteList::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                       void* parameter)
{
    // Only this account's own message is accepted, and its parameter must point to a byte where
    // nonzero means a securities account. The base receives the message in either case.
    if (messageClass == kMsgClassCompte && message == kMsgCompteTitresChanged && parameter != nullptr &&
        sender == static_cast<CPBroadcaster*>(GetCompte()) && mFrame)
        mFrame->SelectModuleMenu(*static_cast<const uint8_t*>(parameter) != 0);
    VRLWinCompteList::ListenToMessage(sender, messageClass, message, parameter);
}

void VRLMFCCompteList::ShowDefault()
{
    // The toolbar list is reloaded before the base shows the default, so that the base finds
    // current entries.
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLWinCompteList::ShowDefault();
}

VRLListMenuControl* VRLMFCCompteList::GetDeviseMenuControl()
{
    return mDevises.get();
}

CPPrintPreview* VRLMFCCompteList::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    // The preview window shares the account's set of window positions with the register window.
    return CreateModulePrintPreview(*this, printable, format, &GetCompte()->GetWindowPositionsSet());
}
