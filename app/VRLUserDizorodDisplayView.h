#pragma once
// The button in the top right-hand corner of the accounts overview: its menu shows and hides
// the columns, chooses the rows' font and size, and applies the group's stored column layouts.

#include "ui/views/CPPlacardView.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"

#include <memory>

class VRLUserDizorod;

class VRLUserDizorodDisplayView : public CPPlacardView {
public:
    VRLUserDizorodDisplayView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                              const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLUserDizorodDisplayView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;

private:
    VRLUserDizorod& mModule;
    std::unique_ptr<CPTextFontsMenu> mFonts;
    std::unique_ptr<CPTextSizesMenu> mSizes;
};
