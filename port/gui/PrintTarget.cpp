#include "port/gui/PrintTarget.h"

#include "port/gui/QtPageLayout.h"

#include <QPageLayout>
#include <QRect>

#include <cmath>

namespace port::gui {

void PrintTarget::SetMapping(int32_t windowX, int32_t windowY, int32_t viewportX, int32_t viewportY)
{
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
    y = int32_t(std::lround(double(y) * mViewportY / mWindowY));
}

PrinterCaps CapsOfSettings(const PrintSettings& settings, int32_t dpi)
{
    const QPageLayout layout = PageLayoutOfSettings(settings);
    const QRect full = layout.fullRectPixels(dpi);
    PrinterCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.horzRes = caps.physWidth = full.width();
    caps.vertRes = caps.physHeight = full.height();
    return caps;
}

} // namespace port::gui
