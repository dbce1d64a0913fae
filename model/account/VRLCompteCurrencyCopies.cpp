// Records that reach an account from another one (a transfer's counterpart, a pending event, a
// copied account) are rebuilt by the receiving account: label, date and classification kept,
// amounts converted into its own currency, the currency they came from noted.

#include "model/account/VRLCompte.h"

#include "foundation/AmountTexts.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/ConvertedSplitOperation.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/FiguresFormulaCurrency.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>

namespace {

// Labels hold at most 99 characters.
void CopyCurrencyLabel(uint8_t (&target)[100], const uint8_t (&source)[100])
{
    // Labels carry their length in the first byte, leaving 99 of the 100 bytes for text. A length
    // byte of 120 is cut to 99, so neither buffer is overrun.
    const size_t length = std::min<size_t>(source[0], sizeof target - 1);
    target[0] = uint8_t(length);
    std::memcpy(target + 1, source + 1, length);
}

// A split line from an operation or another split line: the origin is always the source's
// currency and unconverted amount, even in the same currency.
template <typename Source>
void CopyIntoSousOperation(const Source& source, SousOperationRecord& destination, FourCharCode from,
                           FourCharCode to)
{
    // Fields not assigned here keep what the destination record held before.
    CopyCurrencyLabel(destination.label, source.label);
    destination.entryCurrency = from;
    destination.entryAmount = source.amount;
    destination.amount = VRLCompte::ConvertDeviseAmount(from, to, source.amount);
    destination.tvaAmount = VRLCompte::ConvertDeviseAmount(from, to, source.tvaAmount);
    destination.tvaId = source.tvaId;
    destination.categoryId = source.categoryId;
    destination.affectationId = source.affectationId;
    destination.month = source.month;
}

} // namespace

double VRLCompte::ConvertDeviseAmount(FourCharCode from, FourCharCode to, double amount)
{
    // The same currency, or no group to supply rates, returns the amount exactly as given.
    if (from == to || CurrentGroupe == nullptr)
        return amount;
    // Rates are held against the group's reference currency, so the conversion goes through it in
    // two steps.
    return CurrentGroupe->ConvertFromReference(int32_t(to),
                                               CurrentGroupe->ConvertToReference(int32_t(from), amount));
}

namespace {

// Converts a record in place. An unknown origin (0) or the same currency leaves it untouched,
// entry fields included, whereas CopyIntoSousOperation notes the origin in both cases.
template <typename Record> void ConvertRecordFrom(Record& record, FourCharCode from, FourCharCode to)
{
    if (from == 0 || from == to)
        return;
    // Saved before the amount is overwritten, as the entry must show the original figure. An entry
    // currency noted earlier is replaced.
    record.entryAmount = record.amount;
    record.entryCurrency = from;
    record.amount = VRLCompte::ConvertDeviseAmount(from, to, record.amount);
    record.tvaAmount = VRLCompte::ConvertDeviseAmount(from, to, record.tvaAmount);
}

} // namespace

void VRLCompte::ConvertFromOtherCurrency(OperationRecord& record, std::span<SousOperationRecord> lines,
                                         FourCharCode from, FourCharCode to)
{
    if (from == 0 || from == to)
        return;
    // Takes the operation before its conversion, so this has to stay above
    // ConvertRecordFrom(record, from, to).
    ConvertedSplitOperation converted(
        record, [from, to](double amount) { return ConvertDeviseAmount(from, to, amount); });
    for (SousOperationRecord& line : lines) {
        // The line is converted in place, so its original is kept aside for AddLine, which takes
        // both.
        const SousOperationRecord written = line;
        ConvertRecordFrom(line, from, to);
        converted.AddLine(written, line);
    }
    ConvertRecordFrom(record, from, to);
    // Comes last because it relies on the lines added above and on the operation's converted
    // amounts.
    converted.Settle(record);
}

