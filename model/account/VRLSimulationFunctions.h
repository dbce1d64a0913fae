#pragma once
// The formula functions of the simulation cash-flow operations are generated from: "Nième", the
// count of operations generated so far. Chained straight to the account's functions.

#include "model/account/VRLOpAutoFunctions.h"

struct Simulation;

class VRLSimulationFunctions : public VRLGeneratedCountFunctions {
public:
    // `next` is not used: the simulation's functions always lead to the account's.
    VRLSimulationFunctions(VRLCompte& compte, CPFunctionsProvider* next, const Simulation& simulation);
};
