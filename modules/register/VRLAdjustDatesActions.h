#pragma once
// The two actions that move dates of an account's operations forward, each one undoable change
// made in one change of the account. Shift skips their question.

#include "modules/register/VRLCompteAction.h"

// 3109: planned operations fallen due get a ticking date of tomorrow (this time of day); planned
// and committed operations not after the last statement get the date their mode's day-of-month
// rule gives from that statement, else the day after it. Nothing without a ticked operation.
class VRLCompteAdjustDatesPointageAction : public VRLCompteAction {
public:
    explicit VRLCompteAdjustDatesPointageAction(VRLCompte& account);
    bool DoCommand() override;
};

// 3121: planned operations dated up to now move to tomorrow at this time of day.
class VRLCompteAdjustOpPrevuesAction : public VRLCompteAction {
public:
    explicit VRLCompteAdjustOpPrevuesAction(VRLCompte& account);
    bool DoCommand() override;
};
