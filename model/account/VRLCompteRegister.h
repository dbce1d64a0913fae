#pragma once
// What the account asks of its open register (the register module implements it): showing an
// operation selected and changing the balance line in view.

#include <cstdint>

class VRLCompteRegister {
public:
    virtual ~VRLCompteRegister() = default;
    // Selects the operation's row alone and scrolls to it; false when it has no row.
    virtual bool SelectOperationRow(int32_t number) = 0;
    // The balance line shown above the rows, 1 to 5.
    virtual void SetBalancesPanel(int16_t line) = 0;
};
