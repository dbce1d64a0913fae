/*
 * Gives a test an account held in memory and counts beeps by putting its own hook in place of the
 * beep. Add and AddLine write through the account itself, so a detail that is already open gets
 * its new lines from the account's change. Open allocates a detail, loads it and enters it in
 * mDetails, and CloseAll deletes what is entered there, at the latest when the fixture ends.
 * Container and account are started in the constructor, before a test body runs.
 */
#pragma once
// An open account in an open group, a helper that adds operations and split lines, and a detail
// module over a filter, kept by the test unless the filter closes it.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

struct DetailTest : ::testing::Test {
    DetailTest()
    {
        port::SetBeepHook([this] { ++mBeeps; });
        container.Start();
        compte.Initialise(true);
    }
    ~DetailTest() override
    {
        // The details were built on compte, so they go before the members do. The hook is dropped
        // next because its lambda holds this, which is about to end.
        CloseAll();
        port::SetBeepHook(nullptr);
    }

    static int32_t Day(uint16_t day, uint16_t month, uint16_t year = 2006)
    {
        return MakeDate(day, month, year);
    }

    int32_t Add(double amount, uint8_t state = 2, int32_t date = Day(10, 3), uint16_t month = 3,
                double tva = 0.0, VRLCompte* target = nullptr)
    {
        VRLCompte& account = target != nullptr ? *target : compte;
        OperationRecord record;
        InitOperationForCompte(record, account, false);
        record.amount = amount;
        record.tvaAmount = tva;
        record.state = state;
        record.date = StoredDate(date);
        record.month = month;
        int32_t position = 0;
        account.AddOperation(record, position, false);
        return position;
    }
    int32_t AddLine(int32_t operation, double amount, double tva = 0.0, VRLCompte* target = nullptr)
    {
        VRLCompte& account = target != nullptr ? *target : compte;
        OperationRecord parent;
        account.GetOperationAt(operation, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = amount;
        line.tvaAmount = tva;
        // The split line takes the month of its operation, read back from the account, so the two
        // agree.
        line.month = parent.month;
        int32_t position = 0;
        account.AddSousOperation(operation, line, position);
        return position;
    }
    OperationRecord Read(int32_t position)
    {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        return record;
    }
    // A detail that owns its filter, opened (lines loaded).
    VRLDetail* Open(VRLDetailFilter* filter, FourCharCode devise = 0)
    {
        auto* detail = new VRLDetail(compte, filter, devise, devise, kColorByState, nullptr, true);
        detail->Open();
        mDetails.push_back(detail);
        return detail;
    }
    // The detail must still be in mDetails, since erase may not be given end. Afterwards CloseAll
    // leaves it alone, as it must for a detail deleted elsewhere.
    void Forget(VRLDetail* detail) { mDetails.erase(std::find(mDetails.begin(), mDetails.end(), detail)); }
    // The amounts of the lines in their order, with the kind of each.
    static std::vector<std::pair<int, double>> Lines(VRLDetail& detail)
    {
        std::vector<std::pair<int, double>> lines;
        // Items are numbered from 1 up to and including CountItems.
        for (int32_t i = 1; i <= detail.CountItems(); ++i) {
            DetailItem item;
            detail.GetItem(i, item);
            double amount = 0.0;
            bool income = false, tva = false;
            detail.GetItemAmount(item, amount, income, tva);
            lines.emplace_back(item.kind, amount);
        }
        return lines;
    }
    static double Sum(VRLDetail& detail)
    {
        double sum = 0.0;
        for (const auto& line : Lines(detail))
            sum += line.second;
        return sum;
    }
    void CloseAll()
    {
        for (VRLDetail* detail : mDetails)
            delete detail;
        mDetails.clear();
    }

    int mBeeps = 0;
    VRLContainer container;
    MemoryGroupe groupe;
    // Declared before compte, which is built from it; members are destroyed in reverse, so the
    // account goes first.
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    std::vector<VRLDetail*> mDetails;
};
