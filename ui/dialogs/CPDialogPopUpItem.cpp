/*
 * Fills a combo box from an indexed string list and turns keys and the control's notifications
 * into reported hits. Positions here count from 1 and the control's indexes from 0, so calls shift
 * by one. The control holds the live choice; mSelection is a copy that TakeSelection refreshes.
 * The destructor trims the control back to mBuiltInCount entries.
 */
#include "ui/dialogs/CPDialogPopUpItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPDialog.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kKeyBackspace = 8;
constexpr uint32_t kTypeAheadPauseTicks = 60;
constexpr int16_t kPageEntries = 10;

// One buffer serves the pop-up items together, so a prefix begun in one goes on in the next until
// the pause runs out.
CPChoiceTypeAhead sPopUpTypeAhead;

std::string_view TextOf(const Str255& text)
{
    return text.View();
}

} // namespace

bool CPChoiceTypeAhead::Add(uint8_t character)
{
    const int32_t now = GetTicks();
    if (TicksSince(lastTicks) > kTypeAheadPauseTicks)
        text[0] = 0;
    // A full buffer refuses the character and leaves lastTicks alone, so the pause still runs from
    // the last one taken.
    if (text[0] >= kMaxLength)
        return false;
    // text[0] is the length: after "p" and "a" it is 2, and a third character goes to text[3].
    text[++text[0]] = character;
    lastTicks = now;
    return true;
}

// Returns a position, or 0 for no move, as when an arrow is pressed at either end. Page keys stop
// at the bounds: from 5 with a last choice of 12, page down computes 15 and gives 12.
int16_t ChoiceKeyTarget(uint8_t key, int16_t current, int16_t first, int16_t last, int16_t defaultChoice,
                        CPChoiceTypeAhead& typeAhead, const port::gui::DialogComboBox& control)
{
    switch (key) {
    case kKeyBackspace:
        return defaultChoice;
    case port::gui::kKeyPageUp:
        return std::max<int16_t>(int16_t(current - kPageEntries), first);
    case port::gui::kKeyPageDown:
        return std::min<int16_t>(int16_t(current + kPageEntries), last);
    case port::gui::kKeyEnd:
        return last;
    case port::gui::kKeyHome:
        return first;
    case port::gui::kKeyLeft:
    case port::gui::kKeyUp:
        return current > first ? int16_t(current - 1) : 0;
    case port::gui::kKeyRight:
    case port::gui::kKeyDown:
        return current < last ? int16_t(current + 1) : 0;
    default:
        break;
    }
    typeAhead.Add(key);
    const std::string_view prefix(reinterpret_cast<const char*>(typeAhead.text + 1), typeAhead.text[0]);
    // The search starts at the first choice itself, so that the first entry can be found.
    const int32_t found = control.FindPrefix(std::max(first - 1, 0), prefix);
    if (found < 0)
        return 0;
    // The index becomes a position held within the choices: index 6 gives 7, or 5 if last is 5, so
    // a match outside the range selects the nearest bound.
    int16_t target = int16_t(found + 1);
    target = std::min(target, last);
    return std::max(target, first);
}

MFCPopUpPatcher::MFCPopUpPatcher(CPDialogItem* item)
    : mItem(item), mControl(std::make_unique<port::gui::DialogComboBox>(item->GetDialog()->GetWindow(),
                                                                        item->GetControlId()))
{
}

MFCPopUpPatcher::~MFCPopUpPatcher() = default;

bool MFCPopUpPatcher::IsSubclassed() const
{
    return mControl->IsValid();
}

bool MFCPopUpPatcher::OnChildNotify(const CPDialogMessage& message)
{
    if (message.kind != CPDialogMessageKind::kSelectionChanged)
        return false;
    // The flag is set before the hit is reported, so that whoever handles the hit already finds
    // the item changed.
    mItem->SetChanged(true);
    mItem->ReportHit();
    return true;
}

CPDialogPopUpItem::CPDialogPopUpItem(CPDialog* dialog, int32_t controlId, int16_t listId,
                                     int16_t initialSelection)
    : CPDialogItem(dialog, controlId), mListId(listId), mPatcher(this)
{
    LoadMenuList();
    if (initialSelection > 0)
        SelectPosition(initialSelection);
}

