#pragma once
// A year of one record's report whose months are cells of a totals engine: the month of an index
// holds a copy of the cell read when it is made.

#include "model/account/ModelObjectFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLYearModelObject.h"

class VRLTotaux;

// Month is made with (container, month, year, cell, record id, totals) and names its class code
// kClassCode; kReadCell reads the cell of (record id, month, year).
template <typename Month, int32_t kYearClass,
          void (VRLTotaux::*kReadCell)(int16_t, uint16_t, uint16_t, ExtMontantSet&)>
class VRLCellYearModelObject_T : public VRLYearModelObject {
public:
    static constexpr int32_t kClassCode = kYearClass;

    // The totals engine is not owned and outlives the node.
    VRLCellYearModelObject_T(CPModelObject& container, int16_t year, int16_t recordId, VRLTotaux& totaux)
        : VRLYearModelObject(container, kYearClass, year), mRecordId(recordId), mTotaux(totaux)
    {
    }

    // The month kind of this year, 1 to 12.
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override
    {
        if (!IsMonthRequest(classCode, index, Month::kClassCode)) {
            return VRLYearModelObject::GetElementByIndex(classCode, index, node);
        }
        ExtMontantSet cell;
        cell.Clear();
        (mTotaux.*kReadCell)(mRecordId, uint16_t(index), uint16_t(GetYear()), cell);
        return MakeModelObject<Month>(node, *this, int16_t(index), GetYear(), cell, mRecordId, mTotaux);
    }

private:
    int16_t mRecordId;
    VRLTotaux& mTotaux;
};

// A record's years as its elements of class Year::kClassCode: kYearElementCount of them; the
// element of index y is year y, a name stands for the year it reads as.
template <typename Year> bool CountYears(int32_t classCode, int32_t& count)
{
    if (classCode != Year::kClassCode) {
        return false;
    }
    count = kYearElementCount;
    return true;
}

// The year element of that index for record `recordId`; false for another class, an index
// outside the years or a document without totals.
template <typename Year>
bool MakeYear(CPModelObject& container, int32_t classCode, int32_t index, int16_t recordId, VRLTotaux* totaux,
              CPModelObjectPtr& node)
{
    if (classCode != Year::kClassCode || index < 1 || index > kYearElementCount || totaux == nullptr) {
        return false;
    }
    return MakeModelObject<Year>(node, container, int16_t(index), recordId, *totaux);
}
