#pragma once
// The button at the right end of a detail list's header: its menu shows and hides the columns,
// chooses the list's font and size, and applies the group's presentations.

#include "ui/views/CPPlacardView.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"

#include <memory>

class VRLDetail;

class VRLDetailDisplayView : public CPPlacardView {
public:
    VRLDetailDisplayView(VRLDetail& module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                         uint32_t childId);
    ~VRLDetailDisplayView() override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;

private:
    VRLDetail& mModule;
    std::unique_ptr<CPTextFontsMenu> mFonts;
    std::unique_ptr<CPTextSizesMenu> mSizes;
};
