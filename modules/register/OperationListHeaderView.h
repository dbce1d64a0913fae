#pragma once
// What the column headers of the operation lists (the register's grid and the standard list)
// do alike: columns shown or hidden by id, with "Montant" against "Dépense" and "Recette"; the
// sort keys a click on a title gives; the title menu's sort and hide items.

#include "ui/views/CPListHeaderView.h"

#include <cstdint>

class CPMenu;

class OperationListHeaderView : public CPListHeaderView {
public:
    // Items of the title menu (menu 45).
    static constexpr int16_t kTitleMenu = 45;
    static constexpr int16_t kMenuPrimary = 1;
    static constexpr int16_t kMenuSecondary = 2;
    static constexpr int16_t kMenuHide = 4;

    using CPListHeaderView::CPListHeaderView;

    bool IsVisibleById(int16_t id);
    // Hides a column; hiding "Montant" shows "Dépense" and "Recette", and the other way round.
    void HideColumnById(int16_t id);
    // Shows or hides a column from the corner menu, by the same rule.
    void ToggleColumnById(int16_t id);

    // The sort keys after a click on the title of a column of sort key `key`: with Shift it
    // becomes the second key, else the first, the former first becoming the second.
    static void SortKeysAfterClick(uint8_t key, uint8_t& primary, uint8_t& secondary);
    // The dates and month names of the shared columns.
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;

protected:
    void SetVisibleById(int16_t id, bool visible);
    // The title menu of a column of sort key `key`: its current keys checked and disabled,
    // "Masquer la colonne" disabled unless `canHide`.
    static void BuildTitleMenu(CPMenu& menu, uint8_t key, uint8_t primary, uint8_t secondary, bool canHide);
    // Pops the menu up under the title of column `index`; answers the item chosen, 0 for none.
    int16_t PopUpUnderTitle(CPMenu& menu, int16_t index);
    // A title shown as one of the grid's icons (note, attachment) at (h, v) on its bevel.
    void DrawIconTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title, uint16_t flags,
                       const Rect& rect, int16_t iconId, int16_t h, int16_t v);
};
