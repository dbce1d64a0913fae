#pragma once

#include "resources/DialogTemplates.h"

// The styles the dialog templates give their controls most often.
inline constexpr uint32_t kVisibleTab = kStyleVisible | kStyleTabStop;
inline constexpr uint32_t kText = kVisibleTab | kStyleBorder | kEditAutoHScroll;
inline constexpr uint32_t kChoice = kVisibleTab | kComboDropDownList | 0x00200000 /* vertical scroll */;
inline constexpr uint32_t kCheck = kVisibleTab | kButtonCheckBox;
// A check box out of the tab order: its dialog toggles it (or not) itself.
inline constexpr uint32_t kPlainCheck = kStyleVisible | kButtonCheckBox;
inline constexpr uint32_t kRadio = kVisibleTab | kButtonRadio;
inline constexpr uint32_t kLabel = kStyleVisible;
inline constexpr uint32_t kPush = kVisibleTab | kButtonPush;
inline constexpr uint32_t kDefault = kVisibleTab | kButtonDefault;
