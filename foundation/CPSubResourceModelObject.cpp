/*
 * Turns a place under a parent record, given by rank or by name, into the record id that the base
 * node is built on. That id is found once, at construction; the rank is looked up in the parent
 * set at each call.
 */
#include "foundation/CPSubResourceModelObject.h"

#include "foundation/CPResourceSet.h"

namespace {

int16_t SubRecordIdOf(CPResourceSet& parentSet, int16_t parentId, int32_t rank)
{
    // With three sub-records, ranks 1 to 3 pass while 0 and 4 give id 0. The count is an int16_t,
    // so a rank that passes fits the cast below.
    if (rank < 1 || rank > parentSet.CountSubRecords(parentId)) {
        return 0;
    }
    return parentSet.SubRecordAt(parentId, int16_t(rank));
}

int16_t RecordIdOf(CPResourceSet& set, const Str255& name)
{
    // Asked first because IdByName can throw for an unknown name, as a filtered view's does.
    return set.NameExists(name) ? set.IdByName(name) : 0;
}

} // namespace

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject& container, CPResourceSet& parentSet,
                                                   int16_t parentId, CPResourceSet& subSet, int32_t rank,
                                                   const CPDataStructure& description, int32_t classCode)
    : CPResourceModelObject(container, subSet, description, classCode,
                            SubRecordIdOf(parentSet, parentId, rank)),
      mParentSet(parentSet), mParentId(parentId)
{
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject& container, CPResourceSet& parentSet,
                                                   int16_t parentId, CPResourceSet& subSet,
                                                   const Str255& name, const CPDataStructure& description,
                                                   int32_t classCode)
    : CPResourceModelObject(container, subSet, description, classCode, RecordIdOf(subSet, name)),
      mParentSet(parentSet), mParentId(parentId)
{
}

bool CPSubResourceModelObject::GetSubIndex(int32_t& rank)
{
    int16_t found = 0;
    if (!mParentSet.FindSubRecord(mParentId, GetRecordId(), found)) {
        return false;
    }
    rank = found;
    return true;
}
