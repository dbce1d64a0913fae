/*
 * Evaluates a formula held in a Pascal string to a double, or reports an error code with the
 * 1-based place of the fault, and can also list the numbers a formula contains. `EvaluateFormula`
 * walks the text once and pushes each operand with its pending operator; `ReduceLevel` folds them
 * by precedence at the end. The inside of a parenthesis and each function argument are copied out
 * and evaluated by `EvaluateFormula` again, on a stack of their own. Function names and the
 * suffixes after numbers are resolved by the provider. `FindFormulaNumbers` shares the number and
 * suffix scanners, so it delimits numbers as the evaluator does.
 */
#include "foundation/FormulaEvaluator.h"

#include "foundation/CPFunctionsProvider.h"
#include "foundation/MacWinText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/SystemUtilities.h"

#include <cmath>
#include <cstring>

namespace {

// The currency signs that may follow a number, as written in the program's Mac form.
constexpr uint8_t kMacCurrencySigns[] = {0x24, 0xA3, 0xDB}; // $ £ €

// The index of a character here is the code stored in `FormulaStackEntry::op`, so the order must
// match the kOperator constants.
constexpr uint8_t kOperatorCharacters[] = {'+', '-', '*', '/', '^'};

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool IsCapital(uint8_t c)
{
    return c >= 'A' && c <= 'Z';
}

// ASCII only: an accented letter cannot start a function name and is reported as a bad character,
// though it may stand inside a name.
bool IsLetter(uint8_t c)
{
    return IsCapital(c) || (c >= 'a' && c <= 'z');
}

// A blank between the parts of a formula: the space, and the no-break space that French texts
// put between groups of digits ("1 234,56").
bool IsFormulaBlank(uint8_t c)
{
    return c == ' ' || c == 0xA0;
}

int OperatorCode(uint8_t c)
{
    for (int code = 0; code < int(sizeof kOperatorCharacters); ++code) {
        if (kOperatorCharacters[code] == c)
            return code;
    }
    return -1;
}

// The signs are converted once, when `IsCurrencySign` is first called, because the formula text is
// compared in its Windows form.
struct CurrencySigns {
    uint8_t win[sizeof kMacCurrencySigns];
    CurrencySigns()
    {
        for (size_t i = 0; i < sizeof win; ++i)
            win[i] = MacToWinChar(kMacCurrencySigns[i]);
    }
};

bool IsCurrencySign(uint8_t c)
{
    static const CurrencySigns signs;
    return CharInSet(c, signs.win, int16_t(sizeof signs.win));
}

// Copies characters first .. first + count - 1 of `text` as a Pascal string.
void CopyPart(ConstPStr text, int first, int count, uint8_t* part)
{
    // `count` must be 0 to 255 to fit the length byte, and `part` needs room for count + 1 bytes.
    part[0] = uint8_t(count);
    std::memcpy(part + 1, text + first, size_t(count));
}

// `a` is the left operand. Subtraction has no case because `Push` has already turned it into the
// addition of a negated value. A zero divisor is not refused here: it gives an infinity or a NaN,
// which `ReduceLevel` looks for.
double Apply(uint8_t op, double a, double b)
{
    switch (op) {
    case kOperatorMultiply:
        return a * b;
    case kOperatorDivide:
        return a / b;
    case kOperatorPower:
        return std::pow(a, b);
    default:
        return a + b;
    }
}

bool AllFinite(const FormulaStack& stack, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(stack.entries[i].value))
            return false;
    }
    return true;
}

void SetError(int16_t code, int position, int length, int16_t& error, int16_t& errorPosition,
              int16_t& errorLength)
{
    error = code;
    errorPosition = int16_t(position);
    errorLength = int16_t(length);
}

// The value of a finished level: '^', then '/', then '*' folded, then the sum. An infinity
// or NaN anywhere on the way answers false: such a value must never pass for an amount.
bool ReduceLevel(FormulaStack& stack, double& result)
{
    // `count` is one more than the operands held. With none, as for an empty text, the sum is 0
    // and the level succeeds.
    const int operands = stack.count - 1;
    if (!AllFinite(stack, operands))
        return false;
    // Division is folded before multiplication so that 6/3*2 is (6/3)*2 = 4, not 6/(3*2) = 1.
    for (uint8_t op : {kOperatorPower, kOperatorDivide, kOperatorMultiply}) {
        FormulaStack::ReduceOperator(stack, op);
        // Checked after each pass, since a later one could hide an infinity: in 1/10^400 the power
        // overflows, and dividing by it would then give a plain 0.
        if (!AllFinite(stack, stack.count - 1))
            return false;
    }
    double sum = 0;
    for (int i = 0; i < stack.count - 1; ++i)
        sum += stack.entries[i].value;
    result = sum;
    return std::isfinite(sum);
}

