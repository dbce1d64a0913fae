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
#include <cstring>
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
        std::vector<VRLResTimeTotalItem> series;
        GetAffectationsTotaux().GetMonthSeries(id, firstMonth, firstYear, lastMonth, lastYear, series, sum);
        // Written into the row's cells at once.
        cells.RemoveAll();
        if (series.empty())
            return;
        uint8_t* room = cells.AppendRoom(uint32_t(series.size()));
        for (const VRLResTimeTotalItem& item : series) {
            const CatTotalItem cell{item.month, item.year, item.resource, item.amounts};
            std::memcpy(room, &cell, sizeof cell);
            room += sizeof cell;
        }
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
