#pragma once
// Page settings as Qt's page layout: the platform paper id (or a custom size in tenths of a
// millimetre), the orientation, no margins. Unknown papers read as A4.

#include "port/gui/PrintTarget.h"

#include <QPageLayout>

namespace port::gui {

QPageLayout PageLayoutOfSettings(const PrintSettings& settings);

} // namespace port::gui
