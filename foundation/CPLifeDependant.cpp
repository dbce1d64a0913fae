#include "foundation/CPLifeDependant.h"

#include "foundation/CPLifeControler.h"

CPLifeDependant::CPLifeDependant(CPLifeControler* controller) : mControler(controller)
{
    if (mControler != nullptr)
        mControler->AddDependant(this);
}

CPLifeDependant::~CPLifeDependant()
{
    if (mControler != nullptr)
        mControler->RemoveDependant(this);
}
