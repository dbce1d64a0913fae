/*
 * Stores the origin, clip, pen position and font that derived devices read when they draw; nothing
 * here touches pixels.
 */
#include "port/gui/DrawContext.h"

namespace port::gui {

void DrawContext::SetOrigin(int32_t x, int32_t y)
{
    mOriginX = x;
    mOriginY = y;
}

void DrawContext::GetOrigin(int32_t& x, int32_t& y) const
{
    x = mOriginX;
    y = mOriginY;
}

void DrawContext::SetClip(const DeviceRect* deviceRect)
{
    // The rectangle is copied, so the caller's may go away; after null the old mClip stays but
    // GetClip hides it.
    mHasClip = deviceRect != nullptr;
    if (deviceRect)
        mClip = *deviceRect;
}

void DrawContext::MoveTo(int32_t x, int32_t y)
{
    mPenX = x;
    mPenY = y;
}

void DrawContext::GetPenPosition(int32_t& x, int32_t& y) const
{
    x = mPenX;
    y = mPenY;
}

FontSpec DrawContext::SelectFont(const FontSpec& font)
{
    FontSpec previous = mFont;
    mFont = font;
    return previous;
}

} // namespace port::gui
