/*
 * Draws the list of panes and decides whether a click picked another one. Names are read from the
 * dialog's pane array for each row, so the rows follow its order even after a sort, whatever order
 * they were added in.
 */
#include "ui/dialogs/CPPrefsListItem.h"

#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPPrefsPane.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

namespace {
constexpr int32_t kWhite = 65535;
constexpr int16_t kNameFont = 1;
constexpr int16_t kNameSize = 10;
} // namespace

CPPrefsListItem::CPPrefsListItem(CPPrefsDialog* dialog, int32_t controlId)
    : CPDialogTextListItem(dialog, controlId), mPrefs(dialog)
{
    SetRowHeight(kRowHeight);
    SetSelectionMode(kExtendedSelection);
}

CPPrefsListItem::~CPPrefsListItem() = default;

void CPPrefsListItem::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    SetForeColor(env, kWhite, kWhite, kWhite);
    PaintRect(env, rect);
    SetForeColor(env, 0, 0, 0);
    SetBackColor(env, kWhite, kWhite, kWhite);
    SetTextStyle(env, kNameFont, kNameSize, 0, 0);
    Str255 name;
    GetRowText(row, name);
    DrawString(env, int16_t(rect.left + kTextLeft), int16_t(rect.top + kBaseline), name.GetPtr());
    // The base class gets the selected state last, once background and name are painted.
    CPDialogListItem::DrawRow(env, row, rect, selected);
}

Str255& CPPrefsListItem::GetRowText(int16_t row, Str255& text) const
{
    text.InitEmpty();
    // Row 0 is pane 1; a row without a pane yields an empty text.
    if (const CPPrefsPane* pane = mPrefs->GetPaneAt(row + 1))
        text = pane->GetName();
    return text;
}

bool CPPrefsListItem::SelectionChanged()
{
    // The current pane's row, counted from 0. When the click left nothing selected, this row is
    // selected again, so the final comparison answers false and the pane keeps running.
    const int16_t current = int16_t(mPrefs->GetCurrentIndex() - 1);
    CPDialogTextListItem::EndsDialog();
    int16_t row = -1;
    if (!GetFirstSelectedRow(row) || row < 0) {
        SelectOnlyRow(current);
        Beep();
    }
    row = -1;
    if (!GetFirstSelectedRow(row) || row < 0)
        return true;
    return row != current;
}
