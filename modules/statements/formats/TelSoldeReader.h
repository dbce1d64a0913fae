#pragma once
// Reads the balance-header statement that banks' web sites export: ten header lines carrying
// the account identifier and the balance, then one ";"-separated line an operation. Parses
// only: the downloaded-statement module's import turns the records into statement lines.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <string>

#include <cstdint>

class CPFormattedStream;

struct TelSoldeHeader {
    Str255 accountId; // the first word of line 3, 127 characters at most
    double balance = 0.0;
    int32_t balanceDate = 0; // the "Solde au" day, 0 when it does not read
};

struct TelSoldeLine {
    int32_t date = 0;
    Str255 label; // trimmed, 127 characters at most
    double amount = 0.0;
    FourCharCode currency = 0;
};

// Reads the tab layer over the file, a line whole (a tab in it is a blank); the layer is the
// caller's. The balance is the amount from the 20th character of its line to the line's end.
// Amounts read through the file's amount reader (the caller's, else the reader's own). A date or
// amount that does not read raises StatementValueError; a line that ends the reading while a
// later line still reads as an operation raises "Problème d'importation !".
class TelSoldeReader {
public:
    explicit TelSoldeReader(CPFormattedStream& input) : mInput(input), mAmounts(mOwnAmounts) {}
    TelSoldeReader(CPFormattedStream& input, StatementAmountReader& amounts)
        : mInput(input), mAmounts(amounts)
    {
    }

    // From the start of the file; leaves the layer on the first operation line.
    bool ReadHeader(TelSoldeHeader& header);
    bool ReadLine(TelSoldeLine& line);

private:
    // The next line whole, up to a tab or its end (a line longer than a field is read from the
    // file's bytes, so that a long amount is refused rather than the line cut).
    bool NextLine(std::string& line);

    CPFormattedStream& mInput;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader& mAmounts;
};

// Whether the layer holds a balance-header statement; leaves it at its start. Never raises.
bool IsTelSoldeFile(CPFormattedStream& input);
