#pragma once
// An operation with its split lines, as the report tests enter them.

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// A ticked operation of the 10th of the month of 2025, then its split lines (amount, category) in
// order, booked to the same month; its position.
inline int32_t AddSplitOperation(VRLCompte& compte, double amount, int16_t categorie, uint16_t month,
                                 std::initializer_list<std::pair<double, int16_t>> lines)
{
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    record.amount = amount;
    record.categoryId = categorie;
    record.date = StoredDate(MakeDate(10, month, 2025));
    record.month = month;
    record.state = 2;
    int32_t position = 0;
    compte.AddOperation(record, position, false);
    for (const auto& [lineAmount, lineCategorie] : lines) {
        OperationRecord parent;
        compte.GetOperationAt(position, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = lineAmount;
        line.categoryId = lineCategorie;
        line.month = month;
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition);
    }
    return position;
}
