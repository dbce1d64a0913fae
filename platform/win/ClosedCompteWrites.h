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
};
