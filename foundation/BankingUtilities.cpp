/*
 * Checks French bank account identifiers (RIB), looks up fixed euro conversion rates, compares
 * account numbers and clears statement entries. The RIB check joins its padded fields into one
 * string, turns the account's letters into digits and tests the remainder by 97. The functions
 * keep no state between calls.
 */
#include "foundation/BankingUtilities.h"

#include "port/sys/Collation.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr size_t kBankCodeLength = 5;
constexpr size_t kBranchCodeLength = 5;
constexpr size_t kAccountNumberLength = 11;
constexpr size_t kKeyLength = 2;
constexpr size_t kRibLength = kBankCodeLength + kBranchCodeLength + kAccountNumberLength + kKeyLength;
constexpr int kRibModulus = 97;

// Blanks removed, then zeros put in front up to `width` characters (a longer text stays whole).
std::string PadRibField(ConstPStr field, size_t width)
{
    std::string s;
    for (char c : PStringView(field)) {
        if (c != ' ')
            s += c;
    }
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The letters of an account number stand for digits: A-I and J-R are 1-9, S-Z are 2-9.
char RibLetterDigit(char c)
{
    if (c >= 'A' && c <= 'I')
        return char('1' + (c - 'A'));
    if (c >= 'J' && c <= 'R')
        return char('1' + (c - 'J'));
    if (c >= 'S' && c <= 'Z')
        return char('2' + (c - 'S'));
    return c;
}

struct EuroRate {
    FourCharCode code;
    double rate;
};

constexpr EuroRate kEuroRates[] = {
    {FourCharLo("ATS "), 13.7603}, {FourCharLo("BEF "), 40.3399},  {FourCharLo("DEM "), 1.95583},
    {FourCharLo("ESP "), 166.386}, {FourCharLo("FIM "), 5.94573},  {FourCharLo("FRF "), 6.55957},
    {FourCharLo("GRD "), 340.75},  {FourCharLo("IEP "), 0.787564}, {FourCharLo("ITL "), 1936.27},
    {FourCharLo("LUF "), 40.3399}, {FourCharLo("NLG "), 2.20371},  {FourCharLo("PTE "), 200.482},
};

// Blanks go first so that zeros behind them are reached: "  00123 " becomes "123". A number made
// only of zeros becomes empty.
std::string_view TrimAccountNumber(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    while (!s.empty() && s.front() == '0')
        s.remove_prefix(1);
    return s;
}

} // namespace

bool CheckRib(ConstPStr bankCode, ConstPStr branchCode, ConstPStr accountNumber, ConstPStr key, int16_t& list,
              int16_t& index)
{
    list = kRibTextList;
    std::string t = PadRibField(bankCode, kBankCodeLength);
    t += PadRibField(branchCode, kBranchCodeLength);
    const size_t accountStart = t.size();
    t += PadRibField(accountNumber, kAccountNumberLength);
    const size_t accountEnd = t.size();
    if (t.size() > size_t(kPStringMax))
        t.resize(kPStringMax);

    // The index is set before each check, so a false return already names the reason. It also
    // holds a value after success, so only the return value tells whether the RIB is right.
    index = kRibTextBadCharacter;
    for (char& c : t) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (!IsDigit(c) && !(c >= 'A' && c <= 'Z'))
            return false;
    }

    // Padding makes a key "7" into "07" and an empty one into "00"; only a key that is too long
    // fails the length check below.
    const std::string ribKey = PadRibField(key, kKeyLength);
    for (char c : ribKey) {
        if (!IsDigit(c))
            return false;
    }
    index = kRibTextBadKeyLength;
    if (ribKey.size() != kKeyLength)
        return false;
    t += ribKey;

    // A code longer than its usual width would push characters of the key out of the
    // checked number, so such a RIB can only be wrong.
    index = kRibTextWrongKey;
    if (t.size() != kRibLength)
        return false;
    // Padding gives each field at least its width, so a total of 23 means that each has exactly
    // its own and these bounds enclose the account number. Letters convert here, after the length
    // check, one character for one.
    for (size_t i = accountStart; i < accountEnd; ++i)
        t[i] = RibLetterDigit(t[i]);

    // The remainder is taken digit by digit because 23 digits overflow an integer. After 9 and 8,
    // r is 98 and is reduced to 1 before the next digit.
    int r = 0;
    for (char c : t) {
        r = r * 10 + (c - '0');
        if (r > kRibModulus - 1)
            r %= kRibModulus;
    }
    return r == 0;
}

// An unlisted currency returns false and leaves `rate` as the caller had it. The rates are units
// of the old currency for one euro.
bool GetEuroRate(FourCharCode currency, double& rate)
{
    for (const EuroRate& entry : kEuroRates) {
        if (entry.code == currency) {
            rate = entry.rate;
            return true;
        }
    }
    return false;
}

bool SameAccountNumber(ConstPStr a, ConstPStr b)
{
    return port::EqualText(TrimAccountNumber(PStringView(a)), TrimAccountNumber(PStringView(b)), true);
}

void ClearBankEntry(CPComptaReleveItem& entry)
{
    std::memset(&entry, 0, sizeof entry);
}
