// The writes of one command over the account files: held from the command's first write of each
// account (its ".CPT" and its ".RSC") and from its first event into each closed account, stored
// at its end through the command journal (CompteCommandJournal.h).

#include "platform/win/VRLWinCompte.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileChangedBehind.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/CompteCommandJournal.h"
#include "port/sys/Draws.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// The program's command in progress: the depth of its scopes, the errors already on their way
// when it began, the accounts it wrote and the closed accounts it posted events into.
int sCommandDepth = 0;
int sUnwindingAtBegin = 0;
// Told of each open account whose memory a dropped command left ahead of its files.
VRLWinCompte::BehindFilesHandler sBehindFiles = nullptr;
std::vector<CompteCommandPart*>& Participants()
{
    static std::vector<CompteCommandPart*> participants;
    return participants;
}
std::vector<std::unique_ptr<ClosedCompteWrites>>& ClosedParts()
{
    static std::vector<std::unique_ptr<ClosedCompteWrites>> parts;
    return parts;
}

uint64_t NewCommandNumber()
{
    uint64_t number = 0;
    while (number == 0)
        number = port::DrawNumber();
    return number;
}

// A command whose journals' writing failed, from the one at `firstWritten` on (that one perhaps
// half written): every journal goes, the lead's first, as it decides, so that nothing tells of a
// command that was not stored. False when the lead's stays whole (its bytes in, its removal
// refused): the command is stored. A journal of it that stays otherwise is dropped by its opening
// as the refusal said, without speaking of a stop of the program.
bool TakeBackJournals(const std::vector<CompteCommandPart*>& accounts, size_t firstWritten, uint64_t command)
{
    for (size_t i = firstWritten; i < accounts.size(); ++i) {
        const CPFileSpec& file = accounts[i]->PartFile();
        if (RemoveCompteJournal(file))
            continue;
        CompteJournal left;
        if (i == 0 && ReadCompteJournal(file, left) && left.lead && left.command == command)
            return false;
        NoteCompteJournalLeft(file, command, CompteJournalLeft::kRefused);
    }
    return true;
}

} // namespace

bool VRLWinCompte::CommandInProgress()
{
    return sCommandDepth > 0;
}

namespace {

uint64_t sCommandsBegun = 0;

} // namespace

uint64_t VRLWinCompte::CommandInProgressNumber()
{
    return sCommandDepth > 0 ? sCommandsBegun : 0;
}

namespace {

bool sWritesOnlyInCommands = false;
int sWritesRefused = 0;

} // namespace

void VRLWinCompte::SetWritesOnlyInCommands(bool refuse)
{
    sWritesOnlyInCommands = refuse;
    sWritesRefused = 0;
}

int VRLWinCompte::WritesRefusedOutsideCommands()
{
    return sWritesRefused;
}

void VRLWinCompte::RefuseWriteOutsideCommand()
{
    if (!sWritesOnlyInCommands || CommandInProgress() || !mOpened || mNoCommand || !mHeaderOnDisk)
        return;
    ++sWritesRefused;
    Str255 name;
    std::fprintf(stderr, "VRLWinCompte: a write into %s outside every command\n",
                 GetFileName(name).ToUtf8().c_str());
    throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
}

void VRLWinCompte::JoinCommand(CompteCommandPart* part)
{
    Participants().push_back(part);
}

void VRLWinCompte::BeginCommand()
{
    if (sCommandDepth == 0)
        TryWaitingStore();
    BeginProgramCommand();
}

void VRLWinCompte::TryWaitingStore()
{
    if (!mWaitingStore)
        return;
    try {
        // The files as the opening found them with the command's writes put in: what memory shows.
        SettleCompteJournal(mSpec, *mCompteStream, *mResourceStream);
    } catch (...) {
        return;
    }
    mCompteHeld->Release();
    mResourceHeld->Release();
    mResourceHeld->Accept();
    mWaitingStore = false;
    mCommandLost = false;
}

CPException VRLWinCompte::WaitingStoreProblem() const
{
    Str255 why = Str255::FromStringTable(kWinCompteFilesList, kTextWaitingStoreFull);
    ReplacePlaceholder(why.GetPtr(), 1, Str255(mSpec.name).GetPtr());
    if (mWaitingCause != int32_t(port::kErrorDiskFull))
        why = WriteFailureCause(mSpec, mWaitingCause);
    return CPException(NotStoredText(why, false).GetPtr());
}

