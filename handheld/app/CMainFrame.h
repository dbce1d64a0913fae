#pragma once
// VRLPocket's main frame: the device window "VRLPocket" with its two soft keys, the menu 128
// behind the right key, saving and ending on minimise (and on close), reloading on the next
// activation, and the save and reload requests of the device sync library.

#include "port/device/DeviceSettings.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/PopupMenu.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CVrlApp;
class CVrlView;

namespace port::device {
class DeviceWindowChannel;
}

// Codes of the save and reload requests.
constexpr uint32_t kCopyDataSave = 0;
constexpr uint32_t kCopyDataReload = 1;
// Asked by a second start of VRLPocket on the device: the running one comes to the front.
constexpr uint32_t kCopyDataShow = 3;
// Reload states.
constexpr int kReloadNone = 2;
constexpr int kReloadOnActivate = 1;
// A reload answered, its reading posted.
constexpr int kReloadPending = 3;

class CMainFrame : public port::gui::DeviceFrameHandler {
public:
    CMainFrame(CVrlApp& app, const port::device::DeviceSettings& settings);
    ~CMainFrame() override;

    void SetSoftKey(int mode);
    intptr_t OnCopyData(uint32_t code, std::string_view data);
    void OnActivate();
    // Reads the data file again after a reload request (posted by OnCopyData).
    void Reload();

    port::gui::DeviceFrame& Device() { return *mDevice; }
    CVrlView& View() { return *mView; }
    port::gui::PopupMenu& Menu() { return mMenu; }
    port::gui::PopupMenu& GroupMenu() { return mGroupMenu; }
    int reloadState = kReloadNone;

    // DeviceFrameHandler
    void Command(int32_t command) override;
    void UpdateMenu(port::gui::PopupMenu& menu) override;
    void Minimized() override;
    void Activated() override { OnActivate(); }
    void Resized(int32_t width, int32_t height) override;

private:
    CVrlApp& mApp;
    port::gui::PopupMenu mGroupMenu;
    port::gui::PopupMenu mMenu;
    std::unique_ptr<port::gui::DeviceFrame> mDevice; // before the view: its screens live in it
    std::unique_ptr<CVrlView> mView;
    std::unique_ptr<port::device::DeviceWindowChannel> mChannel;
};
