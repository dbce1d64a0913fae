#include "foundation/TypedFormulaNumbers.h"

#include "foundation/CPException.h"
#include "foundation/CPFunctionsProvider.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "foundation/TypedNumberHint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int16_t kEditTextList = 259;
// 25926 "« ^1 » ne se lit pas dans un montant : tapez un nombre…"
constexpr int16_t kTextFormulaPart = 26;
// 25927 "La fonction « ^1 » ne prend pas ^2 argument(s)…"
constexpr int16_t kTextArgumentCount = 27;
// 25929 "La fonction refuse les valeurs écrites dans « ^1 »…"
constexpr int16_t kTextWrittenValues = 29;
constexpr int16_t kTextBadDate = 9;        // 25809 "Date incorrecte !"
constexpr int16_t kFormulaErrorList = 265; // 26500 + the evaluator's error code

bool SameValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// The decimals a number of a formula shows: the digits after its last decimal mark.
uint16_t ShownDecimals(std::string_view number)
{
    const size_t mark = number.rfind(GetDecimalSeparator());
    if (mark == std::string_view::npos)
        return 0;
    return uint16_t(std::count_if(number.begin() + std::ptrdiff_t(mark), number.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }));
}

// A text that is one amount: its number (sign included) and the currency that follows it.
struct LoneAmount {
    std::string_view number;
    std::string_view currency;
    int16_t numberPosition = 1; // from 1
};

std::optional<LoneAmount> FindLoneAmount(ConstPStr text)
{
    const std::string_view whole = PStringView(text);
    AmountTextParts parts;
    if (!ParseAmountText(whole, parts) || TrimBlanks(whole).empty() || parts.words.size() > 1)
        return std::nullopt;
    LoneAmount lone;
    lone.number = whole;
    if (parts.words.size() == 1) {
        // The one word must be the currency the evaluator converts the number with, at the end.
        const std::vector<FormulaNumberText> numbers = FindFormulaNumbers(text);
        if (numbers.size() != 1 || numbers[0].suffixLength == 0)
            return std::nullopt;
        const size_t start = size_t(numbers[0].suffixPosition - 1);
        const size_t end = start + size_t(numbers[0].suffixLength);
        lone.currency = whole.substr(start, end - start);
        if (lone.currency != parts.words[0] || !TrimBlanks(whole.substr(end)).empty())
            return std::nullopt;
        lone.number = whole.substr(0, start);
    }
    const size_t first = lone.number.find_first_not_of(' ');
    lone.numberPosition = int16_t(first + 1);
    lone.number = TrimBlanks(lone.number);
    return lone;
}

TypedFormulaFault AmountFault(const LoneAmount& lone, AmountTextRefusal refusal)
{
    return {lone.numberPosition, int16_t(lone.number.size()), refusal, true};
}

// The first number of a formula that reads otherwise as a typed amount than the evaluator reads
// it; a number followed by a currency keeps the field's decimals.
TypedFormulaFault FindFormulaNumberFault(ConstPStr text, uint16_t decimals)
{
    const std::string_view whole = PStringView(text);
    for (const FormulaNumberText& number : FindFormulaNumbers(text)) {
        const std::string_view part = whole.substr(size_t(number.position - 1), size_t(number.length));
        const bool amount = number.suffixLength > 0;
        const TypedAmount typed = ReadTypedAmount(part, amount ? decimals : ShownDecimals(part));
        if (!typed.IsRead())
            return {number.position, number.length, typed.refusal, amount};
        if (!SameValue(typed.value, number.value))
            return {number.position, number.length, AmountTextRefusal::kAmbiguousMark, amount};
    }
    return {};
}

// A value as the evaluator reads it back exactly: the decimal comma, no groups.
Str255 EvaluatorNumber(double value, uint16_t decimals)
{
    Str255 text;
    NumberToPString(value, text.GetPtr(), decimals, false);
    return text;
}

