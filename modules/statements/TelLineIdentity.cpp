// A statement line's identity: its day, its amount as a number, its label as a person reads it.

#include "modules/statements/TelLineIdentity.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerAmount = 10000.0; // amounts are equal to the ten-thousandth
// Goes with kUnitsPerAmount: four decimals write one ten-thousandth exactly, so change both
// together.
constexpr int kRecordMostDecimals = 4;
constexpr uint16_t kMostDecimals = 10;

// A letter in capitals (Windows-1252), accents kept.
uint8_t CapitalOf(uint8_t byte)
{
    // Small letters lie 0x20 above their capitals in both ranges; 0xF7 is the division sign and
    // has no capital.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return uint8_t(byte - 0x20);
    if (byte == 0x9A || byte == 0x9C || byte == 0x9E) // š œ ž
        return uint8_t(byte - 0x10);
    if (byte == 0xFF) // ÿ
        return 0x9F;
    return byte;
}

// The label with every letter in capitals: the same text to a person whatever its case.
std::string CaseAside(std::string_view label)
{
    std::string folded(label);
    for (char& c : folded)
        c = char(CapitalOf(uint8_t(c)));
    return folded;
}

int64_t AmountUnits(double amount)
{
    // Comparing rounded whole units removes binary noise: 0.1 + 0.2 and 0.3 both give 3000.
    return std::llround(amount * kUnitsPerAmount);
}

} // namespace

std::string PlainLabel(std::string_view label)
{
    std::string plain;
    for (const char c : label) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            // A blank is added only after a non-blank, so leading blanks vanish, runs shrink to
            // one space and at most one is left to drop at the end: "  A \t B " becomes "A B".
            if (!plain.empty() && plain.back() != ' ')
                plain += ' ';
        } else {
            plain += c;
        }
    }
    if (!plain.empty() && plain.back() == ' ')
        plain.pop_back();
    return plain;
}

