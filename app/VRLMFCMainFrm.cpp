/*
 * Keeps one native frame in step with whichever module window is active. The constructor publishes
 * the object and hooks the frame's close, idle and menu-opening callbacks. LoadFrame must then
 * succeed before the default menu and toolbar can be shown, since both are empty until it runs.
 * Module windows swap their menus and bars in through the Show methods. Status queries and
 * commands take the same route, so a command is greyed by the handler that would carry it out.
 * Closing from the frame or from the quit command ends in OnClose, which runs once.
 */
#include "app/VRLMFCMainFrm.h"

#include "app/VRLMFCApp.h"
#include "app/euroconverter/VRLMFCEuroConverter.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPMenuBar.h"
#include "foundation/Str255.h"
#include "model/account/ResourceSetRecords.h"
#include "model/group/VRLModuleWindow.h"
#include "platform/window/VRLWindow.h"
#include "port/sys/ProfileStore.h"
#include "resources/MenuResources.h"

#include <cstdio>
#include <cstring>

VRLMFCMainFrm* TheMainFrame = nullptr;

namespace {

constexpr const char* kCompany = "Ostrel Editions";
constexpr const char* kProgram = "Virelle";
constexpr const char* kPlacementSection = "2.0";
constexpr const char* kPlacementEntry = "App_Window";
// Written to the record's length word on saving and required there on reading, so a record of
// another layout is refused.
constexpr uint32_t kPlacementLength = 44;

// The menu bar the command handlers see: the menu the main window shows now.
class FrameMenuBar : public CPMenuBar {
public:
    explicit FrameMenuBar(port::gui::MainFrame& frame) : mFrame(frame) {}

    int32_t GetMenuCount() const override { return Menu() ? Menu()->PopupCount() : 0; }
    bool MenuHoldsCommand(int32_t menu, int32_t command) const override { return Find(menu, command) >= 0; }
    void GetItemText(int32_t menu, int32_t command, Str255& text) const override
    {
        // A found item also proves that a menu is shown, so Menu() can be dereferenced below. A
        // command that is absent gives an empty text.
        const int32_t item = Find(menu, command);
        text = item >= 0 ? Str255::FromBytes(Menu()->ItemText(menu, item)) : Str255();
    }
    void SetItemText(int32_t menu, int32_t command, ConstPStr text) override
    {
        const int32_t item = Find(menu, command);
        if (item >= 0)
            Menu()->SetItemText(menu, item, PStringView(text));
    }

private:
    // Asked of the frame at every call and not kept, because the shown menu changes with the
    // active window.
    port::gui::FrameMenu* Menu() const { return mFrame.GetMenu(); }
    // Answers the item's position within the popup, or -1 when no menu is shown, the popup index
    // is out of range or the command is not in it. If a popup holds commands 10, 20 and 30,
    // looking for 30 gives 2.
    int32_t Find(int32_t menu, int32_t command) const
    {
        port::gui::FrameMenu* frameMenu = Menu();
        if (frameMenu == nullptr || menu < 0 || menu >= frameMenu->PopupCount())
            return -1;
        for (int32_t item = 0; item < frameMenu->ItemCount(menu); ++item)
            if (frameMenu->ItemCommand(menu, item) == command)
                return item;
        return -1;
    }

    port::gui::MainFrame& mFrame;
};

CPCommandHandler* ActiveModuleHandler()
{
    // A current module window settles the answer, even a null one. The converter is considered
    // when the container has no current window.
    VRLModuleWindow* window = TheContainer != nullptr ? TheContainer->GetCurrentWindow() : nullptr;
    if (window != nullptr)
        return window->GetOwnerCommandHandler();
    // The euro converter is a tool window, not a module window of the container's list.
    if (TheEuroConverter != nullptr && TheEuroConverter->IsWindowActive())
        return TheEuroConverter;
    return nullptr;
}

} // namespace

