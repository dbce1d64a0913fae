/*
 * Paints the schedule's lines into the month calendar, names the line under the mouse and moves
 * the shown month. A drawing first lets the module refresh its list, then sorts the items into one
 * bucket per shown day, and DrawDay takes its lines from those buckets. While drawing, it leaves
 * each line's offset in the item itself (reserved56), and the mouse text is found from that
 * offset, so it matches the last drawing. Buckets hold positions in the module's vector and are
 * valid only while that vector is unchanged.
 */
#include "app/calendar/VRLUserEcheancierView.h"

#include "app/calendar/VRLUserEcheancier.h"
#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/account/EcheancierItems.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kFirstBaseline = 30;
constexpr int16_t kIconShift = 12;
constexpr int16_t kItemTextSize = 9;
// A line's texts stand this far inside the cell, and the label this far from the figure.
constexpr int16_t kLineMargin = 5;
constexpr int16_t kLabelGap = 4;
// A cut label is shown only with this many letters before its mark ("...").
constexpr uint8_t kFewLabelLetters = 3;
constexpr uint8_t kCutMarkLength = 3;
// Colours of the group by the item's state: planned, committed, reconciled.
constexpr int16_t kColorPrevu = 3;
constexpr int16_t kColorEngage = 4;
constexpr int16_t kColorPointe = 5;

int32_t Midnight(int32_t date)
{
    return MakeDate(uint16_t(GetDayOfMonth(date)), uint16_t(GetMonthOfDate(date)),
                    uint16_t(GetYearOfDate(date)));
}

// The first byte of the stored label is its length. It is capped at the field's capacity, so a
// damaged record cannot make the copy run past the label.
Str255 LabelOf(const VRLUserEcheancierItem& item)
{
    const uint8_t length = item.label[0] > kEcheancierLabelMax ? kEcheancierLabelMax : item.label[0];
    return Str255::FromBytes(std::string_view(reinterpret_cast<const char*>(&item.label[1]), length));
}

// Keeps the text within the 255 characters a Str255 can hold. With 250 characters present and 10
// more given, the first 5 are added and the rest dropped.
void Append(std::string& text, std::string_view more)
{
    if (text.size() >= 255)
        return;
    text.append(more.substr(0, 255 - text.size()));
}

} // namespace

VRLUserEcheancierView::VRLUserEcheancierView(VRLUserEcheancier& module, port::gui::ViewWindow* parent,
                                             const port::gui::DeviceRect& rect, uint32_t childId)
    : CPCalendarView(&module, parent, rect, childId), mModule(module)
{
    mModule.SetView(this);
}

VRLUserEcheancierView::~VRLUserEcheancierView()
{
    // Clears the link only if it still points here; a view that registered later keeps its own.
    if (mModule.GetView() == this)
        mModule.SetView(nullptr);
}

void VRLUserEcheancierView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    // Must come before the index is built: collecting accounts again inserts and removes items,
    // which would shift the positions the index records.
    mModule.RebuildChangedDizorod();
    BuildDayIndex(GetCurrentDateTime());
    CPCalendarView::Draw(env, frame, update);
    // From here a DrawDay call outside a full drawing scans the list instead of using positions
    // that may have gone stale.
    mDayIndex.active = false;
    mDayIndex.days.clear();
}

// Goes through the list once for the whole grid instead of once per cell. Positions count from 0
// and are pushed in list order, so each day keeps the module's sort.
void VRLUserEcheancierView::BuildDayIndex(int32_t now)
{
    constexpr int32_t kShownDays = 42;
    const int32_t first = FirstOfShownMonth();
    // The grid starts on the first day of the week holding the 1st. If the 1st has day of week 4,
    // the grid starts 3 days earlier and the 1st falls in bucket 3.
    mDayIndex.firstDay = EcheancierDayNumber(first) - (GetDayOfWeek(first) - 1);
    mDayIndex.days.assign(kShownDays, {});
    const int64_t today = EcheancierDayNumber(now);
    const std::vector<VRLUserEcheancierItem>& items = mModule.GetItems();
    for (size_t n = 0; n < items.size(); ++n) {
        // As EcheancierDisplayDate: a planned reminder of an earlier day shows today.
        int64_t day = EcheancierDayNumber(items[n].date.Stored());
        // With today the 10th, a planned reminder of the 3rd goes to the 10th, while a committed
        // operation or a balance crossing of the 3rd stays on the 3rd. The mouse text relies on
        // EcheancierDisplayDate, so both must keep the same rule.
        if (items[n].kind == kEcheancierItemOperation && items[n].state == 0 && day < today)
            day = today;
        day -= mDayIndex.firstDay;
        if (day >= 0 && day < kShownDays)
            mDayIndex.days[size_t(day)].push_back(n);
    }
    mDayIndex.active = true;
}

