#pragma once
// Deferred-debit card spending not yet debited from the account: which operations count and
// their total, the same for an open account and for the file of a closed one.

#include "model/account/OperationRecord.h"

struct Mode;
class VRLCompteReader;
template <typename X> class CPResourceSet_T;

// An engaged operation paid with a credit or store card whose debit is deferred.
bool IsOutstandingCardOperation(const OperationRecord& record, CPResourceSet_T<Mode>& modes);
// The outstanding spending of a sum of such operations: positive, 0.0 when refunds outweigh it.
double OutstandingCardSpending(double sum);
// The outstanding spending of the account a reader reads, from its operations and its modes.
double ReadOutstandingCardSpending(VRLCompteReader& reader);