// The lone amount's text as the evaluator reads its typed value.
Str255 EvaluatorAmount(const LoneAmount& lone, double value, uint16_t decimals)
{
    std::string text(EvaluatorNumber(value, decimals).View());
    if (!lone.currency.empty())
        text += " " + std::string(lone.currency);
    return Str255::FromBytes(text);
}

// A text of signs and operators alone ("-"), which the evaluator would read as 0: no number.
TypedFormulaFault NoOperandFault(ConstPStr text)
{
    const std::string_view whole = PStringView(text);
    const std::string_view trimmed = TrimBlanks(whole);
    if (trimmed.empty() || std::any_of(trimmed.begin(), trimmed.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }))
        return {};
    return {int16_t(whole.find_first_not_of(' ') + 1), int16_t(trimmed.size()),
            AmountTextRefusal::kNotANumber, true};
}

// The first currency after a number that none of the providers converts ("12,50 XYZ").
TypedFormulaFault FindUnknownCurrency(ConstPStr text, CPFunctionsProvider* currencies)
{
    const std::string_view whole = PStringView(text);
    for (const FormulaNumberText& number : FindFormulaNumbers(text)) {
        if (number.suffixLength == 0)
            continue;
        const Str255 name =
            Str255::FromBytes(whole.substr(size_t(number.suffixPosition - 1), size_t(number.suffixLength)));
        FormulaArguments arguments{};
        arguments.count = 1;
        arguments.values[0] = 1.0;
        double converted = 0;
        if (CallProviderFunction(name.GetPtr(), arguments, currencies, converted) != kFormulaErrNone)
            return {number.suffixPosition, number.suffixLength, AmountTextRefusal::kWord, true};
    }
    return {};
}

bool IsBlankByte(char c)
{
    return c == ' ' || c == '\xA0' || c == '\t';
}

std::string_view WithoutBlanks(std::string_view text)
{
    while (!text.empty() && IsBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

// A formula that ends with an operator waits for its operand ("1+", "12*"): the evaluator would
// take it as the formula before it. A '-' after a number is its sign ("12-").
TypedFormulaFault IncompleteFormulaFault(ConstPStr text)
{
    const std::string_view whole = PStringView(text);
    const std::string_view trimmed = WithoutBlanks(whole);
    if (trimmed.empty() || std::string_view("+*/^(").find(trimmed.back()) == std::string_view::npos)
        return {};
    TypedFormulaFault fault{int16_t(trimmed.data() - whole.data() + 1), int16_t(trimmed.size()),
                            AmountTextRefusal::kNotANumber, true};
    fault.formulaError = kFormulaErrBadCharacter;
    fault.part = trimmed;
    return fault;
}

bool IsPartCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ',' ||
           c == '.' || uint8_t(c) >= 0xC0;
}

// Whether the text calls a function: a name that reaches its '(' (a currency after a number
// calls none).
bool CallsFunction(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            continue;
        const size_t open = text.find('(', i);
        if (open == std::string_view::npos)
            return false;
        if (text.substr(i, open - i).find_first_of(" +-*/^;)") == std::string_view::npos)
            return true;
        i = open;
    }
    return false;
}

