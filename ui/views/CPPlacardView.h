#pragma once
// A framed strip on which modules place captions, counters and totals: a raised bevel over
// the whole frame; subclasses draw their content over it.

#include "ui/views/CPView.h"

class CPPlacardView : public CPView {
public:
    using CPView::CPView;

    void EnableHook() override { RefreshNow(); }
    void DisableHook() override { RefreshNow(); }
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
};
