// Pending transfer events in the files of a closed destination account, and the account's notes.

#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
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

void VRLWinCompte::PostEvent(EventKind kind, const CPFileSpec& file, const OperationRecord& operation,
                             bool negate)
{
    // Inside a command the event waits with the command's other writes, whole or absent with them.
    if (CommandInProgress() && !mNoCommand) {
        VRLCompteEventsSet events(ClosedCompteStorage(file));
        RecordVirementEvent(events, uint8_t(kind), operation, negate);
        return;
    }
    CPFileSpec resourceSpec = file;
    resourceSpec.type = kCompteResourceType;
    // Held exclusively while the record changes: a destination open elsewhere refuses with 32.
    CPFileStream compteStream(file);
    compteStream.Open(kPermissionReadWrite);
    CPFileStream resourceStream(resourceSpec);
    resourceStream.Open(kPermissionReadWrite);
    {
        CPStreamResourceStorage storage(resourceStream, CPResourceOpening::kExisting);
        VRLCompteEventsSet events(storage);
        // Named by the transfer's link: the counterpart made from the event holds that link, so
        // every later change of the transfer finds it.
        RecordVirementEvent(events, uint8_t(kind), operation, negate);
    }
    NoteCompteFilesLeft(file, compteStream, resourceStream);
}
