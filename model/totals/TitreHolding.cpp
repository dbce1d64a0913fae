/*
 * Decides what a security line still holds over a choice of states, and rewrites its balances and
 * latent gains to agree. HoldingOver judges one choice; LayOutHeldByState asks it three times,
 * from pointé up, and stores the differences.
 */
#include "model/totals/TitreHolding.h"

#include <cmath>

namespace {

// Far below the smallest quantity a group keeps (five decimals), far above the rounding of sums.
constexpr double kNoQuantity = 1e-9;

// The set comes by value, so dropping states here leaves the caller's amounts whole.
double KeptTotal(MontantSet set, bool prevu, bool engage, bool pointe)
{
    set.KeepStates(prevu, engage, pointe);
    return set.Total();
}

} // namespace

bool IsNoQuantity(double quantity)
{
    return std::fabs(quantity) < kNoQuantity;
}

TitreHolding HoldingOver(const MontantSet& quantity, const MontantSet& balance, const MontantSet& sold,
                         bool prevu, bool engage, bool pointe)
{
    TitreHolding holding;
    holding.quantity = KeptTotal(quantity, prevu, engage, pointe);
    // A zero quantity is not enough: without sales over these states the line keeps its balance.
    holding.soldOut = IsNoQuantity(holding.quantity) && !IsNoQuantity(KeptTotal(sold, prevu, engage, pointe));
    if (holding.soldOut)
        holding.quantity = 0.0;
    else
        holding.balance = KeptTotal(balance, prevu, engage, pointe);
    return holding;
}

void LayOutHeldByState(const MontantSet& quantity, MontantSet& balance, MontantSet* valuation,
                       const MontantSet& sold)
{
    // pointé; pointé and engagé; all three.
    constexpr bool kKept[3][3] = {{false, false, true}, {false, true, true}, {true, true, true}};
    double balances[3] = {};
    double valuations[3] = {};
    for (int i = 0; i < 3; ++i) {
        const bool prevu = kKept[i][0], engage = kKept[i][1], pointe = kKept[i][2];
        const TitreHolding held = HoldingOver(quantity, balance, sold, prevu, engage, pointe);
        balances[i] = held.balance;
        if (valuation != nullptr && !held.soldOut)
            valuations[i] = KeptTotal(*valuation, prevu, engage, pointe);
    }
    // Overwritten only now, since each pass above reads the original balances. With 30 pointé and
    // the line sold out once engagé counts, totals of 30, 0, 0 become prévu 0, engagé -30, pointé
    // 30.
    balance.Set(balances[2] - balances[1], balances[1] - balances[0], balances[0]);
    if (valuation != nullptr)
        valuation->Set(valuations[2] - valuations[1], valuations[1] - valuations[0], valuations[0]);
}
