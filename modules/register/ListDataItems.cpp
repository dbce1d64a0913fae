/*
 * Builds the list's row items and orders them so that an operation's rows stay together. The row
 * comparator first settles rows of one operation by kind and number, without reading a record.
 * Rows of different operations are ordered by their operations' records, through the same
 * comparison that sorts whole operations, so the two sorts agree.
 */
#include "modules/register/ListDataItems.h"

#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"

#include <algorithm>

ListDataItem MakeOperationRow(int32_t number, bool expanded)
{
    ListDataItem row{};
    row.kind = kRowOperation;
    row.number = number;
    row.expanded = expanded ? 1 : 0;
    return row;
}

ListDataItem MakeSousOperationRow(int32_t number, int32_t parentNumber)
{
    ListDataItem row{};
    row.kind = kRowSousOperation;
    row.number = number;
    row.parentNumber = parentNumber;
    return row;
}

ListDataItem MakeComplementRow(int32_t parentNumber)
{
    ListDataItem row{};
    row.kind = kRowComplement;
    row.parentNumber = parentNumber;
    return row;
}

int32_t RowOperationNumber(const ListDataItem& row)
{
    return row.kind == kRowOperation ? row.number : row.parentNumber;
}

namespace {

bool KnownKind(uint8_t kind)
{
    return kind == kRowOperation || kind == kRowSousOperation || kind == kRowComplement;
}

// Takes the difference in 64 bits: 2000000000 minus -2000000000 is 4000000000, which would
// overflow int32_t.
int32_t Sign(int64_t difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

int32_t CompareOperationRows(const ListSortContext& context, const OperationRecord& a,
                             const OperationRecord& b)
{
    VRLCompte& compte = *context.compte;
    for (const uint8_t key : {context.primaryKey, context.secondaryKey, uint8_t(kSortDate)}) {
        const int32_t order = CompareOperations(compte, a, compte, b, key);
        if (order != 0)
            return order;
    }
    // Breaks the last tie by record number, because std::sort is not stable and would otherwise
    // leave equal operations in no fixed order.
    return Sign(int64_t(a.header.number) - int64_t(b.header.number));
}

int32_t CompareListDataItems(const ListDataItem* a, const ListDataItem* b, int32_t, void* context)
{
    const uint8_t kindA = a->kind, kindB = b->kind;
    // Rows of an unknown kind are placed by kind value alone, before an operation number is used
    // to fetch a record.
    if (!KnownKind(kindA) || !KnownKind(kindB))
        return int32_t(kindA) - int32_t(kindB);
    const int32_t operationA = RowOperationNumber(*a), operationB = RowOperationNumber(*b);
    if (operationA == operationB) {
        if (kindA != kindB)
            return int32_t(kindA) - int32_t(kindB);
        return Sign(int64_t(a->number) - int64_t(b->number));
    }
    const auto& sort = *static_cast<const ListSortContext*>(context);
    OperationRecord recordA, recordB;
    sort.compte->GetOperationAt(operationA, recordA);
    sort.compte->GetOperationAt(operationB, recordB);
    return CompareOperationRows(sort, recordA, recordB);
}

bool SameListDataItem(void* key, const ListDataItem* item, int32_t, intptr_t)
{
    const auto& wanted = *static_cast<const ListDataItem*>(key);
    if (wanted.kind != item->kind)
        return false;
    switch (wanted.kind) {
    case kRowOperation:
    case kRowSousOperation:
        return wanted.number == item->number;
    case kRowComplement:
        return wanted.parentNumber == item->parentNumber;
    default:
        return false;
    }
}

void SortOperations(const ListSortContext& context, std::vector<SortedOperation>& operations)
{
    // Only the number and pointer pairs move while the records stay in place, so each pointer must
    // be non-null and valid during the sort.
    std::sort(operations.begin(), operations.end(),
              [&context](const SortedOperation& a, const SortedOperation& b) {
                  return CompareOperationRows(context, *a.record, *b.record) < 0;
              });
}

bool NeedsComplement(double amount, double vatAmount, double splitSum, double splitVatSum)
{
    // Amount and VAT are tested apart: 100 against lines of 60 leaves 40, but equal amounts with
    // VAT 20 against 19.5 need a complement too.
    const double amountGap = amount - splitSum, vatGap = vatAmount - splitVatSum;
    return amountGap <= -kSplitTolerance || amountGap >= kSplitTolerance || vatGap <= -kSplitTolerance ||
           vatGap >= kSplitTolerance;
}
