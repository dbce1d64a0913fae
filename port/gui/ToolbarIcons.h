#pragma once
// The program's own toolbar pictures, drawn once per command: a page, a folder, a disk, the
// clipboard commands, a printer, a magnifier; other commands get a plain marked button.

#include <QIcon>

#include <cstdint>

namespace port::gui {

QIcon ToolbarIcon(int32_t command);

} // namespace port::gui