// The part the evaluator refused at (position, length), widened to the number or word it
// touches ("1e3", "1,5%"); a word that stands after a number by itself is a currency the
// providers do not know ("12,50 e", "12,50 eur").
TypedFormulaFault EvaluatorFault(std::string_view whole, int16_t error, int16_t position, int16_t length)
{
    size_t start = std::min(size_t(std::max<int16_t>(position, 1) - 1), whole.size());
    size_t end = std::min(whole.size(), start + size_t(std::max<int16_t>(length, 1)));
    const bool word = start < whole.size() && ((whole[start] >= 'A' && whole[start] <= 'Z') ||
                                               (whole[start] >= 'a' && whole[start] <= 'z'));
    size_t before = start;
    while (before > 0 && IsBlankByte(whole[before - 1]))
        --before;
    const bool afterNumber =
        before > 0 && before < start && whole[before - 1] >= '0' && whole[before - 1] <= '9';
    while (start > 0 && IsPartCharacter(whole[start - 1]))
        --start;
    while (end < whole.size() && IsPartCharacter(whole[end]))
        ++end;
    TypedFormulaFault fault{int16_t(start + 1), int16_t(end - start), AmountTextRefusal::kNotANumber, true};
    if (word && afterNumber && (error == kFormulaErrFunctionCall || error == kFormulaErrUnknownFunction)) {
        fault.refusal = AmountTextRefusal::kWord;
        return fault;
    }
    fault.formulaError = error;
    fault.part = WithoutBlanks(whole.substr(start, end - start));
    // A parenthesis without its pair stands for the whole text.
    if (fault.part.empty() || error == kFormulaErrParenthesis) {
        fault.part = WithoutBlanks(whole);
        fault.position = 1;
        fault.length = int16_t(whole.size());
    }
    return fault;
}

TypedFormulaFault FindNumberFault(ConstPStr text, uint16_t decimals)
{
    if (const std::optional<LoneAmount> lone = FindLoneAmount(text)) {
        const TypedAmount typed = ReadTypedAmount(lone->number, decimals);
        return typed.IsRead() ? TypedFormulaFault{} : AmountFault(*lone, typed.refusal);
    }
    if (const TypedFormulaFault fault = NoOperandFault(text); fault.IsFound())
        return fault;
    return FindFormulaNumberFault(text, decimals);
}

// The value of a text whose numbers read: a lone amount is its typed value, converted by its
// currency; any other text is the evaluator's.
bool EvaluateReadText(ConstPStr text, CPFunctionsProvider* provider, uint16_t decimals, double& value,
                      int16_t& error, int16_t& errorPosition, int16_t& errorLength)
{
    const std::optional<LoneAmount> lone = FindLoneAmount(text);
    if (!lone)
        return stored::EvaluateFormula(text, provider, value, error, errorPosition, errorLength);
    const TypedAmount typed = ReadTypedAmount(lone->number, decimals);
    if (lone->currency.empty()) {
        value = typed.value;
        error = kFormulaErrNone;
        return true;
    }
    // The typed value goes through the currency's conversion; only the currency can fail there.
    const Str255 amount = EvaluatorAmount(*lone, typed.value, decimals);
    int16_t position = 0, length = 0;
    if (stored::EvaluateFormula(amount.GetPtr(), provider, value, error, position, length))
        return true;
    const size_t currency = PStringView(text).rfind(lone->currency);
    errorPosition = int16_t(currency + 1);
    errorLength = int16_t(lone->currency.size());
    return false;
}

// Stands in front of the providers while a text is checked: each call is first tried with its
// count of arguments all set to 1, so that a function that refuses whatever the values are (it
// does not take that many arguments: "DevEUR()", "DevEUR(1;2)") is told from one that refuses
// the values of the day (which change by the time the formula is due). The call then goes on
// with its own values; standing in, a call refused for its values answers the value of the ones,
// so that the check reads the text after it too ("Mois(Solde())sssss").
class ArgumentCountProbe : public CPFunctionsProvider {
public:
    explicit ArgumentCountProbe(CPFunctionsProvider* providers, bool standIn = false)
        : CPFunctionsProvider(nullptr, 0), mProviders(providers), mStandIn(standIn)
    {
    }

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override
    {
        if (mProviders == nullptr)
            return false;
        FormulaArguments ones = arguments;
        for (int i = 0; i < kFormulaMaxArguments; ++i)
            ones.values[i] = 1.0;
        double probe = 0;
        bool taken = false;
        if (mProviders->Call(name, ones, probe, taken) && !taken && mRefusedName.empty()) {
            mRefusedName = PStringView(name);
            mRefusedCount = arguments.count;
        }
        const bool known = mProviders->Call(name, arguments, result, handled);
        if (known && !handled && taken && mStandIn) {
            result = probe;
            handled = true;
        }
        return known;
    }

