#pragma once
// Reads the account-number statement: two-field header lines ("Num Compte", "Libellé" or
// "Type", …), a line of column titles, then four-field lines, over a tab or a ";" layer. The
// same format carries card outstanding statements ("Encours carte"). Parses only.

#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>

class CPFormattedStream;

struct TelCompteHeader {
    Str255 accountId;     // the "Num Compte" value, trimmed
    double balance = 0.0; // account statements only
    int32_t balanceDate = 0; // the day of the "Date" line above the balance, 0 for none
    bool cardStatement = false;
};

struct TelCompteLine {
    int32_t date = 0;
    Str255 label; // line breaks made blanks, trimmed
    double amount = 0.0;
};

// Reads the caller's field layer. Amounts read through the file's amount reader (the caller's,
// else the reader's own), a currency name after them included ("1.234,56 EUR" and "1234.56"
// both give 1234.56). A date or amount that does not read raises StatementValueError; a line
// that ends the reading while a later line still reads as an operation raises "Problème
// d'importation !".
class TelCompteReader {
public:
    explicit TelCompteReader(CPFormattedStream& input) : mInput(input), mAmounts(mOwnAmounts) {}
    TelCompteReader(CPFormattedStream& input, StatementAmountReader& amounts)
        : mInput(input), mAmounts(amounts)
    {
    }

    // From the start of the file; leaves the layer on the first operation line.
    bool ReadHeader(TelCompteHeader& header);
    bool ReadLine(TelCompteLine& line);
    // The next field that is not an empty line; true at the end of the data.
    bool ReadNonEmptyField(Str255& text, bool& endOfLine);

private:
    // A line of exactly `count` fields read from the next non-empty field; its first two fields
    // are given.
    bool ReadFieldsExactly(int count, Str255& first, Str255& second);

    CPFormattedStream& mInput;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader& mAmounts;
    Str255 mLineFields[4]; // the fields of the line being read
    int32_t mFieldStart = 0; // where the last field ReadNonEmptyField gave began
};

// Whether the layer holds an account-number statement; leaves it at its start. Never raises.
bool IsTelCompteFile(CPFormattedStream& input);
