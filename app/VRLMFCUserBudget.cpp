/*
 * Puts together the budget window: a band of drawn buttons and an entry field above the table
 * views. A click in the band becomes a module command, and a change of focus or text in the field
 * repaints the band, so that the buttons show what the module answers at that moment. Button
 * places are computed from the local toolbar resource at each use, which keeps painting and
 * hit-testing in step. Layout does nothing until the views exist, and the destructor takes the
 * parts down from the inside out.
 */
#include "app/VRLMFCUserBudget.h"

#include "app/VRLModuleLayouts.h"
#include "foundation/CPException.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "port/gui/EditControl.h"
#include "port/gui/SystemColors.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableView.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t kUserBudgetDefaultWidth = 900;
constexpr int32_t kUserBudgetDefaultHeight = 480;
constexpr int32_t kFieldWidth = 340;
constexpr int32_t kFieldHeight = 18;
constexpr int32_t kButtonWidth = 30;
constexpr int32_t kButtonHeight = 22;
constexpr int32_t kButtonTop = 4;
constexpr int32_t kSeparatorWidth = 8;
constexpr int32_t kFirstEntryCommand = 3700;
constexpr int32_t kLastEntryCommand = 3702;

// This entry of the local toolbar only reserves room for the field; it is neither drawn nor
// clickable.
constexpr int32_t kFieldCommand = 3710;

// The label of a local button of resource 138; none for a command without one.
std::string_view LocalLabel(int32_t command)
{
    switch (command) {
    case 3700:
        return "f(x)";
    case 3701:
        return "OK";
    case 3702:
        return "X";
    default:
        return {};
    }
}

// The place of an entry of the local toolbar 138 in the band, from left to right: 30 pixels a
// button, 8 a separator; the entry field's place (3710) is 340 wide. Empty without the entry.
port::gui::DeviceRect LocalEntryRect(int32_t command)
{
    const ToolbarResource* local = FindToolbarResource(kUserBudgetLocalResource);
    if (local == nullptr)
        return {};
    // With entries 3700, 0, 3701 the left edges are 2, 32 and 40. Button 3701 then spans 40 to 68:
    // the 2 pixels taken off its width are the gap to the next entry.
    int32_t left = 2;
    for (const int32_t entry : local->buttons) {
        const int32_t width = entry == 0               ? kSeparatorWidth
                              : entry == kFieldCommand ? kFieldWidth
                                                       : kButtonWidth;
        // Separators are stored as 0, so asking for command 0 would otherwise return the first
        // separator's place.
        if (entry == command && command != 0)
            return {left, kButtonTop, left + width - 2, kButtonTop + kButtonHeight};
        left += width;
    }
    return {};
}

// The field stands over the entry 3710, 4 pixels right of and 2 below its corner, 340 - 4 wide.
port::gui::DeviceRect FieldRect()
{
    // For a place starting at 70, the field runs from 74 to 410 across and from 6 to 24 down.
    const port::gui::DeviceRect place = LocalEntryRect(kFieldCommand);
    return {place.left + 4, place.top + 2, place.left + kFieldWidth, place.top + 2 + kFieldHeight};
}

port::gui::DeviceRect BudgetClientRect(port::gui::ViewWindow& content)
{
    return {0, 0, content.ClientWidth(), content.ClientHeight()};
}

