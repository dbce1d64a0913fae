#pragma once
// What the dialog framework asks of the desktop application shell: the entries of its built-in
// lists (the pop-ups and combos fill from them) and the descriptions of the file types (the
// file choosers' filters). The shell installs its own at start-up; the default answers the
// lists and types the dialogs use.

#include "foundation/FourCharCode.h"

#include <cstdint>

class Str255;

// The code that stands for every file in the file choosers (".*" in the high bytes).
constexpr FourCharCode kAllFilesType = FourCharLo("\0\0.*");

// Built-in lists.
constexpr int16_t kListMonths = 14;    // "Janvier" to "Décembre"
constexpr int16_t kListUndefined = 15; // the single entry "Non défini"
// The single entry "Non définie" of the VAT rate, category and affectation lists.
constexpr int16_t kListTvaUndefined = 13;
constexpr int16_t kListCategoryUndefined = 16;
constexpr int16_t kListAffectationUndefined = 70;
constexpr int16_t kListDepRec = 17;          // "Dépense", "Recette"
constexpr int16_t kListStates = 18;          // "Prévu", "Engagé", "poinTé"
constexpr int16_t kListPeriodUnits = 19;     // "Jour(s)" to "Année(s)"
constexpr int16_t kListTargetUndefined = 55; // "Non défini" of the transfer targets
constexpr int16_t kListTwoStates = 21;       // "Prévu", "Engagé"
constexpr int16_t kListTextSizes = 2;        // "9", "10", "11", "12", "14", "16", "18"
constexpr int16_t kListTextSizesToo = 23;    // the same sizes

class CPDesktopShellServices {
public:
    virtual ~CPDesktopShellServices() = default;

    // True with the entry (from 1) of a built-in list; false past its end or for an unknown list.
    virtual bool GetIndexedString(int16_t list, int16_t index, Str255& text);
    // True with the description of a file type the shell knows; `text` untouched otherwise.
    virtual bool GetFileTypeFilterText(FourCharCode fileType, Str255& text);
    // True with the tip of a toolbar button the shell describes itself; the main window takes
    // the menu item's text otherwise. None here.
    virtual bool GetCommandToolTip(int32_t command, Str255& text);
};

// The installed services are not owned; installing none restores the default. Answers the
// services installed before.
CPDesktopShellServices* SetDesktopShellServices(CPDesktopShellServices* services);
CPDesktopShellServices& GetDesktopShellServices();

bool GetIndexedString(int16_t list, int16_t index, Str255& text);
bool GetFileTypeFilterText(FourCharCode fileType, Str255& text);
bool GetCommandToolTip(int32_t command, Str255& text);
