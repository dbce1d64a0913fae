/*
 * Turns a set's records and their sub-records into one flat list of lines, each record followed by
 * its sub-records, and finds records, parents and ranks in it. The walks take the display order
 * from the set and the sub-records from the virtual CountSubRecords and SubRecordAt. Nothing is
 * cached, so a lookup costs a walk. Separately, two stored change stamps tell an ordering whether
 * its entries need checking again.
 */
#include "foundation/CPResourceSetIndex.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStorage.h"

namespace {

uint64_t ChangeStampOf(const CPResourceSet* set)
{
    return set == nullptr ? 0 : set->GetStorage().GetChangeStamp(set->GetStorageType());
}

} // namespace

bool CPResourceSetIndex::RecordsMayHaveChanged() const
{
    const uint64_t setStamp = ChangeStampOf(&mSet);
    // Stamp 0 means no change tracking, so it counts as changed even when the noted stamp is also
    // 0.
    if (setStamp == 0 || setStamp != mSetStamp) {
        return true;
    }
    const CPResourceSet* subSet = mSet.GetSubSet();
    if (subSet == nullptr) {
        return false;
    }
    const uint64_t subSetStamp = ChangeStampOf(subSet);
    return subSetStamp == 0 || subSetStamp != mSubSetStamp;
}

void CPResourceSetIndex::NoteRecordsSeen()
{
    mSetStamp = ChangeStampOf(&mSet);
    mSubSetStamp = ChangeStampOf(mSet.GetSubSet());
}

// Ranks start at 1. The first match in display order wins, and id and rank stay untouched when
// false is returned.
bool CPResourceSetIndex::LocateSubRecord(int16_t subId, int16_t& id, int16_t& rank)
{
    if (!mSet.HasSubSet()) {
        return false;
    }
    const int16_t count = mSet.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t recordId = mSet.IdAt(position, true);
        const int16_t subCount = CountSubRecords(recordId);
        for (int16_t k = 1; k <= subCount; ++k) {
            if (SubRecordAt(recordId, k) == subId) {
                id = recordId;
                rank = k;
                return true;
            }
        }
    }
    return false;
}

bool CPResourceSetIndex::FindParent(int16_t subId, int16_t& id)
{
    int16_t rank = 0;
    return LocateSubRecord(subId, id, rank);
}

bool CPResourceSetIndex::FindSubRecordIndex(int16_t subId, int16_t& rank)
{
    int16_t id = 0;
    return LocateSubRecord(subId, id, rank);
}

int16_t CPResourceSetIndex::CountAll(bool withSubRecords)
{
    int16_t count = mSet.Count();
    if (!withSubRecords || !mSet.HasSubSet()) {
        return count;
    }
    const int16_t records = count;
    for (int16_t position = 1; position <= records; ++position) {
        count = static_cast<int16_t>(count + CountSubRecords(mSet.IdAt(position, true)));
    }
    return count;
}

// Matches records only: with sub-records shown, a sub-record's id ends in kErrNotFound, as an
// unknown id does.
int16_t CPResourceSetIndex::FlatPositionOf(int16_t id, bool withSubRecords)
{
    if (!withSubRecords || !mSet.HasSubSet()) {
        return mSet.PositionOf(id);
    }
    const int16_t count = mSet.Count();
    int16_t line = 0;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t recordId = mSet.IdAt(position, true);
        ++line;
        if (recordId == id) {
            return line;
        }
        line = static_cast<int16_t>(line + CountSubRecords(recordId));
    }
    ThrowErrorCode(kErrNotFound);
}

int16_t CPResourceSetIndex::FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord)
{
    isSubRecord = false;
    if (!withSubRecords || !mSet.HasSubSet()) {
        return mSet.IdAt(line, true);
    }
    const int16_t count = mSet.Count();
    int32_t running = 1;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t recordId = mSet.IdAt(position, true);
        if (line == running) {
            return recordId;
        }
        const int16_t subCount = CountSubRecords(recordId);
        if (line > running && line <= running + subCount) {
            isSubRecord = true;
            return SubRecordAt(recordId, static_cast<int16_t>(line - running));
        }
        running += subCount + 1;
    }
    ThrowErrorCode(kErrNotFound);
}
