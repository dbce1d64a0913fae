#include "foundation/CPModelObject.h"

CPPropertyValue CPPropertyValue::Number(double number)
{
    CPPropertyValue value;
    value.mKind = Kind::kNumber;
    value.mNumber = number;
    return value;
}

CPPropertyValue CPPropertyValue::Integer(int32_t integer)
{
    CPPropertyValue value;
    value.mKind = Kind::kInteger;
    value.mInteger = integer;
    return value;
}

CPPropertyValue CPPropertyValue::Flag(bool flag)
{
    CPPropertyValue value;
    value.mKind = Kind::kFlag;
    value.mInteger = flag ? 1 : 0;
    return value;
}

CPPropertyValue CPPropertyValue::Text(const Str255& text)
{
    CPPropertyValue value;
    value.mKind = Kind::kText;
    value.mText = text;
    return value;
}

void CPModelObjectRelease::operator()(CPModelObject* node) const
{
    if (node != nullptr) {
        node->Release();
    }
}

CPNullObject* CPModelObject::GetObject()
{
    return nullptr;
}

int32_t CPModelObject::GetClassCode()
{
    return 0;
}

Str255& CPModelObject::GetName(Str255& name)
{
    name.InitEmpty();
    return name;
}

bool CPModelObject::GetID(int32_t&)
{
    return false;
}

bool CPModelObject::GetIndex(int32_t&)
{
    return false;
}

bool CPModelObject::CountElements(int32_t, int32_t&)
{
    return false;
}

bool CPModelObject::GetElementByIndex(int32_t, int32_t, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::GetElementByName(int32_t, const Str255&, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::SetProperty(FourCharCode, const CPPropertyValue&)
{
    return false;
}

bool CPModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyName) {
        Str255 name;
        value = CPPropertyValue::Text(GetName(name));
        return true;
    }
    int32_t number = 0;
    if ((property == kPropertyId && GetID(number)) || (property == kPropertyIndex && GetIndex(number))) {
        value = CPPropertyValue::Integer(number);
        return true;
    }
    return false;
}

bool CPModelObject::GetPropertyObject(FourCharCode, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::CreateElement(int32_t, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::Delete()
{
    return false;
}
