/*
 * Orders and matches the rows of a standard list, and tells listeners when its sort, font or size
 * changes. The comparison reads the operations behind two rows and tries the sort keys in turn.
 * The font and size setters store the value, pass it to the header view if there is one, then
 * broadcast, so that listeners find owner and header in step.
 */
#include "modules/reports/views/VRLStdListOwner.h"

#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"

namespace {

bool StdKnownKind(uint8_t kind)
{
    return kind == kStdRowOperation || kind == kStdRowSousOperation || kind == kStdRowComplement;
}

int32_t RecordNumber(const VRLStdListData& row)
{
    return row.kind == kStdRowOperation ? row.operationNumber : row.sousOperationNumber;
}

int32_t StdSign(int64_t difference)
{
    // The difference is taken in 64 bits: 2147483647 minus -1 would not fit in 32.
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

int32_t CompareStdListRows(const VRLStdListData* a, const VRLStdListData* b, int32_t, void* criteria)
{
    // Rows of an unknown kind are ordered by kind alone, and their compte is never read.
    if (!StdKnownKind(a->kind) || !StdKnownKind(b->kind) || RecordNumber(*a) == RecordNumber(*b))
        return int32_t(a->kind) - int32_t(b->kind);
    const auto& keys = *static_cast<const StdListSortCriteria*>(criteria);
    OperationRecord operationA, operationB;
    a->compte->GetOperationAt(a->operationNumber, operationA);
    b->compte->GetOperationAt(b->operationNumber, operationB);
    // The date settles ties on both chosen keys, then the operation number does: operations 12 and
    // 15 that tie throughout give -1. A key repeated in the list costs a comparison but cannot
    // change the result.
    for (const uint8_t key : {keys.primary, keys.secondary, uint8_t(kSortDate)}) {
        const int32_t order = CompareOperations(*a->compte, operationA, *b->compte, operationB, key);
        if (order != 0)
            return order;
    }
    return StdSign(int64_t(a->operationNumber) - int64_t(b->operationNumber));
}

bool SameStdListRow(void* key, const VRLStdListData* item, int32_t, intptr_t)
{
    const auto& wanted = *static_cast<const VRLStdListData*>(key);
    // Numbers are compared only between rows of the same kind and the same compte.
    if (wanted.kind != item->kind || wanted.compte != item->compte)
        return false;
    switch (wanted.kind) {
    case kStdRowOperation:
    case kStdRowComplement:
        return wanted.operationNumber == item->operationNumber;
    case kStdRowSousOperation:
        return wanted.sousOperationNumber == item->sousOperationNumber;
    default:
        // A row of an unknown kind matches nothing, not even itself.
        return false;
    }
}

void VRLStdListOwner::SetSortCriteria(uint8_t, uint8_t)
{
    // The keys are not stored here. An override that keeps them must do so before calling this,
    // because the header reads them back while it refreshes.
    Broadcast(kMsgClassStdList, kMsgStdListSortChanged);
}

void VRLStdListOwner::SetFontId(int16_t fontId)
{
    mFontId = fontId;
    if (mHeaderView != nullptr) {
        Str255 name;
        // The header keeps its font by name, so the id is translated first.
        mHeaderView->SetFontName(FontNameFromId(fontId, name.GetPtr()));
    }
    Broadcast(kMsgClassStdList, kMsgStdListFontChanged);
}

void VRLStdListOwner::SetFontName(ConstPStr name)
{
    mFontId = FontIdFromName(name);
    if (mHeaderView != nullptr)
        mHeaderView->SetFontName(name);
    Broadcast(kMsgClassStdList, kMsgStdListFontChanged);
}

void VRLStdListOwner::SetTextSize(int16_t size)
{
    mTextSize = size;
    if (mHeaderView != nullptr)
        mHeaderView->SetFontSize(size);
    Broadcast(kMsgClassStdList, kMsgStdListFontChanged);
}
