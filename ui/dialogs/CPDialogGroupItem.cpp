/*
 * Passes a group's move, show or hide on to the ids of its ranges after dealing with its own
 * control. A panel is hidden by its base constructor, aligned on its owner, and then has its
 * ranges copied to the owner, so that later moves of the owner carry the panel's controls along.
 */
#include "ui/dialogs/CPDialogGroupItem.h"

#include "ui/dialogs/CPDialog.h"

CPDialogGroupItem::CPDialogGroupItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last,
                                     bool ownShown)
    : CPDialogItem(dialog, controlId), mOwnShown(ownShown)
{
    CPDialogGroupItem::AddItems(first, last);
    // When ownShown is false this hides the ranges too, so a panel starts wholly hidden.
    SetVisible(ownShown);
}

CPDialogGroupItem::CPDialogGroupItem(CPDialog* dialog, int32_t controlId, bool ownShown)
    : CPDialogItem(dialog, controlId), mOwnShown(ownShown)
{
    // There are no ranges yet: ids added afterwards keep their state until the next Show or Hide.
    SetVisible(ownShown);
}

// The array counts from 1. An id named by two ranges gets the action twice: with 10 to 12 and 12
// to 14, a move shifts control 12 by double. The group's own id must stay out of the ranges for
// the same reason.
template <typename F> void CPDialogGroupItem::ForEachId(F action) const
{
    for (uint32_t index = 1; index <= mRanges.GetCount(); ++index) {
        const CPDialogGroupItems range = mRanges.GetItem(index);
        for (int32_t id = range.first; id <= range.last; ++id)
            action(id);
    }
}

void CPDialogGroupItem::MoveBy(int16_t dh, int16_t dv)
{
    CPDialogItem::MoveBy(dh, dv);
    ForEachId([this, dh, dv](int32_t id) { mDialog->MoveItemBy(id, dh, dv); });
}

void CPDialogGroupItem::Show()
{
    if (mOwnShown)
        CPDialogItem::Show();
    ForEachId([this](int32_t id) { mDialog->ShowItem(id); });
}

void CPDialogGroupItem::Hide()
{
    CPDialogItem::Hide();
    ForEachId([this](int32_t id) { mDialog->HideItem(id); });
}

void CPDialogGroupItem::AddItems(int32_t first, int32_t last)
{
    mRanges.AppendItem({first, last});
}

// Copies the ranges as they are now; ranges the other group gains later are not followed. The
// group must not be this one, since the loop would chase a list that grows with each step.
void CPDialogGroupItem::AddItemsOf(const CPDialogGroupItem& group)
{
    for (uint32_t index = 1; index <= group.mRanges.GetCount(); ++index) {
        const CPDialogGroupItems range = group.mRanges.GetItem(index);
        AddItems(range.first, range.last);
    }
}

Rect CPDialogGroupItem::GetAlignBounds() const
{
    return GetBounds();
}

void CPDialogGroupItem::AlignWith(const CPDialogGroupItem& group)
{
    const Rect mine = GetAlignBounds();
    const Rect other = group.GetAlignBounds();
    // Only the top left corners are matched, not the sizes: from left 200, top 50 to left 20, top
    // 30 the move is -180, -20.
    MoveBy(int16_t(other.left - mine.left), int16_t(other.top - mine.top));
}

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog* dialog, int32_t controlId)
    : CPDialogGroupItem(dialog, controlId, true)
{
}

CPDialogGroupBoxItem::CPDialogGroupBoxItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last)
    : CPDialogGroupItem(dialog, controlId, first, last, true)
{
}

CPDialogGroupBoxTitleItem::CPDialogGroupBoxTitleItem(CPDialog* dialog, int32_t controlId, int32_t first,
                                                     int32_t last, const Str255* title)
    : CPDialogGroupBoxItem(dialog, controlId, first, last)
{
    if (title)
        mTitle = *title;
}

CPDialogGroupBoxPopUpItem::CPDialogGroupBoxPopUpItem(CPDialog* dialog, int32_t popUpId, int32_t boxId,
                                                     int16_t listId, int16_t initialSelection)
    : CPDialogGroupBoxItem(dialog, boxId), mPopUp(dialog, popUpId, listId, initialSelection)
{
    SetSelection(initialSelection);
}

CPDialogPanelItem::CPDialogPanelItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last,
                                     CPDialogGroupItem* owner, bool visible)
    : CPDialogGroupItem(dialog, controlId, first, last, false)
{
    // The owner must not be null. It receives the ranges but not the panel's own control, and its
    // Show shows the ranges of all its panels at once.
    AlignWith(*owner);
    owner->AddItemsOf(*this);
    SetVisible(visible);
}
