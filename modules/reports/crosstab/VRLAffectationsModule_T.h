#pragma once
// What the allocation reports ("Bilan par affectations") of an account and of the group share:
// the balance's period, display modes, objectives, states, currency and row edits, over the
// allocations instead of the categories. The rows' months come from the report's own
// allocation totals; the objective is the allocation record's; the settings are the 22-byte
// record whose last bytes are stored back as they were read.

#include "model/account/AccountRecords.h"
#include "model/totals/TotalsRecords.h"
#include "model/totals/VRLOperationResTimeTotalizer.h"
#include "modules/reports/VRLBilanModule_T.h"
#include "port/sys/Beep.h"

#include <cstdint>
#include <utility>
#include <vector>

constexpr int16_t kAffectationsTextList = 355; // 35501 "Nouveau nom pour l'affectation ?" … 35505

template <class Base> class VRLAffectationsModule_T : public VRLBilanModule_T<Base> {
public:
    template <class... Args>
    VRLAffectationsModule_T(CPResourceSet& affectations, bool registered,
                            const VRLModulePeriodPrefsByte& stored, const VRLBilanCommands& commands,
                            Args&&... baseArgs)
        : VRLBilanModule_T<Base>(affectations, nullptr, 0, registered, stored.period, commands,
                                 std::forward<Args>(baseArgs)...),
          mStored(stored)
    {
    }

    // The allocation totals the rows read (kept by the twin).
    virtual VRLOperationResTimeTotalizer& GetAffectationsTotaux() = 0;

    VRLModulePeriodPrefsByte GetAffectationsPrefsToStore() const
    {
        VRLModulePeriodPrefsByte prefs = mStored;
        prefs.period = this->GetPrefsToStore();
        return prefs;
    }

    VRLTotaux* GetReportTotaux() override { return nullptr; }
    void GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                     uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum) override
    {
        static_assert(sizeof(CatTotalItem) == sizeof(VRLResTimeTotalItem));
        CPArray_T<VRLResTimeTotalItem> series;
        GetAffectationsTotaux().GetMonthSeries(id, firstMonth, firstYear, lastMonth, lastYear, series, sum);
        // Read and appended at once.
        std::vector<VRLResTimeTotalItem> items(series.GetCount());
        if (!items.empty())
            series.CopyItemsTo(items.data());
        std::vector<CatTotalItem> copied;
        copied.reserve(items.size());
        for (const VRLResTimeTotalItem& item : items)
            copied.push_back(CatTotalItem{item.month, item.year, item.resource, item.amounts});
        cells.RemoveAll();
        if (!copied.empty())
            cells.AppendItems(uint32_t(copied.size()), copied.data());
    }
    double GetRowObjectif(int16_t id) override
    {
        Affectation record;
        this->mRowSet.ReadRecord(id, &record, sizeof(record));
        return record.objective;
    }
    void SetRowObjectif(int16_t id, double objective) override
    {
        Affectation record;
        this->mRowSet.ReadRecord(id, &record, sizeof(record));
        record.objective = objective;
        this->mRowSet.WriteRecord(id, &record, sizeof(record));
    }
    // An objective that is no formula: a beep, the record unchanged.
    void ObjectifRefused(int16_t) override { port::Beep(); }
    FourCharCode GetModuleCode() override { return FourCharLo("eBiA"); }

protected:
    VRLModulePeriodPrefsByte mStored;
};
