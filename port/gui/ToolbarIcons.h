#pragma once
// The program's own toolbar pictures, drawn once per command: a page, a folder, a disk, the
// clipboard commands, a printer, a magnifier, the group's reports, the account's windows, the
// register's operations, notes and attachments, report periods; other commands get a plain
// button. The program's icon is drawn here too.

#include <QIcon>

#include <cstdint>

namespace port::gui {

QIcon ToolbarIcon(int32_t command);
// Whether the command has a picture of its own (else a plain button).
bool HasToolbarPicture(int32_t command);
// The program's own icon, for its windows.
QIcon ProgramIcon();

} // namespace port::gui
