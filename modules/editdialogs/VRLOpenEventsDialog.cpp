/*
 * Lists open events and lets the user mark the selected ones to be postponed, deleted or
 * activated. The list draws each row straight from the caller's array, so marking changes the
 * array and a redraw shows the result. The loop sets the buttons from the selection before each
 * wait and ends on a valid OK or an exit. Marks stay in the array when the result is false, so the
 * caller must check it before acting on them.
 */
#include "modules/editdialogs/VRLOpenEventsDialog.h"

#include "foundation/CPArray.h"
#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/OpenEventList.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <vector>

namespace {

constexpr int32_t kTemplateId = 1034;
constexpr int32_t kList = 3;
constexpr int32_t kPostpone = 4;
constexpr int32_t kDelete = 5;
constexpr int32_t kActivate = 6;
constexpr int16_t kRowHeight = 14;
// The room the mark takes at a row's right; an amount takes its width and this much more.
constexpr int16_t kMarkColumn = 60;
constexpr int16_t kAmountGap = 20;
constexpr int32_t kWhite = 65535;
// The group's colours of the three states.
constexpr int16_t kFirstStateColor = 3;

} // namespace

// Holds a reference to the events, not a copy, so the array must outlive the list.
VRLOpenEventsListItem::VRLOpenEventsListItem(CPDialog* dialog, int32_t controlId,
                                             CPArray_T<VRLOpenEvent>& events)
    : CPDialogListItem(dialog, controlId), mEvents(events)
{
    SetRowHeight(kRowHeight);
}

void VRLOpenEventsListItem::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    VRLOpenEvent event;
    // Rows count from 0 and array items from 1: row 0 shows item 1.
    mEvents.GetItemAt(uint32_t(row + 1), event);
    // Paints out the old row first; otherwise a new mark would be drawn over the previous one.
    SetForeColor(env, kWhite, kWhite, kWhite);
    PaintRect(env, rect);
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);

    Str255 today;
    DateToPString(GetCurrentDateTime(), today.GetPtr());
    // Measured on today's date for every row, so the descriptions line up whatever date each event
    // has.
    const int16_t dateWidth = int16_t(StringWidth(env, today.GetPtr()) + 5);
    if (event.source == kOpenEventTitres) {
        SetForeColor(env, 0, 0, 0);
    } else if (event.state <= 2 && CurrentGroupe) {
        CPRGBColor color;
        SetForeColor(env, CurrentGroupe->GetColor(int16_t(kFirstStateColor + event.state), color));
    }
    const int16_t baseline = int16_t(rect.top + 10);
    Str255 date;
    DateToPString(event.date.Stored(), date.GetPtr());
    DrawStringRight(env, int16_t(rect.left + dateWidth), baseline, date.GetPtr());
    // The amount of the operation concerned, when the event names one, right-aligned before
    // the mark; the description gives it its room.
    const int16_t amountRight = int16_t(rect.right - kMarkColumn);
    const int16_t amountWidth =
        event.amount[0] > 0 ? int16_t(StringWidth(env, event.amount) + kAmountGap) : int16_t(0);
    if (amountWidth > 0)
        DrawStringRight(env, amountRight, baseline, event.amount);
    Str255 text;
    GetOpenEventText(event, text);
    // In a row 400 wide with a date width of 60 and an amount 30 wide, 400 - 60 - 60 - 50 leaves
    // 230. The text starts at 70 and ends by 300, ahead of the amount, which begins at 310.
    TruncateToWidth(env, text.GetPtr(),
                    int16_t(rect.right - rect.left - dateWidth - kMarkColumn - amountWidth), 0, true);
    DrawString(env, int16_t(rect.left + dateWidth + 10), baseline, text.GetPtr());
    Str255 mark;
    GetOpenEventMarkText(event, mark);
    DrawStringRight(env, int16_t(rect.right - 5), baseline, mark.GetPtr());
    // Called last, because the white fill above would cover anything the base class drew before
    // it.
    CPDialogListItem::DrawRow(env, row, rect, selected);
}

bool RunOpenEventsDialog(VRLCompte& compte, CPArray_T<VRLOpenEvent>& events)
{
    CPDialog dialog(kTemplateId);
    VRLOpenEventsListItem list(&dialog, kList, events);
    // The rows carry no text; they only give the list one row per event, and DrawRow supplies the
    // content.
    for (uint32_t i = 0; i < events.GetCount(); ++i)
        list.AddRow(nullptr, 0);
    Str255 name;
    compte.GetFileName(name);
    Str255 title = dialog.GetTitle();
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    dialog.SetTitle(title);
    dialog.Show();
    for (;;) {
        // Worked out again on each turn, so the three buttons are enabled only while at least one
        // row is selected.
        bool anySelected = false;
        for (int16_t row = 0; row < list.CountRows() && !anySelected; ++row)
            anySelected = list.IsRowSelected(row);
        dialog.EnableControl(kPostpone, anySelected);
        dialog.EnableControl(kDelete, anySelected);
        dialog.EnableControl(kActivate, anySelected);

        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (dialog.ValidateAllItems())
                return true;
            // An item refused its input, so the dialog stays open.
            continue;
        }
        if (hit == kPostpone || hit == kDelete || hit == kActivate) {
            // Collects item numbers counted from 1, as the array expects, hence row + 1.
            std::vector<uint32_t> items;
            for (int16_t row = 0; row < list.CountRows(); ++row) {
                if (list.IsRowSelected(row))
                    items.push_back(uint32_t(row + 1));
            }
            const VRLOpenEventMark mark = hit == kPostpone ? VRLOpenEventMark::kPostpone
                                          : hit == kDelete ? VRLOpenEventMark::kDelete
                                                           : VRLOpenEventMark::kActivate;
            MarkOpenEvents(events, items, mark);
            // The rows are drawn from the array, so a redraw is enough to show the new marks.
            list.Invalidate();
            continue;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
