#pragma once
// The button at the right end of the statement lines' header: its menu shows or hides the
// columns, sets the lines' font ("Police") and size ("Taille") and restores the presentation of
// first use.

#include "ui/views/CPPlacardView.h"

#include <memory>

class CPTextFontsMenu;
class CPTextSizesMenu;
class VRLCompte;
class VRLCompteTel;

class VRLTelDataDisplayView : public CPPlacardView {
public:
    VRLTelDataDisplayView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                          const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelDataDisplayView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool GetTextAt(Point, Str255&, Rect&) override { return false; }
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

private:
    VRLCompteTel* mModule;
    std::unique_ptr<CPTextFontsMenu> mFonts;
    std::unique_ptr<CPTextSizesMenu> mSizes;
};
