#pragma once
// The program's dialog templates: each dialog's caption, size and controls in dialog units,
// as plain tables. Texts are UTF-8 here; the windowing layer converts them when it builds a window.

#include <cstdint>
#include <span>

// The kinds of control a template places; each becomes one real widget.
enum class DialogControlKind : uint8_t {
    kStatic,
    kEdit,
    kButton, // push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons by style
    kListBox,
    kComboBox,
    kTab,
    kProgress,
};

// Window style bits, with the values the templates have always used.
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStyleDisabled = 0x08000000;
constexpr uint32_t kStyleTabStop = 0x00010000;
constexpr uint32_t kStyleBorder = 0x00800000;
// Starts a group: the automatic radio buttons that follow it without a break (itself included)
// exclude one another, whatever checks one of them (a click on its circle or label, its key).
constexpr uint32_t kStyleGroup = 0x00020000;
// Button styles (low 16 bits of a button's style).
constexpr uint32_t kButtonPush = 0;
constexpr uint32_t kButtonDefault = 1;
constexpr uint32_t kButtonCheckBox = 2;
constexpr uint32_t kButtonAutoCheckBox = 3;
constexpr uint32_t kButtonRadio = 4;
constexpr uint32_t kButtonGroupBox = 7;
constexpr uint32_t kButtonAutoRadio = 9;
constexpr uint32_t kButtonOwnerDraw = 11;
// Edit styles.
constexpr uint32_t kEditMultiLine = 0x0004;
constexpr uint32_t kEditPassword = 0x0020;
constexpr uint32_t kEditAutoHScroll = 0x0080;
constexpr uint32_t kEditReadOnly = 0x0800;
// List box and combo box styles.
constexpr uint32_t kListExtendedSelect = 0x0800;
constexpr uint32_t kListMultipleSelect = 0x0008;
constexpr uint32_t kListOwnerDrawFixed = 0x0010;
constexpr uint32_t kComboDropDown = 0x0002;
constexpr uint32_t kComboDropDownList = 0x0003;

// Dialog styles.
constexpr uint32_t kDialogSystemMenu = 0x00080000;
// The template's x and y place the dialog on the screen; without it the dialog is centred.
constexpr uint32_t kDialogPlaced = 0x00000001;
// A pop-up window without caption or frame (the about picture).
constexpr uint32_t kDialogPopup = 0x80000000;

struct DialogControlTemplate {
    DialogControlKind kind;
    int32_t id;
    const char* text;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    uint32_t style;
};

struct DialogTemplate {
    int32_t id;
    const char* caption;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    uint32_t style;
    std::span<const DialogControlTemplate> controls;
};

// Every template of the program, in ascending order of id.
std::span<const DialogTemplate> ProgramDialogTemplates();
