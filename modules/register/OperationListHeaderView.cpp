/*
 * Finds columns by id and shows or hides them through one setter, so that hiding and toggling both
 * end with either "Montant" or the pair "Dépense" and "Recette" on screen, not both sides. The
 * sort keys are held elsewhere: they come in and go out as arguments, and the title menu only
 * reflects them. Title drawing and the pop-up rely on the base header for column positions and
 * style.
 */
#include "modules/register/OperationListHeaderView.h"

#include "modules/register/OperationListCells.h"

#include "foundation/CPViewServices.h"
#include "foundation/SystemUtilities.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLListHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"

bool OperationListHeaderView::IsVisibleById(int16_t id)
{
    // Positions count from 1; an id this header does not have gives an index below 1 and reads as
    // hidden.
    const int16_t index = IndexOfId(id);
    return index >= 1 && IsColumnVisible(index);
}

void OperationListHeaderView::SetVisibleById(int16_t id, bool visible)
{
    const int16_t index = IndexOfId(id);
    // An absent column is skipped, and a column already in the wanted state is left alone, so
    // callers may set all three amount columns without checking them first.
    if (index >= 1 && IsColumnVisible(index) != visible)
        SetColumnVisible(index, visible);
}

void OperationListHeaderView::HideColumnById(int16_t id)
{
    if (id == kColumnMontant) {
        SetVisibleById(kColumnMontant, false);
        SetVisibleById(kColumnDepense, true);
        SetVisibleById(kColumnRecette, true);
    } else if (id == kColumnDepense || id == kColumnRecette) {
        SetVisibleById(kColumnDepense, false);
        SetVisibleById(kColumnRecette, false);
        SetVisibleById(kColumnMontant, true);
    } else {
        SetVisibleById(id, false);
    }
}

void OperationListHeaderView::ToggleColumnById(int16_t id)
{
    if (id == kColumnMontant || id == kColumnDepense || id == kColumnRecette) {
        // Read before the first change, since all three columns are set from it. With "Montant"
        // shown, choosing the hidden "Dépense" gives amountShown false: "Montant" goes, both
        // others come.
        const bool visible = IsVisibleById(id);
        // The chosen side turns over; the other side takes its former state.
        const bool amountShown = id == kColumnMontant ? !visible : visible;
        SetVisibleById(kColumnMontant, amountShown);
        SetVisibleById(kColumnDepense, !amountShown);
        SetVisibleById(kColumnRecette, !amountShown);
    } else {
        SetVisibleById(id, !IsVisibleById(id));
    }
}

void OperationListHeaderView::SortKeysAfterClick(uint8_t key, uint8_t& primary, uint8_t& secondary)
{
    if ((GetModifierKeys() & kModifierShift) != 0) {
        secondary = key;
        return;
    }
    // The old first key must be copied before it is overwritten. From keys 3 and 5, a click on 7
    // gives 7 and 3; with Shift it gives 3 and 7.
    secondary = primary;
    primary = key;
}

void OperationListHeaderView::BuildTitleMenu(CPMenu& menu, uint8_t key, uint8_t primary, uint8_t secondary,
                                             bool canHide)
{
    AppendMenuResource(menu, kTitleMenu);
    if (key == primary) {
        menu.CheckItem(kMenuPrimary);
        menu.EnableItem(kMenuPrimary, false);
    }
    if (key == secondary) {
        menu.CheckItem(kMenuSecondary);
        menu.EnableItem(kMenuSecondary, false);
    }
    if (!canHide)
        menu.EnableItem(kMenuHide, false);
}

int16_t OperationListHeaderView::PopUpUnderTitle(CPMenu& menu, int16_t index)
{
    SetCursorById(kCursorArrow);
    Rect frame;
    GetFrame(frame);
    // The point is relative to the header itself, hence its height rather than frame.bottom.
    const Point where{int16_t(frame.bottom - frame.top), int16_t(ColumnLeft(index) + 1)};
    return menu.PopUp(0, this, where, nullptr, nullptr);
}

void OperationListHeaderView::DrawIconTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                            uint16_t flags, const Rect& rect, int16_t iconId, int16_t h,
                                            int16_t v)
{
    bool pressed = false;
    // Comes first because it settles `pressed`, which the bevel needs; the icon goes last, over
    // the bevel.
    PrepareTitleStyle(env, index, id, title, flags, pressed);
    DrawBevelEx(env, rect, IsColorContext(env), IsEnabled(), pressed);
    DrawRegisterIcon(env, iconId, h, v);
}

void OperationListHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    GetOperationListColumnTexts(id, texts);
}
