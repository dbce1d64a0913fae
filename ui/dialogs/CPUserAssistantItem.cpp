/*
 * Turns a placement into a visible control on a page of the assistant. An item takes a control
 * number from its pool, Place works out the rectangle from the assistant's page, cursor and
 * reference and stores the new reference and cursor back, and the dialog item base is then built
 * on that number. Since an item reads what the one before it stored, the order of creation decides
 * the layout. The explanation alone changes its height after placement and shifts the cursor
 * itself.
 */
#include "ui/dialogs/CPUserAssistantItem.h"

#include "foundation/CPException.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <algorithm>

namespace {

constexpr int16_t kItemAssistantTextList = 262;
constexpr int16_t kTextBadPlacement = 11; // 26211, "^1" the code
constexpr int16_t kListRowHeight = 13;

// Does not return, which is why the switches below need no value after their default case. An
// hCode of 5, which has a meaning only vertically, ends here with 5 in the message.
[[noreturn]] void BadCode(int16_t code)
{
    Str255 message = Str255::FromStringTable(kItemAssistantTextList, kTextBadPlacement);
    uint8_t number[kPStringMax + 1];
    IntegerToPString(code, number);
    ReplacePlaceholder(message.GetPtr(), 1, number);
    throw CPException(message.GetPtr());
}

// One axis: the low and high edges of the item along it.
struct Span {
    int32_t low;
    int32_t high;
};

// Centres within the range, then shifts: low 0, high 100, size 40 and offset 5 give 35 to 75.
Span Centred(int32_t low, int32_t high, int32_t size, int32_t offset)
{
    const int32_t start = (low + high - size) / 2 + offset;
    return {start, start + size};
}

Span Horizontal(const Rect& page, const Rect& cursor, const Rect& reference, const CPAssistPlacement& p)
{
    const int32_t a = p.hOffset;
    const int32_t w = p.width;
    switch (p.hCode) {
    case 1:
        return Centred(page.left, page.right, w, a);
    case 2:
        // The width is ignored: the item reaches the page's right edge, so a placement may leave
        // it 0.
        return {page.left + a, page.right};
    case 3:
        return {page.left + a, page.left + a + w};
    case 4:
        // The offset counts inwards from the right edge, as in code 9: right 500, offset 10 and
        // width 80 give 410 to 490.
        return {page.right - a - w, page.right - a};
    case 7:
        return Centred(cursor.left, cursor.right, w, a);
    case 8:
        return {cursor.left + a, cursor.left + a + w};
    case 9:
        return {cursor.right - a - w, cursor.right - a};
    case 12:
        return Centred(reference.left, reference.right, w, a);
    case 13:
        return {reference.left - a - w, reference.left - a};
    case 14:
        return {reference.right + a, reference.right + a + w};
    case 17:
        return {reference.left + a, reference.left + a + w};
    case 18:
        // Right edges align here, but unlike code 4 a positive offset moves the item to the right.
        return {reference.right + a - w, reference.right + a};
    default:
        BadCode(p.hCode);
    }
}

Span Vertical(const Rect& page, Rect& cursor, const Rect& reference, const CPAssistPlacement& p)
{
    const int32_t b = p.vOffset;
    const int32_t h = p.height;
    switch (p.vCode) {
    case 1:
        return Centred(page.top, page.bottom, h, b);
    case 2:
        return {page.top + b, page.bottom};
    case 5:
        return {page.top + b, page.top + b + h};
    case 6:
        return {page.bottom - b - h, page.bottom - b};
    case 7:
        return Centred(cursor.top, cursor.bottom, h, b);
    case 10: {
        // The cursor's top drops to the item's bottom, so items stack downwards: top 10, offset 0
        // and height 20 give 10 to 30, and a next item of height 30 takes 30 to 60.
        const Span span{cursor.top + b, cursor.top + b + h};
        cursor.top = int16_t(span.high);
        return span;
    }
    case 11: {
        // Stacks upwards instead: bottom 210, offset 5 and height 20 give 185 to 205 and leave the
        // cursor's bottom at 185.
        const Span span{cursor.bottom - b - h, cursor.bottom - b};
        cursor.bottom = int16_t(span.low);
        return span;
    }
    case 12:
        return Centred(reference.top, reference.bottom, h, b);
    case 15:
        return {reference.top - b - h, reference.top - b};
    case 16:
        return {reference.bottom + b, reference.bottom + b + h};
    case 19:
        return {reference.top + b, reference.top + b + h};
    case 20:
        return {reference.bottom + b - h, reference.bottom + b};
    default:
        BadCode(p.vCode);
    }
}

} // namespace

