#include "app/VRLMFCModuleWindow.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCMainFrm.h"
#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLModule.h"
#include "resources/MenuResources.h"

#include <cstdio>
#include <string>

namespace {

constexpr size_t kDeviseNameLimit = 31;

[[noreturn]] void FailToCreate(const char* traceName, const char* what)
{
    std::fprintf(stderr, "%s",
                 (std::string("Failed to create IDR_") + traceName + " " + what + "\n").c_str());
    throw CPException(2, kErrorTextList, kTextGeneralError);
}

} // namespace

// The toolbar's buttons go to the module's command chain.
class VRLMFCModuleWindow::Router : public port::gui::CommandRouter {
public:
    explicit Router(CPCommandHandler& module) : mModule(module) {}
    bool CommandStatus(int32_t command, bool& enabled, bool& checked) override
    {
        return mModule.FindCommandStatus(command, &enabled, &checked);
    }
    void ObeyCommand(int32_t command) override
    {
        try {
            mModule.ObeyCommand(command);
        } catch (const CPException&) {
            ShowCaughtFailure(true);
        }
    }

private:
    CPCommandHandler& mModule;
};

VRLMFCModuleWindow::VRLMFCModuleWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions,
                                       int16_t kind, int16_t resourceId, const char* traceName)
    : VRLWindow(&module, positions, kind), mResourceId(resourceId), mRouter(std::make_unique<Router>(module))
{
    const MenuResource* menu = FindMenuResource(resourceId);
    if (menu == nullptr || TheMainFrame == nullptr) {
        CloseWithoutSaving();
        FailToCreate(traceName, "menu");
    }
    mMenu = std::make_unique<port::gui::FrameMenu>(*menu);
    mToolBar = TheMainFrame->GetFrame().MakeToolBar(resourceId);
    if (!mToolBar) {
        CloseWithoutSaving();
        FailToCreate(traceName, "toolbar");
    }
    mToolBar->SetRouter(mRouter.get());
    mDevisesList = mToolBar->PlaceComboBox(kCmdDevisesList, kDevisesListWidth);
    if (mDevisesList)
        ReloadDevises();
}

VRLMFCModuleWindow::~VRLMFCModuleWindow()
{
    // The window's own menu and toolbar leave the main window before they go.
    if (TheMainFrame != nullptr) {
        if (TheMainFrame->GetFrame().GetShownToolBar() == mToolBar.get())
            TheMainFrame->ShowDefaultToolBar();
        if (mMenu && TheMainFrame->GetFrame().GetMenu() == mMenu.get())
            TheMainFrame->ShowDefaultMenu();
    }
}

void VRLMFCModuleWindow::ReloadDevises()
{
    if (!mDevisesList)
        return;
    std::vector<std::string> names;
    if (CurrentGroupe != nullptr) {
        const int16_t count = int16_t(CurrentGroupe->GetDevisesSet().Count());
        for (int16_t position = 1; position <= count; ++position) {
            Str255 name;
            CurrentGroupe->GetNthDeviseName(position, name.GetPtr());
            names.emplace_back(name.View().substr(0, kDeviseNameLimit));
        }
    }
    mToolBar->SetComboEntries(kCmdDevisesList, names);
}

void VRLMFCModuleWindow::SelectDevise(int16_t id)
{
    if (!mDevisesList || CurrentGroupe == nullptr)
        return;
    if (id == 0)
        id = kReferenceDeviseId;
    VRLUserDevisesSet& devises = CurrentGroupe->GetDevisesSet();
    if (!devises.Exists(id))
        return;
    mToolBar->SelectComboEntry(kCmdDevisesList, int32_t(devises.PositionOf(id)) - 1);
}

std::string VRLMFCModuleWindow::GetSelectedDeviseName() const
{
    const int32_t index = mToolBar->SelectedComboEntry(kCmdDevisesList);
    const std::vector<std::string> entries = mToolBar->ComboEntries(kCmdDevisesList);
    return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : std::string();
}

void VRLMFCModuleWindow::Activated()
{
    VRLWindow::Activated();
    if (TheApp != nullptr)
        TheApp->UpdateWindowsMenu(mMenu.get(), this);
    if (TheMainFrame != nullptr) {
        TheMainFrame->ShowModuleMenu(mMenu.get(), mResourceId);
        TheMainFrame->ShowToolBar(mToolBar.get());
        TheMainFrame->UpdateTitle();
    }
}

void VRLMFCModuleWindow::Deactivated()
{
    if (TheMainFrame != nullptr) {
        TheMainFrame->ShowDefaultToolBar();
        TheMainFrame->ShowDefaultMenu();
    }
    VRLWindow::Deactivated();
}
