// Records that reach an account from another one (a transfer's counterpart, a pending event, a
// copied account) are rebuilt by the receiving account: label, date and classification kept,
// amounts converted into its own currency, the currency they came from noted.

#include "model/account/VRLCompte.h"

#include "foundation/AmountTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Labels hold at most 99 characters.
void CopyCurrencyLabel(uint8_t (&target)[100], const uint8_t (&source)[100])
{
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
    if (from == to || CurrentGroupe == nullptr)
        return amount;
    return CurrentGroupe->ConvertFromReference(int32_t(to),
                                               CurrentGroupe->ConvertToReference(int32_t(from), amount));
}

FourCharCode VRLCompte::GetShownDevise()
{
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
    const double toReference = GetReferenceConversion(*CurrentGroupe, int32_t(from)).Unrounded(1.0);
    const double fromReference = GetReferenceConversion(*CurrentGroupe, int32_t(to)).Unrounded(1.0);
    return fromReference == 0.0 ? amount : amount * toReference / fromReference;
}

} // namespace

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
    if (!amount.IsRead() || formula.GetLength() == 0)
        return false;
    text = GroupAmountText(convert(amount.value));
    return true;
}

// The value of a formula of figures alone (no function, variable or currency: nothing whose
// value depends on the account's currency); false for any other formula.
bool FiguresValue(const Str255& formula, double& value)
{
    int16_t error = 0, position = 0, length = 0;
    return formula.GetLength() > 0 &&
           stored::EvaluateFormula(formula.GetPtr(), nullptr, value, error, position, length);
}

// How many of `shown`'s units one unit of `own` is worth, at the rates unrounded.
double UnitsOfShownPerOwn(FourCharCode own, FourCharCode shown)
{
    if (CurrentGroupe == nullptr)
        return 1.0;
    const double ownValue = GetReferenceConversion(*CurrentGroupe, int32_t(own)).Unrounded(1.0);
    const double shownValue = GetReferenceConversion(*CurrentGroupe, int32_t(shown)).Unrounded(1.0);
    return shownValue == 0.0 ? 1.0 : ownValue / shownValue;
}

// ")/" and the factor, written as the converted copies write theirs (a decimal comma, no groups)
// with at least five decimals and six significant digits.
std::string DividingSuffix(double factor)
{
    uint16_t decimals = 5;
    for (double f = std::fabs(factor); f > 0.0 && f < 1.0 && decimals < 12; f *= 10.0)
        ++decimals;
    uint8_t number[kPStringMax + 1];
    NumberToPString(factor, number, decimals, false);
    std::string text(PStringView(number));
    std::replace(text.begin(), text.end(), '.', ',');
    while (decimals-- > 5 && !text.empty() && text.back() == '0')
        text.pop_back();
    return ")/" + text;
}

} // namespace

Str255 VRLCompte::ShownFromStoredFormula(const Str255& kept)
{
    const FourCharCode own = GetDeviseCode(), shown = GetShownDevise();
    if (shown == own)
        return kept;
    Str255 text;
    if (ConvertLoneAmount(kept, text, [&](double amount) { return ShownFromStored(amount, false); }))
        return text;
    // A formula typed in this currency is kept as "(typed)/factor": it reads back as typed.
    const std::string_view formula = kept.View();
    const std::string suffix = DividingSuffix(UnitsOfShownPerOwn(own, shown));
    if (formula.size() > suffix.size() + 1 && formula.front() == '(' && formula.ends_with(suffix)) {
        const Str255 typed = Str255::FromBytes(formula.substr(1, formula.size() - 1 - suffix.size()));
        double value = 0.0;
        if (FiguresValue(typed, value))
            return typed;
    }
    // Any other formula of figures is shown as the amount it gives, converted.
    double value = 0.0;
    if (!FiguresValue(kept, value))
        return kept;
    return GroupAmountText(ShownFromStored(RoundToAmountDecimals(value), false));
}

bool VRLCompte::StoredFromShownFormula(const Str255& shown, Str255& kept)
{
    const FourCharCode own = GetDeviseCode(), shownDevise = GetShownDevise();
    if (shownDevise == own) {
        kept = shown;
        return true;
    }
    if (ConvertLoneAmount(shown, kept, [&](double amount) { return StoredFromShown(amount, false); }))
        return true;
    double value = 0.0;
    if (!FiguresValue(shown, value))
        return false;
    const std::string text =
        "(" + std::string(shown.View()) + DividingSuffix(UnitsOfShownPerOwn(own, shownDevise));
    if (text.size() > kPStringMax)
        return false;
    kept = Str255::FromBytes(text);
    return true;
}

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

void VRLCompte::CopyOperationFrom(const OperationRecord& source, OperationRecord& destination,
                                  FourCharCode sourceDevise)
{
    const FourCharCode ownDevise = GetDeviseCode();
    CopyCurrencyLabel(destination.label, source.label);
    destination.entryCurrency = 0;
    destination.entryAmount = 0.0;
    if (source.entryCurrency != 0) {
        if (source.entryCurrency != ownDevise) {
            destination.entryCurrency = source.entryCurrency;
            destination.entryAmount = source.entryAmount;
        }
    } else if (sourceDevise != 0 && sourceDevise != ownDevise) {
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
    destination.state = source.state == kStatePointe ? kStateEngage : source.state;
    destination.isTitre = 0;
}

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
