#pragma once
// An account number as banks write it in their files: the number alone, the RIB (bank, branch,
// number, key) or the IBAN, with blanks, dashes and leading zeros. Every account test of the
// statement import compares numbers through these functions, so that one account read in any of
// its forms is one account.

#include <string>
#include <string_view>

// What a written number says of its account: the bank and branch codes when the form carries
// them (empty otherwise), and the account's number without its leading zeros, in capitals.
struct StatementAccountNumber {
    std::string bankAndBranch;
    std::string number;
};

StatementAccountNumber ReadStatementAccountNumber(std::string_view written);

// True when both texts name one account: the same number, and the same bank and branch where both
// forms give them. An empty text names no account.
bool SameStatementAccount(std::string_view a, std::string_view b);

// The account's number as the case « N° » of the bank details holds it (11 characters at most):
// the number part of a RIB or an IBAN, the number itself when it fits; empty when it cannot be
// typed there.
std::string StatementAccountNumberToType(std::string_view written);