    const std::string& RefusedName() const { return mRefusedName; }
    int16_t RefusedCount() const { return mRefusedCount; }

private:
    CPFunctionsProvider* mProviders; // not owned
    bool mStandIn;
    std::string mRefusedName;
    int16_t mRefusedCount = 0;
};

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || uint8_t(c) >= 0xC0;
}

// The first call whose arguments are all written in the text ("DebM(-1)", "Date(31;2026)") and
// which the providers refuse: those values do not change by the time the formula is due.
TypedFormulaFault FindWrittenArgumentsFault(std::string_view whole, CPFunctionsProvider* providers)
{
    for (size_t open = whole.find('('); open != std::string_view::npos; open = whole.find('(', open + 1)) {
        size_t start = open;
        while (start > 0 && IsNameCharacter(whole[start - 1]))
            --start;
        const size_t close = whole.find(')', open);
        if (start == open || close == std::string_view::npos || (whole[start] >= '0' && whole[start] <= '9'))
            continue;
        const std::string_view arguments = whole.substr(open + 1, close - open - 1);
        if (arguments.find_first_not_of("0123456789,.;+- ") != std::string_view::npos ||
            arguments.find_first_of("0123456789") == std::string_view::npos)
            continue;
        const Str255 call = Str255::FromBytes(whole.substr(start, close + 1 - start));
        double value = 0;
        int16_t error = 0, position = 0, length = 0;
        if (stored::EvaluateFormula(call.GetPtr(), providers, value, error, position, length) ||
            (error != kFormulaErrBadArguments && error != kFormulaErrCalculation))
            continue;
        TypedFormulaFault fault{int16_t(start + 1), int16_t(close + 1 - start),
                                AmountTextRefusal::kNotANumber, true};
        fault.formulaError = error;
        fault.part = call.View();
        fault.writtenValues = true;
        return fault;
    }
    return {};
}

// The call of `name` in the text, from its name to its closing parenthesis.
TypedFormulaFault CountFault(std::string_view whole, const std::string& name, int16_t count)
{
    size_t start = 0;
    for (size_t at = whole.find(name); at != std::string_view::npos; at = whole.find(name, at + 1)) {
        const size_t after = whole.find_first_not_of(' ', at + name.size());
        if (after != std::string_view::npos && whole[after] == '(') {
            start = at;
            break;
        }
    }
    size_t end = whole.find(')', start);
    end = end == std::string_view::npos ? whole.size() : end + 1;
    TypedFormulaFault fault{int16_t(start + 1), int16_t(end - start), AmountTextRefusal::kNotANumber, true};
    fault.formulaError = kFormulaErrBadArguments;
    fault.part = whole.substr(start, end - start);
    fault.function = name;
    fault.argumentCount = count;
    return fault;
}

// The text evaluated with the providers it will meet: what they cannot evaluate is refused now.
TypedFormulaFault FindEvaluationFault(ConstPStr text, uint16_t decimals, CPFunctionsProvider* providers)
{
    ArgumentCountProbe probe(providers, true);
    double value = 0;
    int16_t error = 0, position = 0, length = 0;
    const bool evaluated = EvaluateReadText(text, &probe, decimals, value, error, position, length);
    const std::string_view whole = PStringView(text);
    if (!probe.RefusedName().empty())
        return CountFault(whole, probe.RefusedName(), probe.RefusedCount());
    if (const TypedFormulaFault written = FindWrittenArgumentsFault(whole, providers); written.IsFound())
        return written;
    if (evaluated)
        return {};
    if ((error == kFormulaErrCalculation || error == kFormulaErrBadArguments) && CallsFunction(whole))
        return {};
    return EvaluatorFault(whole, error, position, length);
}

} // namespace