bool StartsFormulaNumber(uint8_t c)
{
    return IsDigit(c) || c == uint8_t(GetDecimalSeparator()) || c == '.';
}

// The number from `position`: its digits with '.' for each mark, blanks and thousands
// separators left out; `position` is left on the first character after it.
void ScanFormulaNumber(ConstPStr text, int16_t& position, uint8_t* digits)
{
    const int length = text[0];
    const uint8_t decimal = uint8_t(GetDecimalSeparator());
    const uint8_t thousands = uint8_t(GetThousandsSeparator());
    digits[0] = 0;
    // A '.' is tested before the thousands separator, so it is kept as a mark even where it groups
    // thousands; `ParseDecimalDigits` sorts out several marks. Blanks after the number are
    // consumed too, which lets a suffix follow a space, as in "12 EUR".
    for (; position <= length; ++position) {
        const uint8_t c = text[position];
        if (IsDigit(c))
            digits[++digits[0]] = c;
        else if (c == decimal || c == '.')
            digits[++digits[0]] = '.';
        else if (!IsFormulaBlank(c) && c != thousands)
            break;
    }
}

// The currency code or sign that follows a number names a function; `position` is left after it.
void ScanFormulaSuffix(ConstPStr text, int16_t& position, uint8_t* suffix)
{
    const int length = text[0];
    suffix[0] = 0;
    for (; position <= length && (IsCapital(text[position]) || IsCurrencySign(text[position])); ++position)
        suffix[++suffix[0]] = text[position];
}

} // namespace

bool FormulaStack::Push(FormulaStack& stack, double value)
{
    FormulaStackEntry& slot = stack.entries[stack.count - 1];
    // The minus goes into the value, so the final step only has to add: 2-3*4 is held as 2, -3,
    // *4, folds to 2 and -12, and gives -10.
    if (slot.op == kOperatorSubtract) {
        slot.value = -value;
        slot.op = kOperatorAdd;
    } else {
        slot.value = value;
    }
    ++stack.count;
    // False once no open slot is left for a further operator or operand. The caller must then
    // stop, as the next write would fall past the last entry.
    return stack.count <= kFormulaStackEntries;
}

void FormulaStack::ReduceOperator(FormulaStack& stack, uint8_t op)
{
    int n = stack.count - 1;
    // Going from the right makes powers group to the right: 2^3^2 folds 3^2 = 9 first, then 2^9 =
    // 512. Entry 0 has no left neighbour, so its operator is not looked at.
    for (int i = n - 1; i >= 1; --i) {
        if (stack.entries[i].op != op)
            continue;
        // Only the value is replaced: the left entry keeps its own operator for a later pass. In
        // 2*3^2 the 3 becomes 9 and is still marked '*'.
        stack.entries[i - 1].value = Apply(op, stack.entries[i - 1].value, stack.entries[i].value);
        for (int j = i + 1; j < n; ++j)
            stack.entries[j - 1] = stack.entries[j];
        --n;
    }
    stack.count = int16_t(n + 1);
}

bool stored::EvaluateFormula(ConstPStr text, CPFunctionsProvider* provider, double& value, int16_t& error,
                     int16_t& errorPosition, int16_t& errorLength)
{
    CPStackHandle block(uint32_t(sizeof(FormulaStack)));
    HandleLock lock(block.GetHandle());
    FormulaStack& stack = *reinterpret_cast<FormulaStack*>(lock.GetData());
    // `entries[count - 1]` is the open slot: an operator is noted there and waits for the operand
    // that `Push` puts beside it.
    stack.count = 1;

    // The fault's place is written out only on failure.
    double result = 0;
    int16_t faultPosition = 0;
    int16_t faultLength = 0;
    error = kFormulaErrNone;
    const int length = text[0];
    // The loop itself steps forward, so each handler that succeeds must leave `position` on the
    // last character it used, not after it.
    for (int16_t position = 1; position <= length && error == kFormulaErrNone; ++position) {
        const uint8_t c = text[position];
        const int op = OperatorCode(c);
        if (StartsFormulaNumber(c))
            ParseFormulaNumber(stack, text, position, provider, error, faultPosition, faultLength);
        else if (IsLetter(c))
            EvaluateFunctionCall(stack, text, position, provider, error, faultPosition, faultLength);
        else if (IsFormulaBlank(c))
            continue;
        else if (c == '(')
            EvaluateParenthesis(stack, text, position, provider, error, faultPosition, faultLength);
        else if (c == ')')
            SetError(kFormulaErrParenthesis, position, 1, error, faultPosition, faultLength);
        else if (op >= 0)
            stack.entries[stack.count - 1].op = uint8_t(op);
        else
            SetError(kFormulaErrBadCharacter, position, 1, error, faultPosition, faultLength);
    }
    if (error == kFormulaErrNone && !ReduceLevel(stack, result))
        SetError(kFormulaErrCalculation, 1, length, error, faultPosition, faultLength);
    if (error != kFormulaErrNone) {
        errorPosition = faultPosition;
        errorLength = faultLength;
        return false;
    }
    // `value` is written on success alone; after a failure the caller's variable keeps what it
    // held.
    value = result;
    return true;
}

