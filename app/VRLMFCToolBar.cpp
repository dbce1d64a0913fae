/*
 * Builds the toolbar of a module window, sends its buttons to the module's commands and fills the
 * currency list put in place of one button. The bar and its router are made together and owned by
 * one object, while the currency list only refers to the bar and keeps no names of its own.
 * Entries are matched to currencies by position, so the list must be reloaded after the group's
 * currencies change and before one is selected.
 */
#include "app/VRLMFCToolBar.h"

#include "app/VRLMFCMainFrm.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MainFrame.h"

#include <vector>

namespace {

constexpr size_t kDeviseNameLimit = 31;

} // namespace

// The toolbar's buttons and lists go to the module's command chain; its failures are shown.
class VRLMFCToolBar::Router : public port::gui::CommandRouter {
public:
    explicit Router(CPCommandHandler& module) : mModule(module) {}
    bool CommandStatus(int32_t command, bool& enabled, bool& checked) override
    {
        try {
            return mModule.FindCommandStatus(command, &enabled, &checked);
        } catch (const CPException&) {
        } catch (const CPErrorCode&) {
        }
        // A failed status query is silent and reads as a command nobody answers; only ObeyCommand
        // shows a failure.
        return false;
    }
    void ObeyCommand(int32_t command) override
    {
        try {
            mModule.ObeyCommand(command);
        } catch (const CPException&) {
            ShowCaughtFailure(true);
        } catch (const CPErrorCode&) {
            ShowCaughtFailure(true);
        }
    }

private:
    CPCommandHandler& mModule;
};

std::unique_ptr<VRLMFCToolBar> VRLMFCToolBar::Make(int16_t resourceId, CPCommandHandler& module)
{
    if (TheMainFrame == nullptr)
        return nullptr;
    std::unique_ptr<port::gui::FrameToolBar> bar = TheMainFrame->GetFrame().MakeToolBar(resourceId);
    if (!bar)
        return nullptr;
    // The bar keeps a plain pointer to the router, whose heap address stays the same when
    // ownership moves into the new object.
    auto router = std::make_unique<Router>(module);
    bar->SetRouter(router.get());
    return std::unique_ptr<VRLMFCToolBar>(new VRLMFCToolBar(std::move(bar), std::move(router)));
}

VRLMFCToolBar::VRLMFCToolBar(std::unique_ptr<port::gui::FrameToolBar> bar, std::unique_ptr<Router> router)
    : mBar(std::move(bar)), mRouter(std::move(router))
{
}

VRLMFCToolBar::~VRLMFCToolBar()
{
    // The main window's own toolbar comes back when this one goes while shown.
    if (TheMainFrame != nullptr && TheMainFrame->GetFrame().GetShownToolBar() == mBar.get())
        TheMainFrame->ShowDefaultToolBar();
}

bool VRLMFCToolBar::PlaceComboBox(int32_t buttonId)
{
    return mBar->PlaceComboBox(buttonId, kToolbarListWidth);
}

std::unique_ptr<VRLMFCDevisesComboBox> VRLMFCToolBar::MakeDevisesComboBox()
{
    if (!PlaceComboBox(kCmdDevisesList))
        return nullptr;
    auto list = std::make_unique<VRLMFCDevisesComboBox>(*mBar);
    list->Reload();
    return list;
}

void VRLMFCDevisesComboBox::Reload()
{
    std::vector<std::string> names;
    if (CurrentGroupe != nullptr) {
        const int16_t count = CurrentGroupe->GetDevisesSet().Count();
        // Positions in the set count from 1. Without an open group the loop is skipped and the
        // empty vector clears the list.
        for (int16_t position = 1; position <= count; ++position) {
            Str255 name;
            CurrentGroupe->GetNthDeviseName(position, name.GetPtr());
            names.emplace_back(name.View().substr(0, kDeviseNameLimit));
        }
    }
    mBar.SetComboEntries(kCmdDevisesList, names);
}

void VRLMFCDevisesComboBox::SelectDevise(int16_t id)
{
    if (CurrentGroupe == nullptr)
        return;
    if (id == 0)
        id = kReferenceDeviseId;
    VRLUserDevisesSet& devises = CurrentGroupe->GetDevisesSet();
    // PositionOf counts from 1 and the list from 0: the third currency is entry 2.
    if (devises.Exists(id))
        mBar.SelectComboEntry(kCmdDevisesList, int32_t(devises.PositionOf(id)) - 1);
}

std::string VRLMFCDevisesComboBox::GetSelectedName() const
{
    const int32_t index = mBar.SelectedComboEntry(kCmdDevisesList);
    const std::vector<std::string> entries = mBar.ComboEntries(kCmdDevisesList);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : std::string();
}