Rect CPUserAssistantItem::Compute(const Rect& page, Rect& cursor, const Rect& reference,
                                  const CPAssistPlacement& placement)
{
    const Span across = Horizontal(page, cursor, reference, placement);
    // Vertical moves a copy, so a bad code on either axis leaves the caller's cursor as it was.
    Rect moved = cursor;
    const Span down = Vertical(page, moved, reference, placement);
    cursor = moved;
    Rect rect;
    rect.left = int16_t(across.low);
    rect.right = int16_t(across.high);
    rect.top = int16_t(down.low);
    rect.bottom = int16_t(down.high);
    return rect;
}

void CPUserAssistantItem::Place(CPUserAssistant* assistant, int32_t controlId,
                                const CPAssistPlacement& placement)
{
    mAssistant = assistant;
    mAssistId = controlId;
    Rect page;
    Rect cursor;
    Rect reference;
    assistant->GetPageRect(page);
    assistant->GetLayoutCursor(cursor);
    assistant->GetReferenceRect(reference);
    // Compute can raise, so it runs before the setters: after a bad code the assistant keeps its
    // reference and cursor, and the control is neither moved nor shown.
    mRect = Compute(page, cursor, reference, placement);
    assistant->SetReferenceRect(mRect);
    assistant->SetLayoutCursor(cursor);
    assistant->SetItemBounds(controlId, mRect);
    assistant->ShowItem(controlId);
}

CPUserAssistantItem::CPUserAssistantItem(CPUserAssistant* assistant, CPAssistPool pool,
                                         const CPAssistPlacement& placement)
    : mAssistant(assistant), mPool(pool)
{
    // Stays outside the try: when the pool is exhausted no number was taken, so none may be given
    // back.
    const int32_t id = assistant->NextId(pool);
    try {
        Place(assistant, id, placement);
    } catch (...) {
        // The destructor does not run when this constructor raises, so the number goes back here.
        // If the dialog item base raises later, the destructor does it.
        assistant->ReleaseId(pool);
        throw;
    }
}

// ReleaseId only steps the pool's counter back, which is why the order of destruction matters.
// With 130 and 131 held, destroying the holder of 130 first would hand out 131 again while it is
// still in use.
CPUserAssistantItem::~CPUserAssistantItem()
{
    mAssistant->ReleaseId(mPool);
}

// CPUserAssistantItem is the first base in the class declaration, so mAssistId is already set when
// the dialog item base reads it. The other items rely on the same order.
CPUserAssistStaticText::CPUserAssistStaticText(CPUserAssistant* assistant, const CPAssistPlacement& placement)
    : CPUserAssistantItem(assistant, CPAssistPool::kStatic, placement),
      CPDialogStaticTextItem(assistant, mAssistId, true)
{
}

CPUserAssistStaticText::CPUserAssistStaticText(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                               const Str255& text)
    : CPUserAssistantItem(assistant, CPAssistPool::kStatic, placement),
      CPDialogStaticTextItem(assistant, mAssistId, text, true)
{
}

// Call it before placing the page's items, since those already placed do not move. Without a
// window the needed height counts as 0 and the box keeps its placed height.
void CPUserAssistExplanation::SetText(const Str255& text)
{
    CPDialogStaticTextItem::SetText(text);
    const port::gui::DialogWindow* window = mAssistant->GetWindow();
    const int32_t placed = mRect.bottom - mRect.top;
    const int32_t needed = window ? window->GetControlTextHeight(mAssistId) : 0;
    const auto extra = int16_t(std::max(0, needed - placed));
    if (extra == mExtra)
        return;
    // Grows from the placed rectangle, not from the current box, so repeated calls do not add up.
    Rect bounds = mRect;
    bounds.bottom = int16_t(bounds.bottom + extra);
    mAssistant->SetItemBounds(mAssistId, bounds);
    Rect cursor;
    mAssistant->GetLayoutCursor(cursor);
    // Moves by the difference from the last text: with a placed height of 30, a text needing 56
    // moves the cursor down 26, and a later one needing 43 moves it back up 13.
    cursor.top = int16_t(cursor.top + extra - mExtra);
    mAssistant->SetLayoutCursor(cursor);
    mExtra = extra;
}