std::vector<FormulaNumberText> FindFormulaNumbers(ConstPStr text)
{
    std::vector<FormulaNumberText> numbers;
    const int length = text[0];
    for (int16_t position = 1; position <= length;) {
        const uint8_t c = text[position];
        if (StartsFormulaNumber(c)) {
            FormulaNumberText number;
            number.position = position;
            uint8_t digits[kPStringMax + 1];
            ScanFormulaNumber(text, position, digits);
            // The scan ran over trailing blanks and separators, which are not part of the number.
            // In "12 EUR" it stops at 4, `end` goes back to 3, and the length is 2, with the
            // suffix at 4.
            int16_t end = position;
            while (end > number.position &&
                   (IsFormulaBlank(text[end - 1]) || text[end - 1] == uint8_t(GetThousandsSeparator())))
                --end;
            number.length = int16_t(end - number.position);
            number.value = stored::ParseDecimalDigits(digits);
            uint8_t suffix[kPStringMax + 1];
            number.suffixPosition = position;
            ScanFormulaSuffix(text, position, suffix);
            number.suffixLength = suffix[0];
            numbers.push_back(number);
        } else if (IsLetter(c)) {
            // A function's name runs to its '(' (digits included), as the evaluator reads it.
            while (position <= length && text[position] != '(')
                ++position;
        } else {
            ++position;
        }
    }
    return numbers;
}

void stored::ParseFormulaNumber(FormulaStack& stack, ConstPStr text, int16_t& position, CPFunctionsProvider* provider,
                        int16_t& error, int16_t& errorPosition, int16_t& errorLength)
{
    uint8_t digits[kPStringMax + 1];
    ScanFormulaNumber(text, position, digits);

    // Kept so that a provider error marks the suffix rather than the number before it.
    const int suffixStart = position;
    uint8_t suffix[kPStringMax + 1];
    ScanFormulaSuffix(text, position, suffix);

    double number = ParseDecimalDigits(digits);
    if (suffix[0] > 0) {
        FormulaArguments arguments{};
        arguments.count = 1;
        arguments.values[0] = number;
        const int16_t callError = CallProviderFunction(suffix, arguments, provider, number);
        if (callError != kFormulaErrNone) {
            SetError(callError, suffixStart, suffix[0], error, errorPosition, errorLength);
            return;
        }
    }
    // The scanners stop after the number and its suffix; one step back offsets the increment in
    // `EvaluateFormula`.
    --position;
    if (!FormulaStack::Push(stack, number))
        SetError(kFormulaErrStackFull, position, 0, error, errorPosition, errorLength);
}

void stored::EvaluateFunctionCall(FormulaStack& stack, ConstPStr text, int16_t& position,
                          CPFunctionsProvider* provider, int16_t& error, int16_t& errorPosition,
                          int16_t& errorLength)
{
    const int length = text[0];
    const int nameStart = position;
    while (position <= length && text[position] != '(')
        ++position;
    const int nameLength = position - nameStart;
    uint8_t name[kPStringMax + 1];
    CopyPart(text, nameStart, nameLength, name);
    // Set before any fault is known. This does no harm on success, because `EvaluateFormula`
    // passes its own locals and copies them out only when there is an error.
    errorPosition = int16_t(nameStart);
    errorLength = int16_t(nameLength);
    if (position > length) {
        error = kFormulaErrFunctionCall;
        return;
    }

    FormulaArguments arguments{};
    int held = 0;
    // Each turn starts on the '(' or the ';' before an argument. One argument over the limit is
    // still evaluated and counted, though not stored, so that the excess can be reported.
    while (position <= length && text[position] != ')' && held < kFormulaMaxArguments + 1) {
        ++position;
        int16_t argumentLength = 0;
        double argument = 0;
        EvaluateArgument(text, position, argumentLength, provider, argument, error, errorPosition,
                         errorLength);
        if (error != kFormulaErrNone)
            return;
        // An empty argument is not counted: "F()" passes none and "F(1;;2)" passes two. One made
        // of blanks has a length, so it counts as 0.
        if (argumentLength == 0)
            continue;
        if (held < kFormulaMaxArguments)
            arguments.values[held] = argument;
        ++held;
    }
    if (held > kFormulaMaxArguments) {
        SetError(kFormulaErrTooManyArguments, nameStart, nameLength, error, errorPosition, errorLength);
        return;
    }
    arguments.count = int16_t(held);
    if (position > length || text[position] != ')') {
        SetError(kFormulaErrParenthesis, position, 1, error, errorPosition, errorLength);
        return;
    }

    double result = 0;
    const int16_t callError = CallProviderFunction(name, arguments, provider, result);
    if (callError != kFormulaErrNone) {
        SetError(callError, nameStart, nameLength, error, errorPosition, errorLength);
        return;
    }
    if (!FormulaStack::Push(stack, result))
        SetError(kFormulaErrStackFull, nameStart, nameLength, error, errorPosition, errorLength);
}

