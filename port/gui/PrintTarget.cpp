/*
 * Keeps the mapping from logical units to device pixels for print targets, and turns a page layout
 * into the pixel measures of a sheet and its printable area.
 */
#include "port/gui/PrintTarget.h"

#include "port/gui/QtPageLayout.h"

#include <QPageLayout>
#include <QRect>

#include <cmath>

namespace port::gui {

void PrintTarget::SetMapping(int32_t windowX, int32_t windowY, int32_t viewportX, int32_t viewportY)
{
    // A zero extent is ignored and the former mapping stays, which keeps the divisions in
    // LogicalToDevice defined.
    if (windowX == 0 || windowY == 0)
        return;
    mWindowX = windowX;
    mWindowY = windowY;
    mViewportX = viewportX;
    mViewportY = viewportY;
    MappingChanged();
}

void PrintTarget::GetMapping(int32_t& windowX, int32_t& windowY, int32_t& viewportX, int32_t& viewportY) const
{
    windowX = mWindowX;
    windowY = mWindowY;
    viewportX = mViewportX;
    viewportY = mViewportY;
}

void PrintTarget::LogicalToDevice(int32_t& x, int32_t& y) const
{
    // Rounded to the nearest device pixel, as the platform's mapping does.
    x = int32_t(std::lround(double(x) * mViewportX / mWindowX));
    // With a window of 254 and a viewport of 1200, 5 becomes 23.62 and rounds to 24; halves round
    // away from zero.
    y = int32_t(std::lround(double(y) * mViewportY / mWindowY));
}

PrinterCaps CapsOfSettings(const PrintSettings& settings, int32_t dpi, const PrinterBorder& border)
{
    return CapsOfLayout(PageLayoutOfSettings(settings, border), dpi);
}

PrinterCaps CapsOfLayout(const QPageLayout& layout, int32_t dpi)
{
    // A sheet 1000 pixels wide with margins of 50 left and 30 right gives physWidth 1000, horzRes
    // 920 and offsetX 50.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    PrinterCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.physWidth = full.width();
    caps.physHeight = full.height();
    caps.horzRes = paint.width();
    caps.vertRes = paint.height();
    caps.offsetX = paint.left();
    caps.offsetY = paint.top();
    return caps;
}

} // namespace port::gui
