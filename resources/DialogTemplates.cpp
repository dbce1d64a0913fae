/*
 * Describes the program's dialogs as constant data: arrays of controls, each with a kind, number,
 * caption, rectangle and style, and one table that ties a dialog number, title, size and style to
 * such an array. Layouts used by this table alone stand here, the others come from the included
 * headers. The two preferences windows are assembled at compile time from shared and own blocks,
 * so a change in a shared block reaches both. Callers get the whole table as a span and pick a
 * dialog by its number. Control numbers have a meaning only inside their own dialog, and several
 * are reused with another role.
 */
#include "resources/DialogTemplates.h"

#include "resources/DialogControlStyles.h"
#include "resources/EditDialogTemplates.h"
#include "resources/ListActionDialogTemplates.h"
#include "resources/ListEditDialogTemplates.h"
#include "resources/SelectionDialogTemplates.h"
#include "resources/ToolDialogTemplates.h"

#include <array>

namespace {

using Kind = DialogControlKind;

// The style of the rows that have a system menu and no position of their own; rows that set a
// position add kDialogPlaced to it. Rows with style 0 go without the system menu.
constexpr uint32_t kModalFrame = kDialogSystemMenu;

// The message, alert and error dialogs share one layout.
constexpr DialogControlTemplate kMessageControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 305, 18, kStyleVisible},
    {Kind::kButton, 1, "OK", 262, 50, 50, 14, kVisibleTab | kButtonDefault},
};

// A message too long for the screen: its heading, then its lines in a box that scrolls.
constexpr DialogControlTemplate kMessageListControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 305, 18, kStyleVisible},
    {Kind::kEdit, 1001, "", 7, 28, 305, 160, kVisibleTab | kStyleBorder | kEditMultiLine | kEditReadOnly},
    {Kind::kButton, 1, "OK", 262, 194, 50, 14, kVisibleTab | kButtonDefault},
};

// Asks for one line of text: the question goes into 1000 and the answer is typed in 1001. The
// field and the OK button end at the same x, 7 + 245 = 202 + 50 = 252, so a wider field means
// moving the buttons and widening template 105 as well. Number 1 confirms and 2 cancels, as in the
// other layouts here that have both buttons.
constexpr DialogControlTemplate kAskControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 305, 18, kStyleVisible},
    {Kind::kEdit, 1001, "", 7, 25, 245, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kButton, 2, "Annuler", 147, 48, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 202, 48, 50, 14, kVisibleTab | kButtonDefault},
};

// Shared by the three layouts that let the user choose rows. Extended selection allows several
// rows to be marked with Shift and Ctrl, so code that wants a single row has to settle that
// itself. The rows have a fixed height and are painted by the owner of the list, not by the list.
// The last flag is the vertical scroll bar, as labelled in the list styles below.
constexpr uint32_t kChoiceList =
    kVisibleTab | kStyleBorder | kListOwnerDrawFixed | kListExtendedSelect | 0x0001 /* notify */ | 0x00200000;

// The list is number 3 here, in kChooseQuestionControls and in kChooseEditableControls, with the
// same style and height, so code that fills or reads it by number fits all three. It ends at y 3 +
// 102 = 105 and the buttons start at 113, inside the 130 units of template 106.
constexpr DialogControlTemplate kChooseControls[] = {
    {Kind::kListBox, 3, "", 3, 3, 131, 102, kChoiceList},
    {Kind::kButton, 2, "Annuler", 8, 113, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 72, 113, 58, 13, kVisibleTab | kButtonDefault},
};

// The choice of one row under its question, shown whole above the list.
constexpr DialogControlTemplate kChooseQuestionControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 226, 10, kStyleVisible},
    {Kind::kListBox, 3, "", 7, 21, 226, 102, kChoiceList},
    {Kind::kButton, 2, "Annuler", 111, 130, 58, 13, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 175, 130, 58, 13, kVisibleTab | kButtonDefault},
};

// The choice list with editing commands in a column on its right. The list ends at x 134, the
// column runs from 141 to 199 and template 107 is 206 wide, which leaves 7 units on either side of
// the buttons. Button 8 is no command: one unit high, disabled and drawn by its owner, it is the
// line between the editing buttons and the two that close the dialog. Having no kStyleTabStop, it
// is passed over by the Tab key.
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

// The step-by-step assistant: a picture on the left, pools of hidden controls that the pages
// place themselves, the navigation buttons at the bottom right.
constexpr uint32_t kHiddenTab = kStyleTabStop;
// Starts from kHiddenTab, so a list stays out of sight until a page shows it, yet takes its turn
// with the Tab key once it is visible. Apart from that it differs from kChoiceList by the added
// multiple-selection flag.
constexpr uint32_t kAssistList = kHiddenTab | kStyleBorder | kListOwnerDrawFixed | kListExtendedSelect |
                                 kListMultipleSelect | 0x0001 /* notify */ | 0x00200000 /* vertical scroll */;