// Converts one line alone; the operation it belongs to is not adjusted here.
void VRLCompte::ConvertFromOtherCurrency(SousOperationRecord& record, FourCharCode from, FourCharCode to)
{
    ConvertRecordFrom(record, from, to);
}

FourCharCode VRLCompte::GetShownDevise()
{
    // 0 means that no display currency is set, and the account's own is used. ShownDeviseScope
    // sets and restores this member.
    if (mShownDevise != 0)
        return mShownDevise;
    return GetDeviseCode();
}

namespace {

// A price at the rates of the day, unrounded: `from` to the reference, then to `to`.
double ConvertPrice(FourCharCode from, FourCharCode to, double amount)
{
    if (from == to || CurrentGroupe == nullptr)
        return amount;
    // Converting 1.0 without rounding yields the unit rate, so the price is scaled by the full
    // rates. With unit rates of 0.156 and 0.5, a price of 1.00 gives 0.312.
    const double toReference = GetReferenceConversion(*CurrentGroupe, int32_t(from)).Unrounded(1.0);
    const double fromReference = GetReferenceConversion(*CurrentGroupe, int32_t(to)).Unrounded(1.0);
    // A zero rate for `to` returns the price unconverted instead of dividing by zero.
    return fromReference == 0.0 ? amount : amount * toReference / fromReference;
}

} // namespace

// `price` selects the unrounded conversion meant for security prices; other amounts go through
// ConvertDeviseAmount. StoredFromShown is the same with the two currencies swapped.
double VRLCompte::ShownFromStored(double amount, bool price)
{
    const FourCharCode own = GetDeviseCode(), shown = GetShownDevise();
    return price ? ConvertPrice(own, shown, amount) : ConvertDeviseAmount(own, shown, amount);
}

double VRLCompte::StoredFromShown(double amount, bool price)
{
    const FourCharCode own = GetDeviseCode(), shown = GetShownDevise();
    return price ? ConvertPrice(shown, own, amount) : ConvertDeviseAmount(shown, own, amount);
}

namespace {

uint16_t GroupDecimals()
{
    // Two decimals are assumed when no group is open.
    return uint16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
}

// An amount written with the group's decimals and thousands option.
Str255 GroupAmountText(double amount)
{
    Str255 text;
    NumberToPString(amount, text.GetPtr(), GroupDecimals(),
                    CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator());
    return text;
}

// The formula's lone amount converted by `convert`, written with the group's decimals; false when
// it is no lone amount.
template <typename Convert> bool ConvertLoneAmount(const Str255& formula, Str255& text, Convert convert)
{
    const TypedAmount amount = ReadTypedAmount(formula.GetPtr(), GroupDecimals());
    // An empty formula is refused, so it is not turned into a written amount. On false `text` is
    // left as it was, and the callers go on to their next attempt.
    if (!amount.IsRead() || formula.GetLength() == 0)
        return false;
    text = GroupAmountText(convert(amount.value));
    return true;
}

} // namespace

// Tries the most exact form first: a lone amount is converted, then a formula typed in the shown
// currency is given back as typed, then the formula's value is shown. The order matters, since the
// last step loses the formula's terms.
Str255 VRLCompte::ShownFromStoredFormula(const Str255& kept)
{
    const FourCharCode own = GetDeviseCode(), shown = GetShownDevise();
    if (shown == own)
        return kept;
    Str255 text;
    if (ConvertLoneAmount(kept, text, [&](double amount) { return ShownFromStored(amount, false); }))
        return text;
    // A formula typed in this currency reads back as typed.
    if (TypedFiguresFormula(kept, int32_t(own), int32_t(shown), text))
        return text;
    // Any other formula of figures is shown as the amount it gives, converted.
    double value = 0.0;
    // A formula that does not come down to a value is shown as stored, without conversion.
    if (!FiguresFormulaValue(kept, value))
        return kept;
    // The value is rounded before it is converted: with 2 decimals, 10/3 counts as 3.33.
    return GroupAmountText(ShownFromStored(RoundToAmountDecimals(value), false));
}

