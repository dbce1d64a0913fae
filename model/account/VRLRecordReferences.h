#pragma once
// What a record set asks of its document before and while it removes a record that other
// records refer to by id: whether the record is in use, and to replace every reference to it
// by 0. The account answers by id over its operations and records; the group by name over its
// open accounts. A set given none refuses such removals, so no reference is ever left dangling.

#include <cstdint>

class VRLRecordReferences {
public:
    virtual ~VRLRecordReferences() = default;

    // `type` is the four-character type of the set holding the record.
    virtual bool IsRecordUsed(uint32_t type, int16_t id) = 0;
    virtual void ClearRecord(uint32_t type, int16_t id) = 0;
    // Bracket a removal: the references cleared and the record removed reach the document's
    // files as one change, whole or absent at a kill. Each begin is followed by one end.
    virtual void BeginRemoval() {}
    virtual void EndRemoval() {}
};
