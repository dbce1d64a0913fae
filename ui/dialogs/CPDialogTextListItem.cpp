/*
 * Searching, moving and drawing here read a row through the virtual GetRowText, so a subclass that
 * replaces it changes what all three see. Typed keys gather in mTypeAhead, a buffer whose first
 * byte is its length, and each accepted key starts a new search of the rows from the top.
 * FindRowByText tries the text first and a row number second, while FindRowByName stops after the
 * text. DrawRow paints the whole row and then passes the same rectangle to the base class.
 */
#include "ui/dialogs/CPDialogTextListItem.h"

#include "foundation/AmountTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogMessage.h"
#include "port/sys/Collation.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kTypeAheadPauseTicks = 60;
constexpr int16_t kRowFontId = 1;
constexpr int16_t kRowFontSize = 9;
constexpr int32_t kWhite = 65535;

bool IsDigits(std::string_view text)
{
    // all_of is true for an empty range, so the first test is what keeps an empty search from
    // counting as a number.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

CPDialogTextListItem::CPDialogTextListItem(CPDialog* dialog, int32_t controlId, int32_t unused1,
                                           int32_t unused2, int32_t unused3, int32_t unused4, int32_t unused5,
                                           int32_t unused6)
    : CPDialogListItem(dialog, controlId, unused1, unused2, unused3, unused4, unused5, unused6)
{
    SetRowHeight(kRowHeight);
}

void CPDialogTextListItem::TypeKey(uint8_t key, int16_t modifiers)
{
    // Zero and codes from 128 up are dropped here; a direct call of OnKey skips this filter.
    if (key >= 1 && key <= 127)
        OnKey(key, modifiers);
}

void CPDialogTextListItem::OnKey(uint8_t key, int16_t modifiers)
{
    // Keys with Control go to the base class and neither extend nor restart the typed text.
    if (modifiers & port::gui::kMessageControl) {
        CPDialogListItem::OnKey(key, modifiers);
        return;
    }
    switch (key) {
    // These codes, Tab, Return and Escape among them, are swallowed: no search and no call of the
    // base class.
    case 3:
    case 5:
    case 9:
    case 13:
    case 27:
        return;
    case 8:
        // Backspace does not take back one character: it selects the first row and empties the
        // typed text.
        SelectOnlyRow(0);
        mTypeAhead[0] = 0;
        mLastKeyTicks = GetTicks();
        return;
    case port::gui::kKeyPageUp:
    case port::gui::kKeyPageDown:
    case port::gui::kKeyEnd:
    case port::gui::kKeyHome:
    case port::gui::kKeyUp:
    case port::gui::kKeyDown:
        CPDialogListItem::OnKey(key, modifiers);
        return;
    default:
        break;
    }
    // mTyped covers the first key, when mLastKeyTicks holds no real time yet. Keys typed at ticks
    // 100, 150 and 220 search for "a", then "ab", then "c" alone, since the last gap of 70 is not
    // below 60.
    if (mTyped && TicksSince(mLastKeyTicks) < kTypeAheadPauseTicks) {
        // The buffer holds the length byte and 31 characters. A further key is refused with a
        // beep, but the search below still runs and the pause is counted anew.
        if (mTypeAhead[0] < kMaxTypeAhead)
            mTypeAhead[++mTypeAhead[0]] = key;
        else
            Beep();
    } else {
        mTypeAhead[0] = 1;
        mTypeAhead[1] = key;
    }
    Str255 sought;
    sought = mTypeAhead;
    int16_t row = 0;
    // When nothing matches, the selection stays where it was and the typed text is kept.
    if (FindRowByText(sought, row, false)) {
        SelectOnlyRow(row);
        ShowSelection();
    }
    mLastKeyTicks = GetTicks();
    mTyped = true;
}

bool CPDialogTextListItem::FindRowByText(const Str255& text, int16_t& row, bool whole) const
{
    const std::string_view sought = text.View();
    // Text wins over numbers: "12" finds a row that begins with "12" if there is one, and
    // otherwise row 11, the twelfth, provided the list has that many rows.
    if (FindMatchingRow(sought, row, whole))
        return true;
    if (!IsDigits(sought))
        return false;
    const int32_t number = ReadTypedWholeNumber(sought).value;
    if (number <= 0 || number > CountRows())
        return false;
    row = int16_t(number - 1);
    return true;
}

bool CPDialogTextListItem::FindRowByName(const Str255& name, int16_t& row) const
{
    return FindMatchingRow(name.View(), row, true);
}

bool CPDialogTextListItem::FindMatchingRow(std::string_view sought, int16_t& row, bool whole) const
{
    const int16_t count = CountRows();
    Str255 rowText;
    for (int16_t r = 0; r < count; ++r) {
        // The view borrows the bytes of the string that GetRowText returns, so it must not be used
        // after the next row is read.
        std::string_view candidate = GetRowText(r, rowText).View();
        // Cutting the row's text to the length of the sought text turns the equality test into a
        // prefix test: for "ab", the row "Abel" is compared as "Ab".
        if (!whole && candidate.size() > sought.size())
            candidate = candidate.substr(0, sought.size());
        if (port::EqualText(candidate, sought, true)) {
            row = r;
            return true;
        }
    }
    return false;
}

void CPDialogTextListItem::MoveRow(int16_t from, int16_t to)
{
    // Text and item data must be read before the row is deleted. The target counts in the list
    // without the moved row: in A B C D, moving row 1 to 3 leaves A C D and then gives A C D B.
    Str255 text;
    GetRowText(from, text);
    const int32_t data = Control().ItemData(from);
    DeleteRow(from);
    const int16_t row = InsertRow(to, text.View().data(), text.GetLength());
    Control().SetItemData(row, data);
}

int16_t CPDialogTextListItem::AddTextRow(const Str255& text)
{
    return AddRow(text.View().data(), text.GetLength());
}

int16_t CPDialogTextListItem::InsertTextRow(const Str255& text, int16_t row)
{
    return InsertRow(row, text.View().data(), text.GetLength());
}

const Str255& CPDialogTextListItem::SetRowText(int16_t row, const Str255& text)
{
    SetRowData(row, text.View().data(), text.GetLength());
    return text;
}

Str255& CPDialogTextListItem::GetRowText(int16_t row, Str255& text) const
{
    // A longer text in the control is cut to what a Str255 can hold.
    text = Str255::FromBytes(std::string_view(Control().Text(row)).substr(0, kPStringMax));
    return text;
}

void CPDialogTextListItem::SetRowStyle(CPGraphicEnv& env, int16_t row)
{
    SetForeColor(env, 0, 0, 0);
    SetBackColor(env, kWhite, kWhite, kWhite);
    int16_t style = 0;
    // A count of 2 underlines rows 0 and 1. The bold row may be one of them, and the default of -1
    // matches no row.
    if (row < mUnderlinedRows)
        style |= kTextStyleUnderline;
    if (row == mBoldRow)
        style |= kTextStyleBold;
    SetTextStyle(env, kRowFontId, kRowFontSize, style, 0);
}

void CPDialogTextListItem::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    SetForeColor(env, kWhite, kWhite, kWhite);
    PaintRect(env, rect);
    SetForeColor(env, 0, 0, 0);
    SetBackColor(env, kWhite, kWhite, kWhite);
    // This follows the colour calls, so colours set by an override of SetRowStyle are the ones the
    // text is drawn with.
    SetRowStyle(env, row);
    Str255 text;
    GetRowText(row, text);
    Rect content = rect;
    if (HasCheckBoxes())
        DrawCheckBox(env, row, content, IsRowChecked(row));
    // The cut is made in the local copy; the row's stored text stays whole.
    TruncateToWidth(env, text.GetPtr(), int16_t(content.right - content.left - 2), 0, true);
    DrawString(env, int16_t(content.left + 3), int16_t(content.top + 10), text.GetPtr());
    // The base class draws last, since the white fill above would cover whatever it drew earlier.
    CPDialogListItem::DrawRow(env, row, rect, selected);
}
