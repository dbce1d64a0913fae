#pragma once
// Helpers of the account's model objects: a node that cannot be allocated raises the memory
// error instead of being answered as made; property values read as numbers.

#include "foundation/CPErrorCode.h"
#include "foundation/CPModelObject.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <cstddef>
#include <new>
#include <utility>

// Raised when a node cannot be allocated.
constexpr int32_t kErrModelObjectMemory = 3;

// Makes a T into `node` and answers true; raises kErrModelObjectMemory when there is no memory.
template <typename T, typename... Args> bool MakeModelObject(CPModelObjectPtr& node, Args&&... args)
{
    T* made = new (std::nothrow) T(std::forward<Args>(args)...);
    if (made == nullptr) {
        ThrowErrorCode(kErrModelObjectMemory);
    }
    node.reset(made);
    return true;
}

// The number a property value stands for: a number or an integer; false for texts, flags and
// nothing.
inline bool PropertyNumber(const CPPropertyValue& value, double& number)
{
    switch (value.GetKind()) {
    case CPPropertyValue::Kind::kNumber:
        number = value.GetNumber();
        return true;
    case CPPropertyValue::Kind::kInteger:
        number = value.GetInteger();
        return true;
    default:
        return false;
    }
}

// The Pascal text of a record's fixed field, never read past the field whatever its length byte.
template <size_t kSize> Str255 FieldText(const uint8_t (&field)[kSize])
{
    return Str255::FromBytes(PStringView(field).substr(0, kSize - 1));
}
