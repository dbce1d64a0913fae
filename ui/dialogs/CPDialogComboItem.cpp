/*
 * Runs a drop-down list whose entries and current choice live in the control reached through
 * mPatcher. mSelection is a 1-based copy of that choice, 0 for none, while the control counts from
 * 0, so positions shift by one on the way in and out. A key goes through AcceptKey to
 * SelectPosition; a hit reaches EndsDialog, which reads the choice back and calls the subclass
 * hook.
 */
#include "ui/dialogs/CPDialogComboItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/Str255.h"
#include "port/gui/DialogComboBox.h"

namespace {

// The entry that stands for a separator.
constexpr std::string_view kSeparatorText = "(-";

// One state shared by all combo items, not one for each.
CPChoiceTypeAhead sComboTypeAhead;

} // namespace

CPDialogComboItem::CPDialogComboItem(CPDialog* dialog, int32_t controlId, int32_t, int16_t listId,
                                     int16_t initialSelection, WindowPosition* context, int32_t)
    : CPDialogItem(dialog, controlId), mListId(listId), mContext(context), mPatcher(this)
{
    AppendBuiltInList();
    // The entries must be in the control before a position can be chosen among them.
    CPDialogComboItem::SetSelection(initialSelection);
    SetChanged(false);
}

CPDialogComboItem::~CPDialogComboItem()
{
    // Done in the body because mPatcher, which owns the way to the control, is destroyed right
    // after it.
    Control().Reset();
}

void CPDialogComboItem::AppendBuiltInList()
{
    Str255 text;
    // Strings count from 1 and the first index refused ends the list. The qualified call keeps a
    // subclass's AppendItem out of the fill, on a reload too.
    for (int16_t index = 1; GetIndexedString(mListId, index, text); ++index)
        CPDialogComboItem::AppendItem(&text);
}

void CPDialogComboItem::SetEnabled(bool enabled)
{
    Control().SetEnabled(enabled);
}

bool CPDialogComboItem::AcceptKey(int16_t, uint8_t& key)
{
    const int16_t current = mSelection;
    const int16_t target = ChoiceKeyTarget(key, current, GetFirstChoice(), GetLastChoice(),
                                           GetDefaultChoice(), sComboTypeAhead, Control());
    // A key that leads nowhere, or to the entry already chosen, neither marks the item changed nor
    // reports a hit.
    if (target != 0 && target != current) {
        SelectPosition(target);
        SetChanged(true);
        ReportHit();
    }
    return false;
}

void CPDialogComboItem::TakeSelection()
{
    // Index 2 becomes position 3, and -1 becomes 0, the value IsNoneSelected tests.
    mSelection = int16_t(Control().Current() + 1);
}

bool CPDialogComboItem::EndsDialog()
{
    // Refreshed first, so that an override of SelectionChanged already sees the new position in
    // GetSelection.
    TakeSelection();
    SelectionChanged();
    return false;
}

CPMessageAnswer CPDialogComboItem::PreTranslateMessage(const CPDialogMessage& message)
{
    if (mPatcher.OnChildNotify(message))
        return CPMessageAnswer::kTaken;
    return CPDialogItem::PreTranslateMessage(message);
}

int16_t CPDialogComboItem::CountItems() const
{
    return int16_t(Control().Count());
}

void CPDialogComboItem::ReloadMenuList()
{
    Control().Reset();
    AppendBuiltInList();
}

const Str255* CPDialogComboItem::AppendItem(const Str255* text, int16_t* position)
{
    const int32_t index = Control().Append(text ? text->View() : kSeparatorText);
    Control().SetItemData(index, index);
    if (position)
        *position = int16_t(index + 1);
    return text;
}

const Str255* CPDialogComboItem::InsertItem(int16_t position, const Str255* text)
{
    // Position 3 goes in at index 2; position 0 gives -1, which names no entry.
    const int32_t index =
        Control().Insert(position == 0 ? -1 : position - 1, text ? text->View() : kSeparatorText);
    Control().SetItemData(index, index);
    return text;
}

void CPDialogComboItem::DeleteItem(int16_t position)
{
    Control().Delete(position - 1);
}

const Str255* CPDialogComboItem::SetItemText(int16_t position, const Str255* text)
{
    // The text is replaced by deleting and inserting at the same index, so the current index is
    // saved before and put back after; mSelection therefore stays right.
    const int32_t current = Control().Current();
    Control().Delete(position - 1);
    Control().Insert(position - 1, text ? text->View() : kSeparatorText);
    Control().SetCurrent(current);
    return text;
}

Str255& CPDialogComboItem::GetItemText(int16_t position, Str255& text) const
{
    text = Str255::FromBytes(Control().Text(position - 1));
    return text;
}

bool CPDialogComboItem::ChooseInDialog(int16_t&, int16_t&, uint8_t&)
{
    return false;
}

void CPDialogComboItem::SetSelection(int16_t position)
{
    SelectPosition(position);
}

void CPDialogComboItem::SelectPosition(int16_t position)
{
    // The choice is read back instead of storing the argument, so mSelection follows what the
    // control holds.
    Control().SetCurrent(position - 1);
    TakeSelection();
}

void CPDialogComboItem::SetNoneSelected(bool none)
{
    // Without this return, passing false with position 4 chosen would throw the choice back to 1.
    if (none == IsNoneSelected())
        return;
    SetSelection(none ? 0 : 1);
}

void CPDialogComboItem::SetItemEnabled(int16_t position, bool enabled)
{
    Control().SetItemEnabled(position - 1, enabled);
}

bool CPDialogComboItem::IsItemEnabled(int16_t position) const
{
    return Control().IsItemEnabled(position - 1);
}
