#include "foundation/NotStoredTexts.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileChangedBehind.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kNotStoredList = 490;
constexpr int16_t kTextCommandNotStored = 21;       // 49021 "La commande n'a pas été enregistrée : ^1…"
constexpr int16_t kTextCommandLeftStored = 25;      // 49025 "La commande est enregistrée… : ^1…"
constexpr int16_t kTextNamedCommandNotStored = 31;  // 49031 "La commande « ^2 » n'a pas été enregistrée : ^1…"
constexpr int16_t kTextNamedCommandLeftStored = 32; // 49032 "La commande « ^2 » est enregistrée… : ^1…"
constexpr int16_t kTextFileNotWritten = 55;         // 49055 "Rien n'a été écrit : ^1. …"
constexpr int16_t kTextNotDone = 59;                // 49059 "Ce qui était demandé n'a pas pu… : ^1."
constexpr int16_t kTextChangeNotStored = 60;        // 49060 "La modification n'a pas été enregistrée : ^1."
constexpr int16_t kTextChangeLeftStored = 61;       // 49061 "La modification est gardée, mais… : ^1. …"
constexpr int16_t kTextSettingsNotStored = 62;      // 49062 "Les réglages … n'ont pas été enregistrés : ^1."
constexpr int16_t kTextSettingsLeftStored = 63;     // 49063 "Les réglages … sont gardés, mais… : ^1. …"
constexpr int16_t kTextCompteNotMade = 57;          // 49057 "Le compte « ^2 » n'a pas été créé : ^1. …"
constexpr int16_t kTextGroupeNotMade = 58;          // 49058 "Le groupe de comptes « ^2 » n'a pas été créé : ^1. …"
constexpr int16_t kTextBackupNotMade = 67;          // 49067 "La sauvegarde n'a pas été faite : ^1. …"
constexpr int16_t kTextBackupExists = 68;           // 49068 "La sauvegarde « ^1 » n'a pas été faite : … existe déjà"
constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kCompteResourceType = FourCharLo(".RSC");

enum class FileKind : uint8_t { kCompte, kGroupe, kOther };

FileKind KindOf(const CPFileSpec& file)
{
    const FourCharCode type = CPFileStream(file).GetFileType(true);
    if (type == kCompteResourceType) {
        // The records file beside a group's file is the group's, beside an account's the account's.
        CPFileSpec group = file;
        group.type = kGroupeFileType;
        return CPFileStream(group).Exists() ? FileKind::kGroupe : FileKind::kCompte;
    }
    return type == kGroupeFileType   ? FileKind::kGroupe
           : type == kCompteFileType ? FileKind::kCompte
                                     : FileKind::kOther;
}
// The codes said in words, then the cause of any other code (naming its number), per kind of file.
constexpr uint32_t kCauseCodes[] = {port::kErrorDiskFull, port::kErrorSharingViolation, port::kErrorAccessDenied,
                                    port::kErrorIoDevice, port::kErrorInvalidOwner};
constexpr int16_t kCauses[3][std::size(kCauseCodes) + 1] = {
    // 49022 full, 49023 held, 49046 read-only, 49047 device, 49076 another's owner, 49024 number
    {22, 23, 46, 47, 76, 24},
    {34, 35, 48, 49, 77, 36}, // the same for the group's file ("le groupe de comptes « ^1 »…")
    {50, 51, 52, 53, 78, 54}, // any other file ("le fichier « ^1 »…")
};

} // namespace

Str255 NotStoredText(const Str255& why, bool stored)
{
    const Str255 command = CPNamedCommand::Current();
    const bool named = command.GetLength() > 0;
    Str255 message = Str255::FromStringTable(
        kNotStoredList, stored ? (named ? kTextNamedCommandLeftStored : kTextCommandLeftStored)
                               : (named ? kTextNamedCommandNotStored : kTextCommandNotStored));
    ReplacePlaceholder(message.GetPtr(), 1, why.GetPtr());
    if (named)
        ReplacePlaceholder(message.GetPtr(), 2, command.GetPtr());
    return message;
}

