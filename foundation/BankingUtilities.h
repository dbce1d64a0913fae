#pragma once
// French banking services shared by the account and statement functions: the RIB check,
// the fixed euro rates of the replaced currencies, account-number comparison as banks write
// them, and the clearing of a downloaded bank-statement entry.

#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"

#include <cstddef>
#include <cstdint>

constexpr int16_t kRibTextList = 273;       // texts that explain a refused RIB
constexpr int16_t kRibTextBadCharacter = 4; // 27304 only digits and letters A to Z
constexpr int16_t kRibTextBadKeyLength = 6; // 27306 the key does not have two characters
constexpr int16_t kRibTextWrongKey = 7;     // 27307 the key does not match

// True when bank code, branch code, account number and key form a valid RIB. When false,
// (list, index) name the string-table text that says why. The four texts are not changed.
bool CheckRib(ConstPStr bankCode, ConstPStr branchCode, ConstPStr accountNumber, ConstPStr key, int16_t& list,
              int16_t& index);

// The name under which the account and bank-details code calls the same check.
inline bool CheckRibKey(ConstPStr bankCode, ConstPStr branchCode, ConstPStr accountNumber, ConstPStr key,
                        int16_t& list, int16_t& index)
{
    return CheckRib(bankCode, branchCode, accountNumber, key, list, index);
}

// Units of a currency replaced by the euro worth one euro; the code is the ISO code with a
// trailing blank, first letter first in memory ("FRF " as Str255::ToFourCharCode makes it).
// Any other code answers false and leaves `rate` unchanged.
bool GetEuroRate(FourCharCode currency, double& rate);

// True when both texts name the same account number: outer blanks and leading zeros do not
// count, nor does letter case.
bool SameAccountNumber(ConstPStr a, ConstPStr b);

#pragma pack(push, 1)
// One line of a downloaded bank statement, filled by the statement readers and copied whole.
struct CPComptaReleveItem {
    uint8_t kind; // 1 balance, 2 operation, 3 card operation
    uint8_t pad1[3];
    int32_t value;      // not read by the statement module
    int32_t date;       // seconds, local wall-clock time
    uint8_t label[256]; // Pascal string
    uint8_t flag;       // not read by the statement module
    uint8_t pad2[3];
    double amount;
    double value2;      // not read by the statement module
    uint8_t number[15]; // Pascal string, at most 14 characters
    uint8_t extra[21];  // Pascal string, at most 20 characters; its length byte ends the record
};
#pragma pack(pop)
static_assert(sizeof(CPComptaReleveItem) == 324);
static_assert(offsetof(CPComptaReleveItem, date) == 8);
static_assert(offsetof(CPComptaReleveItem, label) == 12);
static_assert(offsetof(CPComptaReleveItem, flag) == 268);
static_assert(offsetof(CPComptaReleveItem, amount) == 272);
static_assert(offsetof(CPComptaReleveItem, value2) == 280);
static_assert(offsetof(CPComptaReleveItem, number) == 288);
static_assert(offsetof(CPComptaReleveItem, extra) == 303);

// Sets every number and byte of the entry to 0 and its texts to empty.
void ClearBankEntry(CPComptaReleveItem& entry);
