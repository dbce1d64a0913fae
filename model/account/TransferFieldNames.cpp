/*
 * Caches a descriptor's field names both ways: by index for writing a record's block, by name for
 * finding a field on import. The descriptor is kept by reference and must outlive this object.
 */
#include "model/account/TransferFieldNames.h"

#include "foundation/CPDataStructure.h"
#include "foundation/XmdTransferText.h"

namespace {

const Str255 kTagData = Str255::FromBytes("DATA");

} // namespace

TransferFieldNames::TransferFieldNames(const CPDataStructure& fields) : mFields(fields)
{
    const int16_t count = fields.GetFieldCount();
    // Slot 0 stays empty so that indexes match the 1-based fields.
    mNames.resize(size_t(count) + 1);
    // Counting down lets the lower index overwrite: a name shared by fields 5 and 2 ends as 2.
    for (int16_t index = count; index >= 1; --index) {
        fields.GetFieldName(index, mNames[size_t(index)]);
        // The first field of a name wins, as a search from the first field finds it.
        mIndexes[std::string(mNames[size_t(index)].View())] = index;
    }
}

void TransferFieldNames::WriteData(CPStream& stream, int16_t level, const void* record, int8_t form) const
{
    WriteXmdOpenTag(stream, level, kTagData, form);
    for (size_t index = 1; index < mNames.size(); ++index) {
        Str255 text;
        mFields.GetFieldText(record, int16_t(index), text);
        WriteXmdElement(stream, level, mNames[index], text, form);
    }
    WriteXmdCloseTag(stream, level, kTagData, form);
}

int16_t TransferFieldNames::Find(const Str255& name) const
{
    const auto found = mIndexes.find(std::string(name.View()));
    return found == mIndexes.end() ? 0 : found->second;
}
