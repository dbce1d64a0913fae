// The group's currencies: codes, ids, positions, names and symbols, the conversions through the
// reference currency and the amount texts followed by a currency symbol (by its code for a
// currency without one).

#include "foundation/AmountTexts.h"
#include "foundation/BankingUtilities.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A currency code is a four-character code held as an int32_t, padded with a blank when it has
// three letters.
constexpr int32_t kEuroCode = int32_t(FourCharLo("EUR "));
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr int16_t kAskCompteFileList = 353;
constexpr int16_t kAskCompteFileIndex = 85;
constexpr uint8_t kMaxDeviseName = 31;
constexpr uint8_t kMaxDeviseSymbol = 4;
// Amounts strictly inside this band convert to 0.
constexpr double kZeroBand = 0.0001;
constexpr double kRoundSearchStep = 0.01;
// Bounds the roundest-amount search each way, whatever the rates.
constexpr int kMaxRoundSearchSteps = 100000;

// A stored Pascal field copied out with its length capped at `maxLength`.
PStr CopyCappedField(const uint8_t* field, uint8_t maxLength, PStr text)
{
    // The length byte comes from stored data, so it is capped before use: without the cap a byte
    // such as 200 in a 31-character name would read past the field.
    const uint8_t length = std::min(field[0], maxLength);
    return SetPString(text, std::string_view(reinterpret_cast<const char*>(field + 1), length));
}

// The record is initialised first, so that whatever ReadRecord leaves unfilled keeps the values of
// InitDevise.
Devise ReadDevise(CPResourceSet& devises, int16_t id)
{
    Devise devise;
    InitDevise(devise);
    devises.ReadRecord(id, &devise, sizeof(devise));
    return devise;
}

double Step(int16_t decimals)
{
    return std::pow(10.0, -decimals);
}

// std::from_chars ignores the locale and reads '.' as the decimal point, which is what
// std::to_chars writes. A text cut just after the point, "12.", reads as 12.
double ParseDouble(const char* first, const char* last)
{
    double value = 0.0;
    std::from_chars(first, last, value, std::chars_format::fixed);
    return value;
}

// Any other character, such as a letter, a sign or a currency symbol, ends the number part of the
// text split by PStringToDeviseAmount.
bool IsAmountCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == GetDecimalSeparator() ||
           c == GetThousandsSeparator();
}

// The zeros that end the amount's text, passing over the separators and the sign.
int CountTrailingZeros(double amount, int16_t decimals, bool group)
{
    uint8_t text[kPStringMax + 1];
    NumberToPString(amount, text, uint16_t(decimals), group);
    int zeros = 0;
    for (int i = PStringLength(text); i >= 1; --i) {
        const uint8_t c = text[i];
        // With two decimals 1200.00 scores 4 and 1250.50 scores 1. The decimals count like the
        // other digits, so the same value scores higher when more of them are shown.
        if (c == '0')
            ++zeros;
        else if (c >= '1' && c <= '9')
            break;
    }
    return zeros;
}

// The decimals are those of the open group, even when the rates come from another one; `fallback`
// serves only when no group is open.
int16_t OpenGroupeAmountDecimals(VRLUserPreferences& fallback)
{
    return (CurrentGroupe != nullptr ? *CurrentGroupe : fallback).GetAmountDecimals();
}

// Multiplies by the currency's rate towards the reference currency, divides from it; the
// product or quotient rounded at `decimals` unless told not to.
double ApplyRate(double amount, double rate, int16_t decimals, bool toReference, bool round = true)
{
    if (amount > -kZeroBand && amount < kZeroBand)
        return 0.0;
    // A rate of 0 counts as no rate, which also keeps the division below from dividing by zero. In
    // both cases the amount comes back as it was, not even rounded.
    if (rate == 0.0 || rate == 1.0)
        return amount;
    const double converted = toReference ? amount * rate : amount / rate;
    return round ? RoundConvertedAmount(converted, decimals) : converted;
}

