/*
 * Adds the record name, as field 1, to the fields that CPDataStructure describes. Each operation
 * passes every other index to the base class and handles the name itself, reading or changing it
 * through the record set. For the name, the record argument serves only to find the id.
 */
#include "foundation/CPResourceStructure.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <cstring>

namespace {

// Copying the bytes puts no alignment demand on the untyped pointer.
int16_t RecordIdAt(const void* record)
{
    int16_t id;
    std::memcpy(&id, record, sizeof id);
    return id;
}

} // namespace

CPResourceStructure::CPResourceStructure(int16_t fieldCount, CPResourceSet& set)
    : CPDataStructure(fieldCount), mSet(set)
{
}

Str255& CPResourceStructure::GetFieldName(int16_t index, Str255& name) const
{
    if (index != kNameFieldIndex)
        return CPDataStructure::GetFieldName(index, name);
    name.InitFromStringTable(kResourceFieldTextList, index);
    return name;
}

void CPResourceStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                                       int16_t& size) const
{
    if (index != kNameFieldIndex) {
        CPDataStructure::GetFieldInfo(index, code, type, offset, size);
        return;
    }
    code = kFieldCodeName;
    type = kFieldTypePString;
    offset = kNameFieldOffset;
    size = kNameFieldSize;
}

void CPResourceStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (index != kNameFieldIndex) {
        CPDataStructure::GetFieldValue(record, index, value);
        return;
    }
    Str255 name;
    mSet.GetName(RecordIdAt(record), name);
    auto* bytes = static_cast<uint8_t*>(value);
    // The caller's buffer must hold 256 bytes. All are cleared first, so nothing stale follows the
    // name: "abc" gives 3, the three characters, then 252 zeros.
    std::memset(bytes, 0, kNameFieldSize);
    bytes[0] = name.GetLength();
    std::memcpy(bytes + 1, name.View().data(), name.GetLength());
}

void CPResourceStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    if (index != kNameFieldIndex) {
        CPDataStructure::SetFieldValue(record, index, value);
        return;
    }
    // The record argument is only read here, for its id; the change happens in the set.
    Str255 name(static_cast<ConstPStr>(value));
    mSet.RenameRecord(RecordIdAt(record), name);
}
