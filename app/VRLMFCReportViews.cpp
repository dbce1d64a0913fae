/*
 * Builds the nested views of a report window, tears them down in reverse, and passes small
 * requests on to the account, the group, the container and the main frame. The report host makes
 * the frame first, then these views. A resize of the frame comes back through the stored callback
 * to Layout, which resizes just the outer table view. The four sub-views hang on that view's
 * window, so it is created first and destroyed last.
 */
#include "app/VRLMFCReportViews.h"

#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"

#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCTableView.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"

namespace {

constexpr uint32_t kTableViewId = 1;
constexpr uint32_t kCornerId = 2;
constexpr uint32_t kColumnHeaderId = 3;
constexpr uint32_t kRowHeaderId = 4;
constexpr uint32_t kCellsId = 5;

port::gui::DeviceRect ReportClientRect(port::gui::ViewWindow& content)
{
    return {0, 0, content.ClientWidth(), content.ClientHeight()};
}

} // namespace

VRLMFCAccountModuleWindow::VRLMFCAccountModuleWindow(VRLModule& module,
                                                     CPResourceSet_T<WindowPlacementRecord>* positions,
                                                     int16_t kind, int16_t resourceId, const char* traceName,
                                                     std::function<void()> resized)
    : VRLMFCModuleWindow(module, positions, kind, resourceId, traceName), mResized(std::move(resized))
{
}

void VRLMFCAccountModuleWindow::ContentResized(int32_t, int32_t)
{
    // An empty callback is accepted here; calling an empty std::function would throw.
    if (mResized)
        mResized();
}

VRLMFCReportViews::VRLMFCReportViews(VRLModule& module, port::gui::ViewWindow& content, CPTable& table,
                                     CPTableTopLeft& corner, CPTableHeader& columns, CPTableHeader& rows,
                                     VRLTablePrefsSet& settings, int16_t kind, VRLPageSetupSet* pageSetups)
    : mContent(content)
{
    const port::gui::DeviceRect all = ReportClientRect(content);
    mView = std::make_unique<VRLMFCTableView>(&module, &table, &settings, kind, pageSetups, &content, all,
                                              kTableViewId);
    port::gui::ViewWindow* window = &mView->GetViewWindow();
    mCorner = std::make_unique<CPTableTopLeftView>(mView.get(), &corner, window, all, kCornerId);
    mColumnHeader = std::make_unique<CPTableHeaderView>(mView.get(), kColumnHeaderOrientation, &columns,
                                                        window, all, kColumnHeaderId);
    mRowHeader = std::make_unique<CPTableHeaderView>(mView.get(), kRowHeaderOrientation, &rows, window, all,
                                                     kRowHeaderId);
    mCells = std::make_unique<VRLTableCellsView>(&table, mView.get(), window, all, kCellsId);
    TableDisplayInfos stored;
    // True when no display settings could be loaded; FitWhenFirst acts on it later, once the host
    // shows the window.
    mFirst = !mView->LoadDisplayInfos(stored);
    mView->FinishSetup();
    mView->Show();
}

VRLMFCReportViews::~VRLMFCReportViews()
{
    // The table view stores its display settings when it goes, after its sub-views.
    mCells.reset();
    mRowHeader.reset();
    mColumnHeader.reset();
    mCorner.reset();
    mView.reset();
}

CPTableView& VRLMFCReportViews::GetTableView()
{
    return *mView;
}

void VRLMFCReportViews::FitWhenFirst()
{
    // Widens once at most: the flag drops after the first call, so a later call leaves the title
    // width alone.
    if (mFirst)
        WidenRowTitles(*mView);
    mFirst = false;
}

void VRLMFCReportViews::Layout()
{
    const port::gui::DeviceRect all = ReportClientRect(mContent);
    // Rect runs top, left, bottom, right: a client area 800 wide and 600 high becomes Rect{0, 0,
    // 600, 800}.
    mView->SetFrame(Rect{int16_t(all.top), int16_t(all.left), int16_t(all.bottom), int16_t(all.right)}, true);
}

CPResourceSet_T<WindowPlacementRecord>& AccountPlacements(VRLCompte& compte)
{
    return compte.GetWindowPositionsSet();
}

VRLTablePrefsSet& AccountTableSettings(VRLCompte& compte)
{
    return compte.GetTablePrefsSet();
}

VRLPageSetupSet& AccountPageSetups(VRLCompte& compte)
{
    return compte.GetPageSetupSet();
}

VRLTablePrefsSet& GroupeTableSettings(VRLUserPreferences& groupe)
{
    return *groupe.GetRecordSets()->tablePrefs;
}

VRLPageSetupSet* GroupeReportPageSetups(VRLUserPreferences& groupe)
{
    // Borrowed: the record sets keep ownership. Null when they hold no page setups.
    return groupe.GetRecordSets()->pageSetups.get();
}

bool ContainerCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Without a container the answer is false, and enabled and checked stay untouched. The report
    // hosts ask here only after their module has declined the command.
    return TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked);
}

bool ContainerObeyCommand(int32_t command)
{
    return TheContainer != nullptr && TheContainer->ObeyCommand(command);
}

void UpdateMainTitle()
{
    // Reached when a report is shown and again from its destructor; does nothing without a main
    // frame.
    if (TheMainFrame != nullptr)
        TheMainFrame->UpdateTitle();
}
