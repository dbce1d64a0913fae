/*
 * Supplies the values of the built-in formula variables as text. GetValue tries the three date
 * names first, then treats a name that begins with the question mark as a prompt for the user,
 * provided the caller allows asking. When it answers false, `value` has not been touched.
 */
#include "foundation/CPStandardVariables.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"

namespace {

// Item numbers within kVariableTextList; the first and last of them give the constructor its
// range, so a new item has to fall between those bounds.
constexpr int16_t kVariableDate = 1;     // 26401
constexpr int16_t kVariableMonth = 2;    // 26402
constexpr int16_t kVariableYear = 3;     // 26403
constexpr int16_t kVariableQuestion = 4; // 26404

bool IsQuestionName(ConstPStr name)
{
    // The length must exceed 1, so the mark alone, with no prompt after it, is not a question.
    return name[0] > 1 && name[1] == kQuestionMark;
}

// The answer the user types to the prompt; a cancelled question gives '¿' alone.
void AskQuestion(ConstPStr name, Str255& value)
{
    Str255 prompt;
    // Starts at the second character to skip the mark: a name of length 5, the mark and "Taux",
    // gives the 4-character prompt "Taux".
    prompt.InitFromSubstring(name, 2, int16_t(name[0] - 1));
    value.InitEmpty();
    if (!AskText(prompt, value))
        value.InitFromChar(kQuestionMark);
}

} // namespace

CPStandardVariables::CPStandardVariables()
    : CPVariablesProvider(nullptr, kVariableTextList, kVariableDate, kVariableQuestion)
{
}

bool CPStandardVariables::GetValue(ConstPStr name, bool ask, Str255& value)
{
    if (MatchVariableName(name, kVariableTextList, kVariableDate)) {
        DateToPString(GetCurrentDateTime(), value.GetPtr());
        return true;
    }
    if (MatchVariableName(name, kVariableTextList, kVariableMonth)) {
        GetMonthName(GetCurrentMonth(), value.GetPtr());
        return true;
    }
    if (MatchVariableName(name, kVariableTextList, kVariableYear)) {
        IntegerToPString(GetCurrentYear(), value.GetPtr());
        return true;
    }
    if (ask && IsQuestionName(name)) {
        AskQuestion(name, value);
        return true;
    }
    return false;
}