double ConvertAtRate(VRLUserPreferences& group, int32_t code, double amount, bool toReference)
{
    // Tested before the rate is looked up, so that a null amount costs no access to the currencies
    // set.
    if (amount > -kZeroBand && amount < kZeroBand)
        return 0.0;
    return ApplyRate(amount, group.GetDeviseRate(code), OpenGroupeAmountDecimals(group), toReference);
}

} // namespace

// Rounds twice on purpose of the text: q is first written with six decimals, then cut at
// `decimals`, the first dropped digit deciding. So 0.0049996 at two decimals becomes "0.005000"
// and gives 0.01, though it lies below the half. RoundConvertedAmount must keep giving the same
// results as this method.
double RoundOnSixDecimalText(double q, int16_t decimals)
{
    // Large enough for any double: the longest has 309 digits before the point, plus a sign, the
    // point and six decimals.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), q, std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return q;
    // An infinite q is written without a point: the search then gives the end of the text, the cut
    // stays there, and the infinity read back returns q below.
    const char* point = std::find(buffer, written.ptr, '.');
    const char* cut = std::min<const char*>(written.ptr, point + 1 + decimals);
    const char dropped = cut < written.ptr ? *cut : '0';
    double t = ParseDouble(buffer, cut);
    if (std::isinf(t))
        return q;
    if (dropped < '5')
        return t;
    // Halves go away from zero. The sign is taken from q because t may already be cut to zero:
    // -0.006 at two decimals reads as -0.00 and must become -0.01.
    t += q > 0 ? Step(decimals) : -Step(decimals);
    // Snap to the double nearest the decimal value, so that 0.12 + 0.01 reads as 0.13.
    const std::string exact = FormatDecimalText(t, decimals);
    return ParseDouble(exact.data(), exact.data() + exact.size());
}

// Does the work of RoundOnSixDecimalText in integers, and hands over to it whenever the shortcut
// could differ from the text.
double RoundConvertedAmount(double q, int16_t decimals)
{
    static constexpr int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Below 2^43 the product is within 2^-11 of |q| * 10^6: away from a half, its rounding to a
    // whole number of millionths is the one of the text.
    const double millionths = std::fabs(q) * 1e6;
    // The decimals index kPowers, hence the range 0 to 6. The negated comparison also sends a NaN
    // to the text, since every comparison with it is false.
    if (decimals < 0 || decimals > 6 || !(millionths < 0x1p43))
        return RoundOnSixDecimalText(q, decimals);
    const double whole = std::floor(millionths);
    const double fraction = millionths - whole;
    // This close to a half, the error of the multiplication could tip the rounding to the wrong
    // side; the text, written from the exact value of q, decides.
    if (std::fabs(fraction - 0.5) < 0x1p-9)
        return RoundOnSixDecimalText(q, decimals);
    const int64_t sixDecimals = int64_t(whole) + (fraction > 0.5 ? 1 : 0);
    // With q = 2.3456 and two decimals, sixDecimals is 2345600 and kept 234; the next digit, from
    // 2345, is 5, so kept becomes 235 and the result 2.35.
    int64_t kept = sixDecimals / kPowers[6 - decimals];
    // At six decimals nothing is dropped, and kPowers[5 - decimals] would fall before the array.
    if (decimals < 6 && (sixDecimals / kPowers[5 - decimals]) % 10 >= 5)
        ++kept;
    // Both operands are exact in a double, so the quotient is the double nearest the decimal
    // value, as the text method gives. copysign restores the sign removed by fabs, even on a zero.
    return std::copysign(double(kept) / double(kPowers[decimals]), q);
}

int32_t VRLUserPreferences::GetNthDeviseCode(int16_t position)
{
    CPResourceSet& devises = GetDevisesSet();
    // Positions start at 1. The 0 returned outside the range is the code that GetDeviseSymbol and
    // the rate methods treat as no currency.
    if (position < 1 || position > devises.Count())
        return 0;
    return GetDeviseCode(devises.IdAt(position, true));
}

PStr VRLUserPreferences::GetDeviseNameOfCode(int32_t code, PStr text)
{
    // When FindDeviseId gives 0, GetDeviseName answers with the name of the reference currency,
    // not with an empty text.
    return GetDeviseName(FindDeviseId(code), text);
}

