#pragma once
// Reads the record-coded ".CSV" statement: twenty ";"-separated fields a line, the first the
// record code (7 the balance, 4 an operation, 5 its label continued), column titles beginning
// with "Code Enregistrement" on line 1 and "Fin du Relevé" ending the statement. Parses only.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>
#include <string>
#include <vector>

class CPCSVStream;
struct CPFileSpec;

struct TelRecordHeader {
    Str255 accountId;
    double balance = 0.0;
    int32_t balanceDate = 0;
    FourCharCode currency = 0;
};

struct TelRecordLine {
    int32_t date = 0;
    Str255 label; // the operation's label, then ", " and each continuation
    double amount = 0.0;
    FourCharCode currency = 0;
    Str255 number; // 7 characters at most
};

// Reads the caller's ";" layer, whose separator it sets, in one pass: the header reads the whole
// statement, keeping its operations for ReadLine. Amounts read through the file's amount reader
// (the caller's, else the reader's own). A date or amount that does not read raises
// StatementValueError naming its line; a line of more than twenty fields raises "Problème
// d'importation !".
class TelRecordReader {
public:
    explicit TelRecordReader(CPCSVStream& input);
    TelRecordReader(CPCSVStream& input, StatementAmountReader& amounts);

    // The latest balance line's values; false for a file with a short line or no balance line.
    // Leaves the layer on line 2.
    bool ReadHeader(TelRecordHeader& header);
    // The next operation with its continuations, after ReadHeader; one cut by the end marker or
    // the end of the data is delivered.
    bool ReadLine(TelRecordLine& line);

private:
    // An operation's fields as the file gives them, read by ReadLine.
    struct Operation {
        std::string currency;
        std::string date;
        std::string label;
        std::string number;
        std::string amount;
        int32_t lineStart = 0;
    };

    CPCSVStream& mInput;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader& mAmounts;
    std::vector<Operation> mOperations;
    size_t mNext = 0;
};

// Whether the file's type is ".CSV" (any case) and its first field "Code Enregistrement";
// leaves the layer at its start. Never raises.
bool IsTelRecordFile(const CPFileSpec& spec, CPCSVStream& input);
// Whether the file's type is ".CSV" (any case): the two ".CSV" formats are read from no other.
bool IsStatementCsvType(const CPFileSpec& spec);