std::vector<std::string_view> RecordFields(std::string_view line)
{
    // The fields are views into the line, which must outlive them. There is always one more field
    // than tabs: an empty line gives one empty field, and "a\t\tb" keeps its empty middle one.
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

int32_t TelLineDay(int32_t date)
{
    // Zero stands for no date and is kept as it is, not rounded to a midnight.
    if (date == 0)
        return 0;
    // Every day has its 86 400 seconds from a midnight.
    const int64_t seconds = DateToSeconds(date);
    // The double modulo keeps the remainder between 0 and 86399 even for negative seconds: for -1
    // it is 86399, which leads back to -86400, the midnight before.
    return SecondsToDate(seconds - ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

bool SameTelAmount(double a, double b)
{
    return AmountUnits(a) == AmountUnits(b);
}

std::string TelAmountText(double amount)
{
    const uint16_t decimals = CurrentGroupe != nullptr ? uint16_t(CurrentGroupe->GetAmountDecimals()) : 2;
    const bool grouped = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    uint8_t text[kPStringMax + 1];
    // Starts from the user's number of decimals and adds places until the text reads back as the
    // amount: with 2 decimals, 1.2345 stops at 4 places. If none matches, the text with 10 places
    // is kept.
    for (uint16_t places = decimals; places <= kMostDecimals; ++places) {
        NumberToPString(amount, text, places, grouped);
        double back = 0.0;
        stored::PStringToNumber(text, back);
        if (std::fabs(back - amount) <= 1e-9 * std::max(1.0, std::fabs(amount)))
            break;
    }
    return std::string(PStringView(text));
}

// Members are initialised in the order of their declaration, so mLabel must be declared before
// mReadAs, which is built from it.
TelLineIdentity::TelLineIdentity(int32_t date, double amount, std::string_view label)
    : mDay(TelLineDay(date)), mUnits(AmountUnits(amount)), mAmount(amount), mLabel(PlainLabel(label)),
      mReadAs(CaseAside(mLabel))
{
}

std::optional<TelLineIdentity> TelLineIdentity::FromRecord(int32_t day, std::string_view content)
{
    const size_t bar = content.find('|');
    // The order matters: once an L is known to come first, a bar found is at 1 or later, and bar -
    // 1 cannot wrap around. In "L12,50|Loyer" the bar is at 6 and the amount is 5 characters long.
    // Later bars belong to the label.
    if (!content.starts_with('L') || bar == std::string_view::npos || bar - 1 > kPStringMax)
        return std::nullopt;
    uint8_t amountText[kPStringMax + 1];
    SetPString(amountText, content.substr(1, bar - 1));
    double amount = 0.0;
    if (!stored::PStringToNumber(amountText, amount))
        return std::nullopt;
    return TelLineIdentity(day, amount, content.substr(bar + 1));
}

std::string TelLineIdentity::RecordContent() const
{
    // Written from the units and not from mAmount, so that the record holds just the precision
    // that comparisons use.
    std::string amount = FormatDecimalText(double(mUnits) / kUnitsPerAmount, kRecordMostDecimals);
    const size_t point = amount.find('.');
    if (point != std::string::npos) {
        amount[point] = ',';
        // Drops closing zeros but leaves two decimals: 12,5000 becomes 12,50 while 1,2345 stays
        // whole.
        while (amount.size() > point + 3 && amount.back() == '0')
            amount.pop_back();
    }
    return "L" + amount + "|" + mLabel;
}

namespace {

// FNV-1a over what makes two lines one: the day, the amount's units and the label as read (its
// blanks made plain and its case aside as it is hashed, which leaves a label read so as it is).
uint32_t MarkOfParts(int32_t day, int64_t units, std::string_view label)
{
    uint32_t hash = 2166136261U;
    const auto add = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 16777619U;
    };
    // Shifting takes the low byte first on any machine, so the mark does not depend on its byte
    // order.
    for (int shift = 0; shift < 32; shift += 8)
        add(uint8_t(uint32_t(day) >> shift));
    for (int shift = 0; shift < 64; shift += 8)
        add(uint8_t(uint64_t(units) >> shift));
    bool started = false;
    bool blank = false;
    for (const char c : label) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only noted here and hashed when another character follows, so those at
            // either end leave no trace. This must stay in step with PlainLabel and CaseAside, or
            // MarkOf and Mark would differ for the same line.
            blank = started;
            continue;
        }
        if (blank)
            add(uint8_t(' '));
        blank = false;
        started = true;
        add(CapitalOf(uint8_t(c)));
    }
    // Zero is never returned: a hash of 0 becomes 1.
    return hash != 0 ? hash : 1U;
}

} // namespace

uint32_t TelLineIdentity::Mark() const
{
    return MarkOfParts(mDay, mUnits, mReadAs);
}

// Gives the same mark as building the identity and calling Mark, but hashes the raw label directly
// without making any strings.
uint32_t TelLineIdentity::MarkOf(int32_t date, double amount, std::string_view label)
{
    return MarkOfParts(TelLineDay(date), AmountUnits(amount), label);
}

// Leaves the amount out, so two lines that differ only in amount are still the same entry.
bool TelLineIdentity::SameEntry(const TelLineIdentity& other) const
{
    return mDay == other.mDay && mReadAs == other.mReadAs;
}

// Lines equal here also have equal marks, but equal marks do not prove equal lines, as different
// lines can share a hash.
bool TelLineIdentity::operator==(const TelLineIdentity& other) const
{
    return SameEntry(other) && mUnits == other.mUnits;
}

// Orders by day, then amount, then label as read, the same parts that == compares, so of two equal
// lines neither comes before the other.
bool TelLineIdentity::operator<(const TelLineIdentity& other) const
{
    if (mDay != other.mDay)
        return CompareDates(mDay, other.mDay) < 0;
    if (mUnits != other.mUnits)
        return mUnits < other.mUnits;
    return mReadAs < other.mReadAs;
}