// The same flags as kPaneChoice and kPaperList further down: a closed list to choose from, without
// free typing, that can scroll. It is built on kVisibleTab and not on kHiddenTab, so the template
// itself already shows these boxes.
constexpr uint32_t kAssistCombo = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;

// Each pool is a run of consecutive numbers: texts 110 to 129, fields 130 to 138, buttons 140 to
// 148, check boxes 150 to 158, radio buttons 160 to 168, lists 170 to 172, drop-down lists 175 to
// 177. A page can use no more of a kind than its run holds. The texts fill their range right up to
// 130, so that pool cannot grow in place, whereas the fields have 139 left. Members of a pool
// share one rectangle and would lie on top of each other if shown without being moved. Captions
// such as "Button1" are fillers for the page to replace.
constexpr DialogControlTemplate kAssistantControls[] = {
    {Kind::kStatic, 103, "Titre du panneau", 125, 4, 320, 11, 0},
    {Kind::kStatic, 104, "", 8, 8, 26, 9, kStyleVisible},
    {Kind::kStatic, 110, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 111, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 112, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 113, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 114, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 115, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 116, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 117, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 118, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 119, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 120, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 121, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 122, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 123, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 124, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 125, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 126, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 127, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 128, "", 129, 20, 26, 9, 0},
    {Kind::kStatic, 129, "", 129, 20, 26, 9, 0},
    {Kind::kEdit, 130, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 131, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 132, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 133, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 134, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 135, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 136, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 137, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kEdit, 138, "", 132, 37, 42, 12, kHiddenTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kButton, 140, "Button1", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 141, "Button2", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 142, "Button3", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 143, "Button4", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 144, "Button5", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 145, "Button6", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 146, "Button7", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 147, "Button8", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 148, "Button9", 128, 60, 52, 14, kHiddenTab | kButtonPush},
    {Kind::kButton, 150, "CheckBox1", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 151, "CheckBox2", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 152, "CheckBox3", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 153, "CheckBox4", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 154, "CheckBox5", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 155, "CheckBox6", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 156, "CheckBox7", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 157, "CheckBox8", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 158, "CheckBox9", 133, 87, 60, 11, kHiddenTab | kButtonCheckBox},
    {Kind::kButton, 160, "Radio1", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 161, "Radio2", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 162, "Radio3", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 163, "Radio4", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 164, "Radio5", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 165, "Radio6", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 166, "Radio7", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 167, "Radio8", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kButton, 168, "Radio9", 135, 109, 44, 8, kHiddenTab | kButtonAutoRadio},
    {Kind::kListBox, 170, "", 11, 33, 112, 121, kAssistList},
    {Kind::kListBox, 171, "", 11, 33, 112, 121, kAssistList},
    {Kind::kListBox, 172, "", 11, 33, 112, 121, kAssistList},
    {Kind::kComboBox, 175, "", 11, 33, 112, 200, kAssistCombo},
    {Kind::kComboBox, 176, "", 11, 33, 112, 200, kAssistCombo},
    {Kind::kComboBox, 177, "", 11, 33, 112, 200, kAssistCombo},
    {Kind::kButton, 100, "Quitter", 189, 140, 50, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 102, "Retour", 245, 140, 53, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 101, "Suite", 304, 140, 50, 14, kVisibleTab | kButtonDefault},
};

// Like kChoiceList but without extended selection, so one row at a time is selected. Both lists of
// the export dialog and the field list of the import dialog use it.
constexpr uint32_t kColumnList =
    kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */ | 0x00200000 /* vertical scroll */;

// Two lists of equal size with the arrow buttons between them: the left one ends at x 6 + 105 =
// 111, the arrows run from 115 to 127 and the right one starts at 131. List 4 holds the exported
// fields and list 10 the others. The numbers do not match those of the import dialog, although the
// buttons look alike: "Charger" is 11 here and 7 there, while 7 is "<" here. Code shared by the
// two dialogs therefore has to be told which numbers to use.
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

// kColumnList without the vertical scroll bar, for the two import lists that stand to the left of
// one that has it.
constexpr uint32_t kFixedList = kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */;

// The lists 4, 10 and 6 stand side by side with the same top and height, so that they read as one
// table: file data, a narrow column of 13 units, then the fields. List 4 ends at x 108 and list 10
// starts at 107, which lays one border over the other. List 6 alone has a scroll bar, so it is the
// only one the layout offers for all three. Changing the top or height of one list without the
// others would put their rows out of line.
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

// The preferences of the group and the properties of an account: the pane's title across the
// top (the longest takes most of the width), pane names on the left below it (the account's 19
// rows whole), the pane's block of controls within x 61-312, y 14-155, buttons at the bottom.
// Block 101-110 is the record-set pane: its list, then its buttons on the right.
constexpr uint32_t kPaneList = kVisibleTab | kStyleBorder | kListOwnerDrawFixed | kListExtendedSelect |
                               0x0001 /* notify */ | 0x00200000 /* vertical scroll */;

