#pragma once
// The small box at the right end of the register's column header: a click opens the display
// menu (the columns to show or hide, the list's font and size, the stored presentations of
// the account and of the group).

#include "ui/views/CPPlacardView.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"

#include <memory>

class VRLCompte;
class VRLCompteList;

class VRLListDisplayView : public CPPlacardView {
public:
    VRLListDisplayView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListDisplayView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

private:
    VRLCompte* mCompte;
    VRLCompteList* mModule;
    std::unique_ptr<CPTextFontsMenu> mFontsMenu;
    std::unique_ptr<CPTextSizesMenu> mSizesMenu;
};
