#include "modules/statements/formats/StatementAccountNumbers.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr size_t kDetailsNumberMax = 11;

// The forms that carry more than the number: where their bank and branch codes (10 characters)
// and their number (11) are in the text once blanks are taken out.
struct AccountForm {
    std::string_view country; // the IBAN's country, empty for a RIB
    size_t length;
    size_t bankAt;
    size_t numberAt;
};

constexpr std::array<AccountForm, 3> kAccountForms = {{
    {"", 23, 0, 10},   // RIB: bank 5, branch 5, number 11, key 2
    {"FR", 27, 4, 14}, // IBAN: FR, 2 check digits, then the RIB
    {"MC", 27, 4, 14}, // Monaco's IBAN, laid out as France's
}};
constexpr size_t kBankAndBranchLength = 10;
constexpr size_t kNumberLength = 11;

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text without its blanks, dashes and dots, in capitals.
std::string Compact(std::string_view written)
{
    std::string text;
    text.reserve(written.size());
    for (const char c : written) {
        if (c == ' ' || c == '\t' || c == '-' || c == '.')
            continue;
        text += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return text;
}

std::string WithoutLeadingZeros(std::string_view number)
{
    const size_t first = number.find_first_not_of('0');
    return std::string(first == std::string_view::npos ? std::string_view() : number.substr(first));
}

const AccountForm* FormOf(const std::string& text)
{
    for (const AccountForm& form : kAccountForms) {
        if (text.size() != form.length || !text.starts_with(form.country))
            continue;
        // The bank and branch codes are digits, as are an IBAN's check digits.
        const std::string_view codes = std::string_view(text).substr(form.bankAt, kBankAndBranchLength);
        if (!std::all_of(codes.begin(), codes.end(), IsAsciiDigit))
            continue;
        if (!form.country.empty() && !(IsAsciiDigit(text[2]) && IsAsciiDigit(text[3])))
            continue;
        return &form;
    }
    return nullptr;
}

} // namespace

StatementAccountNumber ReadStatementAccountNumber(std::string_view written)
{
    const std::string text = Compact(written);
    StatementAccountNumber read;
    if (const AccountForm* form = FormOf(text)) {
        read.bankAndBranch = text.substr(form->bankAt, kBankAndBranchLength);
        read.number = WithoutLeadingZeros(std::string_view(text).substr(form->numberAt, kNumberLength));
        return read;
    }
    read.number = WithoutLeadingZeros(text);
    return read;
}

bool SameStatementAccount(std::string_view a, std::string_view b)
{
    const StatementAccountNumber first = ReadStatementAccountNumber(a);
    const StatementAccountNumber second = ReadStatementAccountNumber(b);
    if (first.number.empty() && second.number.empty())
        return Compact(a) == Compact(b);
    if (first.number != second.number)
        return false;
    return first.bankAndBranch.empty() || second.bankAndBranch.empty() ||
           first.bankAndBranch == second.bankAndBranch;
}

std::string StatementAccountNumberToType(std::string_view written)
{
    const std::string text = Compact(written);
    if (const AccountForm* form = FormOf(text))
        return text.substr(form->numberAt, kNumberLength);
    return text.size() <= kDetailsNumberMax ? text : std::string();
}
