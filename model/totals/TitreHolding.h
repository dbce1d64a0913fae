#pragma once
// What one security's line holds over the states a reader adds up: the portfolio's shown states,
// or the account's balances from pointé up. Sales that leave the line no quantity over those
// states leave it no balance and no latent gain either, whatever state each of its operations is
// in: what was bought and sold again is realised, not held. The portfolio's figures, on screen and
// printed, and the account's latent gains all decide through it.

#include "model/account/MontantSet.h"

struct TitreHolding {
    double quantity = 0.0;
    double balance = 0.0;
    // Sales left the states added up no quantity: the line holds nothing.
    bool soldOut = false;
};

// A quantity that sums of bought and sold quantities leave as nothing, their rounding aside.
bool IsNoQuantity(double quantity);

// The quantity and balance of the states kept; `sold` holds the quantities sold by state.
TitreHolding HoldingOver(const MontantSet& quantity, const MontantSet& balance, const MontantSet& sold,
                         bool prevu, bool engage, bool pointe);

// Balances and latent gains by state, laid out so that pointé, pointé and engagé, and all three
// states add up to what those states hold (`HoldingOver`): the form the account's balances read.
// `valuation` holds each state's own latent gain and may be null (a start of period has none).
void LayOutHeldByState(const MontantSet& quantity, MontantSet& balance, MontantSet* valuation,
                       const MontantSet& sold);
