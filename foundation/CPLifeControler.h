#pragma once
// The owner side of a lifetime link: documents and modules delete the windows, previews and
// sub-reports that depend on them (their CPLifeDependants) when they are destroyed.

#include "foundation/CPObjectArray.h"

class CPLifeDependant;

class CPLifeControler {
public:
    CPLifeControler() = default;
    CPLifeControler(const CPLifeControler&) = delete;
    CPLifeControler& operator=(const CPLifeControler&) = delete;
    virtual ~CPLifeControler();

    // Appends a dependant unless the list already holds it.
    void AddDependant(CPLifeDependant* dependant);
    void RemoveDependant(CPLifeDependant* dependant);
    // Deletes every dependant in registration order, also those that a deletion registers;
    // the controller stays usable.
    void DeleteAllDependants();

    uint32_t GetDependantCount() const { return mDependants.GetCount(); }

private:
    CPObjectArray mDependants;
};