void VRLWinCompte::EndCommand()
{
    EndProgramCommand();
}

void VRLWinCompte::BeginProgramCommand()
{
    if (sCommandDepth++ == 0) {
        sUnwindingAtBegin = std::uncaught_exceptions();
        ++sCommandsBegun;
    }
}

void VRLWinCompte::SetBehindFilesHandler(BehindFilesHandler handler)
{
    sBehindFiles = handler;
}

void VRLWinCompte::TellBehindFiles(const CPFileSpec& document)
{
    if (sBehindFiles != nullptr)
        sBehindFiles(document);
}

bool VRLWinCompte::JoinCommandInProgress(CompteCommandPart& part)
{
    if (!CommandInProgress())
        return false;
    JoinCommand(&part);
    return true;
}

void VRLWinCompte::StorePartAlone(CompteCommandPart& part)
{
    auto& participants = Participants();
    CompteCommandPart* const self = &part;
    participants.erase(std::remove(participants.begin(), participants.end(), self), participants.end());
    StoreCommand({self});
}

void VRLWinCompte::EndProgramCommand()
{
    if (sCommandDepth == 0 || --sCommandDepth > 0)
        return;
    std::vector<CompteCommandPart*> participants;
    participants.swap(Participants());
    // Closed once the command is stored (or failed).
    std::vector<std::unique_ptr<ClosedCompteWrites>> closed;
    closed.swap(ClosedParts());
    // Called as a scope ends, perhaps while an error unwinds: nothing escapes.
    try {
        // An error that stopped the command on its way (an account's file another program holds,
        // a refused change) leaves it unfinished: none of it is stored, and the error goes on to
        // the caller, who shows it.
        if (std::uncaught_exceptions() > sUnwindingAtBegin) {
            DropCommand(participants);
            return;
        }
        try {
            StoreCommand(participants);
        } catch (const CPException& error) {
            ReportException(error);
        }
    } catch (...) {
        std::fprintf(stderr, "VRLWinCompte: a command could not be stored\n");
    }
}

void VRLWinCompte::DropCommand(const std::vector<CompteCommandPart*>& participants)
{
    for (CompteCommandPart* part : participants) {
        CompteJournal journal = part->PendingJournal();
        if (journal.HasWrites())
            part->Lost();
        else
            part->Stored();
    }
}

void VRLWinCompte::LeaveCommand()
{
    mNoCommand = true;
    if (!mInCommand)
        return;
    StorePartAlone(*this);
}

ClosedCompteWrites* VRLWinCompte::HeldClosedCompte(const CPFileSpec& file)
{
    for (const auto& part : ClosedParts())
        if (IsSameFile(part->PartFile(), file))
            return part.get();
    return nullptr;
}

CPResourceStorage& VRLWinCompte::ClosedCompteStorage(const CPFileSpec& file)
{
    if (ClosedCompteWrites* held = HeldClosedCompte(file))
        return held->Storage();
    auto part = std::make_unique<ClosedCompteWrites>(file);
    ClosedCompteWrites& made = *part;
    ClosedParts().push_back(std::move(part));
    JoinCommand(&made);
    return made.Storage();
}

void VRLWinCompte::StoreClosedPartOf(const CPFileSpec& file)
{
    auto& parts = ClosedParts();
    const auto found = std::find_if(parts.begin(), parts.end(), [&file](const auto& part) {
        return IsSameFile(part->PartFile(), file);
    });
    if (found == parts.end())
        return;
    std::unique_ptr<ClosedCompteWrites> part = std::move(*found);
    parts.erase(found);
    auto& participants = Participants();
    participants.erase(std::remove(participants.begin(), participants.end(), part.get()), participants.end());
    StoreCommand({part.get()});
}

void VRLWinCompte::NoteDeferredWrite(int32_t position, const void* bytes, int32_t size)
{
    const int32_t first = mArea.GetFirstPosition();
    if (position >= first) {
        // Area blocks: their bytes are taken from memory at the store; the appended ones need no
        // note.
        const int32_t end = std::min(position + size, mCommittedEnd);
        for (int32_t block = first + (position - first) / kStoredBlockSize * kStoredBlockSize; block < end;
             block += kStoredBlockSize)
            mDirtyBlocks.push_back(block);
        return;
    }
    // Before the working area (the history part): the bytes themselves.
    const auto* data = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> copy(data, data + size);
    for (auto& [at, held] : mPendingOther) {
        if (at == position && held.size() == copy.size()) {
            held = std::move(copy);
            return;
        }
    }
    mPendingOther.emplace_back(position, std::move(copy));
}

