#pragma once
// The one text of a command the files did not take whole: 49021 (nothing of it stored) or 49025
// (stored, finished at the next opening), or 49031/49032 naming the command the person ran by its
// menu's name when it has one; with why: the disk full, the file another program holds, the
// system's error number (naming the account or the group whose file refused it), or another
// program's change to a file. Said by the command journal's store and by the commands that write
// a whole file pair.

#include "foundation/Str255.h"

struct CPFileSpec;

// `why` a reason already worded; `stored`: the command is finished at the next opening.
Str255 NotStoredText(const Str255& why, bool stored);
// `code`: the system's error number (112 the disk full, 32 held) that `file` answered.
Str255 NotStoredText(const CPFileSpec& file, int32_t code, bool stored);
