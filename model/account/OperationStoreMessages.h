#pragma once
// Parameter blocks of the account's operation messages ('CPTE' 5 to 10). The records belong to
// the sender and are valid only while the message is delivered; each change is sent after the
// account file holds it, with the records as they were before it.

#include <cstdint>

struct OperationRecord;
struct SousOperationRecord;

// ('CPTE', 5) operation added.
struct VRLOperationAdded {
    int32_t position;
    const OperationRecord* record;
};

// ('CPTE', 6) operation modified.
struct VRLOperationModified {
    int32_t position;
    const OperationRecord* oldRecord;
    const OperationRecord* newRecord;
};

// ('CPTE', 7) operation deleted: the record as it was before the deletion.
struct VRLOperationDeleted {
    int32_t position;
    const OperationRecord* oldRecord;
};

// ('CPTE', 8) split line added: the parent as updated by the add.
struct VRLSousOperationAdded {
    int32_t operationPosition;
    const OperationRecord* parent;
    int32_t position;
    const SousOperationRecord* sousOperation;
};

// ('CPTE', 9) split line modified: the parent as it was before the change.
struct VRLSousOperationModified {
    int32_t operationPosition;
    const OperationRecord* parent;
    int32_t position;
    const SousOperationRecord* oldSousOperation;
    const SousOperationRecord* newSousOperation;
};

// ('CPTE', 10) split line deleted: the parent as updated by the deletion, the split line as it
// was before it.
struct VRLSousOperationDeleted {
    int32_t operationPosition;
    const OperationRecord* parent;
    int32_t position;
    const SousOperationRecord* oldSousOperation;
};