CompteJournal VRLWinCompte::PendingJournal() const
{
    CompteJournal journal;
    journal.length = mArea.GetEndPosition();
    if (mHeaderPending) {
        int32_t firstDiff = 0;
        while (firstDiff < kCompteHeaderBlockSize && mPendingHeader[firstDiff] == mLastHeaderBlock[firstDiff])
            ++firstDiff;
        if (firstDiff < kCompteHeaderBlockSize) {
            int32_t last = kCompteHeaderBlockSize;
            while (mPendingHeader[last - 1] == mLastHeaderBlock[last - 1])
                --last;
            journal.writes.push_back(
                {firstDiff, std::vector<uint8_t>(mPendingHeader + firstDiff, mPendingHeader + last)});
        }
    }
    for (const auto& [at, bytes] : mPendingOther)
        journal.writes.push_back({at, bytes});
    const int32_t first = mArea.GetFirstPosition();
    const uint8_t* data = mArea.GetData();
    std::vector<int32_t> blocks = mDirtyBlocks;
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    // Only blocks the area still holds (the copy maker may move its start).
    std::erase_if(blocks,
                  [this, first](int32_t block) { return block < first || !mArea.HoldsBlockAt(block); });
    // Runs of neighbouring blocks go as one write.
    for (size_t i = 0; i < blocks.size();) {
        size_t j = i + 1;
        while (j < blocks.size() && blocks[j] == blocks[j - 1] + kStoredBlockSize)
            ++j;
        const int32_t start = blocks[i];
        const int32_t end = std::min(blocks[j - 1] + kStoredBlockSize, mArea.GetEndPosition());
        if (end > start)
            journal.writes.push_back(
                {start, std::vector<uint8_t>(data + (start - first), data + (end - first))});
        i = j;
    }
    if (mArea.GetEndPosition() > mCommittedEnd)
        journal.writes.push_back(
            {mCommittedEnd,
             std::vector<uint8_t>(data + (mCommittedEnd - first), data + (mArea.GetEndPosition() - first))});
    // The file keeps its length when the command adds nothing to it.
    if (journal.length == mCommittedEnd)
        journal.length = -1;
    if (mResourceHeld != nullptr)
        TakeHeldResourceWrites(*mResourceHeld, journal);
    return journal;
}

void VRLWinCompte::WriteJournal(CompteJournal& journal)
{
    WriteCompteJournal(mSpec, journal, *mCompteStream, mResourceStream.get());
}

void VRLWinCompte::PutInPlace(const CompteJournal& journal)
{
    ApplyCompteJournal(*mCompteStream, mResourceStream.get(), journal);
}

void VRLWinCompte::ClearPendingWrites(bool releaseRecords)
{
    if (mHeaderPending)
        std::memcpy(mLastHeaderBlock, mPendingHeader, sizeof mLastHeaderBlock);
    mInCommand = false;
    mHeaderPending = false;
    mDirtyBlocks.clear();
    mPendingOther.clear();
    if (releaseRecords && mResourceHeld != nullptr)
        mResourceHeld->Release();
}

void VRLWinCompte::Lost()
{
    mCommandLost = true;
    // The records read on as the command left them; none is written any more.
    if (mResourceHeld != nullptr)
        mResourceHeld->Refuse();
    ClearPendingWrites(false);
    // What shows the account reads it again from its files.
    TellBehindFiles(mSpec);
}

