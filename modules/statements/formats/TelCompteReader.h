#pragma once
// Reads the account-number statement: two-field header lines ("Num Compte", "Libellé" or
// "Type", …), a line of column titles, then four-field lines, over a tab or a ";" layer. The
// same format carries card outstanding statements ("Encours carte"). Parses only.

#include "foundation/Str255.h"

#include <cstdint>

class CPFormattedStream;

struct TelCompteHeader {
    Str255 accountId;     // the "Num Compte" value, trimmed
    double balance = 0.0; // account statements only
    bool cardStatement = false;
};

struct TelCompteLine {
    int32_t date = 0;
    Str255 label; // line breaks made blanks, trimmed
    double amount = 0.0;
};

// Reads the caller's field layer. Amounts keep their digits, '-', ',' and '.' and read as the
// QIF reader reads them ("1.234,56 EUR" and "1234.56" both give 1234.56). A date or amount
// that does not read raises code 1 with 25809 or 25811; a line that ends the reading while a
// later line still reads as an operation raises "Problème d'importation !".
class TelCompteReader {
public:
    explicit TelCompteReader(CPFormattedStream& input) : mInput(input) {}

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
    Str255 mLineFields[4]; // the fields of the line being read
};

// Whether the layer holds an account-number statement; leaves it at its start. Never raises.
bool IsTelCompteFile(CPFormattedStream& input);
