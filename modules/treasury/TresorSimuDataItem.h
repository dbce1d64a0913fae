#pragma once
// One row of an account's cash-flow simulation list: a simulation of its own, an automatic
// operation or a category objective, with whether its amounts are in the simulation curve.
// Kept in memory only (never stored).

#include "model/account/AccountRecords.h"

#include <cstdint>

constexpr uint8_t kSimuItemSimulation = 0;
constexpr uint8_t kSimuItemOpAuto = 1;
constexpr uint8_t kSimuItemCategorie = 2;

struct TresorSimuDataItem {
    uint8_t kind = kSimuItemSimulation;
    uint8_t enabled = 0;       // its amounts are in the simulation curve
    int16_t simulationId = 0;  // the SIMU record that keeps it, 0 while it has none
    Simulation simulation{};   // kind 0
    int16_t linkId = 0;        // kind 1: the automatic operation's id, kind 2: the category's
    OperationAuto automatic{}; // kind 1
    double objective = 0.0;    // kind 2: the category's monthly objective
    uint8_t unit = kUnitWeeks; // kind 2: the projection's period unit
};

TresorSimuDataItem& InitTresorSimuDataItem(TresorSimuDataItem& item);
