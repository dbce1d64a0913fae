#pragma once
// The one text of a command the files did not take whole: 49021 (nothing of it stored) or 49025
// (stored, finished at the next opening), or 49031/49032 naming the command the person ran by its
// menu's name when it has one; with why: the disk full, the file another program holds, the
// system's error number (naming the account or the group whose file refused it), or another
// program's change to a file. Said by the command journal's store and by the commands that write
// a whole file pair.

#include "foundation/Str255.h"

#include <cstdint>
#include <memory>

struct CPFileSpec;
class CPArray;
class CPResourceSet;
class CPResourceStorage;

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
// A write `file` refused (the system's error `code`) that stopped what the person asked, when no
// caller said it otherwise (49059): the cause names the file.
Str255 NotDoneText(const CPFileSpec& file, int32_t code);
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
// Inside a catch: true for a failure already worded (a message).
bool CaughtWorded();
// Inside a catch: raises the caught failure as the "not stored" text naming `file` and why; a
// failure already worded, or silent, goes on as it is.
[[noreturn]] void RaiseNotStored(const CPFileSpec& file, bool stored);
// A change written outside any command that `file` refused (the system's error `code`): 49060,
// or 49061 when its file keeps it to finish at the next opening; never names a command.
Str255 ChangeNotStoredText(const CPFileSpec& file, int32_t code, bool stored);
// Inside a catch: raises the caught failure as ChangeNotStoredText (a failure already worded, or
// silent, goes on as it is).
[[noreturn]] void RaiseChangeNotStored(const CPFileSpec& file);
class FileFailureWatch;
// The same for a making written under another name until whole: a failure a step worded in its
// own terms (naming the file as it is written) is raised by the first cause `watch` saw.
[[noreturn]] void RaiseNotStored(const CPFileSpec& file, bool stored, const FileFailureWatch& watch);
// What a write outside any command stores, for the words of its refusal: a change the person
// made (a presentation, a budget line, an objective) or the settings the program keeps as windows
// move and close and as documents close (the windows' places, columns and page setups, the
// modules' and the group's options), said as such (49062/49063), so that a close where the
// person changed nothing says no change of theirs was lost.
enum class OutsideStore : uint8_t { kChange, kSettings };
// Inside a catch, for a write outside any command that `file` refused: says the failure at once,
// as the change not stored (49060, or 49061 kept to finish at the next opening), naming the
// document and why, never a command (a failure already worded, as it is).
// Never raises: the stores of settings run from closing windows too.
// A text said is not said again (the same setting pane's other records, refused for the same
// cause) until a write outside a command is stored again: StoredAgain (a store that wrote
// something; one that had nothing to write changes nothing).
void SayNotStored(const CPFileSpec& file);
// The same for the settings a closing document stores (49062/49063).
void SayNotStored(const CPFileSpec& file, OutsideStore what);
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
// While one lives, the first error a file of the program answered (a failure of the system's,
// raised by the file stream, whoever then caught it): a making is whole only when none of its
// writes failed, and says that first cause even when a later step refuses in other words.
// Watches nest; each sees what is noted while it lives.
class FileFailureWatch {
public:
    FileFailureWatch();
    ~FileFailureWatch();
    FileFailureWatch(const FileFailureWatch&) = delete;
    FileFailureWatch& operator=(const FileFailureWatch&) = delete;
    int32_t First() const { return mFirst; }
    // The file that answered it; none before.
    const CPFileSpec* FirstFile() const { return mFile.get(); }

private:
    friend void NoteFileFailure(int32_t code, const CPFileSpec& file);
    int32_t mFirst = 0;
    std::unique_ptr<CPFileSpec> mFile;
};
// Called by the file stream for each failure it raises.
void NoteFileFailure(int32_t code, const CPFileSpec& file);
// The first failure the innermost live watch that saw one saw; 0 for none.
int32_t FirstFileFailureSeen();
// Inside a catch, for a failure that left an event outside any command (a view's click, key, drag
// or drop): a write the system refused is said as the change not stored (49060, or 49061 kept to
// finish at the next opening), naming the file that refused it (the failure's own, or the first
// `watch` saw with its code) and why. False, nothing said, for any other failure.
bool SayChangeNotStored(const FileFailureWatch& watch);

// A new account or group whose making its files refused (its files already removed).
// 49057/49058: the account or the group (by `file`'s type) that was not made, and why.
Str255 NotMadeText(const CPFileSpec& file, int32_t code);
// Inside a catch: raises the caught failure as NotMadeText, with the first failure `watch` saw
// when the caught one is worded otherwise; a silent failure (code 0, none seen) goes on as it is.
[[noreturn]] void RaiseNotMade(const CPFileSpec& file, const FileFailureWatch& watch);

// A write outside any command into a set of a document's files (a window's place, a list's
// columns, a page setup): `store` raises what the files refused. Stored (StoredAgain), or said
// at once through the document whose storage the set writes (naming what, its file and why, once
// per burst: SayNotStored), and false answered; what the person changed stays on the screen and
// is written again at the next store.
bool StoreOutsideCommand(CPResourceSet& set, OutsideStore what, void (*store)(void* context), void* context);
template <class Store> bool StoreOutsideCommand(CPResourceSet& set, OutsideStore what, Store store)
{
    return StoreOutsideCommand(set, what, [](void* context) { (*static_cast<Store*>(context))(); }, &store);
}
// A list's columns written so (part of the window's layout): refused, it is said and raised as
// the silent CPException 0, so that the caller keeps it as not yet stored.
void StoreArrayOutsideCommand(CPResourceSet& set, int16_t id, const CPArray& array);
// Who says a refused write of a storage's sets: the container that knows the documents installs
// it. Called inside the catch; without one, or for a storage no document owns, it is logged.
using NotStoredSayer = bool (*)(const CPResourceStorage& storage);
void SetNotStoredSayer(NotStoredSayer sayer);
