#pragma once
// The one text of a command the files did not take whole: 49021 (nothing of it stored) or 49025
// (stored, finished at the next opening), with why: the disk full, the file another program
// holds, or the system's error number, naming the account or file that refused it. Said by the
// command journal's store and by the commands that write a whole file pair.

#include "foundation/Str255.h"

struct CPFileSpec;

// `code`: the system's error number (112 the disk full, 32 held); `stored`: the command is
// finished at `file`'s next opening.
Str255 NotStoredText(const CPFileSpec& file, int32_t code, bool stored);
