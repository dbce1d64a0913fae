#include "model/group/FiguresFormulaCurrency.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The factor written as the converted copies write theirs (a decimal comma, no groups), with at
// least five decimals and six significant digits.
std::string FactorText(double factor)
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

// "(" + formula + `link` + the factor, when it is of figures and fits.
bool Wrapped(const Str255& formula, const char* link, double factor, int maximum, Str255& result)
{
    double value = 0.0;
    if (!FiguresFormulaValue(formula, value))
        return false;
    const std::string text = "(" + std::string(formula.View()) + link + FactorText(factor);
    if (text.size() > size_t(std::min(maximum, int(kPStringMax))))
        return false;
    result = Str255::FromBytes(text);
    return true;
}

} // namespace

bool FiguresFormulaValue(const Str255& formula, double& value)
{
    int16_t error = 0, position = 0, length = 0;
    return formula.GetLength() > 0 &&
           stored::EvaluateFormula(formula.GetPtr(), nullptr, value, error, position, length);
}

double ShownUnitsPerKept(int32_t kept, int32_t shown)
{
    if (CurrentGroupe == nullptr || kept == shown)
        return 1.0;
    const double keptValue = GetReferenceConversion(*CurrentGroupe, kept).Unrounded(1.0);
    const double shownValue = GetReferenceConversion(*CurrentGroupe, shown).Unrounded(1.0);
    return shownValue == 0.0 ? 1.0 : keptValue / shownValue;
}

bool KeptFiguresFormula(const Str255& typed, int32_t kept, int32_t shown, int maximum, Str255& result)
{
    return Wrapped(typed, ")/", ShownUnitsPerKept(kept, shown), maximum, result);
}

bool TypedFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, Str255& typed)
{
    const std::string_view formula = kept.View();
    const std::string suffix = ")/" + FactorText(ShownUnitsPerKept(keptDevise, shown));
    if (formula.size() <= suffix.size() + 1 || formula.front() != '(' || !formula.ends_with(suffix))
        return false;
    const Str255 text = Str255::FromBytes(formula.substr(1, formula.size() - 1 - suffix.size()));
    double value = 0.0;
    if (!FiguresFormulaValue(text, value))
        return false;
    typed = text;
    return true;
}

bool ShownFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, int maximum, Str255& result)
{
    return Wrapped(kept, ")*", ShownUnitsPerKept(keptDevise, shown), maximum, result);
}
