#include "platform/win/ClosedCompteWrites.h"

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompte.h"
#include "port/sys/Files.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct FilesStamp {
    int64_t sizes[2] = {};
    int64_t modified[2] = {};
    bool operator==(const FilesStamp&) const = default;
};

bool StampOf(CPFileStream& file, CPFileStream& resources, FilesStamp& stamp)
{
    CPFileStream* files[2] = {&file, &resources};
    for (int i = 0; i < 2; ++i)
        if (port::GetOpenFileStamp(files[i]->GetOSHandle(), stamp.sizes[i], stamp.modified[i]) !=
            port::kErrorNone)
            return false;
    return true;
}

std::vector<std::pair<CPFileSpec, FilesStamp>>& FilesLeft()
{
    static std::vector<std::pair<CPFileSpec, FilesStamp>> left;
    return left;
}

} // namespace

void NoteCompteFilesLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources)
{
    try {
        auto& left = FilesLeft();
        std::erase_if(left, [&compte](const auto& entry) { return IsSameFile(entry.first, compte); });
        FilesStamp stamp;
        if (StampOf(file, resources, stamp))
            left.emplace_back(compte, stamp);
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the files' version could not be noted\n");
    }
}

bool CompteFilesChangedSinceLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources)
{
    try {
        for (const auto& [spec, stamp] : FilesLeft()) {
            if (!IsSameFile(spec, compte))
                continue;
            FilesStamp now;
            const bool changed = StampOf(file, resources, now) && !(now == stamp);
            if (changed)
                NoteCompteFilesPutBack();
            return changed;
        }
    } catch (...) {
    }
    return false;
}

void NoteCompteFilesPutBack()
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->NoteFilesPutBack();
}

ClosedCompteWrites::ClosedCompteWrites(const CPFileSpec& compte) : mSpec(compte)
{
    try {
        OpenCompteFilesSettled(compte, mCompteFile, mResourceFile);
        mChangedUnseen = CompteFilesChangedSinceLeft(compte, *mCompteFile, *mResourceFile);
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
    if (mCompteFile != nullptr && mResourceFile != nullptr)
        NoteCompteFilesLeft(mSpec, *mCompteFile, *mResourceFile);
    mResourceFile.reset();
    mCompteFile.reset();
    // Files changed while the program did not look (put back from a backup): what the group shows
    // of them is what they hold from now on, and a transfer whose other side they no longer hold
    // is said.
    if (!mChangedUnseen)
        return;
    try {
        if (CurrentGroupe != nullptr)
            CurrentGroupe->FollowCompteFiles(mSpec);
        TellLinksLeftAlone(mSpec);
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the group could not read the account's figures\n");
    }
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
