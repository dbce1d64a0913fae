#include "app/VRLMFCUserBudget.h"

#include "app/VRLModuleLayouts.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "port/gui/EditControl.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPTableView.h"

#include <string_view>

namespace {

constexpr int32_t kDefaultWidth = 900;
constexpr int32_t kDefaultHeight = 480;
constexpr int32_t kFieldWidth = 340;
constexpr int32_t kFieldHeight = 18;
constexpr int32_t kButtonWidth = 30;
constexpr int32_t kButtonHeight = 22;
constexpr int32_t kButtonTop = 4;
constexpr int32_t kSeparatorWidth = 8;
constexpr int32_t kFirstEntryCommand = 3700;
constexpr int32_t kLastEntryCommand = 3702;

struct LocalButton {
    int32_t command;
    std::string_view label;
};
constexpr LocalButton kLocalButtons[] = {{3700, "f(x)"}, {3701, "OK"}, {3702, "X"}};

port::gui::DeviceRect ClientRect(port::gui::ViewWindow& content)
{
    return {0, 0, content.ClientWidth(), content.ClientHeight()};
}

// The field stands where the local toolbar's entry 3710 lies: past the buttons and the
// separator, 4 pixels right of and 2 below its corner, 340 - 4 wide.
port::gui::DeviceRect FieldRect()
{
    const int32_t left = int32_t(std::size(kLocalButtons)) * kButtonWidth + kSeparatorWidth + 4;
    return {left, kButtonTop + 2, left + kFieldWidth - 4, kButtonTop + 2 + kFieldHeight};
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
        const port::gui::DeviceRect all = ClientRect(mHost.GetBand());
        context.SetBrush(port::gui::GetSystemColor(port::gui::kColorButtonFace));
        context.FillRect(all);
        for (const LocalButton& button : kLocalButtons) {
            const port::gui::DeviceRect rect = LocalButtonRect(button.command);
            context.SetPen(port::gui::GetSystemColor(port::gui::kColorButtonShadow));
            context.SetBrush(port::gui::GetSystemColor(port::gui::kColorButtonFace));
            context.Rectangle(rect);
            int32_t ascent = 0, descent = 0;
            context.GetFontMetrics(ascent, descent);
            const int32_t width = context.TextWidth(button.label);
            const uint32_t ink = Enabled(button.command) ? 0x000000 : 0x808080;
            context.DrawText(rect.left + (rect.Width() - width) / 2,
                             rect.top + (rect.Height() - ascent - descent) / 2, button.label, ink);
        }
    }
    void MouseUp(int32_t button, int32_t x, int32_t y) override
    {
        if (button != port::gui::kMouseLeft)
            return;
        for (const LocalButton& entry : kLocalButtons) {
            const port::gui::DeviceRect rect = LocalButtonRect(entry.command);
            if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
                continue;
            if (VRLMFCUserBudgetEditField* field = mHost.GetEntryField())
                if (field->GetControl() != nullptr)
                    field->GetControl()->TakeFocus();
            if (Enabled(entry.command))
                mHost.ObeyCommand(entry.command);
            mHost.GetBand().Invalidate();
            return;
        }
    }

private:
    bool Enabled(int32_t command)
    {
        bool enabled = false, checked = false;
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
    Create(parent, FieldRect());
    GetControl()->SetTypedHandler([this](uint8_t) { mChanged(); });
    GetControl()->Window().SetHandler(mReturnKey.get());
}

VRLMFCUserBudgetEditField::~VRLMFCUserBudgetEditField()
{
    if (GetControl() != nullptr)
        GetControl()->Window().SetHandler(nullptr);
}

CPFocusHandler* VRLMFCUserBudgetEditField::TakeFocus()
{
    CPFocusHandler* previous = VRLUserBudgetEditField::TakeFocus();
    mChanged();
    return previous;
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
    mPlacements = GroupeWindowPlacements(groupe);
    mFrame = std::make_unique<VRLMFCUserBudgetFrame>(*this, mPlacements, [this] { LayoutViews(); });
    SetWindow(mFrame.get());
    if (mFrame->GetDevisesComboBox() != nullptr)
        mDevises = std::make_unique<VRLMFCComboControl>(mFrame->GetToolBar().GetBar(), kCmdDevisesList);
    mFrame->MoveWindowTo(0, 0, kDefaultWidth, kDefaultHeight);

    port::gui::ViewWindow& content = mFrame->GetContent();
    const BudgetViewRects rects = ComputeBudgetViewRects(ClientRect(content));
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
    SetTableView(&mViews->GetTableView());
    Open();

    mViews->FitWhenFirst();
    mFrame->RestorePosition();
    LayoutViews();
    mFrame->ShowAndActivate();
    UpdateMainTitle();
}

VRLMFCUserBudget::~VRLMFCUserBudget()
{
    // The module lets go of the view and the field before they go.
    SetTableView(nullptr);
    mViews.reset();
    mField.reset();
    mViewsArea.reset();
    mBand.reset();
    mDevises.reset();
    if (mFrame) {
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

port::gui::DeviceRect VRLMFCUserBudget::LocalButtonRect(int32_t command)
{
    for (size_t i = 0; i < std::size(kLocalButtons); ++i)
        if (kLocalButtons[i].command == command) {
            const int32_t left = int32_t(i) * kButtonWidth + 2;
            return {left, kButtonTop, left + kButtonWidth - 2, kButtonTop + kButtonHeight};
        }
    return {};
}

void VRLMFCUserBudget::LayoutViews()
{
    if (!mViews)
        return;
    const BudgetViewRects rects = ComputeBudgetViewRects(ClientRect(mFrame->GetContent()));
    Place(*mBand, rects.band);
    Place(*mViewsArea, rects.views);
    mViews->Layout();
    mBand->Invalidate();
}

void VRLMFCUserBudget::ShowDefault()
{
    if (mFrame && mFrame->GetDevisesComboBox() != nullptr)
        mFrame->GetDevisesComboBox()->Reload();
    VRLUserBudget::ShowDefault();
}

bool VRLMFCUserBudget::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return VRLUserBudget::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCUserBudget::ObeyCommand(int32_t command)
{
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
    return CreateModulePrintPreview(*this, printable, format, mPlacements);
}
