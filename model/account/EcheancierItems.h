#pragma once
// Items of the group's schedule calendar that an account fills (VRLUserEcheancierItem, stored
// by the group in its schedule set): their kinds and how two of them match.

#include "foundation/CPArray.h"
#include "model/account/AccountRecords.h"

#include <cstdint>

constexpr uint8_t kEcheancierItemOperation = 1;
constexpr uint8_t kEcheancierItemBalance = 2;
constexpr int kEcheancierLabelMax = 31;

using VRLEcheancierItems = CPArray_T<VRLUserEcheancierItem>;

// Same kind, account and operation number, dates on the same day and the same label (case
// counts); amount, state and direction are not compared.
bool MatchEcheancierItem(const VRLUserEcheancierItem& a, const VRLUserEcheancierItem& b);
