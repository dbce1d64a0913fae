#pragma once
// Field texts of records held by a record set, read and set by id through a description, and a
// record added to a set under a name: shared by the record-set description tests.

#include "foundation/CPDataStructure.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <string>

inline std::string TextOf(const CPDataStructure& description, int16_t id, int16_t index)
{
    Str255 text;
    description.GetFieldText(&id, index, text);
    return text.ToUtf8();
}

inline void SetText(const CPDataStructure& description, int16_t id, int16_t index, const char* text)
{
    Str255 value = Str255::FromUtf8(text);
    description.SetFieldFromText(&id, index, value);
}

template <typename X> int16_t AddNamed(CPResourceSet& set, const char* name, const X& record)
{
    const int16_t id = set.NewUniqueId();
    Str255 text = Str255::FromUtf8(name);
    set.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
    return id;
}
