#pragma once
// The toolbar of a module window: a toolbar of the main window made from the module's resource
// id, whose buttons go to the module's command chain, and the controls put in place of its
// buttons: the currency list on button 9200 (VRLMFCDevisesComboBox) and plain lists.

#include <cstdint>
#include <memory>
#include <string>

class CPCommandHandler;
namespace port::gui {
class FrameToolBar;
}

constexpr int32_t kCmdDevisesList = 9200;
constexpr int32_t kToolbarListWidth = 120;

class VRLMFCDevisesComboBox;

class VRLMFCToolBar {
public:
    // None when the main window has no toolbar of that id.
    static std::unique_ptr<VRLMFCToolBar> Make(int16_t resourceId, CPCommandHandler& module);
    ~VRLMFCToolBar();

    port::gui::FrameToolBar& GetBar() { return *mBar; }
    // A list 120 pixels wide in place of the button; its choices reach the module as the
    // button's command. False without the button.
    bool PlaceComboBox(int32_t buttonId);
    // The group's currency list on button 9200; none when the toolbar has no such button.
    std::unique_ptr<VRLMFCDevisesComboBox> MakeDevisesComboBox();

private:
    class Router;
    VRLMFCToolBar(std::unique_ptr<port::gui::FrameToolBar> bar, std::unique_ptr<Router> router);

    std::unique_ptr<port::gui::FrameToolBar> mBar;
    std::unique_ptr<Router> mRouter;
};

// The currency list of a module toolbar: the names of the open group's currencies in its
// sorted order, each cut to 31 characters.
class VRLMFCDevisesComboBox {
public:
    explicit VRLMFCDevisesComboBox(port::gui::FrameToolBar& bar) : mBar(bar) {}

    void Reload();
    // The entry of currency `id` (0 stands for 1); nothing changes for an id the group lacks.
    void SelectDevise(int16_t id);
    // The name of the currency chosen; empty without one.
    std::string GetSelectedName() const;

private:
    port::gui::FrameToolBar& mBar;
};
