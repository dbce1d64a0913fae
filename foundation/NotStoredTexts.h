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

// Why `file` took no write, in words: the disk full, the file another program holds, a read-only
// file, a disk that failed the write, else the system's error number; naming the account (its
// ".CPT" or ".RSC"), the group (its ".GDC") or, for any other file, the file itself.
Str255 WriteFailureCause(const CPFileSpec& file, int32_t code);
// 49055: the file written whole or not at all that was not written, and why.
Str255 FileNotWrittenText(const CPFileSpec& file, int32_t code);
// Raises FileNotWrittenText as a worded failure: a file the person named (a print, an export)
// that the system refused with `code`.
[[noreturn]] void RaiseFileNotWritten(const CPFileSpec& file, int32_t code);
// A backup (the folder `folder`) that was not made, and why; nothing of it is left (49067).
[[noreturn]] void RaiseBackupNotMade(const CPFileSpec& folder, int32_t code);
// A backup refused before anything is written: an entry of its name is already there (49068).
[[noreturn]] void RaiseBackupExists(const CPFileSpec& folder);
// True for the system's error numbers of a write that WriteFailureCause says in words (the disk
// full, a file held, read-only, a disk that failed the write): the failure of a file, said by
// whoever writes that file.
bool IsWriteFailureCode(int32_t code);
// Inside a catch: the system's error number the caught failure carries, or 0 for a failure
// already worded (a message), silent, or not the system's, which goes on as it is.
int32_t CaughtWriteError();
// Inside a catch: raises the caught failure as the "not stored" text naming `file` and why; a
// failure already worded, or silent, goes on as it is.
[[noreturn]] void RaiseNotStored(const CPFileSpec& file, bool stored);
// Inside a catch, for a write outside any command that `file` refused: says the failure at once,
// as the "not stored" text naming the document and why (a failure already worded, as it is).
// Never raises: the stores of settings run from closing windows too.
// A text said is not said again (the same setting pane's other records, refused for the same
// cause) until a write outside a command is stored again: StoredAgain.
void SayNotStored(const CPFileSpec& file);
void StoredAgain();

// Notes whose window closes while the owner's file refuses their text. Inside the catch of the
// store: says it once per close, naming the note, the file and why. `keptOpen`: a close the
// person asked, refused, so the window stays open with its text and the next close tries again
// (49064); else a close that cannot wait (the document or the program closing) after a last try,
// and what was typed since the last store is not kept (49056). A failure already worded is said
// as it is.
void SayNoteNotStored(const CPFileSpec& file, const Str255& note, bool keptOpen);
// A note whose document could not be read again from its files (a command it refused): its
// window stays open with its text until the document opens again. `keptOpen`: its close is
// refused meanwhile (49065); else the group closes first (the program ends) and the text is not
// kept (49066).
void SayNoteAwaitingDocument(const CPFileSpec& file, const Str255& note, bool keptOpen);
