#include "resources/SelectionDialogTemplates.h"

#include "resources/DialogControlStyles.h"

namespace {

using Kind = DialogControlKind;

constexpr uint32_t kBox = kStyleVisible | kStyleDisabled | kButtonOwnerDraw;
constexpr uint32_t kCriteriaList =
    kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */ | 0x00200000 /* vertical scroll */;

} // namespace

// 1006 "Sélection": the stored selections and the criteria list above, one row of editing
// controls under the list. In the template the rows lie one under the other below the visible
// area; the dialog moves each onto the label row (8 to 12) and shows only the row edited.
const DialogControlTemplate kSelectionDialogControls[36] = {
    {Kind::kComboBox, 6, "", 3, 3, 119, 120, kChoice},
    {Kind::kButton, 3, "Mémoriser", 226, 3, 54, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 4, "Renommer", 226, 3, 54, 14, kVisibleTab | kButtonPush},
    {Kind::kListBox, 5, "", 3, 21, 277, 107, kCriteriaList},
    {Kind::kButton, 7, "", 0, 400, 10, 10, kStyleVisible | kButtonGroupBox},
    // Label row.
    {Kind::kStatic, 8, "", 3, 133, 45, 9, kStyleVisible},
    {Kind::kEdit, 9, "", 50, 131, 126, 12, kText},
    {Kind::kComboBox, 10, "", 179, 131, 35, 40, kChoice},
    {Kind::kButton, 11, "ou", 217, 131, 18, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 12, "Dico", 238, 131, 42, 13, kVisibleTab | kButtonPush},
    // Range row: name, limit mode, first bound, its box, "et", second bound, its box.
    {Kind::kStatic, 13, "", 3, 192, 45, 9, kStyleVisible},
    {Kind::kComboBox, 14, "", 50, 190, 92, 110, kChoice},
    {Kind::kEdit, 16, "", 145, 190, 58, 12, kText},
    {Kind::kButton, 17, "", 145, 190, 58, 12, kBox},
    {Kind::kStatic, 18, "", 206, 192, 12, 9, kStyleVisible},
    {Kind::kEdit, 19, "", 220, 190, 60, 12, kText},
    {Kind::kButton, 20, "", 220, 190, 60, 12, kBox},
    // Record-list row.
    {Kind::kStatic, 21, "", 3, 212, 45, 9, kStyleVisible},
    {Kind::kEdit, 22, "", 50, 210, 170, 12, kText | kEditReadOnly},
    {Kind::kButton, 23, "Plusieurs", 225, 210, 55, 13, kVisibleTab | kButtonPush},
    // Amount row: kind, limit mode, first amount, its box, "et", second amount, its box.
    {Kind::kComboBox, 24, "", 3, 230, 45, 60, kChoice},
    {Kind::kComboBox, 26, "", 50, 230, 92, 110, kChoice},
    {Kind::kEdit, 28, "", 145, 230, 58, 12, kText},
    {Kind::kButton, 29, "", 145, 230, 58, 12, kBox},
    {Kind::kStatic, 30, "", 206, 232, 12, 9, kStyleVisible},
    {Kind::kEdit, 31, "", 220, 230, 60, 12, kText},
    {Kind::kButton, 32, "", 220, 230, 60, 12, kBox},
    // Search row.
    {Kind::kStatic, 33, "", 3, 252, 45, 9, kStyleVisible},
    {Kind::kComboBox, 34, "", 50, 250, 92, 70, kChoice},
    {Kind::kButton, 36, "Chercher dans les sous-opérations", 147, 250, 133, 12, kCheck},
    // Status row.
    {Kind::kButton, 37, "Prévu", 50, 270, 55, 12, kCheck},
    {Kind::kButton, 38, "Engagé", 110, 270, 55, 12, kCheck},
    {Kind::kButton, 39, "Pointé", 170, 270, 55, 12, kCheck},
    {Kind::kButton, 40, "RAZ", 3, 152, 54, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 168, 152, 54, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 226, 152, 54, 14, kVisibleTab | kButtonDefault},
};

// 999: the about picture over the whole frameless dialog (control 1) and, over it, the
// owner-drawn control on which the version line is written (3).
const DialogControlTemplate kAboutSplashControls[2] = {
    {Kind::kStatic, 1, "", 0, 0, 378, 194, kStyleVisible},
    {Kind::kButton, 3, "", 0, 0, 378, 194, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
};
