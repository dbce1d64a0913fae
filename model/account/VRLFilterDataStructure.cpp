/*
 * Adds one computed field on top of the selection's own. Nothing about it is stored in the filter
 * record: a read searches the sheets' tree for the filter, and a write moves the filter's entry in
 * that tree. Each accessor handles field 30 itself and hands any other index to the base class.
 */
#include "model/account/VRLFilterDataStructure.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceSetIndex.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kFilterSheetNameList = 389; // 38901 "Feuille de filtres"

// The sheet whose tree holds the filter, 0 when none does.
int16_t SheetOf(CPResourceSet& sheets, int16_t filterId)
{
    CPResourceSetIndex* tree = sheets.GetIndex();
    if (tree == nullptr)
        return 0;
    // Positions count from 1, and the first sheet found to hold the filter wins. The rank is
    // required by the lookup but dropped here.
    for (int16_t position = 1; position <= sheets.Count(); ++position) {
        const int16_t sheetId = sheets.IdAt(position, true);
        int16_t rank = 0;
        if (tree->FindSubRecord(sheetId, filterId, rank))
            return sheetId;
    }
    return 0;
}

} // namespace

VRLFilterDataStructure::VRLFilterDataStructure(VRLSelectionMaskSet& set, CPResourceSet& sheets,
                                               CPResourceSet& categories, CPResourceSet& affectations,
                                               CPResourceSet& modes)
    : VRLSelectionDataStructure(kFilterSheetField, set, categories, affectations, modes), mSheets(sheets)
{
}

Str255& VRLFilterDataStructure::GetFieldName(int16_t index, Str255& name) const
{
    if (index != kFilterSheetField)
        return VRLSelectionDataStructure::GetFieldName(index, name);
    name.InitFromStringTable(kFilterSheetNameList, 1);
    return name;
}

void VRLFilterDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (index != kFilterSheetField) {
        VRLSelectionDataStructure::GetFieldValue(record, index, value);
        return;
    }
    Str255 name;
    if (const int16_t sheet = SheetOf(mSheets, IdOf(record)))
        mSheets.GetName(sheet, name);
    // The value goes out as a length byte and then the characters, with no terminating zero, so
    // the buffer must take up to 256 bytes.
    auto* out = static_cast<uint8_t*>(value);
    out[0] = name.GetLength();
    std::memcpy(out + 1, name.View().data(), name.GetLength());
}

void VRLFilterDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    if (index != kFilterSheetField) {
        VRLSelectionDataStructure::SetFieldValue(record, index, value);
        return;
    }
    const auto* in = static_cast<const uint8_t*>(value);
    const Str255 name = Str255::FromBytes({reinterpret_cast<const char*>(in + 1), in[0]});
    CPResourceSetIndex* tree = mSheets.GetIndex();
    // A missing tree, an empty name or an unknown sheet leaves the filter where it is, and the
    // caller is not told.
    if (tree == nullptr || name.GetLength() == 0 || !mSheets.NameExists(name))
        return;
    const int16_t sheetId = mSheets.IdByName(name);
    int16_t from = 0;
    if (!tree->FindSubRecordPosition(IdOf(record), from))
        return;
    // The target is the slot right after the sheet's own entry. Moving down, the filter's removal
    // shifts that slot: from 3 with the sheet at 7, to is 8, then 7. Moving up from 9 with the
    // sheet at 4, it stays 5.
    int16_t to = tree->FlatPositionOf(sheetId, true) + 1;
    if (from < to)
        --to;
    // Through the set, as any move: the stored order follows at once and the lists are told.
    if (from != to)
        mSheets.MoveRecord(from, to);
}
