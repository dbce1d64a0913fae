/*
 * Runs a modal list dialog and turns the rows left selected into the caller's values. ChooseOne,
 * ChooseMany and ChooseMonths preselect rows, then reach RunList, which loops on WaitItemHit until
 * an exit hit; the edit buttons are served inside WaitItemHit and never end the dialog. Subclasses
 * own the list control and must hand it over with SetList before a choice is run, since the base
 * keeps only a plain pointer. Caller data is rewritten only after OK or a double-click, but the
 * window position is written back on cancel too.
 */
#include "ui/dialogs/CPChooseItemDialog.h"

#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kDoubleClickHit = CPChooseItemDialog::kListId;

// A double-click in the list reports the list's own id, so it counts as OK.
bool IsChoiceHit(int32_t hit)
{
    return hit == CPDialog::kOkId || hit == kDoubleClickHit;
}

} // namespace

CPChooseItemDialog::CPChooseItemDialog(const Str255* title, const Str255* cancelCaption, bool editable)
    : CPChooseItemDialog(editable ? kChooseEditableItemTemplate : kChooseItemTemplate, title, cancelCaption,
                         editable)
{
}

CPChooseItemDialog::CPChooseItemDialog(int32_t templateId, const Str255* title, const Str255* cancelCaption,
                                       bool editable)
    : CPDialog(templateId, nullptr, title, kOkId, kCancelId), mEditable(editable)
{
    // Only the editable form has a separator, so mSeparator stays null otherwise.
    if (editable)
        mSeparator = std::make_unique<CPDialogLineItem>(this, kSeparatorId, false);
    if (cancelCaption && HasWindow()) {
        CPDialogControlItem cancel(this, kCancelId);
        cancel.SetTitle(*cancelCaption);
    }
}

// Defined here because deleting the separator needs the complete CPDialogLineItem, which the
// header only forward-declares.
CPChooseItemDialog::~CPChooseItemDialog() = default;

void CPChooseItemDialog::UpdateButtons()
{
    // mList is null until a subclass calls SetList.
    if (!mEditable || !mList)
        return;
    int16_t row = 0;
    // The row means something only when this is true; the && below keeps the Can methods from
    // being asked about row 0 when nothing is selected.
    const bool selected = mList->GetFirstSelectedRow(row);
    EnableControl(kAddId, CanAddItem());
    EnableControl(kModifyId, selected && CanModifyItem(row));
    EnableControl(kDuplicateId, selected && CanDuplicateItem(row));
    EnableControl(kDeleteId, selected && CanDeleteItem(row));
}

int32_t CPChooseItemDialog::WaitItemHit()
{
    // In an editable dialog hits 4 to 7 are consumed here and the wait resumes, with the buttons
    // refreshed because an edit may have changed the rows. Without editing, every hit goes back to
    // the caller, these ids included.
    for (;;) {
        UpdateButtons();
        const int32_t hit = CPDialog::WaitItemHit();
        if (!mEditable || hit < kAddId || hit > kDeleteId)
            return hit;
        int16_t row = 0;
        const bool selected = mList && mList->GetFirstSelectedRow(row);
        // Adding needs no selection, the other three do. The Can methods only set the button
        // states and are not asked again here.
        if (hit == kAddId)
            AddItem();
        else if (selected && hit == kModifyId)
            ModifyItem(row);
        else if (selected && hit == kDuplicateId)
            DuplicateItem(row);
        else if (selected && hit == kDeleteId)
            DeleteItem(row);
    }
}

int32_t CPChooseItemDialog::RunList(int16_t selectionMode, uint8_t key, int16_t modifiers,
                                    WindowPosition& position)
{
    // Needs a list: mList is used unchecked from here on.
    mList->SetSelectionMode(selectionMode);
    mList->SetDoubleClickEnds(true);
    mList->TypeKey(key, modifiers);
    MoveTo(position);
    Show();
    int32_t hit = 0;
    do {
        int16_t row = 0;
        // OK is refreshed before each wait, so it is disabled while no row is selected.
        EnableControl(kOkId, mList->GetFirstSelectedRow(row));
        hit = WaitItemHit();
    } while (!IsExitHit(hit));
    position = GetPosition();
    return hit;
}

bool CPChooseItemDialog::ChooseOne(int16_t& value, uint8_t key, int16_t modifiers, WindowPosition& position)
{
    const int16_t row = RowOfValue(value);
    // The mode is set before the row is selected, as RunList sets it only later.
    mList->SetSelectionMode(CPDialogListItem::kSingleSelection);
    mList->SelectOnlyRow(row);
    mList->SetBoldRow(row);
    mList->ShowSelection();
    const int32_t hit = RunList(CPDialogListItem::kSingleSelection, key, modifiers, position);
    // On cancel, or with no row selected, value keeps what the caller passed.
    int16_t selected = 0;
    if (!IsChoiceHit(hit) || !mList->GetFirstSelectedRow(selected))
        return false;
    value = ValueOfRow(selected);
    return true;
}

