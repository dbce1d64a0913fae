#pragma once
// The simulation dialog (template 1003): a cash-flow simulation's next date, period, months,
// limits, direction and amount formula. "Placement ou emprunt" opens the calculator on the
// simulation's linked PlacementEmprunt and takes its period, count, direction and amount.

class Str255;
class VRLCompte;
struct Simulation;

// True after OK: the name and the record are written and, when the calculator was confirmed,
// the linked calculator record is stored in the account under the simulation's name (a new id
// when the simulation had none). False leaves all three as they were.
bool EditSimulationDialog(VRLCompte& account, Str255& name, Simulation& record);