PStr VRLUserPreferences::GetDeviseName(int16_t id, PStr text)
{
    CPResourceSet& devises = GetDevisesSet();
    if (id == 0)
        id = kReferenceDeviseId;
    else if (!devises.Exists(id))
        return SetPString(text, {});
    const Devise devise = ReadDevise(devises, id);
    return CopyCappedField(devise.name, kMaxDeviseName, text);
}

// The position goes to IdAt unchecked, so the caller keeps it between 1 and the number of
// currencies.
PStr VRLUserPreferences::GetNthDeviseName(int16_t position, PStr text)
{
    CPResourceSet& devises = GetDevisesSet();
    const Devise devise = ReadDevise(devises, devises.IdAt(position, true));
    return CopyCappedField(devise.name, kMaxDeviseName, text);
}

PStr VRLUserPreferences::GetDeviseSymbol(int32_t code, PStr text)
{
    // Emptied first, so that code 0 and a code without a currency both leave an empty text.
    SetPString(text, {});
    const int16_t id = code != 0 ? FindDeviseId(code) : int16_t(0);
    if (id == 0)
        return text;
    const Devise devise = ReadDevise(GetDevisesSet(), id);
    return CopyCappedField(devise.symbol, kMaxDeviseSymbol, text);
}

bool VRLUserPreferences::IsDeviseMark(std::string_view text, const Devise& devise, std::string_view code)
{
    // A length byte past the field reads as the whole field.
    const uint8_t length = std::min<uint8_t>(devise.symbol[0], sizeof(devise.symbol) - 1);
    const std::string_view symbol(reinterpret_cast<const char*>(devise.symbol + 1), length);
    // The code stands in only for a currency without a symbol. When both are empty the mark is
    // empty too and matches nothing.
    const std::string_view mark = symbol.empty() ? code : symbol;
    return !mark.empty() && port::EqualText(text, mark, false);
}

