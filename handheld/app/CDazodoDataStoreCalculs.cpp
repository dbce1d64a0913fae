// The calculations of the store: conversions with their sign, value dates, period totals,
// budget months, month boundaries, amount texts and the drop-down lists.

#include "handheld/app/CDazodoDataStore.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// Local midnight of a day; month and year may run past their range and carry.
uint32_t LocalMidnight(int year, int month0, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month0;
    tm.tm_mday = day;
    return CDazodoDataStore::DateOf(tm);
}

constexpr const char* kTousLesComptes = "Tous les comptes";
constexpr const char* kTous = "Tous";
constexpr const char* kToutes = "Toutes";
// The literal is cut in two because a hex escape takes every hex digit that follows it: in one
// piece, the f of "finie" would be read as part of the escape.
constexpr const char* kNonDefinie = "Non d\xE9"
                                    "finie";
constexpr const char* kNonDefini = "Non d\xE9"
                                   "fini";
// Eleven em dashes in Windows-1252.
constexpr const char* kPredefinieSeparator = "\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97";

// 10^18 is the largest power of ten an int64_t holds, so decimals must not pass 18; zero or a
// negative count gives 1.
int64_t Pow10(int decimals)
{
    int64_t p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

} // namespace

// Goes through the group's currency: the source rate multiplies on the way in, the target rate
// divides on the way out, and a side already in that currency skips its step. Equal codes, a code
// of 0 or a rate that comes to 0 leave amount untouched. One extra digit is carried for the final
// rounding: 333 at a source rate of 0.5 becomes 3330, then 1665, then 167.
void CDazodoDataStore::ConvertAmount(uint32_t fromCode, uint32_t toCode, int64_t& amount) const
{
    if (fromCode == toCode || fromCode == 0 || toCode == 0)
        return;
    // 128-bit intermediates: no magnitude the file can hold overflows on the way.
    __int128 v = __int128(amount) * 10;
    const uint32_t reference = mCurrentGroupe.devise_code;
    if (fromCode != reference) {
        const int64_t r = int64_t(GetCurrencyRate(fromCode) * 1000000.0);
        if (r == 0)
            return;
        v = v * r / 1000000;
    }
    if (toCode != reference) {
        const int64_t r = int64_t(GetCurrencyRate(toCode) * 1000000.0);
        if (r == 0)
            return;
        v = v * 1000000 / r;
    }
    // Integer division cuts toward zero, so the half is added away from zero on both sides: 1665
    // gives 167 and -1665 gives -167, equal in size.
    v = v >= 0 ? (v + 5) / 10 : (v - 5) / 10;
    constexpr __int128 kMax = std::numeric_limits<int64_t>::max();
    // The lower bound is -kMax, not the smallest int64_t, because SignedAmount and its like negate
    // the result and that smallest value has no positive counterpart.
    amount = int64_t(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

// The stored amount is a size and recette gives the direction: exactly 1 is income and positive,
// another value is negative. A toCode of 0 keeps the operation's own currency.
int64_t CDazodoDataStore::SignedAmount(const DazodoOperation& operation, uint32_t toCode) const
{
    int64_t amount = AmountMagnitude(operation.montant);
    if (toCode != 0)
        ConvertAmount(operation.devise_code, toCode, amount);
    return operation.recette == 1 ? amount : -amount;
}

int64_t CDazodoDataStore::SignedSousOpAmount(const DazodoSousOperation& line, uint32_t toCode) const
{
    int64_t amount = AmountMagnitude(line.montant);
    if (toCode != 0)
        ConvertAmount(line.devise_code, toCode, amount);
    return line.recette == 1 ? amount : -amount;
}

// What the split lines leave of the operation, with its sign. Lines in the operation's direction
// are taken off and opposite ones added: an expense of 100 with an expense line of 30 and an
// income line of 10 leaves 80, returned as -80. Lines that exceed the operation turn the sign
// round.
int64_t CDazodoDataStore::OperationRemainder(const DazodoOperation& operation, uint32_t toCode) const
{
    int64_t amount = AmountMagnitude(operation.montant);
    for (const DazodoSousOperation& line : mData.sousOperations) {
        if ((line.hdr.flags & OHF_DELETED) || !IsLineOf(line, operation))
            continue;
        if (line.recette == operation.recette)
            AddAmount(amount, -AmountMagnitude(line.montant));
        else
            AddAmount(amount, AmountMagnitude(line.montant));
    }
    // Converting after the sum rounds once instead of once for each line.
    if (toCode != 0)
        ConvertAmount(operation.devise_code, toCode, amount);
    return operation.recette == 1 ? amount : -amount;
}

// The income or the expense settings of the mode apply, after isIncome. A rule outside the three
// cases leaves valueDate as the caller set it, so it must hold a usable date beforehand.
void CDazodoDataStore::ComputeValueDate(uint32_t date, bool isIncome, const DazodoMode& mode,
                                        uint32_t& valueDate)
{
    const uint8_t regle = isIncome ? mode.regle_credit : mode.regle_debit;
    const int jour = isIncome ? mode.jour_credit : mode.jour_debit;
    const int limite = isIncome ? mode.limite_credit : mode.limite_debit;
    switch (regle) {
    case kRegleDateOperation:
        valueDate = date;
        return;
    case kRegleJours:
        valueDate = AddDays(date, jour);
        return;
    case kRegleDiffere:
        break;
    default:
        return;
    }
    std::tm local = LocalOf(date);
    int year = local.tm_year + 1900;
    // One month more when the cut-off day is not before the payment day, and one more when the
    // operation falls on or after the cut-off. With jour 5 and limite 25, 10 March gives 5 April
    // and 26 March gives 5 May; with jour 30 and limite 20, 10 March stays in March.
    int month = local.tm_mon + 1 + (limite >= jour ? 1 : 0) + (local.tm_mday >= limite ? 1 : 0);
    // The sum is at most 12 + 2 = 14, so taking off one year is enough.
    if (month > 12) {
        month -= 12;
        ++year;
    }
    int day = jour == 0 ? local.tm_mday : jour;
    // A day the month lacks would carry into the next one: 31 in April becomes 30.
    if (day > DaysInMonth(month, year))
        day = DaysInMonth(month, year);
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = local.tm_hour;
    when.tm_min = local.tm_min;
    when.tm_sec = local.tm_sec;
    valueDate = DateOf(when);
}

// Balances and monthly flows come from one pass but cover different spans. The three balances take
// all operations before the end of the month, however old, and add the accounts' opening balances;
// depenses and recettes take those dated inside the month. An accountId of 0 means all accounts of
// the group, and a null output pointer is skipped.
void CDazodoDataStore::ComputePeriodTotals(uint32_t monthDate, uint32_t accountId, int accountDesktopFlag,
                                           int64_t* pointe, int64_t* reel, int64_t* final, int64_t* depenses,
                                           int64_t* recettes, int64_t* total) const
{
    const uint32_t start = FirstDayOfMonth(monthDate);
    const uint32_t end = FirstDayOfNextMonth(monthDate);
    const int deviseIndex = IndexOfNth(kKindDevise, mData.global.devisePos);
    const uint32_t display = GetCurrencyCode(deviseIndex);
    const uint32_t groupe = mCurrentGroupe.hdr.id;
    const uint32_t options = mData.global.options;
    int64_t p = 0, r = 0, f = 0, dep = 0, rec = 0;
    for (const DazodoOperation& op : mData.operations) {
        if (op.hdr.groupe_id != groupe || (op.hdr.flags & OHF_DELETED))
            continue;
        if (accountId != 0 && (op.compte_id != accountId ||
                               ((op.hdr.flags & OHF_IDD_COMPTE) != 0) != (accountDesktopFlag != 0)))
            continue;
        const uint32_t date = mData.global.useDateValeur != 0 ? op.date_valeur : op.date;
        if (date >= end)
            continue;
        const int64_t v = SignedAmount(op, display);
        uint32_t stateBit = 0;
        switch (op.etat) {
        // The balances nest: a pointed operation counts in all three, an engaged one in reel and
        // final, a planned one in final alone. Each state also picks the option that lets it into
        // the monthly flows.
        case kEtatPointe:
            AddAmount(p, v);
            AddAmount(r, v);
            AddAmount(f, v);
            stateBit = kOptionCountPointe;
            break;
        case kEtatEngage:
            AddAmount(r, v);
            AddAmount(f, v);
            stateBit = kOptionCountEngage;
            break;
        case kEtatPrevu:
            AddAmount(f, v);
            stateBit = kOptionCountPrevu;
            break;
        default:
            continue;
        }
        if (date >= start && (options & stateBit))
            AddAmount((op.recette == 1 ? rec : dep), v);
    }
    for (const DazodoCompte& c : mData.comptes) {
        if (c.hdr.groupe_id != groupe || (accountId != 0 && c.hdr.id != accountId))
            continue;
        int64_t sp = c.solde_pointe, sr = c.solde_reel, sf = c.solde_final;
        ConvertAmount(c.devise_code, display, sp);
        ConvertAmount(c.devise_code, display, sr);
        ConvertAmount(c.devise_code, display, sf);
        AddAmount(p, sp);
        AddAmount(r, sr);
        AddAmount(f, sf);
    }
    if (pointe)
        *pointe = p;
    if (reel)
        *reel = r;
    if (final)
        *final = f;
    if (depenses)
        *depenses = dep;
    if (recettes)
        *recettes = rec;
    // dep already carries its minus sign, so the total is a sum, not a difference.
    if (total)
        *total = rec + dep;
}

// Picks the year in which month mois lies nearest to the date, from five months before to six
// after, and tests that month's first day against start (included) and end (excluded). A December
// date with mois 1 gives k = 6 and t = 13, January of the next year; a January date with mois 12
// gives t = 0, the December before.
int CDazodoDataStore::IsBudgetMonthInPeriod(int mois, uint32_t date, uint32_t start, uint32_t end)
{
    const std::tm local = LocalOf(date);
    const int f = local.tm_mon + 1;
    const int k = (((mois - f + 17) % 12) + 12) % 12;
    const int t = f + k - 5;
    const uint32_t first = LocalMidnight(local.tm_year + 1900, t - 1, 1); // the month carries the year
    return first >= start && first < end ? 1 : 0;
}

uint32_t CDazodoDataStore::FirstDayOfMonth(uint32_t date)
{
    const std::tm local = LocalOf(date);
    return LocalMidnight(local.tm_year + 1900, local.tm_mon, 1);
}

uint32_t CDazodoDataStore::StartOfDay(uint32_t date)
{
    const std::tm local = LocalOf(date);
    return LocalMidnight(local.tm_year + 1900, local.tm_mon, local.tm_mday);
}

uint32_t CDazodoDataStore::FirstDayOfNextMonth(uint32_t date)
{
    const std::tm local = LocalOf(date);
    return LocalMidnight(local.tm_year + 1900, local.tm_mon + 1, 1);
}

uint32_t CDazodoDataStore::FirstDayOfPreviousMonth(uint32_t date)
{
    const std::tm local = LocalOf(date);
    return LocalMidnight(local.tm_year + 1900, local.tm_mon - 1, 1);
}

int CDazodoDataStore::DaysInMonth(int month, int year)
{
    switch (month) {
    case 2:
        return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// Reads the leading digits and stops at the first other character, so "12.50" gives 12 and an
// empty text or one that starts with a sign gives 0.
uint64_t CDazodoDataStore::ParseDigits(std::string_view text)
{
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10)
            break; // further digits would overflow: the value stays what was read
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

void CDazodoDataStore::TextToAmount(std::string_view text, int64_t& amount, int decimals) const
{
    const int64_t scale = Pow10(decimals);
    amount = int64_t(ParseDigits(text)) * scale;
    const size_t separator = text.find(decimalSeparator);
    if (separator == std::string_view::npos)
        return;
    std::string_view fraction = text.substr(separator + 1);
    if (fraction.size() > size_t(decimals))
        fraction = fraction.substr(0, size_t(decimals));
    // The digits read are scaled by the places that are missing: with two decimals "12.5" gives
    // 1200 + 5 * 10 = 1250. Extra digits were cut, not rounded, so "12.345" gives 1234.
    amount += int64_t(ParseDigits(fraction)) * Pow10(decimals - int(fraction.size()));
}

void CDazodoDataStore::AmountToText(std::string& text, int64_t amount, int decimals) const
{
    // Integer digits: exact for every amount, the same text as the fixed notation otherwise gives.
    decimals = decimals < 0 ? 0 : decimals > 18 ? 18 : decimals;
    const bool negative = amount < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive value
    // does not fit the signed type. The sign is printed apart because -5 with two decimals has an
    // integer part of 0 and must still read -0.05.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
    const uint64_t scale = uint64_t(Pow10(decimals));
    char buffer[48];
    if (decimals > 0)
        std::snprintf(buffer, sizeof(buffer), "%s%llu%c%0*llu", negative ? "-" : "",
                      (unsigned long long)(magnitude / scale), decimalSeparator, decimals,
                      (unsigned long long)(magnitude % scale));
    else
        std::snprintf(buffer, sizeof(buffer), "%s%llu", negative ? "-" : "", (unsigned long long)magnitude);
    text = buffer;
}

// Each entry pairs a text with a record index, or -1 for the fixed entries. Without withAll,
// categories, affectations and modes start at position 1, the shift that EntryRecordIndex takes
// off again.
void CDazodoDataStore::FillChoiceList(int kind, ChoiceList& list, int selection, bool withAll) const
{
    list.entries.clear();
    list.firstPredefinie = -1;
    if (withAll)
        list.entries.push_back({kind == kKindCompte ? kTousLesComptes : kTous, -1});
    if (kind == kKindCategorie || kind == kKindAffectation)
        list.entries.push_back({kNonDefinie, -1});
    else if (kind == kKindMode)
        list.entries.push_back({kNonDefini, -1});

    for (int n = 0;; ++n) {
        const int index = IndexOfNth(kind, n);
        if (index < 0)
            break;
        const size_t i = size_t(index);
        std::string text;
        switch (kind) {
        case kKindCompte:
            text = DazodoText(mData.comptes[i].nom);
            break;
        case kKindDevise: {
            const uint32_t code = mData.devises[i].code;
            // The code packs three letters, the first in the lowest byte: 0x525545 gives E, U, R.
            text = {char(code & 0xFF), char(code >> 8 & 0xFF), char(code >> 16 & 0xFF)};
            break;
        }
        case kKindCategorie:
            text = DazodoText(mData.categories[i].nom);
            break;
        case kKindAffectation:
            text = DazodoText(mData.affectations[i].nom);
            break;
        case kKindMode:
            text = DazodoText(mData.modes[i].nom);
            break;
        default:
            return;
        }
        list.entries.push_back({text, index});
    }

    if (kind == kKindCompte && !withAll) {
        const auto& preds = mData.predefinies;
        bool first = true;
        for (size_t i = 0; i < preds.size(); ++i) {
            if (preds[i].op.hdr.groupe_id != mCurrentGroupe.hdr.id)
                continue;
            if (first) {
                list.entries.push_back({kPredefinieSeparator, -1});
                // Taken after the separator is added, so it is the position of the first
                // predefined operation: three accounts put the separator at 3 and this at 4. From
                // there on itemData indexes predefinies, no longer comptes.
                list.firstPredefinie = int(list.entries.size());
                first = false;
            }
            const std::string nom = DazodoText(preds[i].nom);
            // A name shared with the record just before or after gets its account in brackets, or
            // the two entries would look alike.
            const bool twin = (i > 0 && DazodoText(preds[i - 1].nom) == nom) ||
                              (i + 1 < preds.size() && DazodoText(preds[i + 1].nom) == nom);
            std::string text = nom;
            if (twin) {
                const int compte = FindById(kKindCompte, preds[i].op.compte_id, 0, 0);
                text += " (" + (compte >= 0 ? DazodoText(mData.comptes[size_t(compte)].nom) : std::string()) +
                        ")";
            }
            list.entries.push_back({text, int32_t(i)});
        }
    }
    list.selection = selection >= 0 && size_t(selection) < list.entries.size() ? selection : -1;
}

// Positions 0 and 1 are fixed, for no restriction and for undefined; SearchCriteria relies on that
// and treats 2 and above as names. A name that several records share is listed once, with the
// index of the first.
void CDazodoDataStore::FillSearchChoiceList(int kind, ChoiceList& list, int selection) const
{
    list.entries.clear();
    list.firstPredefinie = -1;
    if (kind != kKindCategorie && kind != kKindAffectation && kind != kKindMode)
        return;
    list.entries.push_back({kind == kKindMode ? kTous : kToutes, -1});
    list.entries.push_back({kind == kKindMode ? kNonDefini : kNonDefinie, -1});
    for (int n = 0;; ++n) {
        const int index = IndexOfNthForSearch(kind, n);
        if (index < 0)
            break;
        const size_t i = size_t(index);
        const std::string text = kind == kKindCategorie     ? DazodoText(mData.categories[i].nom)
                                 : kind == kKindAffectation ? DazodoText(mData.affectations[i].nom)
                                                            : DazodoText(mData.modes[i].nom);
        bool known = false;
        // Starts past the two fixed entries, so a record that bears the same name as one of them
        // is still listed.
        for (size_t e = 2; e < list.entries.size() && !known; ++e)
            known = list.entries[e].text == text;
        if (!known)
            list.entries.push_back({text, index});
    }
    list.selection = selection >= 0 && size_t(selection) < list.entries.size() ? selection : -1;
}