// The order of the tests matters: a late reminder gets the late icon whatever the sign of its
// amount. A crossing with direction 0 counts as downward, and an operation of amount zero has no
// icon.
int16_t VRLUserEcheancierView::ItemIcon(const VRLUserEcheancierItem& item, int32_t now)
{
    if (item.kind == kEcheancierItemBalance)
        return item.direction < 1 ? kIconEcheancierDown : kIconEcheancierUp;
    if (IsLateEcheancierItem(item, now))
        return kIconEcheancierLate;
    if (item.amount > 0.0)
        return kIconEcheancierIncome;
    if (item.amount < 0.0)
        return kIconEcheancierExpense;
    return 0;
}

void VRLUserEcheancierView::DrawDay(CPGraphicEnv& env, const Rect& frame, const Rect& cell, int32_t date,
                                    bool previous, bool next)
{
    CPCalendarView::DrawDay(env, frame, cell, date, previous, next);
    const int64_t day = EcheancierDayNumber(Midnight(date));
    const int32_t now = GetCurrentDateTime();
    // Kept in 32 bits because it goes on growing for lines that do not fit; it is narrowed to 16
    // bits only after the test against the cell's bottom.
    int32_t baseline = cell.top + kFirstBaseline;
    std::vector<VRLUserEcheancierItem>& items = mModule.GetItems();
    // The day's items in list order: from the month's index, else from the whole list.
    std::vector<size_t> scanned;
    const int64_t indexed = day - mDayIndex.firstDay;
    const bool useIndex = mDayIndex.active && indexed >= 0 && indexed < int64_t(mDayIndex.days.size());
    if (!useIndex) {
        for (size_t n = 0; n < items.size(); ++n)
            if (EcheancierDayNumber(EcheancierDisplayDate(items[n], now)) == day)
                scanned.push_back(n);
    }
    // A line is drawn only when its descenders stay above the cell's lower line.
    SetTextStyle(env, 1, kItemTextSize, 0, 0);
    const int16_t descent = GetFontDescent(env);
    for (const size_t n : useIndex ? mDayIndex.days[size_t(indexed)] : scanned) {
        VRLUserEcheancierItem& item = items[n];
        if (baseline + descent <= cell.bottom) {
            DrawItemLine(env, cell, int16_t(baseline), item, now);
            // Offset of the line's top from the cell's top: 30 - 14 = 16 for the first line, 30
            // for the second. An item that does not fit gets -1, so the mouse cannot find it.
            item.reserved56 = int16_t(baseline - cell.top - kEcheancierLineHeight);
        } else {
            item.reserved56 = -1;
        }
        baseline += kEcheancierLineHeight;
    }
}

// Draws the amount first, because its width decides how much room the label has.
void VRLUserEcheancierView::DrawItemLine(CPGraphicEnv& env, const Rect& cell, int16_t baseline,
                                         const VRLUserEcheancierItem& item, int32_t now)
{
    VRLUserPreferences* groupe = mModule.GetGroupe();
    Str255 amount;
    NumberToPString(item.amount, amount.GetPtr(), 0, groupe->GetUseThousandsSeparator());
    int16_t left = cell.left;
    const int16_t right = cell.right;
    if (const int16_t icon = ItemIcon(item, now); icon != 0) {
        SetForeColor(env, 0, 0, 0);
        DrawIconInRect(env, icon, int16_t(left + 2), int16_t(baseline - 10), 16);
        // Text starts 17 pixels from the cell's left edge with an icon and 5 without, as the line
        // margin is added to this shift.
        left = int16_t(left + kIconShift);
    }
    CPRGBColor color;
    groupe->GetColor(item.state == 0 ? kColorPrevu : item.state == 1 ? kColorEngage : kColorPointe, color);
    SetForeColor(env, color);
    // The figure whole, in a smaller size when the line is narrower than it; the label in what
    // is left beside it, cut with its mark and kept only with a few letters, so that no text is
    // drawn over another.
    const auto textLeft = int16_t(left + kLineMargin), textRight = int16_t(right - kLineMargin);
    SetTextStyle(env, 1, kItemTextSize, 0, 0);
    // The width is held at zero or more, since in a very narrow cell the right text edge can lie
    // left of the left one.
    ShrinkTextToWidth(env, amount.GetPtr(), int16_t(std::max(textRight - textLeft, 0)));
    const int16_t amountWidth = StringWidth(env, amount.GetPtr());
    DrawStringRight(env, textRight, baseline, amount.GetPtr());
    // Shrinking may have left a smaller size set; the label returns to the normal one before it is
    // measured.
    SetTextStyle(env, 1, kItemTextSize, 0, 0);
    const Str255 whole = LabelOf(item);
    Str255 label = whole;
    // In a cell from 0 to 120 with an icon and an amount 40 wide, this gives 115 - 40 - 4 - 17 =
    // 54.
    const auto room = int16_t(textRight - amountWidth - kLabelGap - textLeft);
    if (room <= 0)
        return;
    TruncateToWidth(env, label.GetPtr(), room, 0, true);
    // A cut label needs 6 characters, mark included: "Loyer..." is drawn, "Lo..." is not. A short
    // label that was not cut, such as "Gaz", equals the whole one and passes.
    if (label != whole && label.GetLength() < kFewLabelLetters + kCutMarkLength)
        return;
    DrawString(env, textLeft, baseline, label.GetPtr());
}

