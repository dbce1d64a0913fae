#include "model/group/FiguresFormulaCurrency.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The factor as the previous form wrote it (a decimal comma, no groups, at least five decimals and
// six significant digits): kept formulas of that form still read back as typed.
std::string SixDigitFactorText(double factor)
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
    return text;
}

// The shortest decimal text that reads back as the same number, with a decimal comma.
std::string ExactNumberText(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// What turns an amount of `from` into `to` at the group's rates, written with the very numbers
// the rates are made of ("*0,9", "/6,55957"): a formula followed by it counts at the rates' full
// precision. Empty when the currencies are the same or without a group.
std::string ConversionText(VRLUserPreferences* group, int32_t from, int32_t to)
{
    if (from == to || group == nullptr)
        return {};
    const RateTerms source = GetRateTerms(*group, from), target = GetRateTerms(*group, to);
    std::string text;
    for (const double times : {source.times, target.per}) {
        if (times != 1.0)
            text += "*" + ExactNumberText(times);
    }
    for (const double per : {source.per, target.times}) {
        if (per != 1.0)
            text += "/" + ExactNumberText(per);
    }
    return text;
}

// "(" + formula + ")" + `suffix`, when it is of figures and fits.
bool Wrapped(const Str255& formula, const std::string& suffix, int maximum, Str255& result)
{
    double value = 0.0;
    if (!FiguresFormulaValue(formula, value))
        return false;
    const std::string text = "(" + std::string(formula.View()) + ")" + suffix;
    if (text.size() > size_t(std::min(maximum, int(kPStringMax))))
        return false;
    result = Str255::FromBytes(text);
    return true;
}

// The formula of figures inside "(" … `suffix`; false when `kept` is not of that form.
bool Unwrapped(std::string_view kept, const std::string& suffix, Str255& typed)
{
    if (kept.size() <= suffix.size() + 2 || kept.front() != '(' || !kept.ends_with(suffix))
        return false;
    const std::string_view inner = kept.substr(1, kept.size() - 1 - suffix.size());
    if (inner.back() != ')')
        return false;
    const Str255 text = Str255::FromBytes(inner.substr(0, inner.size() - 1));
    double value = 0.0;
    if (!FiguresFormulaValue(text, value))
        return false;
    typed = text;
    return true;
}

} // namespace

bool FiguresFormulaValue(const Str255& formula, double& value)
{
    int16_t error = 0, position = 0, length = 0;
    return formula.GetLength() > 0 &&
           stored::EvaluateFormula(formula.GetPtr(), nullptr, value, error, position, length);
}

namespace {

double ShownUnitsPerKeptIn(VRLUserPreferences* group, int32_t kept, int32_t shown)
{
    if (group == nullptr || kept == shown)
        return 1.0;
    const double keptValue = GetReferenceConversion(*group, kept).Unrounded(1.0);
    const double shownValue = GetReferenceConversion(*group, shown).Unrounded(1.0);
    return shownValue == 0.0 ? 1.0 : keptValue / shownValue;
}

bool SixDigitFactorFormulaIn(VRLUserPreferences* group, const Str255& kept, int32_t keptDevise, int32_t shown,
                             Str255& typed)
{
    return Unwrapped(kept.View(), "/" + SixDigitFactorText(ShownUnitsPerKeptIn(group, keptDevise, shown)),
                     typed);
}

bool TypedFiguresFormulaIn(VRLUserPreferences* group, const Str255& kept, int32_t keptDevise, int32_t shown,
                           Str255& typed)
{
    if (keptDevise == shown)
        return false;
    return Unwrapped(kept.View(), ConversionText(group, shown, keptDevise), typed) ||
           SixDigitFactorFormulaIn(group, kept, keptDevise, shown, typed);
}

} // namespace

double ShownUnitsPerKept(int32_t kept, int32_t shown)
{
    return ShownUnitsPerKeptIn(CurrentGroupe, kept, shown);
}

bool KeptFiguresFormula(const Str255& typed, int32_t kept, int32_t shown, int maximum, Str255& result)
{
    return Wrapped(typed, ConversionText(CurrentGroupe, shown, kept), maximum, result);
}

bool TypedFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, Str255& typed)
{
    return TypedFiguresFormulaIn(CurrentGroupe, kept, keptDevise, shown, typed);
}

bool KeptWithSixDigitFactor(const Str255& kept, int32_t keptDevise, int32_t shown)
{
    Str255 typed;
    return keptDevise != shown &&
           !Unwrapped(kept.View(), ConversionText(CurrentGroupe, shown, keptDevise), typed) &&
           SixDigitFactorFormulaIn(CurrentGroupe, kept, keptDevise, shown, typed);
}

bool ShownFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, int maximum, Str255& result)
{
    return Wrapped(kept, ConversionText(CurrentGroupe, keptDevise, shown), maximum, result);
}

bool FiguresFormulaInCurrency(VRLUserPreferences& group, const Str255& kept, int32_t from, int32_t to,
                              int maximum, Str255& result)
{
    if (TypedFiguresFormulaIn(&group, kept, from, to, result) && result.GetLength() <= maximum)
        return true;
    return Wrapped(kept, ConversionText(&group, from, to), maximum, result);
}
