#pragma once
// The register benchmarks' account file: 30,000 operations (one in ten with two split lines),
// spread over a number of categories when asked, made once per run in a temporary folder.

#include "bench/BenchAccounts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "platform/win/VRLWinCompte.h"

#include <string>

namespace bench {

constexpr int kRegisterOperations = 30000;

// The register benchmarks' operation `i`: ten a day, one in three a credit, states in turn and
// 500 labels.
inline OperationRecord RegisterOperation(VRLCompte& compte, int i)
{
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    record.date = StoredDate(86400 * (i / 10));
    record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
    record.state = uint8_t(i % 3);
    SetPString(record.label, "Opération " + std::to_string(i % 500));
    return record;
}

class BenchRegisterAccount : public BenchAccountFile {
public:
    explicit BenchRegisterAccount(int16_t categories = 0)
        : BenchAccountFile("register-bench", [categories](VRLWinCompte& compte) { Fill(compte, categories); })
    {
    }

private:
    static void Fill(VRLWinCompte& compte, int16_t categories)
    {
        for (int16_t id = 1; id <= categories; ++id) {
            Str255 name = Str255::FromUtf8("Catégorie " + std::to_string(id));
            compte.GetCategoriesSet().AddRecord(id, name, Categorie{}, nullptr);
        }
        for (int i = 0; i < kRegisterOperations; ++i) {
            OperationRecord record = RegisterOperation(compte, i);
            if (categories > 0)
                record.categoryId = int16_t(1 + i % categories);
            int32_t position = 0;
            compte.AddOperation(record, position, false);
            if (i % 10 != 0)
                continue;
            for (const double amount : {record.amount / 4, record.amount / 2}) {
                OperationRecord parent;
                compte.GetOperationAt(position, parent);
                SousOperationRecord line;
                InitSousOperationOf(line, parent);
                line.amount = amount;
                int32_t linePosition = 0;
                compte.AddSousOperation(position, line, linePosition);
            }
        }
    }
};

} // namespace bench
