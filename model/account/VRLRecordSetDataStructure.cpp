#include "model/account/VRLRecordSetDataStructure.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstring>
#include <vector>

VRLRecordSetDataStructure::VRLRecordSetDataStructure(CPResourceSet& set, const RecordFieldSpec* fields,
                                                     int16_t fieldCount, int16_t nameList, int32_t recordSize)
    : CPResourceStructure(fieldCount, set), mFields(fields), mNameList(nameList), mRecordSize(recordSize)
{
}

int16_t VRLRecordSetDataStructure::IdOf(const void* record)
{
    int16_t id = 0;
    std::memcpy(&id, record, sizeof id);
    return id;
}

const RecordFieldSpec* VRLRecordSetDataStructure::SpecOf(int16_t index) const
{
    if (index <= kNameFieldIndex || index > GetFieldCount())
        return nullptr;
    const RecordFieldSpec& spec = mFields[index - 2];
    return spec.code == kFieldUnknown ? nullptr : &spec;
}

Str255& VRLRecordSetDataStructure::GetFieldName(int16_t index, Str255& name) const
{
    name.InitEmpty();
    if (index >= 1 && index <= GetFieldCount())
        name.InitFromStringTable(mNameList, index);
    return name;
}

void VRLRecordSetDataStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type,
                                             int16_t& offset, int16_t& size) const
{
    if (index == kNameFieldIndex) {
        CPResourceStructure::GetFieldInfo(index, code, type, offset, size);
        return;
    }
    const RecordFieldSpec* spec = SpecOf(index);
    code = spec != nullptr ? spec->code : kFieldUnknown;
    type = spec != nullptr ? spec->type : kFieldUnknown;
    offset = spec != nullptr ? spec->offset : 0;
    size = spec != nullptr ? spec->size : 0;
}

std::vector<uint8_t> VRLRecordSetDataStructure::ReadWholeRecord(int16_t id) const
{
    CPResourceSet& set = GetResourceSet();
    const int32_t room = std::max({mRecordSize, set.GetRecordBlockSize(), int32_t(1)});
    std::vector<uint8_t> bytes(size_t(room), 0);
    set.InitRecord(id, bytes.data());
    set.ReadRecord(id, bytes.data(), mRecordSize);
    return bytes;
}

void VRLRecordSetDataStructure::WriteWholeRecord(int16_t id, const std::vector<uint8_t>& bytes) const
{
    GetResourceSet().WriteRecord(id, bytes.data(), mRecordSize);
}

void VRLRecordSetDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (index == kNameFieldIndex) {
        CPResourceStructure::GetFieldValue(record, index, value);
        return;
    }
    const RecordFieldSpec* spec = SpecOf(index);
    if (spec == nullptr || spec->offset < 0)
        return;
    const std::vector<uint8_t> bytes = ReadWholeRecord(IdOf(record));
    std::memcpy(value, bytes.data() + spec->offset, size_t(spec->size));
}

void VRLRecordSetDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    const int16_t id = IdOf(record);
    std::vector<uint8_t> bytes = ReadWholeRecord(id);
    if (index == kNameFieldIndex) {
        CPResourceStructure::SetFieldValue(record, index, value);
    } else {
        const RecordFieldSpec* spec = SpecOf(index);
        if (spec == nullptr || spec->offset < 0)
            return;
        std::memcpy(bytes.data() + spec->offset, value, size_t(spec->size));
    }
    WriteWholeRecord(id, bytes);
}

Str255& VRLRecordSetDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    if (index != kNameFieldIndex && SpecOf(index) == nullptr) {
        text.InitEmpty();
        return text;
    }
    return CPResourceStructure::GetFieldText(record, index, text);
}

Str255& VRLRecordSetDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    if (index != kNameFieldIndex && SpecOf(index) == nullptr)
        return text;
    return CPResourceStructure::SetFieldFromText(record, index, text);
}
