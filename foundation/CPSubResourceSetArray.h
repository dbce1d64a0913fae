#pragma once
// A filtered view of a record set: the records of the parent set that pass a filter, in the
// parent's display order, each with its parent position. Built at the first lookup after an
// invalidation; between two builds it answers from its entries.

#include "foundation/CPArray.h"

#include <cstdint>

class CPResourceSet;
class CPSubResourceSetFilter;
class Str255;

struct CPSubResourceItem {
    int16_t id;
    int16_t parentPosition; // in the parent's display order when the view was built
};

class CPSubResourceSetArray : public CPArray_T<CPSubResourceItem> {
public:
    // Neither the parent nor the filter is owned; both outlive the view.
    CPSubResourceSetArray(CPResourceSet& parent, CPSubResourceSetFilter& filter);

    bool IsValid() const { return mValid; }
    void EnsureBuilt();
    void Invalidate() { mValid = false; }
    // Reads every record of the parent once. A failure leaves the view not valid.
    void Rebuild();

    // The number of records in the view.
    int16_t Count();
    // `parentPosition` may be null.
    bool FindRecord(int16_t id, int16_t& viewPosition, int16_t* parentPosition);
    bool PositionOf(int16_t parentPosition, int16_t& viewPosition);
    // The integer error kErrNotFound when the record is not in the view.
    int16_t PositionOfOrThrow(int16_t id);
    // Names compare without regard to case.
    bool ContainsName(const Str255& name);
    int16_t IdByName(const Str255& name);
    // The integer error kErrNotFound outside 1 ... Count.
    int16_t IdAt(int16_t viewPosition);
    Str255& NameAt(int16_t viewPosition, Str255& name);

private:
    // The line of the first entry whose record has that name, or 0.
    int16_t FindName(const Str255& name);

    CPResourceSet& mParent;
    CPSubResourceSetFilter& mFilter;
    bool mValid = false;
};