// ChooseMany and ChooseMonths come through this virtual method, while ChooseOne calls RunList
// directly, so an override does not affect it.
bool CPChooseItemDialog::Run(int16_t selectionMode, uint8_t key, int16_t modifiers, WindowPosition& position)
{
    return IsChoiceHit(RunList(selectionMode, key, modifiers, position));
}

bool CPChooseItemDialog::ChooseMany(Handle& selection, int16_t selectionMode, bool allRowsShortcut,
                                    uint8_t key, int16_t modifiers, WindowPosition& position)
{
    // SelectRow below adds to the selection, so earlier rows must be cleared first.
    mList->DeselectAll();
    const int16_t rows = mList->CountRows();
    if (selection) {
        const uint32_t size = GetHandleSize(selection);
        const uint8_t* data = LockHandle(selection);
        int16_t count = 0;
        if (size >= sizeof(count))
            std::memcpy(&count, data, sizeof(count));
        // A count beyond the block reads only the values the block holds.
        const uint32_t held = size >= 2 ? (size - 2) / 2 : 0;
        // A 10-byte block claiming 7 values holds (10 - 2) / 2 = 4, so 4 are read; a zero or
        // negative count reads none.
        const uint32_t used = count > 0 ? std::min<uint32_t>(uint32_t(count), held) : 0;
        // The values are copied out so that the block can be unlocked before the list is touched.
        std::vector<int16_t> values(used);
        if (used > 0)
            std::memcpy(values.data(), data + 2, used * 2);
        UnlockHandle(selection);
        // The shortcut compares the stated count with the number of rows and does not look at the
        // values themselves.
        if (allRowsShortcut && count == rows) {
            mList->SelectAll();
        } else {
            for (const int16_t value : values)
                mList->SelectRow(RowOfValue(value), true);
        }
    }
    if (!Run(selectionMode, key, modifiers, position))
        return false;
    const uint32_t size = 2 + 2 * uint32_t(rows);
    selection = selection ? SetHandleSize(selection, size) : NewHandleOfSize(size);
    if (GetHandleSize(selection) != size)
        return true;
    // Collected first because the count comes ahead of the values in the block.
    std::vector<int16_t> values;
    int16_t row = 0;
    for (bool found = mList->GetFirstSelectedRow(row); found; found = mList->GetNextSelectedRow(row))
        values.push_back(ValueOfRow(row));
    const int16_t count = int16_t(values.size());
    uint8_t* data = LockHandle(selection);
    std::memcpy(data, &count, sizeof(count));
    if (!values.empty())
        std::memcpy(data + 2, values.data(), values.size() * 2);
    UnlockHandle(selection);
    return true;
}

CPChooseItemListDialog::CPChooseItemListDialog(const Str255* title, const Str255* cancelCaption,
                                               bool editable)
    : CPChooseItemDialog(title, cancelCaption, editable),
      mTextList(std::make_unique<CPDialogTextListItem>(this, kListId))
{
    // The list is built with this dialog as its parent, so the base constructor has to finish
    // before the list exists and can be handed over.
    SetList(mTextList.get());
}

CPChooseItemListDialog::CPChooseItemListDialog(int32_t templateId, const Str255* title,
                                               const Str255* cancelCaption)
    : CPChooseItemDialog(templateId, title, cancelCaption, false),
      mTextList(std::make_unique<CPDialogTextListItem>(this, kListId))
{
    SetList(mTextList.get());
}

CPChooseItemListDialog::~CPChooseItemListDialog()
{
    // The base destructor runs after this one, so its pointer is cleared before the list goes.
    SetList(nullptr);
    mTextList.reset();
}

CPChooseMonthDialog::CPChooseMonthDialog(const Str255* title, const Str255* cancelCaption)
    : CPChooseItemListDialog(title, cancelCaption, false)
{
    // Rows are added January first, so row 0 is month 1; RowOfValue and ValueOfRow depend on this
    // order.
    for (int16_t month = 1; month <= kMonthCount; ++month) {
        Str255 name;
        GetMonthName(month, name.GetPtr());
        GetList()->AddTextRow(name);
    }
}

bool CPChooseMonthDialog::ChooseMonths(bool months[kMonthCount], int16_t selectionMode,
                                       bool keepFullSelection, uint8_t key, int16_t modifiers,
                                       WindowPosition& position)
{
    CPDialogTextListItem& list = *GetList();
    // True only if all twelve entries are set. The list then opens empty unless keepFullSelection
    // is given, and OK stays disabled until a row is selected.
    bool all = true;
    for (int16_t month = 0; month < kMonthCount; ++month) {
        // Passing false clears the row, so a selection from an earlier run does not linger. Array
        // index and row are the same number here.
        list.SelectRow(month, months[month]);
        all = all && months[month];
    }
    // A choice of every month opens with nothing selected.
    if (all && !keepFullSelection)
        list.DeselectAll();
    if (!Run(selectionMode, key, modifiers, position))
        return false;
    for (int16_t month = 0; month < kMonthCount; ++month)
        months[month] = list.IsRowSelected(month);
    return true;
}
