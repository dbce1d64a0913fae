#pragma once
// The register's rows (ListDataItem, model/totals/TotalsRecords.h) and their order: an
// operation's row, then its split-line rows by storage number, then its complement row; rows
// of different operations by the two sort keys, the date, then the record number.

#include "model/totals/TotalsRecords.h"

#include <cstdint>
#include <vector>

class VRLCompte;
struct OperationRecord;

enum ListRowKind : uint8_t {
    kRowOperation = 1,
    kRowSousOperation = 2,
    kRowComplement = 3,
};

// Split-line sums add up to an amount within this tolerance.
constexpr double kSplitTolerance = 0.0001;

struct ListSortContext {
    VRLCompte* compte = nullptr;
    uint8_t primaryKey = 1;
    uint8_t secondaryKey = 0;
};

ListDataItem MakeOperationRow(int32_t number, bool expanded = false);
ListDataItem MakeSousOperationRow(int32_t number, int32_t parentNumber);
ListDataItem MakeComplementRow(int32_t parentNumber);
// The storage number of the operation a row belongs to.
int32_t RowOperationNumber(const ListDataItem& row);

// The row comparator of the register's array (`index` is not read).
int32_t CompareListDataItems(const ListDataItem* a, const ListDataItem* b, int32_t index, void* context);
// The match function of FindItem: `key` points to a ListDataItem; same kind and, for kinds 1
// and 2, same number, for kind 3 same operation.
bool SameListDataItem(void* key, const ListDataItem* item, int32_t index, intptr_t extra);

// Two operations under the context's keys, then the date, then the record number.
int32_t CompareOperationRows(const ListSortContext& context, const OperationRecord& a,
                             const OperationRecord& b);

// Operations read once and sorted in row order: the rebuild's sort.
struct SortedOperation {
    int32_t number;
    OperationRecord* record;
};
void SortOperations(const ListSortContext& context, std::vector<SortedOperation>& operations);

// Whether split-line sums leave a complement (a difference of 0.0001 or more either way).
bool NeedsComplement(double amount, double vatAmount, double splitSum, double splitVatSum);
