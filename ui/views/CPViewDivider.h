#pragma once
// A thin view between two panes that the user drags to share the space between them: above
// and below (orientation true, heights change) or left and right (widths change).

#include "ui/views/CPView.h"

class CPViewDivider : public CPView {
public:
    static constexpr int32_t kDefaultMinimum = 30;

    CPViewDivider(bool orientation, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                  uint32_t childId, int32_t extra = 0);

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void AdjustCursor(Point where, void* scratch) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point, Str255&, Rect&) override { return false; }

    virtual CPPane* GetFirstPane() { return nullptr; }
    virtual CPPane* GetSecondPane() { return nullptr; }
    virtual int32_t GetFirstMinimum() { return kDefaultMinimum; }
    virtual int32_t GetSecondMinimum() { return kDefaultMinimum; }
    virtual int32_t GetFirstSize();
    virtual void SetFirstSize(int32_t size);

    bool IsHorizontalDivider() const { return mOrientation; }

private:
    int32_t SizeOf(CPPane& pane);

    bool mOrientation;
};