// Clearing mExtra matters because Run has already restored the cursor: a leftover 26 would make
// the next text with the same need return early, and the page's items would start too high.
void CPUserAssistExplanation::Reset()
{
    if (mExtra == 0)
        return;
    mAssistant->SetItemBounds(mAssistId, mRect);
    mExtra = 0;
}

CPUserAssistEditText::CPUserAssistEditText(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                           const Str255& text, bool selectAll)
    : CPUserAssistantItem(assistant, CPAssistPool::kEdit, placement),
      CPDialogTextItem(assistant, mAssistId, text, selectAll)
{
}

// Text, date, number and long fields all draw on the one edit pool, 130 to 138, so a page can hold
// nine of them together.
CPUserAssistDateEditText::CPUserAssistDateEditText(CPUserAssistant* assistant,
                                                   const CPAssistPlacement& placement, int32_t date,
                                                   bool unused, bool selectAll)
    : CPUserAssistantItem(assistant, CPAssistPool::kEdit, placement),
      CPDialogDateTextItem(assistant, mAssistId, date, unused, selectAll)
{
}

CPUserAssistNumEditText::CPUserAssistNumEditText(CPUserAssistant* assistant,
                                                 const CPAssistPlacement& placement, double value,
                                                 int16_t decimals, bool groupThousands, bool selectAll)
    : CPUserAssistantItem(assistant, CPAssistPool::kEdit, placement),
      CPDialogNumTextItem(assistant, mAssistId, value, decimals, groupThousands, selectAll)
{
}

CPUserAssistLongEditText::CPUserAssistLongEditText(CPUserAssistant* assistant,
                                                   const CPAssistPlacement& placement, int32_t value,
                                                   bool selectAll)
    : CPUserAssistantItem(assistant, CPAssistPool::kEdit, placement),
      CPDialogLongTextItem(assistant, mAssistId, value, selectAll)
{
}

CPUserAssistButton::CPUserAssistButton(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                       const Str255& caption)
    : CPUserAssistantItem(assistant, CPAssistPool::kButton, placement),
      CPDialogControlItem(assistant, mAssistId)
{
    // The control may have served an earlier page, so its caption and enabled state are set anew.
    SetTitle(caption);
    SetEnabled(true);
}

// The group's bounds follow from the button's own number: the third of four on control 162 gives
// 160 to 163. This holds only if the group's buttons are created one after another in order of
// position.
CPUserAssistRadioBtn::CPUserAssistRadioBtn(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                           const Str255& caption, int16_t position, int16_t groupSize,
                                           bool selected)
    : CPUserAssistantItem(assistant, CPAssistPool::kRadio, placement),
      CPDialogRadioButton(assistant, mAssistId, mAssistId - position + 1, mAssistId - position + groupSize,
                          selected)
{
    SetTitle(caption);
    SetEnabled(true);
}

CPUserAssistCheckBox::CPUserAssistCheckBox(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                           const Str255& caption, bool checked)
    : CPUserAssistantItem(assistant, CPAssistPool::kCheckBox, placement),
      CPDialogCheckBox(assistant, mAssistId, checked)
{
    SetTitle(caption);
}

CPUserAssistList::CPUserAssistList(CPUserAssistant* assistant, const CPAssistPlacement& placement,
                                   int32_t value)
    : CPUserAssistantItem(assistant, CPAssistPool::kList, placement),
      CPDialogTextListItem(assistant, mAssistId, 1, 9, 0, 0, 1, value)
{
    SetRowHeight(kListRowHeight);
    SetSelectionMode(kExtendedSelection);
    DeleteAllRows();
    Invalidate();
}

// The combo pool has three controls, 175 to 177; a fourth combo held at the same time makes NextId
// raise.
CPUserAssistPopUp::CPUserAssistPopUp(CPUserAssistant* assistant, const CPAssistPlacement& placement)
    : CPUserAssistantItem(assistant, CPAssistPool::kCombo, placement),
      CPDialogPopUpItem(assistant, mAssistId, kEmptyListId, 1)
{
}