// Every account's journal first, the lead's last (the moment the command is stored), then the
// writes in place, then the journals go, the lead's last.
void VRLWinCompte::StoreCommand(const std::vector<CompteCommandPart*>& participants)
{
    // What the command wrote is the program's own, however the store ends.
    const OwnWritesStamp stamp;
    std::vector<CompteCommandPart*> accounts;
    std::vector<CompteJournal> journals;
    for (CompteCommandPart* part : participants) {
        CompteJournal journal = part->PendingJournal();
        if (!journal.HasWrites()) {
            part->Stored();
            continue;
        }
        accounts.push_back(part);
        journals.push_back(std::move(journal));
    }
    if (accounts.empty())
        return;
    if (KeptAsideOrRefused(accounts, journals))
        return;
    const uint64_t command = NewCommandNumber();
    const FileFailureWatch watch;
    const auto lost = [&accounts] {
        for (CompteCommandPart* part : accounts)
            part->Lost();
    };
    // The journals from `firstWritten` on are written, or (the one at it) may be half written.
    size_t firstWritten = accounts.size();
    size_t failedAt = 0;
    try {
        for (size_t i = accounts.size(); i-- > 0;) {
            failedAt = i;
            CompteJournal& journal = journals[i];
            journal.command = command;
            journal.lead = i == 0;
            if (i == 0) {
                for (size_t k = 1; k < accounts.size(); ++k)
                    journal.others.emplace_back(accounts[i]->PartFile(), accounts[k]->PartFile());
            } else {
                journal.others.emplace_back(accounts[i]->PartFile(), accounts[0]->PartFile());
            }
            KeepWaitingLeadJournal(accounts[i]->PartFile());
            firstWritten = i;
            accounts[i]->WriteJournal(journal);
        }
    } catch (...) {
        // A lead's journal that stays whole in its file has stored the command, whatever its write
        // answered: it goes on as stored, and what it says agrees with what the files then hold.
        if (TakeBackJournals(accounts, firstWritten, command)) {
            lost();
            for (CompteCommandPart* part : accounts)
                part->TakenBack();
            try {
                throw;
            } catch (const CPException& error) {
                throw CommandNotStoredProblem(accounts[failedAt]->PartFile(), error, false, watch.First());
            }
        }
    }
    // From here the command is stored: a failure leaves the journals for the next opening.
    const CompteCommandPart* failed = nullptr;
    CPException failure(kExceptionMessage, kErrorTextList, kTextFileError);
    for (size_t i = 0; i < accounts.size(); ++i) {
        try {
            accounts[i]->PutInPlace(journals[i]);
        } catch (const CPException& error) {
            if (failed == nullptr) {
                failed = accounts[i];
                failure = error;
            }
        }
    }
    if (failed != nullptr) {
        // Its parts learn why their files are behind (a failure of a close is no write's).
        if (watch.First() == 0)
            NoteFileFailure(failure.GetCode(), failed->PartFile());
        lost();
        // Their openings, in this run or after a restart, finish them without speaking of a stop.
        for (CompteCommandPart* part : accounts)
            MarkCompteJournalSaid(part->PartFile(), command);
        throw CommandNotStoredProblem(failed->PartFile(), failure, true, watch.First());
    }
    for (size_t i = accounts.size(); i-- > 0;) {
        accounts[i]->Stored();
        if (!RemoveCompteJournal(accounts[i]->PartFile()))
            NoteCompteJournalLeft(accounts[i]->PartFile(), command, CompteJournalLeft::kInPlace);
    }
}

bool VRLWinCompte::KeptAsideOrRefused(const std::vector<CompteCommandPart*>& accounts,
                                      const std::vector<CompteJournal>& journals)
{
    // One look at every part's files before anything is written, so that the command is stored
    // whole, kept aside whole or refused whole: never one account's side alone.
    std::vector<CPFileStanding> standings(accounts.size(), CPFileStanding::kInPlace);
    CPFileStanding worst = CPFileStanding::kInPlace;
    CPFileSpec named{};
    for (size_t i = 0; i < accounts.size(); ++i) {
        CPFileSpec file{};
        standings[i] = accounts[i]->FilesStanding(file);
        if (standings[i] > worst) {
            worst = standings[i];
            named = file;
        }
    }
    if (worst == CPFileStanding::kInPlace)
        return false;
    const auto keeps = [&](size_t i) {
        return standings[i] == CPFileStanding::kMoved && accounts[i]->KeepsAside();
    };
    bool whole = true;
    for (size_t i = 0; i < accounts.size(); ++i)
        whole = whole && keeps(i);
    // Every account's files replaced or removed: each keeps its side of the command beside them.
    // Otherwise none of the command is written: what replaced files held is kept without it, the
    // other accounts show their files again. Each part is settled even when another's copy fails.
    std::exception_ptr failure;
    for (size_t i = 0; i < accounts.size(); ++i) {
        try {
            if (keeps(i))
                accounts[i]->KeepAside(whole ? &journals[i] : nullptr, !whole);
            else
                accounts[i]->Lost();
        } catch (...) {
            if (failure == nullptr)
                failure = std::current_exception();
        }
    }
    if (failure != nullptr)
        std::rethrow_exception(failure);
    if (!whole)
        throw FilesChangedProblem(named, worst);
    return true;
}

