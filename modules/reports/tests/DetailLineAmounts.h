#pragma once
// The amounts of a detail's lines, in their order, as its list shows them.

#include "modules/reports/VRLDetail.h"

#include <cstdint>
#include <vector>

inline std::vector<double> DetailLineAmounts(VRLDetail& detail)
{
    std::vector<double> amounts;
    for (int32_t i = 1; i <= detail.CountItems(); ++i) {
        DetailItem item;
        detail.GetItem(i, item);
        double amount = 0.0;
        bool income = false, tva = false;
        detail.GetItemAmount(item, amount, income, tva);
        amounts.push_back(amount);
    }
    return amounts;
}
