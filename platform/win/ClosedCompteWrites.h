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

// The version (length and last write of both files) in which this run last let go of an account's
// files, so that the next meeting of them (its opening, a command's events into it) knows them
// changed while the program did not look: put back from a backup, replaced by another program.
// Noted from the open files just before they close; never raises.
void NoteCompteFilesLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources);
// Whether this run left the account's files (open in `file` and `resources`) in another version.
bool CompteFilesChangedSinceLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources);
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