void stored::EvaluateArgument(ConstPStr text, int16_t& position, int16_t& argumentLength,
                      CPFunctionsProvider* provider, double& value, int16_t& error, int16_t& errorPosition,
                      int16_t& errorLength)
{
    const int length = text[0];
    const int start = position;
    int depth = 0;
    // A ';' or ')' inside inner parentheses belongs to the inner call: in "F(1;G(2;3))" the second
    // argument is "G(2;3)". `position` is left on the delimiter, or past the end when there is
    // none.
    for (; position <= length; ++position) {
        const uint8_t c = text[position];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ';' && depth == 0) {
            break;
        }
    }
    argumentLength = int16_t(position - start);

    uint8_t part[kPStringMax + 1];
    CopyPart(text, start, argumentLength, part);
    int16_t innerPosition = 0;
    int16_t innerLength = 0;
    if (!EvaluateFormula(part, provider, value, error, innerPosition, innerLength)) {
        // Position 1 of the copy is `start` in this text, hence the -1. The mark runs from the
        // fault to the end of the argument.
        errorPosition = int16_t(start + innerPosition - 1);
        errorLength = int16_t(start + argumentLength - errorPosition);
    }
}

void stored::EvaluateParenthesis(FormulaStack& stack, ConstPStr text, int16_t& position,
                         CPFunctionsProvider* provider, int16_t& error, int16_t& errorPosition,
                         int16_t& errorLength)
{
    const int length = text[0];
    const int open = position;
    int depth = 1;
    int close = open + 1;
    for (; close <= length; ++close) {
        if (text[close] == '(')
            ++depth;
        else if (text[close] == ')' && --depth == 0)
            break;
    }
    if (close > length) {
        // The fault is placed just after the text, where the closing parenthesis is expected.
        SetError(kFormulaErrParenthesis, length + 1, 1, error, errorPosition, errorLength);
        return;
    }
    position = int16_t(close);

    uint8_t part[kPStringMax + 1];
    // In "2*(3+4)" `open` is 3 and `close` is 7, so three characters are copied, "3+4". The nested
    // text is always shorter than this one, which bounds the recursion.
    CopyPart(text, open + 1, close - open - 1, part);
    double value = 0;
    int16_t innerPosition = 0;
    int16_t innerLength = 0;
    if (!EvaluateFormula(part, provider, value, error, innerPosition, innerLength)) {
        // The copy starts at open + 1, so its position 1 maps there without a correction.
        errorPosition = int16_t(open + innerPosition);
        errorLength = 1;
        return;
    }
    if (!FormulaStack::Push(stack, value))
        SetError(kFormulaErrStackFull, close, 0, error, errorPosition, errorLength);
}

// A false return from `Call` means the name is unknown; true with `handled` left false means the
// arguments do not suit. Without a provider every function and suffix is unknown, but plain
// arithmetic still works.
int16_t CallProviderFunction(ConstPStr name, const FormulaArguments& arguments, CPFunctionsProvider* provider,
                             double& result)
{
    bool handled = false;
    if (provider == nullptr || !provider->Call(name, arguments, result, handled))
        return kFormulaErrUnknownFunction;
    return handled ? kFormulaErrNone : kFormulaErrBadArguments;
}

double stored::ParseDecimalDigits(ConstPStr digits)
{
    double value = 0;
    int decimals = 0;
    const int length = digits[0];
    for (int i = 1; i <= length; ++i) {
        // The last mark wins and earlier ones act as group separators: "1.234.56", scanned from
        // "1.234,56" with a decimal comma, gives 123456 with two decimals, so 1234.56. Anything
        // other than a mark is taken for a digit unchecked.
        if (digits[i] == '.')
            decimals = length - i;
        else
            value = value * 10 + (digits[i] - '0');
    }
    for (int i = 0; i < decimals; ++i)
        value /= 10;
    return value;
}
