/*
 * Runs the small window that converts an amount between two of the group's currencies. An edit in
 * a field or a choice in a list ends in Convert, which reads the source line, writes the other,
 * turns the arrow, updates mSettings and starts the save timer. From there StoreSettings hands
 * mSettings to the group, while the window's place goes its own way through PlacementSettled and
 * StorePlacement. The constructor must fill the lists and fields before it converts, and the
 * destructor must read the fields before it destroys them. The frame window and the controls reach
 * back to the converter by reference or owner pointer, so they are destroyed with it.
 */
#include "app/euroconverter/VRLMFCEuroConverter.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCModuleWindow.h"
#include "foundation/AmountTexts.h"
#include "foundation/CPException.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/ResourceSetRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/window/VRLWindow.h"
#include "port/gui/ComboControl.h"
#include "port/gui/EditControl.h"
#include "port/gui/MainFrame.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Set near the end of the constructor and cleared by the destructor. Show relies on it to keep a
// second converter from being made.
VRLMFCEuroConverter* TheEuroConverter = nullptr;

namespace {

constexpr int32_t kConverterFirstLeft = 424;
constexpr int32_t kConverterFirstTop = 322;
constexpr port::gui::DeviceRect kTopFieldRect{10, 10, 100, 31};
constexpr port::gui::DeviceRect kTopListRect{110, 10, 210, 31};
constexpr port::gui::DeviceRect kArrowRect{50, 35, 66, 51};
constexpr port::gui::DeviceRect kBottomFieldRect{10, 54, 100, 75};
constexpr port::gui::DeviceRect kBottomListRect{110, 54, 210, 75};
// Larger than the 228 by 110 window, so the ground reaches every edge.
constexpr port::gui::DeviceRect kBackgroundRect{0, 0, 300, 120};
// The bound itself is refused: 999999999999999 passes, 1e15 does not.
constexpr double kLargestAmount = 1e15;

bool SoundAmount(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) < kLargestAmount;
}

bool SoundCode(uint32_t code)
{
    // Looks at the four bytes one by one. A space (0x20) passes, so a three-letter code padded
    // with a space is kept; a zero byte fails, and so a code of 0 does too.
    for (int shift = 0; shift < 32; shift += 8)
        if (((code >> shift) & 0xFF) < 0x20)
            return false;
    return true;
}

Str255 TitleText()
{
    return Str255::FromUtf8("Convertisseur Euro");
}

} // namespace

EuroConverterPrefs SoundEuroConverterPrefs(const EuroConverterPrefs& stored)
{
    const double fromAmount = stored.fromAmount, toAmount = stored.toAmount;
    // One bad field discards the whole record: an amount is never kept beside a currency or a
    // direction that was replaced.
    if (SoundAmount(fromAmount) && SoundAmount(toAmount) && stored.flag <= 1 &&
        SoundCode(stored.fromCurrency) && SoundCode(stored.toCurrency))
        return stored;
    EuroConverterPrefs defaults;
    InitConversion(defaults);
    return defaults;
}

void VRLMFCEuroConverter::Show()
{
    // An open converter keeps its own group, even when another group is the current one.
    if (TheEuroConverter != nullptr) {
        TheEuroConverter->ShowWindow();
        return;
    }
    // The pointer is not kept here: the constructor puts it in TheEuroConverter. Without a current
    // group nothing opens.
    if (CurrentGroupe != nullptr)
        new VRLMFCEuroConverter(*CurrentGroupe); // the group deletes it when it closes
}

// The frame.

