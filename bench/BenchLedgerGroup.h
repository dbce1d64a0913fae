#pragma once
// The ledger benches' group: open account files of operations over three years in eight
// categories (a salary every thirtieth, expenses between), the same categories in the group, and
// the book's settings over a period, all accounts open, ordering 1 (category, then month).

#include "bench/BenchAccounts.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "ui/views/CPPrintFormat.h"

#include <string>

namespace bench {

class BenchLedgerGroup : public BenchGroupAccounts {
public:
    static constexpr int kCategories = 8;

    BenchLedgerGroup(const std::string& prefix, int comptes, int operations, int32_t start, int32_t end)
        : BenchGroupAccounts(prefix)
    {
        Groupe().Open(false, false);
        AddComptes(comptes, [operations](VRLWinCompte& compte) { Fill(compte, operations); });
        CPResourceSet& categories = Groupe().GetCategoriesSet();
        if (!categories.NameExists(CategoryName(1)))
            AddCategories(categories);
        mParams.start = start;
        mParams.end = end;
        mParams.byte8 = kLivreDizorodOpenDizorod;
        mParams.byte9 = 1;
    }

    LivreDizorodParams mParams;
    CPPrintFormat mFormat;

private:
    static Str255 CategoryName(int n) { return Str255::FromBytes("Categorie " + std::to_string(n)); }
    static void AddCategories(CPResourceSet& set)
    {
        for (int n = 1; n <= kCategories; ++n) {
            Categorie record;
            InitCategorie(record);
            Str255 name = CategoryName(n);
            set.AddRecord(int16_t(n), name, &record, int32_t(sizeof record), nullptr);
        }
    }
    static void Fill(VRLWinCompte& compte, int operations)
    {
        AddCategories(compte.GetCategoriesSet());
        for (int i = 0; i < operations; ++i) {
            OperationRecord record = ThreeYearsOperation(i, operations);
            record.amount = i % 30 == 0 ? 2400.0 : -(5.0 + (i * 37) % 296);
            record.categoryId = int16_t(1 + i % kCategories);
            SetPString(record.label, "Opération " + std::to_string(i));
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
    }
};

} // namespace bench