CPDialogPopUpItem::~CPDialogPopUpItem()
{
    // Only the built-in entries stay in the control.
    while (Control().Count() > mBuiltInCount)
        Control().Delete(mBuiltInCount);
}

void CPDialogPopUpItem::LoadMenuList()
{
    Str255 text;
    for (int16_t index = 1; GetIndexedString(mListId, index, text); ++index)
        CPDialogPopUpItem::AppendItem(&text);
    mBuiltInCount = int16_t(Control().Count());
}

void CPDialogPopUpItem::SetEnabled(bool enabled)
{
    Control().SetEnabled(enabled);
}

bool CPDialogPopUpItem::AcceptKey(int16_t, uint8_t& key)
{
    const int16_t current = mSelection;
    const int16_t target = ChoiceKeyTarget(key, current, GetFirstChoice(), GetLastChoice(),
                                           GetDefaultChoice(), sPopUpTypeAhead, Control());
    if (target != 0 && target != current) {
        // SelectPosition clears the changed flag, so SetChanged has to come after it.
        SelectPosition(target);
        SetChanged(true);
        ReportHit();
    }
    return false;
}

void CPDialogPopUpItem::TakeSelection()
{
    mSelection = int16_t(Control().Current() + 1);
}

bool CPDialogPopUpItem::EndsDialog()
{
    // OnChildNotify leaves mSelection as it was, so the choice made in the control is copied here.
    TakeSelection();
    return false;
}

CPMessageAnswer CPDialogPopUpItem::PreTranslateMessage(const CPDialogMessage& message)
{
    if (mPatcher.OnChildNotify(message))
        return CPMessageAnswer::kTaken;
    return CPDialogItem::PreTranslateMessage(message);
}

void CPDialogPopUpItem::RemoveAddedItems()
{
    // Each deletion moves the next entry down to the same index: with 3 built in and 5 in all,
    // index 3 is deleted twice.
    while (Control().Count() > mBuiltInCount)
        Control().Delete(mBuiltInCount);
}

int16_t CPDialogPopUpItem::CountItems() const
{
    return int16_t(Control().Count());
}

const Str255* CPDialogPopUpItem::AppendItem(const Str255* text, int16_t* position)
{
    if (!text)
        return text;
    const int32_t index = Control().Append(TextOf(*text));
    Control().SetItemData(index, index);
    if (position)
        *position = int16_t(index + 1);
    return text;
}

const Str255* CPDialogPopUpItem::InsertItem(int16_t position, const Str255* text)
{
    if (!text)
        return text;
    const int32_t index = Control().Insert(position == 0 ? -1 : position - 1, TextOf(*text));
    Control().SetItemData(index, index);
    return text;
}

void CPDialogPopUpItem::DeleteItem(int16_t position)
{
    Control().Delete(position - 1);
}

const Str255* CPDialogPopUpItem::SetItemText(int16_t position, const Str255* text)
{
    // Deleting the selected entry would lose the selection, so its index is kept and set again
    // once the new text is in place.
    const int32_t current = Control().Current();
    Control().Delete(position - 1);
    if (text)
        Control().Insert(position - 1, TextOf(*text));
    Control().SetCurrent(current);
    return text;
}

Str255& CPDialogPopUpItem::GetItemText(int16_t position, Str255& text) const
{
    text = Str255::FromBytes(Control().Text(position - 1));
    return text;
}

void CPDialogPopUpItem::SetSelection(int16_t position)
{
    SelectPosition(position);
}

void CPDialogPopUpItem::SelectPosition(int16_t position)
{
    Control().SetCurrent(position - 1);
    TakeSelection();
    SetChanged(false);
}

Str255& CPDialogPopUpItem::GetSelectedText(Str255& text) const
{
    // Read from the control and not through mSelection, so a choice TakeSelection has not copied
    // yet is returned too.
    text = Str255::FromBytes(Control().Text(Control().Current()));
    return text;
}
