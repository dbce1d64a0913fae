#pragma once
// The shell's answers to the libraries: the built-in lists and file types of the foundation's
// tables, and the tool tips of the toolbar buttons whose menu text would not do.

#include "foundation/CPDesktopShellServices.h"

class VRLShellServices : public CPDesktopShellServices {
public:
    bool GetCommandToolTip(int32_t command, Str255& text) override;
};
