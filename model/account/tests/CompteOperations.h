#pragma once
// For tests: every live operation of an account (or its position), in its stored order, and the
// amounts that are not money of the account.

#include "model/account/VRLCompte.h"

#include <cmath>
#include <vector>

inline std::vector<OperationRecord> AllOperations(VRLCompte& compte)
{
    std::vector<OperationRecord> all;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        all.push_back(record);
    return all;
}

inline std::vector<int32_t> AllOperationPositions(VRLCompte& compte)
{
    std::vector<int32_t> positions;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        positions.push_back(position);
    return positions;
}

// The amounts of the account's operations and split lines that are no whole number of its
// `decimals` (money every line, balance, page and bank line agrees on): none in a sound account.
inline std::vector<double> AmountsOutOfDecimals(VRLCompte& compte, int decimals)
{
    const auto whole = [decimals](double amount) {
        const double scaled = amount * std::pow(10.0, decimals);
        return std::fabs(scaled - std::round(scaled)) < 1e-6;
    };
    std::vector<double> out;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        if (!whole(record.amount))
            out.push_back(record.amount);
        SousOperationRecord line;
        int32_t linePosition = 0;
        for (bool lines = compte.GetFirstSousOperation(record.header.number, line, linePosition); lines;
             lines = compte.GetNextSousOperation(record.header.number, line, linePosition))
            if (!whole(line.amount))
                out.push_back(line.amount);
    }
    return out;
}
