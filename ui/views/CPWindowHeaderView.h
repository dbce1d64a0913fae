#pragma once
// The header strip at the top of a module window: a raised bevel over the whole frame.

#include "ui/views/CPView.h"

class CPWindowHeaderView : public CPView {
public:
    using CPView::CPView;

    void EnableHook() override { RefreshNow(); }
    void DisableHook() override { RefreshNow(); }
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
};
