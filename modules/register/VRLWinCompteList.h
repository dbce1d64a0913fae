#pragma once
// The register over the account file: its rows go to the account's totals when it closes, so
// that the next opening takes them back (with their sums) instead of walking and sorting every
// operation. A handheld synchronisation since, rows that do not hold together or rows that do
// not list every operation make it rebuild fully.

#include "modules/register/VRLCompteList.h"

// Whether saved rows hold together: every split-line or complement row directly under its
// expanded operation (split lines first, one complement at most), no row of another kind.
bool AreSavedRowsWellFormed(const CPArray_T<ListDataItem>& rows);

class VRLWinCompteList : public VRLCompteList {
public:
    explicit VRLWinCompteList(VRLCompte* compte);
    ~VRLWinCompteList() override;

    void RecomputeTotals() override;
};
