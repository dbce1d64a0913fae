#pragma once
// The temporary node of a sub-record of a two-level list: a record of the sub-set placed under
// a record of the parent set, reached by its rank under that record or by its name.

#include "foundation/CPResourceModelObject.h"

class CPSubResourceModelObject : public CPResourceModelObject {
public:
    // The sets and the description are not owned and outlive the node; `parentSet` is the set
    // that holds the tree ordering, `subSet` the node's own set.
    // The sub-record of that rank (from 1) under the parent record; id 0 outside the ranks.
    CPSubResourceModelObject(CPModelObject& container, CPResourceSet& parentSet, int16_t parentId,
                             CPResourceSet& subSet, int32_t rank, const CPDataStructure& description,
                             int32_t classCode);
    // The record of that name in the sub-set; id 0 when there is none.
    CPSubResourceModelObject(CPModelObject& container, CPResourceSet& parentSet, int16_t parentId,
                             CPResourceSet& subSet, const Str255& name, const CPDataStructure& description,
                             int32_t classCode);

    // The record's rank under its parent record.
    virtual bool GetSubIndex(int32_t& rank);

private:
    CPResourceSet& mParentSet;
    int16_t mParentId;
};
