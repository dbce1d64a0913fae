#pragma once
// For tests: every live operation of an account (or its position), in its stored order.

#include "model/account/VRLCompte.h"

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