VRLMFCEuroConverterWindow::VRLMFCEuroConverterWindow(VRLMFCEuroConverter& owner, port::gui::MdiFrame& frame)
    : CPWindow(&owner, frame)
{
    const MenuResource* menu = FindMenuResource(kEuroConverterResourceId);
    if (menu == nullptr) {
        std::fprintf(stderr, "Failed to create IDR_VRL_EUROCONVERTER menu\n");
        Close();
        throw CPException(2, kErrorTextList, kTextGeneralError);
    }
    // The window owns the menu, and the main frame is only lent a pointer to it. Both the
    // destructor and Deactivated must therefore take it off the frame.
    mMenu = std::make_unique<port::gui::FrameMenu>(*menu);
    GetPlatformWindow()->SetFixedSize(kEuroConverterWidth, kEuroConverterHeight);
    // A tool window kept above the others (topmost at creation).
    GetPlatformWindow()->SetStaysOnTop(true);
    SetTitle(TitleText());
}

VRLMFCEuroConverterWindow::~VRLMFCEuroConverterWindow()
{
    // Runs before mMenu is freed; otherwise the main frame would go on showing a deleted menu. A
    // menu put there by another window is left alone.
    if (TheMainFrame != nullptr && mMenu && TheMainFrame->GetFrame().GetMenu() == mMenu.get())
        TheMainFrame->ShowDefaultMenu();
}

void VRLMFCEuroConverterWindow::Activated()
{
    CPWindow::Activated();
    if (TheMainFrame != nullptr) {
        // Brings the window list in the menu up to date before the menu is shown.
        if (auto* owner = dynamic_cast<VRLMFCEuroConverter*>(GetOwner()))
            owner->UpdateWindowsMenu();
        TheMainFrame->ShowModuleMenu(mMenu.get(), kEuroConverterResourceId);
        TheMainFrame->ShowDefaultToolBar();
        TheMainFrame->UpdateTitle();
    }
}

void VRLMFCEuroConverterWindow::Deactivated()
{
    // The window activated next may have shown its own menu already.
    if (TheMainFrame != nullptr && TheMainFrame->GetFrame().GetMenu() == mMenu.get()) {
        TheMainFrame->ShowDefaultMenu();
        TheMainFrame->UpdateTitle();
    }
    CPWindow::Deactivated();
}

void VRLMFCEuroConverterWindow::PlacementSettled()
{
    auto* owner = dynamic_cast<VRLMFCEuroConverter*>(GetOwner());
    // Heard from a timer: a failed write is logged, the next move and the closing write again.
    try {
        if (owner != nullptr)
            owner->StorePlacementIfMoved();
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the euro converter's place failed\n");
    }
}

// The amount fields.

VRLMFCEuroConverterTextField::VRLMFCEuroConverterTextField(VRLMFCEuroConverter& owner,
                                                           port::gui::ViewWindow* parent,
                                                           const port::gui::DeviceRect& rect, bool top)
    : mOwner(owner), mControl(std::make_unique<port::gui::EditControl>(parent, rect)), mTop(top)
{
    // The longest text a Str255 can hold.
    mControl->SetMaxLength(255);
    // The keypad's decimal key types the person's decimal mark, as the point does (HandleChar).
    mControl->SetKeypadDecimal(GetDecimalSeparator());
    // The handlers hold a bare `this`. That works because the field owns the control, so the
    // control goes no later than the field.
    mControl->SetCharHandler([this](uint8_t character) { return HandleChar(character); });
    mControl->SetEditedHandler([this] { Edited(); });
}

VRLMFCEuroConverterTextField::~VRLMFCEuroConverterTextField() = default;

// True means the character has been dealt with here; false leaves it to the control, which inserts
// it.
bool VRLMFCEuroConverterTextField::HandleChar(uint8_t character)
{
    if (character == '\t') {
        // With only two fields, Tab goes back and forth between them and skips the lists.
        // Selecting everything lets the next key replace the old amount.
        port::gui::EditControl& other = mOwner.GetField(!mTop).GetControl();
        other.TakeFocus();
        other.SelectAll();
        return true;
    }
    // The point of the main keyboard row is typed again as the decimal mark, so "12.5" reads
    // and shows 12,5.
    if (character == '.' && GetDecimalSeparator() != '.') {
        mControl->Type(uint8_t(GetDecimalSeparator()));
        return true;
    }
    // Every other character shows as typed: a text that is no amount converts to nothing.
    return false;
}

