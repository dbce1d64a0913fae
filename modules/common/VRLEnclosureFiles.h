#pragma once
// Attached files handed to the desktop to open: the register's, the detail windows' and the
// downloaded statements' "Ouvrir la pièce jointe" share this one check.

struct CPFileSpec;

// Whether a file may be handed to the desktop to open: programs, scripts and desktop launchers
// are refused, so that an attached file never runs code.
bool IsSafeToOpen(const CPFileSpec& file);
// Opens an attached file with the desktop, or shows alert 35398 for a file that would run.
bool OpenEnclosureFile(const CPFileSpec& file);
