/*
 * Adds no behaviour of its own: the constructor feeds the account and the simulation's doneCount
 * to VRLGeneratedCountFunctions.
 */
#include "model/account/VRLSimulationFunctions.h"

#include "model/account/AccountRecords.h"

VRLSimulationFunctions::VRLSimulationFunctions(VRLCompte& compte, CPFunctionsProvider*,
                                               const Simulation& simulation)
    : VRLGeneratedCountFunctions(compte, simulation.doneCount)
{
}
