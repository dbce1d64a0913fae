#include "foundation/CPDataStructureModelObject.h"

#include "foundation/CPResourceStructure.h"

#include "foundation/CPDataStructure.h"
#include "foundation/CPErrorCode.h"
#include "foundation/NumberDateTexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool IsPropertyType(FourCharCode type)
{
    return type == kFieldTypeNumber || type == kFieldTypeDate || type == kFieldTypeLong ||
           type == kFieldTypeShort || type == kFieldTypeBool || type == kFieldTypePString;
}

// An integer value for an integer field: numbers are rounded, texts are not integers here.
bool IntegerOf(const CPPropertyValue& value, int64_t low, int64_t high, int32_t& integer)
{
    double number = 0;
    switch (value.GetKind()) {
    case CPPropertyValue::Kind::kInteger:
    case CPPropertyValue::Kind::kFlag:
        number = value.GetInteger();
        break;
    case CPPropertyValue::Kind::kNumber:
        number = std::round(value.GetNumber());
        break;
    default:
        return false;
    }
    if (!(number >= double(low) && number <= double(high))) {
        return false;
    }
    integer = int32_t(number);
    return true;
}

// The value as the text that the field's text reading takes.
Str255 TextOf(const CPPropertyValue& value)
{
    Str255 text;
    switch (value.GetKind()) {
    case CPPropertyValue::Kind::kText:
        text = value.GetText();
        break;
    case CPPropertyValue::Kind::kInteger:
        IntegerToPString(value.GetInteger(), text.GetPtr());
        break;
    case CPPropertyValue::Kind::kNumber:
        NumberToPString(value.GetNumber(), text.GetPtr(), 2, false);
        break;
    case CPPropertyValue::Kind::kFlag:
        text.InitFromStringTable(kFlagTextList, value.GetFlag() ? kFlagTextYes : kFlagTextNo);
        break;
    case CPPropertyValue::Kind::kNone:
        break;
    }
    return text;
}

} // namespace

CPDataStructureModelObject::CPDataStructureModelObject(CPModelObject& container,
                                                       const CPDataStructure& description, int32_t classCode)
    : CPTempModelObject(container, classCode), mDescription(description)
{
}

bool CPDataStructureModelObject::FindPropertyField(FourCharCode property, int16_t& index, int32_t& end) const
{
    int16_t found = 0;
    if (!mDescription.FindFieldByCode(property, found)) {
        return false;
    }
    FourCharCode code = 0;
    FourCharCode type = 0;
    int16_t offset = 0;
    int16_t size = 0;
    mDescription.GetFieldInfo(found, code, type, offset, size);
    if (!IsPropertyType(type)) {
        return false;
    }
    index = found;
    end = offset < 0 ? 0 : int32_t(offset) + std::max<int16_t>(size, 0);
    return true;
}

bool CPDataStructureModelObject::GetFieldProperty(const void* record, FourCharCode property,
                                                  CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    if (!FindPropertyField(property, index, end)) {
        return false;
    }
    FourCharCode code = 0;
    FourCharCode type = 0;
    int16_t offset = 0;
    int16_t size = 0;
    mDescription.GetFieldInfo(index, code, type, offset, size);
    if (type == kFieldTypePString) {
        Str255 text;
        value = CPPropertyValue::Text(mDescription.GetFieldText(record, index, text));
        return true;
    }
    FieldBuffer field(size);
    mDescription.GetFieldValue(record, index, field.Data());
    if (type == kFieldTypeNumber) {
        value = CPPropertyValue::Number(field.Get<double>());
    } else if (type == kFieldTypeShort) {
        value = CPPropertyValue::Integer(field.Get<int16_t>());
    } else if (type == kFieldTypeBool) {
        value = CPPropertyValue::Flag(field.Get<uint8_t>() != 0);
    } else {
        value = CPPropertyValue::Integer(field.Get<int32_t>());
    }
    return true;
}

bool CPDataStructureModelObject::GetFieldProperty(CPResourceRecordRef record, FourCharCode property,
                                                  CPPropertyValue& value)
{
    return GetFieldProperty(record.Argument(), property, value);
}

bool CPDataStructureModelObject::SetFieldProperty(CPResourceRecordRef record, FourCharCode property,
                                                  const CPPropertyValue& value)
{
    return SetFieldProperty(record.Argument(), property, value);
}

bool CPDataStructureModelObject::SetFieldProperty(void* record, FourCharCode property,
                                                  const CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    if (!FindPropertyField(property, index, end) || value.GetKind() == CPPropertyValue::Kind::kNone) {
        return false;
    }
    FourCharCode code = 0;
    FourCharCode type = 0;
    int16_t offset = 0;
    int16_t size = 0;
    mDescription.GetFieldInfo(index, code, type, offset, size);

    // Texts, flags and pstr fields go through the field's text reading; a text it cannot read
    // leaves the record as it was.
    const bool byText = type == kFieldTypeBool || type == kFieldTypePString ||
                        value.GetKind() == CPPropertyValue::Kind::kText;
    if (byText) {
        Str255 text = TextOf(value);
        try {
            mDescription.SetFieldFromText(record, index, text);
        } catch (const CPErrorCode&) {
            return false;
        }
        return true;
    }
    FieldBuffer field(size);
    int32_t integer = 0;
    if (type == kFieldTypeNumber) {
        field.Put(value.GetKind() == CPPropertyValue::Kind::kNumber ? value.GetNumber()
                                                                    : double(value.GetInteger()));
    } else if (type == kFieldTypeShort) {
        if (!IntegerOf(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
                       integer)) {
            return false;
        }
        field.Put(int16_t(integer));
    } else {
        if (!IntegerOf(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                       integer)) {
            return false;
        }
        field.Put(integer);
    }
    mDescription.SetFieldValue(record, index, field.Data());
    return true;
}
