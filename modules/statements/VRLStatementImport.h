#pragma once
// What an import routine of the downloaded-statement module collects from its reader: the lines,
// the balance and the cards whose lines it will add. Nothing reaches the ".TEL" file before the
// reader has finished, so a damaged file appends and stores nothing.

#include "foundation/FourCharCode.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VRLCompte;

// The amount rules of the files read into an account: its group's decimals and, beside an
// amount, its currency (the group's reference when it has none) and no other.
StatementAmountReader AccountAmountReader(VRLCompte& compte);

struct VRLImportLine {
    FourCharCode kind = 0; // kTelLineOperation or kTelLineCard
    int32_t date = 0;
    double amount = 0.0;
    uint8_t label[65] = {};  // 64 characters at most
    uint8_t number[21] = {}; // the piece number written, or the card number
    std::string bankId;      // the bank's own identifier of the line (OFX FITID), when it has one
};

struct VRLStatementImport {
    std::vector<VRLImportLine> lines;
    bool balanceFound = false;
    double balance = 0.0;
    int32_t balanceDate = 0; // 0: dated with the moment of the import
    // The day the file gives its balance for (0: unknown). With no new line, a balance older
    // than the one stored does not replace it.
    int32_t balanceAsOf = 0;
    // The days the file says its lines cover (OFX DTSTART and DTEND), 0 when it does not say: a
    // line received of those days that the file no longer lists is one the bank withdrew.
    int32_t windowStart = 0;
    int32_t windowEnd = 0;
    // The moment the bank served the file (OFX DTSERVER), 0 when it does not say; a day alone
    // when the file gives no hour.
    int32_t servedOn = 0;
    // The moment the file was written where the person loads it from (its download), local
    // wall-clock time; 0 when unknown. A file whose DTSERVER gives its day alone, written that
    // day, was served by then: two such files of one day are ordered by it.
    int32_t downloaded = 0;
    // The moment the file said it was served when that is after the machine's today (the bank's
    // clock wrong): the file is read as served now, and the person told; 0 otherwise.
    int32_t servedAhead = 0;
    // The day the file is of: the day it was served; a file that does not say is as new as its
    // latest operation line (a balance or a window may be dated past the day the file was made),
    // else as the day of its balance or the end of its window; 0 when unknown.
    int32_t FileDay() const;
    // The bank's number of the account the file's lines are of (OFX ACCTID), empty for a file
    // that names none; and the number the account's earlier files named, when its details hold
    // none: a file of another is refused.
    std::string accountId;
    std::string knownAccount;
    // The currency the file names for its statements (ISO code), empty when it names none.
    std::string currency;
    // Balances handed over as items, also written as "SOLD" lines: (date, amount).
    std::vector<std::pair<int32_t, double>> balanceLines;
    // QIF and OFX: without a balance the user is asked for it (when the preferences say so).
    bool askBalance = false;
    // Cards whose lines are about to be added (an empty number: the current card), in order.
    std::vector<std::string> cardsToMark;
    // Whether a reader recognised the file.
    bool recognised = false;
    // The lines WriteStatementItems appended.
    int32_t written = 0;
    // The operation lines WriteStatementItems left out as dated on or before the latest imported
    // date (`filterDate`): how many, the first and last of their dates, and how many of them the
    // bank's identifiers tell new (an identifier the statement never received).
    struct LeftOut {
        int32_t count = 0;
        int32_t first = 0;
        int32_t last = 0;
        int32_t newByBankId = 0;
        int32_t filterDate = 0;
    } leftOut;
    // Card lines no card mode of the account would show, left out of a file that brings the
    // account's own lines or balance: how many, and the first card's number.
    struct CardsLeftOut {
        int32_t count = 0;
        std::string number;
    } cardsLeftOut;
    // Lines the bank sent again under their identifier with another amount, already taken into the
    // account: (date, label, amount received before, amount now), said to the person.
    struct Amended {
        int32_t date = 0;
        std::string label;
        std::string before;
        std::string now;
    };
    std::vector<Amended> amendedTaken;
    // Lines a newer file of the bank's gave otherwise, left as that file gave them: how many, and
    // the newest of those files' days.
    // `unordered`: one of them is of this file's day and one of the two gives no hour, loaded
    // after this file first was; `balanceLeft`: this file's balance was left for that one's.
    struct Older {
        int32_t count = 0;
        int32_t newerDay = 0;
        bool unordered = false;
        bool balanceLeft = false;
    } older;
    // Operation lines of the file the account already holds, by operations that keep no line's
    // mark (imported or typed there, of the same amount and label, a booking's few days apart):
    // no line to take, nor one the date filter left out. How many, their first and last days.
    struct HeldInAccount {
        int32_t count = 0;
        int32_t first = 0;
        int32_t last = 0;
    } heldInAccount;
    // Lines the statement received under the bank's identifier, of a day the file covers, that it
    // no longer lists: (date, label, amount as shown, whether already taken into the account).
    struct Withdrawn {
        int32_t date = 0;
        std::string label;
        std::string amount;
        bool taken = false;
    };
    std::vector<Withdrawn> withdrawn;
    // Lines already taken into the account that the bank now gives otherwise under their
    // identifier (the day moved, the label changed): the line as received, and what the bank
    // changed (empty texts for what it kept).
    struct Changed {
        int32_t date = 0;
        std::string label;
        std::string amount;
        int32_t newDate = 0;      // 0: the day kept
        std::string newLabel;     // empty: the label kept
        std::string newAmount;    // empty: the amount kept
    };
    std::vector<Changed> changedTaken;
    // Lines taken into an operation the account no longer holds (put back from a copy made
    // before, the operation deleted), that the file gives again: lines to take again, said to the
    // person (date, label, amount as shown).
    struct TakenAgain {
        int32_t date = 0;
        std::string label;
        std::string amount;
    };
    std::vector<TakenAgain> takenAgain;
    // Card lines of the file that had been ticked against a deferred debit: they come back as
    // outstanding, and the person is told how many.
    int32_t cardsTickedAgain = 0;
    // The account the person chose among the file's several accounts (its number as the file
    // gives it), kept in the account's bank details when the lines are written; empty otherwise.
    std::string chosenAccount;
    // The file's amounts: the group's decimals and the decimal mark its amounts show.
    StatementAmountReader amounts;
};