void Place(port::gui::ViewWindow& window, const port::gui::DeviceRect& rect)
{
    window.SetGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace

// The local buttons drawn in the band; a click runs the button's command when the module
// answers it enabled. The focus goes back to the entry field first, as a toolbar button
// leaves it there.
class VRLMFCUserBudget::LocalBar : public port::gui::WindowHandler {
public:
    explicit LocalBar(VRLMFCUserBudget& host) : mHost(host) {}

    void Paint(port::gui::DrawContext& context) override
    {
        const port::gui::DeviceRect all = BudgetClientRect(mHost.GetBand());
        context.SetBrush(port::gui::GetSystemColor(port::gui::kColorButtonFace));
        context.FillRect(all);
        for (const int32_t command : Buttons()) {
            const port::gui::DeviceRect rect = LocalButtonRect(command);
            const std::string_view label = LocalLabel(command);
            context.SetPen(port::gui::GetSystemColor(port::gui::kColorButtonShadow));
            context.SetBrush(port::gui::GetSystemColor(port::gui::kColorButtonFace));
            context.Rectangle(rect);
            int32_t ascent = 0, descent = 0;
            context.GetFontMetrics(ascent, descent);
            const int32_t width = context.TextWidth(label);
            // The status is asked at each paint, so invalidating the band is enough to refresh the
            // grey labels.
            const uint32_t ink = Enabled(command) ? 0x000000 : 0x808080;
            // Centred both ways: a label 12 pixels wide in a button of 28 starts 8 pixels in.
            context.DrawText(rect.left + (rect.Width() - width) / 2,
                             rect.top + (rect.Height() - ascent - descent) / 2, label, ink);
        }
    }
    void MouseUp(int32_t button, int32_t x, int32_t y) override
    {
        if (button != port::gui::kMouseLeft)
            return;
        for (const int32_t command : Buttons()) {
            const port::gui::DeviceRect rect = LocalButtonRect(command);
            // The right and bottom edges lie outside: a button from 2 to 30 takes x from 2 to 29.
            if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
                continue;
            if (VRLMFCUserBudgetEditField* field = mHost.GetEntryField())
                if (field->GetControl() != nullptr)
                    field->GetControl()->TakeFocus();
            // Asked once the focus has moved, so the answer is that of the moment of the click and
            // not of the last paint.
            if (Enabled(command))
                mHost.ObeyCommand(command);
            mHost.GetBand().Invalidate();
            return;
        }
    }

private:
    // The buttons of resource 138, separators and the field's place left out.
    static std::vector<int32_t> Buttons()
    {
        std::vector<int32_t> buttons;
        if (const ToolbarResource* local = FindToolbarResource(kUserBudgetLocalResource))
            for (const int32_t entry : local->buttons)
                if (entry != 0 && entry != kFieldCommand)
                    buttons.push_back(entry);
        return buttons;
    }
    bool Enabled(int32_t command)
    {
        bool enabled = false, checked = false;
        // A command counts as enabled only when somebody answers for it and the answer is yes; an
        // unanswered one is drawn grey and ignores clicks.
        return mHost.FindCommandStatus(command, &enabled, &checked) && enabled;
    }

    VRLMFCUserBudget& mHost;
};

// Return and Enter, which the edit control leaves to its window, go through the field's key
// filter: the entry is applied and the field never holds a line break.
class VRLMFCUserBudgetEditField::ReturnKey : public port::gui::WindowHandler {
public:
    explicit ReturnKey(VRLMFCUserBudgetEditField& field) : mField(field) {}

    void KeyDown(uint8_t key, int32_t) override
    {
        if (key == port::gui::kKeyReturn)
            mField.AcceptKey('\r', GetModifierKeys());
    }

private:
    VRLMFCUserBudgetEditField& mField;
};

VRLMFCUserBudgetEditField::VRLMFCUserBudgetEditField(VRLUserBudget& module, port::gui::ViewWindow* parent,
                                                     std::function<void()> changed)
    : VRLUserBudgetEditField(module), mChanged(std::move(changed)),
      mReturnKey(std::make_unique<ReturnKey>(*this))
{
    // The control must be created before the handlers below can be attached to it.
    Create(parent, FieldRect());
    GetControl()->SetTypedHandler([this](uint8_t) { mChanged(); });
    GetControl()->Window().SetHandler(mReturnKey.get());
}

VRLMFCUserBudgetEditField::~VRLMFCUserBudgetEditField()
{
    // Members are destroyed before the base part, so the control's window must let go of
    // mReturnKey here.
    if (GetControl() != nullptr)
        GetControl()->Window().SetHandler(nullptr);
}

CPFocusHandler* VRLMFCUserBudgetEditField::TakeFocus()
{
    // The base moves the focus first; the callback then repaints buttons whose status may depend
    // on it.
    CPFocusHandler* previous = VRLUserBudgetEditField::TakeFocus();
    mChanged();
    return previous;
}

bool VRLMFCUserBudgetEditField::AcceptKey(uint8_t character, int32_t modifiers)
{
    const bool kept = VRLUserBudgetEditField::AcceptKey(character, modifiers);
    // A character the base keeps is left to the typed handler set in the constructor; the others,
    // Return among them, are reported here.
    if (!kept)
        mChanged();
    return kept;
}

CPFocusHandler* VRLMFCUserBudgetEditField::DropFocus()
{
    CPFocusHandler* previous = VRLUserBudgetEditField::DropFocus();
    mChanged();
    return previous;
}

VRLMFCUserBudget::VRLMFCUserBudget(VRLUserPreferences* groupe, bool registered)
    : VRLUserBudget(groupe, registered)
{
    // Without its local toolbar the window is not made.
    if (FindToolbarResource(kUserBudgetLocalResource) == nullptr) {
        std::fprintf(stderr, "Failed to create IDR_VRLUSER_BUDGET_LOCAL toolbar\n");
        throw CPException(2, kErrorTextList, kTextGeneralError);
    }
    mPlacements = GroupeWindowPlacements(groupe);
    // The frame may call LayoutViews as soon as it is moved or resized, even before the views
    // below are made.
    mFrame = std::make_unique<VRLMFCResizingFrame>(ModuleFrame::kUserBudget, *this, mPlacements, [this] { LayoutViews(); });
    SetWindow(mFrame.get());
    // Without the list on the toolbar mDevises stays null, and GetDevisePopup returns null.
    if (mFrame->GetDevisesComboBox() != nullptr)
        mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    mFrame->MoveWindowTo(0, 0, kUserBudgetDefaultWidth, kUserBudgetDefaultHeight);

    port::gui::ViewWindow& content = mFrame->GetContent();
    const BudgetViewRects rects = ComputeBudgetViewRects(BudgetClientRect(content));
    mLocalBar = std::make_unique<LocalBar>(*this);
    mBand = std::make_unique<port::gui::ViewWindow>(&content, rects.band, mLocalBar.get());
    mField = std::make_unique<VRLMFCUserBudgetEditField>(*this, mBand.get(), [this] {
        if (mBand)
            mBand->Invalidate();
    });
    mViewsArea = std::make_unique<port::gui::ViewWindow>(&content, rects.views, nullptr);
    mViews = std::make_unique<VRLMFCReportViews>(*this, *mViewsArea, GetTable(), GetTopLeft(), GetColumns(),
                                                 GetRows(), GroupeTableSettings(*groupe), kBudgetModuleId,
                                                 GroupeReportPageSetups(*groupe));
    mBand->Show();
    mViewsArea->Show();
    // The table view is attached before Open runs.
    SetTableView(&mViews->GetTableView());
    Open();

    mViews->FitWhenFirst();
    mFrame->RestorePosition();
    // Lays the parts out for the restored size, whether or not restoring it caused a resize.
    LayoutViews();
    mFrame->ShowAndActivate();
    UpdateMainTitle();
}

VRLMFCUserBudget::~VRLMFCUserBudget()
{
    // The module lets go of the view and the field before they go.
    SetTableView(nullptr);
    // Children go before the windows that hold them: the views before their area, the field before
    // the band, and all of them before the frame. mLocalBar, the band's handler, goes later with
    // the members and so outlives the band.
    mViews.reset();
    mField.reset();
    mViewsArea.reset();
    mBand.reset();
    mDevises.reset();
    if (mFrame) {
        // The module drops its pointer to the frame before the frame is deleted.
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

port::gui::DeviceRect VRLMFCUserBudget::LocalButtonRect(int32_t command)
{
    return command == kFieldCommand ? port::gui::DeviceRect{} : LocalEntryRect(command);
}

void VRLMFCUserBudget::LayoutViews()
{
    // mViews is made after the band and the views area, so its presence means both exist. The
    // destructor resets it first, which turns a late resize into a no-op.
    if (!mViews)
        return;
    const BudgetViewRects rects = ComputeBudgetViewRects(BudgetClientRect(mFrame->GetContent()));
    Place(*mBand, rects.band);
    Place(*mViewsArea, rects.views);
    mViews->Layout();
    mBand->Invalidate();
}

void VRLMFCUserBudget::ShowDefault()
{
    // The currency names are refilled before the base shows its defaults.
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLUserBudget::ShowDefault();
}

bool VRLMFCUserBudget::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The container is asked only for a command the module does not answer.
    return VRLUserBudget::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCUserBudget::ObeyCommand(int32_t command)
{
    // These commands count as handled whatever the base returns, so 3700 to 3702 never reach the
    // container.
    if (command >= kFirstEntryCommand && command <= kLastEntryCommand) {
        VRLUserBudget::ObeyCommand(command);
        // The entry field keeps the keyboard after its commands (the chooser took it).
        if (mField && mField->GetControl() != nullptr)
            mField->GetControl()->TakeFocus();
        return true;
    }
    return VRLUserBudget::ObeyCommand(command) || ContainerObeyCommand(command);
}

CPPrintPreview* VRLMFCUserBudget::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    // The preview gets the same placements set as the window's frame.
    return CreateModulePrintPreview(*this, printable, format, mPlacements);
}