VRLMFCMainFrm::VRLMFCMainFrm(VRLMFCApp& app) : mApp(app), mFrame(std::make_unique<port::gui::MainFrame>())
{
    TheMainFrame = this;
    mFrame->SetRouter(this);
    mFrame->SetCloseHandler([this] { OnClose(); });
    // Runs at idle, so title changes made inside a module appear without a notification;
    // UpdateTitle leaves the frame alone when nothing changed.
    mFrame->SetIdleHandler([this] { UpdateTitle(); });
    mFrame->SetMenuOpeningHandler(
        [this](port::gui::FrameMenu& menu, int32_t popup) { mApp.WindowsMenuOpening(menu, popup); });
    SetModuleWindowFrame(mFrame.get());
}

VRLMFCMainFrm::~VRLMFCMainFrm()
{
    // The globals are cleared only while they still point at this object's parts, so a successor
    // that registered itself is left in place.
    if (GetMainMenuBar() == mMenuBar.get())
        SetMainMenuBar(nullptr);
    if (GetModuleWindowFrame() == mFrame.get())
        SetModuleWindowFrame(nullptr);
    // Members are destroyed in reverse order, so mMenu dies before mFrame. Detaching the menu here
    // keeps the frame from holding a pointer to a deleted one.
    mFrame->SetMenu(nullptr);
    mToolBar.reset();
    if (TheMainFrame == this)
        TheMainFrame = nullptr;
}

bool VRLMFCMainFrm::LoadFrame()
{
    const MenuResource* menu = FindMenuResource(kMainFrameResource);
    if (menu == nullptr)
        return false;
    // Menu and toolbar are both made before either is shown, so a failure returns with the frame
    // still bare.
    mMenu = std::make_unique<port::gui::FrameMenu>(*menu);
    mToolBar = mFrame->MakeToolBar(kMainFrameResource);
    if (!mToolBar) {
        std::fprintf(stderr, "%s", "Failed to create default toolbar\n");
        return false;
    }
    ShowDefaultMenu();
    ShowDefaultToolBar();
    mMenuBar = std::make_unique<FrameMenuBar>(*mFrame);
    SetMainMenuBar(mMenuBar.get());
    UpdateTitle();
    return true;
}

void VRLMFCMainFrm::ShowToolBar(port::gui::FrameToolBar* bar)
{
    mFrame->ShowToolBar(bar);
}

void VRLMFCMainFrm::ShowDefaultToolBar()
{
    mFrame->ShowToolBar(mToolBar.get());
}

void VRLMFCMainFrm::ShowModuleMenu(port::gui::FrameMenu* menu, int16_t accelerators)
{
    // The two fallbacks are independent: a module menu passed with accelerators 0 is shown with
    // the keys of resource 128, and a null menu brings back the frame's own menu with whatever
    // keys were given.
    mFrame->SetMenu(menu != nullptr ? menu : mMenu.get());
    mFrame->SetAccelerators(accelerators != 0 ? accelerators : kMainFrameResource);
}

void VRLMFCMainFrm::ShowDefaultMenu()
{
    mFrame->SetMenu(mMenu.get());
    mFrame->SetAccelerators(kMainFrameResource);
}

void VRLMFCMainFrm::UpdateTitle()
{
    std::string title(Str255::FromStringTable(1, 28).View());
    VRLModuleWindow* window = TheContainer != nullptr ? TheContainer->GetCurrentWindow() : nullptr;
    Str255 name;
    if (window != nullptr)
        window->GetWindowTitle(name);
    else if (TheEuroConverter != nullptr && TheEuroConverter->IsWindowActive())
        TheEuroConverter->GetFrame()->GetTitle(name);
    // A window without a title adds no dangling separator.
    if (name.GetLength() > 0)
        title += " - " + std::string(name.View());
    // The comparison spares the frame a needless title change at each idle pass.
    if (mFrame->GetTitle() != title)
        mFrame->SetTitle(title);
}

