#pragma once
// Reads the tagged bank export (first field "FilBanque->CMI", "CyberMUT->CMI" or
// "CyberMUT->CyberGestion"): fields that each begin with a tag character, holding one or more
// accounts (current, deposit, card outstanding) each followed by its operations. Parses only.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CPFormattedStream;

// Kinds of tagged account.
constexpr uint8_t kTelTagKindNone = 0;
constexpr uint8_t kTelTagKindCurrent = 1; // "CCourant"
constexpr uint8_t kTelTagKindCard = 2;    // "Encours"
constexpr uint8_t kTelTagKindDeposit = 3; // "Depot"

struct TelTagHeader {
    Str255 variant; // the exporting service
    Str255 second;
    Str255 third;
};

struct TelTagCompte {
    uint8_t kind = kTelTagKindNone; // "["
    Str255 label;                   // "L"
    Str255 accountNumber;           // "C"
    FourCharCode currency = 0;      // "$"
    double openingBalance = 0.0;    // "I"
    Str255 cardNumber;              // "E", 20 characters at most
};

struct TelTagOperation {
    int32_t date = 0;          // "D"
    Str255 label;              // "L"
    double amount = 0.0;       // "M", in the account's currency
    FourCharCode currency = 0; // "$", the operation's own currency
    double ownAmount = 0.0;    // "N", in the operation's own currency
};

// Reads the caller's tab layer; tags stand one a line or several a line. Texts keep the file's
// bytes. Amounts read through the file's amount reader (the caller's, else the reader's own), each
// with what follows it on its line up to the next field of its record ("M12,50<TAB>DB" is one
// amount: a tab is a blank of the amount). A date or amount that does not read raises
// StatementValueError.
class TelTagReader {
public:
    explicit TelTagReader(CPFormattedStream& input) : mInput(input), mAmounts(mOwnAmounts) {}
    TelTagReader(CPFormattedStream& input, StatementAmountReader& amounts) : mInput(input), mAmounts(amounts)
    {
    }

    bool ReadHeader(TelTagHeader& header);
    // The next account, cleared first; `endOfAccount` tells that it has no operations ("]").
    // An account cut by the end of the data is delivered, without operations.
    bool ReadCompte(TelTagCompte& compte, bool& endOfAccount);
    // The next operation of the account; `endOfAccount` tells that it was the last. An operation
    // cut by the end of the data is delivered as the last.
    bool ReadOperation(TelTagOperation& operation, bool& endOfAccount);
    // Past the account's operations.
    bool SkipCompte();

private:
    // The next non-empty field; false at the end of the data.
    bool NextField(Str255& field, bool& endOfLine);
    // Fields up to the next "|" or "]", each tag and value given to `take`; false when the data
    // ends before any field. An amount (a tag of `amountTags`) takes the rest of its line.
    bool ReadTaggedFields(bool& endOfAccount, std::string_view recordTags, std::string_view amountTags,
                          const std::function<void(char, std::string_view)>& take);
    void TakeRestOfAmount(std::string& amount, bool endOfLine, std::string_view recordTags);

    CPFormattedStream& mInput;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader& mAmounts;
};

// Whether the layer's first field names a tagged export; leaves it at its start. Never raises.
bool IsTelTagFile(CPFormattedStream& input);
