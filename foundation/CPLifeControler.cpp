#include "foundation/CPLifeControler.h"

#include "foundation/CPLifeDependant.h"

CPLifeControler::~CPLifeControler()
{
    DeleteAllDependants();
}

void CPLifeControler::AddDependant(CPLifeDependant* dependant)
{
    mDependants.AddObjectOnce(dependant);
}

void CPLifeControler::RemoveDependant(CPLifeDependant* dependant)
{
    mDependants.RemoveObject(dependant);
}

void CPLifeControler::DeleteAllDependants()
{
    while (mDependants.GetCount() > 0) {
        auto* dependant = static_cast<CPLifeDependant*>(mDependants.GetObjectAt(1));
        // Off the list first, so that the dependant's own unregistering finds nothing.
        mDependants.RemoveObjectAt(1);
        delete dependant;
    }
}
