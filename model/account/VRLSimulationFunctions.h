#pragma once
// The formula functions of the simulation cash-flow operations are generated from: "Nième", the
// count of operations generated so far. Chained straight to the account's functions.

#include "foundation/CPFunctionsProvider.h"

class VRLCompte;
struct Simulation;

class VRLSimulationFunctions : public CPFunctionsProvider {
public:
    // `next` is not used: the simulation's functions always lead to the account's.
    VRLSimulationFunctions(VRLCompte& compte, CPFunctionsProvider* next, const Simulation& simulation);

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const Simulation& mSimulation;
};
