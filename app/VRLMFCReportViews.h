#pragma once
// The views of an account report window over one table: the report table view and its corner,
// column header, row header and cells, filling the frame's client area. The table view keeps its
// display settings in the account's 'CALC' record of the window's kind (a damaged record is
// brought into range), opens the cells' details and makes graphs of rows and columns.

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCToolBar.h"
#include "model/account/ResourceSetRecords.h"
#include "port/gui/ViewWindow.h"

#include <cstdint>
#include <functional>
#include <memory>

class CPTable;
class CPTableCellsView;
class CPTableHeader;
class CPTableHeaderView;
class CPTableTopLeft;
class CPTableTopLeftView;
class CPTableView;
class VRLCompte;
class VRLMFCTableView;
class VRLPageSetupSet;
class VRLTableCellsView;
class VRLListMenuControl;
class VRLMFCComboControl;
class VRLTablePrefsSet;
class VRLUserPreferences;
template <typename X> class CPResourceSet_T;

// What the report hosts ask of the account and the shell, kept out of the template.
CPResourceSet_T<WindowPlacementRecord>& AccountPlacements(VRLCompte& compte);
VRLTablePrefsSet& AccountTableSettings(VRLCompte& compte);
VRLPageSetupSet& AccountPageSetups(VRLCompte& compte);
// The same of the group (its 'WPOS', 'CALC' and 'PRNT' records).
VRLTablePrefsSet& GroupeTableSettings(VRLUserPreferences& groupe);
VRLPageSetupSet* GroupeReportPageSetups(VRLUserPreferences& groupe);
bool ContainerCommandStatus(int32_t command, bool* enabled, bool* checked);
bool ContainerObeyCommand(int32_t command);
void UpdateMainTitle();

// The frame of an account window over one view area: resizing it calls back its host.
class VRLMFCAccountModuleWindow : public VRLMFCModuleWindow {
public:
    VRLMFCAccountModuleWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions,
                              int16_t kind, int16_t resourceId, const char* traceName,
                              std::function<void()> resized);

    // The number by which the graphic environment knows the window (a report's kind: 2000 to
    // 2004 for an account's balances and filter report, 2010 to 2014 for the group's); 0: none.
    void SetKindId(int16_t id) { mKindId = id; }
    int16_t GetKindId() const { return mKindId; }

protected:
    void ContentResized(int32_t width, int32_t height) override;

private:
    std::function<void()> mResized;
    int16_t mKindId = 0;
};

class VRLMFCReportViews {
public:
    // `columns` runs across, `rows` down; the settings set is not owned.
    VRLMFCReportViews(VRLModule& module, port::gui::ViewWindow& content, CPTable& table,
                      CPTableTopLeft& corner, CPTableHeader& columns, CPTableHeader& rows,
                      VRLTablePrefsSet& settings, int16_t kind, VRLPageSetupSet* pageSetups);
    ~VRLMFCReportViews();
    VRLMFCReportViews(const VRLMFCReportViews&) = delete;
    VRLMFCReportViews& operator=(const VRLMFCReportViews&) = delete;

    CPTableView& GetTableView();
    // The table view takes the whole client area.
    void Layout();
    // Without stored settings the row titles are shown whole.
    void FitWhenFirst();

private:
    port::gui::ViewWindow& mContent;
    bool mFirst = false;
    std::unique_ptr<VRLMFCTableView> mView;
    std::unique_ptr<CPTableTopLeftView> mCorner;
    std::unique_ptr<CPTableHeaderView> mColumnHeader;
    std::unique_ptr<CPTableHeaderView> mRowHeader;
    std::unique_ptr<VRLTableCellsView> mCells;
};

// The desktop layer of a report module (of an account, or of the group): its frame, its currency
// list and its table views over the module's table, laid out again when the frame is resized. The
// host's constructor calls Build, then the module's start, then Show.
template <class Module> class VRLMFCReportHost : public Module {
public:
    using Module::Module;
    ~VRLMFCReportHost() override
    {
        mViews.reset();
        mDevises.reset();
        if (mFrame) {
            this->SetWindow(nullptr);
            mFrame.reset();
        }
        UpdateMainTitle();
    }

    VRLMFCAccountModuleWindow& GetFrame() { return *mFrame; }
    // Answered here: the frame's toolbar asks the command states while the frame goes.
    CPTableView* GetTableView() override { return mViews ? &mViews->GetTableView() : nullptr; }
    void LayoutViews()
    {
        if (mViews)
            mViews->Layout();
    }
    void ShowDefault() override
    {
        if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
            mFrame->GetDevisesComboBox()->Reload();
        Module::ShowDefault();
    }
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        return Module::FindCommandStatus(command, enabled, checked) ||
               ContainerCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        return Module::ObeyCommand(command) || ContainerObeyCommand(command);
    }
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override
    {
        return CreateModulePrintPreview(*this, printable, format, mPlacements);
    }

protected:
    VRLListMenuControl* HostDevises() { return mDevises.get(); }
    // Frame, currency list and views; the frame gets its default size before its stored place.
    void Build(VRLCompte& compte, int16_t kind, int16_t resourceId, const char* traceName, int32_t width,
               int32_t height)
    {
        BuildOver(&AccountPlacements(compte), AccountTableSettings(compte), &AccountPageSetups(compte), kind,
                  resourceId, traceName, width, height);
    }
    // The group form: the group's placements, table settings and page setups. The table's
    // settings are stored under `tableId` (0: the window's kind).
    void Build(VRLUserPreferences& groupe, int16_t kind, int16_t resourceId, const char* traceName,
               int32_t width, int32_t height, int16_t tableId = 0)
    {
        BuildOver(GroupeWindowPlacements(&groupe), GroupeTableSettings(groupe),
                  GroupeReportPageSetups(groupe), kind, resourceId, traceName, width, height, tableId);
    }
    void BuildOver(CPResourceSet_T<WindowPlacementRecord>* placements, VRLTablePrefsSet& settings,
                   VRLPageSetupSet* pageSetups, int16_t kind, int16_t resourceId, const char* traceName,
                   int32_t width, int32_t height, int16_t tableId = 0)
    {
        mPlacements = placements;
        mFrame = std::make_unique<VRLMFCAccountModuleWindow>(*this, placements, kind, resourceId, traceName,
                                                             [this] { LayoutViews(); });
        this->SetWindow(mFrame.get());
        if (mFrame->GetDevisesComboBox() != nullptr)
            mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
        mFrame->MoveWindowTo(0, 0, width, height);
        mViews = std::make_unique<VRLMFCReportViews>(*this, mFrame->GetContent(), this->GetTable(),
                                                     this->GetTopLeft(), this->GetColumns(), this->GetRows(),
                                                     settings, tableId != 0 ? tableId : kind, pageSetups);
    }
    void Show()
    {
        mViews->FitWhenFirst();
        mFrame->RestorePosition();
        LayoutViews();
        mFrame->ShowAndActivate();
        UpdateMainTitle();
    }

private:
    CPResourceSet_T<WindowPlacementRecord>* mPlacements = nullptr;
    std::unique_ptr<VRLMFCAccountModuleWindow> mFrame;
    std::unique_ptr<VRLMFCComboControl> mDevises;
    std::unique_ptr<VRLMFCReportViews> mViews;
};
