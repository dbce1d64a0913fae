#pragma once
// The version line written over the about picture (control 3 of dialog 999): "Version 2.0.7
// (Windows)" from the program's own version, "Version non disponible (Windows)" without one.

#include "ui/dialogs/CPDialogCustomItem.h"

class Str255;

class VRLUserInfosCustomItem : public CPDialogCustomItem {
public:
    // Where the line's baseline starts, from the item's (the dialog's) top-left corner.
    static constexpr int16_t kLineH = 260;
    static constexpr int16_t kLineV = 245;

    VRLUserInfosCustomItem(CPDialog* dialog, int32_t controlId);
    ~VRLUserInfosCustomItem() override;

    void Draw(CPGraphicEnv& env) override;

    // The line for a version text "major.minor.patch[.build]": its first three numbers; an empty
    // or missing text gives "non disponible".
    static Str255 VersionLine(const char* version);
    // The program's own version, as the build gives it ("" without one).
    static const char* ProgramVersion();
};