TypedFormulaFault FindTypedFormulaFault(ConstPStr text, uint16_t decimals, CPFunctionsProvider* currencies)
{
    if (const TypedFormulaFault none = NoOperandFault(text); none.IsFound())
        return none;
    if (const TypedFormulaFault incomplete = IncompleteFormulaFault(text); incomplete.IsFound())
        return incomplete;
    const TypedFormulaFault fault = FindNumberFault(text, decimals);
    if (fault.IsFound() || currencies == nullptr)
        return fault;
    if (const TypedFormulaFault unknown = FindUnknownCurrency(text, currencies); unknown.IsFound())
        return unknown;
    return FindEvaluationFault(text, decimals, currencies);
}

Str255 KeptFormulaText(ConstPStr text, uint16_t decimals)
{
    const std::optional<LoneAmount> lone = FindLoneAmount(text);
    if (!lone)
        return Str255(text);
    const TypedAmount typed = ReadTypedAmount(lone->number, decimals);
    const Str255 number = Str255::FromBytes(lone->number);
    double evaluated = 0;
    int16_t error = 0, position = 0, length = 0;
    if (!typed.IsRead() ||
        (stored::EvaluateFormula(number.GetPtr(), nullptr, evaluated, error, position, length) &&
         SameValue(typed.value, evaluated)))
        return Str255(text);
    return EvaluatorAmount(*lone, typed.value, decimals);
}

bool EvaluateTypedFormula(ConstPStr text, CPFunctionsProvider* provider, uint16_t decimals, double& value,
                          int16_t& error, int16_t& errorPosition, int16_t& errorLength)
{
    const TypedFormulaFault fault = FindTypedFormulaFault(text, decimals, provider);
    if (fault.IsFound()) {
        error = kFormulaErrBadCharacter;
        errorPosition = fault.position;
        errorLength = fault.length;
        return false;
    }
    return EvaluateReadText(text, provider, decimals, value, error, errorPosition, errorLength);
}

Str255 TypedFormulaFaultMessage(const TypedFormulaFault& fault, uint16_t decimals)
{
    if (fault.writtenValues) {
        Str255 message = Str255::FromStringTable(kEditTextList, kTextWrittenValues);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(fault.part).GetPtr());
        return message;
    }
    if (!fault.function.empty()) {
        Str255 message = Str255::FromStringTable(kEditTextList, kTextArgumentCount);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(fault.function).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2,
                           Str255::FromBytes(std::to_string(fault.argumentCount)).GetPtr());
        return message;
    }
    if (fault.formulaError != kFormulaErrNone) {
        Str255 message = Str255::FromStringTable(kEditTextList, kTextFormulaPart);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(fault.part).GetPtr());
        return message;
    }
    // An amount field takes a currency after the number: the message says which.
    if (fault.refusal == AmountTextRefusal::kWord)
        return TypedNumberRefusalMessage(fault.refusal, kAmountWithCurrency);
    return TypedNumberRefusalMessage(fault.refusal, fault.amount ? int16_t(decimals) : kAnyDecimals);
}

bool EvaluateTypedDateFormula(ConstPStr text, CPFunctionsProvider* functions, double& days, int16_t& error)
{
    ArgumentCountProbe probe(functions);
    int16_t position = 0, length = 0;
    const bool evaluated = stored::EvaluateFormula(text, &probe, days, error, position, length);
    if (!probe.RefusedName().empty()) {
        error = kFormulaErrArguments;
        return false;
    }
    if (const TypedFormulaFault written = FindWrittenArgumentsFault(PStringView(text), functions);
        written.IsFound()) {
        error = written.formulaError;
        return false;
    }
    return evaluated;
}

bool CheckTypedDateBound(ConstPStr text, CPFunctionsProvider* functions, Str255& message)
{
    if (IsDateText(text)) {
        int32_t date = 0;
        if (PStringToWholeDate(text, date))
            return true;
        message.InitFromStringTable(kErrorTextList, kTextBadDate);
        return false;
    }
    double days = 0.0;
    int16_t error = 0;
    if (EvaluateTypedDateFormula(text, functions, days, error))
        return true;
    message.InitFromStringTable(kFormulaErrorList, error);
    return false;
}
