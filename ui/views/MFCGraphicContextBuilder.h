#pragma once
// A graphic environment for drawing into a pane's window outside a paint (tracking feedback,
// scroll redraws, highlights), in the pane's own scrolled coordinates. Built on the stack; the
// window shows what was drawn when the builder goes.

#include "ui/views/CPGraphicEnv.h"

#include <memory>

class CPPane;

class MFCGraphicContextBuilder {
public:
    explicit MFCGraphicContextBuilder(CPPane& pane);
    ~MFCGraphicContextBuilder();
    MFCGraphicContextBuilder(const MFCGraphicContextBuilder&) = delete;
    MFCGraphicContextBuilder& operator=(const MFCGraphicContextBuilder&) = delete;

    CPGraphicEnv* GetGraphicEnv() { return &mEnv; }

private:
    std::unique_ptr<port::gui::DrawContext> mDevice;
    CPGraphicEnv mEnv;
    int32_t mPreviousX = 0;
    int32_t mPreviousY = 0;
};
