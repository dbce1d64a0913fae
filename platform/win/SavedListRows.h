#pragma once
// The register's rows across closing and reopening an account: the register hands its rows to
// the account's totals when it goes, the totals snapshot keeps them at the end of the ".CPT"
// file, and the register's next rebuild takes them back with their sums instead of walking
// every operation. Saved rows are checked against the operation area before they are trusted.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"
#include "model/totals/TotalsRecords.h"

#include <cstdint>

class VRLWinCompte;

constexpr uint8_t kListRowOperation = 1;

// What the register shows over the saved rows.
struct SavedRowsTotals {
    ExtMontantSet totals; // by state, expense side and income side (above 0.0)
    MontantDepRec vat;    // (amounts less their VAT, VAT amounts)
    int32_t operationCount = 0;
};

// Takes the account's saved rows once, appending them to `rows` with their totals. False, and
// nothing appended, when none are ready or when one operation row names no live operation block
// of the area, or one an earlier row named (every saved row is then dropped and the caller
// rebuilds fully).
bool TakeSavedListRows(VRLWinCompte& compte, CPArray_T<ListDataItem>& rows, SavedRowsTotals& totals);
