#pragma once
// The euro converter: a small tool window of fixed size in which an amount converts between two
// currencies of the open group as it is typed (amount and currency above, the same below, an
// arrow telling which way the last conversion went). The group's currencies and rates are the
// only ones used; the group keeps the two currencies, the two amounts, the direction and the
// window's place, written as they change (the conversion once typing pauses, the place once a
// move ends), so that a crash keeps them. There is at most one converter (TheEuroConverter); it
// closes with its group.

#include "foundation/CPLifeDependant.h"
#include "foundation/CPListener.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/VRLContainer.h"
#include "ui/dialogs/TypingSaveTimer.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWindow.h"
#include "ui/views/CPWindowOwner.h"

#include <cstdint>
#include <memory>

class VRLMFCEuroConverter;
struct TypedAmount;
class VRLUserPreferences;
namespace port::gui {
class ComboControl;
class EditControl;
class FrameMenu;
} // namespace port::gui

constexpr int16_t kEuroConverterResourceId = 304;
constexpr int16_t kEuroConverterPlacementId = 1025;
constexpr int32_t kEuroConverterWidth = 228;
constexpr int32_t kEuroConverterHeight = 110;
constexpr int16_t kIconArrowUp = 12001;
constexpr int16_t kIconArrowDown = 12002;

// The one open converter, or none.
extern VRLMFCEuroConverter* TheEuroConverter;

// Settings as stored, or the defaults when they cannot be meant: an amount that is not a finite
// number of at most 15 digits, a direction other than 0 or 1, a code holding control characters.
EuroConverterPrefs SoundEuroConverterPrefs(const EuroConverterPrefs& stored);

// The frame: menu and keys 304 shown in the main window while it is active, no toolbar.
class VRLMFCEuroConverterWindow : public CPWindow {
public:
    // A missing menu writes its trace and raises code 2: no control is made.
    VRLMFCEuroConverterWindow(VRLMFCEuroConverter& owner, port::gui::MdiFrame& frame);
    ~VRLMFCEuroConverterWindow() override;

    port::gui::FrameMenu& GetMenu() { return *mMenu; }
    void Activated() override;
    void Deactivated() override;

protected:
    // A move ended: the place is stored at once.
    void PlacementSettled() override;

private:
    std::unique_ptr<port::gui::FrameMenu> mMenu;
};

// An amount field: every change converts at once (a key, Delete, a cut or a paste), the text read
// as every typed amount is (ReadTypedAmount); Tab moves to the other field.
class VRLMFCEuroConverterTextField {
public:
    VRLMFCEuroConverterTextField(VRLMFCEuroConverter& owner, port::gui::ViewWindow* parent,
                                 const port::gui::DeviceRect& rect, bool top);
    ~VRLMFCEuroConverterTextField();

    port::gui::EditControl& GetControl() { return *mControl; }
    bool IsTop() const { return mTop; }

private:
    bool HandleChar(uint8_t character);
    void Edited();

    VRLMFCEuroConverter& mOwner;
    std::unique_ptr<port::gui::EditControl> mControl;
    bool mTop;
};

class VRLMFCEuroConverterComboBox {
public:
    VRLMFCEuroConverterComboBox(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, bool top);
    ~VRLMFCEuroConverterComboBox();

    port::gui::ComboControl& GetControl() { return *mControl; }
    bool IsTop() const { return mTop; }

private:
    std::unique_ptr<port::gui::ComboControl> mControl;
    bool mTop;
};

// The arrow between the lines: down after a conversion from the top line, up after one from
// the bottom line.
class VRLMFCEuroConverterArrow : public CPView {
public:
    VRLMFCEuroConverterArrow(VRLMFCEuroConverter& owner, port::gui::ViewWindow* parent,
                             const port::gui::DeviceRect& rect);

    bool GetDirection() const { return mDirection; }
    void SetDirection(bool direction);
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;

private:
    VRLMFCEuroConverter& mOwner;
    bool mDirection = true;
};

// The light grey striped ground behind the controls.
class VRLMFCEuroConverterBackground : public CPView {
public:
    VRLMFCEuroConverterBackground(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect);
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
};

class VRLMFCEuroConverter : public CPWindowOwner, public CPListener, public CPLifeDependant {
public:
    // Builds and shows the converter over `groupe`, which deletes it when it closes.
    explicit VRLMFCEuroConverter(VRLUserPreferences& groupe);
    // The amounts read back, the place and the settings given to the group.
    ~VRLMFCEuroConverter() override;
    // Command 9301: the open converter brought forward, else a new one over the active group.
    static void Show();

    void ConvertDown();
    void ConvertUp();
    // The window's own answer (57602), then the group's, then the container's.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void UpdateWindowsMenu();
    void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) override {}

    VRLUserPreferences& GetGroupe() { return mGroupe; }
    VRLMFCEuroConverterWindow* GetFrame() { return mFrame.get(); }
    VRLMFCEuroConverterTextField& GetField(bool top) { return top ? *mTopField : *mBottomField; }
    VRLMFCEuroConverterComboBox& GetList(bool top) { return top ? *mTopList : *mBottomList; }
    VRLMFCEuroConverterArrow& GetArrow() { return *mArrow; }
    const EuroConverterPrefs& GetSettings() const { return mSettings; }
    // Stores the window's place when it differs from the one stored or opened with.
    void StorePlacementIfMoved();

private:
    void Convert(bool down);
    void FillList(VRLMFCEuroConverterComboBox& list, uint32_t code);
    void ShowAmount(VRLMFCEuroConverterTextField& field, double amount);
    // The field's text read as a typed amount of the group's decimals.
    TypedAmount ReadAmount(VRLMFCEuroConverterTextField& field);
    void StorePlacement();
    // Hands the settings to the group when they differ from the ones it holds.
    void StoreSettings();

    VRLUserPreferences& mGroupe;
    EuroConverterPrefs mSettings;
    // Conversions follow the typing: the settings reach the group at the typing's pace.
    TypingSaveTimer mSaveTimer{[this] { StoreSettings(); }};
    // The window's place as stored or opened with: left, top.
    int32_t mStoredPlace[2] = {};
    std::unique_ptr<VRLMFCEuroConverterWindow> mFrame;
    std::unique_ptr<VRLMFCEuroConverterBackground> mBackground;
    std::unique_ptr<VRLMFCEuroConverterTextField> mTopField;
    std::unique_ptr<VRLMFCEuroConverterComboBox> mTopList;
    std::unique_ptr<VRLMFCEuroConverterArrow> mArrow;
    std::unique_ptr<VRLMFCEuroConverterTextField> mBottomField;
    std::unique_ptr<VRLMFCEuroConverterComboBox> mBottomList;
};