// Builds the part common to templates 2000 and 2001: the frame with its title, pane names and
// closing buttons, then the record-set pane. Only the width of the name list varies. That list
// starts at x 4 and the panes at 61, so a width of 51 leaves 6 units between them, 53 leaves 4,
// and anything above 57 would run into the panes. The list has no scroll bar, so its rows must fit
// in 145 units: 19 rows leave about 7.6 units each, and a twentieth would bring that down to 7.25.
constexpr std::array<DialogControlTemplate, 17> PrefsControls(int16_t listWidth)
{
    // The outer braces are for std::array and the inner ones for the plain array inside it; with a
    // single pair the first control would be taken for the whole content. The 17 in the return
    // type has to follow the rows: one row too many does not compile, but one too few would
    // silently leave an empty control at the end.
    return {{
        {Kind::kStatic, 5, "", 4, 4, 308, 8, kStyleVisible},
        {Kind::kListBox, 6, "", 4, 13, listWidth, 145,
         kVisibleTab | kStyleBorder | kListOwnerDrawFixed | 0x0001 /* notify */},
        {Kind::kButton, 7, "", 4, 160, 310, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
        {Kind::kButton, 3, "Défaut", 4, 166, 50, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 4, "Revenir", 58, 166, 50, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 2, "Annuler", 208, 166, 50, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 1, "OK", 262, 166, 50, 14, kVisibleTab | kButtonDefault},
        {Kind::kListBox, 101, "", 61, 14, 184, 141, kPaneList},
        {Kind::kButton, 102, "Ajouter", 252, 14, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 103, "Modifier", 252, 31, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 104, "Dupliquer", 252, 48, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 105, "Supprimer", 252, 65, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 106, "", 255, 84, 54, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
        {Kind::kButton, 107, "Importer", 252, 89, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 108, "Exporter", 252, 106, 60, 14, kVisibleTab | kButtonPush},
        {Kind::kButton, 109, "Imprimer", 252, 123, 60, 14, kVisibleTab | kStyleDisabled | kButtonPush},
        {Kind::kButton, 110, "Trier", 252, 140, 60, 14, kVisibleTab | kButtonPush},
    }};
}

// The group's own panes of template 2000: identity (201-225), display (301-314), automatic
// backup (401-407).
constexpr uint32_t kPaneEdit = kVisibleTab | kStyleBorder | kEditAutoHScroll;
// The identity pane (201-225) is the group's and the account's.
constexpr DialogControlTemplate kIdentityPaneControls[] = {
    {Kind::kButton, 201, "Identité", 61, 14, 251, 125, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 202, "Nom", 65, 26, 32, 9, kStyleVisible},
    {Kind::kEdit, 203, "", 100, 24, 83, 12, kPaneEdit},
    {Kind::kStatic, 204, "Prénom", 187, 26, 30, 9, kStyleVisible},
    {Kind::kEdit, 205, "", 219, 24, 86, 12, kPaneEdit},
    {Kind::kStatic, 206, "Société", 65, 42, 32, 9, kStyleVisible},
    {Kind::kEdit, 207, "", 100, 40, 206, 12, kPaneEdit},
    {Kind::kStatic, 208, "Adresse", 65, 58, 32, 9, kStyleVisible},
    {Kind::kEdit, 209, "", 100, 56, 206, 12, kPaneEdit},
    {Kind::kStatic, 210, "Complémt", 65, 74, 35, 9, kStyleVisible},
    {Kind::kEdit, 211, "", 100, 72, 206, 12, kPaneEdit},
    {Kind::kStatic, 212, "CP", 65, 90, 32, 9, kStyleVisible},
    {Kind::kEdit, 213, "", 100, 88, 30, 12, kPaneEdit},
    {Kind::kStatic, 214, "Ville", 137, 90, 15, 8, kStyleVisible},
    {Kind::kEdit, 215, "", 156, 88, 76, 12, kPaneEdit},
    {Kind::kStatic, 216, "Pays", 237, 90, 17, 8, kStyleVisible},
    {Kind::kEdit, 217, "", 260, 88, 46, 12, kPaneEdit},
    {Kind::kStatic, 218, "Tél.", 65, 106, 29, 8, kStyleVisible},
    {Kind::kEdit, 219, "", 100, 104, 87, 12, kPaneEdit},
    {Kind::kStatic, 220, "Fax", 200, 106, 14, 9, kStyleVisible},
    {Kind::kEdit, 221, "", 221, 104, 84, 12, kPaneEdit},
    {Kind::kStatic, 222, "Email", 65, 122, 29, 8, kStyleVisible},
    {Kind::kEdit, 223, "", 100, 120, 206, 12, kPaneEdit},
    {Kind::kButton, 224, "Copier à partir du groupe", 89, 143, 91, 12, kVisibleTab | kButtonPush},
    {Kind::kButton, 225, "Copier vers le groupe", 199, 143, 91, 12, kVisibleTab | kButtonPush},
};
// Two panes that occupy the same area, both starting at x 61, y 14, so only one can be shown at a
// time; the hundreds of the number tell which pane a control belongs to. The same numbers come
// back in the account's window with another role: 303 is a number field here and the drop-down
// list of account types there, and 401 is a frame here and the label "Banque" there. Code that
// handles 301 to 407 has to know whether it works on template 2000 or 2001.
constexpr DialogControlTemplate kGroupPaneControls[] = {
    {Kind::kButton, 301, "Nombres", 61, 14, 251, 70, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 302, "Nombre de décimales par défaut", 69, 28, 190, 9, kStyleVisible},
    {Kind::kEdit, 303, "", 266, 26, 30, 12, kPaneEdit},
    {Kind::kButton, 304, "Séparateur de milliers", 69, 42, 190, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kStatic, 305, "Nombre de décimales pour les quantités de titres", 69, 56, 190, 9, kStyleVisible},
    {Kind::kEdit, 306, "", 266, 54, 30, 12, kPaneEdit},
    {Kind::kStatic, 307, "Nombre de décimales pour l'affichage des montants d'analyse", 69, 66, 190, 17,
     kStyleVisible},
    {Kind::kEdit, 308, "", 266, 68, 30, 12, kPaneEdit},
    {Kind::kButton, 309, "Listes", 61, 90, 251, 50, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 310, "Séparateur de colonnes", 69, 102, 190, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 311, "Séparateur de lignes", 69, 114, 190, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 312, "Effet listing", 69, 126, 190, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 313, "Ouverture", 61, 144, 251, 11, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 314, "Mot de passe...", 69, 144, 70, 10, kVisibleTab | kButtonPush},
    {Kind::kButton, 401, "Sauvegarde automatique", 61, 14, 251, 70, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 402, "Activer la sauvegarde automatique", 69, 28, 200, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kStatic, 403, "Prochaine sauvegarde le", 69, 46, 90, 9, kStyleVisible},
    {Kind::kEdit, 404, "", 162, 44, 50, 12, kPaneEdit},
    {Kind::kStatic, 405, "puis tous les", 69, 64, 90, 9, kStyleVisible},
    {Kind::kEdit, 406, "", 162, 62, 30, 12, kPaneEdit},
    {Kind::kStatic, 407, "jours", 198, 64, 30, 9, kStyleVisible},
};

// The shared controls of a preferences window with a list `listWidth` wide, then its own panes.
template <int16_t listWidth, size_t... counts>
constexpr auto JoinPrefsControls(const DialogControlTemplate (&... own)[counts])
{
    // The width is a template parameter and not an ordinary argument, because a function argument
    // is not a constant and could not feed a constexpr variable.
    constexpr auto shared = PrefsControls(listWidth);
    // The fold adds the length of each block to that of the shared part, so the size follows the
    // arrays without a count kept by hand. For the group it is 17 + 25 + 21 = 63. Called without a
    // block, it would still give 17. The braces give each slot a defined value before the loops
    // fill it.
    std::array<DialogControlTemplate, (shared.size() + ... + counts)> all{};
    size_t next = 0;
    for (const DialogControlTemplate& control : shared)
        all[next++] = control;
    (
        [&](const auto& block) {
            // The lambda runs once per block, and the comma fold calls it from left to right, so
            // the blocks land in the order of the arguments. It takes the block by reference to
            // auto because each array has its own length; passed by value, an array would decay to
            // a pointer and could not be looped over. As next is captured by reference, each block
            // continues where the previous one stopped: for the group, 17 to 42 and then 42 to 63.
            for (const DialogControlTemplate& control : block)
                all[next++] = control;
        }(own),
        ...);
    // Every slot is filled here: next has reached all.size(), since the loops walk the same arrays
    // whose lengths were added up for the size.
    return all;
}

// Holds 63 controls: the 17 shared ones, the 25 of the identity pane and the 21 of the group's own
// panes. The result is kept in a named constant so that kTemplates can refer to it as it does to
// the plain arrays. Since the identity block is shared, its two copy buttons, 224 and 225, are
// part of this window's controls too.
constexpr auto kGroupPrefsControls = JoinPrefsControls<51>(kIdentityPaneControls, kGroupPaneControls);

// The account's own panes of template 2001: schedule thresholds (701-710).
constexpr DialogControlTemplate kAccountScheduleControls[] = {
    {Kind::kButton, 701, "Rappel des opérations engagées ou prévues", 61, 14, 251, 55,
     kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 702, "Dépenses supérieures à", 68, 32, 100, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kEdit, 703, "", 170, 31, 40, 12, kPaneEdit},
    {Kind::kButton, 704, "Recettes supérieures à", 68, 48, 100, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kEdit, 705, "", 170, 47, 40, 12, kPaneEdit},
    {Kind::kButton, 706, "Alertes sur les soldes", 61, 72, 251, 55, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 707, "Solde réel inférieur à", 68, 90, 100, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kEdit, 708, "", 170, 89, 40, 12, kPaneEdit},
    {Kind::kButton, 709, "Solde réel supérieur à", 68, 106, 100, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kEdit, 710, "", 170, 105, 40, 12, kPaneEdit},
};

// The account's settings panes of template 2001: parameters (301-324), bank (401-434), register
// defaults (501-527; the VAT row is hidden and the page compacted when shown), Internet
// (601-611).
constexpr uint32_t kPaneChoice = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;
// Four panes laid over the same area, one for each hundred. Rows follow the screen and not the
// numbers: 415 and 416 stand beside the bank's name, and 434 beside the town. The VAT row (511,
// 512, 523, 524) is the last in its frame, so hiding it leaves no hole between the others. Texts
// 317, 320 and 323 lie over the places of the fields 316, 319 and 322. Radio buttons 604 and 605
// are plain ones, which do not clear each other by themselves. The height of a drop-down list
// includes its opened part, hence the apparent overlap with the rows below.
constexpr DialogControlTemplate kAccountSettingsControls[] = {
    {Kind::kButton, 301, "Paramètres", 61, 14, 251, 48, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 302, "Type", 71, 29, 35, 10, kStyleVisible},
    {Kind::kComboBox, 303, "", 100, 27, 85, 200, kPaneChoice},
    {Kind::kButton, 305, "Mot de passe", 190, 27, 65, 12, kVisibleTab | kButtonPush},
    {Kind::kStatic, 306, "Devise", 71, 45, 35, 10, kStyleVisible},
    {Kind::kComboBox, 307, "", 100, 43, 85, 200, kPaneChoice},
    {Kind::kButton, 309, "Compte titres", 188, 44, 57, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 310, "Saisie avec TVA", 245, 44, 67, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 311, "A l'ouverture", 61, 71, 251, 29, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 312, "Traiter les événements à l'ouverture", 70, 83, 227, 12,
     kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 313, "Reports des soldes", 61, 107, 251, 48, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 314, "Lien dynamique avec compte année précédente", 70, 139, 175, 10,
     kVisibleTab | kButtonCheckBox},
    {Kind::kStatic, 315, "Pointé", 71, 122, 25, 10, kStyleVisible},
    {Kind::kEdit, 316, "", 96, 120, 43, 12, kPaneEdit},
    {Kind::kStatic, 317, "", 94, 118, 48, 13, kStyleVisible},
    {Kind::kStatic, 318, "Engagé", 145, 122, 25, 10, kStyleVisible},
    {Kind::kEdit, 319, "", 178, 120, 43, 12, kPaneEdit},
    {Kind::kStatic, 320, "", 175, 118, 48, 13, kStyleVisible},
    {Kind::kStatic, 321, "Prévu", 230, 122, 25, 10, kStyleVisible},
    {Kind::kEdit, 322, "", 256, 120, 43, 12, kPaneEdit},
    {Kind::kStatic, 323, "", 253, 118, 48, 13, kStyleVisible},
    {Kind::kButton, 324, "Capturer", 250, 137, 52, 12, kVisibleTab | kButtonPush},
    {Kind::kStatic, 401, "Banque", 65, 20, 27, 9, kStyleVisible},
    {Kind::kEdit, 402, "", 100, 18, 118, 12, kPaneEdit},
    // The BIC's field holds its 11 characters, capitals included.
    {Kind::kStatic, 415, "BIC", 222, 20, 16, 9, kStyleVisible},
    {Kind::kEdit, 416, "", 239, 18, 72, 12, kPaneEdit},
    {Kind::kStatic, 403, "RIB:", 65, 35, 15, 8, kStyleVisible},
    {Kind::kStatic, 404, "Etab.", 79, 35, 18, 9, kStyleVisible},
    {Kind::kEdit, 405, "", 100, 33, 28, 12, kPaneEdit},
    {Kind::kStatic, 406, "Guichet", 132, 35, 27, 8, kStyleVisible},
    {Kind::kEdit, 407, "", 160, 33, 26, 12, kPaneEdit},
    {Kind::kStatic, 408, "N°", 194, 35, 10, 9, kStyleVisible},
    {Kind::kEdit, 409, "", 207, 33, 58, 12, kPaneEdit},
    {Kind::kStatic, 410, "Clé", 268, 35, 13, 9, kStyleVisible},
    {Kind::kEdit, 411, "", 283, 33, 28, 12, kPaneEdit},
    {Kind::kStatic, 412, "IBAN", 65, 50, 27, 9, kStyleVisible},
    {Kind::kEdit, 413, "", 100, 48, 28, 12, kPaneEdit},
    // The rest of the IBAN takes the whole row: 23 of the widest capitals fit.
    {Kind::kStatic, 414, "", 132, 50, 179, 12, kStyleVisible},
    {Kind::kStatic, 417, "Adresse", 65, 65, 27, 9, kStyleVisible},
    {Kind::kEdit, 418, "", 100, 63, 155, 12, kPaneEdit},
    {Kind::kStatic, 419, "CP", 259, 65, 15, 8, kStyleVisible},
    {Kind::kEdit, 420, "", 276, 63, 35, 12, kPaneEdit},
    {Kind::kStatic, 421, "Ville", 65, 80, 23, 10, kStyleVisible},
    {Kind::kEdit, 422, "", 100, 78, 170, 12, kPaneEdit},
    {Kind::kButton, 434, "Copier", 276, 78, 35, 12, kVisibleTab | kButtonPush},
    {Kind::kStatic, 423, "Horaires", 65, 95, 33, 9, kStyleVisible},
    {Kind::kEdit, 424, "", 100, 93, 212, 12, kPaneEdit},
    {Kind::kStatic, 425, "Contact 1", 65, 110, 33, 9, kStyleVisible},
    {Kind::kEdit, 426, "", 100, 108, 170, 12, kPaneEdit},
    {Kind::kButton, 427, "Infos", 276, 109, 35, 12, kVisibleTab | kButtonPush},
    {Kind::kStatic, 428, "Contact 2", 65, 125, 33, 8, kStyleVisible},
    {Kind::kEdit, 429, "", 100, 123, 170, 12, kPaneEdit},
    {Kind::kButton, 430, "Infos", 276, 124, 35, 12, kVisibleTab | kButtonPush},
    {Kind::kStatic, 431, "Contact 3", 65, 140, 32, 8, kStyleVisible},
    {Kind::kEdit, 432, "", 100, 138, 170, 12, kPaneEdit},
    {Kind::kButton, 433, "Infos", 276, 139, 35, 12, kVisibleTab | kButtonPush},
    {Kind::kButton, 501, "Valeurs par défaut", 61, 14, 251, 78, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 502, "Type", 65, 30, 44, 9, kStyleVisible},
    {Kind::kComboBox, 503, "", 110, 28, 75, 80, kPaneChoice},
    {Kind::kStatic, 505, "Statut", 192, 30, 40, 9, kStyleVisible},
    {Kind::kComboBox, 506, "", 234, 28, 72, 80, kPaneChoice},
    {Kind::kStatic, 508, "Mode", 65, 46, 44, 9, kStyleVisible},
    {Kind::kComboBox, 509, "", 110, 44, 75, 120, kPaneChoice},
    {Kind::kStatic, 514, "Catégorie", 192, 46, 40, 9, kStyleVisible},
    {Kind::kComboBox, 515, "", 234, 44, 72, 120, kPaneChoice},
    {Kind::kStatic, 517, "Mois", 65, 62, 44, 9, kStyleVisible},
    {Kind::kComboBox, 518, "", 110, 60, 75, 120, kPaneChoice},
    {Kind::kStatic, 520, "Affectation", 192, 62, 40, 9, kStyleVisible},
    {Kind::kComboBox, 521, "", 234, 60, 72, 120, kPaneChoice},
    {Kind::kStatic, 511, "TVA/dépense", 65, 78, 44, 9, kStyleVisible},
    {Kind::kComboBox, 512, "", 110, 76, 75, 120, kPaneChoice},
    {Kind::kStatic, 523, "TVA/recette", 192, 78, 40, 9, kStyleVisible},
    {Kind::kComboBox, 524, "", 234, 76, 72, 120, kPaneChoice},
    {Kind::kButton, 526, "Options de saisie", 61, 98, 251, 28, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 527, "Saisie rapide", 69, 110, 150, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 601, "Général", 61, 14, 251, 57, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 602, "Afficher les opérations prévues", 68, 26, 230, 10, kVisibleTab | kButtonCheckBox},
    {Kind::kStatic, 603, "Equivalent de la touche Entrée ou Retour :", 69, 42, 145, 9, kStyleVisible},
    {Kind::kButton, 604, "Dater", 216, 41, 39, 10, kVisibleTab | kButtonRadio},
    {Kind::kButton, 605, "Pointer", 258, 41, 42, 10, kVisibleTab | kButtonRadio},
    {Kind::kButton, 606, "Effacer les écritures bancaires après dater", 68, 57, 230, 10,
     kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 607, "Internet", 61, 78, 251, 56, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 608, "Date d'opération importée la plus récente", 68, 89, 145, 9, kStyleVisible},
    {Kind::kEdit, 609, "", 216, 87, 50, 12, kPaneEdit},
    {Kind::kButton, 610, "Saisir le solde manuellement après importation", 67, 104, 230, 10,
     kVisibleTab | kButtonCheckBox},
    {Kind::kButton, 611, "Supprimer le fichier d'import après importation", 67, 119, 230, 10,
     kVisibleTab | kButtonCheckBox},
};

// Joins 17 shared controls, 25 of identity, 86 of settings and 10 of schedule thresholds, 138 in
// all. The numbers of the blocks must not collide, as the joining does not check them: identity
// keeps to the 200s, the settings to 300 to 611 and the thresholds to the 700s. A new pane needs
// its own range, an array like these and one more argument here.
constexpr auto kAccountPrefsControls =
    JoinPrefsControls<53>(kIdentityPaneControls, kAccountSettingsControls, kAccountScheduleControls);

// The bar of a long task, without a button to stop it. The bar is number 2, the number that
// "Annuler" has in kPrintProgressControls, where the bar is 3. Code that moves the bar must
// therefore use the number of the layout in use. The text is 8 units high, room for a single line.
constexpr DialogControlTemplate kProgressControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 221, 8, kStyleVisible},
    {Kind::kProgress, 2, "", 5, 20, 223, 12, kStyleVisible | kStyleBorder},
};

