#include "resources/DialogTemplates.h"

namespace {

using Kind = DialogControlKind;

constexpr uint32_t kVisibleTab = kStyleVisible | kStyleTabStop;
constexpr uint32_t kModalFrame = kDialogSystemMenu;

// The message, alert and error dialogs share one layout.
constexpr DialogControlTemplate kMessageControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 305, 18, kStyleVisible},
    {Kind::kButton, 1, "OK", 262, 50, 50, 14, kVisibleTab | kButtonDefault},
};

constexpr DialogControlTemplate kAskControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 305, 18, kStyleVisible},
    {Kind::kEdit, 1001, "", 7, 25, 245, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kButton, 2, "Annuler", 147, 48, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 202, 48, 50, 14, kVisibleTab | kButtonDefault},
};

constexpr uint32_t kChoiceList =
    kVisibleTab | kStyleBorder | kListOwnerDrawFixed | kListExtendedSelect | 0x0001 /* notify */ | 0x00200000;

constexpr DialogControlTemplate kChooseControls[] = {
    {Kind::kListBox, 3, "", 3, 3, 131, 102, kChoiceList},
    {Kind::kButton, 2, "Annuler", 8, 113, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 72, 113, 58, 13, kVisibleTab | kButtonDefault},
};

constexpr DialogControlTemplate kChooseEditableControls[] = {
    {Kind::kListBox, 3, "", 3, 3, 131, 102, kChoiceList},
    {Kind::kButton, 4, "Ajouter", 141, 3, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 5, "Modifier", 141, 20, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 6, "Dupliquer", 141, 37, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 7, "Supprimer", 141, 53, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 8, "", 146, 70, 50, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {Kind::kButton, 2, "Annuler", 141, 75, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 141, 92, 58, 13, kVisibleTab | kButtonDefault},
};

constexpr DialogControlTemplate kProgressControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 221, 8, kStyleVisible},
    {Kind::kProgress, 2, "", 5, 20, 223, 12, kStyleVisible | kStyleBorder},
};

constexpr DialogTemplate kTemplates[] = {
    {100, "Message", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {101, "Alerte", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {102, "Erreur", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {105, "Demande", 32, 32, 258, 68, kModalFrame | kDialogPlaced, kAskControls},
    {106, "Enumération", 32, 32, 139, 130, kModalFrame | kDialogPlaced, kChooseControls},
    {107, "", 32, 32, 206, 110, kModalFrame | kDialogPlaced, kChooseEditableControls},
    {108, "", 0, 0, 233, 39, 0, kProgressControls},
};

} // namespace

std::span<const DialogTemplate> ProgramDialogTemplates()
{
    return kTemplates;
}