// The way back from ShownFromStoredFormula. In the account's own currency the text is kept as
// typed, without any check.
bool VRLCompte::StoredFromShownFormula(const Str255& shown, Str255& kept)
{
    const FourCharCode own = GetDeviseCode(), shownDevise = GetShownDevise();
    if (shownDevise == own) {
        kept = shown;
        return true;
    }
    if (ConvertLoneAmount(shown, kept, [&](double amount) { return StoredFromShown(amount, false); }))
        return true;
    // kPStringMax is passed as the limit for the text to keep; the result tells the caller whether
    // the formula could be kept.
    return KeptFiguresFormula(shown, int32_t(own), int32_t(shownDevise), kPStringMax, kept);
}

// Remembers the previous display currency so that scopes can be nested; they must end in reverse
// order, and the account must outlive them. A devise of 0 selects the group's reference currency,
// or without a group the account's own, through GetShownDevise.
VRLCompte::ShownDeviseScope::ShownDeviseScope(VRLCompte& compte, FourCharCode devise)
    : mCompte(compte), mPrevious(compte.mShownDevise)
{
    if (devise == 0 && CurrentGroupe != nullptr)
        devise = FourCharCode(CurrentGroupe->GetReferenceDeviseCode());
    mCompte.mShownDevise = devise;
}

VRLCompte::ShownDeviseScope::~ShownDeviseScope()
{
    mCompte.mShownDevise = mPrevious;
}

// Fills the destination field by field. Those not assigned, splitCount among them, keep their
// earlier values, so the caller has to prepare the record.
void VRLCompte::CopyOperationFrom(const OperationRecord& source, OperationRecord& destination,
                                  FourCharCode sourceDevise)
{
    const FourCharCode ownDevise = GetDeviseCode();
    CopyCurrencyLabel(destination.label, source.label);
    destination.entryCurrency = 0;
    destination.entryAmount = 0.0;
    // An entry currency noted at the source takes precedence over the source account's. If it is
    // this account's own currency the entry stays empty, even when sourceDevise is another one.
    if (source.entryCurrency != 0) {
        if (source.entryCurrency != ownDevise) {
            destination.entryCurrency = source.entryCurrency;
            destination.entryAmount = source.entryAmount;
        }
    } else if (sourceDevise != 0 && sourceDevise != ownDevise) {
        // With no entry noted, the source account's currency and its unconverted amount become the
        // entry.
        destination.entryCurrency = sourceDevise;
        destination.entryAmount = source.amount;
    }
    destination.amount = ConvertDeviseAmount(sourceDevise, ownDevise, source.amount);
    destination.tvaAmount = ConvertDeviseAmount(sourceDevise, ownDevise, source.tvaAmount);
    destination.date = source.date;
    destination.fictive = source.fictive;
    destination.tvaId = source.tvaId;
    destination.modeId = source.modeId;
    destination.categoryId = source.categoryId;
    destination.affectationId = source.affectationId;
    destination.month = source.month;
    destination.pointedDate = source.pointedDate;
    // A pointed operation arrives as engaged, and other states pass unchanged. The pointed date is
    // still copied above.
    destination.state = source.state == kStatePointe ? kStateEngage : source.state;
    destination.isTitre = 0;
}

// Makes a split line out of a whole operation. The line has no field set for the operation's date,
// mode or state here, so those are not carried over.
void VRLCompte::CopyOperationToSousOperation(const OperationRecord& source, SousOperationRecord& destination,
                                             FourCharCode sourceDevise)
{
    CopyIntoSousOperation(source, destination, sourceDevise, GetDeviseCode());
}

void VRLCompte::CopySousOperationFrom(const SousOperationRecord& source, SousOperationRecord& destination,
                                      FourCharCode sourceDevise)
{
    CopyIntoSousOperation(source, destination, sourceDevise, GetDeviseCode());
}
