#include "handheld/app/PocketScreen.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/sys/TextEncoding.h"

CBareScreen::CBareScreen(int32_t portraitTemplate, int32_t landscapeTemplate, CDazodoDataStore& store)
    : mStore(store), mPortrait(portraitTemplate), mLandscape(landscapeTemplate),
      mLayoutTemplate(portraitTemplate)
{
}

CBareScreen::~CBareScreen() = default;

void CBareScreen::Create(port::gui::DeviceFrame& frame)
{
    const DialogTemplate* portrait = pocket::FindPocketTemplate(mPortrait);
    if (portrait)
        mWindow = frame.CreateScreen(*portrait);
    if (mWindow)
        mChoiceBoxes = WatchChoiceBoxes(*mWindow);
}

void CBareScreen::Refresh(bool force)
{
    if (!mWindow || (!force && mFilled))
        return;
    mFilled = true;
    ++mRefreshCount;
    // The title carries the current group's name once the screen has been filled.
    const DialogTemplate* layout = pocket::FindPocketTemplate(mLayoutTemplate);
    std::string title;
    for (const DialogControlTemplate& c : layout->controls) {
        if (c.id == pocket::kScreenTitle)
            title = port::Utf8ToWin1252(c.text);
    }
    const std::string groupe = DazodoText(mStore.CurrentGroupe().nom);
    mWindow->SetControlText(pocket::kScreenTitle, groupe.empty() ? title : title + " - " + groupe);
}

void CBareScreen::Show()
{
    if (mWindow)
        mWindow->Show();
}

void CBareScreen::Hide()
{
    if (mWindow)
        mWindow->Hide();
}

bool CBareScreen::IsVisible() const
{
    return mWindow && mWindow->IsVisible();
}

void CBareScreen::Relayout(int32_t width, int32_t height)
{
    if (!mWindow)
        return;
    // Square screens take the portrait template.
    mLayoutTemplate = height < width ? mLandscape : mPortrait;
    port::gui::DeviceFrame::PlaceScreen(*mWindow, width, height);
    if (const DialogTemplate* layout = pocket::FindPocketTemplate(mLayoutTemplate))
        port::gui::RelayoutDialog(*mWindow, *layout);
}

void CBareScreen::Focus()
{
    if (!mWindow)
        return;
    if (mWindow->HasControl(pocket::kScreenList))
        mWindow->SetFocusControl(pocket::kScreenList);
    else if (mWindow->HasControl(pocket::kScreenLabel))
        mWindow->SetFocusControl(pocket::kScreenLabel);
}

void FillChoiceBox(port::gui::DialogWindow& window, int32_t id, const ChoiceList& list, int selection)
{
    port::gui::DialogComboBox box(&window, id);
    box.Reset();
    for (const ChoiceEntry& e : list.entries)
        box.SetItemData(box.Append(e.text), e.itemData);
    box.SetCurrent(selection);
}

ChoiceBoxes WatchChoiceBoxes(port::gui::DialogWindow& window)
{
    ChoiceBoxes boxes;
    const int32_t highest = window.HighestControlId(0xFFFF);
    for (int32_t id = 1; id <= highest; ++id) {
        if (window.HasControl(id) && window.GetControlClass(id) == port::gui::ControlClass::kComboBox)
            boxes.push_back(std::make_unique<port::gui::DialogComboBox>(&window, id));
    }
    return boxes;
}