Str255 WriteFailureCause(const CPFileSpec& file, int32_t code)
{
    const FileKind kind = KindOf(file);
    int16_t reason = kCauses[size_t(kind)][std::size(kCauseCodes)];
    for (size_t n = 0; n < std::size(kCauseCodes); ++n)
        if (uint32_t(code) == kCauseCodes[n])
            reason = kCauses[size_t(kind)][n];
    Str255 why = Str255::FromStringTable(kNotStoredList, reason);
    // An account or a group by its name; any other file by its whole name, extension included.
    uint8_t name[kPStringMax + 1];
    CPFileSpec named = file;
    named.folder[0] = 0;
    ReplacePlaceholder(why.GetPtr(), 1, kind == FileKind::kOther ? FileSpecToPath(named, name) : file.name);
    const Str255 number = Str255::FromUtf8(std::to_string(code));
    ReplacePlaceholder(why.GetPtr(), 2, number.GetPtr());
    return why;
}

Str255 NotStoredText(const CPFileSpec& file, int32_t code, bool stored)
{
    return NotStoredText(WriteFailureCause(file, code), stored);
}

Str255 FileNotWrittenText(const CPFileSpec& file, int32_t code)
{
    // The cause names the file once.
    Str255 message = Str255::FromStringTable(kNotStoredList, kTextFileNotWritten);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
    return message;
}

Str255 NotDoneText(const CPFileSpec& file, int32_t code)
{
    Str255 message = Str255::FromStringTable(kNotStoredList, kTextNotDone);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
    return message;
}

void RaiseBackupNotMade(const CPFileSpec& folder, int32_t code)
{
    // The folder by the name the person gave it, as a file of no document.
    CPFileSpec named = folder;
    named.type = 0;
    Str255 message = Str255::FromStringTable(kNotStoredList, kTextBackupNotMade);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(named, code).GetPtr());
    throw CPException(message.GetPtr());
}

void RaiseBackupExists(const CPFileSpec& folder)
{
    Str255 message = Str255::FromStringTable(kNotStoredList, kTextBackupExists);
    ReplacePlaceholder(message.GetPtr(), 1, folder.name);
    throw CPException(message.GetPtr());
}

bool IsWriteFailureCode(int32_t code)
{
    return std::find(std::begin(kCauseCodes), std::end(kCauseCodes), uint32_t(code)) != std::end(kCauseCodes);
}

int32_t CaughtWriteError()
{
    try {
        throw;
    } catch (const CPException& failure) {
        return failure.GetCode() == kExceptionMessage ? 0 : failure.GetCode();
    } catch (const CPErrorCode& failure) {
        return failure.code;
    } catch (...) {
        return 0;
    }
}

Str255 ChangeNotStoredText(const CPFileSpec& file, int32_t code, bool stored)
{
    // No command ran: the text names the change, where and why, never a command.
    Str255 message = Str255::FromStringTable(kNotStoredList, stored ? kTextChangeLeftStored : kTextChangeNotStored);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
    return message;
}

namespace {

Str255 SettingsNotStoredText(const CPFileSpec& file, int32_t code, bool stored)
{
    Str255 message = Str255::FromStringTable(kNotStoredList, stored ? kTextSettingsLeftStored : kTextSettingsNotStored);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
    return message;
}

} // namespace

void RaiseChangeNotStored(const CPFileSpec& file)
{
    const int32_t code = CaughtWriteError();
    if (code == 0)
        throw;
    throw CPException(ChangeNotStoredText(file, code, false).GetPtr());
}

void RaiseNotStored(const CPFileSpec& file, bool stored)
{
    const int32_t code = CaughtWriteError();
    if (code == 0)
        throw;
    throw CPException(NotStoredText(file, code, stored).GetPtr());
}

bool CaughtWorded()
{
    try {
        throw;
    } catch (const CPException& failure) {
        return failure.GetCode() == kExceptionMessage;
    } catch (...) {
        return false;
    }
}

void RaiseNotStored(const CPFileSpec& file, bool stored, const FileFailureWatch& watch)
{
    int32_t code = CaughtWriteError();
    if (code == 0 && CaughtWorded())
        code = watch.First();
    if (code == 0)
        throw;
    throw CPException(NotStoredText(file, code, stored).GetPtr());
}