bool VRLWinCompte::SettleCommandJournal(bool writable)
{
    CompteJournal waiting;
    CompteJournalOutcome outcome = CompteJournalOutcome::kNone;
    int32_t cause = 0;
    if (SettleOrLeaveWaiting(mSpec, *mCompteStream, *mResourceStream, writable, waiting, outcome, cause)) {
        TellCompteJournalSettled(mSpec, outcome);
        if (writable)
            return outcome == CompteJournalOutcome::kSetAside;
    } else {
        // Read as the stored command left the files, which stay behind until an opening or a next
        // command with room writes it: nothing else is written meanwhile.
        HoldWaitingWrites(*mCompteHeld, waiting.writes, waiting.length);
        HoldWaitingWrites(*mResourceHeld, waiting.resourceWrites, waiting.resourceLength);
        mWaitingStore = writable && cause != 0;
        mWaitingCause = cause;
    }
    mCommandLost = true;
    const int32_t refusal = cause != 0 ? cause : int32_t(port::kErrorAccessDenied);
    if (mWaitingStore)
        mResourceHeld->Refuse(std::make_exception_ptr(WaitingStoreProblem()));
    else
        mResourceHeld->Refuse(std::make_exception_ptr(CPFileFailure(refusal, mSpec)));
    return outcome == CompteJournalOutcome::kSetAside;
}

CPException CommandNotStoredProblem(const CPFileSpec& compte, const CPException& cause, bool stored,
                                    int32_t seen)
{
    // A cause a file worded in its own terms (its read-only place) is said by the error it answered,
    // naming the account; one already named otherwise (the account another program holds), as it is.
    const bool worded = cause.GetCode() == kExceptionMessage;
    if (worded && IsWriteFailureCode(seen))
        return CPException(NotStoredText(compte, seen, stored).GetPtr());
    if (worded && !stored)
        return cause;
    return CPException(NotStoredText(compte, cause.GetCode(), stored).GetPtr());
}

namespace {

// "le fichier « … » a été remplacé ou supprimé / raccourci / mis en lecture seule…".
Str255 FileChangedReason(const CPFileSpec& file, CPFileStanding standing)
{
    const int16_t reason = standing == CPFileStanding::kMoved       ? kTextFileMoved
                           : standing == CPFileStanding::kRewritten ? kTextFileRewritten
                           : standing == CPFileStanding::kCut       ? kTextFileCutBehind
                                                                    : kTextFileReadOnly;
    return TextNamingFile(kWinCompteFilesList, reason, file);
}

} // namespace

CPException FilesChangedProblem(const CPFileSpec& file, CPFileStanding standing)
{
    return CPException(NotStoredText(FileChangedReason(file, standing), false).GetPtr());
}

void RefuseWriteIntoLostFiles(std::initializer_list<CPFileStream*> files)
{
    if (CPFileStream* changed = FirstWrittenBehind(files))
        throw CPFileChangedBehind(*changed);
    throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
}

void TellNothingWrittenAtClose(const CPFileSpec& file, CPFileStanding standing)
{
    Str255 message = Str255::FromStringTable(kWinCompteFilesList, kTextNothingWrittenAtClose);
    ReplacePlaceholder(message.GetPtr(), 1, FileChangedReason(file, standing).GetPtr());
    ShowAlert(message);
}

void TellCompteJournalSettled(const CPFileSpec& compte, CompteJournalOutcome outcome)
{
    if (!LeftByStop(outcome))
        return;
    ShowAlert(TextNamingFile(
        kWinCompteFilesList,
        outcome == CompteJournalOutcome::kFinished ? kTextCommandFinished : kTextCommandDropped, compte));
}

void OpenCompteFilesSettled(const CPFileSpec& compte, std::unique_ptr<CPFileStream>& compteFile,
                            std::unique_ptr<CPFileStream>& resourceFile)
{
    // A copy switched into place only in part is finished (or dropped) before the pair is read.
    CompletePairSwitch(compte);
    CPFileSpec resourceSpec = compte;
    resourceSpec.type = kCompteResourceType;
    compteFile = std::make_unique<CPFileStream>(compte);
    resourceFile = std::make_unique<CPFileStream>(resourceSpec);
    compteFile->Open(kPermissionReadWrite);
    resourceFile->Open(kPermissionReadWrite);
    TellCompteJournalSettled(compte, SettleCompteJournal(compte, *compteFile, *resourceFile));
}
