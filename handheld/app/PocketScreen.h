#pragma once
// One screen of VRLPocket behind the interface the view uses: created from its portrait
// template as a child of the frame, refreshed from the store (forced or on its first showing
// only), shown, hidden, laid out again for the other orientation and given the focus. The bare
// screen shows its title; the screens of the entries and lists build on it.

#include <cstdint>
#include <memory>
#include <vector>

namespace port::gui {
class DeviceFrame;
class DialogComboBox;
class DialogWindow;
} // namespace port::gui

class CDazodoDataStore;
struct ChoiceList;

// Loads a choice list into the drop-down box of that id (texts and item data) and selects
// `selection` (-1 none).
void FillChoiceBox(port::gui::DialogWindow& window, int32_t id, const ChoiceList& list, int selection);

// The drop-down boxes of a window report a person's choice (a selection-changed message) only
// while their DialogComboBox lives: the screens and dialogs keep these for their lifetime.
using ChoiceBoxes = std::vector<std::unique_ptr<port::gui::DialogComboBox>>;
ChoiceBoxes WatchChoiceBoxes(port::gui::DialogWindow& window);

class IPocketScreen {
public:
    virtual ~IPocketScreen() = default;
    virtual void Create(port::gui::DeviceFrame& frame) = 0;
    virtual void Refresh(bool force) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // Moves the screen to the client's top left with that size and lays it out from the
    // template of the orientation.
    virtual void Relayout(int32_t width, int32_t height) = 0;
    virtual void Focus() = 0;
    virtual port::gui::DialogWindow* Window() = 0;
};

class CBareScreen : public IPocketScreen {
public:
    CBareScreen(int32_t portraitTemplate, int32_t landscapeTemplate, CDazodoDataStore& store);
    ~CBareScreen() override;

    void Create(port::gui::DeviceFrame& frame) override;
    void Refresh(bool force) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    void Relayout(int32_t width, int32_t height) override;
    void Focus() override;
    port::gui::DialogWindow* Window() override { return mWindow.get(); }

    int32_t RefreshCount() const { return mRefreshCount; }
    int32_t LayoutTemplate() const { return mLayoutTemplate; }

protected:
    std::unique_ptr<port::gui::DialogWindow> mWindow;
    ChoiceBoxes mChoiceBoxes;
    CDazodoDataStore& mStore;
    int32_t mPortrait;
    int32_t mLandscape;
    int32_t mLayoutTemplate;
    bool mFilled = false;
    int32_t mRefreshCount = 0;
};