namespace {

// A storage kept the refused change to finish at the next opening: said as stored (49025).
bool gSayingLeftStored = false;
// What the refused write outside a command stored.
OutsideStore gSayingWhat = OutsideStore::kChange;

// The last "not stored" text said since a write outside a command was last stored.
std::string& LastNotStoredSaid()
{
    static std::string said;
    return said;
}

// The files' write points met at the last refusal, said or not said again.
uint64_t gWritePointsAtRefusal = 0;

void SayOnce(const Str255& text)
{
    gWritePointsAtRefusal = CPFileStream::WritePoints();
    if (LastNotStoredSaid() == text.View())
        return;
    LastNotStoredSaid() = std::string(text.View());
    ShowAlert(text);
}

} // namespace

void RaiseFileNotWritten(const CPFileSpec& file, int32_t code)
{
    throw CPException(FileNotWrittenText(file, code).GetPtr());
}

void StoredAgain()
{
    // A store that had nothing to write is no sign that the disk takes writes again: the refusal
    // said is not said again by the next refused store (a window's closing stores several).
    if (CPFileStream::WritePoints() != gWritePointsAtRefusal)
        LastNotStoredSaid().clear();
}

void SayNotStored(const CPFileSpec& file, OutsideStore what)
{
    const OutsideStore before = std::exchange(gSayingWhat, what);
    SayNotStored(file);
    gSayingWhat = before;
}

void SayNotStored(const CPFileSpec& file)
{
    try {
        try {
            throw;
        } catch (const CPException& failure) {
            if (failure.GetCode() == kExceptionMessage) {
                SayOnce(Str255(failure.GetMessage()));
                return;
            }
        } catch (...) {
        }
        if (const int32_t code = CaughtWriteError())
            SayOnce(gSayingWhat == OutsideStore::kSettings ? SettingsNotStoredText(file, code, gSayingLeftStored)
                                                               : ChangeNotStoredText(file, code, gSayingLeftStored));
    } catch (...) {
        std::fprintf(stderr, "Virelle: a write that failed could not be said\n");
    }
}

// Notes closed while their file refuses them.

namespace {

constexpr int16_t kTextNoteNotKept = 56;   // 49056 "La note « ^2 » n'est pas enregistrée à la fermeture : ^1. …"
constexpr int16_t kTextNoteKeptOpen = 64;  // 49064 "La note « ^2 » n'est pas enregistrée : ^1. Elle reste ouverte …"
constexpr int16_t kTextNoteAwaiting = 65;  // 49065 "… le compte « ^1 » n'a pas pu être relu … reste ouverte …"
constexpr int16_t kTextNoteAwaitingLost = 66; // 49066 "La note « ^2 » n'est pas gardée : le compte « ^1 » …"

} // namespace

void SayNoteNotStored(const CPFileSpec& file, const Str255& note, bool keptOpen)
{
    try {
        const int32_t code = CaughtWriteError();
        if (code == 0) {
            try {
                throw;
            } catch (const CPFileChangedBehind& behind) {
                Str255 message =
                    Str255::FromStringTable(kNotStoredList, keptOpen ? kTextNoteKeptOpen : kTextNoteNotKept);
                ReplacePlaceholder(message.GetPtr(), 1, behind.Cause().GetPtr());
                ReplacePlaceholder(message.GetPtr(), 2, note.GetPtr());
                ShowAlert(message);
            } catch (const CPException& failure) {
                if (failure.GetCode() == kExceptionMessage)
                    ShowAlert(Str255(failure.GetMessage()));
            } catch (...) {
            }
            return;
        }
        Str255 message = Str255::FromStringTable(kNotStoredList, keptOpen ? kTextNoteKeptOpen : kTextNoteNotKept);
        ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, note.GetPtr());
        ShowAlert(message);
    } catch (...) {
        std::fprintf(stderr, "Virelle: a note that could not be stored could not be said\n");
    }
}

void SayNoteAwaitingDocument(const CPFileSpec& file, const Str255& note, bool keptOpen)
{
    Str255 message = Str255::FromStringTable(kNotStoredList, keptOpen ? kTextNoteAwaiting : kTextNoteAwaitingLost);
    ReplacePlaceholder(message.GetPtr(), 1, file.name);
    ReplacePlaceholder(message.GetPtr(), 2, note.GetPtr());
    ShowAlert(message);
}

// The makings of a new account or group.

