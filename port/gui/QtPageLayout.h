#pragma once
// Page settings as Qt's page layout: the platform paper id (or a custom size in tenths of a
// millimetre), the orientation, and the margins asked, each at least the printer's border (in
// points), so that the printer takes the layout whole. Unknown papers read as A4.

#include "port/gui/PrintTarget.h"

#include <QPageLayout>

class QPrinter;

namespace port::gui {

QPageLayout PageLayoutOfSettings(const PrintSettings& settings, const PrinterBorder& border = {});
QPageSize PageSizeOfSettings(const PrintSettings& settings);
// The measures of a page of that layout at `dpi`: its paint rectangle within the whole sheet.
PrinterCaps CapsOfLayout(const QPageLayout& layout, int32_t dpi);

} // namespace port::gui

namespace port::gui {

// The printer's unprintable border for the settings' paper and orientation, in points.
PrinterBorder BorderOfPrinter(QPrinter& device, const PrintSettings& settings);

} // namespace port::gui
