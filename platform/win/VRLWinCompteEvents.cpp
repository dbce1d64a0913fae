// Pending transfer events in the files of a closed destination account, and the account's notes.

#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PendingVirementEvents.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/VRLWinCompte.h"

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
    ChangeClosedCompteEvents(file, [link](CPResourceSet& events) { WithdrawTransferDeletion(events, link); });
}

void VRLWinCompte::PostEvent(EventKind kind, const CPFileSpec& file, const OperationRecord& operation,
                             bool negate, const Str255* followed)
{
    // Named by the transfer's link: the counterpart made from the event holds that link, so every
    // later change of the transfer finds it.
    ChangeClosedCompteEvents(file, [&](CPResourceSet& events) {
        RecordVirementEvent(events, uint8_t(kind), operation, negate, followed);
    });
}

void VRLWinCompte::ChangeClosedCompteEvents(const CPFileSpec& file,
                                            const std::function<void(CPResourceSet&)>& change)
{
    // Inside a command the change waits with the command's other writes, whole or absent with them.
    if (CommandInProgress() && !mNoCommand) {
        VRLCompteEventsSet events(ClosedCompteStorage(file));
        change(events);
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
        change(events);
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