void VRLMFCMainFrm::SavePlacement()
{
    const port::gui::FramePlacement placement = mFrame->GetPlacement();
    WindowPlacementRecord record;
    record.length = kPlacementLength;
    record.showCommand = uint32_t(placement.showCommand);
    // Left, top, right, bottom as four 32-bit values, 16 bytes in all. RestorePlacement reads them
    // back in this same order, so the two must change together.
    const int32_t normal[4] = {placement.normal.left, placement.normal.top, placement.normal.right,
                               placement.normal.bottom};
    std::memcpy(record.normalPosition, normal, sizeof(normal));
    const std::string bytes(reinterpret_cast<const char*>(&record), sizeof(record));
    port::ProfileStore(kCompany, kProgram).SetBinary(kPlacementSection, kPlacementEntry, bytes);
}

bool VRLMFCMainFrm::RestorePlacement()
{
    const std::optional<std::string> stored =
        port::ProfileStore(kCompany, kProgram).GetBinary(kPlacementSection, kPlacementEntry);
    // The size is checked before the copy, which would otherwise read past the end of a short
    // value. A longer value is accepted and its extra bytes are ignored.
    if (!stored || stored->size() < sizeof(WindowPlacementRecord))
        return false;
    WindowPlacementRecord record;
    std::memcpy(&record, stored->data(), sizeof(record));
    if (record.length != kPlacementLength)
        return false;
    port::gui::FramePlacement placement;
    placement.showCommand = int32_t(record.showCommand);
    int32_t normal[4];
    std::memcpy(normal, record.normalPosition, sizeof(normal));
    placement.normal = {normal[0], normal[1], normal[2], normal[3]};
    mFrame->SetPlacement(placement);
    return true;
}

void VRLMFCMainFrm::OnClose()
{
    if (mClosed)
        return;
    // Set before any closing work, so a second close request arriving meanwhile returns at once
    // instead of closing the documents twice.
    mClosed = true;
    // Every change is already in the files: nothing is asked and nothing refuses the close.
    try {
        mApp.CloseAllDocuments();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing the accounts failed\n");
    }
    // Has its own try block, so a failure while closing the accounts does not keep the group from
    // being closed, and a failure here does not keep the program from ending.
    try {
        mApp.CloseGroupeAtExit();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing the group failed\n");
    }
    // The placement is read from the live frame, so it has to be saved before Destroy.
    SavePlacement();
    mFrame->Destroy();
    mFrame->EndLoop(0);
}

bool VRLMFCMainFrm::CommandStatus(int32_t command, bool& enabled, bool& checked)
{
    try {
        // Tested ahead of the range check, so these two work whatever their numbers are, and with
        // no module or document open.
        if (command == kCmdAbout || command == kCmdQuit) {
            enabled = true;
            return true;
        }
        if (command < 0 || command > kLastFrameCommand)
            return false;
        // A module that answers false passes the question on to the application; true ends the
        // search with the module's values.
        if (CPCommandHandler* module = ActiveModuleHandler())
            if (module->FindCommandStatus(command, &enabled, &checked))
                return true;
        return mApp.FindCommandStatus(command, &enabled, &checked);
    } catch (const CPException&) {
    } catch (const CPErrorCode&) {
    }
    // Reached when one of the two program exceptions was raised: the command counts as unknown and
    // no message appears, unlike in ObeyCommand.
    return false;
}

void VRLMFCMainFrm::ObeyCommand(int32_t command)
{
    try {
        if (command == kCmdQuit) {
            OnClose();
            return;
        }
        if (command == kCmdAbout) {
            mApp.OnAppAbout();
            return;
        }
        if (command < 0 || command > kLastFrameCommand)
            return;
        // The module's true means the command is done. Without that return the application would
        // carry it out a second time.
        if (CPCommandHandler* module = ActiveModuleHandler())
            if (module->ObeyCommand(command))
                return;
        mApp.ObeyCommand(command);
    } catch (const CPException&) {
        ShowCaughtFailure(true);
    } catch (const CPErrorCode&) {
        ShowCaughtFailure(true);
    }
}

bool VRLMFCMainFrm::CommandToolTip(int32_t command, std::string& text)
{
    Str255 tip;
    // Without a tip the caller's text is left as it was.
    if (!GetCommandToolTip(command, tip))
        return false;
    text = std::string(tip.View());
    return true;
}