// The page setup: the sample page on top, paper, orientation and margins below it, the
// options button at the bottom left. Control ids are those of the platform's page setup. Static
// texts carry no mnemonic '&' (a static shows its text as it stands).
constexpr uint32_t kPaperList = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;
// The sample page is three controls: the sheet 1080 and two strips 4 units thick along its right
// and bottom edges, shifted by 4 like a shadow, so they have to be resized with it. The margin
// fields are not numbered in reading order: 1155 is left, 1156 top, 1157 right and 1158 bottom,
// while the rows show left and right first. kStyleGroup on "Portrait" opens the group in which the
// two automatic radio buttons exclude each other; without it the group would reach back to the
// controls before. Number 1000 is a button here, not the message text it is elsewhere.
constexpr DialogControlTemplate kPageSetupControls[] = {
    {Kind::kStatic, 1080, "", 92, 8, 56, 80, kStyleVisible | kStyleBorder},
    {Kind::kStatic, 1081, "", 148, 12, 4, 80, kStyleVisible},
    {Kind::kStatic, 1082, "", 96, 88, 56, 4, kStyleVisible},
    {Kind::kButton, 1073, "Papier", 8, 98, 224, 46, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 1089, "Taille:", 16, 112, 36, 8, kStyleVisible},
    {Kind::kComboBox, 1137, "", 56, 110, 168, 120, kPaperList},
    {Kind::kStatic, 1090, "Source:", 16, 128, 36, 8, kStyleVisible},
    {Kind::kComboBox, 1138, "", 56, 126, 168, 60, kPaperList},
    {Kind::kButton, 1072, "Orientation", 8, 150, 64, 56, kStyleVisible | kButtonGroupBox},
    {Kind::kButton, 1056, "Po&rtrait", 16, 166, 52, 10, kVisibleTab | kStyleGroup | kButtonAutoRadio},
    {Kind::kButton, 1057, "&Paysage", 16, 184, 52, 10, kVisibleTab | kButtonAutoRadio},
    {Kind::kButton, 1075, "Marges (millimètres)", 78, 150, 154, 56, kStyleVisible | kButtonGroupBox},
    {Kind::kStatic, 1102, "Gauche:", 86, 168, 30, 8, kStyleVisible},
    {Kind::kEdit, 1155, "", 118, 166, 32, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kStatic, 1103, "Droit:", 158, 168, 30, 8, kStyleVisible},
    {Kind::kEdit, 1157, "", 192, 166, 32, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kStatic, 1104, "Haut:", 86, 186, 30, 8, kStyleVisible},
    {Kind::kEdit, 1156, "", 118, 184, 32, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kStatic, 1105, "Bas:", 158, 186, 30, 8, kStyleVisible},
    {Kind::kEdit, 1158, "", 192, 184, 32, 12, kVisibleTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kButton, 1000, "&Options...", 8, 218, 44, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1026, "&Imprimante...", 56, 218, 54, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1, "OK", 114, 218, 38, 14, kVisibleTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 156, 218, 38, 14, kVisibleTab | kButtonPush},
    {Kind::kButton, 1038, "&Aide", 198, 218, 34, 14, kVisibleTab | kButtonPush},
};

