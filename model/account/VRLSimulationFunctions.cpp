#include "model/account/VRLSimulationFunctions.h"

#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOperationFunctions.h"

VRLSimulationFunctions::VRLSimulationFunctions(VRLCompte& compte, CPFunctionsProvider*,
                                               const Simulation& simulation)
    : CPFunctionsProvider(static_cast<CPFunctionsProvider*>(&compte), kFormulaFunctionsList, kFunctionNieme,
                          kFunctionNieme),
      mSimulation(simulation)
{
}

bool VRLSimulationFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                                  bool& handled)
{
    return CallNiemeFunction(name, mSimulation.doneCount, arguments, result, handled) ||
           CPFunctionsProvider::Call(name, arguments, result, handled);
}