bool VRLUserPreferences::FindDeviseIdByMark(ConstPStr mark, int16_t& id)
{
    // The symbols of the whole set are tried before any code: a mark that is the code of the
    // second currency and the symbol of the fifth finds the fifth. `id` is left alone when nothing
    // matches.
    if (FindDeviseIdBySymbol(mark, id))
        return true;
    CPResourceSet& devises = GetDevisesSet();
    const int16_t count = devises.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t candidate = devises.IdAt(position, true);
        Str255 code;
        // The currency's code is the name of its resource, not a field of the record.
        devises.GetName(candidate, code);
        // A currency's code names it as its symbol does ("100 USD").
        if (IsDeviseMark(PStringView(mark), ReadDevise(devises, candidate), code.View()) ||
            port::EqualText(PStringView(mark), code.View(), false)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

// The first match in position order wins when several currencies share a symbol.
bool VRLUserPreferences::FindDeviseIdBySymbol(ConstPStr symbol, int16_t& id)
{
    CPResourceSet& devises = GetDevisesSet();
    const std::string_view wanted(reinterpret_cast<const char*>(symbol + 1), PStringLength(symbol));
    const int16_t count = devises.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t candidate = devises.IdAt(position, true);
        const Devise devise = ReadDevise(devises, candidate);
        // A length byte past the field reads as the whole field.
        const uint8_t length = std::min<uint8_t>(devise.symbol[0], sizeof(devise.symbol) - 1);
        const std::string_view stored(reinterpret_cast<const char*>(devise.symbol + 1), length);
        if (port::EqualText(wanted, stored, false)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

// Conversions.

double VRLUserPreferences::GetDeviseRate(int32_t code)
{
    // The rate is read once per code and then served from the entry kept in the set. A new stored
    // rate, or another reference currency, shows here only once that entry is dropped or updated.
    VRLUserDevisesSet& devises = GetDevisesSet();
    if (const VRLUserDevisesSet::KeptDevise* kept = devises.FindKept(code); kept != nullptr && kept->hasRate)
        return kept->rate;
    const double rate = ReadDeviseRate(code);
    // Taken after ReadDeviseRate, which itself goes through the currencies set, so that no
    // reference into the set is held during that reading.
    VRLUserDevisesSet::KeptDevise& kept = devises.Keep(code);
    kept.hasRate = true;
    kept.rate = rate;
    return rate;
}

namespace {

// The rate as the currencies set gives it, as the two numbers it is made of.
RateTerms ReadRateTerms(VRLUserPreferences& group, int32_t code)
{
    const int32_t reference = group.GetReferenceDeviseCode();
    if (code == reference || code == 0)
        return {};
    double fixed = 0.0;
    // The fixed euro rates come before the stored ones and count units per euro. Towards the euro
    // the amount is divided: at a fixed rate of 2, 10 units make 5 euros. With the euro converted
    // to such a reference, the next case multiplies instead.
    if (reference == kEuroCode && GetEuroRate(FourCharCode(code), fixed))
        return {1.0, fixed};
    if (code == kEuroCode && GetEuroRate(FourCharCode(reference), fixed))
        return {fixed, 1.0};
    const int16_t id = group.FindDeviseId(code);
    if (id == 0)
        return {};
    const Devise devise = ReadDevise(group.GetDevisesSet(), id);
    // A stored rate applies to `base` units: rate 5 for base 100 gives 0.05 per unit. A base of 0
    // counts as 1, which avoids a division by zero.
    return {devise.rate, devise.base == 0.0 ? 1.0 : devise.base};
}

} // namespace

double VRLUserPreferences::ReadDeviseRate(int32_t code)
{
    const RateTerms terms = ReadRateTerms(*this, code);
    return terms.times / terms.per;
}

RateTerms GetRateTerms(VRLUserPreferences& group, int32_t code)
{
    const RateTerms terms = ReadRateTerms(group, code);
    const double rate = group.GetDeviseRate(code);
    // The two terms are given only if their quotient is exactly the rate the conversions use. When
    // the kept rate differs from the stored one, that rate over 1 is returned, so the terms agree
    // with the converted amounts.
    if (terms.times / terms.per == rate)
        return terms;
    return {rate, 1.0};
}

double ReferenceConversion::Convert(double amount) const
{
    return ApplyRate(amount, rate, decimals, true);
}

double ReferenceConversion::Unrounded(double amount) const
{
    // Skips only the rounding: an amount inside the zero band still gives 0.
    return ApplyRate(amount, rate, decimals, true, false);
}

ReferenceConversion GetReferenceConversion(VRLUserPreferences& group, int32_t code)
{
    // Fetches the rate and decimals once, so that a run of amounts converts without a lookup for
    // each, with the results of ConvertToReference.
    return {group.GetDeviseRate(code), OpenGroupeAmountDecimals(group)};
}

void ConvertRecordAmounts(OperationRecord& operation, const ReferenceConversion& conversion,
                          std::span<const SousOperationRecord> lines)
{
    if (lines.empty()) {
        operation.amount = conversion.Convert(operation.amount);
        operation.tvaAmount = conversion.Convert(operation.tvaAmount);
        operation.splitSum = conversion.Convert(operation.splitSum);
        operation.splitTvaSum = conversion.Convert(operation.splitTvaSum);
        return;
    }
    // The lines are rounded one by one and then added, so that the operation equals the sum of its
    // converted lines. At rate 0.5, two lines of 0.33 give 0.17 each, hence 0.34, where converting
    // their total of 0.66 would give 0.33.
    double splitSum = 0.0, splitTvaSum = 0.0;
    for (const SousOperationRecord& line : lines) {
        splitSum += conversion.Convert(line.amount);
        splitTvaSum += conversion.Convert(line.tvaAmount);
    }
    // Only the part not covered by lines is converted directly. This must come before splitSum and
    // splitTvaSum are overwritten below, since it needs their unconverted values.
    operation.amount = conversion.Convert(operation.amount - operation.splitSum) + splitSum;
    operation.tvaAmount = conversion.Convert(operation.tvaAmount - operation.splitTvaSum) + splitTvaSum;
    operation.splitSum = splitSum;
    operation.splitTvaSum = splitTvaSum;
}

void RecordsAroundSplitLineChange(const OperationRecord& sent, bool sentBefore,
                                  const SousOperationRecord* previous, const SousOperationRecord* current,
                                  OperationRecord& before, OperationRecord& after)
{
    // A line marked deleted counts nowhere.
    const bool previousLive = previous != nullptr && previous->header.flag == kBlockLive;
    const bool currentLive = current != nullptr && current->header.flag == kBlockLive;
    before = sent;
    after = sent;
    OperationRecord& other = sentBefore ? after : before;
    // `sent` is the operation on one side of the change and the other side is derived from it:
    // after = sent - previous + current, or before = sent + previous - current. A null line, or
    // one not live, is left out, which covers a line added or removed.
    const int sign = sentBefore ? 1 : -1;
    if (previousLive)
        CountSousOperation(other, *previous, -sign);
    if (currentLive)
        CountSousOperation(other, *current, sign);
}

void ConvertAroundSplitLineChange(VRLCompte& account, const OperationRecord& sent, bool sentBefore,
                                  const SousOperationRecord* previous, const SousOperationRecord* current,
                                  const ReferenceConversion& conversion, OperationRecord& before,
                                  OperationRecord& after)
{
    RecordsAroundSplitLineChange(sent, sentBefore, previous, current, before, after);
    std::vector<SousOperationRecord> linesAfter;
    // The account must already hold the changed line: its lines are read as those of `after`, and
    // those of `before` are rebuilt from them.
    ReadSplitLines(account, after, linesAfter);
    std::vector<SousOperationRecord> linesBefore = linesAfter;
    if (current != nullptr && current->header.flag == kBlockLive)
        std::erase_if(linesBefore, [&](const SousOperationRecord& line) {
            return line.header.number == current->header.number;
        });
    if (previous != nullptr && previous->header.flag == kBlockLive)
        linesBefore.push_back(*previous);
    ConvertRecordAmounts(before, conversion, linesBefore);
    ConvertRecordAmounts(after, conversion, linesAfter);
}

void ReadSplitLines(VRLCompte& account, const OperationRecord& operation, std::vector<SousOperationRecord>& lines)
{
    lines.clear();
    // `lines` is already cleared here, so an operation without split lines gives an empty list,
    // which ConvertRecordAmounts takes as the case without lines.
    if (operation.splitCount <= 0)
        return;
    SousOperationRecord line;
    int32_t position = 0;
    for (bool more = account.GetFirstSousOperation(operation.header.number, line, position); more;
         more = account.GetNextSousOperation(operation.header.number, line, position))
        lines.push_back(line);
}

void ConvertRecordAmounts(SousOperationRecord& splitLine, const ReferenceConversion& conversion)
{
    // Each line is rounded as in the operation's own sum, so the converted lines add up to the
    // converted splitSum.
    splitLine.amount = conversion.Convert(splitLine.amount);
    splitLine.tvaAmount = conversion.Convert(splitLine.tvaAmount);
}

double VRLUserPreferences::ConvertToReference(int32_t code, double amount)
{
    return ConvertAtRate(*this, code, amount, true);
}

double VRLUserPreferences::ConvertFromReference(int32_t code, double amount)
{
    return ConvertAtRate(*this, code, amount, false);
}

// Amount texts.

bool VRLUserPreferences::DeviseAmountToPString(double amount, int32_t code, PStr text, int16_t decimals,
                                               bool group)
{
    // An unknown currency returns false with `text` untouched.
    if (FindDeviseId(code) == 0)
        return false;
    uint8_t number[kPStringMax + 1];
    // Negative decimals are raised to 0, because the cast to uint16_t would turn -1 into 65535.
    NumberToPString(amount, number, uint16_t(std::max<int16_t>(decimals, 0)), group);
    uint8_t symbol[kPStringMax + 1];
    GetDeviseSymbol(code, symbol);
    std::string whole(reinterpret_cast<const char*>(number + 1), PStringLength(number));
    if (PStringLength(symbol) == 0) {
        // A currency without a symbol is written with its code, so that the text reads back in it.
        whole += ' ';
        DeviseCodeToPString(code, symbol);
    }
    whole.append(reinterpret_cast<const char*>(symbol + 1), PStringLength(symbol));
    // A Pascal string keeps its length in one byte, so the text is cut at kPStringMax.
    whole.resize(std::min<size_t>(whole.size(), kPStringMax));
    SetPString(text, whole);
    return true;
}

bool VRLUserPreferences::PStringToDeviseAmount(ConstPStr text, double& amount, int32_t& code)
{
    const std::string_view whole =
        TrimBlanks(std::string_view(reinterpret_cast<const char*>(text + 1), PStringLength(text)));
    // The number must come first: "100 USD" splits into "100" and "USD", while "USD 100" leaves
    // the number part empty and is refused.
    const size_t split =
        size_t(std::find_if(whole.begin(), whole.end(), [](char c) { return !IsAmountCharacter(c); }) -
               whole.begin());
    const std::string_view numberPart = TrimBlanks(whole.substr(0, split));
    const std::string_view symbolPart = TrimBlanks(whole.substr(split));
    // An empty mark must not go further: FindDeviseIdBySymbol would compare it with the symbols
    // that are empty too.
    if (numberPart.empty() || symbolPart.empty())
        return false;
    // The number as every typed amount reads ("1.234" is 1 234), so that the amount kept in the
    // currency typed is the one the amount field read.
    const TypedAmount typed = ReadTypedAmount(numberPart, uint16_t(GetAmountDecimals()));
    if (!typed.IsRead())
        return false;
    const double number = typed.value;
    uint8_t pascal[kPStringMax + 1];
    int16_t id = 0;
    if (!FindDeviseIdByMark(SetPString(pascal, symbolPart), id))
        return false;
    // The outputs are written only here, once number and currency are both known, so a failure
    // leaves the caller's values alone.
    amount = number;
    code = GetDeviseCode(id);
    return true;
}

bool VRLUserPreferences::FindRoundDeviseAmount(const double& amount, int32_t target, int32_t source,
                                               double& result)
{
    const double a = amount;
    const int16_t decimals = GetAmountDecimals();
    const bool group = GetUseThousandsSeparator();
    // Looks for an amount in `target` that converts back to exactly `a` and ends in the most
    // zeros. With `source` as the reference currency, a target rate of 0.14, two decimals and a =
    // 10, base is 71.43; 71.40 still gives 10.00 and ends in a zero, so it is chosen, and 71.39
    // gives 9.99 and stops the way down.
    const double base = ConvertFromReference(target, ConvertToReference(source, a));
    int best = CountTrailingZeros(base, decimals, group);
    bool chosen = best > 0;
    double choice = base;
    for (const double direction : {-kRoundSearchStep, kRoundSearchStep}) {
        double x = base;
        for (int step = 0; step < kMaxRoundSearchSteps; ++step) {
            const double next = x + direction;
            // Far from zero a cent no longer changes the amount: nothing more to visit.
            if (next == x)
                break;
            x = next;
            // Exact equality works because the converted amounts are rounded to the decimals. The
            // first amount that no longer converts back ends this direction.
            if (ConvertFromReference(source, ConvertToReference(target, x)) != a)
                break;
            const int score = CountTrailingZeros(x, decimals, group);
            // Strictly better only: on equal scores base comes first, then the nearest amount
            // found going down, then those going up.
            if (score > best) {
                best = score;
                choice = x;
                chosen = true;
            }
        }
    }
    // When no amount visited ends in a zero, `result` is left as it was and false is returned.
    if (chosen)
        result = choice;
    return chosen;
}

bool VRLUserPreferences::AskCompteFileSpec(CPFileSpec& file)
{
    const FourCharCode types[] = {kCompteFileType};
    // The count that follows `types` must match the length of the array.
    return AskOpenFileSpec(Str255::FromStringTable(kAskCompteFileList, kAskCompteFileIndex), nullptr, types,
                           1, file);
}