// The window of a script that waits (WAIT): shown after a second, "Annuler" or Escape stops it.
// A print under way: the page printing, a bar and the stop.
constexpr DialogControlTemplate kPrintProgressControls[] = {
    {Kind::kStatic, 1000, "", 7, 7, 221, 8, kStyleVisible},
    {Kind::kProgress, 3, "", 5, 20, 223, 12, kStyleVisible | kStyleBorder},
    {Kind::kButton, 2, "Annuler", 95, 38, 44, 14, kVisibleTab | kButtonDefault},
};

// "Annuler" is the only button and also the default one, so Enter stops the wait as well as
// Escape. Its text is written in the template, unlike the empty 1000 of the progress windows,
// which is there to be filled. Both keep the same rectangle for it, and the button is centred: 95
// + 22 = 117 in a window 233 wide.
constexpr DialogControlTemplate kScriptWaitControls[] = {
    {Kind::kStatic, 1000, "Le téléchargement attend la réponse du serveur...", 7, 7, 221, 8, kStyleVisible},
    {Kind::kButton, 2, "Annuler", 95, 22, 44, 14, kVisibleTab | kButtonDefault},
};

// Each row gives number, title, x, y, width, height, style and controls. The position is set just
// where kDialogPlaced is: templates 105, 106, 107 and 109 at 32, 32, and the two format dialogs
// near the corner; the other rows leave it at 0, 0. Rows 100 to 102 share one set of controls and
// differ only by number and title, so a change to kMessageControls reaches all three. An empty
// title leaves the caption to the code that opens the dialog, and 1034 has a ^1 to fill. The size
// does not follow the controls: enlarging a layout means correcting its row too.
constexpr DialogTemplate kTemplates[] = {
    {10, "Assistant", 0, 0, 360, 160, kModalFrame, kAssistantControls},
    {100, "Message", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {101, "Alerte", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {102, "Erreur", 0, 0, 319, 71, kModalFrame, kMessageControls},
    {103, "Message", 0, 0, 319, 215, kModalFrame, kMessageListControls},
    {105, "Demande", 32, 32, 258, 68, kModalFrame | kDialogPlaced, kAskControls},
    {106, "Enumération", 32, 32, 139, 130, kModalFrame | kDialogPlaced, kChooseControls},
    {107, "", 32, 32, 206, 110, kModalFrame | kDialogPlaced, kChooseEditableControls},
    {108, "", 0, 0, 233, 39, 0, kProgressControls},
    {109, "", 32, 32, 240, 149, kModalFrame | kDialogPlaced, kChooseQuestionControls},
    {960, "Format d'exportation", 5, 8, 246, 152, kModalFrame | kDialogPlaced, kExportControls},
    {961, "Format d'importation", 5, 9, 239, 151, kModalFrame | kDialogPlaced, kImportControls},
    {970, "Téléchargement", 0, 0, 233, 42, kModalFrame, kScriptWaitControls},
    {971, "Impression", 0, 0, 233, 58, kModalFrame, kPrintProgressControls},
    {980, "Mise en page", 0, 0, 240, 240, kModalFrame, kPageSetupControls},
    {999, "", 0, 0, 378, 194, kDialogPopup, kAboutSplashControls},
    {1001, "Opération", 0, 0, 286, 183, kModalFrame, kOperationDialogControls},
    {1002, "Opération automatique", 0, 0, 307, 162, kModalFrame, kAutoOperationControls},
    {1003, "Simulation", 0, 0, 298, 118, 0, kSimulationControls},
    {1004, "Catégorie", 0, 0, 243, 110, kModalFrame, kCategorieDialogControls},
    {1005, "Règlement", 0, 0, 180, 97, kModalFrame, kReglementControls},
    {1006, "Sélection", 0, 0, 283, 170, kModalFrame, kSelectionDialogControls},
    {1008, "Sous-opération", 0, 0, 259, 140, 0, kSplitDialogControls},
    {1010, "Compte", 0, 0, 200, 103, kModalFrame, kUserCompteDialogControls},
    {1011, "Appliquer à", 0, 0, 300, 138, 0, kApplyToControls},
    {1013, "Contact", 0, 0, 233, 86, 0, kContactControls},
    {1014, "Pointage", 0, 0, 180, 79, 0, kPointageControls},
    {1016, "Opération prédéfinie", 0, 0, 307, 170, kModalFrame, kOpPredefinieDialogControls},
    {1017, "Sous-opération prédéfinie", 0, 0, 302, 160, kModalFrame, kSousOpPredefinieDialogControls},
    {1018, "Titre", 0, 0, 155, 181, 0, kTitreControls},
    {1020, "Chéquier", 0, 0, 153, 127, kModalFrame, kChequierControls},
    {1021, "Mode", 0, 0, 260, 160, kModalFrame, kModeDialogControls},
    {1024, "Devise", 0, 0, 195, 85, 0, kDeviseDialogControls},
    {1025, "Libellé bancaire", 0, 0, 271, 153, 0, kLibelleTelDialogControls},
    {1026, "Grouper", 0, 0, 210, 70, 0, kGroupingControls},
    {1027, "Options d'impression de la Liste", 0, 0, 220, 80, 0, kListPrintOptionsControls},
    {1028, "Poste", 0, 0, 165, 70, kModalFrame, kPosteDialogControls},
    {1030, "Remise", 0, 0, 228, 143, 0, kRemiseControls},
    {1031, "Appliquer une formule", 0, 0, 280, 45, 0, kApplyFormulaControls},
    {1033, "Placement & emprunt", 0, 0, 308, 181, kModalFrame, kPlacementEmpruntControls},
    {1034, "Evénements pour ^1", 0, 0, 350, 140, 0, kOpenEventsControls},
    {1035, "Virement", 0, 0, 245, 57, 0, kVirementControls},
    {1045, "Affectation", 0, 0, 200, 81, kModalFrame, kAffectationDialogControls},
    {2000, "Préférences", 0, 0, 318, 185, kModalFrame, kGroupPrefsControls},
    {2001, "Propriétés", 0, 0, 318, 185, kModalFrame, kAccountPrefsControls},
};

} // namespace

// Gives the whole table, in ascending order of number, without searching it. A caller that looks
// for a number has to handle its absence, as the numbering has gaps: 104 and 1007, for example,
// have no row. Rows added later should keep the numbers unique, since nothing here detects a
// duplicate.
std::span<const DialogTemplate> ProgramDialogTemplates()
{
    // The table and the control arrays defined in this file are constants with static storage,
    // built at compile time, so the span can be kept for the whole run and the call costs no
    // allocation.
    return kTemplates;
}
