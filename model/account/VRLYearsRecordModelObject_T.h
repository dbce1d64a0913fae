#pragma once
// The model object of a record whose elements are the years of its report in its document's
// totals (a category's balance, a budget line's budget): Year is the year's model object.

#include "model/account/VRLCellYearModelObject_T.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLTotaux;

template <typename Description, int32_t kClass, typename Year>
class VRLYearsRecordModelObject_T : public VRLRecordModelObject_T<Description, kClass> {
    using Base = VRLRecordModelObject_T<Description, kClass>;

public:
    // The totals engine (none before the document made it) is not owned and outlives the node.
    VRLYearsRecordModelObject_T(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& set)
        : Base(container, set), mTotaux(totaux)
    {
    }
    VRLYearsRecordModelObject_T(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& set,
                                int32_t index)
        : Base(container, index, set), mTotaux(totaux)
    {
    }
    VRLYearsRecordModelObject_T(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& set,
                                const Str255& name)
        : Base(container, name, set), mTotaux(totaux)
    {
    }

    // 65535 years; by index the year, by name the year the name reads as.
    bool CountElements(int32_t classCode, int32_t& count) override
    {
        return CountYears<Year>(classCode, count) || Base::CountElements(classCode, count);
    }
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override
    {
        return MakeYear<Year>(*this, classCode, index, this->GetRecordId(), mTotaux, node) ||
               Base::GetElementByIndex(classCode, index, node);
    }
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override
    {
        return MakeYear<Year>(*this, classCode, YearFromName(name), this->GetRecordId(), mTotaux, node) ||
               Base::GetElementByName(classCode, name, node);
    }

private:
    VRLTotaux* mTotaux;
};
