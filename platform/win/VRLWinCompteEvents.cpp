// Pending transfer events in the files of a closed destination account, and the account's notes.

#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "platform/win/VRLWinCompte.h"

#include <string>

namespace {

// The event record's name: the kind letter, then the counterpart number in decimal.
Str255 EventName(char letter, int32_t number)
{
    const std::string text = letter + std::to_string(number);
    Str255 name;
    SetPString(name.GetPtr(), text);
    return name;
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

void VRLWinCompte::PostEvent(EventKind kind, const CPFileSpec& file, const OperationRecord& operation,
                             bool negate)
{
    CPFileSpec resourceSpec = file;
    resourceSpec.type = kCompteResourceType;
    const bool withBody = kind == EventKind::kCreation || kind == EventKind::kModification;
    // The body is made before any file of the destination is opened.
    CPHandleStream body(true, true);
    if (withBody && !WriteVirementEvent(operation, negate, body))
        return;
    const int32_t bodySize = withBody ? body.GetLength() : 0;

    // Held exclusively while the record changes: a destination open elsewhere refuses with 32.
    CPFileStream compteStream(file);
    compteStream.Open(kPermissionReadWrite);
    CPFileStream resourceStream(resourceSpec);
    resourceStream.Open(kPermissionReadWrite);
    CPStreamResourceStorage storage(resourceStream);
    VRLCompteEventsSet events(storage);

    const int32_t number = operation.counterpartNumber;
    const Str255 creation = EventName(char(EventKind::kCreation), number);
    const Str255 modification = EventName(char(EventKind::kModification), number);
    Str255 own = EventName(char(kind), number);
    HandleLock lock(body.GetHandle());
    const void* bodyData = bodySize > 0 ? LockHandle(body.GetHandle()) : nullptr;

    auto addRecord = [&](const void* data, int32_t size) {
        int16_t position = 0;
        events.AddRecord(events.NewUniqueId(), own, data, size, &position);
    };
    auto pending = [&](const Str255& name, int16_t& id) {
        if (!events.NameExists(name))
            return false;
        id = events.IdByName(name);
        return true;
    };

    int16_t id = 0;
    switch (kind) {
    case EventKind::kCreation:
    case EventKind::kModification:
        // One creation-or-modification record per number. A modification of a pending creation
        // keeps the creation's name: the counterpart does not exist yet in the destination.
        if (pending(modification, id) || pending(creation, id)) {
            events.WriteRecord(id, bodyData, bodySize);
            if (kind == EventKind::kCreation && !events.NameExists(creation))
                events.RenameRecord(id, own);
        } else {
            addRecord(bodyData, bodySize);
        }
        break;
    case EventKind::kConversion:
        if (!events.NameExists(own))
            addRecord(nullptr, 0);
        break;
    case EventKind::kDeletion:
        if (pending(modification, id) || pending(creation, id))
            events.RenameRecord(id, own);
        else
            addRecord(nullptr, 0);
        break;
    }
}
