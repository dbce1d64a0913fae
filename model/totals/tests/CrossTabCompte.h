#pragma once
// An account of random operations for the cross-tab totals' tests, drawn from a seeded generator:
// three years from 2022, one operation in four with split lines; amounts include cents, tiny ones
// and ones that cancel out. A wide account also has allocation ids past 255 and below 0, months of
// attribution outside 1 to 12, states past pointé and dates across eighty years.

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <cstdint>
#include <random>
#include <vector>

struct CrossTabFill {
    bool wide = false;
    // The allocation ids drawn (the wide ones aside); none: -1 to 5.
    std::vector<int16_t> affectations;
};

inline void FillCrossTabCompte(VRLCompte& compte, uint32_t seed, int count, const CrossTabFill& fill = {})
{
    std::mt19937 random(seed);
    const auto below = [&](int n) { return int(random() % uint32_t(n)); };
    const bool wide = fill.wide;
    const double amounts[] = {-12.34, 56.78, -0.00005, 0.1, -0.2, 1e6 / 3.0, -7.0, 7.0};
    const int16_t wideIds[] = {-1, 255, 256, 300, 4000, -300};
    const uint16_t wideMonths[] = {0, 13, 15, 16, 200};
    const auto affectation = [&] {
        if (wide && below(4) == 0)
            return wideIds[below(6)];
        const std::vector<int16_t>& ids = fill.affectations;
        return ids.empty() ? int16_t(below(7) - 1) : ids[size_t(below(int(ids.size())))];
    };
    const auto month = [&] { return wide && below(8) == 0 ? wideMonths[below(5)] : uint16_t(1 + below(12)); };
    for (int i = 0; i < count; ++i) {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = amounts[below(8)] * (1 + below(50));
        operation.categoryId = int16_t(below(5));
        operation.affectationId = affectation();
        operation.date = StoredDate(MakeDate(uint16_t(1 + below(28)), uint16_t(1 + below(12)),
                                             uint16_t(wide ? 1975 + below(80) : 2022 + below(3))));
        operation.month = month();
        operation.state = uint8_t(below(wide ? 4 : 3));
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
        for (int line = below(4) == 0 ? 1 + below(3) : 0; line > 0; --line) {
            compte.GetOperationAt(position, operation);
            SousOperationRecord split;
            InitSousOperationOf(split, operation);
            split.amount = amounts[below(8)] * (1 + below(9));
            split.categoryId = int16_t(below(5));
            split.affectationId = affectation();
            split.month = month();
            int32_t linePosition = 0;
            compte.AddSousOperation(position, split, linePosition);
        }
    }
}
