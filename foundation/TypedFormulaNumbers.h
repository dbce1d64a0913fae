#pragma once
// The numbers a person types in an amount field that also takes a formula (the operation's
// amount, a budget cell, a predefined or automatic amount): the text reads one way, the typed
// amounts' (ReadTypedAmount: the person's decimal mark, groups of three).
// - A text that is one amount, a number alone or followed by the currency code or sign that
//   converts it ("1.234", "12,50 €"), is that typed amount with no more decimals than the field
//   keeps, whether evaluated now or kept as text and evaluated later (KeptFormulaText writes it
//   so that the evaluator reads the same value).
// - In a formula, each number must read by the typed grammar to the very value the evaluator
//   gives it ("1.234*2" or "12 50+1" is refused rather than evaluated otherwise than a person
//   reads it), and a number followed by a currency is an amount: the field's decimals bound it.

#include "foundation/AmountTexts.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <string>

class CPFunctionsProvider;
class Str255;

// The number of the text that is refused: positions from 1; length 0 when every number reads.
struct TypedFormulaFault {
    int16_t position = 0;
    int16_t length = 0;
    // Why: kAmbiguousMark for a number the evaluator would read otherwise.
    AmountTextRefusal refusal = AmountTextRefusal::kNone;
    // An amount (alone or with a currency), whose decimals the field bounds.
    bool amount = false;
    // A part of the text that the evaluator does not read (a word that is no function or
    // currency, a stray character, an operator without its operand): the evaluator's error code,
    // and the part as the message names it.
    int16_t formulaError = 0;
    std::string part{};
    // A function called with a count of arguments it never takes, whatever their values: its
    // name as typed and the count given.
    std::string function{};
    int16_t argumentCount = 0;
    // A call whose arguments are all written in the text and which the function refuses
    // ("DebM(-1)", "Mois(45000)"): `part` is the call.
    bool writtenValues = false;

    bool IsFound() const { return length > 0; }
};

// The first part that refuses the text, the same for a text evaluated now or kept: a number
// that reads otherwise, a text without any number ("-"), a text ending with an operator ("1+"),
// and, given the providers the text is evaluated with, a currency after a number that none of
// them converts ("12,50 XYZ", "12,50 e") or any other part the evaluator does not read with them
// ("abc", "1e3", "1,5%"), or a function called with a count of arguments it does not take
// ("DevEUR()", "DevEUR(1;2)") or with values written in the text that it refuses ("DebM(-1)",
// "Date(31;2026)", "Mois(45000)"), so that a text kept is never refused only when it is
// evaluated. A calculation that fails for the values of the functions it calls (a division by a
// balance of 0) is not refused: those values change by the time the formula is due; the text
// after such a call is checked all the same ("Mois(Solde())sssss").
TypedFormulaFault FindTypedFormulaFault(ConstPStr text, uint16_t decimals,
                                        CPFunctionsProvider* currencies = nullptr);

// The text to keep for a text without fault: as typed, except a lone amount that the evaluator
// would read otherwise ("1.234", "12-"), written as its value with the field's decimals.
Str255 KeptFormulaText(ConstPStr text, uint16_t decimals);

// The value of a field's text evaluated now. A refused number or currency is error 3
// ("Caractère incorrect !") at that place; a formula then fails as the evaluator says.
bool EvaluateTypedFormula(ConstPStr text, CPFunctionsProvider* provider, uint16_t decimals, double& value,
                          int16_t& error, int16_t& errorPosition, int16_t& errorLength);

// "Ce nombre est incorrect." and what to type for the fault; a part the evaluator does not read
// is named, followed by what an amount field takes.
Str255 TypedFormulaFaultMessage(const TypedFormulaFault& fault, uint16_t decimals);

// A date formula a person types in a date field ("DébutMois()+3", with the date functions given):
// its value in days, or false with the evaluator's error; a function given a count of arguments
// it never takes is refused (kFormulaErrArguments) whatever the day's values.
bool EvaluateTypedDateFormula(ConstPStr text, CPFunctionsProvider* functions, double& days, int16_t& error);

// A date a criterion compares with, as a person types it in a selection's bound or a file gives
// it: empty, one whole date (PStringToWholeDate: "31/11/26" or "14/127/26" is refused, never
// read as another day or as today), or a date formula that EvaluateTypedDateFormula takes with
// `functions`. False with the refusal: 25809 "Date incorrecte !" for a text of digits, blanks
// and '/', else the evaluator's message (26500 + its error).
bool CheckTypedDateBound(ConstPStr text, CPFunctionsProvider* functions, Str255& message);
