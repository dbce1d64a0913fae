/*
 * Pairs each tab of a tab control with a range of dialog controls and switches their visibility as
 * the selection moves. The tabs themselves live in the window's control; mTabs holds the ranges by
 * tab number less one and must be shifted along with every insertion or removal. A choice by the
 * user arrives through EndsDialog and one by the program through SelectTab, and both end in
 * ShowTab. Ranges should be given before the first SelectTab, since ShowTab does nothing for the
 * tab already shown.
 */
#include "ui/dialogs/CPDialogTabItem.h"

#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

#include <algorithm>
#include <string>

CPDialogTabItem::CPDialogTabItem(CPDialog* dialog, int32_t controlId) : CPDialogControlItem(dialog, controlId)
{
    const Str255 caption = GetTitle();
    const std::string_view text = caption.View();
    size_t start = 0;
    // "A;;B" makes three tabs, the middle one with an empty label; a trailing ';' adds none.
    for (size_t end = text.find(';'); end != std::string_view::npos; end = text.find(';', start)) {
        InsertTab(Str255::FromBytes(text.substr(start, end - start)), 0);
        start = end + 1;
    }
    if (start < text.size())
        InsertTab(Str255::FromBytes(text.substr(start)), 0);
}

int16_t CPDialogTabItem::GetTabCount() const
{
    return mHasControl ? int16_t(mDialog->GetWindow()->GetTabCount(mControlId)) : 0;
}

void CPDialogTabItem::InsertTab(const Str255& label, int16_t position)
{
    const int16_t count = GetTabCount();
    // With 3 tabs, position 2 gives index 1, while 0 or 4 gives index 3, the end.
    const int16_t index = (position <= 0 || position > count) ? count : int16_t(position - 1);
    if (mHasControl)
        mDialog->GetWindow()->InsertTab(mControlId, index, std::string(label.View()));
    if (index >= kMaxTabs)
        return;
    // The ranges from the index on move up one place to stay with their tabs; the one in the last
    // place drops out.
    std::move_backward(mTabs.begin() + index, mTabs.end() - 1, mTabs.end());
    mTabs[index] = {};
}

void CPDialogTabItem::RemoveTab(int16_t tab)
{
    if (tab < 1 || tab > GetTabCount())
        return;
    if (mHasControl)
        mDialog->GetWindow()->RemoveTab(mControlId, tab - 1);
    if (tab > kMaxTabs)
        return;
    // The tab number is 1-based, so begin() + tab is the entry after the removed one; for tab 30
    // that is the end and nothing moves.
    std::move(mTabs.begin() + tab, mTabs.end(), mTabs.begin() + (tab - 1));
    mTabs.back() = {};
}

void CPDialogTabItem::SetTabControls(int16_t tab, int32_t firstId, int32_t lastId, int32_t markerId,
                                     int32_t referenceId, int32_t extraId1, int32_t extraId2,
                                     int32_t extraId3)
{
    // Both bounds are read before anything moves, as the marker may lie in the range. A marker at
    // top 300 and a reference at top 40 move the page by -260; a missing or identical pair leaves
    // it in place.
    if (markerId != 0 && referenceId != 0 && markerId != referenceId) {
        const Rect marker = mDialog->GetItemBounds(markerId);
        const Rect reference = mDialog->GetItemBounds(referenceId);
        const int16_t dh = int16_t(reference.left - marker.left);
        const int16_t dv = int16_t(reference.top - marker.top);
        mDialog->MoveItemsBy(firstId, lastId, dh, dv);
        for (const int32_t extra : {extraId1, extraId2, extraId3})
            if (extra != 0)
                mDialog->MoveItemBy(extra, dh, dv);
    }
    if (tab >= 1 && tab <= kMaxTabs)
        mTabs[tab - 1] = {true, firstId, lastId};
}

void CPDialogTabItem::SelectTab(int16_t tab)
{
    if (mHasControl)
        mDialog->GetWindow()->SetCurrentTab(mControlId, tab - 1);
    mChanged = false;
    ShowTab(tab);
}

int16_t CPDialogTabItem::GetSelectedTab() const
{
    return mHasControl ? int16_t(mDialog->GetWindow()->GetCurrentTab(mControlId) + 1) : 0;
}

void CPDialogTabItem::ShowTab(int16_t tab)
{
    if (tab != mShownTab) {
        // Tabs are handled in ascending order, so a control shared by the ranges of tabs 1 and 2
        // ends hidden when tab 1 is shown.
        for (int16_t i = 1; i <= kMaxTabs; ++i) {
            const TabRange& range = mTabs[i - 1];
            if (range.hasControls)
                mDialog->ShowItems(range.firstId, range.lastId, i == tab);
        }
    }
    mShownTab = tab;
}

bool CPDialogTabItem::EndsDialog()
{
    const bool ends = CPDialogControlItem::EndsDialog();
    if (const int16_t selected = GetSelectedTab(); selected != mShownTab)
        ShowTab(selected);
    return ends;
}
