#pragma once
// A record set that shows the records of another set (a filtered view): its adds and writes go to
// that set, so code that must reach the records' storage (an import holding a new record until
// it is whole) looks through it to the set that stores them.

class CPResourceSet;

class CPResourceSetView {
public:
    virtual ~CPResourceSetView() = default;
    // The set whose records this one shows; not owned.
    virtual CPResourceSet& GetViewedSet() const = 0;
};