bool VRLUserEcheancierView::GetDayPointText(Point where, int32_t date, const Rect& cell, Str255& text,
                                            Rect& area)
{
    return GetDayPointTextEx(where, date, cell, text, area, 0);
}

// Returns the text of the line under the mouse and its rectangle, or false when the point is on no
// drawn line.
bool VRLUserEcheancierView::GetDayPointTextEx(Point where, int32_t date, const Rect& cell, Str255& text,
                                              Rect& area, int32_t)
{
    const int32_t now = GetCurrentDateTime();
    const int64_t day = EcheancierDayNumber(date);
    for (const VRLUserEcheancierItem& item : mModule.GetItems()) {
        const int16_t position = item.reserved56;
        // The day is tested as well as the height, because lines of different days share the same
        // offsets. A line at offset 16 answers for heights 16 to 29 below the cell's top.
        if (EcheancierDayNumber(EcheancierDisplayDate(item, now)) != day || position <= 0 ||
            where.v < cell.top + position || where.v >= cell.top + position + kEcheancierLineHeight)
            continue;
        std::string built;
        VRLUserDizorodSet& references = mModule.GetGroupe()->GetDizorodSet();
        // An item without an account, or whose account is no longer in the group's set, is
        // described without a name.
        if (item.compte != 0 && references.Exists(item.compte)) {
            Str255 name;
            references.GetName(item.compte, name);
            Append(built, name.View());
        }
        if (item.kind == kEcheancierItemOperation) {
            if (!built.empty())
                Append(built, ", ");
            Append(built, LabelOf(item).View());
        }
        // For an operation the pieces read "account, label : item text."; a crossing has no label.
        // The separators are added only after something, so the text never starts with one.
        if (!built.empty())
            Append(built, " : ");
        Append(built, mModule.GetItemText(item).View());
        Append(built, ".");
        text = Str255::FromBytes(built);
        area = cell;
        area.top = int16_t(cell.top + position);
        area.bottom = int16_t(area.top + kEcheancierLineHeight);
        return true;
    }
    return false;
}

bool VRLUserEcheancierView::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    if (command != kCmdMoisPrecedent && command != kCmdMoisCourant && command != kCmdMoisSuivant)
        return false;
    if (enabled != nullptr)
        *enabled = true;
    return true;
}

// Returns false for a command that is not one of the three, leaving the month alone. The title is
// rebuilt after the date changes, so that it is made from the new month.
bool VRLUserEcheancierView::ObeyCommand(int32_t command)
{
    int32_t shown = mShownDate;
    if (command == kCmdMoisPrecedent)
        shown = AddPeriods(mShownDate, -1, kUnitMonths);
    else if (command == kCmdMoisSuivant)
        shown = AddPeriods(mShownDate, 1, kUnitMonths);
    else if (command == kCmdMoisCourant)
        shown = GetCurrentDateTime();
    else
        return false;
    // The calendar's window ends in 1950 and 2086: the month stays where it is there.
    if (shown != kInvalidDate)
        mShownDate = shown;
    mModule.UpdateTitle();
    Refresh(nullptr);
    return true;
}
