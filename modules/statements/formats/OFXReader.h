#pragma once
// Reads bank and credit-card statements from OFX files, in the SGML form of OFX 1 ("KEY:VALUE"
// headers, data elements without end tags) and the XML form of OFX 2, one tag a line or the
// whole body on one line. Walks the tags and hands out plain records: each statement's account,
// its transactions and its ledger balance. Used by the downloaded-statement module's import.

#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CPHandleStream;
class CPTabCrStream;

constexpr uint8_t kOFXTextMax = 127;

// Kinds of message set.
constexpr uint8_t kOFXKindNone = 0;
constexpr uint8_t kOFXKindBank = 1;
constexpr uint8_t kOFXKindCard = 2;

struct OFXAccountInfo {
    Str255 accountId;
    Str255 accountType; // bank statements only
    Str255 currency;    // the statement's CURDEF, empty when it gives none
    // The days its transaction list covers (DTSTART, DTEND), 0 when absent or unreadable.
    int32_t windowStart = 0;
    int32_t windowEnd = 0;
};

struct OFXTransaction {
    int32_t date = 0; // midnight of the day posted, 0 when absent
    Str255 name;
    double amount = 0.0; // negative for debits
    Str255 checkNumber;  // message sets of version 2 only
    Str255 memo;
    Str255 fitId; // the bank's identifier of the transaction
};

// One reading of one file. The file is read once into a copy of the reader's own, in
// Windows-1252 (ReadForeignText: UTF-8 when its bytes are), with every tag starting a line, so
// that a value always ends at the next tag, and every tab a blank. Texts are cut to 127
// characters after their entities are decoded. Amounts are read by the statement rule: a text
// that reads two ways ("-1.000") follows the decimal mark the file's other amounts show, and is
// decimal when they show none (OFX writes no groups); decimals beyond the group's (`decimals`)
// must be zeros. A TRNAMT or BALAMT, or a DTPOSTED, that does not
// read raises a StatementValueError naming its line of the file; a body not closed by "</OFX>"
// raises 35384 (the file ends before its statement).
class OFXReader {
public:
    explicit OFXReader(CPTabCrStream& input, uint16_t decimals = 2);
    // The import's rules of amounts (decimals, the account's currency); the mark stays decimal.
    OFXReader(CPTabCrStream& input, const StatementAmountReader& amounts);
    ~OFXReader();
    OFXReader(const OFXReader&) = delete;
    OFXReader& operator=(const OFXReader&) = delete;

    // Reads fields until one holds `openTag` (true) or `stopTag`, or the data ends (false). Tags
    // compare without case; an empty stop tag stops nothing.
    bool FindTag(std::string_view openTag, std::string_view stopTag);
    // The value of the element `openTag` before `stopTag`: what follows its '>' up to the next
    // '<', trimmed and decoded. With `restore` the stream returns to where it was. `value` is
    // untouched when the element is not found.
    bool ReadTagValue(std::string_view openTag, std::string_view stopTag, Str255& value, bool restore);
    bool ReadTagDate(std::string_view openTag, std::string_view stopTag, int32_t& date, bool restore);
    bool ReadTagNumber(std::string_view openTag, std::string_view stopTag, double& number, bool restore);
    // The next field's tag ("<…>") and what follows it; a field without a tag gives an empty tag.
    // False at the end of the data or on a field holding `stopTag`.
    bool ReadNextTag(Str255& tag, Str255& rest, std::string_view stopTag);

    // False when the file holds no "<OFX>" body or no sign-on message set.
    bool ReadHeader();
    // The next bank or card message set; false when none is left.
    bool NextMessageSet(uint8_t& kind);
    // The next statement of the message set, left on its transaction list.
    bool ReadAccount(uint8_t kind, OFXAccountInfo& account);
    bool ReadTransaction(OFXTransaction& transaction);
    // Sought up to the end of the statement and left unread when absent; true only when its
    // amount was read. `asOf` takes its DTASOF day (0 when absent or unreadable).
    bool ReadLedgerBalance(double& balance, int32_t* asOf = nullptr);
    // Past the end of the statement, to the next one of the message set.
    bool EndStatement(uint8_t kind);

    int16_t GetVersion() const { return mVersion; }
    // The day the bank served the file (its sign-on's DTSERVER), 0 when it gives none that reads.
    int32_t GetServedDay() const { return mServed; }
    // The moment it was served: that day and the time of day DTSERVER gives after it, in UTC when
    // it names its zone; the day's midnight when it gives no time of day.
    int32_t GetServedMoment() const { return mServedMoment; }

private:
    bool ReadDateValue(const Str255& value, int32_t& date) const;
    // The file's line (from 1) that holds the byte of the copy at `offset`.
    int32_t LineAt(int32_t offset) const;

    // An amount, refused naming its line of the file when it is empty or does not read.
    double ReadAmountValue(const Str255& value, int32_t line);
    // The decimal mark of the file's amounts (TRNAMT, BALAMT), noted once for the texts that
    // read two ways; the stream is left where it was.
    void SurveyAmounts();

    CPTabCrStream* mInput;
    StatementAmountReader mAmounts;
    int16_t mVersion = 1;
    int32_t mServed = 0;
    int32_t mServedMoment = 0;
    uint8_t mKind = kOFXKindNone;
    std::unique_ptr<CPHandleStream> mCopy;
    std::unique_ptr<CPTabCrStream> mFields;
    std::vector<int32_t> mLineEnds; // offsets in the copy just after each of the file's line ends
    int32_t mFieldStart = 0;        // of the field the last element lookup read
};

// Whether the stream holds an "<OFX>" body; rewinds it. Never raises.
bool IsOFXFile(CPTabCrStream& stream);