void VRLMFCEuroConverterTextField::Edited()
{
    // The edited line is always the source, so what the person types is not overwritten by its own
    // conversion.
    if (mTop)
        mOwner.ConvertDown();
    else
        mOwner.ConvertUp();
}

// The currency lists.

VRLMFCEuroConverterComboBox::VRLMFCEuroConverterComboBox(port::gui::ViewWindow* parent,
                                                         const port::gui::DeviceRect& rect, bool top)
    : mControl(std::make_unique<port::gui::ComboControl>(parent, rect)), mTop(top)
{
}

VRLMFCEuroConverterComboBox::~VRLMFCEuroConverterComboBox() = default;

// The arrow and the ground.

VRLMFCEuroConverterArrow::VRLMFCEuroConverterArrow(VRLMFCEuroConverter& owner, port::gui::ViewWindow* parent,
                                                   const port::gui::DeviceRect& rect)
    : CPView(parent, rect, 0), mOwner(owner)
{
}

void VRLMFCEuroConverterArrow::SetDirection(bool direction)
{
    // The direction is stored before the redraw is asked for, since Draw picks the icon from it.
    mDirection = direction;
    Refresh(nullptr);
    if (CPWindow* window = mOwner.GetWindow())
        window->GetContent().Invalidate();
}

void VRLMFCEuroConverterArrow::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    // The same grey as the ground's base colour; it wipes the previous arrow before the new icon
    // is drawn.
    SetForeColor(env, 0xE0E0, 0xE0E0, 0xE0E0);
    PaintRect(env, frame);
    DrawIconInRect(env, mDirection ? kIconArrowDown : kIconArrowUp, frame.left, frame.top, 16);
    ResetGraphicEnv(env);
}

VRLMFCEuroConverterBackground::VRLMFCEuroConverterBackground(port::gui::ViewWindow* parent,
                                                             const port::gui::DeviceRect& rect)
    : CPView(parent, rect, 0)
{
}

void VRLMFCEuroConverterBackground::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    SetForeColor(env, 0xE0E0, 0xE0E0, 0xE0E0);
    PaintRect(env, frame);
    SetForeColor(env, 0xD4D4, 0xD4D4, 0xD4D4);
    // One line, a pixel high, every four pixels: in a frame from 0 to 120 they fall at 0, 4, 8 and
    // so on to 116, thirty in all. Rect takes top, left, bottom, right.
    for (int16_t v = frame.top; v < frame.bottom; v = int16_t(v + 4))
        PaintRect(env, Rect{v, frame.left, int16_t(v + 1), frame.right});
    ResetGraphicEnv(env);
}

// The converter.

