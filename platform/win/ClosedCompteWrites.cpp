#include "platform/win/ClosedCompteWrites.h"

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompte.h"
#include "port/sys/Files.h"

ClosedCompteWrites::ClosedCompteWrites(const CPFileSpec& compte) : mSpec(compte)
{
    try {
        OpenCompteFilesSettled(compte, mCompteFile, mResourceFile);
        CompteJournal waiting;
        if (ReadCompteJournal(compte, waiting))
            throw CPException(int32_t(port::kErrorSharingViolation), kErrorTextList, kTextFileError);
    } catch (const CPException& error) {
        // The command stops here, none of it stored: said naming this account and why.
        if (error.GetCode() == 0)
            throw;
        throw CommandNotStoredProblem(compte, error, false);
    }
    mHeld = std::make_unique<CPHeldWritesStream>(*mResourceFile, [] { return true; });
    mHeld->Hold();
    mStorage = std::make_unique<CPStreamResourceStorage>(*mHeld, CPResourceOpening::kExisting);
}

ClosedCompteWrites::~ClosedCompteWrites()
{
    mStorage.reset();
    mHeld.reset();
}

CPResourceStorage& ClosedCompteWrites::Storage()
{
    return *mStorage;
}

CompteJournal ClosedCompteWrites::PendingJournal() const
{
    CompteJournal journal;
    journal.length = -1;
    TakeHeldResourceWrites(*mHeld, journal);
    return journal;
}

void ClosedCompteWrites::WriteJournal(CompteJournal& journal)
{
    WriteCompteJournal(mSpec, journal, *mCompteFile, mResourceFile.get());
}

void ClosedCompteWrites::PutInPlace(const CompteJournal& journal)
{
    ApplyCompteJournal(*mCompteFile, mResourceFile.get(), journal);
}

void ClosedCompteWrites::Stored()
{
    mHeld->Release();
    mHeld->Hold();
}

void ClosedCompteWrites::Lost()
{
    mHeld->Refuse();
}

CPFileStanding ClosedCompteWrites::FilesStanding(CPFileSpec& file) const
{
    return PairStanding(mCompteFile.get(), mResourceFile.get(), file);
}