Str255 NotMadeText(const CPFileSpec& file, int32_t code)
{
    const FileKind kind = KindOf(file);
    if (kind == FileKind::kOther)
        return FileNotWrittenText(file, code);
    Str255 message =
        Str255::FromStringTable(kNotStoredList, kind == FileKind::kGroupe ? kTextGroupeNotMade : kTextCompteNotMade);
    ReplacePlaceholder(message.GetPtr(), 1, WriteFailureCause(file, code).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, file.name);
    return message;
}

void RaiseNotMade(const CPFileSpec& file, const FileFailureWatch& watch)
{
    int32_t code = CaughtWriteError();
    if (code == 0)
        code = watch.First();
    if (code == 0)
        throw;
    throw CPException(NotMadeText(file, code).GetPtr());
}

namespace {

std::vector<FileFailureWatch*>& LiveWatches()
{
    static std::vector<FileFailureWatch*> watches;
    return watches;
}

} // namespace

FileFailureWatch::FileFailureWatch()
{
    LiveWatches().push_back(this);
}

FileFailureWatch::~FileFailureWatch()
{
    auto& watches = LiveWatches();
    watches.erase(std::find(watches.begin(), watches.end(), this));
}

void NoteFileFailure(int32_t code, const CPFileSpec& file)
{
    for (FileFailureWatch* watch : LiveWatches())
        if (watch->mFirst == 0) {
            watch->mFirst = code;
            watch->mFile = std::make_unique<CPFileSpec>(file);
        }
}

int32_t FirstFileFailureSeen()
{
    const auto& watches = LiveWatches();
    for (auto watch = watches.rbegin(); watch != watches.rend(); ++watch)
        if ((*watch)->First() != 0)
            return (*watch)->First();
    return 0;
}

// Writes outside any command into a document's sets.

namespace {

NotStoredSayer gNotStoredSayer = nullptr;

// Inside a catch: whether the storage kept the change to finish it at its next opening (its file
// took the change's journal but not its place).
bool KeptForNextOpening()
{
    try {
        throw;
    } catch (const CPChangeKept&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void SetNotStoredSayer(NotStoredSayer sayer)
{
    gNotStoredSayer = sayer;
}

bool SayChangeNotStored(const FileFailureWatch& watch)
{
    try {
        const CPFileSpec* file = nullptr;
        int32_t code = 0;
        try {
            throw;
        } catch (const CPFileFailure& failure) {
            file = &failure.File();
            code = failure.GetCode();
        } catch (...) {
            // A storage that words the refusal in its own terms carries the cause its file answered.
            code = CaughtWriteError();
            if (code == 0 && CaughtWorded())
                code = watch.First();
            if (code == watch.First())
                file = watch.FirstFile();
        }
        if (file == nullptr || !IsWriteFailureCode(code))
            return false;
        ShowAlert(ChangeNotStoredText(*file, code, KeptForNextOpening()));
        return true;
    } catch (...) {
        std::fprintf(stderr, "Virelle: a write that failed could not be said\n");
        return true;
    }
}

bool StoreOutsideCommand(CPResourceSet& set, OutsideStore what, void (*store)(void* context), void* context)
{
    const OwnWritesStamp stamp;
    const FileFailureWatch watch;
    try {
        store(context);
        StoredAgain();
        return true;
    } catch (...) {
        bool said = false;
        try {
            // A storage that words the failure its file answered in its own terms (a change
            // left to finish) is said by that first cause.
            // Kept to finish at the next opening only when a write of this store failed (a later
            // change refused while such a change waits writes nothing).
            const bool kept = watch.First() != 0 && KeptForNextOpening();
            const int32_t seen = CaughtWriteError() == 0 ? watch.First() : 0;
            try {
                if (seen != 0)
                    throw CPErrorCode{seen};
                throw;
            } catch (...) {
                gSayingLeftStored = kept;
                gSayingWhat = what;
                said = gNotStoredSayer != nullptr && gNotStoredSayer(set.GetStorage());
                gSayingLeftStored = false;
                gSayingWhat = OutsideStore::kChange;
            }
        } catch (...) {
        }
        if (!said)
            std::fprintf(stderr, "Virelle: a setting outside a command could not be stored\n");
        return false;
    }
}

void StoreArrayOutsideCommand(CPResourceSet& set, int16_t id, const CPArray& array)
{
    if (!StoreOutsideCommand(set, OutsideStore::kSettings, [&] { set.WriteArrayOrRaise(id, Str255(), array); }))
        throw CPException(0);
}
