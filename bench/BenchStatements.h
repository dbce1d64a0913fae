#pragma once
// The downloaded-statement benchmarks' data: an account of engagé operations with amounts
// apart from one another, and a ".TEL" file of "OPER" lines one day apart.

#include "bench/BenchAccounts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Files.h"

#include <functional>
#include <string>

namespace bench {

// The amount of operation `i`: every operation's differs from the others' by 2.5 at least.
inline double StatementOperationAmount(int i)
{
    return -(1000.0 + 2.5 * i);
}

// `count` engagé operations over three years, operation i of amount StatementOperationAmount(i).
inline void FillEngageOperations(VRLWinCompte& compte, int count)
{
    for (int i = 0; i < count; ++i) {
        OperationRecord record = ThreeYearsOperation(i, count);
        record.amount = StatementOperationAmount(i);
        record.state = kStateEngage;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

// The account's ".TEL" file of `lines` lines from 1 January 2023, one a day, line k of
// amount `amountOfLine(k)`.
inline void WriteStatementFile(VRLCompte& compte, int lines, const std::function<double(int)>& amountOfLine)
{
    CPFileSpec spec;
    compte.GetTelFileSpec(spec);
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(spec, path);
    std::string text;
    for (int k = 0; k < lines; ++k) {
        Str255 amountText, dateText;
        NumberToPString(amountOfLine(k), amountText.GetPtr(), 2, true);
        DateToPString(MakeDate(1, 1, 2023) + 86400 * k, dateText.GetPtr());
        text += "OPER\t" + std::string(dateText.View()) + "\tVIREMENT " + std::to_string(k) + "\t" +
                std::string(amountText.View()) + "\t\t\r\n";
    }
    port::ReplaceFileContents(PStringView(path), text);
}

} // namespace bench
