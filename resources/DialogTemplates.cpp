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

constexpr uint32_t kColumnList =
    kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */ | 0x00200000 /* vertical scroll */;

constexpr DialogControlTemplate kExportControls[] = {
    {Kind::kStatic, 3, "Rubriques exportées :", 6, 3, 109, 11, kStyleVisible},
    {Kind::kListBox, 4, "", 6, 16, 105, 95, kColumnList},
    {Kind::kButton, 5, ">", 115, 30, 12, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 6, ">>", 115, 48, 12, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 7, "<", 115, 66, 12, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 8, "<<", 115, 84, 12, 14, kVisibleTab | kButtonPush},
    {Kind::kStatic, 9, "Non exportées :", 131, 3, 113, 11, kStyleVisible},
    {Kind::kListBox, 10, "", 131, 16, 105, 95, kColumnList},
    {Kind::kButton, 13, "Exporter le nom des colonnes dans la première ligne", 6, 117, 200, 11,
     kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 11, "Charger", 6, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 12, "Enregistrer", 63, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 127, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "Exporter", 185, 133, 52, 13, kVisibleTab | kButtonDefault},
};

constexpr uint32_t kFixedList = kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */;

constexpr DialogControlTemplate kImportControls[] = {
    {Kind::kStatic, 3, "Fichier de données :", 6, 3, 97, 11, kStyleVisible},
    {Kind::kListBox, 4, "", 6, 16, 102, 95, kFixedList},
    {Kind::kStatic, 5, "Rubriques :", 120, 3, 55, 11, kStyleVisible},
    {Kind::kListBox, 10, "", 107, 16, 13, 95, kFixedList},
    {Kind::kListBox, 6, "", 120, 16, 113, 95, kColumnList},
    {Kind::kButton, 11, "<<", 6, 115, 12, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 12, "<", 19, 115, 12, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 13, ">", 33, 115, 12, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 14, ">>", 46, 115, 12, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 9, "Nom des colonnes dans la 1ère ligne", 65, 115, 169, 11,
     kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 7, "Charger", 6, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 8, "Enregistrer", 65, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 123, 133, 52, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "Importer", 182, 133, 52, 13, kVisibleTab | kButtonDefault},
};

// The preferences of the group and the properties of an account: pane names on the left, the
// pane's title on top, its block of controls within x 61-312, y 14-155, buttons at the bottom.
constexpr DialogControlTemplate kGroupPrefsControls[] = {
    {Kind::kStatic, 5, "", 61, 4, 251, 8, kStyleVisible},
    {Kind::kListBox, 6, "", 4, 4, 51, 151,
     kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */},
    {Kind::kButton, 7, "", 4, 160, 310, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {Kind::kButton, 3, "Défaut", 4, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 4, "Revenir", 58, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 208, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 262, 166, 50, 14, kVisibleTab | kButtonDefault},
};

constexpr DialogControlTemplate kAccountPrefsControls[] = {
    {Kind::kStatic, 5, "", 61, 4, 251, 8, kStyleVisible},
    {Kind::kListBox, 6, "", 4, 4, 53, 151,
     kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */},
    {Kind::kButton, 7, "", 4, 160, 310, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {Kind::kButton, 3, "Défaut", 4, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 4, "Revenir", 58, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 2, "Annuler", 208, 166, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 262, 166, 50, 14, kVisibleTab | kButtonDefault},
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
    {960, "Format d'exportation", 5, 8, 246, 152, kModalFrame | kDialogPlaced, kExportControls},
    {961, "Format d'importation", 5, 9, 239, 151, kModalFrame | kDialogPlaced, kImportControls},
    {2000, "Préférences", 0, 0, 318, 185, kModalFrame, kGroupPrefsControls},
    {2001, "Propriétés", 0, 0, 318, 185, kModalFrame, kAccountPrefsControls},
};

} // namespace

std::span<const DialogTemplate> ProgramDialogTemplates()
{
    return kTemplates;
}
