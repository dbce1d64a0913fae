#pragma once
// The model object of one record of a record set, with the set's record description as its first
// base: its properties are the record's fields by field code. Three forms, told apart by what
// follows the container: the set (adds a new record and stands for it), an index (the record at
// that position of the set's order) or a name. The description's other sets follow the set.

#include "foundation/CPResourceModelObject.h"
#include "foundation/CPResourceStructure.h"

class CPResourceSet;
class Str255;

template <typename Description, int32_t kClass>
class VRLRecordModelObject_T : public Description, public CPResourceModelObject {
public:
    static constexpr int32_t kClassCode = kClass;

    template <typename... Others>
    VRLRecordModelObject_T(CPModelObject& container, CPResourceSet& set, Others&... others)
        : Description(set, others...),
          CPResourceModelObject(container, set, static_cast<const Description&>(*this), kClass)
    {
    }
    template <typename... Others>
    VRLRecordModelObject_T(CPModelObject& container, int32_t index, CPResourceSet& set, Others&... others)
        : Description(set, others...),
          CPResourceModelObject(container, set, index, static_cast<const Description&>(*this), kClass)
    {
    }
    template <typename... Others>
    VRLRecordModelObject_T(CPModelObject& container, const Str255& name, CPResourceSet& set,
                           Others&... others)
        : Description(set, others...),
          CPResourceModelObject(container, set, name, static_cast<const Description&>(*this), kClass)
    {
    }

    int32_t GetClassCode() override { return kClass; }
    // Both bases name their set so; the node's is the one it stands in.
    using CPResourceModelObject::GetResourceSet;

private:
    const CPDataStructure& DescriptionPart() const { return static_cast<const Description&>(*this); }
};

// The description of a set whose node shows the record's name only.
class VRLNameOnlyDataStructure : public CPResourceStructure {
public:
    explicit VRLNameOnlyDataStructure(CPResourceSet& set) : CPResourceStructure(1, set) {}
};
