#pragma once
// Reads the column-headed ".CSV" statement: six header lines ("CTE ENTR" or "CTE PART",
// "Solde au", "Solde", …), seven column titles from "Date" to "Libellé interbancaire", then one
// ";"-separated line an operation with its debit and credit columns. Parses only.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>

class CPCSVStream;
struct CPFileSpec;

struct TelColumnHeader {
    Str255 title;
    Str255 accountId;
    Str255 accountLabel;
    double balance = 0.0;
    int32_t balanceDate = 0;
    FourCharCode currency = 0;
};

struct TelColumnLine {
    int32_t date = 0;
    Str255 label;
    double amount = 0.0; // debit plus credit
    FourCharCode currency = 0;
};

// Reads the caller's ";" layer. Amounts read through the file's amount reader (the caller's, else
// the reader's own). A date or amount that does not read raises StatementValueError; a line that
// ends the reading while a later line still reads as an operation raises "Problème
// d'importation !".
class TelColumnReader {
public:
    explicit TelColumnReader(CPCSVStream& input) : mInput(input), mAmounts(mOwnAmounts) {}
    TelColumnReader(CPCSVStream& input, StatementAmountReader& amounts) : mInput(input), mAmounts(amounts) {}

    // From the start of the file; leaves the layer after the column titles.
    bool ReadHeader(TelColumnHeader& header);
    bool ReadLine(TelColumnLine& line);

private:
    CPCSVStream& mInput;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader& mAmounts;
};

// Whether the file's type is ".CSV" (any case) and its header reads; leaves the layer at its
// start. Never raises.
bool IsTelColumnFile(const CPFileSpec& spec, CPCSVStream& input);
