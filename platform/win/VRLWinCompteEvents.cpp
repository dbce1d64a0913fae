// Pending transfer events in the files of a closed destination account, and the account's notes.

#include "foundation/CPFileStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinCompteReader.h"

#include <cmath>
#include <cstring>

namespace {

double InReference(FourCharCode devise, double amount)
{
    return CurrentGroupe != nullptr ? CurrentGroupe->ConvertToReference(int32_t(devise), amount) : amount;
}

// A change of a pair posted into a closed account whose counterpart there is the middle of a
// chain: what the far end's own change left waiting there for the middle's transfer ("E" or
// "F") is older than this change, which decides the chain for what it gives. The change carried
// out at the opening carries the chain on to the far end whole; a deletion posted after it finds
// it waiting and takes the chain (GoesWithItsChain at the opening).
void MeetChainOfMiddle(VRLCompte& source, CPResourceSet& events, CPFileStream& compteFile,
                       const OperationRecord& transfer)
{
    if (transfer.transferLink == 0 || !HoldsTransferEvents(events))
        return;
    OperationRecord middle;
    bool found = false;
    VisitStoredOperationsOf(compteFile, [&](const OperationRecord& each) {
        if (each.counterpartNumber == transfer.transferLink && each.transferLink != 0) {
            middle = each;
            found = true;
        }
    });
    if (!found)
        return;
    // The middle as it stands has not seen this change: what differs is what the change gives.
    CompteFileHeader header;
    InitCompteHeader(header);
    compteFile.Seek(0, kSeekFromStart);
    int32_t count = int32_t(sizeof header);
    compteFile.Read(&header, count);
    std::string taken;
    if (std::memcmp(middle.label, transfer.label, size_t(transfer.label[0]) + 1) != 0)
        taken += char(kFollowedLabel);
    if (middle.date != transfer.date)
        taken += char(kFollowedDate);
    // Amounts in two currencies meet in the reference one, to the cent a conversion rounds.
    if (std::fabs(std::fabs(InReference(source.GetDeviseCode(), transfer.amount)) -
                  std::fabs(InReference(header.deviseCode, middle.amount))) > 0.015)
        taken += char(kFollowedAmount);
    const VRLOpDataStructure description(source);
    MeetWaitingEventsOfChain(events, middle.transferLink, CPImExStructure(&description).GetColumnCount(),
                             Str255::FromBytes(taken));
}

} // namespace

void VRLWinCompte::PostCreationEvent(const CPFileSpec& file, const OperationRecord& operation, bool negate)
{
    PostEvent(EventKind::kCreation, file, operation, negate);
}

void VRLWinCompte::PostModificationEvent(const CPFileSpec& file, const OperationRecord& operation,
                                         bool negate)
{
    PostEvent(EventKind::kModification, file, operation, negate);
}

void VRLWinCompte::PostConversionEvent(const CPFileSpec& file, const OperationRecord& operation)
{
    PostEvent(EventKind::kConversion, file, operation, false);
}

void VRLWinCompte::PostDeletionEvent(const CPFileSpec& file, const OperationRecord& operation)
{
    PostEvent(EventKind::kDeletion, file, operation, false);
}

void VRLWinCompte::PostTransferFollowEvent(const CPFileSpec& file, const OperationRecord& before,
                                           const OperationRecord& counterpart)
{
    // Named by the link its transfer holds; the text holds the money the other way.
    OperationRecord named = counterpart;
    named.transferLink = counterpart.counterpartNumber;
    const Str255 followed = FollowedFieldsText(before, counterpart);
    PostEvent(EventKind::kTransferFollow, file, named, true, &followed);
}

void VRLWinCompte::PostTransferDeletionEvent(const CPFileSpec& file, const OperationRecord& counterpart)
{
    OperationRecord named = counterpart;
    named.transferLink = counterpart.counterpartNumber;
    PostEvent(EventKind::kTransferDeletion, file, named, false);
}

void VRLWinCompte::WithdrawTransferDeletionEvent(const CPFileSpec& file, int32_t link)
{
    ChangeClosedCompteEvents(
        file, [link](CPResourceSet& events, CPFileStream&) { WithdrawTransferDeletion(events, link); });
}

void VRLWinCompte::PostEvent(EventKind kind, const CPFileSpec& file, const OperationRecord& operation,
                             bool negate, const Str255* followed)
{
    // Named by the transfer's link: the counterpart made from the event holds that link, so every
    // later change of the transfer finds it.
    ChangeClosedCompteEvents(file, [&](CPResourceSet& events, CPFileStream& compteFile) {
        RecordVirementEvent(events, uint8_t(kind), operation, negate, followed);
        if (kind == EventKind::kCreation || kind == EventKind::kModification)
            MeetChainOfMiddle(*this, events, compteFile, operation);
    });
}

void VRLWinCompte::ChangeClosedCompteEvents(const CPFileSpec& file,
                                            const std::function<void(CPResourceSet&, CPFileStream&)>& change)
{
    // Inside a command the change waits with the command's other writes, whole or absent with them.
    if (CommandInProgress() && !mNoCommand) {
        VRLCompteEventsSet events(ClosedCompteStorage(file));
        change(events, HeldClosedCompte(file)->CompteFile());
        return;
    }
    CPFileSpec resourceSpec = file;
    resourceSpec.type = kCompteResourceType;
    // Held exclusively while the record changes: a destination open elsewhere refuses with 32.
    CPFileStream compteStream(file);
    compteStream.Open(kPermissionReadWrite);
    CPFileStream resourceStream(resourceSpec);
    resourceStream.Open(kPermissionReadWrite);
    const bool changedUnseen = CompteFilesChangedSinceLeft(file, compteStream, resourceStream);
    NoteCompteFilesTaken(file);
    {
        CPStreamResourceStorage storage(resourceStream, CPResourceOpening::kExisting);
        VRLCompteEventsSet events(storage);
        change(events, compteStream);
    }
    NoteCompteFilesLeft(file, compteStream, resourceStream);
    // Files put back while the program did not look: said as a command's events into them say it.
    if (changedUnseen && CurrentGroupe != nullptr) {
        compteStream.Close();
        resourceStream.Close();
        CurrentGroupe->FollowCompteFiles(file);
        ::TellLinksLeftAlone(file);
    }
}
