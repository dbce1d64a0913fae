/*
 * Implements the window handling shared by the screens: creation from the portrait template,
 * filling on demand, showing, focus and rearranging when the device turns. Create has to come
 * first, since the other methods do nothing without a window. Refresh and Relayout share
 * mLayoutTemplate, so the title is taken from the orientation last laid out. Two helpers load
 * drop-down boxes and keep them reporting choices.
 */
#include "handheld/app/PocketScreen.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/sys/TextEncoding.h"

#include <utility>
#include <vector>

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
    // Without a window mFilled stays false, so the first refresh after Create still fills the
    // screen.
    if (!mWindow || (!force && mFilled))
        return;
    mFilled = true;
    ++mRefreshCount;
    // The title carries the current group's name once the screen has been filled.
    const DialogTemplate* layout = pocket::FindPocketTemplate(mLayoutTemplate);
    std::string title;
    for (const DialogControlTemplate& c : layout->controls) {
        // Template texts are UTF-8; the title is converted before the group's name is joined to
        // it, as in "Soldes - " and the name.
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
    const DialogTemplate* layout = pocket::FindPocketTemplate(mLayoutTemplate);
    if (!layout)
        return;
    // A template gives a drop-down box the height of its open list: the box keeps its own.
    std::vector<std::pair<int32_t, int32_t>> heights;
    // Measured before RelayoutDialog overwrites the rectangles. Captions with id -1 cannot be
    // addressed and are skipped.
    for (const DialogControlTemplate& c : layout->controls) {
        port::gui::WindowRect r;
        if (c.id > 0 && mWindow->GetControlClass(c.id) == port::gui::ControlClass::kComboBox &&
            mWindow->GetControlRect(c.id, r))
            heights.emplace_back(c.id, r.bottom - r.top);
    }
    port::gui::RelayoutDialog(*mWindow, *layout);
    for (const auto& [id, boxHeight] : heights) {
        port::gui::WindowRect r;
        mWindow->GetControlRect(id, r);
        // Position and width come from the new template, only the height is the old one.
        r.bottom = r.top + boxHeight;
        mWindow->SetControlRect(id, r);
    }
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
    // Selected last, because the position only exists once the entries are in.
    box.SetCurrent(selection);
}

ChoiceBoxes WatchChoiceBoxes(port::gui::DialogWindow& window)
{
    ChoiceBoxes boxes;
    const int32_t highest = window.HighestControlId(0xFFFF);
    // Ids have gaps, so each one is tested before its class is asked for.
    for (int32_t id = 1; id <= highest; ++id) {
        if (window.HasControl(id) && window.GetControlClass(id) == port::gui::ControlClass::kComboBox)
            boxes.push_back(std::make_unique<port::gui::DialogComboBox>(&window, id));
    }
    return boxes;
}
