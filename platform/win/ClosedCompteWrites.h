#pragma once
// The files of a closed account that a command posts transfer events into: both held
// exclusively from the command's first event for it until the command is stored (a destination
// open elsewhere refuses with 32), a journal a kill left beside them settled first, and every
// write of its ".RSC" held in memory, where the command's later events read it, until the store
// puts it in place through the account's own journal with the rest of the command.

#include "foundation/CPFileSpec.h"
#include "platform/win/CompteCommandPart.h"

#include <memory>

class CPFileStream;
class CPHeldWritesStream;
class CPResourceStorage;
class CPStreamResourceStorage;
class VRLUserPreferences;

// The version (length and last write of both files) in which the program last let go of an
// account's files, so that the next meeting of them (its opening, a command's events into it, the
// group's next opening after a new start) knows them changed while the program did not look: put
// back from a backup, replaced by another program. Kept in this run's memory and in the current
// group's file (a record per account reference, written through the group's own writes). Noted
// from the open files just before they close; never raises.
void NoteCompteFilesLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources);
// The account's files are taken by the program (open, or written by a command into it closed):
// the group keeps no version of them until they are let go, so that a stop meanwhile leaves none
// that a backup put back could match. Never raises.
void NoteCompteFilesTaken(const CPFileSpec& compte);
// The version a closed account's files stand in now, as the one `groupe` knows (files met put back
// and said). Never raises.
void NoteClosedCompteFilesLeft(VRLUserPreferences& groupe, const CPFileSpec& compte);
// Whether a closed account's files stand in the version this run let go of them in, as `groupe`
// keeps it (a version it knows); false when they cannot be read. Never raises.
bool ClosedCompteFilesAsLeft(VRLUserPreferences& groupe, const CPFileSpec& compte);
// Whether the account's files (open in `file` and `resources`) are in another version than the one
// the program left them in (this run's memory, else the current group's record).
bool CompteFilesChangedSinceLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources);
// The same for a closed account of `groupe`, its files opened for reading; false when they cannot
// be read. Never raises.
bool ClosedCompteFilesChangedSinceLeft(VRLUserPreferences& groupe, const CPFileSpec& compte);
// What a new run of the program knows of the versions: what the groups keep (a test that starts
// the program again in its own process forgets this run's memory so).
void ForgetCompteFilesLeft();
// Files of an account found put back: noted in the current group
// (VRLUserPreferences::NoteFilesPutBack). Never raises.
void NoteCompteFilesPutBack();

class ClosedCompteWrites : public CompteCommandPart {
public:
    // Opens the account's two files (its ".CPT" spec), settles its journal, saying so as its
    // opening would, and refuses with 32 when a journal stays there that still decides for
    // others (a new one would take its place).
    explicit ClosedCompteWrites(const CPFileSpec& compte);
    ~ClosedCompteWrites() override;
    ClosedCompteWrites(const ClosedCompteWrites&) = delete;
    ClosedCompteWrites& operator=(const ClosedCompteWrites&) = delete;

    // The account's records, as the command has changed them so far.
    CPResourceStorage& Storage();
    // Its ".CPT" as it stands (a command writes none of it into a closed account).
    CPFileStream& CompteFile() { return *mCompteFile; }

    const CPFileSpec& PartFile() const override { return mSpec; }
    CompteJournal PendingJournal() const override;
    void WriteJournal(CompteJournal& journal) override;
    void PutInPlace(const CompteJournal& journal) override;
    void Stored() override;
    void Lost() override;
    CPFileStanding FilesStanding(CPFileSpec& file) const override;

private:
    CPFileSpec mSpec;
    std::unique_ptr<CPFileStream> mCompteFile;
    std::unique_ptr<CPFileStream> mResourceFile;
    std::unique_ptr<CPHeldWritesStream> mHeld;
    std::unique_ptr<CPStreamResourceStorage> mStorage;
    // The files were found changed since this run let go of them.
    bool mChangedUnseen = false;
};