VRLMFCEuroConverter::VRLMFCEuroConverter(VRLUserPreferences& groupe)
    : CPLifeDependant(&groupe), mGroupe(groupe)
{
    InitConversion(mSettings);
    EuroConverterPrefs stored;
    // Stored settings pass through the check before any control sees them, so the lists and fields
    // start from usable values.
    mSettings = SoundEuroConverterPrefs(groupe.GetEuroConverterPrefs(stored));
    groupe.GetDevisesSet().AddListener(this, true);

    // An exception from here on leaves the constructor, so the destructor does not run and nothing
    // is written to the group.
    port::gui::MdiFrame* frame = GetModuleWindowFrame();
    if (frame == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    mFrame = std::make_unique<VRLMFCEuroConverterWindow>(*this, *frame);
    // Hidden while it is filled and placed; the Show further down reveals it at its final
    // position.
    mFrame->Hide();
    // Without a stored place the window opens here: top 322, left 424, bottom 432, right 652.
    mFrame->SetFrame(Rect{int16_t(kConverterFirstTop), int16_t(kConverterFirstLeft), int16_t(kConverterFirstTop + kEuroConverterHeight),
                          int16_t(kConverterFirstLeft + kEuroConverterWidth)});
    port::gui::ViewWindow* content = &mFrame->GetContent();
    mBackground = std::make_unique<VRLMFCEuroConverterBackground>(content, kBackgroundRect);
    mTopField = std::make_unique<VRLMFCEuroConverterTextField>(*this, content, kTopFieldRect, true);
    mTopList = std::make_unique<VRLMFCEuroConverterComboBox>(content, kTopListRect, true);
    mArrow = std::make_unique<VRLMFCEuroConverterArrow>(*this, content, kArrowRect);
    mBottomField = std::make_unique<VRLMFCEuroConverterTextField>(*this, content, kBottomFieldRect, false);
    mBottomList = std::make_unique<VRLMFCEuroConverterComboBox>(content, kBottomListRect, false);
    // Set once all the controls exist, because a conversion touches both fields, both lists and
    // the arrow. The chosen index is ignored: Convert reads the lists itself.
    mTopList->GetControl().SetChoiceHandler([this](int32_t) { ConvertDown(); });
    mBottomList->GetControl().SetChoiceHandler([this](int32_t) { ConvertUp(); });

    // The lists and amounts come before the conversion below, which takes its currencies and its
    // amount from the controls.
    FillList(*mTopList, mSettings.fromCurrency);
    FillList(*mBottomList, mSettings.toCurrency);
    ShowAmount(*mTopField, mSettings.fromAmount);
    ShowAmount(*mBottomField, mSettings.toAmount);
    // Converting again in the stored direction keeps the amount last typed and recomputes the
    // other at the group's present rates. With flag 1 the top amount stands and the bottom one
    // follows.
    if (mSettings.flag != 0)
        ConvertDown();
    else
        ConvertUp();

    WindowPlacementRecord record;
    if (CPResourceSet_T<WindowPlacementRecord>* placements = GroupeWindowPlacements(&groupe);
        placements != nullptr && placements->ReadRecordIfExists(kEuroConverterPlacementId, record)) {
        int32_t rect[4];
        std::memcpy(rect, record.normalPosition, sizeof(rect));
        WindowPlacement placement;
        // Only the stored left and top are used; the size comes from the constants. A stored 500,
        // 200 gives right 728 and bottom 310, and ConstrainPlacement may then adjust the result.
        placement.normal = {rect[0], rect[1], rect[0] + kEuroConverterWidth, rect[1] + kEuroConverterHeight};
        mFrame->ConstrainPlacement(placement);
        mFrame->SetPlacement(placement);
    }
    // Read back after any adjustment, so that opening the window does not itself count as a move
    // in StorePlacementIfMoved.
    WindowPlacement opened;
    mFrame->GetPlacement(opened);
    mStoredPlace[0] = opened.normal.left;
    mStoredPlace[1] = opened.normal.top;
    // Opening converts what is shown again: nothing new to store.
    mSaveTimer.Stop();
    // Set this late, a failure above leaves the pointer null and Show can try again.
    TheEuroConverter = this;
    mFrame->Show();
    mFrame->ShowAndActivate();
    mTopField->GetControl().TakeFocus();
}

VRLMFCEuroConverter::~VRLMFCEuroConverter()
{
    // Stopped first, so that StoreSettings cannot be called on a converter being taken apart; the
    // settings are handed over below instead.
    mSaveTimer.Stop();
    // The fields and the window must still exist here. An exception is held back because it must
    // not leave a destructor.
    try {
        // A line that reads no amount keeps the last amount converted, never 0.
        if (const TypedAmount top = ReadAmount(*mTopField); top.IsRead())
            mSettings.fromAmount = top.value;
        if (const TypedAmount bottom = ReadAmount(*mBottomField); bottom.IsRead())
            mSettings.toAmount = bottom.value;
        StorePlacement();
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the euro converter's place failed\n");
    }
    // The controls go before the window whose content is their parent.
    mBottomList.reset();
    mBottomField.reset();
    mArrow.reset();
    mTopList.reset();
    mTopField.reset();
    mBackground.reset();
    if (mFrame) {
        mFrame->Close();
        mFrame.reset();
    }
    // Outside the try block, so the settings reach the group even when reading the fields or
    // storing the place has failed.
    mGroupe.SetEuroConverterPrefs(mSettings);
    if (TheEuroConverter == this)
        TheEuroConverter = nullptr;
}

void VRLMFCEuroConverter::StorePlacement()
{
    CPResourceSet_T<WindowPlacementRecord>* placements = GroupeWindowPlacements(&mGroupe);
    if (mFrame == nullptr || placements == nullptr)
        return;
    WindowPlacement placement;
    mFrame->GetPlacement(placement);
    WindowPlacementRecord record;
    record.showCommand = uint32_t(kShowNormal);
    const int32_t rect[4] = {placement.normal.left, placement.normal.top, placement.normal.right,
                             placement.normal.bottom};
    // The order left, top, right, bottom must match what the constructor reads back from this
    // record.
    std::memcpy(record.normalPosition, rect, sizeof(rect));
    // Refused: said naming the group, and the window stays where it was put (written again at
    // the next move or at the close).
    if (!StoreOutsideCommand(*placements, OutsideStore::kSettings, [&] {
            placements->StoreRecordOrRaise(kEuroConverterPlacementId, Str255::FromUtf8("EuroConverter"), &record,
                                           int32_t(sizeof record));
        }))
        return;
    // Updated only after a successful write. After a refusal the old values remain, so the place
    // still differs and the next settled move tries again.
    mStoredPlace[0] = placement.normal.left;
    mStoredPlace[1] = placement.normal.top;
}

void VRLMFCEuroConverter::StorePlacementIfMoved()
{
    if (mFrame == nullptr)
        return;
    WindowPlacement placement;
    mFrame->GetPlacement(placement);
    // Left and top are enough, since the window's size is fixed.
    if (placement.normal.left != mStoredPlace[0] || placement.normal.top != mStoredPlace[1])
        StorePlacement();
}

void VRLMFCEuroConverter::StoreSettings()
{
    mSaveTimer.Stop();
    EuroConverterPrefs held;
    mGroupe.GetEuroConverterPrefs(held);
    // The comparison is by bytes: 0.0 and -0.0 count as different, which costs one more write and
    // loses nothing.
    if (std::memcmp(&held, &mSettings, sizeof held) != 0)
        mGroupe.SetEuroConverterPrefs(mSettings);
}

// Adds the names in the group's order, which Convert relies on to turn an entry's index back into
// a currency. Entries are added without clearing the list, so each list is filled once.
void VRLMFCEuroConverter::FillList(VRLMFCEuroConverterComboBox& list, uint32_t code)
{
    port::gui::ComboControl& control = list.GetControl();
    const int16_t count = mGroupe.GetDevisesSet().Count();
    for (int16_t position = 1; position <= count; ++position) {
        Str255 name;
        mGroupe.GetNthDeviseName(position, name.GetPtr());
        control.AddEntry(std::string(name.View()));
    }
    // Positions in the group start at 1 and entries in the list at 0: the third currency is entry
    // 2.
    control.SetCurrent(mGroupe.GetDevisePosition(int32_t(code)) - 1);
}

TypedAmount VRLMFCEuroConverter::ReadAmount(VRLMFCEuroConverterTextField& field)
{
    return ReadTypedAmount(std::string_view(field.GetControl().GetText()),
                           uint16_t(mGroupe.GetAmountDecimals()));
}

void VRLMFCEuroConverter::ShowAmount(VRLMFCEuroConverterTextField& field, double amount)
{
    Str255 text;
    NumberToPString(amount, text.GetPtr(), uint16_t(mGroupe.GetAmountDecimals()),
                    mGroupe.GetUseThousandsSeparator());
    field.GetControl().SetText(std::string(text.View()));
}

void VRLMFCEuroConverter::ConvertDown()
{
    Convert(true);
}

void VRLMFCEuroConverter::ConvertUp()
{
    Convert(false);
}

// The one path for every conversion. `down` makes the top line the source and the bottom line the
// target; otherwise the roles are swapped.
void VRLMFCEuroConverter::Convert(bool down)
{
    VRLMFCEuroConverterTextField& sourceField = down ? *mTopField : *mBottomField;
    VRLMFCEuroConverterTextField& targetField = down ? *mBottomField : *mTopField;
    const int32_t sourcePosition = (down ? *mTopList : *mBottomList).GetControl().GetCurrent() + 1;
    const int32_t targetPosition = (down ? *mBottomList : *mTopList).GetControl().GetCurrent() + 1;
    const int32_t count = mGroupe.GetDevisesSet().Count();
    // A list with no valid choice, such as an index of -1 giving position 0, stops here: the
    // fields, arrow and settings stay as they were.
    if (sourcePosition < 1 || sourcePosition > count || targetPosition < 1 || targetPosition > count)
        return;
    // A text that is no amount of the group's decimals has no result: the other line shows
    // nothing rather than the result of an earlier text.
    const TypedAmount read = ReadAmount(sourceField);
    // The settings and the save timer are left alone here, so the group keeps the last conversion
    // that succeeded.
    if (!read.IsRead()) {
        targetField.GetControl().SetText(std::string());
        mArrow->SetDirection(down);
        return;
    }
    const double amount = read.value;
    const int32_t sourceCode = mGroupe.GetNthDeviseCode(int16_t(sourcePosition));
    const int32_t targetCode = mGroupe.GetNthDeviseCode(int16_t(targetPosition));
    // Goes through the reference currency: if 10 of the source are worth 8 in the reference, and
    // those 8 are worth 12 of the target, the result is 12.
    const double converted =
        mGroupe.ConvertFromReference(targetCode, mGroupe.ConvertToReference(sourceCode, amount));
    ShowAmount(targetField, converted);
    // "From" is the top line and "to" the bottom one, whatever the direction. If 20 typed below
    // gives 15 above, toAmount is 20, fromAmount 15 and flag 0.
    if (down) {
        mSettings.fromCurrency = uint32_t(sourceCode);
        mSettings.toCurrency = uint32_t(targetCode);
        mSettings.fromAmount = amount;
        mSettings.toAmount = converted;
    } else {
        mSettings.toCurrency = uint32_t(sourceCode);
        mSettings.fromCurrency = uint32_t(targetCode);
        mSettings.toAmount = amount;
        mSettings.fromAmount = converted;
    }
    mSettings.flag = down ? 1 : 0;
    mArrow->SetDirection(down);
    // Starts the delay after which StoreSettings runs, instead of writing to the group at each
    // key.
    mSaveTimer.Changed();
}

bool VRLMFCEuroConverter::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The first to answer true ends the search, so the window comes before the group and the group
    // before the container.
    return CPWindowOwner::FindCommandStatus(command, enabled, checked) ||
           mGroupe.FindCommandStatus(command, enabled, checked) ||
           (TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCEuroConverter::ObeyCommand(int32_t command)
{
    // Closing deletes this converter: nothing may follow.
    if (CPWindowOwner::ObeyCommand(command))
        return true;
    // Uses no member once the group has taken the command: a true result ends the expression, and
    // TheContainer is a global.
    return mGroupe.ObeyCommand(command) || (TheContainer != nullptr && TheContainer->ObeyCommand(command));
}

void VRLMFCEuroConverter::UpdateWindowsMenu()
{
    // mFrame is empty while the window is being built and while reset() destroys it; an activation
    // arriving then does nothing here.
    if (TheApp != nullptr && mFrame)
        TheApp->UpdateWindowsMenu(&mFrame->GetMenu(), nullptr);
}
